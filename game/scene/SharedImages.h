#pragma once

namespace Vexa {
class Image;
}

// Images every screen and scene object may use, fetched once by the board (in this order). Scene
// objects made during a frame cannot ask the locked resource registry, so they take these.
enum SharedImageId : int {
    IMAGE_PAW,
    IMAGE_STAR,
    IMAGE_SPARK,
    IMAGE_SMOKE,
    IMAGE_YELLOWSTAR,
    IMAGE_OPTIONS_TEXT,
    IMAGE_MUSIC_TEXT,
    IMAGE_SOUND_EFFECTS_TEXT,
    IMAGE_FULL_SCREEN_TEXT,
    IMAGE_SLIDER,
    IMAGE_SLIDER_THUMB,
    IMAGE_CHECKBOX,
    IMAGE_DIALOG_BTN,
    NUM_SHARED_IMAGES
};
extern Vexa::Image* SharedImages[NUM_SHARED_IMAGES];
// The dialog background the options dialog draws on (fetched by the application's Init).
extern Vexa::Image* DialogImage;
