#include "game/anim/PlayCursor.h"

#include "game/anim/MohoAnim.h"

void PlayCursor::Attach(MohoAnim* anim, int startFrame, int endFrame, float d, float v, bool loop) {
    animation = anim;
    if (!anim) {
        mode = STOPPED;
        pendingShow = false;
        return;
    }
    // Frames are divided by the range's end frame, not its length. An animation without a frame
    // range has no end frame to divide by: it plays at position 0.
    const float end = float(anim->mFrameEnd);
    startPosition = end != 0.0f ? float(startFrame) / end : 0.0f;
    endPosition = end != 0.0f ? float(endFrame) / end : 0.0f;
    position = startPosition;
    delay = d;
    speed = v;
    mode = loop ? LOOP : ONCE;
    pendingShow = true;
}

bool PlayCursor::Advance(float t) {
    if (mode == STOPPED) return false;
    if (delay > 0.0f) {
        delay -= t * speed;
        return false;
    }
    pendingShow = false;
    Move(t);
    return true;
}

void PlayCursor::Move(float t) {
    position += t * speed;
    if (position > endPosition) {
        // A loop over an empty range has nothing to wrap by; it rests on its end like play-once.
        if (mode == LOOP && endPosition > startPosition) position -= endPosition - startPosition;
        else position = endPosition;
    }
}
