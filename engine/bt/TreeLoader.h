#pragma once
// Builds a TaskTree from a tree file of the content folder:
//   {"behaviourTree": "Bot",
//    "variables": {"Target": {"type": "Vec3", "value": [0, 0, 0]},
//                  "LevelInfo": {"type": "LevelInfo"}},
//    "root": {"type": "Selector", "name": "Root", "AbortType": "None",
//             "children": [{"type": "MoveToPosition", "Target": "Target"}]}}
// A task object holds "type", an optional "name", its fields and, for
// composites (one child or more) and decorators (exactly one), "children".
// Keys starting with "//" are comments. Every fault is reported at its place
// (file, JSON path, what was expected): an unknown task or variable type, an
// unknown field, a field naming a missing variable or one of another type,
// a wrong number of children. A tree with any fault is not built.
#include "engine/bt/TaskTree.h"
#include "engine/content/ContentError.h"
#include "engine/content/FieldCodec.h"

#include <memory>
#include <string_view>

namespace Engine {

class ContentLibrary;
class TaskRegistry;

class TreeLoader {
public:
    /// The top-level key that marks a tree file.
    static constexpr std::string_view FILE_KEY = "behaviourTree";

    /// The tree, or nullptr with every fault added to ctx's errors.
    static std::unique_ptr<TaskTree> Build(const Json& json, ReadContext& ctx, const TaskRegistry& registry);
    /// Reads and builds the tree file at a content path.
    static std::unique_ptr<TaskTree> Load(const ContentLibrary& library, std::string_view path,
                                          const TaskRegistry& registry, ContentErrors& errors);
    /// Makes the content check (`wreckyard --check-content`) check tree files.
    /// The registry must outlive the library.
    static void RegisterFileKind(ContentLibrary& library, const TaskRegistry& registry);
};

}  // namespace Engine
