#include "scenario/scene_path_finder.h"

#include <limits>

#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/type_registry.h"

namespace furrow {

namespace {

constexpr std::string_view kAnywhere = "**/";
// Candidates named in an ambiguity error; the rest are counted.
constexpr std::size_t kListedCandidates = 5;

// Always returns at least one name, so callers may use front() unchecked: "" gives one empty name
// and "a/b" gives "a" and "b". The views point into the caller's text, which must outlive them.
std::vector<std::string_view> SplitNames(std::string_view path) {
    std::vector<std::string_view> names;
    while (true) {
        const std::size_t slash = path.find('/');
        names.push_back(path.substr(0, slash));
        if (slash == std::string_view::npos) {
            return names;
        }
        path.remove_prefix(slash + 1);
    }
}

// Goes depth first with the parent ahead of its children. Closest keeps the earliest of equally
// good paths, so this order also settles its ties.
void CollectPaths(const SceneObject& object, std::vector<std::string>& paths) {
    paths.push_back(object.Path());
    for (int i = 0; i < object.ChildCount(); ++i) {
        CollectPaths(object.Child(i), paths);
    }
}

// Siblings may share a name, so all of them are kept; the caller decides whether several matches
// are an error.
std::vector<SceneObject*> ChildrenNamed(const std::vector<SceneObject*>& parents, std::string_view name) {
    std::vector<SceneObject*> found;
    for (const SceneObject* parent : parents) {
        for (int i = 0; i < parent->ChildCount(); ++i) {
            if (parent->Child(i).Name() == name) {
                found.push_back(&parent->Child(i));
            }
        }
    }
    return found;
}

std::vector<SceneObject*> RootsNamed(const Scene& scene, std::string_view name) {
    std::vector<SceneObject*> found;
    for (int i = 0; i < scene.RootCount(); ++i) {
        if (scene.Root(i).Name() == name) {
            found.push_back(&scene.Root(i));
        }
    }
    return found;
}

// The last `count` names of `path` joined with '/', or all of it when it has fewer.
std::string_view TrailingNames(std::string_view path, std::size_t count) {
    // Steps back one slash per name. For "Canvas/pausePanel/ResumeButton" and 2, start goes from
    // 30 to 17 to 6, and the text from 7 on is "pausePanel/ResumeButton". A count of 3 finds no
    // third slash and returns the whole path. The count must be at least 1, as start + 1 would
    // otherwise lie past the end.
    std::size_t start = path.size();
    for (std::size_t seen = 0; seen < count; ++seen) {
        // At 0 there is nothing further left, and start - 1 would wrap round to the largest index
        // and search the whole path again.
        const std::size_t slash = start == 0 ? std::string_view::npos : path.rfind('/', start - 1);
        if (slash == std::string_view::npos) {
            return path;
        }
        start = slash;
    }
    return path.substr(start + 1);
}

std::string Ambiguity(std::string_view path, const std::vector<SceneObject*>& matches) {
    std::string error = std::string(path) + " matches " + std::to_string(matches.size()) + " objects:";
    for (std::size_t i = 0; i < matches.size() && i < kListedCandidates; ++i) {
        error += (i == 0 ? " " : ", ") + matches[i]->Path();
    }
    // With 7 matches, five paths are listed, followed by "and 2 more".
    if (matches.size() > kListedCandidates) {
        error += ", and " + std::to_string(matches.size() - kListedCandidates) + " more";
    }
    return error;
}

}  // namespace

PathMatch ScenePathFinder::Resolve(const Scene& scene, std::string_view path) {
    const bool anywhere = path.starts_with(kAnywhere);
    const std::string_view rest = anywhere ? path.substr(kAnywhere.size()) : path;
    if (rest.empty()) {
        return {nullptr, "empty path"};
    }
    const std::vector<std::string_view> names = SplitNames(rest);
    std::vector<SceneObject*> matches =
        anywhere ? scene.FindAllNamed(names.front()) : RootsNamed(scene, names.front());
    if (anywhere && matches.size() > 1) {
        return {nullptr, Ambiguity(std::string(kAnywhere) + std::string(names.front()), matches)};
    }
    // Duplicates are carried along here and judged at the end: of two roots named Canvas, one
    // without a pausePanel drops out, and "Canvas/pausePanel" still resolves.
    for (std::size_t i = 1; i < names.size() && !matches.empty(); ++i) {
        matches = ChildrenNamed(matches, names[i]);
    }
    if (matches.size() == 1) {
        return {matches.front(), {}};
    }
    if (matches.size() > 1) {
        return {nullptr, Ambiguity(path, matches)};
    }
    std::string error = "no object at " + std::string(path);
    const std::string closest = Closest(scene, path);
    if (!closest.empty()) {
        error += "; closest: " + closest;
    }
    return {nullptr, error};
}

std::vector<std::string> ScenePathFinder::AllPaths(const Scene& scene) {
    std::vector<std::string> paths;
    for (int i = 0; i < scene.RootCount(); ++i) {
        CollectPaths(scene.Root(i), paths);
    }
    return paths;
}

std::string ScenePathFinder::Closest(const Scene& scene, std::string_view path) {
    const bool anywhere = path.starts_with(kAnywhere);
    const std::string_view wanted = anywhere ? path.substr(kAnywhere.size()) : path;
    const std::size_t nameCount = SplitNames(wanted).size();
    std::string best;
    std::size_t bestDistance = std::numeric_limits<std::size_t>::max();
    for (const std::string& candidate : AllPaths(scene)) {
        const std::string_view compared =
            anywhere ? TrailingNames(candidate, nameCount) : std::string_view(candidate);
        const std::size_t distance = EditDistance(wanted, compared);
        // Strictly less, so the first of several equally close paths wins.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    return best;
}

}  // namespace furrow
