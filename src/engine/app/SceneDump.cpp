/*
 * Turns the scene tree into one JSON document. ToJson writes the frame's header, then DumpNode
 * walks the tree depth first and appends each node to a single flat array, where the path tells
 * the nesting. Components report their own fields through a DumpWriter. Write calls ToJson and
 * puts the text on disk.
 */
#include "engine/app/SceneDump.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AtomicFile.h"
#include "engine/log/Log.h"
#include "engine/scene/DumpWriter.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Cuts the seven characters of a leading "engine."; a name without that prefix stays whole.
std::string ClassName(const Component& c) {
    std::string name = c.TypeName();
    if (name.rfind("engine.", 0) == 0) name.erase(0, 7);  // engine widgets read as "Image", "Text"
    return name;
}

// A node "games" under the path "windows" gets "windows/games". Inactive nodes and their children
// are listed too, told apart by the two flags.
void DumpNode(const Node& node, const std::string& parentPath, const SceneDump::BoundsFn& bounds,
              nlohmann::json& out) {
    std::string path = parentPath.empty() ? node.name() : parentPath + "/" + node.name();
    nlohmann::json n;
    n["path"] = path;
    n["active"] = node.activeSelf();
    n["visible"] = node.activeInHierarchy();
    if (bounds) {
        // An empty bounds function, or no result for this node, leaves "rect" out altogether.
        if (auto r = bounds(node)) n["rect"] = {r->x, r->y, r->w, r->h};
    }
    nlohmann::json comps = nlohmann::json::object();
    DumpWriter writer;
    for (const auto& c : node.components()) {
        if (c->IsDestroyPending()) continue;
        // One writer serves all the node's components; without clearing, a component would also
        // show the fields of the one before.
        writer.Clear();
        c->DumpState(writer);
        nlohmann::json fields = nlohmann::json::object();
        for (const auto& [key, value] : writer.fields()) {
            const std::string& name = key;  // clang 14 cannot capture a structured binding
            // The visit stores each value under its own type, so numbers need not become strings.
            std::visit([&](const auto& v) { fields[name] = v; }, value);
        }
        comps[ClassName(*c)] = std::move(fields);
    }
    n["components"] = std::move(comps);
    // Pushed before the recursion, so a parent precedes its children; path is a separate string
    // and outlives the move.
    out.push_back(std::move(n));
    for (size_t i = 0; i < node.ChildCount(); ++i) DumpNode(*node.GetChild(i), path, bounds, out);
}

}  // namespace

std::string SceneDump::ToJson(const Scene& scene, Vec2 designSize, const BoundsFn& bounds) {
    nlohmann::json doc;
    doc["frame"] = Time::frameCount();
    doc["time"] = Time::time();
    doc["design"] = {designSize.x, designSize.y};
    nlohmann::json nodes = nlohmann::json::array();
    const Node* root = scene.Root();
    // The root itself is left out: paths begin with the names of its children.
    for (size_t i = 0; i < root->ChildCount(); ++i) DumpNode(*root->GetChild(i), "", bounds, nodes);
    doc["nodes"] = std::move(nodes);
    // Texts from anywhere (downloaded titles) may hold invalid UTF-8: replaced, never thrown.
    return doc.dump(1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool SceneDump::Write(const std::filesystem::path& file, const Scene& scene, Vec2 designSize,
                      const BoundsFn& bounds) {
    // Atomic, so a reader polling the file (the end-to-end test) never sees half a dump.
    std::string error;
    if (!AtomicFile::Write(file, ToJson(scene, designSize, bounds) + "\n", error)) {
        Log::Error("dump: " + error);
        return false;
    }
    return true;
}

}  // namespace engine
