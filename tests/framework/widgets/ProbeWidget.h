/*
 * Provides test helpers for the widget framework. ProbeWidget appends a line "<name> <event>" to a
 * shared log for each hook it receives, and WidgetFixture owns a widget manager, that log and the
 * probes it creates. A test builds a tree with Add, drives the manager, then compares TakeLog
 * against the expected events, which checks both who received each event and in what order. Paint
 * hooks record the graphics translation and clip rectangle, so drawing tests check placement as
 * well as order. ClearDirty and Dirty let a test reset dirty flags, then read which probes a step
 * invalidated.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/Graphics.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetManager.h"

// A widget that writes every hook it receives to a shared log as "<name> <event>".
class ProbeWidget : public Vexa::Widget {
public:
    // Position and size go straight into the base fields. A null log is allowed; Note then records
    // nothing.
    ProbeWidget(std::vector<std::string>* log, std::string name, int x = 0, int y = 0, int w = 10, int h = 10)
        : mLog(log), mName(std::move(name)) {
        mX = x;
        mY = y;
        mWidth = w;
        mHeight = h;
    }
    void Note(const std::string& event) {
        if (mLog) mLog->push_back(mName + " " + event);
    }
    // The base Tick runs first, then the note, then the optional hook.
    void Tick() override {
        Widget::Tick();
        Note("tick");
        // A copy: the hook may replace itself while it runs.
        if (std::function<void()> hook = mOnTick) hook();
    }
    void Paint(Vexa::Graphics* g) override {
        // The translation is cast to int, so the log shows whole pixels, e.g. "paint @15,25 clip
        // 15,25,95,30" for a child at 5,5 inside a parent at 10,20.
        Note("paint @" + std::to_string(int(g->mTransX)) + "," + std::to_string(int(g->mTransY)) + " clip " +
             RectText(g->GetClipRect()));
    }
    void PaintOverlay(Vexa::Graphics* g) override {
        Note("overlay @" + std::to_string(int(g->mTransX)) + "," + std::to_string(int(g->mTransY)));
    }
    void FocusGained() override {
        Widget::FocusGained();
        Note("focus+");
    }
    void FocusLost() override {
        Widget::FocusLost();
        Note("focus-");
    }
    void CharTyped(int ch) override { Note("char " + std::to_string(ch)); }
    // Unlike the other input hooks, a key press is passed on to Widget::KeyPressed after it is
    // noted.
    void KeyPressed(int key) override {
        Note("keydown " + std::to_string(key));
        Widget::KeyPressed(key);
    }
    void KeyReleased(int key) override { Note("keyup " + std::to_string(key)); }
    void PointerEnter() override { Note("enter"); }
    void PointerLeave() override { Note("leave"); }
    void PointerMove(int x, int y) override { Note("move " + XY(x, y)); }
    void PointerDrag(int x, int y) override { Note("drag " + XY(x, y)); }
    using Widget::PointerDown;
    using Widget::PointerUp;
    // The using declarations above keep the base's other PointerDown and PointerUp overloads
    // visible beside these overrides. The log reads like "down 210,220 b0 c1" for button 0 and one
    // click.
    void PointerDown(int x, int y, int button, int clicks) override {
        Note("down " + XY(x, y) + " b" + std::to_string(button) + " c" + std::to_string(clicks));
    }
    void PointerUp(int x, int y, int button, int clicks) override {
        Note("up " + XY(x, y) + " b" + std::to_string(button) + " c" + std::to_string(clicks));
    }
    void WheelTurned(int delta) override { Note("wheel " + std::to_string(delta)); }
    // Opaque everywhere except its own 0,0 while mHole is set, so hit tests can be checked against
    // a see-through point.
    bool IsPointOpaque(int x, int y) override { return !mHole || x != 0 || y != 0; }

    static std::string XY(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }
    static std::string RectText(const Vexa::Rect& r) {
        return std::to_string(r.mX) + "," + std::to_string(r.mY) + "," + std::to_string(r.mWidth) + "," +
               std::to_string(r.mHeight);
    }

    std::vector<std::string>* mLog;
    std::string mName;
    bool mHole = false;  // the point 0, 0 is see-through
    // Optional hook run after each tick; empty by default, so nothing is called.
    std::function<void()> mOnTick;
};

// A manager without an application, with its widgets already attached and nothing dirty.
class WidgetFixture {
public:
    // No application and an 800 by 600 screen size; no screen image is set here, and DrawFixture
    // adds one.
    WidgetFixture() : mManager(nullptr) { mManager.SetScreenSize(800, 600); }
    // mWidgets owns each probe, while the manager, or the given parent, only holds a pointer to
    // it. With no parent the probe is added at the manager's top level.
    ProbeWidget* Add(const std::string& name, int x, int y, int w, int h, Vexa::WidgetContainer* parent = nullptr) {
        mWidgets.push_back(std::make_unique<ProbeWidget>(&mLog, name, x, y, w, h));
        (parent ? parent : &mManager)->AddChild(mWidgets.back().get());
        return mWidgets.back().get();
    }
    // Clears the manager's flag and then, recursively, every descendant's flag, so a later Dirty
    // call lists only what the next step invalidates.
    void ClearDirty() {
        mManager.mDirty = false;
        ClearDirty(&mManager);
    }
    static void ClearDirty(Vexa::WidgetContainer* node) {
        for (Vexa::Widget* w : node->mChildren) {
            w->mDirty = false;
            ClearDirty(w);
        }
    }
    // Names the probes whose dirty flag is set, in the order they were added.
    std::vector<std::string> Dirty() const {
        std::vector<std::string> names;
        for (const auto& w : mWidgets)
            if (w->mDirty) names.push_back(w->mName);
        return names;
    }
    // Swaps the log out and leaves it empty, so each check sees only the events since the previous
    // TakeLog.
    std::vector<std::string> TakeLog() {
        std::vector<std::string> log;
        log.swap(mLog);
        return log;
    }

    // Every probe made by Add writes here through the pointer it was given.
    std::vector<std::string> mLog;
    Vexa::WidgetManager mManager;
    std::vector<std::unique_ptr<ProbeWidget>> mWidgets;
};
