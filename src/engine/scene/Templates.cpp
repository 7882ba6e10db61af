/*
 * Turns JSON text into detached node trees, keeps one tree per path, and copies trees into the
 * scene. LoadShared reads a file and passes it to Parse, whose Parser builds the nodes; a node
 * that names a template leads back into LoadShared, so loading recurses. Parsing and cloning both
 * work in two passes: the nodes and components are made first, and references between them are
 * settled once the whole tree exists. The cache owns the shared trees, and callers borrow them
 * until ClearCache.
 */
#include "engine/scene/Templates.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/Resources.h"
#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Value.h"

namespace engine {
namespace {

// `failed` keeps paths that could not be loaded, so the error is logged once and later requests
// give null quietly until ClearCache.
struct Cache {
    std::unordered_map<std::string, std::unique_ptr<Node>> trees;
    std::unordered_set<std::string> failed;
    std::vector<std::string> loading;  // guards against templates that include themselves
};

Cache& TheCache() {
    static Cache c;
    return c;
}

// Path of n below top, for error messages: a star in a panel in the top gives "panel/star". The
// top itself has an empty path and is shown by its name; with neither node known the result is
// "?".
std::string NodeLabel(const Node* n, const Node* top) {
    std::string path;
    for (const Node* p = n; p && p != top; p = p->parent())
        path = p->name() + (path.empty() ? "" : "/") + path;
    return path.empty() ? (top ? top->name() : std::string("?")) : path;
}

size_t CountNodes(const Node& n) {
    size_t count = 1;
    for (size_t i = 0; i < n.ChildCount(); ++i) count += CountNodes(*n.GetChild(i));
    return count;
}

int TreeDepth(const Node& n) {
    int deepest = 0;
    for (size_t i = 0; i < n.ChildCount(); ++i) deepest = std::max(deepest, TreeDepth(*n.GetChild(i)));
    return deepest + 1;
}

// Meant for a single Build, since the node count, top_ and error are not reset. topOwned_ holds
// the growing tree, so a failed build frees it with the parser.
class Parser {
public:
    explicit Parser(std::string_view fileName) : file_(fileName) {}

    // A field that refers to another part of the tree cannot be settled while the tree is still
    // growing, so reading it can leave a function in `fixups`. These run once the last node
    // exists, and one that fails drops the whole tree.
    std::unique_ptr<Node> Build(const Value& v) {
        std::vector<std::function<bool(FieldReadContext&)>> fixups;
        fixups_ = &fixups;
        if (!BuildNode(v, nullptr, 1)) return nullptr;
        std::unique_ptr<Node> top = std::move(topOwned_);
        FieldReadContext ctx;
        ctx.templateRoot = top.get();
        for (auto& fix : fixups) {
            if (!fix(ctx)) {
                error = "node \"" + NodeLabel(ctx.owner, top.get()) + "\": " + ctx.error;
                return nullptr;
            }
        }
        return top;
    }

    std::string error;

private:
    // Returns false so that callers can fail in one statement. A node that could not be made is
    // reported under its parent.
    bool Fail(const Node* n, const std::string& why) {
        error = "node \"" + (n ? NodeLabel(n, top_) : std::string("?")) + "\": " + why;
        return false;
    }

    static bool ReadVec(const Value& v, Vec3& out, bool allowScalar) {
        FieldReadContext ctx;
        // One number scales x and y and leaves z at 1: 0.5 gives (0.5, 0.5, 1).
        if (allowScalar && v.IsFiniteFloat()) {
            out = {v.AsFloat(), v.AsFloat(), 1};
            return true;
        }
        return FieldTraits<Vec3>::Read(v, out, ctx);
    }

    // Builds one node with its subtree under `parent` (or as the top node), `depth` levels below the top
    // (the top is 1). False on failure (`error`).
    bool BuildNode(const Value& v, Node* parent, int depth) {
        if (!v.IsObject()) return Fail(parent, std::string("a node must be an object, got ") + v.KindName());
        std::unique_ptr<Node> node;
        if (v.Has("template")) {
            std::string path = v["template"].AsString();
            Node* shared = Templates::LoadShared(path);
            if (!shared) return Fail(parent, "nested template \"" + Excerpt(path) + "\" could not be loaded");
            // Copies of copies multiply: ten a level, six levels deep, would be millions of nodes.
            if (!Spend(parent, CountNodes(*shared)) || !Reach(parent, depth + TreeDepth(*shared) - 1))
                return false;
            // A copy, since the shared tree stays in the cache for other users.
            node = Templates::Clone(*shared);
        } else {
            if (!Spend(parent, 1) || !Reach(parent, depth)) return false;
            node = std::make_unique<Node>("Node");
        }
        Node* n = node.get();
        if (!top_) top_ = n;
        // Attached before its fields are read, so an error further down can name the node by its
        // path.
        if (parent)
            parent->AddChild(std::move(node));
        else
            topOwned_ = std::move(node);
        if (v.Has("name")) n->SetName(v["name"].AsString(n->name()));
        if (v.Has("active")) n->SetActive(v["active"].AsBool(true));
        if (v.Has("layer")) n->layer = static_cast<int>(v["layer"].AsInt());
        // Starts from the node's present values, so a copied template keeps whatever the JSON
        // leaves out.
        Vec3 p = n->localPosition(), s = n->localScale(), e = n->localEulerAngles();
        if (v.Has("pos") && !ReadVec(v["pos"], p, false))
            return Bad(n, "\"pos\" must be [x, y] or [x, y, z]");
        if (v.Has("scale") && !ReadVec(v["scale"], s, true))
            return Bad(n, "\"scale\" must be a number or [x, y, z]");
        if (v.Has("rotation")) {
            Value r = v["rotation"];
            if (r.IsFiniteFloat())
                e.z = r.AsFloat();
            else if (!ReadVec(r, e, false))
                return Bad(n, "\"rotation\" must be a number or [x, y, z]");
        }
        if (v.Has("rect")) {
            Value r = v["rect"];
            if (!r.IsObject()) return Bad(n, "\"rect\" must be an object");
            RectTransform& rt = n->rect();
            FieldReadContext ctx;
            const std::pair<const char*, Vec2*> vec2s[] = {{"anchorMin", &rt.anchorMin},
                                                           {"anchorMax", &rt.anchorMax},
                                                           {"pivot", &rt.pivot},
                                                           {"size", &rt.sizeDelta}};
            for (auto& [key, dst] : vec2s)
                if (r.Has(key) && !FieldTraits<Vec2>::Read(r[key], *dst, ctx))
                    return Bad(n, std::string("rect \"") + key + "\" must be [x, y]");
            // Writes the same p as the node's own "pos", so this one wins when both are given.
            if (r.Has("pos") && !ReadVec(r["pos"], p, false)) return Bad(n, "rect \"pos\" must be [x, y]");
        }
        n->SetLocalPosition(p);
        n->SetLocalScale(s);
        n->SetLocalEulerAngles(e);

        Value comps = v["components"];
        if (!comps.IsNull() && !comps.IsArray()) return Bad(n, "\"components\" must be an array");
        for (size_t i = 0; i < comps.Size(); ++i)
            if (!AddComponent(n, comps[i])) return false;

        Value kids = v["children"];
        if (!kids.IsNull() && !kids.IsArray()) return Bad(n, "\"children\" must be an array");
        for (size_t i = 0; i < kids.Size(); ++i)
            if (!BuildNode(kids[i], n, depth + 1)) return false;
        return true;
    }

    // Called before the nodes are made, so an oversized copy is refused without building it. A
    // nested template costs its full size at each use: 300 nodes used ten times take 3000 from the
    // budget. A total of exactly kMaxNodes still passes.
    bool Spend(const Node* parent, size_t nodes) {
        nodes_ += nodes;
        if (nodes_ <= Templates::kMaxNodes) return true;
        return Fail(parent, "more than " + std::to_string(Templates::kMaxNodes) +
                                " nodes (nested templates included)");
    }

    // For a nested template the caller passes its deepest level. Placed at level 3 with 4 levels
    // of its own, it reaches 3 + 4 - 1 = 6, because its top stands in for the node itself.
    bool Reach(const Node* parent, int depth) {
        if (depth <= Templates::kMaxDepth) return true;
        return Fail(parent, "nodes nested deeper than " + std::to_string(Templates::kMaxDepth) + " levels");
    }

    bool Bad(const Node* n, const std::string& why) { return Fail(n, why); }

    bool AddComponent(Node* n, const Value& c) {
        if (!c.IsObject()) return Fail(n, "a component must be an object");
        std::string type = c["type"].AsString();
        const auto* info = ComponentRegistry::Instance().Find(type);
        if (!info)
            return Fail(n, type.empty() ? "a component without \"type\""
                                        : "unknown component type \"" + Excerpt(type) + "\"");
        std::unique_ptr<Component> comp = info->create();
        // The node owns the component from here on; raw is kept for setting its fields. An unknown
        // key or a value of the wrong kind fails the whole template.
        Component* raw = n->AttachComponent(std::move(comp));
        FieldReadContext ctx;
        ctx.owner = n;
        ctx.fixups = fixups_;
        for (const std::string& key : c.Keys()) {
            if (key == "type") continue;
            if (key == "enabled") {
                raw->SetEnabled(c[key].AsBool(true));
                continue;
            }
            const auto* field = ComponentRegistry::Instance().FindField(*info, key);
            if (!field) return Fail(n, type + ": unknown field \"" + Excerpt(key) + "\"");
            if (!field->read(*raw, c[key], ctx))
                return Fail(n,
                            type + ": field \"" + key + "\" has the wrong type (" + c[key].KindName() + ")");
        }
        return true;
    }

    std::string file_;
    size_t nodes_ = 0;
    Node* top_ = nullptr;
    std::unique_ptr<Node> topOwned_;
    // Points at a local of Build, so it is valid just while that runs.
    std::vector<std::function<bool(FieldReadContext&)>>* fixups_ = nullptr;

public:
    bool Failed() const { return !error.empty(); }
};

}  // namespace

// Reports failure through `error`, which may be null, with the file name in front. A nested
// template that fails to load is also logged by LoadShared.
std::unique_ptr<Node> Templates::Parse(std::string_view text, std::string_view fileName, std::string* error) {
    std::string why;
    auto value = Value::Parse(text, &why);
    if (!value) {
        if (error) *error = std::string(fileName) + ": invalid JSON: " + why;
        return nullptr;
    }
    Parser parser(fileName);
    auto tree = parser.Build(*value);
    if (!tree || parser.Failed()) {
        if (error) *error = std::string(fileName) + ": " + parser.error;
        return nullptr;
    }
    return tree;
}

Node* Templates::LoadShared(std::string_view path) {
    Cache& cache = TheCache();
    std::string key(path);
    if (auto it = cache.trees.find(key); it != cache.trees.end()) return it->second.get();
    if (cache.failed.count(key)) return nullptr;
    // If a includes b and b includes a, loading holds {a, b} when a is asked for again. The null
    // returned here makes b fail and then a, and both land in `failed` as the calls unwind.
    for (const auto& p : cache.loading) {
        if (p == key) {
            Log::Error("template \"" + Excerpt(key) + "\" includes itself");
            return nullptr;
        }
    }
    if (!Resources::IsSafePath(key)) {
        Log::Error("template path refused: \"" + Excerpt(key) + "\"");
        cache.failed.insert(key);
        return nullptr;
    }
    auto file = Resources::Find(key, {".json"});
    if (!file) {
        Log::Error("template \"" + Excerpt(key) + "\" not found");
        cache.failed.insert(key);
        return nullptr;
    }
    auto text = Resources::ReadFile(*file);
    if (!text) {
        Log::Error("template \"" + Excerpt(key) + "\": cannot read " + file->string());
        cache.failed.insert(key);
        return nullptr;
    }
    cache.loading.push_back(key);
    std::string error;
    auto tree = Parse(*text, file->string(), &error);
    // Removed before the result is checked, so a failed parse leaves no entry behind that would
    // look like a template including itself.
    cache.loading.pop_back();
    if (!tree) {
        Log::Error("template \"" + Excerpt(key) + "\" not loaded: " + error);
        cache.failed.insert(key);
        return nullptr;
    }
    // Nested loads add to the map too; the node is on the heap, so this pointer survives a rehash.
    Node* raw = tree.get();
    cache.trees[key] = std::move(tree);
    return raw;
}

namespace {

// First pass of Clone: copies structure, transform and flags, and records in ctx which copy
// belongs to which original. Field values wait, with their components listed in comps, because a
// reference may point at a node not copied yet. The name is given by whoever creates dst.
void CloneNodes(const Node& src, Node& dst, CloneContext& ctx,
                std::vector<std::pair<const Component*, const ComponentRegistry::TypeInfo*>>& comps) {
    ctx.nodes[&src] = &dst;
    dst.layer = src.layer;
    dst.SetLocalPosition(src.localPosition());
    dst.SetLocalEulerAngles(src.localEulerAngles());
    dst.SetLocalScale(src.localScale());
    if (const RectTransform* r = src.rectOrNull()) dst.rect() = *r;
    if (!src.activeSelf()) dst.SetActive(false);
    for (const auto& c : src.components()) {
        const auto* info = ComponentRegistry::Instance().Find(typeid(*c));
        if (!info) {
            Log::Error("copy of \"" + src.GetPath() + "\": " + c->TypeName() +
                       " is not a registered component, left out");
            continue;
        }
        std::unique_ptr<Component> copy = info->create();
        copy->SetEnabled(c->enabled());
        ctx.components[c.get()] = dst.AttachComponent(std::move(copy));
        comps.emplace_back(c.get(), info);
    }
    for (size_t i = 0; i < src.ChildCount(); ++i) {
        const Node& ch = *src.GetChild(i);
        Node* out = dst.AddChild(std::make_unique<Node>(ch.name()));
        CloneNodes(ch, *out, ctx, comps);
    }
}

}  // namespace

std::unique_ptr<Node> Templates::Clone(const Node& source) {
    auto top = std::make_unique<Node>(source.name());
    CloneContext ctx;
    std::vector<std::pair<const Component*, const ComponentRegistry::TypeInfo*>> comps;
    CloneNodes(source, *top, ctx, comps);
    std::vector<const FieldBinding<Component>*> fields;
    // With both maps complete, a field's copy function can look up the counterpart of a node or
    // component anywhere in the tree. Unregistered components are not in comps, so the lookup of
    // dst finds an entry.
    for (auto& [src, info] : comps) {
        fields.clear();
        ComponentRegistry::Instance().CollectFields(*info, fields);
        Component* dst = ctx.components[src];
        for (const auto* f : fields) f->copy(*src, *dst, ctx);
    }
    return top;
}

Node* Templates::Instantiate(const Node& source, Node* parent) {
    if (!parent) {
        Scene* scene = Scene::Current();
        if (!scene) {
            Log::Error("Instantiate: there is no scene");
            return nullptr;
        }
        parent = scene->Root();
    }
    // The copy is finished before it is attached, so its components have their field values when
    // they join the scene, and parent may lie inside source without the copy running into itself.
    auto copy = Clone(source);
    if (Scene* s = parent->scene()) s->nodesCreated += CountNodes(*copy);
    return parent->AddChild(std::move(copy));
}

Node* Templates::Instantiate(std::string_view path, Node* parent) {
    Node* shared = LoadShared(path);
    return shared ? Instantiate(*shared, parent) : nullptr;
}

// Frees the shared trees, so pointers from LoadShared must not be used afterwards; instantiated
// copies are separate nodes. Forgetting the failures lets those paths be tried again.
void Templates::ClearCache() {
    TheCache().trees.clear();
    TheCache().failed.clear();
}

}  // namespace engine
