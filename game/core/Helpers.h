#pragma once

// Small helpers shared by the game code.

// Copies at most `limit` characters of source and terminates; destination holds limit + 1 bytes.
void BoundedCopy(const char* source, char* destination, int limit);
int StringLength(const char* text);
// Turns a..z into A..Z in place; every other byte stays as it is.
void UpperCaseAscii(char* text);
// Case-insensitive comparison of two terminated strings: 0 when equal, else the sign of the difference.
int CompareNoCase(const char* a, const char* b);

// One of 1000 evenly spaced values from low up to (but never reaching) high.
float RandomFloat(float low, float high);
// A value in low..high, high reached only when the rounding gets there.
int RandomInt(int low, int high);
// The generator behind RandomFloat and RandomInt: the framework's (seeded by the application and
// by demos) unless replaced (tests do).
using RandomSource = int (*)();
RandomSource SetRandomSource(RandomSource source);

// Formats one line (at most 1022 characters) and sends it to the debug output with a newline.
void DebugTrace(const char* format, ...) __attribute__((format(printf, 1, 2)));
