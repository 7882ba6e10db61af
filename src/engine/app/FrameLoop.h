#pragma once
// FrameLoop: the app's frames, one after another, until the window closes, --frames runs out or the game
// asks to quit. One frame: scripted input → SDL events into Input → UI input → scene tick → ads → layout →
// draw (only when something changed) → end of frame → a due save → pacing (or, headless on the virtual
// clock, a moment for the network). App builds it once the window and the renderer exist. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Math.h"
#include "engine/time/FramePacer.h"

struct SDL_Window;

namespace engine {

class Scene;
class ScriptRunner;
class XEventWait;

class FrameLoop {
public:
    // `paced`: frames keep time (else they come as fast as they can); `partial`: the target keeps its
    // pixels, so a frame redraws only what changed. `releases` are taps pressed in the frame before, let go
    // at the start of the next (App::PostTap fills it).
    FrameLoop(Renderer& renderer, SDL_Window* window, const AppOptions& options, std::vector<Vec2>& releases,
              bool paced, bool partial);
    ~FrameLoop();

    void Run(Scene& scene, ScriptRunner* script);
    static void WriteDump(const Scene& scene, const std::string& file);
    Renderer& Output() { return renderer_; }
    // Saves what the screen shows now as a PNG (the share capture). A target that keeps no copy of itself
    // draws the frame whole for it, into a buffer that goes again. False on failure (logged).
    bool Capture(const std::filesystem::path& file);

private:
    // The first frame is on screen: the start-up trace's last line, and the rasters drawn ahead for it go.
    static void FirstFrameShown();
    // A headless run on the virtual clock does not wait between frames, so the answers of requests in
    // flight would come many frames late; it gives them up to one frame of real time instead.
    static void GiveNetworkTime();
    // Waits for the next frame: at the target rate after a frame that drew or saw input, else as long as
    // the pacer says (FramePacer): until input or the earliest work that is due (a delayed call, a
    // routine's wait, a tween's next step, a frame asked for through Pacing), without end when nothing is
    // due. The screen does not change meanwhile, so nobody sees the difference, while waking the process
    // sixty times a second is most of what an idle game costs. The frame after a rest moves the clock by
    // the whole rest, so fixed steps and timers come due on time.
    void Pace(const Scene& scene, bool busy, uint64_t& next, uint64_t freq);
    // True when input or a wake ended the rest. In an X11 window it sleeps on the connection itself
    // (XEventWait: one read a rest), else in SDL's wait.
    bool Rest(double seconds);
    // Hands the ads SDK its due work; on the virtual clock its events are in before the next frame, so a
    // run repeats frame for frame.
    static void TickAds();
    void PollEvents(Scene& scene);
    // Whether this frame pumps SDL's events (PollEvents).
    bool Pumps();
    // The wait on the window's X connection, made when first asked for; none for other windows.
    XEventWait* Waiter();
    void Pause(Scene& scene, bool paused);

    Renderer& renderer_;
    SDL_Window* window_;
    const AppOptions& options_;
    std::vector<Vec2>& releases_;
    bool paced_;
    bool partial_;
    Scene* scene_ = nullptr;   // while Run runs
    std::vector<Rect> shown_;  // the pixel rects the last frame drew
    FramePacer pacer_;
    static constexpr uint64_t kPumpAtLeastEveryMs = 250;  // while frames run, whatever the connection says
    std::unique_ptr<XEventWait> wait_;                    // made at the first rest or sleep
    bool waitTried_ = false;
    bool restHeardNothing_ = false;
    uint64_t lastPump_ = 0;  // SDL_GetTicks64
    bool paused_ = false;
    std::vector<std::string> pendingShots_;
};

}  // namespace engine
