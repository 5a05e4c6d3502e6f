/*
 * Tests what ConfirmHardwareAcceleration asks and stores at the end of a run, using a table of
 * cases. Each case builds an app with a display whose test results the case sets, and a message
 * box that records the question and gives a fixed answer. It can store an earlier Is3D choice,
 * then checks the question, the caption and flags, the Is3D value afterwards, and whether the
 * runtime error text was kept. Each case runs in its own config folder, so stored values cannot
 * carry over.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "framework/platform/MessageBox.h"
#include "tests/framework/app/TestApp.h"

namespace {

// A display whose capability test and trouble are set by the test.
class TestedDisplay : public Vexa::NativeDisplay {
public:
    bool Has3DTest() override { return mHasTest; }
    std::string Get3DFailureReason() override { return mFailure; }
    bool Had3DTrouble() override { return mTrouble; }
    std::string GetLast3DError() override { return "RenderGeometry: lost"; }
    bool mHasTest = true;
    std::string mFailure;
    bool mTrouble = false;
};

class AskingApp : public TestApp {
public:
    // Keeps only the text before the first CRLF, so the cases compare against the opening
    // sentence.
    int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
        mAsked.push_back(text.substr(0, text.find("\r\n")));
        mCaption = caption;
        mFlags = flags;
        return mAnswer;
    }
    std::vector<std::string> mAsked;
    std::string mCaption;
    unsigned mFlags = 0;
    int mAnswer = Vexa::IDYES;
};

const char kSwitchedOn[] = "Hardware Acceleration was switched on during this session.";
const char kTrouble[] = "Hardware Acceleration may not have been working correctly during this session.";

TEST(AccelerationQuestionTest, TheEndOfRunQuestionsDecideWhatIsStored) {
    struct Case {
        const char* mName;
        bool mChanged, mIs3D;
        int mStored;  // -1 nothing stored before
        bool mHasTest;
        const char* mFailure;
        bool mTrouble, mScreenSaver;
        int mAnswer;
        const char* mAsked;  // null: nothing asked
        int mStoredAfter;    // -1: nothing stored
    };
    // Note "a stored choice changed": Is3D turns to 0 with no question, and trouble inside the
    // screensaver asks nothing.
    const Case cases[] = {
        {"on without a passed test, kept", true, true, -1, true, "Unsupported video card: x", false, false,
         Vexa::IDYES, kSwitchedOn, 1},
        {"on without a passed test, refused", true, true, -1, false, "", false, false, Vexa::IDNO, kSwitchedOn, -1},
        {"off without a passed test", true, false, -1, true, "Low", false, false, Vexa::IDYES, nullptr, -1},
        {"on with a passed test", true, true, -1, true, "", false, false, Vexa::IDNO, nullptr, 1},
        {"a stored choice changed", true, false, 1, true, "Low", false, false, Vexa::IDNO, nullptr, 0},
        {"trouble, turned off", false, true, -1, true, "", true, false, Vexa::IDNO, kTrouble, 0},
        {"trouble, kept", false, true, -1, true, "", true, false, Vexa::IDYES, kTrouble, -1},
        {"trouble in the screensaver", false, true, -1, true, "", true, true, Vexa::IDNO, nullptr, -1},
        {"nothing happened", false, true, -1, true, "", false, false, Vexa::IDNO, nullptr, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        char tmpl[] = "/tmp/vexa-accel-XXXXXX";
        // A new folder for each case; XDG_CONFIG_HOME points the app's stored settings there.
        const std::string root = mkdtemp(tmpl);
        setenv("XDG_CONFIG_HOME", root.c_str(), 1);
        {
            AskingApp app;
            app.mRegKey = "Quillmoth\\AccelerationQuestionTest";
            app.mNamePrefix = "Zomlix!";
            auto* display = new TestedDisplay();
            display->mHasTest = c.mHasTest;
            display->mFailure = c.mFailure;
            display->mTrouble = c.mTrouble;
            app.SetDisplay(display);
            app.m3DChanged = c.mChanged;
            app.mIs3D = c.mIs3D;
            app.mIsScreenSaver = c.mScreenSaver;
            app.mAnswer = c.mAnswer;
            // A stored value of -1 leaves Is3D unset.
            if (c.mStored >= 0) app.WriteRegBool("Is3D", c.mStored == 1);
            app.ConfirmHardwareAcceleration();
            if (c.mAsked) {
                ASSERT_EQ(app.mAsked.size(), 1u);
                EXPECT_EQ(app.mAsked[0], c.mAsked);
                EXPECT_EQ(app.mCaption, "Zomlix! Hardware Acceleration Confirmation");
                EXPECT_EQ(app.mFlags, unsigned(Vexa::MB_YESNO | Vexa::MB_ICONQUESTION));
            } else {
                EXPECT_TRUE(app.mAsked.empty());
            }
            bool stored = false;
            const bool exists = app.ReadRegBool("Is3D", stored);
            // -1 stands for no stored Is3D, so a missing key and false are told apart.
            EXPECT_EQ(exists ? int(stored) : -1, c.mStoredAfter);
            std::string runtimeError;
            // The error text must be stored exactly when the display reported trouble, even when
            // the user kept acceleration or no question was asked.
            EXPECT_EQ(app.ReadRegText("Test3D\\RuntimeError", runtimeError), c.mTrouble);
            if (c.mTrouble) {
                EXPECT_EQ(runtimeError, "RenderGeometry: lost");
            }
        }
        unsetenv("XDG_CONFIG_HOME");
        // Removes the case's folder with everything the app wrote there.
        std::system(("rm -rf " + root).c_str());
    }
}

} // namespace
