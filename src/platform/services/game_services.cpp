/*
 * Registers the app, ad and analytics services with the engine. App comes first because the
 * analytics clock reads it, and the ad settings are loaded before the service that takes them
 * over.
 */
#include "platform/services/game_services.h"

#include <utility>

#include "platform/engine.h"
#include "platform/services/ad_network_settings.h"
#include "platform/services/ad_service.h"
#include "platform/services/analytics_service.h"
#include "platform/services/app.h"

namespace furrow {

void AddGameServices(Engine& engine, const std::filesystem::path& dataFolder,
                     const std::filesystem::path& stateFolder, const std::vector<std::string>& args,
                     std::unique_ptr<AppHost> host) {
    // The analytics clock below captures this reference, so the App has to live for as long as
    // that clock may be called.
    App& app = engine.AddSystem<App>(engine.GetLog(), std::move(host));
    std::vector<std::string> problems;
    AdNetworkSettings settings = AdNetworkSettings::Load(dataFolder, args, problems);
    for (const std::string& problem : problems) {
        engine.GetLog().Warning("[ads] " + problem);
    }
    engine.AddSystem<AdService>(engine, std::move(settings));
    // Events carry the time of the device's clock the rest of the game reads (a scenario's too).
    engine.AddSystem<AnalyticsService>(engine.GetLog(), stateFolder, [&app] { return app.Now().utc; });
}

}  // namespace furrow
