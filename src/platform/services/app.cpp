/*
 * Vets web addresses before they reach the host's browser call, and draws random whole numbers
 * from one generator. That generator is seeded once at construction, so the same seed and the same
 * sequence of draws give the same numbers.
 */
#include "platform/services/app.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/log.h"

namespace furrow {

namespace {

std::uint32_t SeedOrRandom(std::optional<std::uint32_t> seed) {
    if (seed) {
        return *seed;
    }
    std::random_device device;
    return device();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // tolower is undefined for negative values, which a plain char may hold for bytes
               // above 0x7f, hence the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

App::App(Log& log, std::unique_ptr<AppHost> host, std::optional<std::uint32_t> seed)
    : log_(log), host_(std::move(host)), random_(SeedOrRandom(seed)) {}

bool App::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow the scheme.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') {
        return false;
    }
    // Refuses the space, the control characters below it and DEL anywhere in the address. Bytes
    // from 0x80 up pass, because the comparison is unsigned.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7f;
    });
}

bool App::OpenUrl(std::string_view url) {
    if (!IsWebAddress(url)) {
        log_.Warning("[app] not opening \"" + std::string(url) +
                     "\": only http and https addresses are opened");
        return false;
    }
    if (std::optional<std::string> error = host_->OpenInBrowser(std::string(url))) {
        log_.Warning("[app] cannot open " + std::string(url) + ": " + *error);
        return false;
    }
    return true;
}

int App::RandomRange(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The distribution includes both ends, hence the minus one: 0 and 3 give 0, 1 or 2. The check
    // above also keeps the subtraction from overflowing.
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

}  // namespace furrow
