#pragma once

namespace Vexa {

// Receives the buttons of dialogs: the dialog's id and the button's id.
class DialogListener {
public:
    virtual ~DialogListener() = default;
    virtual void OnDialogButtonDown(int /*dialogId*/, int /*buttonId*/) {}
    virtual void OnDialogButtonUp(int /*dialogId*/, int /*buttonId*/) {}
};

} // namespace Vexa
