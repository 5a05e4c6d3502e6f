#include "game/screens/PictureScreen.h"

#include "framework/widgets/Widget.h"
#include "game/scene/Factory.h"
#include "game/scene/HUDObject.h"
#include "game/scene/WipeObject.h"

PictureScreen::PictureScreen(const char* spriteName, const char* imageName) {
    mPicture = new HUDObject(spriteName, imageName, 0, 0, 0, 0, 1.0f, 1.0f, 1.0f, -1, 0, 0, 0);
    mDoneButton = MakeButton("BUTTON", "HelpScreen/buttondone", 620, 530, kDoneButtonId, this);
}

PictureScreen::~PictureScreen() {
    delete mPicture;
    DeleteButton(mDoneButton);
}

void PictureScreen::OnButtonReleased(int id) {
    // Every click starts a wipe of its own; the board builds whichever screen is asked for last.
    if (id == kDoneButtonId) new WipeObject(1, SCREEN_TITLE, 0, 1.5f, 0, 1.5f);
}
