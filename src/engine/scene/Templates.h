#pragma once
// Object templates: JSON node trees under resources/ ("kidgamewindow" is resources/kidgamewindow.json).
//
//   { "name": "passwindow", "active": true, "layer": 5,
//     "pos": [0, 0], "rotation": 0, "scale": [1, 1],
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "pos": [0, 0], "size": [0, 0]
//     }, "components": [ { "type": "TweenScale", "enabled": true, "from": [0, 0, 1], "duration": 0.3 } ],
//     "children": [ { "name": "stars", "template": "ui/starrow", "rect": { "pos": [0, 120] } } ] }
//
// "template" makes a node a copy of another template; the node's own name, flags, transform and rect
// values replace the copy's, and its components and children are added to it.
// LoadShared keeps one parsed tree per path, outside the scene (its components never run); Instantiate
// copies a tree into the scene. A template that cannot be read (missing file, invalid JSON, an unknown
// component type or field, a field of the wrong kind, a reference path that is not in the template) logs one
// error naming the file and the node, and gives none; so does one nested deeper than kMaxDepth or making
// more than kMaxNodes nodes.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace engine {

class Templates {
public:
    // What one template may make, nested templates included: deeper or bigger trees fail to load with one
    // error (the game's own windows are about ten levels deep and a few hundred nodes).
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxNodes = 20000;

    // The shared, parsed template tree for a resource path, or null.
    static Node* LoadShared(std::string_view path);
    // A fresh copy of the template at `path` under `parent` (the current scene's root when null), or null.
    static Node* Instantiate(std::string_view path, Node* parent = nullptr);
    // A fresh copy of any node tree (a template or a live node) under `parent`.
    static Node* Instantiate(const Node& source, Node* parent = nullptr);
    // A detached copy of a node tree: registered component fields are copied, references that point inside
    // the tree are moved to the copy.
    static std::unique_ptr<Node> Clone(const Node& source);
    // Parses template text; `fileName` only names the source in errors.
    static std::unique_ptr<Node> Parse(std::string_view text, std::string_view fileName, std::string* error);
    static void ClearCache();
};

}  // namespace engine
