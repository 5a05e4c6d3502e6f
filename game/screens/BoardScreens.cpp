// The one place that knows every screen: the board itself only sees ScreenState, so the screens
// can use the board without the board depending on them.
#include "game/screens/Board.h"
#include "game/screens/CreditsScreen.h"
#include "game/screens/GameScreen.h"
#include "game/screens/HelpScreen.h"
#include "game/screens/LogoScreen.h"
#include "game/screens/TitleScreen.h"

ScreenState* Board::CreateScreen(int id) {
    switch (id) {
    case SCREEN_LOGO:
        return new LogoScreen();
    case SCREEN_TITLE:
        return new TitleScreen();
    case SCREEN_GAME:
        return new GameScreen();
    case SCREEN_HELP:
        return new HelpScreen();
    case SCREEN_CREDITS:
        return new CreditsScreen();
    default:
        // Nothing asks for other values; a switch to one leaves no screen.
        return nullptr;
    }
}
