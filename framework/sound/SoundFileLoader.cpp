/*
 * Finds a sound by trying a cached decode, a WAV, then Ogg and AU decoders, all filling one shared
 * PcmData. For relative names only, the cache is read first and is rewritten after a successful
 * decode.
 */
#include "framework/sound/SoundFileLoader.h"

#include "framework/platform/Paths.h"
#include "framework/sound/AuFile.h"
#include "framework/sound/FileStamp.h"
#include "framework/sound/OggDecoder.h"
#include "framework/sound/WavFile.h"

namespace Vexa {

namespace {

std::string FolderOf(const std::string& path)
{
    // Splits at the last slash of either kind, so "a/b\\c.wav" gives "a/b"; a name with no slash
    // gives an empty string.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

void WriteCache(const std::string& cachePath, const PcmData& pcm, const std::string& source)
{
    // The dep chunk records the source path and its stamp, so ParseWav refuses this copy once the
    // source changes.
    const std::vector<uint8_t> bytes = EncodeWav(pcm, &source, LastWriteStamp(source));
    WriteFileAtomic(cachePath, bytes.data(), bytes.size());  // a cache that cannot be written is only slower next time
}

} // namespace

bool IsRelativeSoundName(const std::string& name)
{
    // The size check also keeps name[1] in range; "C:x" and "/ab" are refused.
    return name.size() > 2 && name[0] != '\\' && name[0] != '/' && name[1] != ':';
}

std::string SoundCachePath(const std::string& name) { return CacheFolder() + "/cached/" + name + ".wav"; }

std::shared_ptr<PcmData> LoadSoundFile(const std::string& name)
{
    auto pcm = std::make_shared<PcmData>();
    const bool relative = IsRelativeSoundName(name);
    const std::string cachePath = SoundCachePath(name);
    if (relative) {
        if (ReadWavFile(cachePath, *pcm)) {
            return pcm;
        }
        // The folder is made before decoding so that WriteCache can write into it afterwards.
        MakeDirectories(FolderOf(cachePath));
    }
    if (ReadWavFile(name + ".wav", *pcm)) {
        return pcm;
    }
    struct Decoder {
        const char* mExtension;
        bool (*mDecode)(const std::string&, PcmData&);
    };
    // ".ogg" is tried before ".au"; the first decoder that succeeds wins.
    for (const Decoder& decoder : {Decoder{".ogg", DecodeOggFile}, Decoder{".au", ReadAuFile}}) {
        const std::string source = name + decoder.mExtension;
        if (decoder.mDecode(source, *pcm)) {
            if (relative) {
                WriteCache(cachePath, *pcm, source);
            }
            return pcm;
        }
    }
    return nullptr;
}

} // namespace Vexa
