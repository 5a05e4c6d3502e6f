/*
 * Implements the text command, which draws one line of text with either an image font loaded from
 * a descriptor or a system font written sys:... and saves it as a PNG. Options are parsed first,
 * then the font is built and measured to size a padded image. The text is drawn on a filled
 * background and saved, and the same measurements are printed afterwards. A ToolApp collects the
 * image font's fatal errors so they can be added to the tool's error message.
 */
#include "tools/zomlix-media/FontCommand.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/DDImage.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/ImageFont.h"
#include "framework/graphics/SysFont.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "tools/zomlix-media/MediaCommands.h"

namespace ZomlixMedia {

const char* const kFontUsage =
    "  text <font> <text> <out.png> [--point N] [--scale S] [--tag T]... [--color RRGGBB] [--background RRGGBB]\n"
    "                                    draw a line with a font descriptor, or a system font\n"
    "                                    written sys:<face>:<points>[:bold][:italic][:underline]\n";

namespace {

// Keeps font errors as text for the tool's error stream instead of a message box.
class ToolApp : public Vexa::VexaAppBase {
public:
    ToolApp() { mSingleInstanceEnabled = false; }
    // Errors pile up one per line and are printed only when the image font fails to load.
    void ShowFatalError(const std::string& text) override { mErrors += text + "\n"; }
    std::string mErrors;
};

// Needs exactly six characters, and strtoul leaves end on the first non-hex character, so any such
// character rejects the value. For example, "FF8000" gives red 255, green 128, blue 0, always
// fully opaque.
bool ParseColor(const std::string& hex, Vexa::Color& c) {
    if (hex.size() != 6) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(hex.c_str(), &end, 16);
    if (*end) return false;
    c = Vexa::Color(int((v >> 16) & 255), int((v >> 8) & 255), int(v & 255), 255);
    return true;
}

// Splits what follows "sys:" on colons, so "sys:Arial:12:bold" gives Arial, 12 and bold. A face
// and a positive point count are required. Later words other than bold, italic and underline are
// ignored, and a font that reports itself invalid yields null.
std::unique_ptr<Vexa::Font> MakeSysFont(const std::string& description) {
    std::vector<std::string> parts;
    size_t start = 4;
    while (start <= description.size()) {
        size_t colon = description.find(':', start);
        if (colon == std::string::npos) colon = description.size();
        parts.push_back(description.substr(start, colon - start));
        start = colon + 1;
    }
    if (parts.size() < 2) return nullptr;
    const int points = std::atoi(parts[1].c_str());
    if (points <= 0) return nullptr;
    bool bold = false, italic = false, underline = false;
    for (size_t i = 2; i < parts.size(); ++i) {
        bold |= parts[i] == "bold";
        italic |= parts[i] == "italic";
        underline |= parts[i] == "underline";
    }
    auto font = std::make_unique<Vexa::SysFont>(nullptr, parts[0], points, 0, bold, italic, underline);
    if (!font->IsValid()) return nullptr;
    return font;
}

} // namespace

int RunFontCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 4) {
        err << "usage:\n" << kFontUsage;
        return kExitUsage;
    }
    const std::string& fontName = args[1];
    const std::string& text = args[2];
    const std::string& output = args[3];
    // -1 means no --point was given, because the size is applied only when positive. --point,
    // --scale and --tag affect only image fonts.
    int point = -1;
    double scale = 1.0;
    std::vector<std::string> tags;
    Vexa::Color color(255, 255, 255), background(40, 40, 56);
    for (size_t i = 4; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--point" && hasValue) point = std::atoi(args[++i].c_str());
        else if (args[i] == "--scale" && hasValue) scale = std::atof(args[++i].c_str());
        else if (args[i] == "--tag" && hasValue) tags.push_back(args[++i]);
        else if (args[i] == "--color" && hasValue && ParseColor(args[i + 1], color)) ++i;
        else if (args[i] == "--background" && hasValue && ParseColor(args[i + 1], background)) ++i;
        else {
            err << "zomlix-media: unknown or incomplete option \"" << args[i] << "\"\n" << kFontUsage;
            return kExitUsage;
        }
    }
    // atof gives 0 for text that is not a number, so a malformed --scale is also rejected here.
    if (scale <= 0) {
        err << "zomlix-media: the scale must be positive\n";
        return kExitUsage;
    }

    // app is declared before the font so it is destroyed after it, since the image font keeps
    // app's address.
    ToolApp app;
    std::unique_ptr<Vexa::Font> font;
    if (fontName.rfind("sys:", 0) == 0) {
        font = MakeSysFont(fontName);
        if (!font) {
            err << "zomlix-media: no system font for \"" << fontName << "\"\n";
            return kExitFailed;
        }
    } else {
        auto imageFont = std::make_unique<Vexa::ImageFont>(&app, fontName);
        if (!imageFont->IsLoaded()) {
            err << "zomlix-media: the font \"" << fontName << "\" did not load\n" << app.mErrors;
            return kExitFailed;
        }
        if (point > 0) imageFont->SetPointSize(point);
        imageFont->SetScale(scale);
        for (const std::string& t : tags) imageFont->AddTag(t);
        font = std::move(imageFont);
    }

    const int pad = 8;
    // The image is the measured text plus an 8-pixel margin on each side, so text 100 wide and 20
    // high gives 116 by 36. The max keeps empty text at least one pixel.
    const int width = std::max(1, font->StringWidth(text)) + 2 * pad;
    const int height = std::max(1, font->GetHeight()) + 2 * pad;
    Vexa::DDImage image(nullptr);
    image.Create(width, height);
    Vexa::Graphics g(&image);
    g.SetColor(background);
    g.FillRect(0, 0, width, height);
    g.SetColor(color);
    g.SetFont(font.get());
    // The y coordinate is the baseline, so the top margin plus the ascent puts the top of the text
    // at the margin.
    g.DrawString(text, pad, pad + font->GetAscent());
    if (!Vexa::ImageLib::WritePNG(output, image.GetBits(), width, height)) {
        err << "zomlix-media: cannot write \"" << output << "\"\n";
        return kExitFailed;
    }
    out << fontName << ": \"" << text << "\" is " << font->StringWidth(text) << " pixels wide, ascent "
        << font->GetAscent() << ", height " << font->GetHeight() << " -> " << output << "\n";
    return kExitOk;
}

} // namespace ZomlixMedia
