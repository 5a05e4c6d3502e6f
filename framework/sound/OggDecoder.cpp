/*
 * Decodes Ogg Vorbis through Tremor's callback interface. Tremor pulls its bytes from a BinaryFile
 * kept in a heap State, which keeps Tremor's types out of the header. Open must succeed before
 * Read or Seek do anything; until then they return -1 and false. DecodeOggFile drives Read in
 * 4096-frame blocks to gather a whole file within the decoded-size limit.
 */
#include "framework/sound/OggDecoder.h"

#include <tremor/ivorbisfile.h>

#include <cstring>

#include "framework/sound/BinaryFile.h"
#include "framework/sound/WavFile.h"

namespace Vexa {

// mOpen records that ov_open_callbacks succeeded, so ov_clear runs only then. mLink starts at -1,
// so the first Read checks whichever link it meets first.
struct OggDecoder::State {
    BinaryFile mFile;
    OggVorbis_File mVorbis{};
    bool mOpen = false;
    int mLink = -1;

    ~State()
    {
        if (mOpen) {
            ov_clear(&mVorbis);  // the file itself closes with BinaryFile
        }
    }
};

namespace {

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source)
{
    // Tremor counts in items of size bytes, so the byte count is turned back into whole items; a
    // zero size returns 0 instead of dividing by zero.
    if (size == 0) {
        return 0;
    }
    return static_cast<BinaryFile*>(source)->Read(buffer, size * count) / size;
}

int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    return static_cast<BinaryFile*>(source)->Seek(offset, whence) ? 0 : -1;
}

int CloseCallback(void*) { return 0; }

long TellCallback(void* source) { return static_cast<long>(static_cast<BinaryFile*>(source)->Tell()); }

} // namespace

OggDecoder::OggDecoder() = default;
OggDecoder::~OggDecoder() = default;

bool OggDecoder::Open(const std::string& path)
{
    // A fresh State discards any earlier stream, so a failed call leaves the decoder closed.
    mState = std::make_unique<State>();
    mChannels = mRate = 0;
    if (!mState->mFile.Open(path)) {
        mState.reset();
        return false;
    }
    const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
    if (ov_open_callbacks(&mState->mFile, &mState->mVorbis, nullptr, 0, callbacks) != 0) {
        mState.reset();
        return false;
    }
    // Set before the layout check so that the reset below also runs ov_clear.
    mState->mOpen = true;
    const vorbis_info* info = ov_info(&mState->mVorbis, -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate <= 0) {
        mState.reset();
        return false;
    }
    mChannels = info->channels;
    mRate = static_cast<int>(info->rate);
    return true;
}

long OggDecoder::Read(int16_t* out, long maxFrames)
{
    if (!mState) {
        return -1;
    }
    // For stereo, frameBytes is 4, so maxFrames 100 asks for 400 bytes. The loop stops once less
    // than one frame of room is left.
    const long frameBytes = 2L * mChannels;
    long wanted = maxFrames * frameBytes;
    long got = 0;
    while (wanted - got >= frameBytes) {
        int link = 0;
        const long bytes = ov_read(&mState->mVorbis, reinterpret_cast<char*>(out) + got, static_cast<int>(wanted - got), &link);
        if (bytes == OV_HOLE) {
            continue;  // a gap in the data: carry on after it
        }
        if (bytes < 0) {
            return -1;
        }
        if (bytes == 0) {
            break;
        }
        if (link != mState->mLink) {
            // A chained file may change its layout between links; we play only one layout.
            const vorbis_info* info = ov_info(&mState->mVorbis, link);
            if (!info || info->channels != mChannels || info->rate != mRate) {
                return -1;
            }
            mState->mLink = link;
        }
        got += bytes;
    }
    return got / frameBytes;
}

bool OggDecoder::Seek(int64_t frame) { return mState && ov_pcm_seek(&mState->mVorbis, frame) == 0; }

bool DecodeOggFile(const std::string& path, PcmData& out)
{
    OggDecoder decoder;
    if (!decoder.Open(path)) {
        return false;
    }
    out = PcmData{};
    out.mChannels = decoder.Channels();
    out.mRate = decoder.Rate();
    const long blockFrames = 4096;
    for (;;) {
        const size_t at = out.mSamples.size();
        // Checked before growing: each stereo block adds 8192 samples, which is 16384 bytes.
        if ((at + static_cast<size_t>(blockFrames * out.mChannels)) * 2 > Limits::kMaxDecodedSoundBytes) {
            return false;
        }
        out.mSamples.resize(at + static_cast<size_t>(blockFrames * out.mChannels));
        const long frames = decoder.Read(out.mSamples.data() + at, blockFrames);
        if (frames < 0) {
            return false;
        }
        // Shrinks the block to what was actually decoded. A zero read ends the loop, and a file
        // that yields no samples at all counts as failure.
        out.mSamples.resize(at + static_cast<size_t>(frames * out.mChannels));
        if (frames == 0) {
            break;
        }
    }
    return !out.mSamples.empty();
}

} // namespace Vexa
