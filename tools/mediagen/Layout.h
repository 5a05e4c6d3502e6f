#pragma once
// Sizes shared between the pictures and the animations that move them, and the places where
// the game puts things on its 800 x 600 screen.
namespace mediagen::layout {

inline constexpr int kScreenW = 800;
inline constexpr int kScreenH = 600;

// The wipe cloth: larger than the window so its shaped edges stay outside while it covers it.
inline constexpr int kPawW = 880;
inline constexpr int kPawH = 680;
inline constexpr int kPawMargin = 40;  // cloth reaching past each window edge while closed

// Title menu buttons: all four share one animation, so they share one size. They sit at
// x -30, so the first 30 pixels are hidden behind the left window edge.
inline constexpr int kMenuW = 300;
inline constexpr int kMenuH = 60;
inline constexpr int kMenuHidden = 30;

// The maker's logo and where its animation settles (screen pixels; the sprite sits at -5, 0).
inline constexpr int kLogoW = 300;
inline constexpr int kLogoH = 260;
inline constexpr int kLogoCentreX = 400;
inline constexpr int kLogoCentreY = 190;
inline constexpr int kLogoSpriteX = -5;

// Letter tiles: the tile lands with its centre on its letter, 400, 325 from its start.
inline constexpr int kTile = 56;
inline constexpr double kTileLandX = 400.0;
inline constexpr double kTileLandY = 325.0;

// The pet's sprite cells. The pet faces right; its body sits right of the cell centre so that
// the shadow (placed 35 pixels in when facing right) and the lying sheet (43, 23 in) line up
// for both facings.
inline constexpr int kPetW = 100;
inline constexpr int kPetH = 90;
inline constexpr int kLayDownW = kPetW + 10;  // drawn 5 pixels further left
inline constexpr int kLayLookX = 43;
inline constexpr int kLayLookY = 23;
inline constexpr int kLayLookW = kPetW - kLayLookX;
inline constexpr int kLayLookH = kPetH - kLayLookY;
inline constexpr int kShadowW = kPetW - 35;
inline constexpr int kShadowH = 16;

// Letter grid: 30-pixel columns, 29-pixel rows. The picture is drawn from 10 pixels left of the
// grid's position, where the first cell starts; one pixel narrower and lower than 9 x 3 cells so
// that a click on the picture's right or bottom edge never names a letter of the next row.
inline constexpr int kGridLead = 10;
inline constexpr int kGridW = 269;
inline constexpr int kGridH = 86;
inline constexpr int kBorderW = 26;
inline constexpr int kBorderH = 32;

// The fuse: one rope segment; the game puts its burning effects 16, 13 from the tip sprite.
inline constexpr int kFuseSize = 12;

}  // namespace mediagen::layout
