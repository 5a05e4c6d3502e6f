/*
 * Hands PictureScreen this screen's name and the resource name it uses.
 */
#include "game/screens/CreditsScreen.h"

CreditsScreen::CreditsScreen() : PictureScreen("CreditsScreen", "CreditsScreen/CreditsScreen") {}
