#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Vexa {

class StreamRing;

// One change to a voice, sent from the main thread to the audio thread.
struct MixerCommand {
    enum class Kind : uint8_t {
        AttachSample, AttachStream, Detach, Play, Pause, Stop, SetPosition, SetLoopStart,
        SetVolume, SetPan, SetFrequency,
    };
    Kind mKind = Kind::Detach;
    uint8_t mLoop = 0;
    uint16_t mVoice = 0;
    uint32_t mSerial = 0;   // play serial for Play
    int64_t mValue = 0;     // position, volume, pan or frequency; frame count when attaching
    int32_t mChannels = 0;  // when attaching a sample
    const int16_t* mSamples = nullptr;
    StreamRing* mRing = nullptr;
    uint64_t mSequence = 0;  // position in the stream of all commands ever sent
};

// Single-producer, single-consumer queue of commands, fixed size, no locks, no allocation.
class MixerCommandQueue {
public:
    static constexpr size_t kCapacity = 4096;

    bool Push(const MixerCommand& command)
    {
        const size_t tail = mTail.load(std::memory_order_relaxed);
        if (tail - mHead.load(std::memory_order_acquire) >= kCapacity) {
            return false;
        }
        mItems[tail % kCapacity] = command;
        mTail.store(tail + 1, std::memory_order_release);
        return true;
    }

    bool Pop(MixerCommand& command)
    {
        const size_t head = mHead.load(std::memory_order_relaxed);
        if (head == mTail.load(std::memory_order_acquire)) {
            return false;
        }
        command = mItems[head % kCapacity];
        mHead.store(head + 1, std::memory_order_release);
        return true;
    }

private:
    std::array<MixerCommand, kCapacity> mItems{};
    std::atomic<size_t> mHead{0};
    std::atomic<size_t> mTail{0};
};

} // namespace Vexa
