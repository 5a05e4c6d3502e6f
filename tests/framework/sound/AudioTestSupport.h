#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/platform/audio/AudioDevice.h"
#include "framework/platform/audio/PcmData.h"

namespace Vexa::test {

// An output device that never calls the mixer: tests pull the output themselves.
class PullDevice : public AudioDevice {
public:
    struct Counters {
        int mOpens = 0;
        int mCloses = 0;
        bool mAlive = true;
        bool mRefuse = false;
    };
    explicit PullDevice(std::shared_ptr<Counters> counters = std::make_shared<Counters>()) : mCounters(std::move(counters)) {}
    bool Open(AudioSink*) override
    {
        ++mCounters->mOpens;
        if (mCounters->mRefuse) {
            return false;
        }
        mCounters->mAlive = true;
        return true;
    }
    void Close() override { ++mCounters->mCloses; }
    bool IsAlive() override { return mCounters->mAlive; }

private:
    std::shared_ptr<Counters> mCounters;
};

inline std::shared_ptr<PcmData> Tone(double hertz, int rate, int frames, int channels = 1, double amplitude = 16000.0)
{
    auto data = std::make_shared<PcmData>();
    data->mRate = rate;
    data->mChannels = channels;
    for (int i = 0; i < frames; ++i) {
        const auto value = static_cast<int16_t>(std::lround(amplitude * std::sin(2.0 * M_PI * hertz * i / rate)));
        for (int c = 0; c < channels; ++c) {
            data->mSamples.push_back(value);
        }
    }
    return data;
}

// Root mean square of one channel of interleaved stereo output.
inline double Rms(const std::vector<int16_t>& stereo, int channel, size_t from = 0)
{
    double sum = 0.0;
    size_t count = 0;
    for (size_t i = from * 2 + static_cast<size_t>(channel); i < stereo.size(); i += 2, ++count) {
        sum += double(stereo[i]) * stereo[i];
    }
    return count ? std::sqrt(sum / double(count)) : 0.0;
}

// Rising zero crossings of one channel: tone frequency times duration.
inline int RisingCrossings(const std::vector<int16_t>& stereo, int channel)
{
    int crossings = 0;
    for (size_t i = 2 + static_cast<size_t>(channel); i < stereo.size(); i += 2) {
        if (stereo[i - 2] < 0 && stereo[i] >= 0) {
            ++crossings;
        }
    }
    return crossings;
}

// A fresh empty folder below the test temp dir, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return mPath; }
    std::string operator/(const std::string& name) const { return mPath + "/" + name; }

private:
    std::string mPath;
};

// Little WAV writer for fixtures; fields can be bent to build broken files.
std::vector<uint8_t> MakeWav(const std::vector<int16_t>& samples, int channels, int rate);
void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);
// Encodes an Ogg Vorbis file with sox; false when sox is missing.
bool MakeOgg(const std::string& wavPath, const std::string& oggPath);

} // namespace Vexa::test
