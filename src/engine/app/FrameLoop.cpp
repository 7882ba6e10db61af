#include "engine/app/FrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/app/App.h"
#include "engine/app/DesktopWindow.h"
#include "engine/app/SceneDump.h"
#include "engine/app/Script.h"
#include "engine/app/StartupTrace.h"
#include "engine/app/XEventWait.h"
#include "engine/device/AdsSdk.h"
#include "engine/device/Quit.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RasterAhead.h"
#include "engine/render/WholeFrameAhead.h"
#include "engine/scene/Scene.h"
#include "engine/scene/ValueAhead.h"
#include "engine/time/FramePacer.h"
#include "engine/time/Pacing.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

const Color kBackground{0.99f, 0.95f, 0.85f, 1};

std::optional<Rect> DesignBoundsOf(const Node& node) {
    if (!node.HasRect()) return std::nullopt;
    return UiSystem::Get().DesignBounds(node);
}

}  // namespace

FrameLoop::FrameLoop(Renderer& renderer, SDL_Window* window, const AppOptions& options,
                     std::vector<Vec2>& releases, bool paced, bool partial)
    : renderer_(renderer),
      window_(window),
      options_(options),
      releases_(releases),
      paced_(paced),
      partial_(partial) {}

FrameLoop::~FrameLoop() = default;

void FrameLoop::Run(Scene& scene, ScriptRunner* script) {
    ScriptRunner::Hooks hooks;
    hooks.pointer = [](Vec2 p, bool down) { App::PostPointer(p, down); };
    hooks.key = [](const std::string&) { App::PostBackKey(); };
    hooks.shot = [this](const std::string& f) { pendingShots_.push_back(f); };
    hooks.dump = [&scene](const std::string& f) { WriteDump(scene, f); };
    hooks.quit = [] { Quit::RequestQuit(); };

    UiSystem& ui = UiSystem::Get();
    scene_ = &scene;
    long long frames = 0;
    uint64_t next = SDL_GetPerformanceCounter();
    const uint64_t freq = SDL_GetPerformanceFrequency();
    while (!Quit::IsQuitRequested()) {
        if (script) {
            script->Step(Time::time(), Time::frameCount(), hooks);
            Pacing::WantFrameWithin(script->DueIn(Time::time()));  // a resting loop wakes for its waits
        }
        PollEvents(scene);
        for (Vec2 p : releases_) App::PostPointer(p, false);  // polled next frame: press and release apart
        releases_.clear();
        Input::BeginFrame();
        Vec2 output = renderer_.OutputSize();
        ui.SetScreenSize(output);
        if (window_) {
            int w = 0, h = 0;
            SDL_GetWindowSize(window_, &w, &h);
            if (w > 0 && h > 0) Input::SetPixelScale({output.x / float(w), output.y / float(h)});
        }
        ui.ProcessInput(scene);
        scene.TickFrame();
        TickAds();
        ui.Layout(scene);
        ++frames;
        bool last = options_.frames > 0 && frames >= options_.frames;
        bool wantShot = !pendingShots_.empty() || (last && !options_.screenshot.empty());
        bool drew = false;
        if (frames == 1 || wantShot || ui.NeedsRedraw()) {
            drew = true;
            // A frame read back is drawn whole on a target that keeps no copy of itself; so is the first,
            // which is shown all at once when the window appears.
            const bool keepWhole = (wantShot || frames == 1) && !renderer_.KeepsWholeFrame();
            if (keepWhole) {
                renderer_.KeepWholeFrame(true);
                ui.SetDirty();
            }
            if (frames == 1) StartupTrace::Mark("first frame laid out");
            if (partial_) {
                drew = ui.DrawChanged(scene, renderer_, kBackground, shown_);
            } else {
                ui.Draw(scene, renderer_, &kBackground);
            }
            if (frames == 1) StartupTrace::Mark("first frame painted");
            for (const auto& f : pendingShots_) renderer_.SaveScreenshot(f);
            pendingShots_.clear();
            if (last && !options_.screenshot.empty()) renderer_.SaveScreenshot(options_.screenshot);
            if (frames == 1) DesktopWindow::Reveal();  // shown with the menu drawn, never empty
            if (drew && partial_)
                renderer_.PresentRects(shown_);
            else if (drew)
                renderer_.Present();
            if (keepWhole) renderer_.KeepWholeFrame(false);
            if (frames == 1) FirstFrameShown();
        }
        scene.EndFrame();
        // A change is on disk a moment after it is made, not only at pause and exit.
        Prefs::Instance().SaveIfDue(double(SDL_GetTicks64()) / 1000.0);
        if (Prefs::Instance().IsDirty())
            Pacing::WantFrameWithin(Prefs::kSaveDelay);  // a rest must not delay it
        if (last) break;
        if (paced_)
            Pace(scene, (drew && !(partial_ && ui.DrewOnSchedule())) || Input::AnyEvent(), next, freq);
        else
            GiveNetworkTime();
    }
    scene_ = nullptr;
}

bool FrameLoop::Capture(const std::filesystem::path& file) {
    if (renderer_.KeepsWholeFrame() || !scene_) return renderer_.SaveScreenshot(file);
    // Drawn whole now, saved, shown (the window then shows what the painter remembers drawing).
    renderer_.KeepWholeFrame(true);
    UiSystem::Get().Draw(*scene_, renderer_, &kBackground);
    const bool saved = renderer_.SaveScreenshot(file);
    renderer_.Present();
    renderer_.KeepWholeFrame(false);
    return saved;
}

void FrameLoop::FirstFrameShown() {
    StartupTrace::Mark("first frame drawn");  // bench/measure_window.py reads it
    if (StartupTrace::Enabled()) {
        RasterAhead::Tally rasters = RasterAhead::Counts();
        ValueAhead::Tally files = ValueAhead::Counts();
        std::fprintf(stderr,
                     "tinsu: startup rasters ahead: %d started, %d taken; files parsed ahead: %d, %d taken\n",
                     rasters.started, rasters.taken, files.started, files.taken);
    }
    RasterAhead::Clear();  // what the first frame did not take is not needed
    WholeFrameAhead::Clear();
    ValueAhead::Clear();
}

void FrameLoop::GiveNetworkTime() {
    HttpClient* http = HttpClient::Existing();
    if (http && http->InFlight() > 0) http->WaitForActivity(1000 / std::max(1, Time::targetFrame()));
}

void FrameLoop::Pace(const Scene& scene, bool busy, uint64_t& next, uint64_t freq) {
    const int rate = std::max(1, Time::targetFrame());
    uint64_t now = SDL_GetPerformanceCounter();
    const double spent = now > next ? double(now - next) / double(freq) : 0.0;  // this frame's own work
    const double due = std::min(scene.NextDueIn(), Pacing::TakeWanted());
    // Game time on the virtual clock follows frames, so that clock never rests.
    const FramePacer::Plan plan = pacer_.After(busy || Time::IsVirtual(), due, Time::time(), rate, spent);
    if (plan.rest) {
        restHeardNothing_ = !Rest(plan.wait);
        next = SDL_GetPerformanceCounter();
        return;
    }
    next += freq / static_cast<uint64_t>(rate);
    if (now >= next) {
        if (now - next > freq / 4) next = now;  // fell far behind (a stall): do not try to catch up
        return;
    }
    const int ms = static_cast<int>((next - now) * 1000 / freq);
    // On the X connection's wait, whose wake descriptor ends it for the game's own events; the next
    // frame looks at the connection once (Heard) instead of pumping blind.
    XEventWait* wait = Waiter();
    if (wait && wait->Sleep(ms) >= 0) return;
    wait_.reset();  // failed (logged): SDL's delay, and a pump every frame, from now on
    SDL_Delay(static_cast<Uint32>(ms));
}

XEventWait* FrameLoop::Waiter() {
    if (!waitTried_) {
        waitTried_ = true;
        wait_ = XEventWait::ForWindow(window_);
    }
    return wait_.get();
}

bool FrameLoop::Rest(double seconds) {
    // Nothing due: sleep until input or a wake. Otherwise to the millisecond after the work is due, so
    // the frame that wakes finds it due.
    int ms = seconds == FramePacer::kForever
                 ? -1
                 : static_cast<int>(std::ceil(std::min(seconds, Time::kMaxRestDelta) * 1000));
    int heard = Waiter() ? wait_->Wait(ms) : -1;
    if (heard < 0) {
        wait_.reset();  // failed (logged): SDL's wait from now on
        heard = SDL_WaitEventTimeout(nullptr, ms);
    }
    Time::NoteRested();
    return heard == 1;
}

void FrameLoop::WriteDump(const Scene& scene, const std::string& file) {
    SceneDump::Write(file, scene, UiSystem::Get().DesignSize(), DesignBoundsOf);
}

void FrameLoop::TickAds() {
    AdsSdk& ads = AdsSdk::Current();
    ads.Tick(Time::time());
    if (Time::IsVirtual()) ads.WaitIdle();
}

bool FrameLoop::Pumps() {
    const bool restHeardNothing = restHeardNothing_;
    restHeardNothing_ = false;
    // A rest that timed out took what had come as it began and then heard nothing.
    if (restHeardNothing) return false;
    // Now and then whatever the connection says: SDL also does timed work of its own in its pump.
    const uint64_t now = SDL_GetTicks64();
    if (!wait_ || now - lastPump_ >= kPumpAtLeastEveryMs || wait_->Heard()) {
        lastPump_ = now;
        return true;
    }
    return false;
}

void FrameLoop::PollEvents(Scene& scene) {
    // At most one pump a frame, and only when the X connection has news: each SDL_PollEvent pumps again,
    // and each pump reads the connection four times (Heard reads it once). What other threads push is in
    // SDL's queue already.
    if (Pumps()) SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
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

void FrameLoop::Pause(Scene& scene, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    scene.SendApplicationPause(paused);
    if (paused) Prefs::Instance().Save();
}

}  // namespace engine
