/*
 * Turns a request for a scene into a queued load and brings finished loads into the engine at the
 * end of a frame. Start and LoadSceneFromText fill a PendingLoad; Queue stores it and has Prepare
 * run in the call, on a worker, or later through RunBackground. EndOfFrame then takes loads from
 * the front of pending_ and activates or fails them. A request outside the build goes to Refuse
 * and does not enter the queue. Workers use the loader's limits, prefabs and engine, so they are
 * joined before their load is dropped.
 */
#include "platform/scenes/scene_loader.h"

#include "platform/engine.h"
#include "platform/scenes/scene_file.h"
#include "platform/scenes/scene_parser.h"

namespace furrow {

// The member assetsFolder_ is used for prefabs_ because the parameter has been moved from by then,
// which needs assetsFolder_ to be declared first. An empty folder is passed on as empty, since
// joining it with "prefabs" would name a folder in the working directory.
SceneLoader::SceneLoader(Engine& engine, std::filesystem::path assetsFolder, SceneLimits limits)
    : engine_(engine),
      assetsFolder_(std::move(assetsFolder)),
      limits_(limits),
      prefabs_(assetsFolder_.empty() ? std::filesystem::path() : assetsFolder_ / "prefabs", limits) {
    // Without a folder only scenes from text can be loaded (tests and tools).
    if (!assetsFolder_.empty()) {
        build_ = BuildList::Read(assetsFolder_ / "scenes" / "build.json", lastErrors_);
        Report(lastErrors_, "The build list", "");
    }
}

SceneLoader::~SceneLoader() {
    // Each load is told to stop before the first join, so the waits overlap. The joins are
    // required: destroying a joinable std::thread ends the program, and the workers still use
    // members of this loader.
    for (const auto& load : pending_) {
        load->operation->RequestCancel();
    }
    for (const auto& load : pending_) {
        if (load->worker.joinable()) {
            load->worker.join();
        }
    }
}

SceneLoadHandle SceneLoader::LoadScene(std::string_view name) {
    return Start(name, false);
}
SceneLoadHandle SceneLoader::LoadScene(int buildIndex) {
    return Start(buildIndex, false);
}
SceneLoadHandle SceneLoader::LoadSceneAsync(std::string_view name) {
    return Start(name, true);
}
SceneLoadHandle SceneLoader::LoadSceneAsync(int buildIndex) {
    return Start(buildIndex, true);
}

SceneLoadHandle SceneLoader::Start(int buildIndex, bool background) {
    const std::string* name = build_.NameAt(buildIndex);
    if (name == nullptr) {
        // Named by its index; appended rather than concatenated, which g++ 12 misreads (-Wrestrict).
        std::string refused = "build index ";
        refused += std::to_string(buildIndex);
        return Refuse(std::move(refused),
                      SceneError{"scenes/build.json", "scenes",
                                 "no scene at build index " + std::to_string(buildIndex) +
                                     " (the build has " + std::to_string(build_.Count()) + ")"});
    }
    return Start(*name, background);
}

SceneLoadHandle SceneLoader::Start(std::string_view name, bool background) {
    const int index = build_.IndexOf(name);
    if (index < 0) {
        return Refuse(std::string(name),
                      SceneError{"scenes/build.json", "scenes",
                                 "scene \"" + std::string(name) + "\" is not in the build"});
    }
    auto load = std::make_unique<PendingLoad>();
    load->operation = std::make_shared<SceneLoadOperation>(std::string(name), index);
    // Build names are plain file names (checked when the list was read).
    load->file = assetsFolder_ / "scenes" / (std::string(name) + ".json");
    load->displayName = SceneFile::DisplayName(load->file);
    return Queue(std::move(load), background);
}

SceneLoadHandle SceneLoader::LoadSceneFromText(std::string name, std::string text, bool background) {
    auto load = std::make_unique<PendingLoad>();
    load->displayName = name + ".json";
    const int index = build_.IndexOf(name);
    load->operation = std::make_shared<SceneLoadOperation>(std::move(name), index);
    load->text = std::move(text);
    return Queue(std::move(load), background);
}

// The PendingLoad sits on the heap, so queued stays valid for the worker while the deque changes
// around it. An immediate load is prepared before this returns but still waits behind earlier
// ones.
SceneLoadHandle SceneLoader::Queue(std::unique_ptr<PendingLoad> load, bool background) {
    SceneLoadHandle handle(load->operation);
    PendingLoad& queued = *load;
    pending_.push_back(std::move(load));
    queued.prepareStarted = !background || !manualBackground_;
    if (!background) {
        Prepare(queued);
    } else if (!manualBackground_) {
        queued.worker = std::thread([this, &queued] { Prepare(queued); });
    }
    return handle;
}

// The handle comes back already done and failed, and the current scene is untouched.
SceneLoadHandle SceneLoader::Refuse(std::string sceneName, SceneError error) {
    auto operation = std::make_shared<SceneLoadOperation>(std::move(sceneName), -1);
    SceneErrors errors{std::move(error)};
    Report(errors, operation->SceneName(), " and does not load");
    lastErrors_ = errors;
    operation->Finish(true, std::move(errors));
    return SceneLoadHandle(operation);
}

void SceneLoader::Prepare(PendingLoad& load) {
    SceneErrors readErrors;
    // A read error does not end the load here. It is passed on so that the operation still becomes
    // prepared and EndOfFrame can fail it in its turn.
    if (!load.file.empty()) {
        SceneFile::Read(load.file, limits_.maxFileBytes, load.text, readErrors);
    }
    const SceneParser parser(limits_);
    const SceneBuilder builder(engine_.Types(), engine_.Strings(), prefabs_, limits_);
    load.operation->Prepare(load.displayName, load.text, readErrors, parser, builder);
    // A load that is held back can wait for many frames, so its text is given up once it has been
    // parsed.
    load.text.clear();
    load.text.shrink_to_fit();
}

void SceneLoader::RunBackground(float upTo) {
    for (const auto& load : pending_) {
        // The cap reaches loads that are already prepared too: 0.5 keeps them from coming in, and
        // a later call with 1 lets them in without preparing them twice.
        load->operation->SetProgressCap(upTo);
        if (!load->prepareStarted) {
            load->prepareStarted = true;
            Prepare(*load);
        }
    }
}

void SceneLoader::EndOfFrame() {
    while (!pending_.empty()) {
        SceneLoadOperation& operation = *pending_.front()->operation;
        // Checked before Result is read, because until the flag is set the worker may still be
        // writing it.
        if (!operation.ReadyToActivate()) {
            return;
        }
        const bool failed = !operation.Result().Ok();
        // A failed load ignores the activation gate, as it has no scene to hold back.
        if (!failed && !operation.AllowActivation()) {
            return;
        }
        // Taken off the queue first; load keeps operation alive for the rest of this pass.
        std::unique_ptr<PendingLoad> load = std::move(pending_.front());
        pending_.pop_front();
        if (load->worker.joinable()) {
            load->worker.join();
        }
        if (failed) {
            Fail(operation, operation.TakeResult().errors);
            // A failure changes no scene, so the next load may still come in during this frame.
            continue;
        }
        Activate(operation, operation.TakeResult());
        return;
    }
}

void SceneLoader::Activate(SceneLoadOperation& operation, BuiltScene built) {
    Scene& scene = engine_.GetScene();
    // The old objects go before the new ones arrive, or this call would take the new ones as well.
    // The name is set before AdoptAll, so it is already in place when the new objects join.
    scene.DestroyAllExceptKept();
    scene.SetName(operation.SceneName());
    scene.AdoptAll(std::move(built.objects));
    operation.Finish(false, {});
    engine_.GetLog().Info("[scene] " + operation.SceneName() + " is live (" +
                          std::to_string(built.objectCount) + " objects)");
}

void SceneLoader::Fail(SceneLoadOperation& operation, SceneErrors errors) {
    Report(errors, operation.SceneName(), " and does not load");
    lastErrors_ = errors;
    operation.Finish(true, std::move(errors));
}

void SceneLoader::Report(const SceneErrors& errors, const std::string& subject,
                         std::string_view consequence) {
    if (errors.empty()) {
        return;
    }
    Log& log = engine_.GetLog();
    log.Error("[scene] " + subject + " has " + std::to_string(errors.size()) + " error" +
              (errors.size() == 1 ? "" : "s") + std::string(consequence));
    for (const SceneError& error : errors) {
        log.Error("[scene] " + error.ToString());
    }
}

int SceneLoader::ActiveSceneBuildIndex() const {
    // Looked up by name, so a scene from text that shares its name with one in the build gets that
    // index.
    return build_.IndexOf(engine_.GetScene().Name());
}

const std::string& SceneLoader::ActiveSceneName() const {
    return engine_.GetScene().Name();
}

}  // namespace furrow
