#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "framework/platform/Clock.h"
#include "framework/platform/Paths.h"
#include "framework/platform/audio/Mixer.h"

namespace Vexa::test {

class FakeClock : public Clock {
public:
    uint32_t Now() override { return mNow; }
    void Sleep(int milliseconds) override { mNow += static_cast<uint32_t>(milliseconds); }
    uint32_t mNow = 5000;
};

// Runs each test in a fresh working folder with a cache folder of its own below it, on a fake
// clock, with a mixer whose output the test pulls.
class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOldFolder = GetWorkingDirectory();
        ASSERT_TRUE(SetWorkingDirectory(mFolder.Path()));
        const char* cache = std::getenv("XDG_CACHE_HOME");
        mOldCache = cache ? cache : "";
        setenv("XDG_CACHE_HOME", (mFolder / "cache").c_str(), 1);
        SetClock(&mClock);
        mMixer = std::make_shared<Mixer>(std::make_unique<PullDevice>());
    }
    void TearDown() override
    {
        SetClock(nullptr);
        SetWorkingDirectory(mOldFolder);
        if (mOldCache.empty()) unsetenv("XDG_CACHE_HOME");
        else setenv("XDG_CACHE_HOME", mOldCache.c_str(), 1);
    }

    // A path below the cache folder, where decoded copies go.
    std::string Cached(const std::string& path) const { return CacheFolder() + "/" + path; }

    std::vector<int16_t> Pull(int frames)
    {
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        mMixer->Render(out.data(), frames);
        return out;
    }

    // A mono 16-bit WAV of the given samples at 44100 Hz, written below the working folder.
    void WriteWav(const std::string& path, const std::vector<int16_t>& samples, int channels = 1, int rate = 44100)
    {
        WriteBytes(mFolder / path, MakeWav(samples, channels, rate));
    }

    // The same, below the cache folder: a decoded copy as a load would find it.
    void WriteCachedWav(const std::string& path, const std::vector<int16_t>& samples, int channels = 1, int rate = 44100)
    {
        MakeDirectories(Cached(path.substr(0, path.find_last_of('/'))));
        WriteBytes(Cached(path), MakeWav(samples, channels, rate));
    }

    // An Ogg file of a tone, made with sox from a WAV written beside it.
    bool WriteOgg(const std::string& path, double hertz = 440.0, int frames = 4410)
    {
        const auto tone = Tone(hertz, 44100, frames);
        const std::string wav = mFolder / (path + ".src.wav");
        WriteBytes(wav, MakeWav(tone->mSamples, 1, 44100));
        return MakeOgg(wav, mFolder / path);
    }

    TempFolder mFolder;
    std::string mOldFolder;
    std::string mOldCache;
    FakeClock mClock;
    std::shared_ptr<Mixer> mMixer;
};

} // namespace Vexa::test
