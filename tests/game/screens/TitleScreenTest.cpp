#include <string>
#include <vector>

#include "game/anim/MohoWidget.h"
#include "game/screens/OptionsDialog.h"
#include "game/screens/TitleScreen.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

using Calls = std::vector<std::string>;

class TitleScreenTest : public ScreenTest {
protected:
    void Click(int x, int y) {
        mManager->HandlePointerMove(x, y);
        mManager->HandlePointerDown(x, y, 1);
        mManager->HandlePointerUp(x, y, 1);
    }
    // Menu buttons sit at x -30, 100 x 40 pixels each.
    void ClickMenu(int y) { Click(10, y + 20); }
};

// The title music starts with the first title, survives a visit to help, gives way to the play
// music when a game starts and comes back when the game returns to the title.
TEST_F(TitleScreenTest, TheTitleDecidesWhichMusicPlays) {
    SwitchTo(SCREEN_TITLE);
    EXPECT_EQ(mMusic->Take(), (Calls{"fade out 1 at 0.04 and stop", "fade in 0 from 0 at 0.002 looping"}));

    ClickMenu(90);
    ASSERT_TRUE(RunUntilBuilt(SCREEN_HELP));
    PendingScreen = SCREEN_TITLE;  // done
    ASSERT_TRUE(RunUntilBuilt(SCREEN_TITLE));
    EXPECT_EQ(mMusic->Take(), Calls{});

    ClickMenu(20);
    EXPECT_EQ(MusicState, MUSIC_CHOICE_PLAY);
    EXPECT_EQ(mMusic->Take(), (Calls{"fade out 0 at 0.04 and stop", "fade in 1 from 0 at 0.01 looping"}));
    ASSERT_TRUE(RunUntilBuilt(SCREEN_GAME));
    SwitchTo(SCREEN_TITLE);  // the game's quit
    EXPECT_EQ(mMusic->Take(), (Calls{"fade out 1 at 0.04 and stop", "fade in 0 from 0 at 0.002 looping"}));
    EXPECT_EQ(MusicState, MUSIC_CHOICE_TITLE);

    ClickMenu(230);
    EXPECT_EQ(mApp->mShutdowns, 1);
    EXPECT_EQ(mBoard->mBuilt, (std::vector<int>{SCREEN_TITLE, SCREEN_HELP, SCREEN_TITLE, SCREEN_GAME, SCREEN_TITLE}));
}

// Play and help fly their button out and wipe, 0.3 s later, to their screen; a title leaves
// no button behind.
TEST_F(TitleScreenTest, PlayAndHelpFlyOutAndWipeToTheirScreens) {
    for (auto [y, target] : {std::pair{20, SCREEN_GAME}, std::pair{90, SCREEN_HELP}}) {
        SwitchTo(SCREEN_TITLE);
        auto* title = Screen<TitleScreen>();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(mManager->mChildren.size(), 5u);
        ClickMenu(y);
        MohoWidget* button = y == 20 ? title->mPlayButton : title->mHelpButton;
        EXPECT_FLOAT_EQ(button->cursor.startPosition, 0.5f);
        EXPECT_FLOAT_EQ(button->cursor.endPosition, 1.0f);
        int frames = 0;
        while (frames < 200 && mBoard->mBuilt.back() != target) {
            Frame();
            ++frames;
        }
        EXPECT_NEAR(frames, 111, 2) << target;
    }
    EXPECT_EQ(mManager->mChildren.size(), 2u);  // the board and help's done button
}

// With the options open the board stands still (no scene update, no screen update), while the
// menu buttons fly in all the same, ticked by the widget manager alone. The dialog's Credits
// button lets the board go on, to the credits screen.
TEST_F(TitleScreenTest, OptionsPauseTheBoardButTheButtonsGoOnAnimating) {
    struct Probe : BaseObject {
        Probe() : BaseObject("probe", 5) {}
        bool Update(float) override { return ++updates, true; }
        int updates = 0;
    } probe;
    SwitchTo(SCREEN_TITLE);
    auto* title = Screen<TitleScreen>();
    ASSERT_NE(title, nullptr);
    PlayCursor& play = title->mPlayButton->cursor;
    while (play.pendingShow) Frame();

    // Each update moves the cursor by 0.01 s of the manager's tick and 0.01 x 0.01 of the screen's.
    float before = play.position;
    Frame();
    EXPECT_NEAR(play.position - before, 1.5f * (0.01f + 0.0001f), 1e-6f);

    title->OnButtonReleased(TitleScreen::BUTTON_OPTIONS);
    EXPECT_TRUE(mBoard->IsPaused());
    auto* options = dynamic_cast<OptionsDialog*>(mApp->FindDialog(7));
    ASSERT_NE(options, nullptr);
    EXPECT_EQ(options->GetBounds(), Vexa::Rect(200, 125, 400, 350));
    EXPECT_EQ(options->mOwner, mBoard.get());
    EXPECT_EQ(mManager->mFocusWidget, options);  // Escape reaches it

    const int probeUpdates = probe.updates;
    before = play.position;
    Frame();
    EXPECT_NEAR(play.position - before, 1.5f * 0.01f, 1e-6f);
    for (int i = 0; i < 200; ++i) Frame();
    for (MohoWidget* button : {title->mPlayButton, title->mHelpButton, title->mOptionsButton, title->mExitButton}) {
        EXPECT_FALSE(button->cursor.pendingShow);
        EXPECT_FLOAT_EQ(button->cursor.position, button->cursor.endPosition);
    }
    EXPECT_EQ(probe.updates, probeUpdates);

    options->OnButtonReleased(OptionsDialog::kCreditsButtonId);
    EXPECT_FALSE(mBoard->IsPaused());
    Frame();
    EXPECT_EQ(mBoard->mBuilt.back(), SCREEN_CREDITS);
    EXPECT_GT(probe.updates, probeUpdates);
}

} // namespace
