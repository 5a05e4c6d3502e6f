// The game's busiest frames, built through the game's own objects over the real media and drawn
// into an 800x600 opaque screen image: the play screen with a word on the board, heart bursts with
// their trails, the fuse's sparks and smoke, the pet and the texts; and the game-over sequence's
// explosion and veil. Each is reported as time per frame and as a multiple of one frame's memcpy
// measured in the same run, both in processor time of the drawing thread. Run from the build
// folder (the media folder beside the program).
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/VexaAppBase.h"
#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/graphics/display/SoftwareDisplay.h"
#include "framework/platform/PlatformWindow.h"
#include "framework/platform/Paths.h"
#include "game/core/Helpers.h"
#include "game/resources/ResourceRegistry.h"
#include "game/scene/SceneList.h"
#include "game/scene/SharedImages.h"
#include "game/screens/GameScreen.h"
#include "game/screens/ScreenState.h"

namespace {

constexpr int kW = 800, kH = 600;
constexpr float kFrame = 1.0f / 60;  // the frame step of a 60 Hz display

class BenchApp : public Vexa::VexaAppBase {
public:
    BenchApp() { mSingleInstanceEnabled = false; }
    void ShowFatalError(const std::string&) override {}
    void PlaySoundById(int) override {}
};

unsigned gSeed = 1;
int SeededRandom() {
    gSeed = gSeed * 1103515245u + 12345u;
    return int((gSeed >> 16) & 0x7FFF);
}

// The game screen over the real media, with the shared effect pictures as the board loads them.
class GameScene {
public:
    GameScene() {
        if (!Vexa::FileExists("media/level1/wordlist.fb")) mSkip = "run from the build folder (no media folder here)";
        gSeed = 1;
        mOldRandom = SetRandomSource(&SeededRandom);
        TheSceneList().mObjects.DeleteAll();
        mRegistry = std::make_unique<ResourceRegistry>(&mApp);
        gResourceRegistry = mRegistry.get();
        const char* shared[] = {"global/paw", "global/star", "global/spark", "global/smoke", "global/yellowstar"};
        for (int i = 0; i < 5; ++i) {
            mRegistry->Load(shared[i], RESOURCE_IMAGE);
            SharedImages[i] = mRegistry->GetImage(shared[i]);
        }
        mScreen = std::make_unique<GameScreen>();
        mImage = std::make_unique<Vexa::MemoryImage>(nullptr);
        mImage->Create(kW, kH);
        mImage->FillRect(Vexa::Rect(0, 0, kW, kH), Vexa::Color::Black(), 0);
        mImage->SetImageMode(false, false);
    }
    ~GameScene() {
        mScreen.reset();
        TheSceneList().mObjects.DeleteAll();
        for (int i = 0; i < 5; ++i) SharedImages[i] = nullptr;
        gResourceRegistry = nullptr;
        mRegistry.reset();
        SetRandomSource(mOldRandom);
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) Step();
    }
    void Step() {
        TheSceneList().UpdateAll(kFrame);
        mScreen->Update(kFrame);
    }
    // A press and release on a letter of the grid, a frame each.
    void Click(char letter) {
        const int cell = letter - 'A';
        TheSceneList().mMouseX = 25 + 30 * (cell % 9) + 5;
        TheSceneList().mMouseY = 352 + 29 * (cell / 9) + 10;
        TheSceneList().mLeftDown = true;
        Step();
        TheSceneList().mLeftDown = false;
        Step();
    }
    __attribute__((noinline)) void Draw() {
        Vexa::Graphics g(mTarget ? mTarget : mImage.get());
        if (mTarget) {
            // As the widget manager sets it up for a 3D screen.
            g.SetLinearBlend(true);
            g.SetFastStretch(false);
        }
        TheSceneList().DrawLayers(&g, 0, 199);
        TheSceneList().DrawLayers(&g, 200, 10000);
    }
    int Objects() const { return TheSceneList().mObjects.Count(); }

    std::string mSkip;
    BenchApp mApp;
    std::unique_ptr<ResourceRegistry> mRegistry;
    std::unique_ptr<GameScreen> mScreen;
    std::unique_ptr<Vexa::MemoryImage> mImage;
    Vexa::Image* mTarget = nullptr;  // the 3D display's screen, when drawn there
    RandomSource mOldRandom = nullptr;
};

// The processor time of this thread: on a shared machine, wall time also counts the others' work.
double ThreadSeconds() {
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The processor time of the whole process: a software rasteriser draws on threads of its own.
double ProcessSeconds() {
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Seconds of processor time for one copy of an 800x600 frame, measured now.
double FrameCopySeconds() {
    std::vector<uint32_t> a(size_t(kW) * kH, 0xFF123456), b(a.size());
    const int n = 200;
    const double start = ThreadSeconds();
    for (int i = 0; i < n; ++i) {
        std::memcpy(b.data(), a.data(), a.size() * 4);
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    return (ThreadSeconds() - start) / n;
}

// One timed frame, apart so that an instruction counter can count only these
// (valgrind --tool=callgrind --toggle-collect='*TimedDraw*').
__attribute__((noinline)) void TimedDraw(GameScene& scene) {
    scene.Draw();
    benchmark::DoNotOptimize(scene.mImage->mBits.get());
}

// finish waits until the frame is really drawn (the graphics card works on after the calls return).
// ms/frame is the drawing thread's processor time; wall_ms/frame and process_ms/frame count the
// card's work too, wherever it runs.
void DrawFrames(benchmark::State& state, GameScene& scene, const std::function<void()>& finish = {}) {
    if (!scene.mSkip.empty()) {
        state.SkipWithError(scene.mSkip.c_str());
        return;
    }
    scene.Draw();  // the first frame builds the pictures' run tables
    const double copyBefore = FrameCopySeconds();
    const double start = ThreadSeconds();
    const double processStart = ProcessSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        TimedDraw(scene);
        if (finish) finish();
    }
    const double frames = double(state.iterations());
    const double perFrame = (ThreadSeconds() - start) / frames;
    const double copy = (copyBefore + FrameCopySeconds()) / 2;
    state.counters["ms/frame"] = perFrame * 1e3;
    state.counters["wall_ms/frame"] =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count() * 1e3 / frames;
    state.counters["process_ms/frame"] = (ProcessSeconds() - processStart) * 1e3 / frames;
    state.counters["frame_copies"] = perFrame / copy;
    state.counters["objects"] = scene.Objects();
}

// The busiest play frame: the word's letters clicked in a burst (hearts with trails), a few wrong
// ones (marks, a faster fuse), the fuse tip sparking and smoking, the pet about.
void BusiestPlay(GameScene& scene) {
    scene.Run(3.0f);  // the tiles fly in
    const char* word = scene.mScreen->mCurrentWord;
    for (int i = 0; word[i] && i < 6; ++i)
        if (word[i] >= 'A' && word[i] <= 'Z') scene.Click(word[i]);
    for (char wrong = 'A'; wrong <= 'Z'; ++wrong)
        if (!std::strchr(word, wrong)) {
            scene.Click(wrong);
            break;
        }
    scene.Run(0.25f);  // the trails at their longest
}

void BM_GameFrame_Busiest(benchmark::State& state) {
    GameScene scene;
    BusiestPlay(scene);
    DrawFrames(state, scene);
}

// The same frame drawn by the 3D path into the screen's target texture (an X display is needed:
// run under xvfb-run, where Mesa's llvmpipe rasterises on the processor).
void BM_GameFrame_Busiest3D(benchmark::State& state) {
    // The scene's application shuts the platform's video down when it goes: the window and the
    // display live inside it.
    GameScene scene;
    auto window = std::make_unique<Vexa::PlatformWindow>("bench", kW, kH, false, -1, -1);
    if (!Vexa::PlatformHasDisplay() || !window->IsValid()) {
        state.SkipWithError("needs an X display (run under xvfb-run)");
        return;
    }
    auto display = std::make_unique<Vexa::SoftwareDisplay>();
    display->Set3D(true);
    if (display->InitDisplay(window.get(), kW, kH, true) != Vexa::RESULT_OK) {
        state.SkipWithError(display->GetErrorText().c_str());
        return;
    }
    BusiestPlay(scene);
    scene.mTarget = display->GetScreenImage();
    DrawFrames(state, scene, [&display] { display->GetD3D()->Finish(); });
    scene.mTarget = nullptr;
    display.reset();
    window.reset();
}

// The game-over sequence: the bomb goes off, then a frame `seconds` later.
void GameOverFrame(benchmark::State& state, float seconds) {
    GameScene scene;
    scene.Run(3.0f);
    scene.mScreen->mFuseTarget = scene.mScreen->mFuseLevel = -1;
    scene.Step();
    scene.Run(seconds);
    DrawFrames(state, scene);
}

void BM_GameFrame_Explosion1s(benchmark::State& s) { GameOverFrame(s, 1.0f); }
void BM_GameFrame_Explosion3s(benchmark::State& s) { GameOverFrame(s, 3.0f); }
void BM_GameFrame_Darkening(benchmark::State& s) { GameOverFrame(s, 5.5f); }
void BM_GameFrame_UnderVeil(benchmark::State& s) { GameOverFrame(s, 8.0f); }

BENCHMARK(BM_GameFrame_Busiest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame_Busiest3D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame_Explosion1s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame_Explosion3s)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame_Darkening)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrame_UnderVeil)->Unit(benchmark::kMillisecond);

} // namespace
