/*
 * Runs a fixed set of voice slots in two halves. The calling thread keeps a record per handle and
 * turns every change into a numbered command on a queue; Render applies the queued commands to its
 * own MixVoice copies and then mixes block by block. Render runs on the device's audio thread, or
 * on the calling thread when no device is open. Sample data and rings stay alive in a retired list
 * until the processed sequence number passes the detach that dropped them. Ends of play come back
 * through one atomic serial per slot.
 */
#include "framework/platform/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace Vexa {

namespace {

// A stream may run up to this many times faster than the output; it bounds the staging block.
constexpr uint64_t kMaxStreamStep = uint64_t(5) << 32;
// Sample voices may be pitched up to 100000 Hz and beyond; this only guards the arithmetic.
constexpr uint64_t kMaxSampleStep = uint64_t(64) << 32;
constexpr auto kReopenInterval = std::chrono::seconds(1);

} // namespace

Mixer::Mixer(std::unique_ptr<AudioDevice> device) : mDevice(std::move(device))
{
    mAccum.assign(2 * kChunk, 0.0f);
    // Counted in stereo frames: at the largest stream step of 5, one block of kChunk output frames
    // reads at most about 5·kChunk source frames, and the 8 spare frames cover the interpolation
    // neighbour and the stashed frames carried between blocks.
    mStaging.assign(2 * (static_cast<size_t>(kChunk) * (kMaxStreamStep >> 32) + 8), 0);
    // Play raises a slot's serial before sending it, so a serial of 0 here never matches a fresh
    // play.
    for (auto& finished : mFinished) {
        finished.store(0, std::memory_order_relaxed);
    }
    mLastReopen = mLastIdleRender = std::chrono::steady_clock::now();
    // mHadDevice stays set after a device is lost, and only then does Service keep trying to
    // reopen.
    if (mDevice && mDevice->Open(this)) {
        mHadDevice = mDeviceOpen = true;
    }
}

Mixer::~Mixer()
{
    if (mDevice) {
        mDevice->Close();
    }
    // The audio thread is gone: everything still queued or retired can go.
    mDeviceOpen = false;
    ProcessCommands();
    mRetired.clear();
}

Mixer::VoiceRecord* Mixer::Find(int voice)
{
    if (voice < 0) {
        return nullptr;
    }
    // A handle holds the slot in its low 8 bits and the generation above it: slot 3 with
    // generation 5 is 3 | 5 << 8 = 1283.
    const int index = voice & 0xff;
    if (index >= kMaxVoices) {
        return nullptr;
    }
    VoiceRecord& record = mRecords[static_cast<size_t>(index)];
    // A handle kept after its slot was freed and reused fails this check, because the generation
    // differs.
    if (!record.mUsed || record.mGeneration != static_cast<uint16_t>(voice >> 8)) {
        return nullptr;
    }
    return &record;
}

const Mixer::VoiceRecord* Mixer::Find(int voice) const { return const_cast<Mixer*>(this)->Find(voice); }

bool Mixer::IsVoice(int voice) const { return Find(voice) != nullptr; }

int Mixer::Allocate()
{
    // Without a device this also applies the queued commands, so data held by already detached
    // voices can be freed before a slot is chosen.
    ReleaseRetired();
    for (int index = 0; index < kMaxVoices; ++index) {
        VoiceRecord& record = mRecords[static_cast<size_t>(index)];
        if (!record.mUsed) {
            // The generation tells a stale handle from the new owner; the play serial goes on
            // counting so an end reported for the previous owner cannot match a new play.
            const uint16_t generation = static_cast<uint16_t>(((record.mGeneration + 1) & 0x7fff) | 1);
            const uint32_t serial = record.mSerial;
            // The generation is always odd and below 0x8000: starting from 0 it runs 1, 3, 5 and
            // wraps from 0x7fff back to 1. So no handle is below 256, and every handle fits in a
            // positive int.
            record = VoiceRecord{};
            record.mUsed = true;
            record.mGeneration = generation;
            record.mSerial = serial;
            return index;
        }
    }
    return -1;
}

int Mixer::CreateVoice(std::shared_ptr<const PcmData> data)
{
    // MixSample only handles mono and stereo, and a voice with no frames would have nothing to
    // step through.
    if (!data || data->Frames() == 0 || (data->mChannels != 1 && data->mChannels != 2)) {
        return -1;
    }
    const int index = Allocate();
    if (index < 0) {
        return -1;
    }
    VoiceRecord& record = mRecords[static_cast<size_t>(index)];
    record.mFrequency = data->mRate;
    MixerCommand command;
    command.mKind = MixerCommand::Kind::AttachSample;
    command.mVoice = static_cast<uint16_t>(index);
    command.mSamples = data->mSamples.data();
    // The attach command carries the frame count in mValue and the source rate in mSerial; Apply
    // reads them back that way.
    command.mValue = static_cast<int64_t>(data->Frames());
    command.mChannels = data->mChannels;
    command.mSerial = static_cast<uint32_t>(data->mRate);
    // The record keeps the data alive, so the raw sample pointer in the command stays valid for
    // the audio thread.
    record.mData = std::move(data);
    Send(command);
    return index | (record.mGeneration << 8);
}

int Mixer::CreateStreamVoice(std::shared_ptr<StreamRing> ring, int rate)
{
    if (!ring || rate <= 0) {
        return -1;
    }
    const int index = Allocate();
    if (index < 0) {
        return -1;
    }
    VoiceRecord& record = mRecords[static_cast<size_t>(index)];
    record.mFrequency = rate;
    MixerCommand command;
    command.mKind = MixerCommand::Kind::AttachStream;
    command.mVoice = static_cast<uint16_t>(index);
    command.mRing = ring.get();
    command.mSerial = static_cast<uint32_t>(rate);
    // The ring is kept by the record for the same reason as sample data; the audio thread gets
    // only the raw pointer.
    record.mRing = std::move(ring);
    Send(command);
    return index | (record.mGeneration << 8);
}

void Mixer::DestroyVoice(int voice)
{
    VoiceRecord* record = Find(voice);
    if (!record) {
        return;
    }
    MixerCommand command;
    command.mKind = MixerCommand::Kind::Detach;
    command.mVoice = static_cast<uint16_t>(voice & 0xff);
    Send(command);
    // The audio thread may still read the data until it has taken the detach.
    if (record->mData) {
        // mSent is the sequence number of the detach just sent, so the entry goes once the audio
        // thread has applied it.
        mRetired.emplace_back(mSent, std::move(record->mData));
    }
    if (record->mRing) {
        mRetired.emplace_back(mSent, std::move(record->mRing));
    }
    record->mUsed = false;
    record->mData.reset();
    record->mRing.reset();
    ReleaseRetired();
}

void Mixer::Play(int voice, bool loop)
{
    VoiceRecord* record = Find(voice);
    if (!record) {
        return;
    }
    record->mPlaying = true;
    // Each play gets its own serial. The audio thread stores it in mFinished when the sound ends,
    // and IsPlaying compares the two.
    ++record->mSerial;
    MixerCommand command;
    command.mKind = MixerCommand::Kind::Play;
    command.mVoice = static_cast<uint16_t>(voice & 0xff);
    command.mLoop = loop ? 1 : 0;
    command.mSerial = record->mSerial;
    Send(command);
}

void Mixer::Pause(int voice) { Halt(voice, MixerCommand::Kind::Pause); }

void Mixer::Stop(int voice) { Halt(voice, MixerCommand::Kind::Stop); }

void Mixer::Halt(int voice, MixerCommand::Kind kind)
{
    VoiceRecord* record = Find(voice);
    if (!record) {
        return;
    }
    // Cleared here at once, so IsPlaying turns false without waiting for the audio thread.
    record->mPlaying = false;
    MixerCommand command;
    command.mKind = kind;
    command.mVoice = static_cast<uint16_t>(voice & 0xff);
    Send(command);
}

namespace {

MixerCommand ValueCommand(MixerCommand::Kind kind, int voice, int64_t value)
{
    MixerCommand command;
    command.mKind = kind;
    command.mVoice = static_cast<uint16_t>(voice & 0xff);
    command.mValue = value;
    return command;
}

} // namespace

void Mixer::SetPosition(int voice, uint64_t frame)
{
    if (Find(voice)) {
        // Apply ignores a position for stream voices, since a ring cannot seek.
        Send(ValueCommand(MixerCommand::Kind::SetPosition, voice, static_cast<int64_t>(frame)));
    }
}

void Mixer::SetLoopStart(int voice, uint64_t frame)
{
    if (Find(voice)) {
        Send(ValueCommand(MixerCommand::Kind::SetLoopStart, voice, static_cast<int64_t>(frame)));
    }
}

void Mixer::SetVolume(int voice, int hundredthsDb)
{
    if (Find(voice)) {
        Send(ValueCommand(MixerCommand::Kind::SetVolume, voice, std::clamp(hundredthsDb, kSilence, 0)));
    }
}

void Mixer::SetPan(int voice, int hundredthsDb)
{
    if (Find(voice)) {
        // Positive pan lowers the left side and negative pan lowers the right, by up to the
        // silence level.
        Send(ValueCommand(MixerCommand::Kind::SetPan, voice, std::clamp(hundredthsDb, kSilence, -kSilence)));
    }
}

void Mixer::SetFrequency(int voice, int hertz)
{
    VoiceRecord* record = Find(voice);
    if (record && hertz > 0) {
        // Kept here so GetFrequency answers without asking the audio thread; rates of zero or
        // below are ignored.
        record->mFrequency = hertz;
        Send(ValueCommand(MixerCommand::Kind::SetFrequency, voice, hertz));
    }
}

int Mixer::GetFrequency(int voice) const
{
    const VoiceRecord* record = Find(voice);
    return record ? record->mFrequency : 0;
}

bool Mixer::IsPlaying(int voice) const
{
    const VoiceRecord* record = Find(voice);
    if (!record || !record->mPlaying) {
        return false;
    }
    // Acquire pairs with the release in Render, so an end reported for an older play, with a lower
    // serial, still counts as playing.
    return mFinished[static_cast<size_t>(voice & 0xff)].load(std::memory_order_acquire) != record->mSerial;
}

int Mixer::LiveVoices() const
{
    return static_cast<int>(std::count_if(mRecords.begin(), mRecords.end(), [](const VoiceRecord& r) { return r.mUsed; }));
}

void Mixer::SetOutputGain(double gain) { mOutputGain.store(std::clamp(gain, 0.0, 1.0), std::memory_order_relaxed); }

void Mixer::Send(MixerCommand command)
{
    // Sequence numbers start at 1, which lets ProcessCommands treat 0 as "nothing taken".
    command.mSequence = ++mSent;
    if (mQueue.Push(command)) {
        return;
    }
    if (!mDeviceOpen) {
        // With the queue drained into the voices, the same command is pushed again.
        ProcessCommands();  // no audio thread: the main thread takes the commands itself
        mQueue.Push(command);
        return;
    }
    // The audio thread empties the queue every few milliseconds; wait for it, briefly.
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (mQueue.Push(command)) {
            return;
        }
    }
    // The device has stalled: take it down and carry on without it.
    mDevice->Close();
    mDeviceOpen = false;
    ProcessCommands();
    mQueue.Push(command);
}

void Mixer::ReleaseRetired()
{
    if (!mDeviceOpen) {
        ProcessCommands();
    }
    const uint64_t processed = mProcessed.load(std::memory_order_acquire);
    // An entry can go once its detach command is at or below the last processed sequence.
    std::erase_if(mRetired, [processed](const auto& entry) { return entry.first <= processed; });
}

void Mixer::Service()
{
    const auto now = std::chrono::steady_clock::now();
    if (mDeviceOpen && !mDevice->IsAlive()) {
        mDevice->Close();
        mDeviceOpen = false;
        // Idle rendering is counted from the moment the device was lost, so the time before that
        // is not played twice.
        mLastIdleRender = now;
        mLastReopen = now - kReopenInterval;  // the first try to get a new device is at once
    }
    if (!mDeviceOpen && mHadDevice && now - mLastReopen >= kReopenInterval) {
        mLastReopen = now;
        // Voices are brought up to now while this thread still owns Render; once Open succeeds,
        // only the audio thread may call it.
        RenderWithoutDevice();
        mDeviceOpen = mDevice->Open(this);
    }
    if (!mDeviceOpen) {
        RenderWithoutDevice();
    }
    ReleaseRetired();
}

void Mixer::RenderWithoutDevice()
{
    // Without output, sounds still end on time, so their owners see them finish.
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(now - mLastIdleRender).count();
    // At most one second is caught up at once. With kRate at 44100, 2500 µs gives 110 frames, and
    // the 0.25 frame left over is dropped when mLastIdleRender moves.
    int frames = static_cast<int>(std::min<int64_t>(elapsed, 1000000) * kRate / 1000000);
    // mLastIdleRender is left alone here, so intervals too short for one frame add up until they
    // make one.
    if (frames <= 0) {
        return;
    }
    mLastIdleRender = now;
    // The mixed output only moves voices forward and is thrown away.
    mIdleBuffer.resize(2 * kChunk);
    while (frames > 0) {
        const int block = std::min(frames, kChunk);
        Render(mIdleBuffer.data(), block);
        frames -= block;
    }
}

void Mixer::ProcessCommands()
{
    MixerCommand command;
    uint64_t last = 0;
    while (mQueue.Pop(command)) {
        Apply(command);
        last = command.mSequence;
    }
    if (last != 0) {
        // Release pairs with the acquire in ReleaseRetired; it only moves forward when a command
        // was actually taken.
        mProcessed.store(last, std::memory_order_release);
    }
}

void Mixer::Apply(const MixerCommand& command)
{
    MixVoice& voice = mVoices[command.mVoice];
    switch (command.mKind) {
    case MixerCommand::Kind::AttachSample:
    case MixerCommand::Kind::AttachStream:
        // An attach resets every field, so nothing from the slot's previous owner carries over.
        // The unused pointer, samples for a stream or ring for a sample, is null.
        voice = MixVoice{};
        voice.mAttached = true;
        voice.mSamples = command.mSamples;
        voice.mFrames = static_cast<uint64_t>(command.mValue);
        voice.mChannels = command.mChannels;
        voice.mRing = command.mRing;
        // The rate came in mSerial; streams get the smaller step limit that the staging buffer is
        // sized for.
        voice.SetRate(static_cast<int>(command.mSerial), kRate, voice.mRing ? kMaxStreamStep : kMaxSampleStep);
        voice.UpdateTargetGain();
        break;
    case MixerCommand::Kind::Detach:
        voice = MixVoice{};
        break;
    case MixerCommand::Kind::Play:
        voice.mPlaying = true;
        voice.mLoop = command.mLoop != 0;
        voice.mSerial = command.mSerial;
        // The first block of a new play starts at the target gain instead of ramping up from the
        // old one.
        voice.mFreshGain = true;
        break;
    case MixerCommand::Kind::Pause:
        voice.mPlaying = false;
        break;
    case MixerCommand::Kind::Stop:
        voice.mPlaying = false;
        // A stream keeps its place when stopped, because the ring cannot be rewound.
        if (!voice.mRing) {
            voice.mPosition = 0;
        }
        break;
    case MixerCommand::Kind::SetPosition:
        if (!voice.mRing) {
            voice.mPosition = static_cast<uint64_t>(command.mValue) << 32;
        }
        break;
    case MixerCommand::Kind::SetLoopStart:
        // A loop start at or past the end makes MixSample end the sound instead of looping.
        voice.mLoopStart = static_cast<uint64_t>(command.mValue);
        break;
    case MixerCommand::Kind::SetVolume:
        voice.mVolume = static_cast<int>(command.mValue);
        voice.UpdateTargetGain();
        break;
    case MixerCommand::Kind::SetPan:
        voice.mPan = static_cast<int>(command.mValue);
        voice.UpdateTargetGain();
        break;
    case MixerCommand::Kind::SetFrequency:
        voice.SetRate(static_cast<int>(command.mValue), kRate, voice.mRing ? kMaxStreamStep : kMaxSampleStep);
        break;
    }
}

void Mixer::Render(int16_t* out, int frames)
{
    // Commands go first, so every change sent before this call takes effect in its first block.
    ProcessCommands();
    const float outputGain = static_cast<float>(mOutputGain.load(std::memory_order_relaxed));
    while (frames > 0) {
        const int block = std::min(frames, kChunk);
        // Each voice adds into the cleared accumulator; the sum is scaled and clamped only once,
        // below.
        std::fill(mAccum.begin(), mAccum.begin() + 2 * block, 0.0f);
        for (size_t index = 0; index < mVoices.size(); ++index) {
            MixVoice& voice = mVoices[index];
            if (!voice.mAttached || !voice.mPlaying) {
                continue;
            }
            const bool going = voice.mRing
                ? voice.MixStream(mAccum.data(), block, mStaging.data(), mStaging.size() / 2)
                : voice.MixSample(mAccum.data(), block);
            if (!going) {
                // The end is reported with the play's serial, so a newer Play on this slot is not
                // mistaken for it.
                mFinished[index].store(voice.mSerial, std::memory_order_release);
            }
        }
        for (int i = 0; i < 2 * block; ++i) {
            // The output gain applies to the whole mix, and the result is rounded and then clamped
            // to the 16-bit range.
            const float value = std::nearbyint(mAccum[static_cast<size_t>(i)] * outputGain);
            out[i] = static_cast<int16_t>(std::clamp(value, -32768.0f, 32767.0f));
        }
        out += 2 * block;
        frames -= block;
    }
}

} // namespace Vexa
