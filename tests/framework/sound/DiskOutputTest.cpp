#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "SoundFixture.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundInstance.h"

namespace Vexa {
namespace {

using test::ReadBytes;
using test::Rms;
using test::Tone;

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : mName(name)
    {
        if (const char* old = std::getenv(name)) {
            mOld = old;
            mHadOld = true;
        }
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        if (mHadOld) {
            setenv(mName, mOld.c_str(), 1);
        } else {
            unsetenv(mName);
        }
    }

private:
    const char* mName;
    std::string mOld;
    bool mHadOld = false;
};

class DiskOutput : public test::SoundFixture {};

// The whole path through SDL: SDL's "disk" driver writes what the mixer produced to a file.
TEST_F(DiskOutput, HalfVolumePannedToneReachesTheDevice)
{
    const std::string raw = mFolder / "output.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", raw);
    WriteWav("fx/tone.wav", Tone(1000.0, 44100, 44100)->mSamples);
    {
        MixerSoundManager manager(std::make_shared<Mixer>(CreateSdlAudioDevice()));
        if (!manager.Initialized()) {
            GTEST_SKIP() << "SDL has no disk audio driver here";
        }
        ASSERT_TRUE(manager.LoadSound(0u, "fx/tone"));
        SoundInstance* instance = manager.GetSoundInstance(0);
        ASSERT_NE(instance, nullptr);
        instance->SetVolume(0.5);
        instance->SetPan(600);  // left side 6 dB down
        std::error_code error;
        const auto before = std::filesystem::file_size(raw, error);
        instance->Play(false, true);
        // Let SDL write a good 0.3 s after the start (it paces itself in real time).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::filesystem::file_size(raw, error) < before + 4 * 16384 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    const auto bytes = ReadBytes(raw);
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    }
    // The device ran before the sound started: measure 8192 frames from the first sound on.
    size_t first = 0;
    while (first < samples.size() && samples[first] == 0) {
        ++first;
    }
    first &= ~size_t(1);
    ASSERT_GE(samples.size(), first + 2 * 8192);
    samples = std::vector<int16_t>(samples.begin() + long(first), samples.begin() + long(first + 2 * 8192));
    const double full = 16000.0 / std::sqrt(2.0);
    EXPECT_NEAR(Rms(samples, 1) / full, 0.4983, 0.02);
    EXPECT_NEAR(Rms(samples, 0) / full, 0.4983 * 0.5012, 0.02);
}

} // namespace
} // namespace Vexa
