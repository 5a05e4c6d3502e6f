#include "framework/crash/CrashHandler.h"

#include <cstring>
#include <mutex>

#include "framework/app/VexaAppBase.h"
#include "framework/crash/CrashAppInfo.h"
#include "framework/platform/CrashSignals.h"
#include "framework/platform/Paths.h"
#include "framework/platform/RegistryStore.h"
#include "framework/platform/SystemInfo.h"

#ifndef VEXA_DEFAULT_REPORT_HOST
#define VEXA_DEFAULT_REPORT_HOST ""
#endif

namespace Vexa {

const char* const kCrashReportSwitch = "--vexa-crash-report";
const char* const kReportHostSetting = "CrashReportHost";

namespace {

std::mutex sStateLock;
std::string sReportHost = VEXA_DEFAULT_REPORT_HOST;
bool sShowWindow = true;

// Runs inside the fault handler, guarded against faults and hangs: the application hides and
// falls silent, gives its debug text and form fields, and saves the run's demo.
size_t CollectAppInfo(char* buf, size_t capacity) {
    CrashAppInfo info;
    info.mStateFolder = StateFolder();
    info.mReportHost = sReportHost;
    info.mShowWindow = sShowWindow;
    info.mVideoDriver = CurrentVideoDriver();
    info.mAudioDriver = CurrentAudioDriver();
    if (VexaAppBase* app = gVexaApp) {
        // The settings' report server, read straight from the file: a fault may come before the
        // settings are read, and a replayed run must not stand in for this machine's choice.
        int type = 0;
        std::vector<uint8_t> bytes;
        if (!app->mRegKey.empty() && RegistryRead(app->mRegKey, kReportHostSetting, type, bytes) && type == REG_SZ) {
            info.mReportHost.assign(bytes.begin(), bytes.end());
            while (!info.mReportHost.empty() && info.mReportHost.back() == '\0') info.mReportHost.pop_back();
        }
        app->HideAndSilence();
        info.mHasApp = true;
        info.mProduct = app->mProdName;
        info.mVersion = app->mProductVersion;
        info.mDebugInfo = app->BuildDebugInfo();
        app->AddCrashReportFields(info.mFields);
        info.mDemoPlaying = app->IsPlayingDemo();
        info.mAttachmentPath = app->SaveDemoForCrashReport();
        std::string own = app->GetCrashAttachmentPath();
        if (!own.empty()) info.mAttachmentPath = own;
    }
    return EncodeCrashAppInfo(info, buf, capacity);
}

} // namespace

void SetCrashReportHost(const std::string& host) {
    std::lock_guard<std::mutex> lock(sStateLock);
    sReportHost = host;
}

std::string GetCrashReportHost() {
    std::lock_guard<std::mutex> lock(sStateLock);
    return sReportHost;
}

void SetCrashWindowShown(bool shown) { sShowWindow = shown; }

void InstallCrashReporter() { InstallCrashHandlers(kCrashReportSwitch, CollectAppInfo); }

bool IsCrashReportProcess(int argc, char** argv) {
    return argc >= 2 && std::strcmp(argv[1], kCrashReportSwitch) == 0;
}

} // namespace Vexa
