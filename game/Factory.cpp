#include "game/Factory.h"

#include "game/Helpers.h"

ButtonKind ButtonKindOf(const char* kindName) {
    if (!kindName) return BUTTON_KIND_NONE;
    if (CompareNoCase(kindName, "BUTTON") == 0) return BUTTON_KIND_BUTTON;
    if (CompareNoCase(kindName, "MOHOBUTTON") == 0) return BUTTON_KIND_MOHO;
    return BUTTON_KIND_NONE;
}

Vexa::Widget* MakeButton(const char* kindName, const char* /*imageName*/, int /*x*/, int /*y*/, int /*id*/,
                         Vexa::ButtonListener* /*listener*/) {
    switch (ButtonKindOf(kindName)) {
    case BUTTON_KIND_BUTTON:
        // NOT YET BUILT: the framework's ButtonWidget (id, listener) arrives with the button
        // widgets. Then: colours 0 and 1 opaque white; button, over ("%sover") and pressed
        // ("%sclicked") pictures from the registry; hand cursor; bounds (x, y, picture size);
        // added to the application's widget manager and OnAttach called with it.
        return nullptr;
    case BUTTON_KIND_MOHO:
        // NOT YET BUILT: the animated MohoWidget (id, listener) arrives with the button widgets,
        // set up the same way as above.
        return nullptr;
    case BUTTON_KIND_NONE:
        break;
    }
    return nullptr;
}
