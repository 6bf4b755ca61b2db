/*
 * Loads JSON content and builds entity trees and assets from it. Templates are parsed once, cached
 * by path and built anew for each instance, while an asset is built once and shared. Building is
 * recursive: BuildEntity creates a node, hands a "template" key to BuildInstance, and recurses
 * into children; references wait in a ReadContext until the whole tree exists. Faults are gathered
 * in a ContentErrors, and callers compare its count before and after to tell whether a step
 * failed. CheckFolder runs the same reading code over a folder without bringing any entity to
 * life.
 */
#include "engine/content/ContentLibrary.h"

#include "engine/content/SettingsVisitor.h"
#include "engine/log/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

namespace Engine {
namespace fs = std::filesystem;

namespace {

// JSON has no comment syntax, so keys starting with "//" carry notes, and the unknown-key checks
// pass over them.
bool IsCommentKey(std::string_view key) { return key == "//" || key.starts_with("//"); }

// Reads the keys a visitor asks for out of one JSON object.
class JsonReadVisitor final : public SettingsVisitor {
public:
    JsonReadVisitor(const Json& json, ReadContext& ctx) : _json(json), _ctx(ctx) {}
    // The names the visitor asked for, whether or not the file has them. ReadSettings needs both
    // kinds: to spot unknown keys and to list the known ones.
    std::set<std::string, std::less<>> used;

protected:
    void OnField(std::string_view name, const FieldCodecBase& codec, void* value, unsigned) override {
        auto it = _json.find(std::string(name));
        used.insert(std::string(name));
        // A missing key is no fault: the value keeps what the object was constructed with.
        if (it == _json.end()) return;
        // Adds the field name to the JSON path while the codec runs, so a fault inside the value
        // is reported at its place.
        ReadContext::Scope s(_ctx, std::string(name));
        codec.Read(*it, value, _ctx);
    }

private:
    const Json& _json;
    ReadContext& _ctx;
};

class JsonWriteVisitor final : public SettingsVisitor {
public:
    explicit JsonWriteVisitor(const WriteContext& w) : _w(w) {}
    // Starts as an object so that a type without settings is written as {} and not as null.
    Json out = Json::object();

protected:
    void OnField(std::string_view name, const FieldCodecBase& codec, void* value, unsigned) override {
        out[std::string(name)] = codec.Write(value, _w);
    }

private:
    const WriteContext& _w;
};

// The keys an entity object may have. A new key must be added here as well as where it is read, or
// BuildEntity reports it as unknown.
const std::set<std::string, std::less<>> ENTITY_KEYS{"name",  "tag",        "layer",    "active", "position",
                                                     "rotation", "scale", "components", "children", "template"};

}  // namespace

// The root is made absolute and canonical once, so that Resolve can compare it part by part with
// other canonical paths, whatever the working directory is later.
ContentLibrary::ContentLibrary(fs::path root, const ComponentRegistry& registry)
    : _root(fs::weakly_canonical(fs::absolute(root))), _registry(registry) {}

// Walks up from the entity and puts each step in front, so the second child of the root's first
// child gives "/children/0/children/1". The root itself gives an empty path.
std::string ContentLibrary::JsonPathOf(const Entity& e, const Entity& root) {
    std::string path;
    for (const Entity* at = &e; at != &root && at->Parent(); at = at->Parent()) {
        const auto& siblings = at->Parent()->Children();
        const size_t index = static_cast<size_t>(std::find(siblings.begin(), siblings.end(), at) - siblings.begin());
        path = "/children/" + std::to_string(index) + path;
    }
    return path;
}

// Maps a content path to a file path, or to an empty path when it is empty, absolute or leads out
// of the root. The file need not exist, since weakly_canonical accepts missing parts.
fs::path ContentLibrary::Resolve(std::string_view contentPath) const {
    fs::path rel(contentPath);
    if (contentPath.empty() || rel.is_absolute()) return {};
    fs::path full = fs::weakly_canonical(_root / rel);
    // The path must stay inside the content folder.
    auto [rootEnd, _] = std::mismatch(_root.begin(), _root.end(), full.begin(), full.end());
    // The comparison goes by path parts, not characters: with a root ending in "content", a
    // sibling folder "content2" does not pass as being inside it. Parts such as ".." were already
    // resolved above.
    if (rootEnd != _root.end()) return {};
    return full;
}

bool ContentLibrary::Exists(std::string_view contentPath) const {
    fs::path p = Resolve(contentPath);
    // With an error_code, a failing file query gives false instead of throwing.
    std::error_code ec;
    return !p.empty() && fs::is_regular_file(p, ec);
}

bool ContentLibrary::ReadJson(std::string_view contentPath, Json& out, ContentErrors& errors) const {
    std::string file(contentPath);
    fs::path p = Resolve(contentPath);
    if (p.empty()) {
        errors.Add(file, "", "the path leaves the content folder or is empty");
        return false;
    }
    // Binary mode hands the parser the bytes as stored, without line-end translation.
    std::ifstream in(p, std::ios::binary);
    if (!in) {
        errors.Add(file, "", "no such file in the content folder " + _root.string());
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return ParseJson(ss.str(), file, out, errors);
}

// Settings -------------------------------------------------------------------------

void ContentLibrary::ReadSettings(const Json& json, ReadContext& ctx, const std::function<void(SettingsVisitor&)>& visit,
                                  std::initializer_list<std::string_view> ignoredKeys) {
    JsonReadVisitor reader(json, ctx);
    // The visit must come first: it fills `used`, which the loop below checks the file's keys
    // against.
    visit(reader);
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (reader.used.count(key) || IsCommentKey(key)) continue;
        // Keys the caller handles itself, such as "type" and "enabled" of a component.
        if (std::find(ignoredKeys.begin(), ignoredKeys.end(), key) != ignoredKeys.end()) continue;
        std::string known;
        for (auto& k : reader.used) known += (known.empty() ? "" : ", ") + k;
        ctx.ErrorAt(key, "unknown setting '" + key + "'" + (known.empty() ? " (this takes no settings)" : "; known: " + known));
    }
}

Json ContentLibrary::WriteSettings(const WriteContext& w, const std::function<void(SettingsVisitor&)>& visit) {
    JsonWriteVisitor writer(w);
    visit(writer);
    return writer.out;
}

// Templates -----------------------------------------------------------------------------

std::shared_ptr<const Template> ContentLibrary::ParseTemplate(std::string_view path, ContentErrors& errors) {
    // Checks only the outer shape. Faults in the entities inside show up when the template is
    // built.
    Json j;
    if (!ReadJson(path, j, errors)) return nullptr;
    if (!j.is_object()) {
        errors.Add(std::string(path), "", "expected an entity template object, found " + JsonTypeName(j));
        return nullptr;
    }
    if (j.contains("asset")) {
        errors.Add(std::string(path), "", "expected an entity template, found an asset file");
        return nullptr;
    }
    return std::make_shared<Template>(std::string(path), std::move(j));
}

std::shared_ptr<const Template> ContentLibrary::LoadTemplate(std::string_view path, ContentErrors& errors) {
    {
        std::lock_guard lock(_templatesMutex);
        auto it = _templates.find(path);
        if (it != _templates.end()) return it->second;
    }
    // The file is read without holding the lock, so other threads can use the cache meanwhile. Two
    // threads may then parse the same file; emplace keeps the first result and both return that
    // one. A failed load is not cached, so the next call tries again.
    auto tpl = ParseTemplate(path, errors);
    if (!tpl) return nullptr;
    std::lock_guard lock(_templatesMutex);
    auto [it, inserted] = _templates.emplace(std::string(path), tpl);
    return it->second;
}

int ContentLibrary::DropUnusedTemplates(const std::function<bool(const Template&)>& keep) {
    // A use count of 1 means only the cache holds the template. The lock stops LoadTemplate from
    // handing out an entry between that test and its removal. `keep` runs under the lock too, so
    // it should not load templates.
    std::lock_guard lock(_templatesMutex);
    // Assets stay: some carry state for the run (a currency's amount).
    return static_cast<int>(std::erase_if(_templates, [&keep](const auto& entry) {
        return entry.second.use_count() == 1 && !(keep && keep(*entry.second));
    }));
}

std::shared_ptr<const Template> ContentLibrary::LoadTemplateThreadSafe(std::string_view path, ContentErrors& errors) {
    // LoadTemplate already takes the cache lock itself, so nothing needs adding here.
    return LoadTemplate(path, errors);
}

// Instantiation ---------------------------------------------------------------------------

namespace {

// What the recursive build functions share while building one tree. The root template is in
// `instancing` from the start, so a template that names itself is caught at the first step.
struct BuildState {
    BuildState(ContentLibrary& l, Scene& s, ContentErrors& e, const std::string& rootTemplate)
        : library(l), scene(s), errors(e), instancing{rootTemplate} {}
    ContentLibrary& library;
    Scene& scene;
    ContentErrors& errors;
    std::vector<std::pair<Entity*, std::unique_ptr<ReadContext>>> contexts;  // one per template instance
    int depth = 0;                       // templates inside templates
    std::vector<std::string> instancing;  // the templates being built, outermost first
    int nesting = 0;                     // entities inside entities, through children and templates
    size_t built = 0;                    // entities made so far
    bool tooBig = false;                 // a limit was passed: the build stops (reported once)
};

// Limits that keep a broken (or hostile) file from taking the whole memory or stack.
constexpr int MAX_TEMPLATE_DEPTH = 32;
// Counts BuildEntity calls within each other. A child made from a template takes two levels, one
// for the child object and one for the template's root.
constexpr int MAX_ENTITY_NESTING = 256;
constexpr size_t MAX_ENTITIES = 50000;

/// Reports the first limit passed; everything after it is left unbuilt.
void TooBig(ReadContext& ctx, BuildState& st, const std::string& message) {
    // Only the first limit is reported; the flag then makes BuildEntity return null without
    // further messages.
    if (!st.tooBig) ctx.Error(message);
    st.tooBig = true;
}

// Sets only the keys present in the object. That lets it serve for overrides too: run on an
// instance, it changes what is written beside "template" and leaves the rest as the template built
// it.
void ApplyEntityFields(const Json& j, Entity& e, ReadContext& ctx) {
    auto readVec = [&](const char* key, Vec3& out) {
        // False for a missing key as well as for a failed read, so the setters below run only with
        // a value that was read.
        if (!j.contains(key)) return false;
        ReadContext::Scope s(ctx, key);
        return Detail::ReadFloats(j[key], &out.x, 3, ctx, "[x, y, z]");
    };
    if (j.contains("name")) {
        if (j["name"].is_string()) e.SetName(j["name"].get<std::string>());
        else ctx.ErrorAt("name", "expected a string, found " + JsonTypeName(j["name"]));
    }
    if (j.contains("tag")) {
        if (j["tag"].is_string()) e.SetTag(j["tag"].get<std::string>());
        else ctx.ErrorAt("tag", "expected a string, found " + JsonTypeName(j["tag"]));
    }
    if (j.contains("layer")) {
        const Json& l = j["layer"];
        // Stays -1 for a value that is neither a string nor an integer, such as true or 2.5, so
        // the range check below reports it too.
        int layer = -1;
        if (l.is_string()) layer = Layers::NameToLayer(l.get<std::string>());
        else if (l.is_number_integer()) layer = l.get<int>();
        if (layer < 0 || layer >= Layers::COUNT)
            ctx.ErrorAt("layer", "expected a layer name declared in the project (or 0-31), found " + l.dump());
        else e.SetLayer(layer);
    }
    if (j.contains("active")) {
        if (j["active"].is_boolean()) e.SetActive(j["active"].get<bool>());
        else ctx.ErrorAt("active", "expected true or false, found " + JsonTypeName(j["active"]));
    }
    Vec3 v;
    if (readVec("position", v)) e.GetTransform().SetLocalPosition(v);
    if (readVec("rotation", v)) e.GetTransform().SetLocalEulerAngles(v);
    if (j.contains("scale")) {
        // A single number scales evenly: 2 becomes (2, 2, 2).
        if (j["scale"].is_number()) {
            float s = j["scale"].get<float>();
            e.GetTransform().SetLocalScale({s, s, s});
        } else if (readVec("scale", v)) {
            e.GetTransform().SetLocalScale(v);
        }
    }
}

// Declared ahead because BuildInstance and BuildEntity call each other.
Entity* BuildEntity(const Json& j, Entity* parent, ReadContext& ctx, BuildState& st);

// Creates a component for each valid entry. A bad entry is reported and skipped, so that one pass
// shows the faults of the later ones too.
void BuildComponents(const Json& list, Entity& e, ReadContext& ctx, BuildState& st) {
    ReadContext::Scope s(ctx, "components");
    if (!list.is_array()) return ctx.Error("expected a list of components, found " + JsonTypeName(list));
    for (size_t i = 0; i < list.size(); ++i) {
        ReadContext::Scope si(ctx, std::to_string(i));
        const Json& cj = list[i];
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            ctx.Error("expected a component object with a \"type\" name");
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        auto comp = st.library.Registry().CreateComponent(type);
        if (!comp) {
            ctx.ErrorAt("type", "unknown component type '" + type + "'");
            continue;
        }
        // Taken before the move below, which empties `comp` while the settings are still to be
        // read.
        Component* raw = comp.get();
        if (cj.contains("enabled")) {
            if (cj["enabled"].is_boolean()) raw->SetEnabled(cj["enabled"].get<bool>());
            else ctx.ErrorAt("enabled", "expected true or false, found " + JsonTypeName(cj["enabled"]));
        }
        e.AddComponent(std::move(comp));
        ContentLibrary::ReadSettings(cj, ctx, [raw](SettingsVisitor& v) { raw->Visit(v); }, {"type", "enabled"});
    }
}

Entity* BuildInstance(const Json& j, Entity* parent, ReadContext& ctx, BuildState& st) {
    // A child that instantiates another template, with overrides beside it.
    ReadContext::Scope s(ctx, "template");
    if (!j["template"].is_string()) {
        ctx.Error("expected a template path string, found " + JsonTypeName(j["template"]));
        return nullptr;
    }
    std::string path = j["template"].get<std::string>();
    // `instancing` is a stack, so this catches only a template inside itself; using one template
    // for two siblings is fine. If a.json holds b.json and b.json holds a.json, the message shows
    // the chain 'a.json' -> 'b.json' -> 'a.json'.
    if (std::find(st.instancing.begin(), st.instancing.end(), path) != st.instancing.end()) {
        std::string chain;
        for (const std::string& p : st.instancing) chain += "'" + p + "' -> ";
        ctx.Error("the template '" + path + "' instantiates itself: " + chain + "'" + path + "'");
        return nullptr;
    }
    // The root template is at depth 0, so up to 32 more may nest below it.
    if (st.depth >= MAX_TEMPLATE_DEPTH) {
        TooBig(ctx, st, "templates nest more than " + std::to_string(MAX_TEMPLATE_DEPTH) + " deep at '" + path + "'");
        return nullptr;
    }
    // Load faults go to a list of their own, so that they can be reported once, at the "template"
    // key that asked for the file, with the first one as the reason.
    ContentErrors inner;
    auto tpl = st.library.LoadTemplate(path, inner);
    if (!tpl) {
        ctx.Error("cannot load the template '" + path + "'" + (inner.Empty() ? "" : ": " + inner.items.front().ToString()));
        return nullptr;
    }
    // The instance gets its own context: faults inside it name the template's file, and its
    // references are resolved against its own root.
    auto innerCtx = std::make_unique<ReadContext>(tpl->Path(), st.errors, &st.library);
    ++st.depth;
    st.instancing.push_back(path);
    Entity* e = BuildEntity(tpl->Root(), parent, *innerCtx, st);
    st.instancing.pop_back();
    --st.depth;
    // Stored after the nested build returns, which puts inner instances before outer ones. The
    // context must live on because its references are resolved only once the whole tree is built.
    if (e) st.contexts.emplace_back(e, std::move(innerCtx));
    return e;
}

// Builds one entity with its components and children. It returns null only before an entity was
// made, with the fault already reported; later faults are reported while the entity is still
// returned.
Entity* BuildEntity(const Json& j, Entity* parent, ReadContext& ctx, BuildState& st) {
    if (!j.is_object()) {
        ctx.Error("expected an entity object, found " + JsonTypeName(j));
        return nullptr;
    }
    if (st.tooBig) return nullptr;
    if (st.nesting >= MAX_ENTITY_NESTING) {
        TooBig(ctx, st, "entities nest more than " + std::to_string(MAX_ENTITY_NESTING) +
                            " deep (through \"children\" and templates)");
        return nullptr;
    }
    if (st.built >= MAX_ENTITIES) {
        TooBig(ctx, st, "the template builds more than " + std::to_string(MAX_ENTITIES) + " entities");
        return nullptr;
    }
    // Lowers the nesting count again on every way out, including the early return when a template
    // fails.
    struct Nest {
        int& n;
        explicit Nest(int& v) : n(++v) {}
        ~Nest() { --n; }
    } nest(st.nesting);
    // An unknown key is reported but does not stop the build, so further faults in the same entity
    // are found too.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!ENTITY_KEYS.count(it.key()) && !IsCommentKey(it.key()))
            ctx.ErrorAt(it.key(), "unknown entity key '" + it.key() +
                                      "'; expected name, tag, layer, active, position, rotation, scale, components, "
                                      "children or template");
    Entity* e = nullptr;
    if (j.contains("template")) {
        // The entity is created and counted by the BuildEntity call inside, so `built` does not go
        // up here.
        e = BuildInstance(j, parent, ctx, st);
        if (!e) return nullptr;
    } else {
        e = &st.scene.CreateDetached("Entity", parent);
        ++st.built;
    }
    // For an instance, the steps from here on are the overrides. They are read with the outer
    // context, so their references start from the outer template's root.
    ApplyEntityFields(j, *e, ctx);
    if (j.contains("components")) BuildComponents(j["components"], *e, ctx, st);
    if (j.contains("children")) {
        ReadContext::Scope s(ctx, "children");
        const Json& kids = j["children"];
        if (!kids.is_array()) ctx.Error("expected a list of children, found " + JsonTypeName(kids));
        else
            for (size_t i = 0; i < kids.size(); ++i) {
                ReadContext::Scope si(ctx, std::to_string(i));
                // The result can be ignored: a failed child has reported its fault, and its
                // siblings are still worth checking.
                BuildEntity(kids[i], e, ctx, st);
            }
    }
    return e;
}

// Runs after the tree is complete, since a reference may name an entity that comes later in the
// file. An empty path or "." means the root; a child path that finds nothing reaches `resolve`,
// whose non-empty answer becomes the fault.
void ResolveRefs(Entity& root, ReadContext& ctx, ContentErrors& errors) {
    for (auto& d : ctx.Deferred()) {
        Entity* target = (d.childPath.empty() || d.childPath == ".") ? &root : root.FindChild(d.childPath);
        std::string problem = d.resolve(target);
        if (!problem.empty()) errors.Add(d.file, d.jsonPath, problem + " ('" + d.childPath + "')");
    }
    ctx.Deferred().clear();
}

}  // namespace

// All or nothing: either the whole tree goes live, or null is returned and the faults are in
// `errors`.
Entity* ContentLibrary::Instantiate(const Template& tpl, Scene& scene, Entity* parent, ContentErrors& errors,
                                    Container* container, const Vec3* position, const Quat* rotation, bool worldSpace) {
    // The caller's list may already hold faults from other loads, so only growth counts as
    // failure.
    const size_t before = errors.Count();
    BuildState st(*this, scene, errors, tpl.Path());
    auto rootCtx = std::make_unique<ReadContext>(tpl.Path(), errors, this);
    Entity* root = BuildEntity(tpl.Root(), parent, *rootCtx, st);
    if (root) st.contexts.emplace_back(root, std::move(rootCtx));
    // Innermost templates were built first: resolve each against its own root.
    for (auto& [r, ctx] : st.contexts) ResolveRefs(*r, *ctx, errors);
    // With a null root no entity was made, so there is nothing to destroy.
    if (!root) return nullptr;
    if (errors.Count() != before) {
        scene.DestroyImmediate(*root);
        return nullptr;
    }
    // The caller's pose replaces the one in the template, and does so before GoLive, so the entity
    // comes to life in its place.
    if (position || rotation) {
        Transform& t = root->GetTransform();
        if (worldSpace) {
            // The setter takes both values, so the one not given is filled with the current world
            // value.
            t.SetPositionAndRotation(position ? *position : t.Position(), rotation ? *rotation : t.Rotation());
        } else {
            if (position) t.SetLocalPosition(*position);
            if (rotation) t.SetLocalRotation(*rotation);
        }
    }
    scene.GoLive(*root, container);
    return root;
}

// Assets -------------------------------------------------------------------------------------

std::shared_ptr<Asset> ContentLibrary::LoadAsset(std::string_view path, ContentErrors& errors) {
    if (auto it = _assets.find(path); it != _assets.end()) return it->second;
    if (auto it = _assetsLoading.find(path); it != _assetsLoading.end()) return it->second;  // a cycle: share it
    Json j;
    if (!ReadJson(path, j, errors)) return nullptr;
    std::string file(path);
    if (!j.is_object() || !j.contains("asset") || !j["asset"].is_string()) {
        errors.Add(file, "/asset", "expected an asset file with an \"asset\" type name");
        return nullptr;
    }
    std::string type = j["asset"].get<std::string>();
    auto asset = _registry.CreateAsset(type);
    if (!asset) {
        errors.Add(file, "/asset", "unknown asset type '" + type + "'");
        return nullptr;
    }
    asset->_assetPath = file;
    // Entered before the settings are read, because they may refer back to this file. If a.json
    // names b.json and b.json names a.json, the inner load gets this unfinished instance instead
    // of recursing without end.
    _assetsLoading[file] = asset;
    const size_t before = errors.Count();
    ReadContext ctx(file, errors, this);
    ReadSettings(j, ctx, [&](SettingsVisitor& v) { asset->Visit(v); }, {"asset"});
    // Check sees only values that were read without a fault, so it need not repeat those reports.
    if (errors.Count() == before) asset->Check(ctx);
    // Removed on success and failure alike; a leftover entry would be handed out by later loads as
    // if it were still loading.
    _assetsLoading.erase(file);
    // A faulty asset is not cached, so a later load reads the file again.
    if (errors.Count() != before) return nullptr;
    asset->OnLoaded();
    _assets[file] = asset;
    return asset;
}

// Checking ---------------------------------------------------------------------------------------

void ContentLibrary::RegisterFileKind(std::string topLevelKey, Checker checker) {
    // Registering a key again replaces its earlier checker.
    _fileKinds[std::move(topLevelKey)] = std::move(checker);
}

// The path must be written as CheckFolder forms it: relative to the content root, with forward
// slashes. Such a checker goes before those chosen by top-level key.
void ContentLibrary::RegisterFile(std::string contentPath, Checker checker) {
    _files[std::move(contentPath)] = std::move(checker);
}

// Follows the steps of Instantiate but stops short of GoLive. The rules also run on a tree that
// had faults, so a rule must cope with missing components or children.
void ContentLibrary::CheckTemplateJson(const std::string& path, const Json& j, ContentErrors& errors) {
    // Build the tree in a scratch scene without bringing it to life.
    Scene scratch;
    scratch.SetContent(this);
    BuildState st(*this, scratch, errors, path);
    auto rootCtx = std::make_unique<ReadContext>(path, errors, this);
    Entity* root = BuildEntity(j, nullptr, *rootCtx, st);
    if (root) st.contexts.emplace_back(root, std::move(rootCtx));
    for (auto& [r, ctx] : st.contexts) ResolveRefs(*r, *ctx, errors);
    if (root)
        for (const TemplateRule& rule : _templateRules) rule(path, *root, errors);
}

ContentErrors ContentLibrary::CheckFolder(const fs::path& folder) {
    ContentErrors errors;
    // An empty folder means the whole content root; a relative one is taken from that root, not
    // from the working directory.
    fs::path dir = folder.empty() ? _root : (folder.is_absolute() ? folder : _root / folder);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        errors.Add(dir.string(), "", "not a folder");
        return errors;
    }
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting gives the reports the same order on each run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
        std::string rel = fs::relative(fs::weakly_canonical(f), _root).generic_string();
        if (rel.starts_with("..")) rel = f.string();  // outside the content root: named as given
        Json j;
        // A file outside the root is read directly, because ReadJson would refuse its path.
        if (rel == f.string()) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            if (!ParseJson(text.str(), rel, j, errors)) continue;
        } else if (!ReadJson(rel, j, errors)) {
            continue;
        }
        if (!j.is_object()) {
            errors.Add(rel, "", "expected an object at the top of the file, found " + JsonTypeName(j));
            continue;
        }
        if (j.contains("asset")) {
            // LoadAsset reads the file itself, unless an earlier file's reference already brought
            // it into the cache.
            LoadAsset(rel, errors);
            continue;
        }
        if (auto own = _files.find(rel); own != _files.end()) {
            own->second(rel, j, *this, errors);
            continue;
        }
        bool handled = false;
        for (auto& [key, checker] : _fileKinds)
            if (j.contains(key)) {
                checker(rel, j, *this, errors);
                handled = true;
                break;
            }
        if (handled) continue;
        // One of these keys is enough to count as a template. A file with only "position" is not
        // recognized and ends in the error below.
        if (j.contains("components") || j.contains("children") || j.contains("template") || j.contains("name")) {
            CheckTemplateJson(rel, j, errors);
            continue;
        }
        errors.Add(rel, "", "not an entity template, an asset (\"asset\") or a known content file");
    }
    return errors;
}

}  // namespace Engine
