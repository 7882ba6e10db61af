// Tinsu: the executable. The engine's app runs the frame loop; the first scene is the entry's template.
#include "data/AppInfo.h"
#include "engine/app/App.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "game/AutoPlayer.h"
#include "game/KidMainWindow.h"
#include "game/Soak.h"
#include "promo/ContentServer.h"
#include "promo/InterpolateNewWrap.h"
#include "promo/NetParamsExtends.h"

int main(int argc, char** argv) {
    engine::App::SetFirstScreen([](const engine::AppOptions& options) {
        engine::App::FirstScreen first;
        if (options.gallery) return first;            // the gallery's own scene
        first.templates = {KidMainWindow::UIPath()};  // the menu, over the whole window
        // Read before the menu's first frame: the entry's scene, the ads' placements, the UI root and its
        // message boxes, the texts, the picture book's table.
        first.files = {"firstscene",    "ads/banner",    "ads/interstitial", "ads/rewarded", "UI/UIEngine",
                       "UI/messageBox", "UI/messageTip", "table/Language",   "table/LllBook"};
        return first;
    });
    return engine::App::Run(argc, argv, AppInfo::ProductName(), [](engine::Scene& scene) {
        // Before the entry wakes: its start-up begins the downloads from the content server.
        if (const std::string& url = engine::App::Options().serverUrl; !url.empty()) {
            NetParamsExtends::inst().serverUrl = ContentServer::NormalisedBase(url);
            InterpolateNewWrap::inst().serverUrl = ContentServer::NormalisedBase(url);
        }
        // --gallery: the scene of the framework's moving parts instead of the game's.
        const char* first = engine::App::Options().gallery ? "gallery/firstscene" : "firstscene";
        if (!engine::Templates::Instantiate(first, scene.Root())) return false;
        const engine::AppOptions& options = engine::App::Options();
        if (options.autoplay || options.soak > 0)
            AutoPlayer::Start(engine::App::PostTap, options.seed.value_or(1));
        if (options.soak > 0)
            Soak::Start({engine::App::PostPointer, engine::App::PostDrag, engine::App::PostKey}, options.soak,
                        options.seed.value_or(1));
        return true;
    });
}
