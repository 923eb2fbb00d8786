#include "monetization/analytics_startup.h"

#include <string>

#include "platform/engine.h"
#include "platform/services/analytics_service.h"

namespace furrow {

void AnalyticsStartup::Describe(TypeBuilder<AnalyticsStartup>& /*type*/) {}

void AnalyticsStartup::OnStart() {
    AnalyticsService& analytics = GetEngine().System<AnalyticsService>();
    // Everything the continuation touches is copied in: it may run after this component is gone.
    analytics.CheckAndFixDependenciesAsync([app = app, defaultApp = analytics.DefaultInstance(),
                                            log = analytics.WorkerLines()](DependencyStatus status) mutable {
        if (status == DependencyStatus::Available) {
            app.Set(defaultApp);
        } else {
            log->Error(std::string("Could not resolve all analytics dependencies: ") +
                       DependencyStatusName(status));
        }
    });
}

}  // namespace furrow
