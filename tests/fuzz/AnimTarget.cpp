// A keyframe animation file as the game loads one (scrambled on disk; the fuzzer works on the
// plain text), then evaluated and drawn at several positions as a player steps through it.

#include <cstdint>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "game/anim/MohoAnim.h"
#include "game/anim/MohoWidget.h"
#include "game/anim/PlayCursor.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = Fuzz::WriteScratch("anim.fb", data, size, MohoAnim::kDataKey);
    MohoAnim anim(path);

    Vexa::MemoryImage picture;
    picture.Create(24, 16);
    uint32_t* bits = picture.GetBits();
    for (int i = 0; i < 24 * 16; ++i) bits[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    picture.BitsChanged();
    Vexa::MemoryImage screen;
    screen.Create(80, 60);
    Vexa::Graphics g(&screen);

    PlayCursor cursor;
    cursor.Attach(&anim, anim.mFrameStart, anim.mFrameEnd, 0.0f, 0.7f, true);
    QuadCorners drawn;
    for (int step = 0; step < 6; ++step) {
        anim.Draw(&g, &picture, cursor.position, 10.0f, -5.0f, &drawn);
        cursor.Advance(0.3f);
    }
    for (float p : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) anim.Draw(&g, &picture, p, 0.0f, 0.0f, &drawn);

    // As a button: painted while it plays, hit-tested where the mesh was drawn.
    MohoWidget button(1, nullptr);
    button.SetBounds(5, 7, 40, 30);
    button.buttonPicture = &picture;
    button.Attach(&anim, anim.mFrameStart, anim.mFrameEnd, 0.0f, 50.0f, false);
    for (int step = 0; step < 4; ++step) {
        button.TickFraction(1.0);
        button.Paint(&g);
        button.ContainsPoint(20, 20);
        button.GetInsetBounds();
    }
    return 0;
}
