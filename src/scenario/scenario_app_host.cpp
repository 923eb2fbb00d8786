/*
 * Appends each requested address, repeats included, in call order and returns nullopt.
 */
#include "scenario/scenario_app_host.h"

namespace furrow {

std::optional<std::string> ScenarioAppHost::OpenInBrowser(const std::string& url) {
    opened_.push_back(url);
    return std::nullopt;
}

}  // namespace furrow
