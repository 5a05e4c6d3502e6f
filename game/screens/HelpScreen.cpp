/*
 * Builds the help screen as a picture screen over the story background.
 */
#include "game/screens/HelpScreen.h"

HelpScreen::HelpScreen() : PictureScreen("HelpScreen", "HelpScreen/StoryBkg") {}
