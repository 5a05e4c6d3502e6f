/*
 * Plays one picture through a ".fb" animation over a chosen frame range and writes the frames, as
 * a grid of scaled 800 x 600 scenes, into a single PNG, printing one line of values per frame.
 * RunAnimCommand validates the arguments with ParseOptions, which relies on ParseInt and
 * ParseFloat, and answers any problem with the usage text and kExitUsage. It then loads the
 * MohoAnim and the picture and sizes the strip. For each frame it clears one shared scene, draws
 * the animated picture into it, calls Report and copies the scene into its cell. A failed load, an
 * oversized strip or a failed write returns kExitFailed.
 */
#include "tools/zomlix-media/AnimCommand.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/platform/Paths.h"
#include "game/anim/MohoAnim.h"
#include "tools/zomlix-media/MediaCommands.h"

namespace ZomlixMedia {

const char* const kAnimUsage =
    "  anim <animation.fb> <picture> <from> <to> <out.png> [options]\n"
    "                             play the picture (a game image or a PNG) through a \".fb\"\n"
    "                             animation as the game does and write frames from..to, left to\n"
    "                             right and row by row, into one PNG; each frame shows the\n"
    "                             800 x 600 scene. Options:\n"
    "      --step N               every Nth frame (default 1)\n"
    "      --columns N            frames per row (default 6)\n"
    "      --scale S              frame size against the scene, 0.05..1 (default 0.5)\n"
    "      --at X,Y               the player's position the animation is relative to (default 0,0)\n"
    "      --background RRGGBB    scene colour behind the picture (default 303030)\n";

namespace {

constexpr int kSceneWidth = 800;
constexpr int kSceneHeight = 600;
constexpr int kGap = 2;
constexpr int kMaxFrames = 1000;

// The defaults match those printed in kAnimUsage; background is ARGB with the alpha byte set, so
// 303030 becomes 0xFF303030.
struct Options {
    std::string animation, picture, output;
    int from = 0, to = 0, step = 1, columns = 6;
    float scale = 0.5f, atX = 0, atY = 0;
    uint32_t background = 0xFF303030;
};

bool ParseInt(const std::string& text, int& out) {
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    // Rejects empty text, trailing characters such as "12x" and values beyond plus or minus
    // 1,000,000, so the difference of two frames still fits in an int.
    if (text.empty() || *end != '\0' || v < -1000000 || v > 1000000) return false;
    out = int(v);
    return true;
}

bool ParseFloat(const std::string& text, float& out) {
    char* end = nullptr;
    float v = std::strtof(text.c_str(), &end);
    // v == v is false only for NaN; the 1e6 bound also turns away infinities.
    if (text.empty() || *end != '\0' || !(v == v) || v < -1e6f || v > 1e6f) return false;
    out = v;
    return true;
}

// Reads the command line; an empty string on success, else what is wrong with it.
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
    std::vector<std::string> positional;
    // Starts at index 1, skipping the first argument; options may sit anywhere among the
    // positional arguments, and a repeated option keeps its last value. A frame such as "-3" stays
    // positional, since only a "--" prefix marks an option.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.rfind("--", 0) != 0) {
            positional.push_back(a);
            continue;
        }
        if (i + 1 >= args.size()) return "option " + a + " needs a value";
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--step") ok = ParseInt(v, o.step) && o.step >= 1;
        else if (a == "--columns") ok = ParseInt(v, o.columns) && o.columns >= 1;
        else if (a == "--scale") ok = ParseFloat(v, o.scale) && o.scale >= 0.05f && o.scale <= 1.0f;
        else if (a == "--at") {
            size_t comma = v.find(',');
            // "12.5,40" gives atX 12.5 and atY 40; "1,2,3" fails because "2,3" has text left after
            // the number.
            ok = comma != std::string::npos && ParseFloat(v.substr(0, comma), o.atX) &&
                 ParseFloat(v.substr(comma + 1), o.atY);
        } else if (a == "--background") {
            char* end = nullptr;
            unsigned long rgb = std::strtoul(v.c_str(), &end, 16);
            // Exactly six hex digits are accepted; "ff8800" becomes the opaque 0xFFFF8800.
            ok = v.size() == 6 && *end == '\0';
            o.background = 0xFF000000u | uint32_t(rgb & 0xFFFFFF);
        } else {
            return "unknown option " + a;
        }
        if (!ok) return "bad value \"" + v + "\" for " + a;
    }
    if (positional.size() != 5) return "expected 5 arguments, got " + std::to_string(positional.size());
    o.animation = positional[0];
    o.picture = positional[1];
    o.output = positional[4];
    if (!ParseInt(positional[2], o.from) || !ParseInt(positional[3], o.to)) return "frames must be whole numbers";
    if (o.from > o.to) return "the first frame comes after the last";
    // Counts the frames actually drawn: from 0 to 10 with step 3 gives 10 / 3 + 1 = 4 frames (0,
    // 3, 6, 9), which must not exceed kMaxFrames.
    if ((int64_t(o.to) - o.from) / o.step + 1 > kMaxFrames)
        return "more than " + std::to_string(kMaxFrames) + " frames; use --step";
    return "";
}

std::unique_ptr<Vexa::MemoryImage> Blank(int w, int h, uint32_t colour) {
    auto image = std::make_unique<Vexa::MemoryImage>(nullptr);
    std::vector<uint32_t> bits(size_t(w) * size_t(h), colour);
    image->SetBits(bits.data(), w, h, true);
    return image;
}

// One line per frame with the values the animation gives the picture there.
void Report(std::ostream& out, const MohoAnim& anim, int frame, float p, const Options& o) {
    char line[512];
    if (anim.IsMesh()) {
        QuadCorners q = anim.Corners(p, o.atX, o.atY);
        std::snprintf(line, sizeof line,
                      "frame %d (position %.4f): corners (%.1f, %.1f) (%.1f, %.1f) (%.1f, %.1f) (%.1f, %.1f)", frame,
                      double(p), double(q.x[0]), double(q.y[0]), double(q.x[1]), double(q.y[1]), double(q.x[2]),
                      double(q.y[2]), double(q.x[3]), double(q.y[3]));
        out << line;
        if (anim.HasAlpha()) {
            std::snprintf(line, sizeof line, " alpha %.3f", double(anim.Alpha(p)));
            out << line;
        }
    } else {
        std::snprintf(line, sizeof line,
                      "frame %d (position %.4f): centre (%.1f, %.1f) rotation %.2f scale (%.3f, %.3f)", frame,
                      double(p), double(o.atX + anim.TranslationX(p)), double(o.atY + anim.TranslationY(p)),
                      double(anim.Rotation(p)), double(anim.ScaleX(p)), double(anim.ScaleY(p)));
        out << line;
    }
    out << "\n";
}

// A game picture (with its alpha companion) as the game loads it, or a plain PNG file.
std::unique_ptr<Vexa::ImageLib::Image> LoadPicture(const std::string& path) {
    const std::string resolved = Vexa::ResolvePath(path);
    // The game's own loader is tried first; if it declines, the raw file bytes are decoded as PNG,
    // and an unreadable file gives nullptr.
    if (auto image = Vexa::ImageLib::LoadImageFile(resolved, true)) return image;
    std::vector<uint8_t> bytes;
    if (!Vexa::ImageLib::ReadFileBytes(resolved, bytes)) return nullptr;
    return Vexa::ImageLib::DecodePNG(bytes.data(), bytes.size());
}

} // namespace

int RunAnimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    std::string problem = ParseOptions(args, o);
    if (!problem.empty()) {
        err << "zomlix-media anim: " << problem << "\nusage:\n" << kAnimUsage;
        return kExitUsage;
    }

    MohoAnim anim(o.animation);
    if (!anim.IsLoaded()) {
        err << "zomlix-media: cannot read animation \"" << o.animation << "\"\n";
        return kExitFailed;
    }
    auto decoded = LoadPicture(o.picture);
    if (!decoded) {
        err << "zomlix-media: cannot decode picture \"" << o.picture << "\" (missing, unsupported or damaged)\n";
        return kExitFailed;
    }
    auto picture = std::make_unique<Vexa::MemoryImage>(nullptr);
    picture->SetBits(decoded->mBits.data(), decoded->mWidth, decoded->mHeight, true);

    const int count = (o.to - o.from) / o.step + 1;
    // With 4 frames, scale 0.5 and 6 columns, columns drops to 4 and rows is 1, each cell is 400 x
    // 300, and the strip is 4 * 402 + 2 = 1610 by 302 + 2 = 304 pixels, with a 2 px black gap
    // around every cell.
    const int columns = std::min(o.columns, count);
    const int rows = (count + columns - 1) / columns;
    const int cellW = std::max(1, int(float(kSceneWidth) * o.scale));
    const int cellH = std::max(1, int(float(kSceneHeight) * o.scale));
    const int64_t stripW = int64_t(columns) * (cellW + kGap) + kGap;
    const int64_t stripH = int64_t(rows) * (cellH + kGap) + kGap;
    if (!Vexa::ImageLib::SizeAcceptable(stripW, stripH)) {
        err << "zomlix-media: a strip of " << stripW << " x " << stripH << " pixels is too large; use --step or --scale\n";
        return kExitFailed;
    }

    out << o.animation << ": frames " << anim.mFrameStart << ".." << anim.mFrameEnd << ", "
        << (anim.IsMesh() ? "mesh" : "transform") << (anim.HasAlpha() ? " with alpha" : "") << "\n";
    auto strip = Blank(int(stripW), int(stripH), 0xFF000000);
    Vexa::Graphics stripG(strip.get());
    auto scene = Blank(kSceneWidth, kSceneHeight, o.background);
    for (int i = 0; i < count; ++i) {
        const int frame = o.from + i * o.step;
        // The same division a player makes when it attaches: by the range's end frame.
        const float p = anim.mFrameEnd != 0 ? float(frame) / float(anim.mFrameEnd) : 0.0f;
        Vexa::Graphics g(scene.get());
        // The scene is reused, so it is cleared to the background each frame; without this the
        // previous frame's picture would remain.
        g.SetColor(Vexa::Color::FromARGB(o.background));
        g.FillRect(0, 0, kSceneWidth, kSceneHeight);
        anim.Draw(&g, picture.get(), p, o.atX, o.atY);
        Report(out, anim, frame, p, o);
        // Cells fill left to right, then row by row: with 4 columns and 400 x 300 cells, frame
        // index 5 lands at (404, 304).
        const int x = kGap + (i % columns) * (cellW + kGap);
        const int y = kGap + (i / columns) * (cellH + kGap);
        // At scale 1 the cell equals the scene, so it is drawn unscaled; otherwise the whole scene
        // is squeezed into the cell.
        if (cellW == kSceneWidth && cellH == kSceneHeight) stripG.DrawImage(scene.get(), x, y);
        else stripG.DrawImage(scene.get(), Vexa::Rect(x, y, cellW, cellH), Vexa::Rect(0, 0, kSceneWidth, kSceneHeight));
    }
    if (!Vexa::ImageLib::WritePNG(o.output, strip->GetBits(), strip->mWidth, strip->mHeight)) {
        err << "zomlix-media: cannot write \"" << o.output << "\"\n";
        return kExitFailed;
    }
    out << count << " frames -> " << o.output << " (" << strip->mWidth << " x " << strip->mHeight << ")\n";
    return kExitOk;
}

} // namespace ZomlixMedia
