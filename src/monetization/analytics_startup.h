#pragma once

#include "platform/component.h"
#include "platform/services/analytics_app.h"
#include "platform/type_builder.h"

namespace furrow {

// Starts the first analytics service: checks its platform dependencies in the background and
// then holds its default application. The check's continuation runs on a worker thread, so `app`
// is a handle that thread may fill; nothing else reads it.
class AnalyticsStartup : public Component {
public:
    // Empty until the check reports the dependencies available.
    AnalyticsAppHandle app;

    static void Describe(TypeBuilder<AnalyticsStartup>& type);

protected:
    void OnStart() override;
};

}  // namespace furrow
