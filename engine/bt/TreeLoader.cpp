/*
 * Turns tree JSON into a TaskTree, collecting errors in the ReadContext rather than stopping at
 * the first. Build declares the variables, then builds tasks from the root down, and each task
 * binds its SharedRef fields once its settings are read. A tree is returned only if no error was
 * added, so a partly built one never gets out. Load reads the JSON from the library and passes it
 * to Build; the handler set by RegisterFileKind calls Build for its errors alone and drops the
 * tree.
 */
#include "engine/bt/TreeLoader.h"

#include "engine/bt/SharedRef.h"
#include "engine/bt/Task.h"
#include "engine/bt/TaskRegistry.h"
#include "engine/content/ContentLibrary.h"

namespace Engine {

namespace {

bool IsComment(const std::string& key) { return key.starts_with("//"); }

// Two names give "Bool, Int"; an empty list gives "none", so the message still reads as a
// sentence.
std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out.empty() ? "none" : out;
}

// Binds every SharedRef field of a task to the tree's variable of that name.
class BindVisitor final : public SettingsVisitor {
public:
    BindVisitor(TaskTree& tree, ReadContext& ctx, const TaskRegistry& registry)
        : _tree(tree), _ctx(ctx), _registry(registry) {}

protected:
    void OnField(std::string_view name, const FieldCodecBase& codec, void* value, unsigned) override {
        // Visit passes every field of the task, and the codec's type tells the references from the
        // rest.
        auto* refCodec = dynamic_cast<const SharedRefCodec*>(&codec);
        if (!refCodec) return;
        SharedRefBase* ref = refCodec->AsRef(value);
        if (ref->VariableName().empty()) return;  // refers to no variable: allowed
        SharedVariableBase* variable = _tree.FindVariable(ref->VariableName());
        std::string expected = _registry.VariableTypeName(ref->ExpectedType());
        if (!variable) {
            std::vector<std::string> declared;
            for (auto& v : _tree.Variables()) declared.push_back(v->Name());
            _ctx.ErrorAt(name, "no shared variable named '" + ref->VariableName() + "' in this tree (expected a " +
                                   expected + " variable; declared: " + Join(declared) + ")");
            return;
        }
        // typeid of the dereferenced variable gives its actual class, so a Float field naming a
        // Vec3 variable reports "is a Vec3, expected a Float".
        if (!ref->Bind(*variable))
            _ctx.ErrorAt(name, "the shared variable '" + ref->VariableName() + "' is a " +
                                   _registry.VariableTypeName(std::type_index(typeid(*variable))) + ", expected a " +
                                   expected);
    }

private:
    TaskTree& _tree;
    ReadContext& _ctx;
    const TaskRegistry& _registry;
};

void ReadVariables(const Json& j, ReadContext& ctx, const TaskRegistry& registry, TaskTree& tree) {
    ReadContext::Scope s(ctx, "variables");
    if (!j.is_object()) return ctx.Error("expected an object of variables by name, found " + JsonTypeName(j));
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (IsComment(it.key())) continue;
        ReadContext::Scope sv(ctx, it.key());
        const Json& v = it.value();
        if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
            ctx.Error("expected {\"type\": a variable type, \"value\": its first value}, found " + JsonTypeName(v));
            // A bad entry is skipped rather than ending the read, so the entries after it are
            // checked in the same pass.
            continue;
        }
        // An unknown key is reported but the variable is still added, which spares the tasks that
        // name it a second error.
        for (auto k = v.begin(); k != v.end(); ++k)
            if (k.key() != "type" && k.key() != "value" && !IsComment(k.key()))
                ctx.ErrorAt(k.key(), "unknown key '" + k.key() + "'; a variable has \"type\" and \"value\"");
        std::string type = v["type"].get<std::string>();
        auto variable = registry.CreateVariable(type);
        if (!variable) {
            ctx.ErrorAt("type", "unknown variable type '" + type + "'; known: " + Join(registry.VariableTypes()));
            continue;
        }
        // Without a "value" the variable keeps its default: 0 for Int, false for Bool, an empty
        // text for String.
        if (v.contains("value")) {
            ReadContext::Scope sval(ctx, "value");
            variable->ReadValue(v["value"], ctx);
        }
        tree.AddVariable(it.key(), std::move(variable));
    }
}

// Deeper trees are refused: building, running and freeing a tree walk it recursively.
constexpr int MAX_TASK_DEPTH = 128;

std::unique_ptr<Task> BuildTask(const Json& j, ReadContext& ctx, const TaskRegistry& registry, TaskTree& tree,
                                int depth = 0) {
    // The root has depth 0, so depths 0 to 127 are built and a task at depth 128 is refused.
    if (depth >= MAX_TASK_DEPTH) {
        ctx.Error("tasks nest more than " + std::to_string(MAX_TASK_DEPTH) + " deep");
        return nullptr;
    }
    if (!j.is_object()) {
        ctx.Error("expected a task object {\"type\": ...}, found " + JsonTypeName(j));
        return nullptr;
    }
    if (!j.contains("type") || !j["type"].is_string()) {
        ctx.Error("expected a task with a \"type\" naming its task type");
        return nullptr;
    }
    std::string type = j["type"].get<std::string>();
    std::unique_ptr<Task> task = registry.CreateTask(type);
    if (!task) {
        ctx.ErrorAt("type", "unknown task type '" + type + "'; known: " + Join(registry.TaskTypes()));
        return nullptr;
    }
    if (j.contains("name")) {
        if (j["name"].is_string()) task->SetName(j["name"].get<std::string>());
        else ctx.ErrorAt("name", "expected a string, found " + JsonTypeName(j["name"]));
    }

    // The size before reading shows whether this task added deferred entries, and the resize drops
    // just those: with 2 before and 3 after, the first 2 stay.
    size_t deferredBefore = ctx.Deferred().size();
    ContentLibrary::ReadSettings(j, ctx, [&](SettingsVisitor& v) { task->Visit(v); }, {"type", "name", "children"});
    if (ctx.Deferred().size() != deferredBefore) {
        ctx.Error("a task cannot name entities by child path; give it a shared variable instead");
        ctx.Deferred().resize(deferredBefore);
    }
    // Binding must follow ReadSettings, which supplies the names: setting a name clears the
    // pointer that Bind fills in.
    BindVisitor binder(tree, ctx, registry);
    task->Visit(binder);

    const TaskKind kind = task->Kind();
    const bool hasChildren = j.contains("children");
    if (kind == TaskKind::Action || kind == TaskKind::Condition) {
        // The task is returned despite the error; Build rejects the whole tree later by its error
        // count.
        if (hasChildren) ctx.ErrorAt("children", "the task type '" + type + "' takes no children");
        return task;
    }
    // Decorator::Child takes _children[0] without a check, so a decorator must never run with an
    // empty list.
    if (!hasChildren || !j["children"].is_array() || j["children"].empty()) {
        ctx.ErrorAt("children", "expected a list of " +
                                    std::string(kind == TaskKind::Decorator ? "exactly one child" : "one child or more") +
                                    " for '" + type + "'");
        return task;
    }
    const Json& children = j["children"];
    // Surplus children are still built below, so their own errors are reported too.
    if (kind == TaskKind::Decorator && children.size() != 1)
        ctx.ErrorAt("children", "the decorator '" + type + "' takes exactly one child, found " +
                                    std::to_string(children.size()));
    ReadContext::Scope sc(ctx, "children");
    for (size_t i = 0; i < children.size(); ++i) {
        ReadContext::Scope si(ctx, std::to_string(i));
        // A child that could not be built is left out, keeping _children free of null entries,
        // which Abort and AttachTo rely on.
        if (auto child = BuildTask(children[i], ctx, registry, tree, depth + 1)) task->AddChild(std::move(child));
    }
    return task;
}

}  // namespace

std::unique_ptr<TaskTree> TreeLoader::Build(const Json& json, ReadContext& ctx, const TaskRegistry& registry) {
    // The error list may already hold entries from elsewhere, so only growth counts: with 3
    // before, the tree passes if there are still 3 at the end.
    const size_t before = ctx.Errors().Count();
    if (!json.is_object()) {
        ctx.Error("expected a behaviour tree object, found " + JsonTypeName(json));
        return nullptr;
    }
    auto tree = std::make_unique<TaskTree>(ctx.File());
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key != FILE_KEY && key != "variables" && key != "root" && !IsComment(key))
            ctx.ErrorAt(key, "unknown key '" + key + "'; a tree file has \"behaviourTree\", \"variables\" and \"root\"");
    }
    if (json.contains(FILE_KEY) && !json[std::string(FILE_KEY)].is_string())
        ctx.ErrorAt(FILE_KEY, "expected the tree's name as a string, found " + JsonTypeName(json[std::string(FILE_KEY)]));
    // Variables are read before the root whatever their order in the file, since binding looks
    // them up while the tasks are built.
    if (json.contains("variables")) ReadVariables(json["variables"], ctx, registry, *tree);
    if (!json.contains("root")) {
        ctx.ErrorAt("root", "expected the root task of the tree");
    } else {
        ReadContext::Scope s(ctx, "root");
        // BuildTask may give null, which SetRoot accepts; the error that came with it makes Build
        // return null below.
        tree->SetRoot(BuildTask(json["root"], ctx, registry, *tree));
    }
    if (ctx.Errors().Count() != before) return nullptr;
    return tree;
}

std::unique_ptr<TaskTree> TreeLoader::Load(const ContentLibrary& library, std::string_view path,
                                           const TaskRegistry& registry, ContentErrors& errors) {
    Json json;
    if (!library.ReadJson(path, json, errors)) return nullptr;
    ReadContext ctx(std::string(path), errors, const_cast<ContentLibrary*>(&library));
    return Build(json, ctx, registry);
}

void TreeLoader::RegisterFileKind(ContentLibrary& library, const TaskRegistry& registry) {
    // The handler keeps a reference to the registry, which must therefore live as long as the
    // library may call it.
    library.RegisterFileKind(std::string(FILE_KEY), [&registry](const std::string& path, const Json& json,
                                                                ContentLibrary& lib, ContentErrors& errors) {
        ReadContext ctx(path, errors, &lib);
        Build(json, ctx, registry);
    });
}

}  // namespace Engine
