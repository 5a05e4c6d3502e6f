/*
 * Tests the sound file loader: WAV is taken before Ogg and AU is the last candidate, names are
 * matched in any case and with either separator, and decoded non-WAV sources are cached as WAV
 * under "cached/" with a "dep " chunk holding the source path and its write stamp. Other tests
 * cover 8-bit and stereo WAV conversion and malformed files, which must fail without leaving a
 * cache. Le32, Le16 and Tag read fields at fixed offsets so the cached layout can be checked byte
 * by byte.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "SoundFixture.h"
#include "framework/sound/FileStamp.h"
#include "framework/sound/OggDecoder.h"
#include "framework/sound/SoundFileLoader.h"
#include "framework/sound/WavFile.h"

namespace Vexa {
namespace {

using test::MakeWav;
using test::ReadBytes;
using test::WriteBytes;

uint32_t Le32(const std::vector<uint8_t>& bytes, size_t at)
{
    // The top byte is widened to uint32_t before the shift by 24, so a byte of 0x80 or more does
    // not overflow int.
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (uint32_t(bytes[at + 3]) << 24);
}

uint16_t Le16(const std::vector<uint8_t>& bytes, size_t at) { return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8)); }

std::string Tag(const std::vector<uint8_t>& bytes, size_t at) { return std::string(bytes.begin() + long(at), bytes.begin() + long(at) + 4); }

class SoundFiles : public test::SoundFixture {};

TEST_F(SoundFiles, WavComesBeforeOggAndNeedsNoCache)
{
    WriteWav("media/sfx/both.wav", {100, 200, 300});
    ASSERT_TRUE(WriteOgg("media/sfx/both.ogg"));
    auto pcm = LoadSoundFile("media\\SFX\\Both");  // backslashes and any case, as the game writes them
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->mSamples, (std::vector<int16_t>{100, 200, 300}));
    // The cache directory is created with the requested "SFX" case even though a WAV needs no
    // cached copy.
    EXPECT_TRUE(std::filesystem::is_directory(Cached("cached/media/SFX")));  // ready for a cache
    EXPECT_FALSE(std::filesystem::exists(Cached("cached/media/SFX/Both.wav")));
}

TEST_F(SoundFiles, DecodedOggIsCachedInTheExactLayoutAndRedecodedWhenTheSourceChanges)
{
    ASSERT_TRUE(WriteOgg("media/sfx/tone.ogg"));
    auto pcm = LoadSoundFile("media/sfx/tone");
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->mChannels, 1);
    EXPECT_EQ(pcm->mRate, 44100);
    // The default Ogg fixture is expected to decode to about 4410 frames; the tolerance allows for
    // encoder padding.
    EXPECT_NEAR(double(pcm->Frames()), 4410.0, 50.0);

    const auto bytes = ReadBytes(Cached("cached/media/sfx/tone.wav"));
    const std::string source = "media/sfx/tone.ogg";
    const uint32_t dataBytes = static_cast<uint32_t>(pcm->mSamples.size() * 2);
    // The size is 12 (RIFF) + 24 (fmt) + 8 (dep header) + name length field, name and 8-byte stamp
    // + 8 (data header) + samples; "media/sfx/tone.ogg" has 18 characters, so the dep payload is
    // 28 bytes.
    ASSERT_EQ(bytes.size(), 12 + 24 + 8 + source.size() + 10 + 8 + dataBytes);
    EXPECT_EQ(Tag(bytes, 0), "RIFF");
    EXPECT_EQ(Le32(bytes, 4), dataBytes + 36);
    EXPECT_EQ(Tag(bytes, 8), "WAVE");
    EXPECT_EQ(Tag(bytes, 12), "fmt ");
    EXPECT_EQ(Le32(bytes, 16), 16u);
    EXPECT_EQ(Le16(bytes, 20), 1);        // PCM
    EXPECT_EQ(Le16(bytes, 22), 1);        // channels
    EXPECT_EQ(Le32(bytes, 24), 44100u);   // rate
    EXPECT_EQ(Le32(bytes, 28), 88200u);   // rate x block align
    EXPECT_EQ(Le16(bytes, 32), 2);        // block align
    EXPECT_EQ(Le16(bytes, 34), 16);       // bits
    EXPECT_EQ(Tag(bytes, 36), "dep ");
    EXPECT_EQ(Le32(bytes, 40), source.size() + 10);
    EXPECT_EQ(Le16(bytes, 44), source.size());
    EXPECT_EQ(std::string(bytes.begin() + 46, bytes.begin() + 46 + long(source.size())), source);
    // For this 18-character source the stamp starts at byte 64.
    const size_t timeAt = 46 + source.size();
    // The stamp is stored as two little-endian 32-bit halves, low half first.
    const uint64_t stamp = Le32(bytes, timeAt) | (uint64_t(Le32(bytes, timeAt + 4)) << 32);
    EXPECT_EQ(stamp, LastWriteStamp(source));
    EXPECT_NE(stamp, 0u);
    EXPECT_EQ(Tag(bytes, timeAt + 8), "data");
    EXPECT_EQ(Le32(bytes, timeAt + 12), dataBytes);
    EXPECT_EQ(std::memcmp(bytes.data() + timeAt + 16, pcm->mSamples.data(), dataBytes), 0);

    // The next load takes the cache: mark its samples to see that they are the ones read.
    auto marked = bytes;
    // Written little-endian, these bytes read back as 0x1234, which proves the cached samples were
    // loaded.
    marked[timeAt + 16] = 0x34;
    marked[timeAt + 17] = 0x12;
    WriteBytes(Cached("cached/media/sfx/tone.wav"), marked);
    EXPECT_EQ(LoadSoundFile("media/sfx/tone")->mSamples[0], 0x1234);

    // Editing the source makes the cache stale: decoded again and the cache rewritten.
    const auto sourcePath = mFolder / source;
    // Moving the write time forward ten seconds changes LastWriteStamp, so the cache no longer
    // matches its source.
    std::filesystem::last_write_time(sourcePath, std::filesystem::last_write_time(sourcePath) + std::chrono::seconds(10));
    auto fresh = LoadSoundFile("media/sfx/tone");
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->mSamples, pcm->mSamples);
    const auto rewritten = ReadBytes(Cached("cached/media/sfx/tone.wav"));
    EXPECT_EQ(Le32(rewritten, timeAt) | (uint64_t(Le32(rewritten, timeAt + 4)) << 32), LastWriteStamp(source));
    // The rewritten stamp must match the new write time and differ from the old one.
    EXPECT_NE(Le32(rewritten, timeAt) | (uint64_t(Le32(rewritten, timeAt + 4)) << 32), stamp);
}

TEST_F(SoundFiles, AuIsTheLastCandidateAndIsCachedToo)
{
    // 16-bit big-endian linear, mono, 8000 Hz: two samples.
    std::vector<uint8_t> au = {'.', 's', 'n', 'd', 0, 0, 0, 24, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0x1f, 0x40, 0, 0, 0, 1,
                               0x12, 0x34, 0xff, 0xfe};
    WriteBytes(mFolder / "media/sfx/old.au", au);
    auto pcm = LoadSoundFile("media/sfx/old");
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->mRate, 8000);
    EXPECT_EQ(pcm->mSamples, (std::vector<int16_t>{0x1234, -2}));
    EXPECT_TRUE(std::filesystem::exists(Cached("cached/media/sfx/old.wav")));
}

TEST_F(SoundFiles, AbsoluteNamesAreNotCached)
{
    ASSERT_TRUE(WriteOgg("abs/tone.ogg"));
    // An absolute name loads but creates no "cached" directory at all.
    EXPECT_TRUE(LoadSoundFile(mFolder / "abs/tone"));
    EXPECT_FALSE(std::filesystem::exists(Cached("cached")));
    // The expected results: a drive letter, a leading backslash, or a two-character name is not
    // relative, and "abc" is.
    EXPECT_FALSE(IsRelativeSoundName("c:\\x"));
    EXPECT_FALSE(IsRelativeSoundName("\\x\\y"));
    EXPECT_FALSE(IsRelativeSoundName("ab"));
    EXPECT_TRUE(IsRelativeSoundName("abc"));
}

TEST_F(SoundFiles, EightBitAndStereoWavsBecomeSixteenBit)
{
    // A header with no data is bent into 8-bit stereo: bits at 34, block align at 32, data length
    // at 40, and RIFF size 36 + 4 at byte 4.
    auto wav = MakeWav({}, 2, 11025);
    wav[34] = 8;                 // bits
    wav[32] = 2;                 // block align
    // 8-bit samples are unsigned with 128 as zero: 0 becomes -32768, 255 becomes 127 × 256 =
    // 32512, and 128 becomes 0.
    const uint8_t frames[] = {0, 255, 128, 128};
    wav[40] = 4;                 // data length
    wav.insert(wav.end(), frames, frames + 4);
    wav[4] = 40;
    WriteBytes(mFolder / "eight.wav", wav);
    PcmData pcm;
    ASSERT_TRUE(ReadWavFile("eight.wav", pcm));
    EXPECT_EQ(pcm.mChannels, 2);
    EXPECT_EQ(pcm.mRate, 11025);
    EXPECT_EQ(pcm.mSamples, (std::vector<int16_t>{-32768, 32512, 0, 0}));
}

// Broken files fail to load, read nothing out of bounds (run under ASan) and leave no cache.
TEST_F(SoundFiles, BrokenFilesFailCleanly)
{
    // A valid 52-byte mono WAV that every case below damages in one way.
    const auto good = MakeWav({1, 2, 3, 4}, 1, 44100);
    // Inserts a 12-byte dep chunk with a two-character name between fmt and data, with the given
    // name length and chunk length.
    auto withDep = [&](uint16_t nameLength, uint32_t chunkLength) {
        const std::vector<uint8_t> dep = {'d', 'e', 'p', ' ', uint8_t(chunkLength), uint8_t(chunkLength >> 8),
                                          uint8_t(chunkLength >> 16), uint8_t(chunkLength >> 24), uint8_t(nameLength),
                                          uint8_t(nameLength >> 8), 'a', 'b'};
        auto out = good;
        out.insert(out.begin() + 36, dep.begin(), dep.end());
        return out;
    };
    auto bent = [&](size_t at, uint8_t value) {
        auto out = good;
        out[at] = value;
        return out;
    };
    const auto okOgg = [&] {
        EXPECT_TRUE(WriteOgg("fixture.ogg"));
        return ReadBytes(mFolder / "fixture.ogg");
    }();
    ASSERT_GT(okOgg.size(), 200u);

    // Each case damages one thing: a truncated file, a wrong length, format, channel count or
    // magic, a dep chunk whose lengths overrun the chunk or the file, or whose lengths fit but
    // whose named source does not exist, plus broken Ogg and AU files.
    struct Case {
        const char* what;
        const char* extension;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty wav", ".wav", {}},
        {"header only", ".wav", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"cut inside fmt", ".wav", std::vector<uint8_t>(good.begin(), good.begin() + 30)},
        {"data longer than file", ".wav", std::vector<uint8_t>(good.begin(), good.end() - 2)},
        {"data length huge", ".wav", bent(43, 0x7f)},
        {"no data", ".wav", std::vector<uint8_t>(good.begin(), good.begin() + 36)},
        {"not PCM", ".wav", bent(20, 3)},
        {"three channels", ".wav", bent(22, 3)},
        {"not RIFF", ".wav", bent(0, 'X')},
        {"dep name longer than chunk", ".wav", withDep(0xffff, 12)},
        {"dep chunk past the end", ".wav", withDep(2, 0xfffffff0)},
        {"dep of a missing source", ".wav", withDep(2, 12)},
        {"empty ogg", ".ogg", {}},
        {"truncated ogg", ".ogg", std::vector<uint8_t>(okOgg.begin(), okOgg.begin() + 100)},
        {"garbage ogg", ".ogg", std::vector<uint8_t>(400, 0x4f)},
        {"truncated au", ".au", {'.', 's', 'n', 'd', 0, 0, 0, 24}},
        {"au offset past the end", ".au", {'.', 's', 'n', 'd', 0, 0, 1, 0, 0, 0, 0, 4, 0, 0, 0, 3, 0, 0, 0x1f, 0x40, 0, 0, 0, 1}},
    };
    int index = 0;
    for (const Case& c : cases) {
        // A separate name for each case keeps one case's file or cache from affecting another.
        const std::string name = "bad/case" + std::to_string(index++);
        WriteBytes(mFolder / (name + c.extension), c.bytes);
        EXPECT_FALSE(LoadSoundFile(name)) << c.what;
        // A cache file must not be left behind even when loading fails.
        EXPECT_FALSE(std::filesystem::exists(Cached("cached/" + name + ".wav"))) << c.what;
    }
}

TEST_F(SoundFiles, CorruptOggMiddleFailsOrDecodesWithoutOverrun)
{
    ASSERT_TRUE(WriteOgg("mid.ogg", 440.0, 44100));
    auto bytes = ReadBytes(mFolder / "mid.ogg");
    // XOR flips bits in 200 bytes starting a third of the way in, leaving the length and the start
    // of the file unchanged.
    for (size_t i = bytes.size() / 3; i < bytes.size() / 3 + 200 && i < bytes.size(); ++i) {
        bytes[i] ^= 0xa5;
    }
    WriteBytes(mFolder / "mid.ogg", bytes);
    PcmData pcm;
    // The result is ignored because the test only requires that decoding reads no memory outside
    // its buffers.
    DecodeOggFile("mid.ogg", pcm);  // either answer is fine; reading past buffers is not (ASan)
    SUCCEED();
}

} // namespace
} // namespace Vexa
