/*
 * Checks the button factory: kind names match ButtonKind values with letter case ignored but the
 * whole name compared, and MakeButton returns null for a name of no known kind, including null.
 */
#include <gtest/gtest.h>

#include "game/Factory.h"

namespace {

// A name with an extra letter, or a prefix alone such as MOHO, gives BUTTON_KIND_NONE, as do the
// empty and null names.
TEST(FactoryTest, KindsAreMatchedWithoutRegardToCase) {
    struct Case { const char* name; ButtonKind kind; };
    const Case cases[] = {
        {"BUTTON", BUTTON_KIND_BUTTON}, {"button", BUTTON_KIND_BUTTON},         {"Button", BUTTON_KIND_BUTTON},
        {"MohoButton", BUTTON_KIND_MOHO}, {"mohobutton", BUTTON_KIND_MOHO},    {"BUTTONS", BUTTON_KIND_NONE},
        {"MOHO", BUTTON_KIND_NONE},     {"", BUTTON_KIND_NONE},                {nullptr, BUTTON_KIND_NONE},
    };
    for (const Case& c : cases) EXPECT_EQ(ButtonKindOf(c.name), c.kind) << (c.name ? c.name : "(null)");
}

TEST(FactoryTest, OtherKindsBuildNothing) {
    EXPECT_EQ(MakeButton("SLIDER", "HelpScreen/buttondone", 10, 20, 1, nullptr), nullptr);
    EXPECT_EQ(MakeButton(nullptr, "HelpScreen/buttondone", 10, 20, 1, nullptr), nullptr);
}

} // namespace
