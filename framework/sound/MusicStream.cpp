/*
 * Provides the Ogg and WAV decoders that music streams read from, and the fill loop that moves
 * decoded frames into a stream's ring. OpenStreamDecoder chooses a decoder by the lowercased
 * extension and returns null when opening fails. Restart installs a fresh ring, seeks and primes
 * it. Fill runs under the stream's mutex: it reads blocks, widens mono to stereo, and rewinds at
 * the end of the data when looping.
 */
#include "framework/sound/MusicStream.h"

#include <algorithm>
#include <cctype>

#include "framework/sound/BinaryFile.h"
#include "framework/sound/OggDecoder.h"
#include "framework/sound/WavFile.h"

namespace Vexa {

namespace {

// Largest read per decoder call; the scratch buffers are sized for this many stereo frames.
constexpr long kBlockFrames = 4096;

class OggStreamDecoder : public StreamDecoder {
public:
    bool Open(const std::string& path) { return mOgg.Open(path); }
    int Channels() const override { return mOgg.Channels(); }
    int Rate() const override { return mOgg.Rate(); }
    long Read(int16_t* out, long maxFrames) override { return mOgg.Read(out, maxFrames); }
    bool Seek(int64_t frame) override { return mOgg.Seek(frame); }

private:
    OggDecoder mOgg;
};

class WavStreamDecoder : public StreamDecoder {
public:
    bool Open(const std::string& path) { return mFile.Open(path) && ParseWav(mFile, mLayout); }
    int Channels() const override { return mLayout.mChannels; }
    int Rate() const override { return mLayout.mRate; }

    long Read(int16_t* out, long maxFrames) override
    {
        const uint64_t align = static_cast<uint64_t>(mLayout.BlockAlign());
        const uint64_t totalFrames = mLayout.mDataBytes / align;
        // The inner min stops a seek past the end from underflowing. Example: 10000 data bytes
        // with 4-byte frames give 2500 frames; at mFrame 2400 with maxFrames 4096, 100 frames are
        // read.
        const uint64_t frames = std::min<uint64_t>(static_cast<uint64_t>(maxFrames), totalFrames - std::min(mFrame, totalFrames));
        if (frames == 0) {
            return 0;
        }
        mRaw.resize(static_cast<size_t>(frames * align));
        if (!mFile.ReadAt(mLayout.mDataOffset + mFrame * align, mRaw.data(), mRaw.size())) {
            return -1;
        }
        mSamples.clear();
        AppendPcm(mRaw.data(), mRaw.size(), mLayout.mBits, mSamples);
        // out must hold frames times channels samples.
        std::copy(mSamples.begin(), mSamples.end(), out);
        mFrame += frames;
        return static_cast<long>(frames);
    }

    bool Seek(int64_t frame) override
    {
        // A negative frame clamps to 0; a frame past the end is accepted, and later reads return
        // 0.
        mFrame = static_cast<uint64_t>(std::max<int64_t>(frame, 0));
        return true;
    }

private:
    BinaryFile mFile;
    WavLayout mLayout;
    uint64_t mFrame = 0;
    std::vector<uint8_t> mRaw;
    std::vector<int16_t> mSamples;
};

// Returns the text after the last dot, lowercased, or empty when there is no dot: "Song.OGG" gives
// "ogg".
std::string LowerExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
    for (char& c : extension) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension;
}

} // namespace

std::unique_ptr<StreamDecoder> OpenStreamDecoder(const std::string& path)
{
    const std::string extension = LowerExtension(path);
    if (extension == "ogg") {
        auto decoder = std::make_unique<OggStreamDecoder>();
        return decoder->Open(path) ? std::move(decoder) : nullptr;
    }
    if (extension == "wav") {
        auto decoder = std::make_unique<WavStreamDecoder>();
        return decoder->Open(path) ? std::move(decoder) : nullptr;
    }
    return nullptr;
}

MusicStream::MusicStream(std::unique_ptr<StreamDecoder> decoder)
    : mDecoder(std::move(decoder)), mRate(mDecoder->Rate()), mChannels(mDecoder->Channels())
{
    // mDecoded takes up to two channels per frame from Read; mStereo holds mono widened to stereo.
    mDecoded.resize(static_cast<size_t>(kBlockFrames) * 2);
    mStereo.resize(static_cast<size_t>(kBlockFrames) * 2);
}

std::shared_ptr<StreamRing> MusicStream::Restart(int64_t frame, bool loop)
{
    // A new ring on every restart, so the voice still holding the old ring gets no more writes.
    auto ring = std::make_shared<StreamRing>(kRingFrames);
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mRing = ring;
        mLoop = loop;
        // A failed seek ends the stream and the ring at once, so the new voice plays nothing and
        // Fill does no work.
        mEnded = !mDecoder->Seek(frame);
        if (mEnded) {
            mRing->MarkEnded();
        }
    }
    // Priming comes after the lock is released, since Fill takes the same non-recursive mutex.
    Fill(2 * kBlockFrames);
    return ring;
}

void MusicStream::SetLooping(bool loop)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mLoop = loop;
}

void MusicStream::Fill(size_t maxFrames)
{
    std::lock_guard<std::mutex> lock(mMutex);
    bool rewound = false;  // a loop that gives nothing after rewinding is empty: end it
    while (mRing && !mEnded && maxFrames > 0) {
        // Each pass reads the least of ring space, the remaining budget and one block, and a full
        // ring stops the loop.
        const long wanted = static_cast<long>(std::min({mRing->Space(), maxFrames, static_cast<size_t>(kBlockFrames)}));
        if (wanted <= 0) {
            break;
        }
        const long frames = mDecoder->Read(mDecoded.data(), wanted);
        // At the end of the data a looping stream seeks to 0 and reads again, at most once in a
        // row.
        if (frames == 0 && mLoop && !rewound && mDecoder->Seek(0)) {
            rewound = true;
            continue;
        }
        // A read error (-1) or the end of a non-looping stream ends the ring.
        if (frames <= 0) {
            mEnded = true;
            mRing->MarkEnded();
            break;
        }
        // Cleared after real data, so each later end of the file can rewind again.
        rewound = false;
        const int16_t* stereo = mDecoded.data();
        // The ring takes interleaved stereo, so each mono sample is written to both channels.
        if (mChannels == 1) {
            for (long i = 0; i < frames; ++i) {
                mStereo[2 * static_cast<size_t>(i)] = mStereo[2 * static_cast<size_t>(i) + 1] = mDecoded[static_cast<size_t>(i)];
            }
            stereo = mStereo.data();
        }
        mRing->Write(stereo, static_cast<size_t>(frames));
        maxFrames -= static_cast<size_t>(frames);
    }
}

} // namespace Vexa
