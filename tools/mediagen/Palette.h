#pragma once
// The game's colours: night blues for skies and panels, ambers for light and buttons, a warm
// fox orange and cream for the pet, and one dark outline colour used by every drawing.
#include <cstdint>

namespace mediagen::palette {

inline constexpr uint32_t kOutline = 0x24141C;     // dark aubergine-brown ink
inline constexpr uint32_t kNightDeep = 0x0E1630;
inline constexpr uint32_t kNight = 0x1B2A52;
inline constexpr uint32_t kNightLight = 0x2E4578;
inline constexpr uint32_t kDusk = 0x4A4F8C;
inline constexpr uint32_t kAmberDeep = 0xC8641A;
inline constexpr uint32_t kAmber = 0xF29A2E;
inline constexpr uint32_t kAmberLight = 0xFFC65C;
inline constexpr uint32_t kGlow = 0xFFE6A3;
inline constexpr uint32_t kCream = 0xFFF3DC;
inline constexpr uint32_t kParchment = 0xF6E2BA;
inline constexpr uint32_t kParchmentDark = 0xE2C48E;
inline constexpr uint32_t kFox = 0xE8742A;
inline constexpr uint32_t kFoxDark = 0xB9501C;
inline constexpr uint32_t kFoxLight = 0xF7A25A;
inline constexpr uint32_t kHeart = 0xE8455A;
inline constexpr uint32_t kHeartLight = 0xFF8A96;
inline constexpr uint32_t kBomb = 0x2A2F45;
inline constexpr uint32_t kBombLight = 0x59617F;
inline constexpr uint32_t kRope = 0xC9A06A;
inline constexpr uint32_t kRopeDark = 0x8A6235;
inline constexpr uint32_t kGrass = 0x2F5A4A;
inline constexpr uint32_t kGrassLight = 0x4C8061;
inline constexpr uint32_t kWhite = 0xFFFFFF;

}  // namespace mediagen::palette
