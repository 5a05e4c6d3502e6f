#include "game/HelpScreen.h"

HelpScreen::HelpScreen() : PictureScreen("HelpScreen", "HelpScreen/StoryBkg") {}
