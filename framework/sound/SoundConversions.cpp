/*
 * Converts 0..1 volumes and semitone shifts into the units the audio back end takes.
 */
#include "framework/sound/SoundConversions.h"

#include <algorithm>
#include <cmath>

namespace Vexa {

// Volume 0.5 gives -605, since log10 5.5 is about 0.74. Anything below about 0.043, including 0
// and NaN, becomes -10000.
int VolumeToHundredthsDb(double volume)
{
    const double scaled = 9.0 * std::min(volume, 1.0) + 1.0;
    if (!(scaled > 0.0)) {
        return -10000;
    }
    const int attenuation = static_cast<int>(std::trunc((std::log10(scaled) - 1.0) * 2333.0));
    return attenuation < -2000 ? -10000 : attenuation;
}

int PitchToFrequency(int nativeRate, double semitones)
{
    // Each semitone multiplies the rate by the twelfth root of two, so +12 doubles it.
    const double frequency = nativeRate * std::pow(1.0594630943592953, semitones);
    if (!(frequency >= 100.0)) {  // also catches NaN
        return 100;
    }
    return frequency > 100000.0 ? 100000 : static_cast<int>(frequency);
}

double SystemVolumeToDouble(unsigned value) { return std::min(value, 65535u) / 65535.0; }

unsigned SystemVolumeFromDouble(double volume)
{
    if (!(volume > 0.0)) {
        return 0;
    }
    return volume >= 1.0 ? 65535u : static_cast<unsigned>(volume * 65535.0);
}

} // namespace Vexa
