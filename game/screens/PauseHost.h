#pragma once

// What a dialog opened over the game needs from its host: the game stays paused while any pause
// is held, and the host takes the keyboard back when the dialog releases its pause.
class PauseHost {
public:
    virtual ~PauseHost() = default;
    virtual void AddPause() = 0;
    virtual void ReleasePause() = 0;
    virtual void ReleasePauseAndTakeFocus() = 0;
};
