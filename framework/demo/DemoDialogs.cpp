/*
 * Builds and runs the two modal playback dialogs. RunDialog adds the dialog to the widget manager
 * and pumps and delivers window messages until the dialog has a result. It then removes the dialog
 * and restarts the update clock. Afterwards the jump dialog's Finish stores the typed time and
 * sets the jump target, while the marker list sets the target itself on a double click. The jump
 * time is kept as a string value under the application's registry key.
 */
#include "framework/demo/DemoDialogs.h"

#include "framework/app/VexaAppBase.h"
#include "framework/demo/Demo.h"
#include "framework/demo/DemoTime.h"
#include "framework/platform/Clock.h"
#include "framework/platform/RegistryStore.h"
#include "framework/widgets/EditWidget.h"
#include "framework/widgets/ListWidget.h"
#include "framework/widgets/WidgetManager.h"

namespace Vexa {
namespace {

constexpr int kJumpDialogId = 0x4A4D;
constexpr int kMarkerDialogId = 0x4D4C;
constexpr int kControlId = 100;
const char kJumpTimeValue[] = "DemoJumpTime";

// The jump time is the viewer's own setting, not part of the replayed run: it is read and written
// on this machine directly, never through the demo (that would take events meant for the game).
std::string SettingsKey(const VexaAppBase& app) {
    std::string key = app.mRegKey;
    // One trailing backslash or slash is dropped before the key is used with the value name.
    if (!key.empty() && (key.back() == '\\' || key.back() == '/')) key.pop_back();
    return key;
}

} // namespace

JumpToTimeDialog::JumpToTimeDialog(Demo* demo)
    : Dialog(nullptr, nullptr, kJumpDialogId, true, "Jump To Time", "Time before the end (h:mm:ss)", "",
             BUTTONS_OK_CANCEL),
      mDemo(demo) {
    mDialogListener = nullptr;
    SetBounds(200, 180, 400, 200);
    mEdit = new EditWidget(kControlId, this);
    mEdit->SetBounds(36, 96, 328, 24);
    AddChild(mEdit);
    int type = 0;
    std::vector<uint8_t> data;
    const std::string key = SettingsKey(*demo->mApp);
    // The last jump time fills the field only when it was stored as a string; an empty key skips
    // the read.
    if (!key.empty() && RegistryRead(key, kJumpTimeValue, type, data) && type == REG_SZ)
        mEdit->SetText(std::string(data.begin(), data.end()), true);
}

JumpToTimeDialog::~JumpToTimeDialog() {
    RemoveChild(mEdit);
    delete mEdit;
}

// Enter counts as OK, and setting the result ends RunDialog's loop.
void JumpToTimeDialog::OnEditEntered(int /*id*/) { mResult = ID_OK; }

void JumpToTimeDialog::Finish() {
    if (mResult != ID_OK) return;
    // At most 500 characters are stored and parsed.
    const std::string text = mEdit->GetText().substr(0, 500);
    const std::string key = SettingsKey(*mDemo->mApp);
    if (!key.empty()) RegistryWrite(key, kJumpTimeValue, REG_SZ, std::vector<uint8_t>(text.begin(), text.end()));
    mDemo->JumpToTimeBeforeEnd(text);
}

MarkerListDialog::MarkerListDialog(Demo* demo)
    : Dialog(nullptr, nullptr, kMarkerDialogId, true, "Marker List", "", "", BUTTONS_NONE), mDemo(demo) {
    mDialogListener = nullptr;
    SetBounds(150, 60, 500, 480);
    mList = new ListWidget(kControlId, this);
    // The list fills the panel below the caption, 10 pixels in from its edges.
    mList->SetBounds(mContentInsets.mLeft + 10, 80, 500 - mContentInsets.mLeft - mContentInsets.mRight - 20, 360);
    AddChild(mList);
    std::vector<std::string> lines;
    const VexaAppBase& app = *demo->mApp;
    for (const DemoMarker& marker : demo->mMarkers) {
        // Markers at or behind the current update count are left out, and mTargets stays index for
        // index with the lines.
        if (marker.mUpdateCount <= app.mUpdateCount) continue;
        lines.push_back(MarkerEntryText(marker.mName, marker.mUpdateCount, demo->mRecordedTotal, app.mFrameTime));
        mTargets.push_back(marker.mUpdateCount);
    }
    mList->SetLines(std::move(lines));
}

MarkerListDialog::~MarkerListDialog() {
    RemoveChild(mList);
    delete mList;
}

void MarkerListDialog::OnListDoubleClicked(int /*id*/, int index) {
    // An index outside the lines is ignored, so no target is set and the list stays open.
    if (index < 0 || index >= static_cast<int>(mTargets.size())) return;
    mDemo->mJumpTarget = mTargets[index];
    mResult = ID_OK;
}

void Demo::JumpToTimeBeforeEnd(const std::string& text) {
    mJumpTarget = JumpTargetBeforeEnd(mRecordedTotal, ParseJumpSeconds(text), mApp->mFrameTime);
}

int Demo::RunDialog(Dialog* dialog, Widget* focus) {
    // The playback stands still while the dialog is up, as behind any modal box: only the user's
    // own input runs, and it goes to the dialog.
    VexaAppBase& app = *mApp;
    WidgetManager* wm = app.mWidgetManager;
    // While this is set, HandlePlaybackKey ignores characters, so typing into the dialog does not
    // steer the replay.
    mInDialog = true;
    wm->AddChild(dialog);
    wm->PushModal(dialog);
    wm->SetFocusWidget(focus);
    while (dialog->mResult == Dialog::kNoResult && !app.mShuttingDown) {
        app.PumpWindowMessages();
        while (!app.mMessageQueue.empty()) {
            const QueuedMessage msg = app.mMessageQueue.front();
            app.mMessageQueue.pop_front();
            // Escape is taken here, before delivery, and cancels, so Finish does nothing
            // afterwards.
            if (msg.mMessage == WM_CHAR && msg.mWParam == 27) dialog->mResult = Dialog::ID_CANCEL;  // Escape
            else app.DeliverQueuedMessage(msg);
        }
        app.DrawIfNeeded();
        // A redraw is forced on every pass, so the dialog is drawn even when nothing else asks for
        // it.
        app.mForceRedraw = true;
        SleepMs(10);
    }
    const int result = dialog->mResult;
    wm->PopModal(dialog);
    wm->RemoveChild(dialog);
    wm->InvalidateEverything();
    mInDialog = false;
    // The update clock restarts from now, so the time the dialog was up is not made up as updates.
    app.mLastTime = TickCount();
    app.mUpdateTimeAcc = 0.0;
    return result;
}

void Demo::OpenJumpDialog() {
    // The dialog lives in this stack frame; RunDialog has taken it out of the widget manager
    // before it is destroyed.
    JumpToTimeDialog dialog(this);
    RunDialog(&dialog, dialog.mEdit);
    // Finish acts only when the result was OK.
    dialog.Finish();
}

void Demo::OpenMarkerDialog() {
    MarkerListDialog dialog(this);
    // The result is not needed here, because a double click has already set the jump target.
    RunDialog(&dialog, dialog.mList);
}

} // namespace Vexa
