/*
 * Manages music by id on a shared mixer. Each song is either a stream decoded from disk into a
 * ring that feeds a stream voice, or a whole decoded sample on an ordinary voice. A song's gain is
 * its own volume times the master volume, sent to its voice in hundredths of a decibel. Update
 * must run every frame: it services the mixer, decodes streams when no feeder thread does so, and
 * moves fades by mStep until they reach the cap or 0. Without an output device the mixer is
 * dropped, so every load fails.
 */
#include "framework/sound/MixerMusicInterface.h"

#include <algorithm>
#include <cmath>

#include "framework/platform/Paths.h"
#include "framework/platform/audio/Mixer.h"
#include "framework/sound/MusicFeeder.h"
#include "framework/sound/MusicStream.h"
#include "framework/sound/FileStamp.h"
#include "framework/sound/OggDecoder.h"
#include "framework/sound/SoundFileLoader.h"
#include "framework/sound/WavFile.h"

namespace Vexa {

namespace {

// Without the feeder thread each update decodes at most this much per stream (more than the
// 441 frames an update plays).
constexpr size_t kFramesPerUpdate = 8192;

// Gives 2000·log10(gain), with the gain capped at 1 and the result floored at silence. For
// example, 0.5 gives -602 and 1.5 gives 0, while 0 or NaN fails the test and returns silence
// directly.
int HundredthsDbOfGain(double gain)
{
    if (!(gain > 0.0)) {
        return Mixer::kSilence;
    }
    return std::max(Mixer::kSilence, static_cast<int>(std::lround(2000.0 * std::log10(std::min(gain, 1.0)))));
}

} // namespace

// Stream songs get a voice only when first started; sample songs get theirs at load. mStopFlag
// says whether a fade reaching 0 halts the voice.
struct MixerMusicInterface::Song {
    std::unique_ptr<MusicStream> mStream;     // a stream from disk, or ...
    std::shared_ptr<const PcmData> mSample;   // ... a whole decoded sample
    uint64_t mLoopStart = 0;
    bool mSampleLoops = true;
    int mVoice = -1;
    bool mPaused = false;
    bool mLoop = true;
    double mVolume = 0.0;
    double mStep = 0.0;
    double mCap = 1.0;
    bool mStopFlag = false;
};

MixerMusicInterface::MixerMusicInterface(std::shared_ptr<Mixer> mixer, bool feederThread) : mMixer(std::move(mixer))
{
    if (mMixer && !mMixer->HasDevice()) {
        mMixer.reset();  // no output at all: no music, rather than decoding it for nobody
    }
    if (mMixer && feederThread) {
        mFeeder = std::make_unique<MusicFeeder>();
    }
}

MixerMusicInterface::~MixerMusicInterface()
{
    UnloadAllMusic();
    mFeeder.reset();
}

MixerMusicInterface::Song* MixerMusicInterface::Find(int id)
{
    const auto found = mSongs.find(id);
    return found == mSongs.end() ? nullptr : found->second.get();
}

// Replacing an id unloads the old song first, destroying its voice; streams are registered with
// the feeder so it decodes them.
void MixerMusicInterface::Store(int id, std::unique_ptr<Song> song)
{
    UnloadMusic(id);
    if (mFeeder && song->mStream) {
        mFeeder->Add(song->mStream.get());
    }
    mSongs[id] = std::move(song);
}

bool MixerMusicInterface::LoadMusic(int id, const std::string& fileName)
{
    if (!mMixer) {
        return false;
    }
    // Ogg and WAV stream from disk. MP3 and tracker modules have no decoder here and are refused.
    std::unique_ptr<StreamDecoder> decoder = OpenStreamDecoder(fileName);
    if (!decoder) {
        return false;
    }
    auto song = std::make_unique<Song>();
    song->mStream = std::make_unique<MusicStream>(std::move(decoder));
    Store(id, std::move(song));
    return true;
}

bool MixerMusicInterface::LoadSample(int id, const std::string& fileName, bool looping)
{
    std::shared_ptr<PcmData> pcm = mMixer ? LoadMusicSample(fileName) : nullptr;
    return pcm && StoreSample(id, std::move(pcm), 0, looping);
}

bool MixerMusicInterface::LoadSampleWithIntro(int id, const std::string& introName, const std::string& loopName, bool /*looping*/)
{
    if (!mMixer) {
        return false;
    }
    std::shared_ptr<PcmData> intro = LoadMusicSample(introName);
    std::shared_ptr<PcmData> loop = LoadMusicSample(loopName);
    // The parts must share rate and channel count because they are joined into one buffer; with a
    // 44100-frame intro, the loop restarts at frame 44100.
    if (!intro || !loop || intro->mRate != loop->mRate || intro->mChannels != loop->mChannels) {
        return false;
    }
    // One sample: the intro, then the loop part, which repeats from its own start.
    const uint64_t loopStart = intro->Frames();
    intro->mSamples.insert(intro->mSamples.end(), loop->mSamples.begin(), loop->mSamples.end());
    return StoreSample(id, std::move(intro), loopStart, true);
}

// The voice is created before Store, so when no voice is free any song already under id stays
// untouched.
bool MixerMusicInterface::StoreSample(int id, std::shared_ptr<PcmData> pcm, uint64_t loopStart, bool looping)
{
    const int voice = mMixer->CreateVoice(pcm);
    if (voice < 0) {
        return false;
    }
    auto song = std::make_unique<Song>();
    song->mSample = std::move(pcm);
    song->mLoopStart = loopStart;
    song->mSampleLoops = looping;
    song->mVoice = voice;
    Store(id, std::move(song));
    return true;
}

void MixerMusicInterface::ApplyVolume(Song& song)
{
    if (song.mVoice >= 0) {
        // The product is truncated to hundredths: 0.755 × 1.0 becomes 0.75, which is sent as -250.
        const double gain = std::trunc(song.mVolume * mVolume * 100.0) / 100.0;
        mMixer->SetVolume(song.mVoice, HundredthsDbOfGain(gain));
    }
}

// Pauses rather than destroys, so a stream keeps its ring; clearing mPaused stops ResumeMusic from
// restarting a halted song.
void MixerMusicInterface::Halt(Song& song)
{
    if (song.mVoice >= 0) {
        mMixer->Pause(song.mVoice);
    }
    song.mPaused = false;
}

// offset -1 continues from the current position. Any other value counts bytes of 16-bit samples
// and becomes a frame: 8820 in stereo gives 8820/4 = 2205. A stream restart builds a new ring and
// voice and gives that voice the song's volume. The mixer never loops a stream voice, because the
// stream handles its own looping.
void MixerMusicInterface::Start(Song& song, int offset, bool noLoop)
{
    song.mLoop = !noLoop;
    song.mPaused = false;
    if (song.mStream) {
        MusicStream& stream = *song.mStream;
        if (offset == -1 && song.mVoice >= 0) {
            stream.SetLooping(song.mLoop);  // go on from where it stopped
        } else {
            const int64_t frame = offset >= 1 ? offset / (2 * stream.Channels()) : 0;
            std::shared_ptr<StreamRing> ring = stream.Restart(frame, song.mLoop);
            mMixer->DestroyVoice(song.mVoice);
            song.mVoice = mMixer->CreateStreamVoice(std::move(ring), stream.Rate());
            ApplyVolume(song);
        }
        mMixer->Play(song.mVoice, false);
        return;
    }
    if (offset != -1) {
        mMixer->SetPosition(song.mVoice, offset >= 1 ? static_cast<uint64_t>(offset) / (2 * song.mSample->mChannels) : 0);
    }
    mMixer->SetLoopStart(song.mVoice, song.mLoopStart);
    mMixer->Play(song.mVoice, song.mLoop && song.mSampleLoops);
}

// Starts at the song's cap with no fade; Halt runs before Start so any playing voice is paused
// first.
void MixerMusicInterface::PlayMusic(int id, int offset, bool noLoop)
{
    Song* song = Find(id);
    if (!song) {
        return;
    }
    song->mVolume = song->mCap;
    song->mStep = 0.0;
    song->mStopFlag = noLoop;
    ApplyVolume(*song);
    Halt(*song);
    Start(*song, offset, noLoop);
}

// Volume is not reset, so the fade climbs from the current volume; StopMusic leaves it at 0.
void MixerMusicInterface::FadeIn(int id, int offset, double speed, bool noLoop)
{
    Song* song = Find(id);
    if (!song) {
        return;
    }
    song->mStep = speed;
    song->mStopFlag = noLoop;
    Halt(*song);
    ApplyVolume(*song);  // a song stopped before fades in from 0
    Start(*song, offset, noLoop);
}

// Volume drops to 0 so a later FadeIn starts from silence.
void MixerMusicInterface::StopMusic(int id)
{
    if (Song* song = Find(id)) {
        song->mVolume = 0.0;
        ApplyVolume(*song);
        Halt(*song);
    }
}

void MixerMusicInterface::StopAllMusic()
{
    for (auto& entry : mSongs) {
        StopMusic(entry.first);
    }
}

// Only a voice that is actually playing is marked paused, so ResumeMusic leaves stopped songs
// alone.
void MixerMusicInterface::PauseMusic(int id)
{
    Song* song = Find(id);
    if (song && mMixer->IsPlaying(song->mVoice)) {
        mMixer->Pause(song->mVoice);
        song->mPaused = true;
    }
}

void MixerMusicInterface::ResumeMusic(int id)
{
    Song* song = Find(id);
    if (song && song->mPaused) {
        song->mPaused = false;
        mMixer->Play(song->mVoice, song->mStream ? false : song->mLoop && song->mSampleLoops);
    }
}

void MixerMusicInterface::PauseAllMusic()
{
    for (auto& entry : mSongs) {
        PauseMusic(entry.first);
    }
}

void MixerMusicInterface::ResumeAllMusic()
{
    for (auto& entry : mSongs) {
        ResumeMusic(entry.first);
    }
}

// The song is removed from the feeder and its voice destroyed before the entry is erased.
void MixerMusicInterface::UnloadMusic(int id)
{
    const auto found = mSongs.find(id);
    if (found == mSongs.end()) {
        return;
    }
    Song& song = *found->second;
    StopMusic(id);
    if (mFeeder && song.mStream) {
        mFeeder->Remove(song.mStream.get());
    }
    mMixer->DestroyVoice(song.mVoice);
    mSongs.erase(found);
}

void MixerMusicInterface::UnloadAllMusic()
{
    // Restarts from begin() each time because UnloadMusic erases the current entry.
    while (!mSongs.empty()) {
        UnloadMusic(mSongs.begin()->first);
    }
}

// A song already at 0 gets no negative step, only the stop flag.
void MixerMusicInterface::FadeOut(int id, bool stop, double speed)
{
    if (Song* song = Find(id)) {
        if (song->mVolume != 0.0) {
            song->mStep = -speed;
        }
        song->mStopFlag = stop;
    }
}

void MixerMusicInterface::FadeOutAll(bool stop, double speed)
{
    for (auto& entry : mSongs) {
        entry.second->mStep = -speed;
        entry.second->mStopFlag = stop;
    }
}

void MixerMusicInterface::SetSongVolume(int id, double volume)
{
    if (Song* song = Find(id)) {
        song->mVolume = volume;
        ApplyVolume(*song);
    }
}

// Lowering the cap pulls the current volume down with it; raising it leaves the volume for a fade
// or PlayMusic.
void MixerMusicInterface::SetSongMaxVolume(int id, double volume)
{
    if (Song* song = Find(id)) {
        song->mCap = volume;
        song->mVolume = std::min(song->mVolume, volume);
        ApplyVolume(*song);
    }
}

bool MixerMusicInterface::IsPlaying(int id)
{
    Song* song = Find(id);
    return song && mMixer->IsPlaying(song->mVoice);
}

void MixerMusicInterface::SetVolume(double volume)
{
    mVolume = volume;
    for (auto& entry : mSongs) {
        ApplyVolume(*entry.second);
    }
}

void MixerMusicInterface::Update()
{
    if (!mMixer) {
        return;
    }
    mMixer->Service();
    for (auto& entry : mSongs) {
        Song& song = *entry.second;
        if (!mFeeder && song.mStream) {
            song.mStream->Fill(kFramesPerUpdate);
        }
        if (song.mStep == 0.0) {
            continue;
        }
        // Fades move a fixed amount per update, not per unit of time.
        song.mVolume += song.mStep;
        // With step 0.1, a volume of 0.95 goes to 1.05, is clamped to a cap of 1.0, and the fade
        // ends.
        if (song.mVolume > song.mCap) {
            song.mVolume = song.mCap;
            song.mStep = 0.0;
        } else if (song.mVolume < 0.0) {
            song.mVolume = 0.0;
            song.mStep = 0.0;
            if (song.mStopFlag) {
                Halt(song);
            }
        }
        ApplyVolume(song);
    }
}

bool MixerMusicInterface::GetSongState(int id, SongState& state) const
{
    const auto found = mSongs.find(id);
    if (found == mSongs.end()) {
        return false;
    }
    const Song& song = *found->second;
    state = SongState{song.mVolume, song.mStep, song.mCap, song.mStopFlag};
    return true;
}

// Takes a name without extension: "music/theme" reads CacheFolder()/music/cached_theme.wav if it
// exists, otherwise decodes music/theme.ogg. The decoded copy is then written to that cache path,
// and the result of that write does not affect the return value.
std::shared_ptr<PcmData> LoadMusicSample(const std::string& name)
{
    const size_t slash = name.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    // The decoded copy lives in the user's cache, never beside the music (which may be installed
    // read-only); only relative names have a place there.
    const bool cacheable = IsRelativeSoundName(name);
    const std::string cachedPath = CacheFolder() + "/" + folder + "cached_" + base + ".wav";
    auto pcm = std::make_shared<PcmData>();
    if (cacheable && ReadWavFile(cachedPath, *pcm)) {
        return pcm;
    }
    const std::string source = name + ".ogg";
    if (!DecodeOggFile(source, *pcm)) {
        return nullptr;
    }
    if (cacheable) {
        // The cache outlives an update of the music: it records its source's time, so a changed
        // file is decoded again.
        const std::vector<uint8_t> bytes = EncodeWav(*pcm, &source, LastWriteStamp(source));
        MakeDirectories(cachedPath.substr(0, cachedPath.find_last_of("/\\")));
        WriteFileAtomic(cachedPath, bytes.data(), bytes.size());  // next start loads the decoded copy
    }
    return pcm;
}

} // namespace Vexa
