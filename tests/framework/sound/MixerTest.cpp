/*
 * Drives the Mixer through a PullDevice, so each test renders by calling Pull itself and checks
 * the interleaved stereo output exactly, or through RMS and rising zero-crossing counts. The cases
 * cover volume and pan, rate conversion, looping, channel layout and clipping, streamed voices fed
 * from a StreamRing, deferred release of a destroyed voice's data, device loss and reopening,
 * output gain, and one run on the SDL device. Each voice is created and set up before Play, and
 * output only advances when Render or Service is called.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AudioTestSupport.h"
#include "framework/platform/audio/Mixer.h"

namespace Vexa {
namespace {

using test::PullDevice;
using test::Rms;
using test::RisingCrossings;
using test::Tone;

std::vector<int16_t> Pull(Mixer& mixer, int frames)
{
    // Render writes two samples per frame whatever the source's channel count, so the buffer holds
    // frames × 2 values.
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(Mixer, VolumeAndPanSetLevelAndBalance)
{
    Mixer mixer(std::make_unique<PullDevice>());
    // A sine of amplitude 16000 has an RMS of 16000/√2 ≈ 11314, so each channel's RMS divided by
    // this is its linear gain.
    const double fullRms = 16000.0 / std::sqrt(2.0);
    // Volume and pan are in hundredths of a decibel: -602 gives 10^(-6.02/20) ≈ 0.5, and pan 2000
    // takes 20 dB off the left, a gain of 0.1.
    struct Case {
        int volume, pan;
        double left, right;  // expected gains
    } cases[] = {
        {0, 0, 1.0, 1.0},
        {-602, 0, 0.5, 0.5},            // -6.02 dB is half amplitude
        {0, 2000, 0.1, 1.0},            // positive pan quietens the left side
        {-602, -602, 0.5, 0.25},        // negative pan quietens the right side
        {0, -10000, 1.0, 0.0},          // fully left
        {-10000, 0, 0.0, 0.0},          // silence
    };
    for (const Case& c : cases) {
        // A new voice for each case keeps settings and play position from carrying over to the
        // next case.
        const int voice = mixer.CreateVoice(Tone(441.0, 44100, 44100));
        mixer.SetVolume(voice, c.volume);
        mixer.SetPan(voice, c.pan);
        mixer.Play(voice, false);
        // 22050 frames is half of the one-second tone, so the whole window holds sound.
        const auto out = Pull(mixer, 22050);
        EXPECT_NEAR(Rms(out, 0) / fullRms, c.left, 0.01) << c.volume << " " << c.pan;
        EXPECT_NEAR(Rms(out, 1) / fullRms, c.right, 0.01) << c.volume << " " << c.pan;
        mixer.DestroyVoice(voice);
    }
}

TEST(Mixer, FrequencyResamplesAndChangesDuration)
{
    Mixer mixer(std::make_unique<PullDevice>());
    // One second of a 500 Hz tone recorded at 22050 Hz.
    const int voice = mixer.CreateVoice(Tone(500.0, 22050, 22050));
    EXPECT_EQ(mixer.GetFrequency(voice), 22050);
    mixer.Play(voice, false);
    // 22050 source frames at 22050 Hz fill exactly 44100 output frames, one second of a 500 Hz
    // tone, so about 500 rising crossings.
    auto out = Pull(mixer, 44100);
    EXPECT_NEAR(RisingCrossings(out, 0), 500, 2);
    EXPECT_NEAR(Rms(out, 0), 16000.0 / std::sqrt(2.0), 200.0);  // interpolation keeps the level
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // These extra frames run past the end of the data, so the voice has finished.
    Pull(mixer, 100);
    EXPECT_FALSE(mixer.IsPlaying(voice));

    // Twice the rate: an octave up, half the length.
    mixer.SetFrequency(voice, 44100);
    mixer.Play(voice, false);
    // At 44100 Hz the same data lasts 22050 output frames; 22000 stops just short of the end, and
    // the tone, now at 1000 Hz for half a second, still crosses zero about 500 times.
    out = Pull(mixer, 22000);
    EXPECT_NEAR(RisingCrossings(out, 0), 500, 2);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    Pull(mixer, 100);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, LoopingWrapsToTheLoopStart)
{
    Mixer mixer(std::make_unique<PullDevice>());
    auto ramp = std::make_shared<PcmData>();
    ramp->mRate = 44100;
    for (int i = 0; i < 10; ++i) {
        ramp->mSamples.push_back(static_cast<int16_t>(i * 100));
    }
    const int voice = mixer.CreateVoice(ramp);
    // With the loop start at frame 6, every pass after frame 9 goes back to 600, as the expected
    // table traces.
    mixer.SetLoopStart(voice, 6);
    mixer.Play(voice, true);
    const auto out = Pull(mixer, 20);
    const int expected[] = {0, 100, 200, 300, 400, 500, 600, 700, 800, 900, 600, 700, 800, 900, 600, 700, 800, 900, 600, 700};
    for (int i = 0; i < 20; ++i) {
        // A mono source goes to both output channels at the same value.
        EXPECT_EQ(out[2 * static_cast<size_t>(i)], expected[i]) << i;
        EXPECT_EQ(out[2 * static_cast<size_t>(i) + 1], expected[i]) << i;
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));

    // Stop rewinds; a non-looping play ends after the data.
    mixer.Stop(voice);
    mixer.Play(voice, false);
    // Twelve frames of a ten-frame ramp: once[18] is the left sample of frame 9, and once[20] is
    // frame 10, already silent.
    const auto once = Pull(mixer, 12);
    EXPECT_EQ(once[0], 0);
    EXPECT_EQ(once[18], 900);
    EXPECT_EQ(once[20], 0);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, StereoSourcesKeepTheirChannelsAndVoicesAdd)
{
    Mixer mixer(std::make_unique<PullDevice>());
    auto stereo = std::make_shared<PcmData>();
    stereo->mChannels = 2;
    // Four interleaved stereo frames, +1000 left and -1000 right, which must not be mixed across
    // channels.
    stereo->mSamples = {1000, -1000, 1000, -1000, 1000, -1000, 1000, -1000};
    const int a = mixer.CreateVoice(stereo);
    const int b = mixer.CreateVoice(stereo);
    mixer.Play(a, false);
    mixer.Play(b, false);
    const auto out = Pull(mixer, 4);
    EXPECT_EQ(out[0], 2000);
    EXPECT_EQ(out[1], -2000);
    // Loud sums clip instead of wrapping around.
    auto loud = std::make_shared<PcmData>();
    // Two voices of 30000 add up to 60000, past the int16 range; the test expects 32767.
    loud->mSamples.assign(8, 30000);
    const int c = mixer.CreateVoice(loud);
    const int d = mixer.CreateVoice(loud);
    mixer.Play(c, false);
    mixer.Play(d, false);
    EXPECT_EQ(Pull(mixer, 2)[0], 32767);
}

TEST(Mixer, StreamVoicePlaysWhatTheRingHoldsAndEnds)
{
    Mixer mixer(std::make_unique<PullDevice>());
    auto ring = std::make_shared<StreamRing>(1024);
    const int voice = mixer.CreateStreamVoice(ring, 44100);
    std::vector<int16_t> frames;
    // Frame i is (i, -i), so every output frame shows which stream frame it came from.
    for (int i = 0; i < 300; ++i) {
        frames.push_back(static_cast<int16_t>(i));
        frames.push_back(static_cast<int16_t>(-i));
    }
    // The second argument counts frames: only frames 0 to 199 go into the ring.
    ring->Write(frames.data(), 200);
    mixer.Play(voice, false);
    auto out = Pull(mixer, 100);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(out[2 * static_cast<size_t>(i)], i);
        ASSERT_EQ(out[2 * static_cast<size_t>(i) + 1], -i);
    }
    // The decoder falls behind: silence, no skipping, then it goes on where it stopped.
    out = Pull(mixer, 200);
    EXPECT_EQ(out[2 * 98], 198);
    EXPECT_EQ(out[2 * 150], 0);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    // An offset of 400 samples is frame 200, so this writes frames 200 to 299 and then marks the
    // stream complete.
    ring->Write(frames.data() + 400, 100);
    ring->MarkEnded();
    out = Pull(mixer, 200);
    // The third pull is expected to start at frame 199 and go on to 200, so no frame is dropped
    // across the underrun.
    EXPECT_EQ(out[0], 199);
    EXPECT_EQ(out[2], 200);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(Mixer, SlowStreamIsInterpolated)
{
    Mixer mixer(std::make_unique<PullDevice>());
    auto ring = std::make_shared<StreamRing>(64);
    // A 22050 Hz stream spans two output frames per source frame, and the test expects
    // interpolated midpoints between them.
    const int voice = mixer.CreateStreamVoice(ring, 22050);
    const int16_t frames[] = {0, 0, 1000, 1000, 2000, 2000, 3000, 3000};
    ring->Write(frames, 4);
    mixer.Play(voice, false);
    const auto out = Pull(mixer, 3);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[2], 500);
    EXPECT_EQ(out[4], 1000);
    // The values go on from 1000 to 1500, so the interpolation position carries over between
    // Render calls.
    const auto more = Pull(mixer, 3);
    EXPECT_EQ(more[0], 1500);
    EXPECT_EQ(more[2], 2000);
    EXPECT_EQ(more[4], 2500);
}

TEST(Mixer, DataOutlivesTheVoiceUntilTheAudioSideLetsGo)
{
    Mixer mixer(std::make_unique<PullDevice>());
    auto data = Tone(1000.0, 44100, 1000);
    // The weak_ptr shows when the mixer's last reference to the PCM data is gone.
    std::weak_ptr<PcmData> watch = data;
    const int voice = mixer.CreateVoice(std::move(data));
    mixer.Play(voice, true);
    Pull(mixer, 10);
    mixer.DestroyVoice(voice);
    EXPECT_FALSE(watch.expired());  // a render may still be running on the audio thread
    EXPECT_FALSE(mixer.IsVoice(voice));
    // The order matters: the data is expected to be freed only after a Render and then a Service
    // on the main thread.
    Pull(mixer, 10);  // the audio side takes the detach ...
    mixer.Service();  // ... and the main thread frees the data
    EXPECT_TRUE(watch.expired());
    // A stale handle does nothing, even when its slot has a new owner.
    const int other = mixer.CreateVoice(Tone(1000.0, 44100, 1000));
    mixer.Play(voice, true);
    EXPECT_FALSE(mixer.IsPlaying(other));
}

TEST(Mixer, LostDeviceIsReopenedAndVoicesKeepTime)
{
    // The shared counters let the test make the device die or refuse to open while the mixer owns
    // the device.
    auto counters = std::make_shared<PullDevice::Counters>();
    Mixer mixer(std::make_unique<PullDevice>(counters));
    ASSERT_TRUE(mixer.DeviceOpen());
    const int voice = mixer.CreateVoice(Tone(1000.0, 44100, 441));  // 10 ms
    mixer.Play(voice, false);

    counters->mAlive = false;
    counters->mRefuse = true;
    mixer.Service();
    EXPECT_EQ(counters->mCloses, 1);
    // One open at construction plus an immediate retry after the device is lost.
    EXPECT_EQ(counters->mOpens, 2);  // tried again at once
    EXPECT_FALSE(mixer.DeviceOpen());
    // Without a device the sound still ends on time.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    mixer.Service();
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(counters->mOpens, 2);  // no retry within a second

    counters->mRefuse = false;
    // 1050 ms is past the one-second retry interval the test expects, so the next Service opens
    // the device again.
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    mixer.Service();
    EXPECT_EQ(counters->mOpens, 3);
    EXPECT_TRUE(mixer.DeviceOpen());
}

TEST(Mixer, OutputGainScalesEverything)
{
    Mixer mixer(std::make_unique<PullDevice>());
    auto data = std::make_shared<PcmData>();
    data->mSamples.assign(4, 10000);
    const int voice = mixer.CreateVoice(data);
    mixer.SetOutputGain(0.25);
    mixer.Play(voice, false);
    // 10000 × 0.25 = 2500.
    EXPECT_EQ(Pull(mixer, 1)[0], 2500);
}

TEST(Mixer, RunsOnTheSdlDeviceHeadless)
{
    // SDL_AUDIODRIVER=dummy in the test environment: the callback runs on SDL's thread.
    Mixer mixer(CreateSdlAudioDevice());
    if (!mixer.HasDevice()) {
        GTEST_SKIP() << "no SDL audio driver";
    }
    const int voice = mixer.CreateVoice(Tone(1000.0, 44100, 2205));  // 50 ms
    mixer.Play(voice, false);
    // The deadline keeps a stalled device from hanging the test, and Service is called on every
    // pass, as the main thread would.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.IsPlaying(voice) && std::chrono::steady_clock::now() < deadline) {
        mixer.Service();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

} // namespace
} // namespace Vexa
