#pragma once

#include <cstdint>
#include <memory>

namespace Vexa {

// Produces the output: 44100 Hz, 16-bit, stereo, interleaved. Called on the audio thread.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void Render(int16_t* out, int frames) = 0;
};

// The output device the mixer plays through. The SDL one runs the sink on its own thread;
// tests use a device that never calls it and pull samples from the mixer themselves.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Opens the default output and starts calling the sink. False when no device is there.
    virtual bool Open(AudioSink* sink) = 0;
    // Stops calling the sink; when it returns the sink is no longer in use.
    virtual void Close() = 0;
    // False once an opened device has gone away (unplugged, server gone).
    virtual bool IsAlive() = 0;
};

// The SDL2 output device (the only code that touches SDL audio).
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

} // namespace Vexa
