#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/app/DesktopWindow.h"
#include "engine/app/ProcessSetup.h"
#include "engine/app/SceneDump.h"
#include "engine/app/Script.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioDevice.h"
#include "engine/device/DesktopAdsSdk.h"
#include "engine/device/DesktopAndroidBridge.h"
#include "engine/device/DesktopScreenCapture.h"
#include "engine/device/Quit.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/random/Random.h"
#include "engine/render/FontSet.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

AppOptions gOptions;
std::filesystem::path gDataFolder;
SDL_Window* gWindow = nullptr;
std::vector<Vec2> gReleases;  // taps pressed this frame, released in the next
const Color kBackground{0.99f, 0.95f, 0.85f, 1};

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

std::filesystem::path ChooseDataFolder(const std::string& productName) {
    if (!gOptions.dataDir.empty()) return gOptions.dataDir;
    if (char* pref = SDL_GetPrefPath("Tinsu", productName.c_str())) {
        std::filesystem::path p(pref);
        SDL_free(pref);
        return p;
    }
    return std::filesystem::current_path() / "tinsu-data";
}

std::filesystem::path ChooseResources() {
    if (!gOptions.resources.empty()) return gOptions.resources;
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path dir(base);
        SDL_free(base);
        // Beside the executable (a build folder), or where an install puts them (<prefix>/share/tinsu).
        for (const auto& p : {dir / "resources", dir / ".." / "share" / "tinsu" / "resources"})
            if (std::filesystem::is_directory(p)) return p.lexically_normal();
    }
    return std::filesystem::current_path() / "resources";
}

std::optional<Rect> DesignBoundsOf(const Node& node) {
    if (!node.HasRect()) return std::nullopt;
    return UiSystem::Get().DesignBounds(node);
}

// Another thread's news for a resting loop: an event of our own in SDL's queue ends the wait.
Uint32 gWakeEvent = static_cast<Uint32>(-1);
void PostWake() {
    SDL_Event e{};
    e.type = gWakeEvent;
    SDL_PushEvent(&e);
}

class Loop {
public:
    // `partial`: the target keeps its pixels, so a frame redraws only what changed.
    Loop(Renderer& renderer, bool paced, bool partial)
        : renderer_(renderer), paced_(paced), partial_(partial) {}

    void Run(Scene& scene, ScriptRunner* script) {
        ScriptRunner::Hooks hooks;
        hooks.pointer = [](Vec2 p, bool down) { App::PostPointer(p, down); };
        hooks.key = [](const std::string&) { App::PostBackKey(); };
        hooks.shot = [this](const std::string& f) { pendingShots_.push_back(f); };
        hooks.dump = [&scene](const std::string& f) { WriteDump(scene, f); };
        hooks.quit = [] { Quit::RequestQuit(); };

        UiSystem& ui = UiSystem::Get();
        long long frames = 0;
        uint64_t next = SDL_GetPerformanceCounter();
        const uint64_t freq = SDL_GetPerformanceFrequency();
        while (!Quit::IsQuitRequested()) {
            if (script) script->Step(Time::time(), Time::frameCount(), hooks);
            PollEvents(scene);
            for (Vec2 p : gReleases)
                App::PostPointer(p, false);  // polled next frame: press and release apart
            gReleases.clear();
            Input::BeginFrame();
            Vec2 output = renderer_.OutputSize();
            ui.SetScreenSize(output);
            if (gWindow) {
                int w = 0, h = 0;
                SDL_GetWindowSize(gWindow, &w, &h);
                if (w > 0 && h > 0) Input::SetPixelScale({output.x / float(w), output.y / float(h)});
            }
            ui.ProcessInput(scene);
            scene.TickFrame();
            TickAds();
            ui.Layout(scene);
            ++frames;
            bool last = gOptions.frames > 0 && frames >= gOptions.frames;
            bool wantShot = !pendingShots_.empty() || (last && !gOptions.screenshot.empty());
            bool drew = false;
            if (frames == 1 || wantShot || ui.NeedsRedraw()) {
                drew = true;
                if (partial_) {
                    drew = ui.DrawChanged(scene, renderer_, kBackground, shown_);
                } else {
                    ui.Draw(scene, renderer_, &kBackground);
                }
                for (const auto& f : pendingShots_) renderer_.SaveScreenshot(f);
                pendingShots_.clear();
                if (last && !gOptions.screenshot.empty()) renderer_.SaveScreenshot(gOptions.screenshot);
                if (drew && partial_)
                    renderer_.PresentRects(shown_);
                else if (drew)
                    renderer_.Present();
                if (frames == 1 && std::getenv("TINSU_TRACE_STARTUP"))  // read by bench/measure_window.py
                    std::fprintf(stderr, "tinsu: first frame drawn\n");
            }
            scene.EndFrame();
            // A change is on disk a moment after it is made, not only at pause and exit.
            Prefs::Instance().SaveIfDue(double(SDL_GetTicks64()) / 1000.0);
            if (Prefs::Instance().IsDirty()) Pacing::WantFrameWithin(Prefs::kSaveDelay);  // a rest must not delay it
            if (last) break;
            quietFrames_ = drew || Input::AnyEvent() ? 0 : quietFrames_ + 1;
            if (paced_)
                Pace(scene, next, freq);
            else
                GiveNetworkTime();
        }
    }

    // A headless run on the virtual clock does not wait between frames, so the answers of requests in
    // flight would come many frames late; it gives them up to one frame of real time instead.
    static void GiveNetworkTime() {
        HttpClient* http = HttpClient::Existing();
        if (http && http->InFlight() > 0) http->WaitForActivity(1000 / std::max(1, Time::targetFrame()));
    }

    // Waits for the next frame. At rest (nothing drawn and no input for a few frames) the loop sleeps until
    // input or the earliest work that is due (a delayed call, a routine's wait, a frame asked for through
    // Pacing), and never wakes more often than the resting rate: the screen does not change, so nobody sees
    // the difference, while waking the process sixty times a second is most of what an idle game costs. The
    // frame after a rest moves the clock by the whole rest, so fixed steps and timers come due on time, and
    // the first change is drawn at the full rate again. Game time on the virtual clock follows frames, so
    // that clock never rests.
    void Pace(const Scene& scene, uint64_t& next, uint64_t freq) {
        int rate = std::max(1, Time::targetFrame());
        bool resting = quietFrames_ >= kQuietFrames && !Time::IsVirtual() && rate > kRestingRate;
        if (resting) {
            Rest(scene, next, freq);
            return;
        }
        next += freq / static_cast<uint64_t>(rate);
        uint64_t now = SDL_GetPerformanceCounter();
        if (now >= next) {
            if (now - next > freq / 4) next = now;  // fell far behind (a stall): do not try to catch up
            return;
        }
        SDL_Delay(static_cast<Uint32>((next - now) * 1000 / freq));
    }

    void Rest(const Scene& scene, uint64_t& next, uint64_t freq) {
        uint64_t now = SDL_GetPerformanceCounter();
        double spent = now > next ? double(now - next) / double(freq) : 0.0;  // this frame's own work
        double wait = std::max(std::min(scene.NextDueIn(), Pacing::TakeWanted()), 1.0 / kRestingRate);
        int ms = static_cast<int>(std::ceil(std::clamp(wait - spent, 0.0, Time::kMaxRestDelta) * 1000));
        int got = SDL_WaitEventTimeout(nullptr, ms);
        Time::NoteRested();
        next = SDL_GetPerformanceCounter();
        if (got == 1) quietFrames_ = 0;  // input: the next frames at the full rate
    }

    static void WriteDump(const Scene& scene, const std::string& file) {
        SceneDump::Write(file, scene, UiSystem::Get().DesignSize(), DesignBoundsOf);
    }

    Renderer& Output() { return renderer_; }

    // Hands the ads SDK its due work; on the virtual clock its events are in before the next frame, so a
    // run repeats frame for frame.
    static void TickAds() {
        AdsSdk& ads = AdsSdk::Current();
        ads.Tick(Time::time());
        if (Time::IsVirtual()) ads.WaitIdle();
    }

private:
    void PollEvents(Scene& scene) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    Quit::RequestQuit();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    Pause(scene, true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    Pause(scene, false);
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_MINIMIZED:
                            Pause(scene, true);
                            break;
                        case SDL_WINDOWEVENT_RESTORED:
                            Pause(scene, false);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                            scene.SendApplicationFocus(true);
                            break;
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                            scene.SendApplicationFocus(false);
                            break;
                        case SDL_WINDOWEVENT_EXPOSED:
                            UiSystem::Get().SetDirty();
                            break;  // shown again: all of it
                        default:
                            break;
                    }
                    break;
                default:
                    break;
            }
            DesktopWindow::HandleEvent(e);  // F11, and the placement kept for the next launch
            Input::HandleEvent(e);
        }
    }

    void Pause(Scene& scene, bool paused) {
        if (paused == paused_) return;
        paused_ = paused;
        scene.SendApplicationPause(paused);
        if (paused) Prefs::Instance().Save();
    }

    Renderer& renderer_;
    bool paced_;
    bool partial_;
    std::vector<Rect> shown_;                // the pixel rects the last frame drew
    static constexpr int kQuietFrames = 8;   // frames without drawing or input before resting
    static constexpr int kRestingRate = 20;  // frames a second at rest
    int quietFrames_ = 0;
    bool paused_ = false;
    std::vector<std::string> pendingShots_;
};

}  // namespace

const AppOptions& App::Options() {
    return gOptions;
}
const std::filesystem::path& App::DataFolder() {
    return gDataFolder;
}

void App::PostPointer(Vec2 design, bool down) {
    // SDL's mouse events are in window units; the UI's screen is the drawable's pixels.
    Vec2 px = UiSystem::Get().DesignToScreen(design);
    if (gWindow) {
        int w = 0, h = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(gWindow, &w, &h);
        SDL_GetWindowSizeInPixels(gWindow, &dw, &dh);
        if (dw > 0 && dh > 0) px = {px.x * w / dw, px.y * h / dh};
    }
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = ToPixel(px.x);  // a script may tap far outside the screen
    motion.motion.y = ToPixel(px.y);
    motion.motion.state = down ? 0 : SDL_BUTTON_LMASK;
    SDL_PushEvent(&motion);
    SDL_Event button{};
    button.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    button.button.button = SDL_BUTTON_LEFT;
    button.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    button.button.clicks = 1;
    button.button.x = motion.motion.x;
    button.button.y = motion.motion.y;
    SDL_PushEvent(&button);
}

void App::PostTap(Vec2 design) {
    PostPointer(design, true);
    gReleases.push_back(design);
}

void App::PostBackKey() {
    PostKey(KeyCode::Back);
}

void App::PostKey(KeyCode key) {
    SDL_Keycode sym = SDLK_ESCAPE;
    switch (key) {
        case KeyCode::Enter:
            sym = SDLK_RETURN;
            break;
        case KeyCode::Space:
            sym = SDLK_SPACE;
            break;
        case KeyCode::Left:
            sym = SDLK_LEFT;
            break;
        case KeyCode::Right:
            sym = SDLK_RIGHT;
            break;
        case KeyCode::Up:
            sym = SDLK_UP;
            break;
        case KeyCode::Down:
            sym = SDLK_DOWN;
            break;
        case KeyCode::Tab:
            sym = SDLK_TAB;
            break;
        default:
            break;
    }
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
        SDL_PushEvent(&e);
    }
}

void App::PostDrag(Vec2 design) {
    Vec2 px = UiSystem::Get().DesignToScreen(design);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = ToPixel(px.x);
    motion.motion.y = ToPixel(px.y);
    motion.motion.state = SDL_BUTTON_LMASK;
    SDL_PushEvent(&motion);
}

int App::Run(int argc, char** argv, const std::string& productName, const SceneBuilder& buildFirstScene) {
    ProcessSetup::TuneMemory();
    std::string error;
    auto parsed = AppOptions::Parse(std::vector<std::string>(argv, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "tinsu: %s\n%s", error.c_str(), AppOptions::Usage());
        return 2;
    }
    gOptions = *parsed;
    if (gOptions.soak > 0) {  // a soak run is repeatable: virtual clock, and it ends when its frames do
        gOptions.fixedClock = true;
        gOptions.frames = gOptions.soak;
    }
    if (gOptions.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }

    std::unique_ptr<ScriptRunner> script;
    if (!gOptions.script.empty()) {
        std::ifstream in(gOptions.script, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto commands = in ? ParseScript(text.str(), error) : std::nullopt;
        if (!in) error = "cannot read " + gOptions.script;
        if (!commands) {
            std::fprintf(stderr, "tinsu: script: %s\n", error.c_str());
            return 2;
        }
        script = std::make_unique<ScriptRunner>(std::move(*commands));
    }

    if (!gOptions.headless && !HasDisplay()) {
        std::fprintf(stderr, "tinsu: no display found, running headless\n");
        gOptions.headless = true;
    }
    if (gOptions.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (!ProcessSetup::InitSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER)) {
        if (gOptions.headless) {
            std::fprintf(stderr, "tinsu: cannot start SDL: %s\n", SDL_GetError());
            return 1;
        }
        std::fprintf(stderr, "tinsu: no display (%s), running headless\n", SDL_GetError());
        gOptions.headless = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!ProcessSetup::InitSdl(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER)) {
            std::fprintf(stderr, "tinsu: cannot start SDL: %s\n", SDL_GetError());
            return 1;
        }
    }

    if (const char* driver = SDL_GetCurrentVideoDriver();
        !gOptions.headless && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        // SDL fell back to drawing nowhere: the display named in the environment did not answer.
        std::fprintf(stderr, "tinsu: no display answered, running headless\n");
        gOptions.headless = true;
    }

    gDataFolder = ChooseDataFolder(productName);
    std::error_code ec;
    std::filesystem::create_directories(gDataFolder, ec);
    if (ec)  // the game goes on; what the child changes is kept for this run only
        std::fprintf(stderr, "tinsu: cannot make the data folder %s (%s); settings will not be kept\n",
                     gDataFolder.c_str(), ec.message().c_str());
    Resources::SetPackagedRoot(ChooseResources());
    Resources::SetBundleRoot(gDataFolder / "resources");
    if (std::string why; !FontSet::MainFontOpens(why)) {
        std::fprintf(stderr, "tinsu: %s; cannot show the game\n", why.c_str());
        SDL_Quit();
        return 1;
    }
    Prefs::Open(gDataFolder / "prefs.json");
    AudioDevice::OpenOnFirstSound(gOptions.headless);  // no mixer thread while nothing has sounded
    if (gOptions.seed) Random::Seed(*gOptions.seed);
    Time::Reset(gOptions.fixedClock);
    Quit::Reset();
    gWakeEvent = SDL_RegisterEvents(1);
    if (gWakeEvent != static_cast<Uint32>(-1)) Pacing::SetWakeHook(PostWake);

    // Our own compositor on the window's surface draws this 2D game fast enough and keeps GL (and its tens
    // of MiB) out of the process; SDL_RENDER_DRIVER in the environment still picks an SDL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool software = !std::getenv("SDL_RENDER_DRIVER");

    int result = 0;
    gWindow = DesktopWindow::Open(gOptions, productName);
    SDL_Renderer* native = nullptr;
    std::unique_ptr<Renderer> renderer;
    bool own = false;  // our compositor: the window's surface keeps its pixels between frames
    if (gWindow && !software) {
        native = SDL_CreateRenderer(gWindow, -1, 0);
        if (native) {
            SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
            renderer = std::make_unique<SdlRenderer>(native);
        }
    }
    if (gWindow && !renderer) {
        renderer = SoftRenderer::ForWindow(gWindow);
        own = renderer != nullptr;
    }
    if (!renderer) {
        std::fprintf(stderr, "tinsu: cannot open a window: %s\n", SDL_GetError());
        result = 1;
    } else {
        {
            // A headless run on the virtual clock goes as fast as it can; everything else keeps time.
            Loop loop(*renderer, !(gOptions.headless && gOptions.fixedClock), own);
            auto capture = std::make_unique<DesktopScreenCapture>();
            capture->SetCaptureFunction(
                [&loop](const std::filesystem::path& f) { return loop.Output().SaveScreenshot(f); });
            ScreenCapture::SetCurrent(std::move(capture));
            // Headless runs (tests, scripts) record web links but open no browser.
            AndroidBridge::SetCurrent(
                gOptions.headless ? std::make_unique<DesktopAndroidBridge>([](const std::string& url) {
                    Log::Info("android bridge: headless, not opening \"" + url + "\"");
                    return true;
                })
                                  : std::make_unique<DesktopAndroidBridge>());
            AdsSdk::SetCurrent(std::make_unique<DesktopAdsSdk>());
            UiSystem::Get().SetRenderer(&loop.Output());
            UiSystem::Get().SetScreenSize(loop.Output().OutputSize());  // the UI root's design size needs it
            {
                Scene scene;
                if (!buildFirstScene(scene)) {
                    // A blank window that exits 0 would hide a broken install from whoever started it.
                    std::fprintf(stderr,
                                 "tinsu: the first scene could not be loaded; is --resources right?\n");
                    result = 1;
                } else {
                    loop.Run(scene, script.get());
                    if (HttpClient* http = HttpClient::Existing()) http->CancelAll();  // nothing left running
                    scene.SendApplicationPause(true);  // leaving is a pause too: the game saves its state
                    if (!gOptions.dump.empty()) Loop::WriteDump(scene, gOptions.dump);
                }
            }
            AdsSdk::SetCurrent(nullptr);  // its thread ends before the managers its events reach
            AndroidBridge::SetCurrent(nullptr);
            UiSystem::Get().SetRenderer(nullptr);
            ScreenCapture::SetCurrent(nullptr);
        }
        renderer.reset();
        if (native) SDL_DestroyRenderer(native);
    }
    DesktopWindow::Close();  // the window's last placement goes into the preferences saved here
    Prefs::Instance().Save();
    AudioDevice::SetCurrent(nullptr);  // close the mixer while SDL is still up
    if (gWindow) SDL_DestroyWindow(gWindow);
    gWindow = nullptr;
    Pacing::SetWakeHook(nullptr);
    SDL_Quit();
    return result != 0 ? result : Quit::ExitCode();
}

}  // namespace engine
