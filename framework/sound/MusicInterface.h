#pragma once

#include <string>

namespace Vexa {

// Background music by integer song id. The base does nothing and returns false,
// so a missing music back end simply means no music.
class MusicInterface {
public:
    virtual ~MusicInterface() = default;
    virtual bool LoadMusic(int /*id*/, const std::string& /*fileName*/) { return false; }
    virtual void PlayMusic(int /*id*/, int /*offset*/ = 0, bool /*noLoop*/ = false) {}
    virtual void StopMusic(int /*id*/) {}
    virtual void PauseMusic(int /*id*/) {}
    virtual void ResumeMusic(int /*id*/) {}
    virtual void StopAllMusic() {}
    virtual void UnloadMusic(int /*id*/) {}
    virtual void UnloadAllMusic() {}
    virtual void PauseAllMusic() {}
    virtual void ResumeAllMusic() {}
    virtual void FadeIn(int /*id*/, int /*offset*/ = 0, double /*speed*/ = 0.002, bool /*noLoop*/ = false) {}
    virtual void FadeOut(int /*id*/, bool /*stop*/ = true, double /*speed*/ = 0.004) {}
    virtual void FadeOutAll(bool /*stop*/ = true, double /*speed*/ = 0.004) {}
    virtual void SetSongVolume(int /*id*/, double) {}
    virtual void SetSongMaxVolume(int /*id*/, double) {}
    virtual bool IsPlaying(int /*id*/) { return false; }
    virtual void SetVolume(double) {}
    virtual void SetMusicAmplify(int /*id*/, double) {}
    virtual void Update() {}
};

} // namespace Vexa
