#pragma once

namespace Vexa {

// Receives what buttons report, by the id their creator gave them. Defaults do nothing.
class ButtonListener {
public:
    virtual ~ButtonListener() = default;
    virtual void OnButtonPressed(int id, int /*clickCount*/) { OnButtonPressed(id); }
    virtual void OnButtonPressed(int /*id*/) {}
    virtual void OnButtonReleased(int /*id*/) {}
    virtual void OnButtonHeld(int /*id*/) {}
    virtual void OnButtonHoverStart(int /*id*/) {}
    virtual void OnButtonHoverEnd(int /*id*/) {}
    virtual void OnButtonHoverMove(int /*id*/, int /*x*/, int /*y*/) {}
};

} // namespace Vexa
