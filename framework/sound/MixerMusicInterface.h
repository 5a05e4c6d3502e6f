#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "framework/platform/audio/PcmData.h"
#include "framework/sound/MusicInterface.h"

namespace Vexa {

class Mixer;
class MusicFeeder;
class MusicStream;

// Music on our mixer. Songs are kept by id: ".ogg" and ".wav" files stream from disk through a
// decoder; whole decoded samples (optionally an intro followed by a loop) play from memory.
// Volumes are 0..1 per song times the global music volume; fades move by their step once per
// Update. Every operation on an id that is not loaded does nothing.
//
// SetMusicAmplify concerns tracker modules, which this back end does not play, so it keeps the
// base's no-op.
//
// Offsets passed to PlayMusic and FadeIn: -1 goes on from where the song stopped, 0 starts
// from the beginning, a positive value is a byte position in the song's decoded 16-bit PCM.
class MixerMusicInterface : public MusicInterface {
public:
    // Without a feeder thread the streams are topped up by Update only (tests). A mixer that
    // found no output device at start makes a silent interface whose loads all fail.
    explicit MixerMusicInterface(std::shared_ptr<Mixer> mixer, bool feederThread = true);
    ~MixerMusicInterface() override;

    bool LoadMusic(int id, const std::string& fileName) override;
    void PlayMusic(int id, int offset = 0, bool noLoop = false) override;
    void StopMusic(int id) override;
    void PauseMusic(int id) override;
    void ResumeMusic(int id) override;
    void StopAllMusic() override;
    void UnloadMusic(int id) override;
    void UnloadAllMusic() override;
    void PauseAllMusic() override;
    void ResumeAllMusic() override;
    void FadeIn(int id, int offset = 0, double speed = 0.002, bool noLoop = false) override;
    void FadeOut(int id, bool stop = true, double speed = 0.004) override;
    void FadeOutAll(bool stop = true, double speed = 0.004) override;
    void SetSongVolume(int id, double volume) override;
    void SetSongMaxVolume(int id, double volume) override;
    bool IsPlaying(int id) override;
    void SetVolume(double volume) override;
    void Update() override;

    // Music kept as whole decoded samples. Each file is named without extension and loads from
    // its decoded copy "cached_" + base name + ".wav" in the same folder below the cache folder
    // (relative names only; refused when the ".ogg" changed since), else from the ".ogg" (then
    // writing that copy). The intro plays once, then the loop part repeats; both must
    // share rate and channel count. looping = false makes a plain sample play once.
    bool LoadSampleWithIntro(int id, const std::string& introName, const std::string& loopName, bool looping);
    bool LoadSample(int id, const std::string& fileName, bool looping);

    // What a song's fade is doing (tests and diagnostics); false for an unknown id.
    struct SongState {
        double mVolume, mStep, mCap;
        bool mStopFlag;
    };
    bool GetSongState(int id, SongState& state) const;

private:
    struct Song;
    Song* Find(int id);
    void Start(Song& song, int offset, bool noLoop);
    void Halt(Song& song);
    void ApplyVolume(Song& song);
    void Store(int id, std::unique_ptr<Song> song);
    bool StoreSample(int id, std::shared_ptr<PcmData> pcm, uint64_t loopStart, bool looping);

    std::shared_ptr<Mixer> mMixer;
    std::unique_ptr<MusicFeeder> mFeeder;
    std::map<int, std::unique_ptr<Song>> mSongs;
    double mVolume = 1.0;
};

// Loads one sample of sample music by the "cached_" rule above.
std::shared_ptr<PcmData> LoadMusicSample(const std::string& name);

} // namespace Vexa
