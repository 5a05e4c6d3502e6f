#pragma once

class MohoAnim;

// Where a player (a sprite or an animation widget) is in the animation it plays. Positions are
// normalized times; the speed is in positions per second, and the delay is counted down in
// positions too before the cursor starts to move.
struct PlayCursor {
    enum Mode : int { STOPPED = 0, ONCE = 1, LOOP = 2 };

    // Starts `animation` from frame `startFrame` to `endFrame` (both divided by the animation's
    // end frame) after `delay`. The player stays hidden until the delay has run out. A null
    // animation stops the cursor instead.
    void Attach(MohoAnim* animation, int startFrame, int endFrame, float delay, float speed, bool loop);
    // Advances by t seconds. Returns true when the cursor moved (it is playing and its delay has
    // run out); false while stopped or still waiting.
    bool Advance(float t);
    // Moves the position on and wraps (loop) or clamps (once) it against the end position.
    void Move(float t);

    MohoAnim* animation = nullptr;
    float startPosition = 0;
    float endPosition = 0;
    float position = 0;
    float speed = 0;
    float delay = 0;
    int mode = STOPPED;
    bool pendingShow = false;
};
