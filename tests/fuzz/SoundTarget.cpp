// A sound file as the sound manager loads one (by name, through the reader for its kind), then
// mixed: played once at a changed pitch and volume, and looped.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/platform/audio/Mixer.h"
#include "framework/sound/AuFile.h"
#include "framework/sound/OggDecoder.h"
#include "framework/sound/WavFile.h"
#include "tests/fuzz/FuzzSupport.h"

#ifndef ZOMLIX_FUZZ_SOUND_EXT
#error "ZOMLIX_FUZZ_SOUND_EXT names the kind of sound this target feeds"
#endif

namespace {

bool Read(const std::string& path, Vexa::PcmData& pcm) {
    const std::string ext = ZOMLIX_FUZZ_SOUND_EXT;
    if (ext == ".wav") return Vexa::ReadWavFile(path, pcm);
    if (ext == ".ogg") return Vexa::DecodeOggFile(path, pcm);
    return Vexa::ReadAuFile(path, pcm);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzz::Headless();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto pcm = std::make_shared<Vexa::PcmData>();
    if (!Read(Fuzz::WriteScratch(std::string("sound") + ZOMLIX_FUZZ_SOUND_EXT, data, size), *pcm)) return 0;
    if (pcm->mChannels < 1 || pcm->mChannels > 2 || pcm->mRate <= 0) __builtin_trap();  // the mixer's contract

    Vexa::Mixer mixer(nullptr);
    std::vector<int16_t> out(2 * 1024);
    const int once = mixer.CreateVoice(pcm), loop = mixer.CreateVoice(pcm);
    mixer.SetFrequency(once, pcm->mRate * 3 / 2);
    mixer.SetVolume(once, -600);
    mixer.SetPan(loop, 900);
    mixer.Play(once, false);
    mixer.Play(loop, true);
    for (int i = 0; i < 4; ++i) mixer.Render(out.data(), 1024);
    mixer.DestroyVoice(once);
    mixer.DestroyVoice(loop);
    mixer.Service();
    return 0;
}
