#pragma once
// The game's content folder: loads templates and configuration assets by
// content path (relative to the root, "cars/jeep.json"), caches them for the
// run, instantiates templates into a scene and checks a whole folder.
#include "engine/content/AssetRef.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentError.h"
#include "engine/content/Template.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace Engine {

class Scene;
class Entity;
class Container;

class ContentLibrary {
public:
    ContentLibrary(std::filesystem::path root, const ComponentRegistry& registry);

    const std::filesystem::path& Root() const { return _root; }
    const ComponentRegistry& Registry() const { return _registry; }
    /// Absolute file of a content path; empty when the path leaves the root.
    std::filesystem::path Resolve(std::string_view contentPath) const;
    bool Exists(std::string_view contentPath) const;

    /// Parses a JSON file of the content folder (errors are located).
    bool ReadJson(std::string_view contentPath, Json& out, ContentErrors& errors) const;

    /// The template at path (cached), or nullptr with the faults in errors.
    std::shared_ptr<const Template> LoadTemplate(std::string_view path, ContentErrors& errors);
    /// Parses a template off the main thread (no scene is touched); safe to call
    /// from a worker while the main thread runs frames.
    std::shared_ptr<const Template> LoadTemplateThreadSafe(std::string_view path, ContentErrors& errors);
    /// Low memory: forgets the parsed templates nobody else holds (`keep` aside);
    /// the next LoadTemplate of one parses it again. Returns how many went.
    int DropUnusedTemplates(const std::function<bool(const Template&)>& keep = {});
    /// The asset at path (cached, shared), or nullptr with the faults in errors.
    std::shared_ptr<Asset> LoadAsset(std::string_view path, ContentErrors& errors);
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view path, ContentErrors& errors) {
        auto a = LoadAsset(path, errors);
        if (a && a->TypeName() != T::TYPE) {
            errors.Add(std::string(path), "/asset", "expected an asset of type " + std::string(T::TYPE) + ", found " +
                                                        std::string(a->TypeName()));
            return nullptr;
        }
        return std::static_pointer_cast<T>(a);
    }

    /// Builds the template's tree in the scene (see Scene.h for the life order),
    /// injecting from `container` (the scene's own when null). Returns the root,
    /// or nullptr when the template has faults (nothing is left in the scene).
    /// A position and rotation, when given, replace the template root's pose
    /// (in world space when worldSpace, else local to parent).
    Entity* Instantiate(const Template& tpl, Scene& scene, Entity* parent, ContentErrors& errors,
                        Container* container = nullptr, const Vec3* position = nullptr, const Quat* rotation = nullptr,
                        bool worldSpace = true);

    /// Reads the settings of an object from a JSON object: every key must be a
    /// known setting (`ignoredKeys` aside).
    static void ReadSettings(const Json& json, ReadContext& ctx, const std::function<void(SettingsVisitor&)>& visit,
                             std::initializer_list<std::string_view> ignoredKeys = {});
    static Json WriteSettings(const WriteContext& w, const std::function<void(SettingsVisitor&)>& visit);

    /// Other JSON content kinds (the navigation graph, a behaviour tree, the
    /// sound table ...) are recognised by a top-level key and checked by the
    /// function their subsystem registers.
    using Checker = std::function<void(const std::string& path, const Json& json, ContentLibrary&, ContentErrors&)>;
    void RegisterFileKind(std::string topLevelKey, Checker checker);
    /// A file of its own kind found by its path (the project's physics
    /// settings): checked by its checker only, and only that file is.
    void RegisterFile(std::string contentPath, Checker checker);

    /// A rule over a whole template, run by the check on the built (not awoken)
    /// tree: the game's own content rules (a trigger on the wrong layer ...).
    using TemplateRule = std::function<void(const std::string& path, Entity& root, ContentErrors&)>;
    void AddTemplateRule(TemplateRule rule) { _templateRules.push_back(std::move(rule)); }
    /// Where an entity of a built template stands in its JSON ("/children/2/children/0";
    /// empty for the root): the location of a template rule's fault.
    static std::string JsonPathOf(const Entity& e, const Entity& root);

    /// Loads every JSON file under a folder of the content (or the whole root)
    /// and returns every fault found. Files that are neither templates, assets
    /// nor a registered kind are faults too.
    ContentErrors CheckFolder(const std::filesystem::path& folder);

private:
    std::shared_ptr<const Template> ParseTemplate(std::string_view path, ContentErrors& errors);
    void CheckTemplateJson(const std::string& path, const Json& j, ContentErrors& errors);

    std::filesystem::path _root;
    const ComponentRegistry& _registry;
    std::mutex _templatesMutex;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> _templates;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> _assets;
    std::map<std::string, std::shared_ptr<Asset>, std::less<>> _assetsLoading;  // cycles
    std::map<std::string, Checker, std::less<>> _fileKinds;
    std::map<std::string, Checker, std::less<>> _files;
    std::vector<TemplateRule> _templateRules;
};

}  // namespace Engine
