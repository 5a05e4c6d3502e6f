#include "framework/platform/audio/AudioDevice.h"

#include <SDL.h>

#include "framework/platform/CrashSignals.h"

namespace Vexa {

namespace {

class SdlAudioDevice : public AudioDevice {
public:
    ~SdlAudioDevice() override
    {
        Close();
        if (mSubsystemUp) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }

    bool Open(AudioSink* sink) override
    {
        Close();
        if (!mSubsystemUp) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
                return false;
            }
            mSubsystemUp = true;
        }
        mSink = sink;
        SDL_AudioSpec want{};
        want.freq = 44100;
        want.format = AUDIO_S16SYS;
        want.channels = 2;
        want.samples = 1024;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // No changes allowed: SDL converts when the hardware wants something else, so the
        // mixer always produces exactly one format.
        mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (mDevice == 0) {
            mSink = nullptr;
            return false;
        }
        SDL_PauseAudioDevice(mDevice, 0);
        return true;
    }

    void Close() override
    {
        if (mDevice != 0) {
            SDL_CloseAudioDevice(mDevice);  // waits for the audio thread
            mDevice = 0;
        }
        mSink = nullptr;
    }

    bool IsAlive() override
    {
        return mDevice != 0 && SDL_GetAudioDeviceStatus(mDevice) != SDL_AUDIO_STOPPED;
    }

private:
    static void Callback(void* userData, Uint8* stream, int length)
    {
        // SDL's own audio thread runs our mixer: it gets an alternate signal stack as ours do.
        thread_local bool crashStackReady = false;
        if (!crashStackReady) {
            PrepareCrashStackForThisThread();
            crashStackReady = true;
        }
        auto* self = static_cast<SdlAudioDevice*>(userData);
        self->mSink->Render(reinterpret_cast<int16_t*>(stream), length / 4);
    }

    SDL_AudioDeviceID mDevice = 0;
    AudioSink* mSink = nullptr;
    bool mSubsystemUp = false;
};

} // namespace

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

} // namespace Vexa
