#pragma once

namespace Vexa {

// Volume 0..1 (master x base x instance) to an attenuation in hundredths of a decibel on a
// log10 curve: 1 gives 0; anything that comes out below -2000 is silence (-10000).
int VolumeToHundredthsDb(double volume);

// The rate that shifts a sound by a number of semitones, limited to 100..100000 Hz.
int PitchToFrequency(int nativeRate, double semitones);

// The system wave-out volume, exchanged as 0..1 but held as 0..65535.
double SystemVolumeToDouble(unsigned value);
unsigned SystemVolumeFromDouble(double volume);

} // namespace Vexa
