#include "engine/app/App.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/app/DesktopWindow.h"
#include "engine/app/FirstScreenAhead.h"
#include "engine/app/FrameLoop.h"
#include "engine/app/ProcessSetup.h"
#include "engine/app/QuitSignals.h"
#include "engine/app/SceneDump.h"
#include "engine/app/Script.h"
#include "engine/app/StartupTrace.h"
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
#include "engine/render/RasterAhead.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SoftRenderer.h"
#include "engine/render/WholeFrameAhead.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ValueAhead.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

AppOptions gOptions;
App::FirstScreenOf gFirstScreen;
std::filesystem::path gDataFolder;
SDL_Window* gWindow = nullptr;
std::vector<Vec2> gReleases;  // taps pressed this frame, released in the next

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

// What SDL starts with: the window and its events. No timer thread (the game sets no SDL timers; SDL would
// start one itself for the first), and sound starts with the first sound (AudioDevice).
constexpr uint32_t kSdlParts = SDL_INIT_VIDEO | SDL_INIT_EVENTS;

// Another thread's news for a resting loop: an event of our own in SDL's queue ends the wait.
Uint32 gWakeEvent = static_cast<Uint32>(-1);
void PostWake() {
    SDL_Event e{};
    e.type = gWakeEvent;
    SDL_PushEvent(&e);
}

}  // namespace

void App::SetFirstScreen(FirstScreenOf plan) {
    gFirstScreen = std::move(plan);
}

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
    const SDL_Keycode sym = Input::SdlKeyOf(key);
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
    StartupTrace::Mark("main");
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
    // The data folder, the resources and the stored preferences need no SDL: with them the window's size
    // is known, and what the first frame needs (its files parsed, the window's icon and background drawn,
    // the fonts opened) is prepared on other threads while SDL starts, which is mostly waiting on the
    // display server.
    gDataFolder = ChooseDataFolder(productName);
    std::error_code ec;
    std::filesystem::create_directories(gDataFolder, ec);
    if (ec)  // the game goes on; what the child changes is kept for this run only
        std::fprintf(stderr, "tinsu: cannot make the data folder %s (%s); settings will not be kept\n",
                     gDataFolder.c_str(), ec.message().c_str());
    Resources::SetPackagedRoot(ChooseResources());
    Resources::SetBundleRoot(gDataFolder / "resources");
    Prefs::Open(gDataFolder / "prefs.json");
    struct DropAhead {  // what no one took is not left drawing or open when the run ends, however it ends
        ~DropAhead() {
            RasterAhead::Clear();
            FontSet::DropAhead();
            ValueAhead::Clear();
            WholeFrameAhead::Clear();
        }
    } dropAhead;
    const FirstScreen first = gFirstScreen ? gFirstScreen(gOptions) : FirstScreen{};
    ValueAhead::Start(first.files);
    FontSet::OpenDefaultsAhead();  // first: it readies SDL's memory functions for the workers
    int plannedW = 0, plannedH = 0;
    const bool planned = DesktopWindow::PlannedSize(gOptions, productName, plannedW, plannedH);
    // The first screen's templates are read, its background and the icon started, and the buffer of a
    // window's first frame made (it is drawn whole; a headless one in a surface of SDL's), on a worker: SDL
    // starts meanwhile. Nothing else reads templates, rasters or that buffer until it is done (joined below).
    std::future<void> pictures =
        std::async(std::launch::async, [&first, planned, plannedW, plannedH, options = gOptions] {
            if (planned) FirstScreenAhead::Start(first.templates, plannedW, plannedH);
            DesktopWindow::DrawIconAhead(options);
            if (planned && !options.headless) WholeFrameAhead::Make(plannedW, plannedH);
            SDL_TLSCleanup();  // SDL keeps an error text per thread; this thread is not SDL's own
        });
    StartupTrace::Mark("drawing ahead started");

    if (!ProcessSetup::InitSdl(kSdlParts)) {
        if (gOptions.headless) {
            std::fprintf(stderr, "tinsu: cannot start SDL: %s\n", SDL_GetError());
            return 1;
        }
        std::fprintf(stderr, "tinsu: no display (%s), running headless\n", SDL_GetError());
        gOptions.headless = true;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (!ProcessSetup::InitSdl(kSdlParts)) {
            std::fprintf(stderr, "tinsu: cannot start SDL: %s\n", SDL_GetError());
            return 1;
        }
    }

    pictures.get();
    StartupTrace::Mark("SDL started");
    if (const char* driver = SDL_GetCurrentVideoDriver();
        !gOptions.headless && driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
        // SDL fell back to drawing nowhere: the display named in the environment did not answer.
        std::fprintf(stderr, "tinsu: no display answered, running headless\n");
        gOptions.headless = true;
    }

    if (std::string why; !FontSet::MainFontOpens(why)) {
        std::fprintf(stderr, "tinsu: %s; cannot show the game\n", why.c_str());
        SDL_Quit();
        return 1;
    }
    StartupTrace::Mark("main font checked");
    AudioDevice::OpenOnFirstSound(gOptions.headless);  // no mixer thread while nothing has sounded
    if (gOptions.seed) Random::Seed(*gOptions.seed);
    Time::Reset(gOptions.fixedClock);
    Quit::Reset();
    gWakeEvent = SDL_RegisterEvents(1);
    if (gWakeEvent != static_cast<Uint32>(-1)) Pacing::SetWakeHook(PostWake);
    QuitSignals::Install();  // a resting loop hears SIGINT and SIGTERM at once

    // Our own compositor on the window's surface draws this 2D game fast enough and keeps GL (and its tens
    // of MiB) out of the process; SDL_RENDER_DRIVER in the environment still picks an SDL renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    const bool software = !std::getenv("SDL_RENDER_DRIVER");

    int result = 0;
    gWindow = DesktopWindow::Open(gOptions, productName);
    StartupTrace::Mark("window open");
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
            FrameLoop loop(*renderer, gWindow, gOptions, gReleases,
                           !(gOptions.headless && gOptions.fixedClock), own);
            auto capture = std::make_unique<DesktopScreenCapture>();
            capture->SetCaptureFunction(
                [&loop](const std::filesystem::path& f) { return loop.Capture(f); });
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
                StartupTrace::Mark("renderer ready");
                const bool built = buildFirstScene(scene);
                StartupTrace::Mark("first scene built");
                if (!built) {
                    // A blank window that exits 0 would hide a broken install from whoever started it.
                    std::fprintf(stderr,
                                 "tinsu: the first scene could not be loaded; is --resources right?\n");
                    result = 1;
                } else {
                    loop.Run(scene, script.get());
                    if (HttpClient* http = HttpClient::Existing()) http->CancelAll();  // nothing left running
                    scene.SendApplicationPause(true);  // leaving is a pause too: the game saves its state
                    if (!gOptions.dump.empty()) FrameLoop::WriteDump(scene, gOptions.dump);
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
