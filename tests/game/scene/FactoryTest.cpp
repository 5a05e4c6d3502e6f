/*
 * Tests the factory that turns a kind name and a picture name into a button widget. ButtonKindOf
 * matches whole kind names without regard to case. MakeButton returns nullptr for any other kind.
 * For the two known kinds it builds a ButtonWidget or a MohoWidget whose size and companion
 * pictures come from the registry, and adds it to the application's widget manager. The build test
 * keeps a RegistryFixture alive and writes the companion PNGs before calling MakeButton. It takes
 * both widgets out of the manager before deleting them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/graphics/imagelib/ImageLib.h"
#include "framework/widgets/ButtonWidget.h"
#include "framework/widgets/WidgetManager.h"
#include "game/scene/Factory.h"
#include "game/anim/MohoWidget.h"
#include "tests/game/resources/RegistryFixture.h"

namespace {

TEST(FactoryTest, KindsAreMatchedWithoutRegardToCase) {
    struct Case { const char* name; ButtonKind kind; };
    // The near misses "BUTTONS" and "MOHO" show that a name must match whole, not just as a
    // prefix. Empty and null names both give BUTTON_KIND_NONE.
    const Case cases[] = {
        {"BUTTON", BUTTON_KIND_BUTTON}, {"button", BUTTON_KIND_BUTTON},         {"Button", BUTTON_KIND_BUTTON},
        {"MohoButton", BUTTON_KIND_MOHO}, {"mohobutton", BUTTON_KIND_MOHO},    {"BUTTONS", BUTTON_KIND_NONE},
        {"MOHO", BUTTON_KIND_NONE},     {"", BUTTON_KIND_NONE},                {nullptr, BUTTON_KIND_NONE},
    };
    // Streaming a null char pointer is undefined, so the failure label prints "(null)" instead.
    for (const Case& c : cases) EXPECT_EQ(ButtonKindOf(c.name), c.kind) << (c.name ? c.name : "(null)");
}

TEST(FactoryTest, OtherKindsBuildNothing) {
    // An unknown kind and a null kind both yield nullptr, whatever the picture, position and other
    // arguments are.
    EXPECT_EQ(MakeButton("SLIDER", "HelpScreen/buttondone", 10, 20, 1, nullptr), nullptr);
    EXPECT_EQ(MakeButton(nullptr, "HelpScreen/buttondone", 10, 20, 1, nullptr), nullptr);
}

// Both kinds take the picture, its "over" and "clicked" companions, the picture's size and white
// labels, and join the application's widgets.
TEST(FactoryTest, BuildsBothKindsFromOnePictureName) {
    RegistryFixture fixture;
    std::vector<uint32_t> px(30 * 10, 0xFF00FF00);
    // The companion names are the picture name with "over" and "clicked" appended. The files sit
    // under media with the ".rc2" extension, 30 x 10 like the base picture.
    Vexa::ImageLib::WritePNG("media/Sprites/Ballover.rc2", px.data(), 30, 10);
    Vexa::ImageLib::WritePNG("media/Sprites/Ballclicked.rc2", px.data(), 30, 10);
    Vexa::WidgetManager* manager = fixture.mApp.GetWidgetManager();

    auto* plain = dynamic_cast<Vexa::ButtonWidget*>(MakeButton("button", "Sprites/Ball", 10, 20, 5, nullptr));
    ASSERT_NE(plain, nullptr);
    // Position comes from the arguments and size from the picture: (10, 20) plus 30 x 10.
    EXPECT_EQ(plain->GetBounds(), Vexa::Rect(10, 20, 30, 10));
    EXPECT_EQ(plain->mNormalImage, fixture.mRegistry->GetImage("Sprites/Ball"));
    EXPECT_EQ(plain->mOverImage, fixture.mRegistry->GetImage("Sprites/Ballover"));
    EXPECT_EQ(plain->mDownImage, fixture.mRegistry->GetImage("Sprites/Ballclicked"));
    EXPECT_EQ(plain->GetColor(1), Vexa::Color::White());
    EXPECT_TRUE(plain->mShowsHandCursor);
    EXPECT_EQ(plain->mWidgetManager, manager);

    auto* moving = dynamic_cast<MohoWidget*>(MakeButton("MOHOBUTTON", "Sprites/Ball", 50, 60, 6, nullptr));
    ASSERT_NE(moving, nullptr);
    EXPECT_EQ(moving->GetBounds(), Vexa::Rect(50, 60, 30, 10));
    // Both widgets get their pictures from the registry, so equal pointers mean the same pressed
    // picture was shared.
    EXPECT_EQ(moving->pressedPicture, plain->mDownImage);
    EXPECT_EQ(moving->GetColor(0), Vexa::Color::White());
    // The newest widget is the last child of the manager.
    EXPECT_EQ(manager->mChildren.back(), moving);
    EXPECT_TRUE(fixture.mApp.mErrors.empty());

    // Removing the widgets first keeps the manager from holding pointers to deleted widgets.
    manager->RemoveChild(plain);
    manager->RemoveChild(moving);
    delete plain;
    delete moving;
}

} // namespace
