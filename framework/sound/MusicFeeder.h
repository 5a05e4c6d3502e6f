#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Vexa {

class MusicStream;

// A worker thread that keeps the rings of the registered music streams topped up, so music
// goes on while the main thread is busy (loading a screen, a modal message box).
class MusicFeeder {
public:
    MusicFeeder();
    ~MusicFeeder();
    MusicFeeder(const MusicFeeder&) = delete;
    MusicFeeder& operator=(const MusicFeeder&) = delete;

    void Add(MusicStream* stream);
    // When this returns the thread no longer touches the stream.
    void Remove(MusicStream* stream);

private:
    void Run();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::vector<MusicStream*> mStreams;
    bool mQuit = false;
    std::thread mThread;
};

} // namespace Vexa
