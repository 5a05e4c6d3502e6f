#include "framework/sound/MusicFeeder.h"

#include <algorithm>
#include <chrono>

#include "framework/sound/MusicStream.h"
#include "framework/platform/Threads.h"

namespace Vexa {

namespace {

// Every 20 ms each stream gets up to 8192 frames: many times real time, in small bites.
constexpr auto kInterval = std::chrono::milliseconds(20);
constexpr size_t kFramesPerPass = 8192;

} // namespace

MusicFeeder::MusicFeeder() : mThread(StartThread([this] { Run(); })) {}

MusicFeeder::~MusicFeeder()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mQuit = true;
    }
    mWake.notify_all();
    mThread.join();
}

void MusicFeeder::Add(MusicStream* stream)
{
    std::lock_guard<std::mutex> lock(mMutex);
    mStreams.push_back(stream);
}

void MusicFeeder::Remove(MusicStream* stream)
{
    std::lock_guard<std::mutex> lock(mMutex);  // a pass holds it, so none is running afterwards
    std::erase(mStreams, stream);
}

void MusicFeeder::Run()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (!mQuit) {
        for (MusicStream* stream : mStreams) {
            stream->Fill(kFramesPerPass);
        }
        mWake.wait_for(lock, kInterval, [this] { return mQuit; });
    }
}

} // namespace Vexa
