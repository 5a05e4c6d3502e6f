#include "game/CreditsScreen.h"

CreditsScreen::CreditsScreen() : PictureScreen("CreditsScreen", "CreditsScreen/CreditsScreen") {}
