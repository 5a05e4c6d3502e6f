#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/graphics/DDImage.h"
#include "framework/platform/Paths.h"
#include "framework/widgets/WidgetManager.h"
#include "tests/framework/app/TestApp.h"

// A display whose screen image is a plain software picture, as the real one is.
class ScreenDisplay : public Vexa::NativeDisplay {
public:
    ScreenDisplay(FakeClock& clock, Vexa::VexaAppBase* app, int width, int height) : mClock(clock) {
        mScreen = std::make_unique<Vexa::DDImage>(this, app);
        mScreen->Create(width, height);
        mScreen->GetBits();
    }
    bool Present() override {
        ++mPresents;
        return true;
    }
    Vexa::Image* GetScreenImage() override { return mScreen.get(); }
    FakeClock& mClock;
    std::unique_ptr<Vexa::DDImage> mScreen;
    int mPresents = 0;
};

// The application on a fake clock with a 200 x 150 screen, and a fresh state folder per test.
class DiagnosticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Vexa::SetClock(&clock);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Vexa::SetStateFolderKey(std::string("diag/") + info->test_suite_name() + "_" + info->name());
        app = std::make_unique<TestApp>();
        app->mLastTime = clock.Now();
        display = new ScreenDisplay(clock, app.get(), 200, 150);
        app->SetDisplay(display);
        app->GetWidgetManager()->SetScreenSize(200, 150);
        app->GetWidgetManager()->SetScreenImage(display->GetScreenImage());
    }
    void TearDown() override {
        app.reset();
        Vexa::SetClock(nullptr);
    }
    // A key as the loop delivers it, with the modifiers held in the widget manager's key table.
    bool Press(int key, bool shift = false, bool ctrl = false, bool alt = false) {
        auto* wm = app->GetWidgetManager();
        wm->mKeyDown[16] = shift;
        wm->mKeyDown[17] = ctrl;
        wm->mKeyDown[18] = alt;
        return app->HandleDebugKey(key);
    }
    FakeClock clock;
    std::unique_ptr<TestApp> app;
    ScreenDisplay* display = nullptr;
};
