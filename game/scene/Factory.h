#pragma once

namespace Vexa {
class ButtonListener;
class Widget;
} // namespace Vexa

// The kinds of image button the factory builds.
enum ButtonKind : int { BUTTON_KIND_NONE = 0, BUTTON_KIND_BUTTON = 1, BUTTON_KIND_MOHO = 2 };

// "BUTTON" or "MOHOBUTTON" in any case; anything else (or null) is no kind.
ButtonKind ButtonKindOf(const char* kindName);

// Builds an image button of the named kind at (x, y) from one base image name: the image itself,
// name + "over" and name + "clicked" are its three looks. The button is added to the
// application's widget manager; the caller owns it and removes it from the manager before
// deleting it. Null for any kind but the two.
Vexa::Widget* MakeButton(const char* kindName, const char* imageName, int x, int y, int id,
                         Vexa::ButtonListener* listener);

// Takes a button out of the widget tree (which tells it so) and deletes it. Null is ignored.
void DeleteButton(Vexa::Widget* button);
