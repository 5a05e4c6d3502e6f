#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "framework/platform/audio/AudioDevice.h"
#include "framework/platform/audio/MixVoice.h"
#include "framework/platform/audio/MixerCommand.h"
#include "framework/platform/audio/PcmData.h"
#include "framework/platform/audio/StreamRing.h"

namespace Vexa {

// The software mixer: voices of decoded sounds and streams, mixed to 44100 Hz 16-bit stereo.
//
// Every operation except Render belongs to the main thread. Changes travel to the audio thread
// through a lock-free command queue; the audio thread reports the end of a play through one
// atomic per voice. Sample data and stream rings are kept alive on the main thread until the
// audio thread has seen the voice detached, so the callback never frees or allocates.
//
// Volume and pan are in hundredths of a decibel: 0 is full, -10000 silence; a negative pan
// attenuates the right channel, a positive one the left.
class Mixer : public AudioSink {
public:
    static constexpr int kRate = 44100;
    static constexpr int kMaxVoices = 128;
    static constexpr int kSilence = -10000;

    // Opens the device (null: none). A device that does not open leaves a mixer that keeps
    // voice status in time without output.
    explicit Mixer(std::unique_ptr<AudioDevice> device);
    ~Mixer() override;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool HasDevice() const { return mHadDevice; }
    bool DeviceOpen() const { return mDeviceOpen; }

    // A voice over a whole decoded sound, stopped at position 0, full volume, centred, at the
    // sound's own rate. -1 when all voices are taken or the data is empty.
    int CreateVoice(std::shared_ptr<const PcmData> data);
    // A voice that plays what a decoder writes into the ring (stereo frames at the given rate).
    int CreateStreamVoice(std::shared_ptr<StreamRing> ring, int rate);
    void DestroyVoice(int voice);
    bool IsVoice(int voice) const;

    void Play(int voice, bool loop);  // from the current position
    void Pause(int voice);            // keeps the position
    void Stop(int voice);             // back to position 0
    void SetPosition(int voice, uint64_t frame);
    void SetLoopStart(int voice, uint64_t frame);  // where a looping sample starts again
    void SetVolume(int voice, int hundredthsDb);
    void SetPan(int voice, int hundredthsDb);
    void SetFrequency(int voice, int hertz);
    int GetFrequency(int voice) const;
    bool IsPlaying(int voice) const;
    int LiveVoices() const;

    // Final gain on everything (stands in for the system's wave-out volume), 0..1.
    void SetOutputGain(double gain);
    double GetOutputGain() const { return mOutputGain.load(std::memory_order_relaxed); }

    // Main thread, often (every update): frees data the audio thread is done with, notices a
    // device that went away and opens the default one again, and keeps voices moving in time
    // while there is no device.
    void Service();

    // Audio thread (or a test pulling output): mixes the next frames.
    void Render(int16_t* out, int frames) override;

private:
    struct VoiceRecord {
        bool mUsed = false;
        uint16_t mGeneration = 0;
        std::shared_ptr<const PcmData> mData;
        std::shared_ptr<StreamRing> mRing;
        int mFrequency = kRate;
        bool mPlaying = false;
        uint32_t mSerial = 0;
    };

    VoiceRecord* Find(int voice);
    const VoiceRecord* Find(int voice) const;
    int Allocate();
    void Halt(int voice, MixerCommand::Kind kind);
    void Send(MixerCommand command);
    void ProcessCommands();
    void Apply(const MixerCommand& command);
    void ReleaseRetired();
    void RenderWithoutDevice();

    static constexpr int kChunk = 512;

    std::unique_ptr<AudioDevice> mDevice;
    bool mHadDevice = false;
    bool mDeviceOpen = false;
    std::chrono::steady_clock::time_point mLastReopen{};
    std::chrono::steady_clock::time_point mLastIdleRender{};

    // Main thread.
    std::array<VoiceRecord, kMaxVoices> mRecords{};
    std::vector<std::pair<uint64_t, std::shared_ptr<const void>>> mRetired;
    uint64_t mSent = 0;
    std::vector<int16_t> mIdleBuffer;

    // Shared.
    MixerCommandQueue mQueue;
    std::atomic<uint64_t> mProcessed{0};
    std::array<std::atomic<uint32_t>, kMaxVoices> mFinished{};
    std::atomic<double> mOutputGain{1.0};

    // Audio thread.
    std::array<MixVoice, kMaxVoices> mVoices{};
    std::vector<float> mAccum;
    std::vector<int16_t> mStaging;
};

} // namespace Vexa
