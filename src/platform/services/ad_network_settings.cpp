/*
 * Fills the ad settings from an optional JSON file and then from command-line arguments, which win
 * because they are applied second. Each value is checked before it is stored, so a bad one leaves
 * the earlier value in place and adds a line to the list of problems. Load runs both steps;
 * ApplyJson passes the parsed tree to JsonApplier, and ApplyArguments handles the flags one by
 * one. Bad values are reported in that list and do not stop the rest from being applied.
 */
#include "platform/services/ad_network_settings.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace furrow {

namespace {

using Json = nlohmann::json;

std::optional<AdFormat> FormatNamed(std::string_view name) {
    for (AdFormat format :
         {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        if (name == AdFormatName(format)) {
            return format;
        }
    }
    return std::nullopt;
}

// The whole text must be a number: "0.5" gives 0.5, while "0.5x" stops early and is refused, as
// are an empty text and a number too large for a double. from_chars ignores the locale and accepts
// no leading space or plus sign.
std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

// from_chars can also return NaN or infinity. NaN fails both comparisons and infinity the upper
// one, so this check and the next refuse them.
bool IsRate(double value) {
    return value >= 0 && value <= 1;
}
bool IsSeconds(double value) {
    return value >= 0 && value <= 600;
}

// Walks the parsed tree and writes straight into the caller's settings. Each key is handled on its
// own, so one bad entry does not undo or block the others. Json sorts its keys, so problems come
// out in key order, not in the order of the file.
class JsonApplier {
public:
    JsonApplier(AdNetworkSettings& settings, std::string_view fileName, std::vector<std::string>& problems)
        : settings_(settings), fileName_(fileName), problems_(problems) {}

    void Apply(const Json& root) {
        if (!root.is_object()) {
            Problem("", "expected an object");
            return;
        }
        for (const auto& [key, value] : root.items()) {
            if (key == "enabled") {
                Bool(key, value, settings_.enabled);
            } else if (key == "seed") {
                // The range is checked in 64 bits before narrowing, so 4294967296 is refused
                // instead of wrapping to 0. Negative numbers and fractions, even 5.0, are not
                // stored as unsigned and are refused too.
                if (value.is_number_unsigned() && value.get<std::uint64_t>() <= UINT32_MAX) {
                    settings_.seed = value.get<std::uint32_t>();
                } else {
                    Problem(key, "expected a whole number in 0..4294967295");
                }
            } else if (key == "closeButtonDelay") {
                Number(key, value, IsSeconds, "expected seconds in 0..600", settings_.closeButtonDelay);
            } else if (key == "rewardedDuration") {
                Number(key, value, IsSeconds, "expected seconds in 0..600", settings_.rewardedDuration);
            } else if (key == "formats") {
                Formats(value);
            } else {
                Problem(key, "unknown setting");
            }
        }
    }

private:
    void Formats(const Json& formats) {
        if (!formats.is_object()) {
            Problem("formats", "expected an object");
            return;
        }
        for (const auto& [name, entry] : formats.items()) {
            // The path names the exact setting in the message, for example
            // "formats.rewarded.fillRate".
            const std::string path = "formats." + name;
            std::optional<AdFormat> format = FormatNamed(name);
            if (!format) {
                Problem(path, "unknown format (banner, interstitial, rewarded, app_open)");
                continue;
            }
            if (!entry.is_object()) {
                Problem(path, "expected an object");
                continue;
            }
            // A reference into the settings: keys missing from the entry keep the values they had.
            AdNetworkSettings::Format& target = settings_.For(*format);
            for (const auto& [key, value] : entry.items()) {
                if (key == "fillRate") {
                    Number(path + "." + key, value, IsRate, "expected a number in 0..1", target.fillRate);
                } else if (key == "latency") {
                    Number(path + "." + key, value, IsSeconds, "expected seconds in 0..600", target.latency);
                } else {
                    Problem(path + "." + key, "unknown setting");
                }
            }
        }
    }

    void Bool(const std::string& path, const Json& value, bool& out) {
        if (value.is_boolean()) {
            out = value.get<bool>();
        } else {
            Problem(path, "expected true or false");
        }
    }

    // The range check comes in as a plain function, so rates and seconds share this code. Whole
    // numbers are accepted as well as fractions, and `out` is written only when the value passes.
    void Number(const std::string& path, const Json& value, bool (*valid)(double), const char* expectation,
                double& out) {
        if (value.is_number() && valid(value.get<double>())) {
            out = value.get<double>();
        } else {
            Problem(path, expectation);
        }
    }

    void Problem(std::string_view path, std::string_view what) {
        std::string line(fileName_);
        line += ": ";
        // The path is empty for a fault of the whole document, which then reads "file: expected an
        // object".
        if (!path.empty()) {
            line += path;
            line += ": ";
        }
        line += what;
        problems_.push_back(std::move(line));
    }

    AdNetworkSettings& settings_;
    // A view of the caller's text, so the applier must not outlive the name it was given;
    // ApplyJson uses it for a single statement.
    std::string_view fileName_;
    std::vector<std::string>& problems_;
};

// "0.5" for every format, or "rewarded:0" for one.
bool ApplyPerFormat(std::string_view value, double AdNetworkSettings::Format::*member, bool (*valid)(double),
                    AdNetworkSettings& settings) {
    // Stays empty when no format is named, which makes the value apply to all four.
    std::optional<AdFormat> only;
    // In "rewarded:0" the colon is at index 8, so the name is the first 8 characters and the value
    // is "0". An unknown name fails here, before anything is written.
    if (std::size_t colon = value.find(':'); colon != std::string_view::npos) {
        only = FormatNamed(value.substr(0, colon));
        if (!only) {
            return false;
        }
        value = value.substr(colon + 1);
    }
    // Checked before the loop below, so a bad value changes none of the formats. "rewarded:"
    // leaves an empty number and is refused here.
    std::optional<double> number = ParseNumber(value);
    if (!number || !valid(*number)) {
        return false;
    }
    for (AdFormat format :
         {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen}) {
        if (!only || *only == format) {
            settings.For(format).*member = *number;
        }
    }
    return true;
}

}  // namespace

std::vector<std::string> AdNetworkSettings::ApplyJson(std::string_view text, std::string_view fileName) {
    std::vector<std::string> problems;
    Json root;
    try {
        // Text that does not parse changes no setting, because the tree is applied only after a
        // complete parse. An empty text is a parse error too.
        root = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // nlohmann's message already carries the line and column.
        problems.push_back(std::string(fileName) + ": " + error.what());
        return problems;
    }
    JsonApplier(*this, fileName, problems).Apply(root);
    return problems;
}

std::vector<std::string> AdNetworkSettings::ApplyArguments(const std::vector<std::string>& args) {
    std::vector<std::string> problems;
    // Arguments apply from left to right and later ones win: "--ads-fill=0.5" followed by
    // "--ads-fill=rewarded:0" leaves rewarded at 0 and the others at 0.5, while the reverse order
    // puts all four at 0.5.
    for (const std::string& arg : args) {
        const std::string_view view = arg;
        bool ok = true;
        if (view == "--ads=off") {
            enabled = false;
        } else if (view == "--ads=on") {
            enabled = true;
        } else if (view.starts_with("--ads-seed=")) {
            // 11 is the length of "--ads-seed=". The number of characters cut off must match the
            // prefix tested in each of these branches.
            std::string_view digits = view.substr(11);
            std::uint32_t value = 0;
            auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            ok = error == std::errc() && stop == digits.data() + digits.size() && !digits.empty();
            if (ok) {
                seed = value;
            }
        } else if (view.starts_with("--ads-fill=")) {
            ok = ApplyPerFormat(view.substr(11), &Format::fillRate, IsRate, *this);
        } else if (view.starts_with("--ads-latency=")) {
            // This must come after the exact flags and prefixes, since it would match them too. It
            // catches misspelt ad flags; arguments that do not start with "--ads" pass without a
            // problem, as they belong to others.
            ok = ApplyPerFormat(view.substr(14), &Format::latency, IsSeconds, *this);
        } else if (view.starts_with("--ads")) {
            ok = false;
        }
        if (!ok) {
            problems.push_back("command line: cannot use " + arg);
        }
    }
    return problems;
}

AdNetworkSettings AdNetworkSettings::Load(const std::filesystem::path& folder,
                                          const std::vector<std::string>& args,
                                          std::vector<std::string>& problems) {
    AdNetworkSettings settings;
    const std::filesystem::path file = folder / kFileName;
    std::error_code error;
    // The file is optional: when it is missing, the defaults stay and no problem is reported. The
    // error_code form keeps a failed lookup from throwing; it counts as missing.
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in.is_open() || in.bad()) {
            problems.push_back(file.string() + ": cannot be read");
        } else {
            for (std::string& line : settings.ApplyJson(text.str(), file.string())) {
                problems.push_back(std::move(line));
            }
        }
    }
    // Runs whether or not the file could be read, so the flags work on top of the defaults as
    // well. Problems are appended, keeping what the caller already had in the list.
    for (std::string& line : settings.ApplyArguments(args)) {
        problems.push_back(std::move(line));
    }
    return settings;
}

}  // namespace furrow
