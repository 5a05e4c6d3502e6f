/*
 * Tests MixerMusicInterface on the fixture's mixer: loading by extension and through cached
 * decoded copies, play, loop, pause and stop, per-song volume, cap and fade state read back
 * through GetSongState, and the background feeder. MusicTest passes false as the second
 * constructor argument and only the feeder test passes true. The other tests pull output with the
 * fixture's Pull and call Update themselves, and each Update moves a fade by one step.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "SoundFixture.h"
#include "framework/sound/MixerMusicInterface.h"

namespace Vexa {
namespace {

using test::ReadBytes;
using test::Rms;
using test::WriteBytes;

// Each sample equals start plus its frame index, so any output value shows which source frame was
// played; Ramp(1000) runs 0 to 999.
std::vector<int16_t> Ramp(int frames, int start = 0)
{
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i) {
        samples.push_back(static_cast<int16_t>(start + i));
    }
    return samples;
}

class MusicTest : public test::SoundFixture {
protected:
    void SetUp() override
    {
        // The base SetUp runs first because mMixer and WriteWav come from the fixture.
        SoundFixture::SetUp();
        mMusic = std::make_unique<MixerMusicInterface>(mMixer, false);
        WriteWav("music/ramp.wav", Ramp(1000));
    }
    void TearDown() override
    {
        // The music interface is released before the fixture tears down the mixer and the folder
        // it uses.
        mMusic.reset();
        SoundFixture::TearDown();
    }
    MixerMusicInterface::SongState State(int id)
    {
        MixerMusicInterface::SongState state{};
        // An unknown id makes the test fail here, and the zeroed state is returned.
        EXPECT_TRUE(mMusic->GetSongState(id, state));
        return state;
    }
    std::unique_ptr<MixerMusicInterface> mMusic;
};

TEST_F(MusicTest, FadeInWithStepOneHundredthIsFullOnTheHundredthUpdate)
{
    ASSERT_TRUE(mMusic->LoadMusic(0, "music/ramp.wav"));
    EXPECT_EQ(State(0).mVolume, 0.0);
    // A step of 0.01 from volume 0 takes 100 updates: the loop checks that updates 1 to 99 stay
    // below 1.0, and the 100th must reach exactly 1.0 and clear the step.
    mMusic->FadeIn(0, 0, 0.01, false);
    for (int update = 1; update < 100; ++update) {
        mMusic->Update();
        ASSERT_LT(State(0).mVolume, 1.0) << update;
    }
    mMusic->Update();
    EXPECT_EQ(State(0).mVolume, 1.0);
    EXPECT_EQ(State(0).mStep, 0.0);
    mMusic->Update();
    EXPECT_EQ(State(0).mVolume, 1.0);
}

TEST_F(MusicTest, FadeOutOfASilentSongOnlySetsTheStopFlag)
{
    ASSERT_TRUE(mMusic->LoadMusic(1, "music/ramp.wav"));
    // The song is still at volume 0, so no step is set and only the stop flag changes.
    mMusic->FadeOut(1, true, 0.04);
    EXPECT_EQ(State(1).mVolume, 0.0);
    EXPECT_EQ(State(1).mStep, 0.0);
    EXPECT_TRUE(State(1).mStopFlag);
    // FadeOutAll steps every song whatever its volume.
    mMusic->FadeOutAll(false, 0.04);
    EXPECT_EQ(State(1).mStep, -0.04);
    EXPECT_FALSE(State(1).mStopFlag);
}

TEST_F(MusicTest, MaxVolumeLowersAtOnceButNeverRaises)
{
    ASSERT_TRUE(mMusic->LoadMusic(0, "music/ramp.wav"));
    mMusic->PlayMusic(0);
    EXPECT_EQ(State(0).mVolume, 1.0);
    // A cap of 0.4 pulls the volume down from 1.0 at once; raising the cap to 0.9 only changes
    // mCap until the next PlayMusic.
    mMusic->SetSongMaxVolume(0, 0.4);
    EXPECT_EQ(State(0).mVolume, 0.4);
    mMusic->SetSongMaxVolume(0, 0.9);
    EXPECT_EQ(State(0).mVolume, 0.4);
    EXPECT_EQ(State(0).mCap, 0.9);
    mMusic->PlayMusic(0);  // playing starts at the cap
    EXPECT_EQ(State(0).mVolume, 0.9);
}

TEST_F(MusicTest, ExtensionsDecideWhatLoads)
{
    ASSERT_TRUE(WriteOgg("music/loud.OGG"));
    std::filesystem::copy_file(mFolder / "music/loud.OGG", mFolder / "music/mixed.oGg");
    EXPECT_TRUE(mMusic->LoadMusic(0, "music/loud.OGG"));
    // The name is expected to resolve to music/mixed.oGg, so case and backslashes in the name do
    // not matter.
    EXPECT_TRUE(mMusic->LoadMusic(1, "MUSIC\\Mixed.oGg"));
    EXPECT_TRUE(mMusic->LoadMusic(2, "music/RAMP.WAV"));
    WriteBytes(mFolder / "music/tune.mod", std::vector<uint8_t>(2000, 0));
    EXPECT_FALSE(mMusic->LoadMusic(3, "music/tune.mod"));  // no module player
    EXPECT_FALSE(mMusic->LoadMusic(4, "music/none.ogg"));
    WriteBytes(mFolder / "music/broken.ogg", std::vector<uint8_t>(300, 7));
    EXPECT_FALSE(mMusic->LoadMusic(5, "music/broken.ogg"));

    // Unknown ids are ignored by everything.
    MixerMusicInterface::SongState state{};
    // Song 3 failed to load, so every call below must do nothing for that id.
    EXPECT_FALSE(mMusic->GetSongState(3, state));
    mMusic->PlayMusic(3);
    mMusic->FadeIn(3);
    mMusic->FadeOut(3);
    mMusic->SetSongVolume(3, 1.0);
    mMusic->SetSongMaxVolume(3, 1.0);
    mMusic->PauseMusic(3);
    mMusic->ResumeMusic(3);
    mMusic->StopMusic(3);
    mMusic->UnloadMusic(3);
    EXPECT_FALSE(mMusic->IsPlaying(3));
}

TEST_F(MusicTest, WithoutAnOutputDeviceThereIsNoMusic)
{
    // A Mixer built with no device: loading fails even when a cached copy exists.
    MixerMusicInterface silent(std::make_shared<Mixer>(nullptr));
    EXPECT_FALSE(silent.LoadMusic(0, "music/ramp.wav"));
    WriteCachedWav("music/cached_x.wav", {1, 2});
    EXPECT_FALSE(silent.LoadSample(0, "music/x", true));
    silent.Update();
    EXPECT_FALSE(silent.IsPlaying(0));
}

TEST_F(MusicTest, StreamPlaysLoopsAndStops)
{
    ASSERT_TRUE(mMusic->LoadMusic(0, "music/ramp.wav"));
    mMusic->PlayMusic(0, 0, false);
    EXPECT_TRUE(mMusic->IsPlaying(0));
    // The first play is expected to wrap after frame 999, so 2500 frames read i % 1000.
    auto out = Pull(2500);
    for (int i = 0; i < 2500; ++i) {
        ASSERT_EQ(out[2 * size_t(i)], i % 1000) << i;
        ASSERT_EQ(out[2 * size_t(i) + 1], i % 1000) << i;
    }
    // A positive offset is a byte position: 16-bit mono, so byte 400 is frame 200.
    mMusic->PlayMusic(0, 400, true);
    // Starting at frame 200, index 799 is frame 999, and index 800 is already silent because this
    // play does not wrap.
    out = Pull(900);
    EXPECT_EQ(out[0], 200);
    EXPECT_EQ(out[2 * 799], 999);
    EXPECT_EQ(out[2 * 800], 0);
    EXPECT_FALSE(mMusic->IsPlaying(0));
}

TEST_F(MusicTest, VolumesMultiplyAndFadeOutStopsTheSong)
{
    WriteWav("music/flat.wav", std::vector<int16_t>(20000, 10000));
    ASSERT_TRUE(mMusic->LoadMusic(0, "music/flat.wav"));
    mMusic->SetVolume(0.5);
    mMusic->PlayMusic(0);
    // Interface volume 0.5 × song volume 0.5 × 10000 gives the expected 2500.
    mMusic->SetSongVolume(0, 0.5);
    auto out = Pull(2048);
    EXPECT_NEAR(out[2 * 1500], 2500, 5);
    // From song volume 0.5 with a step of 0.25, two updates bring it to zero and the song is
    // expected to stop on the third.
    mMusic->FadeOut(0, true, 0.25);
    mMusic->Update();
    mMusic->Update();
    EXPECT_TRUE(mMusic->IsPlaying(0));
    mMusic->Update();
    EXPECT_FALSE(mMusic->IsPlaying(0));
    EXPECT_EQ(State(0).mVolume, 0.0);
    // Fading in again with offset -1 goes on where it stopped rather than from the start.
    mMusic->FadeIn(0, -1, 0.1, false);
    mMusic->Update();
    out = Pull(1024);
    EXPECT_NEAR(out[2 * 1000], 500, 5);  // 0.1 x 0.5 of 10000
}

TEST_F(MusicTest, PauseAndResumeKeepThePlace)
{
    ASSERT_TRUE(mMusic->LoadMusic(0, "music/ramp.wav"));
    mMusic->PlayMusic(0);
    Pull(100);
    mMusic->PauseAllMusic();
    EXPECT_FALSE(mMusic->IsPlaying(0));
    EXPECT_EQ(Rms(Pull(100), 0), 0.0);
    mMusic->ResumeAllMusic();
    // 100 frames were pulled before the pause, so playback resumes with ramp value 100.
    EXPECT_EQ(Pull(1)[0], 100);
    mMusic->StopMusic(0);
    mMusic->ResumeMusic(0);  // a stopped song is not paused: nothing to resume
    EXPECT_FALSE(mMusic->IsPlaying(0));
}

TEST_F(MusicTest, SampleMusicLoadsThroughItsDecodedCopy)
{
    // The decoded copy is expected in the cache area, with a "dep " chunk at byte 36 right after
    // the fmt chunk, and not next to the music.
    ASSERT_TRUE(WriteOgg("music/theme.ogg", 440.0, 2000));
    ASSERT_TRUE(mMusic->LoadSample(0, "music/theme", true));
    const auto cached = ReadBytes(Cached("music/cached_theme.wav"));
    ASSERT_GT(cached.size(), 44u);
    EXPECT_EQ(std::string(cached.begin() + 36, cached.begin() + 40), "dep ");  // it records its source
    EXPECT_FALSE(std::filesystem::exists(mFolder / "music/cached_theme.wav"));  // nothing beside the music

    // A changed source makes the copy stale: decoded again and the copy rewritten.
    const auto source = mFolder / "music/theme.ogg";
    // Moving the source's write time forward ten seconds is enough to make the copy stale.
    std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) + std::chrono::seconds(10));
    ASSERT_TRUE(mMusic->LoadSample(0, "music/theme", true));
    EXPECT_NE(ReadBytes(Cached("music/cached_theme.wav")), cached);

    // The next load reads the copy: make it recognisable.
    WriteCachedWav("music/cached_theme.wav", {7, 7, 7, 7});
    ASSERT_TRUE(mMusic->LoadSample(0, "music/theme", false));
    mMusic->PlayMusic(0);
    const auto out = Pull(6);
    EXPECT_EQ(out[0], 7);
    // out[8] is frame 4, past the four cached samples, so it must be silent.
    EXPECT_EQ(out[8], 0);  // played once: it was loaded without looping
    EXPECT_FALSE(mMusic->IsPlaying(0));
}

TEST_F(MusicTest, IntroPlaysOnceThenTheLoopRepeats)
{
    WriteCachedWav("music/cached_intro.wav", {1, 2, 3});
    WriteCachedWav("music/cached_body.wav", {10, 20});
    // The intro 1, 2, 3 plays once, then the body 10, 20 repeats.
    ASSERT_TRUE(mMusic->LoadSampleWithIntro(0, "music/intro", "music/body", true));
    mMusic->PlayMusic(0);
    const auto out = Pull(9);
    const int expected[] = {1, 2, 3, 10, 20, 10, 20, 10, 20};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(out[2 * size_t(i)], expected[i]) << i;
    }
    WriteCachedWav("music/cached_fast.wav", {1, 2}, 1, 22050);
    // This intro is 22050 Hz and the body is not, so the pair is refused; a missing body is
    // refused as well.
    EXPECT_FALSE(mMusic->LoadSampleWithIntro(1, "music/fast", "music/body", true));
    EXPECT_FALSE(mMusic->LoadSampleWithIntro(1, "music/intro", "music/absent", true));
}

TEST_F(MusicTest, FeederThreadKeepsAStreamGoing)
{
    ASSERT_TRUE(WriteOgg("music/long.ogg", 440.0, 44100 * 3));
    MixerMusicInterface music(mMixer, true);
    ASSERT_TRUE(music.LoadMusic(0, "music/long.ogg"));
    music.PlayMusic(0);
    // Pull a second in real time, as the audio thread would, while the feeder decodes.
    double energy = 0.0;
    // Twenty blocks of 2205 frames with 50 ms sleeps take about one second of real time, so the
    // feeder must decode fast enough to keep up.
    for (int block = 0; block < 20; ++block) {
        const auto out = Pull(2205);
        energy += Rms(out, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_GT(energy / 20, 10000.0);  // the tone's RMS is 11314: no gaps to speak of
    EXPECT_TRUE(music.IsPlaying(0));
}

} // namespace
} // namespace Vexa
