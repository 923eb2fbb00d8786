#pragma once

#include <string>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/routine.h"
#include "platform/scenes/scene_load_handle.h"
#include "platform/tween/tween.h"
#include "platform/type_builder.h"

namespace furrow {

class Image;

// The global loader that survives scene loads: it covers a load with its own popup, whose fill
// image fills over 4.5 seconds, and with the large banner, and loads a named scene behind it.
// The first one created stays for the whole run of the app; any later one destroys its own
// object. Its object sits at the top of the scene and carries the canvas of its popup.
//
// Because it outlives the scene it loads from, the popup stays for at least kCoverSeconds of
// scaled time, whenever the new scene comes in. While a load runs, another LoadScene is ignored:
// two loads at once would replace the scene twice. A scene that does not load is logged with this
// component's path, and the popup and banner go at once; the player stays where they were.
class AsyncLoading : public Component {
public:
    // Seconds of scaled time the popup stays at least, and the fill takes.
    static constexpr double kCoverSeconds = 5.0;
    static constexpr double kFillSeconds = 4.5;

    static inline Ref<AsyncLoading> instance;

    Ref<SceneObject> LoadingPopup;
    // Filled image, 0 to 1.
    Ref<Image> fill;
    // Kept by ChangeScene outside "Main" for a later Inter_Load.
    std::string Sc_name;

    static void Describe(TypeBuilder<AsyncLoading>& type);

protected:
    void OnCreate() override;

public:
    void ChangeScene(std::string SceneName);
    void Inter_Load();
    void LoadScene(std::string SceneName);

    // From LoadScene until the gate opens or the load fails.
    bool IsLoading() const;

private:
    Routine WaitForLoad(std::string sceneName);
    void Abandon(const std::string& sceneName);

    SceneLoadHandle load_;
    // True from the start of a load until its gate opens.
    bool watching_ = false;
    RoutineHandle running_;
    Tween filling_;
};

}  // namespace furrow
