#include <string>
#include <vector>

#include "framework/widgets/ButtonWidget.h"
#include "game/screens/CreditsScreen.h"
#include "game/scene/HUDObject.h"
#include "game/screens/HelpScreen.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

// Help and credits: one picture and a done button; done clicked twice before the switch starts
// two wipes, and each builds the title.
TEST_F(ScreenTest, DoneReturnsToTheTitleThroughAWipeEachTimeItIsClicked) {
    for (auto [id, sprite] : {std::pair{SCREEN_HELP, "HelpScreen"}, std::pair{SCREEN_CREDITS, "CreditsScreen"}}) {
        SwitchTo(id);
        auto* screen = Screen<PictureScreen>();
        ASSERT_NE(screen, nullptr);
        EXPECT_STREQ(screen->mPicture->mName, sprite);
        EXPECT_EQ(screen->mPicture->mLayer, 0);
        auto* done = dynamic_cast<Vexa::ButtonWidget*>(screen->mDoneButton);
        ASSERT_NE(done, nullptr);
        EXPECT_EQ(done->GetBounds(), Vexa::Rect(620, 530, 100, 40));

        std::vector<int> wipes;
        for (int click = 0; click < 2; ++click) {
            mManager->HandlePointerMove(650, 545);
            mManager->HandlePointerDown(650, 545, 1);
            mManager->HandlePointerUp(650, 545, 1);
            NoteWipes(wipes);
            for (int i = 0; i < 10; ++i) Frame();
        }
        EXPECT_EQ(wipes.size(), 2u);
        const size_t built = mBoard->mBuilt.size();
        for (int i = 0; i < 300; ++i) Frame();
        EXPECT_EQ(std::vector<int>(mBoard->mBuilt.begin() + built, mBoard->mBuilt.end()),
                  (std::vector<int>{SCREEN_TITLE, SCREEN_TITLE}));
        EXPECT_EQ(mManager->mChildren.size(), 5u);  // the board and the title's buttons
    }
}

} // namespace
