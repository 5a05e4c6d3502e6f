#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/app/QueuedMessage.h"
#include "framework/app/ScreenSaverFilter.h"
#include "framework/app/SharedImage.h"
#include "framework/widgets/ButtonListener.h"
#include "framework/widgets/DialogListener.h"

namespace Vexa {

class Image;
class Widget;
class WidgetManager;
class Dialog;
class NativeDisplay;
class SoundManager;
class MusicInterface;
class PlatformWindow;
class SingleInstance;
struct PlatformCursor;
class Demo;
class Diagnostics;

// The application object: owns the window, the display, the widget tree, sound and music,
// and runs the fixed-rate frame loop. Exactly one exists per process.
class VexaAppBase : public ButtonListener, public DialogListener {
    // The playback dialogs run their own small loop over the window messages.
    friend class Demo;

public:
    VexaAppBase();
    ~VexaAppBase() override;

    // Frame loop (AppLoop.cpp).
    virtual bool StepFrame(bool allowSleep);
    virtual void UpdateOnce();
    virtual bool TryUpdate();
    virtual void UpdateFraction(double fraction);

    // Window and display (AppWindow.cpp).
    virtual void CreateMainWindow();
    // Gives the main window the picture named by mWindowIconImage; false when none was shown.
    bool ApplyWindowIcon();
    virtual void RefreshCursor();

    // Live images (AppImages.cpp).
    virtual void RestoreImageSurfaces();
    virtual void ReleaseImageSurfaces();
    virtual void RebuildImageSurfaces();

    virtual void OnLoadingComplete() {}
    virtual MusicInterface* CreateMusicInterface(PlatformWindow* window);
    virtual void OnInitComplete() {}
    virtual void OnShutdownBegin() {}
    virtual void OnStartEnd() {}
    virtual void LoadingThreadBody() {}
    virtual void WriteSettings();
    virtual void ReadSettings();
    virtual Dialog* CreateDialog(int id, bool modal, const std::string& title, const std::string& body,
                                 const std::string& footer, int buttonMode);
    virtual void OnWindowSetup() {}
    virtual void EnterSystemPopup();
    virtual void LeaveSystemPopup();
    virtual int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags);
    virtual void ShowFatalError(const std::string& text);
    virtual void LogErrorToFile(const std::string& text);
    virtual void DeferDelete(Widget* widget);
    virtual void OnOpenUrlFailed(const std::string& url);
    virtual void OnOpenUrlDone(const std::string& url);
    virtual bool OpenUrl(const std::string& url, bool quitAfter);
    virtual std::string ReadFileProductVersion(const std::string& path);
    virtual void HideAndSilence();
    virtual std::string BuildDebugInfo();
    virtual void AddCrashReportFields(std::vector<std::pair<std::string, std::string>>& /*fields*/) {}
    virtual void Shutdown();
    virtual void ParseCommandLine();
    virtual void SplitCommandLine(const std::string& text);
    virtual void HandleCommandLineParam(const std::string& name, const std::string& value);
    virtual void Start();
    virtual void Init();
    virtual void OnDisplayReset() {}
    virtual bool KeepWorkingDirectory(const std::string& /*programDir*/) { return false; }
    virtual void PlaySoundPanned(int id, int pan);
    virtual void PlaySoundById(int id);
    virtual void StopAllSounds();
    virtual double GetMusicVolume() { return mMusicVolume; }
    virtual double GetSfxVolume() { return mSfxVolume; }
    virtual bool IsMuted() { return mMuteCount > 0; }
    virtual void SetMasterSfxVolume(double v);
    virtual void SetMusicVolume(double v);
    virtual void SetSfxVolume(double v);
    virtual void Mute(bool automatic);
    virtual void Unmute(bool automatic);
    virtual double GetLoadingProgress();
    virtual Image* LoadDisplayImage(const std::string& path, int flags);
    virtual SharedImageRef AcquireSharedImage(const std::string& name, const std::string& variant);
    virtual void ChangeScreenMode(bool windowed, bool is3D, bool force);
    virtual void ChangeScreenMode(bool windowed);
    virtual void RecreateScreen();
    // Turns 3D drawing on or off; with reinitialise the display is initialised again at once
    // (AppWindow.cpp). A failing switch on falls back to software.
    virtual void SetThreeD(bool enabled, bool reinitialise);
    // The end-of-run questions about hardware acceleration (AppThreeD.cpp).
    void ConfirmHardwareAcceleration();
    virtual void SetDisplayOption(int flag, bool value);

    // Dialogs (the widget library fills these in).
    virtual Dialog* OpenDialog(int id, bool modal, const std::string& title, const std::string& body,
                               const std::string& footer, int buttonMode);
    virtual Dialog* FindDialog(int id);
    virtual void RegisterDialog(Dialog* dialog);
    virtual void RegisterDialog(int id, Dialog* dialog);
    virtual bool CloseDialog(Dialog* dialog);
    virtual bool CloseDialog(int id);
    virtual int CountDialogs();

    virtual void OnModalOpen() {}
    virtual void OnModalClose() {}
    virtual void OnFocusGained() {}
    virtual void OnFocusLost() {}
    virtual bool FilterSysChar(int ch) { return ch == 'r' || ch == 'R'; }
    virtual bool HandleDebugKey(int key);
    virtual bool PreviewKeyDown(int /*key*/, bool /*ctrl*/, bool /*alt*/) { return false; }
    virtual void OnCloseRequest() {}
    virtual void ReservedHook() {}
    virtual std::string GetCrashAttachmentPath() { return std::string(); }
    // Called by the crash reporter inside the fault handler: saves the demo being recorded and
    // returns its file (to attach to the report), or "" when none is recorded.
    virtual std::string SaveDemoForCrashReport();
    virtual bool ReservedQuery() { return false; }
    virtual bool DrawIfNeeded();
    virtual void PresentScreen();
    virtual void PreInit() {}
    virtual void MainLoop();
    virtual bool LoopStep(bool& updated);
    virtual bool RunUntilUpdate();

    // ButtonListener / DialogListener glue.
    void OnDialogButtonDown(int dialogId, int buttonId) override;
    void OnDialogButtonUp(int dialogId, int buttonId) override;

    // Settings (AppSettings.cpp). Names may carry a subkey before their last backslash.
    bool ReadRegValue(const std::string& name, int& type, std::vector<uint8_t>& data);
    bool WriteRegValue(const std::string& name, int type, const std::vector<uint8_t>& data);
    bool ReadRegInt(const std::string& name, int& value);
    bool ReadRegBool(const std::string& name, bool& value);
    bool ReadRegText(const std::string& name, std::string& value);
    bool ReadRegBytes(const std::string& name, std::vector<uint8_t>& value);
    bool WriteRegInt(const std::string& name, int value);
    bool WriteRegBool(const std::string& name, bool value);
    bool WriteRegText(const std::string& name, const std::string& value);
    bool WriteRegBytes(const std::string& name, const std::vector<uint8_t>& value);
    void DeleteRegValue(const std::string& name);

    // Not virtual.
    void CopyTextToClipboard(const std::string& text);
    std::string GetString(const std::string& id, const std::string& defaultText) const;
    void SetString(const std::string& id, const std::string& text) { mStringTable[id] = text; }
    void ProcessDeferredDeletions();
    bool ProcessQueuedMessages(bool single);
    // The window procedure: returns true when the message was handled without default processing.
    bool WindowProc(int window, unsigned message, uint32_t wParam, int32_t lParam);
    void CheckFocus();
    // Cursors (AppCursor.cpp). SetCursorNumber picks one of the numbered cursors (0 arrow, 1 hand,
    // 2 dragging hand, 3 text beam, 4 not allowed, 5 move, 6-9 sizing, 10 wait, 11 none, 12 none
    // unless a custom image is set for it).
    void SetCursorNumber(int n);
    // An image the display draws in place of cursor `number` (when custom cursors are on, in a
    // replay, and always for cursor 12); null takes it away. The caller keeps the image alive.
    void SetCustomCursor(int number, Image* image);
    // A platform cursor shown in place of every numbered one; null goes back to the numbers.
    void SetCursorOverride(PlatformCursor* cursor);
    void AddImage(Image* image);
    void RemoveImage(Image* image);
    void PurgeSharedImages();
    void MarkSharedImagesForPurge() { mSharedImagesNeedPurge = true; }
    int GetUpdateCount() const { return mUpdateCount; }

    // Demos (framework/demo). Playing and recording never change during a run.
    bool IsPlayingDemo() const;
    bool IsRecordingDemo() const;
    // The time left in the demo being played: (recorded total - update count) x update period.
    int DemoRemainingMs() const;
    Demo* GetDemo() const { return mDemo.get(); }
    // Seeds the random generator and loads the demo to play (a bad one ends the process).
    void StartDemo();
    void RecordDemoMessage(const QueuedMessage& msg);
    void RecordMouseInside(bool inside);
    void ReplayDemoEvents();
    // A key-down as a queued message delivers it: Ctrl+Alt+D, the debug keys, then the widgets.
    void DeliverKeyDown(int key);
    // The rest of an update batch after its first update: the extra updates a display slower than
    // the update rate owes, then the fractional update.
    void RunExtraUpdates(double updatesPerFrame);
    WidgetManager* GetWidgetManager() const { return mWidgetManager; }
    NativeDisplay* GetDisplay() const { return mDisplay; }
    Diagnostics& GetDiagnostics() { return *mDiagnostics; }
    SoundManager* GetSoundManager() const { return mSoundManager; }
    MusicInterface* GetMusicInterface() const { return mMusicInterface; }
    // Replaces the sound manager before Init (tests, or a custom back end); takes ownership.
    void SetSoundManager(SoundManager* manager);
    void SetDisplay(NativeDisplay* display);
    std::mutex& GetDisplayLock() { return mDisplayLock; }

    // ---- Identity and text
    std::string mProdName = "Product";
    std::string mTitle = "VexaApp";
    // The picture shown as the window's icon, named as for an image load relative to the folder the
    // program runs in (without extension); empty for the window system's default.
    std::string mWindowIconImage;
    std::string mRegKey;
    std::string mProductVersion;
    std::string mNamePrefix;
    std::map<std::string, std::string> mStringTable;
    std::vector<std::string> mCommandLineArgs;
    bool mCommandLineParsed = false;

    // ---- Screen and modes
    int mWidth = 640;
    int mHeight = 480;
    bool mIsWindowed = true;
    bool mIsPhysWindowed = true;
    bool mDesktopModeChanged = false;
    bool mWindowedModeBarred = false;
    bool mFullScreenFailed = false;
    int mPreferredX = -1;
    int mPreferredY = -1;
    bool mCustomCursorsEnabled = false;
    int mCursorNum = 0;
    static constexpr int kCursorCount = 13;
    Image* mCustomCursors[kCursorCount] = {};
    PlatformCursor* mCursorOverride = nullptr;
    PlatformCursor* mHandCursor = nullptr;
    PlatformCursor* mDraggingHandCursor = nullptr;
    bool mSystemCursorVisible = true;
    bool mMouseCaptured = false;
    bool mSingleInstanceEnabled = true;
    bool mIsScreenSaver = false;
    ScreenSaverFilter mScreenSaverFilter;  // screensaver mode: ends the run at the user's input
    int mMonitorPower = 0;                 // last level seen (-1 on, 1 low, 2 off; 0 not yet known)
    uint32_t mLastMonitorPowerPoll = 0;
    bool mIs3D = false;
    bool mAutoEnable3D = false;
    bool m3DChanged = false;
    bool mUserDecided3D = false;  // "Is3D" was stored: the player chose
    bool m3DSettingRead = false;  // done at the first window creation
    bool mAccelerationConfirmed = false;  // the end-of-run questions were asked
    bool mDebugKeysEnabled = false;
    bool mPopupMode = false;
    bool mCtrlDown = false;
    bool mAltDown = false;
    bool mUserClosed = false;
    bool mAllowMonitorPowersave = true;

    // ---- Timing (frame loop)
    int mFrameTime = 10;
    double mTimeScale = 1.0;
    std::atomic<int> mRefreshRate{100};  // read by the cursor thread
    bool mVSyncUpdates = false;
    bool mVSyncBroken = false;
    bool mWaitForVSync = false;
    double mUpdateTimeAcc = 0.0;
    double mVSyncUpdateAcc = 0.0;
    uint32_t mLastTime = 0;
    int mLoopState = 0;
    int mUpdatesSinceDraw = 0;
    bool mHasPendingDraw = true;  // updated since the last draw
    bool mNothingDrawn = false;
    bool mForceRedraw = false;
    int mSuspendCountdown = 0;
    bool mPaused = false;
    int mStepMode = 0;
    int mUpdateCount = 0;
    int mSleepCount = 0;
    std::atomic<int> mDrawCount{0};  // read by the cursor thread
    int mDrawTime = 0;
    int mScreenBltTime = 0;
    int mLastPresentDuration = 0;
    int mChangedUpdateCount = 0;
    uint32_t mLastTimerMessageTime = 0;
    bool mTimerRunning = false;
    int mPresentCountThisSecond = 0;
    std::atomic<uint32_t> mLastPresentTime{0};  // read by the cursor thread
    uint32_t mNextPresentAllowed = 0;
    int mVSyncCheckUpdates = 0;
    uint32_t mVSyncCheckTime = 0;
    int mVSyncStrikes = 0;
    bool mDrawing = false;
    bool mDisplayLost = false;
    uint32_t mLastDisplayRetry = 0;
    bool mIdleSuspended = false;
    uint32_t mLastIdleCheck = 0;
    uint32_t mLastIdleLimitRead = 0;
    uint32_t mIdleLimit = 0;
    bool mScreenSaverEnabled = false;
    bool mScreenSaverInhibited = false;
    uint32_t mLastInputTime = 0;
    uint32_t mLastTimerTickTime = 0;
    uint32_t mStartTime = 0;

    // ---- Loading
    std::atomic<bool> mLoadingThreadStarted{false};
    std::atomic<bool> mLoadingFinished{false};
    bool mLoadingCompleteHandled = false;
    bool mLoadingShare = false;
    bool mAutoStartLoadingThread = true;
    int mNumLoadingTasks = 0;
    int mCompletedLoadingTasks = 0;
    uint32_t mConstructTime = 0;

    // ---- Focus and sound
    bool mActive = true;
    bool mMinimized = false;
    bool mHasFocus = true;
    bool mMuteOnLostFocus = true;
    double mMusicVolume = 0.85;
    double mSfxVolume = 0.85;
    int mMuteCount = 0;
    int mAutoMuteCount = 0;
    double mDemoMusicVolume = 0.0;
    double mDemoSfxVolume = 0.0;

    // ---- Managers and collections
    WidgetManager* mWidgetManager = nullptr;
    NativeDisplay* mDisplay = nullptr;
    SoundManager* mSoundManager = nullptr;
    MusicInterface* mMusicInterface = nullptr;
    PlatformWindow* mWindow = nullptr;
    SingleInstance* mSingleInstance = nullptr;
    std::unique_ptr<Diagnostics> mDiagnostics;
    std::map<int, Dialog*> mDialogMap;
    std::list<Dialog*> mDialogList;
    std::list<std::pair<int, Widget*>> mDeferredDeletes;
    int mLoopDepth = 0;
    std::list<QueuedMessage> mMessageQueue;
    // Images are made and deleted on any thread (a loading thread too): the set has its own lock,
    // taken after the display lock where both are held.
    std::set<Image*> mImageSet;
    std::mutex mImageSetLock;
    std::map<std::pair<std::string, std::string>, SharedImage> mSharedImages;
    std::atomic<bool> mSharedImagesNeedPurge{false};
    std::unique_ptr<Demo> mDemo;
    std::mutex mDisplayLock;
    std::condition_variable mSharedImageLoaded;

    // ---- URL opening
    bool mOpeningUrl = false;
    bool mQuitAfterUrl = false;
    std::string mOpeningUrlText;
    uint32_t mOpeningUrlTime = 0;
    uint32_t mUrlSettleStart = 0;

    // ---- Life cycle
    bool mInitialized = false;
    bool mInMainLoop = false;
    bool mExitRequested = false;
    std::atomic<bool> mShuttingDown{false};
    std::atomic<bool> mShutdownRequested{false};
    bool mHidden = false;
    bool mReadSettings = false;
    bool mLastShutdownWasGraceful = true;
    std::thread::id mMainThreadId;
    int mMainThreadOsId = 0;  // the kernel's id of the main thread, for crash reports
    std::thread mCursorThread;
    std::atomic<bool> mCursorThreadRunning{false};
    std::thread mLoadingThread;
    // The pointer in picture coordinates, published by the main thread whenever it takes the
    // window's events, for the cursor thread (which never touches the window itself).
    std::atomic<int> mPointerX{0};
    std::atomic<int> mPointerY{0};
    std::atomic<bool> mPointerInside{false};
    uint32_t mRandSeed = 0;

protected:
    // Turns pending platform events into window messages (and the 10 ms window timer).
    void PumpWindowMessages();
    void DeliverQueuedMessage(const QueuedMessage& msg);
    void DeliverMouseMessage(const QueuedMessage& msg);
    void CheckVSyncPacing(uint32_t now);
    // The desktop's screensaver settings and how long the user has been idle there; false when they
    // cannot be read (then the screensaver counts as disabled).
    virtual bool QueryScreenSaver(int& timeoutSeconds, bool& enabled, bool& running, uint32_t& idleMs);
    // Screensaver mode (AppScreenSaver.cpp): the filter starts from the pointer's place in a new
    // window, and sees every message before the window procedure (true: handled there).
    void StartScreenSaverFilter();
    bool FilterScreenSaverMessage(int window, unsigned message, uint32_t wParam, int32_t lParam);
    // The monitor's power level (-1 on, 1 low power, 2 off); false where the desktop cannot tell.
    virtual bool QueryMonitorPower(int& level);
    // In screensaver mode, turns a change of the monitor's power into a monitor-power system command.
    void PollMonitorPower(uint32_t now);
    // Keeps the desktop's screensaver off while loading, in full screen, or when power saving is barred.
    void UpdateScreenSaverInhibit();
    void CursorThreadBody();
    void CreateBuiltInCursors();
    void FreeBuiltInCursors();
    PlatformCursor* CursorForNumber(int n) const;
    // The user's pointer in picture coordinates (over the window, and where it went as it leaves);
    // true when it is over the main window's picture.
    virtual bool ReadPointer(int& x, int& y);
    // Hands the cursor thread the pointer's place in the window as the main thread last saw it.
    void PublishPointer();
    // Keeps the pointer's events coming to the window while a button is held outside it.
    void SetMouseCapture(bool on);
    void StartLoadingThread();
    void DumpRunStatistics();
    void CheckIdle(uint32_t now);
    bool IsDemoPlaying() const { return IsPlayingDemo(); }
};

// The one application object of the process; set at the end of its construction.
extern VexaAppBase* gVexaApp;

} // namespace Vexa
