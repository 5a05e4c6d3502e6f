/*
 * Checks the sound layer against a mixer whose output the test pulls. It covers the volume and
 * pitch conversions, then a manager that fills 256 sound slots by name and refuses a 33rd live
 * instance. It also checks that auto-released instances are swept on the fake clock and that the
 * manager stays harmless without a mixer. Each fixture test writes two tones under the working
 * folder, loads them by path without extension, plays an instance and measures the pulled channels
 * by RMS against a sine of peak 16000.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "framework/sound/MixerSoundInstance.h"
#include "framework/sound/MixerSoundManager.h"
#include "framework/sound/SoundConversions.h"

namespace Vexa {
namespace {

using test::Rms;
using test::Tone;

// Each row is a volume and the hundredths of a decibel expected: 0.01 and below, and negatives,
// give -10000, the silent floor, while anything above 1.0 stays at 0.
TEST(SoundConversions, VolumeFollowsTheLogCurveAndCutsToSilence)
{
    const struct {
        double volume;
        int hundredths;
    } table[] = {{0.0, -10000}, {0.01, -10000}, {0.05, -1956}, {0.1, -1682}, {0.25, -1138},
                 {0.5, -605},   {0.85, -146},   {1.0, 0},      {2.0, 0},     {-1.0, -10000}};
    for (const auto& row : table) {
        EXPECT_EQ(VolumeToHundredthsDb(row.volume), row.hundredths) << row.volume;
    }
}

TEST(SoundConversions, PitchIsInSemitonesWithinTheRateLimits)
{
    EXPECT_EQ(PitchToFrequency(44100, 0.0), 44100);
    // One semitone multiplies the rate by the twelfth root of two: 44100 * 1.05946 is about 46722.
    EXPECT_EQ(PitchToFrequency(44100, 1.0), 46722);
    EXPECT_NEAR(PitchToFrequency(22050, 12.0), 44100, 1);
    EXPECT_NEAR(PitchToFrequency(44100, -12.0), 22050, 1);
    // 24 semitones would give 176400, so the result is held at 100000; 8000 down 84 semitones
    // (seven octaves) would be 62.5, held at 100.
    EXPECT_EQ(PitchToFrequency(44100, 24.0), 100000);
    EXPECT_EQ(PitchToFrequency(8000, -84.0), 100);
    // The system volume is a 16-bit scale: 0.5 * 65535 = 32767.5, truncated to 32767.
    EXPECT_EQ(SystemVolumeFromDouble(0.5), 32767u);
    EXPECT_EQ(SystemVolumeFromDouble(1.0), 65535u);
    EXPECT_DOUBLE_EQ(SystemVolumeToDouble(65535), 1.0);
}

class SoundManagerTest : public test::SoundFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first since it makes the mixer the manager is given; tone.wav is one
        // second of 441 Hz, blip.wav 441 frames.
        SoundFixture::SetUp();
        mManager = std::make_unique<MixerSoundManager>(mMixer);
        WriteWav("fx/tone.wav", Tone(441.0, 44100, 44100)->mSamples);
        WriteWav("fx/blip.wav", Tone(441.0, 44100, 441)->mSamples);  // 10 ms
    }
    void TearDown() override
    {
        // The manager is destroyed before the base teardown unsets the clock and restores the
        // folder and cache variable.
        mManager.reset();
        SoundFixture::TearDown();
    }
    std::unique_ptr<MixerSoundManager> mManager;
};

TEST_F(SoundManagerTest, SlotsFillFromTheTopAndNamesAreShared)
{
    ASSERT_TRUE(mManager->Initialized());
    // Free slots are taken from 255 downward, and a name already loaded returns its existing slot.
    EXPECT_EQ(mManager->LoadSound("fx/tone"), 255);
    EXPECT_EQ(mManager->LoadSound("fx/blip"), 254);
    EXPECT_EQ(mManager->LoadSound("fx/tone"), 255);
    EXPECT_EQ(mManager->LoadSound("fx/missing"), -1);
    EXPECT_FALSE(mManager->IsLoaded(253));  // a failed load leaves its slot empty
    // Slot numbers run 0 to 255, so 256 is refused by the loader and each setter.
    EXPECT_FALSE(mManager->LoadSound(256u, "fx/tone"));
    EXPECT_FALSE(mManager->SetBaseVolume(256, 1.0));
    EXPECT_FALSE(mManager->SetBasePan(256, 0));

    // 254 more loads fill every slot left, 253 down to 0.
    for (int i = 0; i < 254; ++i) {
        WriteWav("many/s" + std::to_string(i) + ".wav", {1, 2});
        ASSERT_NE(mManager->LoadSound("many/s" + std::to_string(i)), -1) << i;
    }
    WriteWav("many/extra.wav", {1, 2});
    EXPECT_EQ(mManager->LoadSound("many/extra"), -1);  // all 256 taken
    mManager->ReleaseSound(7);
    EXPECT_EQ(mManager->LoadSound("many/extra"), 7);
}

TEST_F(SoundManagerTest, InstancePlaysAtItsVolumeAndPan)
{
    ASSERT_TRUE(mManager->LoadSound(3u, "fx/tone"));
    SoundInstance* instance = mManager->GetSoundInstance(3);
    ASSERT_NE(instance, nullptr);
    // 0.5 maps to -605 hundredths, an amplitude of 10^(-6.05/20), about 0.4983 of full.
    instance->SetVolume(0.5);   // -6.05 dB
    // -1000 hundredths is a factor of 10^(-10/20), about 0.3162, on the right channel only.
    instance->SetPan(-1000);    // right side 10 dB down
    ASSERT_TRUE(instance->Play(false, false));
    EXPECT_TRUE(instance->IsPlaying());
    const auto out = Pull(22050);
    // RMS of a sine of peak 16000, the reference for full volume.
    const double full = 16000.0 / std::sqrt(2.0);
    EXPECT_NEAR(Rms(out, 0) / full, 0.4983, 0.01);
    EXPECT_NEAR(Rms(out, 1) / full, 0.4983 * 0.3162, 0.01);

    // The manager's volume multiplies in; 0.01 is below the cut-off and silent.
    mManager->SetVolume(0.01);
    auto quiet = Pull(4096);
    EXPECT_EQ(Rms(quiet, 0, 1024), 0.0);
    mManager->SetVolume(1.0);
    instance->SetVolume(0.0);
    quiet = Pull(4096);
    EXPECT_EQ(Rms(quiet, 0, 1024), 0.0);
    EXPECT_DOUBLE_EQ(instance->GetVolume(), 0.0);
}

TEST_F(SoundManagerTest, SlotBaseValuesAndPitchReachTheVoice)
{
    ASSERT_TRUE(mManager->LoadSound(4u, "fx/tone"));
    mManager->SetBaseVolume(4, 0.5);
    // 10000 silences the left channel entirely, so only the right carries the 0.4983 level.
    mManager->SetBasePan(4, 10000);  // all the way right
    auto* instance = static_cast<MixerSoundInstance*>(mManager->GetSoundInstance(4));
    ASSERT_NE(instance, nullptr);
    instance->Play(false, false);
    const auto out = Pull(8192);
    EXPECT_EQ(Rms(out, 0), 0.0);
    EXPECT_NEAR(Rms(out, 1) / (16000.0 / std::sqrt(2.0)), 0.4983, 0.01);
    // Twelve semitones double the 44100 rate; a hundred would pass the ceiling and is held at
    // 100000.
    instance->AdjustPitch(12.0);
    EXPECT_NEAR(mMixer->GetFrequency(instance->Voice()), 88200, 1);
    instance->AdjustPitch(100.0);
    EXPECT_EQ(mMixer->GetFrequency(instance->Voice()), 100000);
}

TEST_F(SoundManagerTest, ThirtyThreeInstancesAreRefusedUntilOneIsReleased)
{
    ASSERT_TRUE(mManager->LoadSound(0u, "fx/tone"));
    std::vector<SoundInstance*> instances;
    // 32 live instances is the cap: the 33rd request is refused.
    for (int i = 0; i < 32; ++i) {
        instances.push_back(mManager->GetSoundInstance(0));
        ASSERT_NE(instances.back(), nullptr);
        instances.back()->Play(true, false);
    }
    EXPECT_EQ(mManager->GetSoundInstance(0), nullptr);
    EXPECT_EQ(mManager->GetSoundInstance(1), nullptr);  // an empty slot yields none anyway
    instances[5]->Release();
    // Release frees the place at once, so the count is back at 32 with the new one.
    EXPECT_NE(mManager->GetSoundInstance(0), nullptr);  // reused at once, no sweep needed
    EXPECT_EQ(mManager->LiveInstances(), 32);
}

TEST_F(SoundManagerTest, NoFreeMixerVoiceGivesAnInstanceThatPlaysNothing)
{
    ASSERT_TRUE(mManager->LoadSound(0u, "fx/tone"));
    auto data = Tone(100.0, 44100, 10);
    // Takes every mixer voice so the manager's next instance gets none.
    while (mMixer->CreateVoice(data) >= 0) {
    }
    SoundInstance* instance = mManager->GetSoundInstance(0);  // reports "DSERR_ALLOCATED" (stderr when headless)
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->Play(false, true));
    EXPECT_FALSE(instance->IsPlaying());
}

TEST_F(SoundManagerTest, AutoReleasedInstancesAreSweptOnceASecond)
{
    ASSERT_TRUE(mManager->LoadSound(0u, "fx/blip"));
    // The first request sweeps and starts the one-second interval at 5000 ms.
    SoundInstance* once = mManager->GetSoundInstance(0);  // sweeps now (first call)
    once->Play(false, true);
    SoundInstance* kept = mManager->GetSoundInstance(0);
    kept->Play(false, false);
    // 1000 frames outlast the 441-frame blip, so both have ended.
    Pull(1000);  // both have ended
    EXPECT_FALSE(once->IsPlaying());

    mClock.mNow += 999;
    mManager->GetSoundInstance(0);
    // 999 ms after the sweep nothing is removed: once, kept and the new instance remain.
    EXPECT_EQ(mManager->LiveInstances(), 3);  // less than a second since the last sweep
    mClock.mNow += 1;
    // At 1000 ms the sweep runs and drops once, the ended auto-released instance; kept stays since
    // it was not set to auto-release.
    mManager->GetSoundInstance(0);
    EXPECT_EQ(mManager->LiveInstances(), 3);  // the auto-released one went, a new one came
    // Four instances were made but only three voices live, so the sweep freed the swept instance's
    // voice.
    const int voices = mMixer->LiveVoices();
    EXPECT_EQ(voices, 3);
}

TEST_F(SoundManagerTest, StopAllKeepsAutoRelease)
{
    ASSERT_TRUE(mManager->LoadSound(0u, "fx/tone"));
    SoundInstance* automatic = mManager->GetSoundInstance(0);
    SoundInstance* manual = mManager->GetSoundInstance(0);
    // The second Play argument picks auto-release: true for automatic, false for manual.
    automatic->Play(true, true);
    manual->Play(true, false);
    mManager->StopAllSounds();
    EXPECT_FALSE(automatic->IsPlaying());
    EXPECT_FALSE(manual->IsPlaying());
    EXPECT_EQ(Rms(Pull(2048), 0, 1024), 0.0);
    // Stopping leaves the auto-released instance marked released while the manual one stays held.
    EXPECT_TRUE(automatic->IsReleased());
    EXPECT_FALSE(manual->IsReleased());
}

TEST_F(SoundManagerTest, SystemVolumeScalesTheOutput)
{
    // The master volume goes through the 16-bit scale, so 0.5 reads back as 32767/65535, and the
    // output scales to half.
    mManager->SetMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(mManager->GetMasterVolume(), 32767.0 / 65535.0);
    ASSERT_TRUE(mManager->LoadSound(0u, "fx/tone"));
    mManager->GetSoundInstance(0)->Play(false, false);
    EXPECT_NEAR(Rms(Pull(22050), 0) / (16000.0 / std::sqrt(2.0)), 0.5, 0.01);
    mManager->SetMasterVolume(1.0);
}

TEST(SilentSoundManager, WithoutADeviceEverythingIsHarmless)
{
    // Without a mixer loads report success even for a missing file, and instances exist but play
    // nothing and read as released; slot numbers are still range-checked.
    MixerSoundManager manager(nullptr);
    EXPECT_FALSE(manager.Initialized());
    EXPECT_TRUE(manager.LoadSound(3u, "nothing/here"));
    SoundInstance* instance = manager.GetSoundInstance(3);
    ASSERT_NE(instance, nullptr);
    EXPECT_FALSE(instance->Play(false, true));
    instance->SetVolume(0.5);
    instance->AdjustPitch(3.0);
    EXPECT_FALSE(instance->IsPlaying());
    EXPECT_TRUE(instance->IsReleased());
    EXPECT_EQ(manager.GetSoundInstance(300), nullptr);
}

} // namespace
} // namespace Vexa
