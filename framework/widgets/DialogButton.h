#pragma once

#include "framework/widgets/ButtonWidget.h"

namespace Vexa {

// A dialog's button: drawn from a component image stretched as a nine-part box (or a part of it
// per state), white label, shifted while pressed. Without a component image it looks like a
// plain button.
class DialogButton : public ButtonWidget {
public:
    DialogButton(Image* componentImage, int id, ButtonListener* listener);

    void Paint(Graphics* g) override;

    Image* mComponentImage;
    int mTranslateX = 1;  // label and picture offset while pressed
    int mTranslateY = 1;

protected:
    Font* CreateDefaultFont() override;
};

} // namespace Vexa
