/*
 * Sends a command line to the to-png command defined here or to the anim, text and archive
 * commands. It prints the combined usage of all of them when help is asked for or a command is
 * unknown. to-png decodes a game image, writes it as PNG and counts its transparent and
 * translucent pixels.
 */
#include "tools/zomlix-media/MediaCommands.h"

#include "framework/graphics/imagelib/ImageLib.h"
#include "tools/zomlix-media/AnimCommand.h"
#include "tools/zomlix-media/ArchiveCommand.h"
#include "tools/zomlix-media/FontCommand.h"

namespace ZomlixMedia {

namespace {

const char* const kUsage =
    "usage: zomlix-media <command> ...\n"
    "commands:\n"
    "  to-png <image> <out.png>   decode a game image (.tga, .rc1, .rc2, .gif, or a name without\n"
    "                             extension) together with its alpha companion, and write it as PNG\n";

// Decodes exactly as the game does, so an asset that passes here loads in the game.
int ToPng(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() != 3) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& input = args[1];
    const std::string& output = args[2];
    auto image = Vexa::ImageLib::LoadImageFile(input, true);
    if (!image) {
        err << "zomlix-media: cannot decode \"" << input << "\" (missing, unsupported or damaged)\n";
        return kExitFailed;
    }
    if (!Vexa::ImageLib::WritePNG(output, image->mBits.data(), image->mWidth, image->mHeight)) {
        err << "zomlix-media: cannot write \"" << output << "\"\n";
        return kExitFailed;
    }
    // The top byte of each pixel is read as alpha: 0 counts as transparent, 255 as opaque, and
    // anything between as translucent.
    size_t transparent = 0, translucent = 0;
    for (uint32_t p : image->mBits) {
        uint32_t a = p >> 24;
        transparent += a == 0;
        translucent += a != 0 && a != 255;
    }
    out << input << ": " << image->mWidth << "x" << image->mHeight << ", " << transparent << " transparent, "
        << translucent << " translucent pixels -> " << output << "\n";
    return kExitOk;
}

} // namespace

int RunMediaCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // With no arguments the usage goes to err with a usage-error exit code. An explicit help
    // request prints it to out and succeeds.
    if (args.empty() || args[0] == "-h" || args[0] == "--help" || args[0] == "help") {
        (args.empty() ? err : out) << kUsage << kAnimUsage << kArchiveUsage << kFontUsage;
        return args.empty() ? kExitUsage : kExitOk;
    }
    if (args[0] == "to-png") return ToPng(args, out, err);
    if (args[0] == "anim") return RunAnimCommand(args, out, err);
    if (args[0] == "text") return RunFontCommand(args, out, err);
    // Only these three names reach RunArchiveCommand, which sends anything other than pack or list
    // to extract.
    if (args[0] == "pack" || args[0] == "list" || args[0] == "extract") return RunArchiveCommand(args, out, err);
    err << "zomlix-media: unknown command \"" << args[0] << "\"\n" << kUsage << kAnimUsage << kArchiveUsage << kFontUsage;
    return kExitUsage;
}

} // namespace ZomlixMedia
