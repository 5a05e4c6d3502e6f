// Mixing cost: 32 looping effect voices (half of them resampled, panned, at lowered volume)
// plus one Ogg Vorbis music stream being decoded, for one second of 44100 Hz stereo output.
// The "audio_s_per_s" counter is how many seconds of audio one core mixes per second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/audio/Mixer.h"
#include "framework/sound/MixerMusicInterface.h"
#include "framework/sound/WavFile.h"

namespace {

// Never calls the mixer: the benchmark pulls the output itself.
class SilentDevice : public Vexa::AudioDevice {
public:
    bool Open(Vexa::AudioSink*) override { return true; }
    void Close() override {}
    bool IsAlive() override { return true; }
};

std::shared_ptr<Vexa::PcmData> Tone(double hertz, int rate, int frames, int channels)
{
    auto pcm = std::make_shared<Vexa::PcmData>();
    pcm->mRate = rate;
    pcm->mChannels = channels;
    for (int i = 0; i < frames; ++i) {
        for (int c = 0; c < channels; ++c) {
            pcm->mSamples.push_back(static_cast<int16_t>(8000.0 * std::sin(2.0 * M_PI * hertz * (c + 1) * i / rate)));
        }
    }
    return pcm;
}

// Ten seconds of a stereo chord encoded with sox; empty when sox is missing.
std::string MakeMusic()
{
    const auto folder = std::filesystem::temp_directory_path() / "vexa_sound_bench";
    std::filesystem::create_directories(folder);
    const std::string wav = (folder / "music.wav").string();
    const std::string ogg = (folder / "music.ogg").string();
    if (!std::filesystem::exists(ogg)) {
        const std::vector<uint8_t> bytes = Vexa::EncodeWav(*Tone(220.0, 44100, 441000, 2));
        std::ofstream(wav, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const std::string command = "sox -q '" + wav + "' '" + ogg + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0) {
            return {};
        }
    }
    return ogg;
}

void BM_Mix32VoicesAndOggStream(benchmark::State& state)
{
    const std::string music = MakeMusic();
    if (music.empty()) {
        state.SkipWithError("sox is needed to make the Ogg stream");
        return;
    }
    auto mixer = std::make_shared<Vexa::Mixer>(std::make_unique<SilentDevice>());
    Vexa::MixerMusicInterface musicInterface(mixer, false);
    musicInterface.LoadMusic(0, music);
    musicInterface.PlayMusic(0);
    for (int i = 0; i < 32; ++i) {
        const bool odd = i % 2 != 0;
        const int voice = mixer->CreateVoice(Tone(300.0 + 20 * i, odd ? 22050 : 44100, 44100, odd ? 1 : 2));
        mixer->SetVolume(voice, odd ? -600 : 0);
        mixer->SetPan(voice, odd ? (i * 100 - 1600) : 0);
        if (odd) {
            mixer->SetFrequency(voice, 23456);
        }
        mixer->Play(voice, true);
    }
    std::vector<int16_t> block(2 * 441);
    for (auto _ : state) {
        // One second: 100 updates of 10 ms, each topping up the stream and mixing its share.
        for (int update = 0; update < 100; ++update) {
            musicInterface.Update();
            mixer->Render(block.data(), 441);
        }
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["audio_s_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Mix32VoicesAndOggStream)->Unit(benchmark::kMillisecond);

} // namespace
