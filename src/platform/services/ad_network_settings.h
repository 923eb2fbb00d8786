#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/ad_types.h"

namespace furrow {

// How the local ad network behaves: whether ads appear at all, and per format how often a request
// fills and how long a load takes. Read from `ad-network.json` in the data folder, then from the
// command line, which wins:
//     { "enabled": true, "seed": 7, "closeButtonDelay": 2, "rewardedDuration": 5,
//       "formats": { "banner": { "fillRate": 1, "latency": 0.5 }, "interstitial": { ... },
//                    "rewarded": { ... }, "app_open": { ... } } }
//     --ads=off  --ads-seed=7  --ads-fill=0.5  --ads-fill=rewarded:0  --ads-latency=app_open:3
// A bad value is reported with the file position or the argument and leaves the default in place.
struct AdNetworkSettings {
    static constexpr std::string_view kFileName = "ad-network.json";

    struct Format {
        // Chance in 0..1 that a load fills.
        double fillRate = 1;
        // Seconds of real time from a load request to its result.
        double latency = 1;
    };

    // False: every load fails with no fill and nothing is ever drawn (a build without ads).
    bool enabled = true;
    // Seed of the fill decisions and paid values; none draws one from the system at start.
    std::optional<std::uint32_t> seed;
    // Real seconds before a full-screen ad can be closed.
    double closeButtonDelay = 2;
    // Real seconds a rewarded ad must stay on screen to earn its reward.
    double rewardedDuration = 5;
    std::array<Format, 4> formats{{{1.0, 0.5}, {0.9, 1.0}, {0.9, 1.5}, {0.9, 1.0}}};

    Format& For(AdFormat format) { return formats[static_cast<std::size_t>(format)]; }
    const Format& For(AdFormat format) const { return formats[static_cast<std::size_t>(format)]; }

    // Applies the JSON text of a settings file; returns one line per problem ("ad-network.json:
    // formats.banner.fillRate: expected a number in 0..1").
    std::vector<std::string> ApplyJson(std::string_view text, std::string_view fileName);
    // Applies the --ads* arguments among `args` and ignores the others.
    std::vector<std::string> ApplyArguments(const std::vector<std::string>& args);

    // Defaults, then `folder`/ad-network.json when present, then the arguments.
    static AdNetworkSettings Load(const std::filesystem::path& folder, const std::vector<std::string>& args,
                                  std::vector<std::string>& problems);
};

}  // namespace furrow
