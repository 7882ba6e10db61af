// Tinsu: the executable. The engine's app runs the frame loop; the first scene is the entry's template.
#include "data/AppInfo.h"
#include "engine/app/App.h"
#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/AutoPlayer.h"
#include "promo/ContentServer.h"
#include "promo/InterpolateNewWrap.h"
#include "promo/NetParamsExtends.h"

int main(int argc, char** argv) {
    return engine::App::Run(argc, argv, AppInfo::ProductName(), [](engine::Scene& scene) {
        // Before the entry wakes: its start-up begins the downloads from the content server.
        if (const std::string& url = engine::App::Options().serverUrl; !url.empty()) {
            NetParamsExtends::inst().serverUrl = ContentServer::NormalisedBase(url);
            InterpolateNewWrap::inst().serverUrl = ContentServer::NormalisedBase(url);
        }
        // --gallery: the scene of the framework's moving parts instead of the game's.
        const char* first = engine::App::Options().gallery ? "gallery/firstscene" : "firstscene";
        if (!engine::Templates::Instantiate(first, scene.Root()))
            engine::Log::Error("the first scene could not be loaded; is --resources right?");
        const engine::AppOptions& options = engine::App::Options();
        if (options.autoplay) AutoPlayer::Start(engine::App::PostTap, options.seed.value_or(1));
    });
}
