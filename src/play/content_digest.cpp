/*
 * Folds the scene's bytes, then each prefab's file name and bytes, into one running hash. Every
 * step starts from the previous result, so the order of the files is part of the digest and has to
 * be the same on each run.
 */
#include "play/content_digest.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace furrow {

namespace {

std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(stream)),
                                     std::istreambuf_iterator<char>());
}

std::uint64_t HashText(std::string_view text, std::uint64_t hash) {
    return ContentDigest::Fnv1a(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                hash);
}

}  // namespace

std::optional<std::uint64_t> ContentDigest::Of(const std::filesystem::path& assetsFolder,
                                               std::string_view scene) {
    const auto sceneBytes = ReadAll(assetsFolder / "scenes" / (std::string(scene) + ".json"));
    if (!sceneBytes) {
        return std::nullopt;
    }
    std::uint64_t hash = Fnv1a(*sceneBytes);
    std::vector<std::filesystem::path> prefabs;
    std::error_code error;
    // With the error code, a prefabs folder that cannot be opened yields no entries, and the
    // digest covers the scene alone. Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(assetsFolder / "prefabs", error)) {
        if (entry.path().extension() == ".json") {
            prefabs.push_back(entry.path());
        }
    }
    // Directory iteration has no specified order; without sorting, equal content could give
    // different digests.
    std::sort(prefabs.begin(), prefabs.end());
    for (const std::filesystem::path& prefab : prefabs) {
        // Hashing the name makes a renamed prefab change the digest; one that cannot be read still
        // counts by its name.
        hash = HashText(prefab.filename().string(), hash);
        if (const auto bytes = ReadAll(prefab)) {
            hash = Fnv1a(*bytes, hash);
        }
    }
    return hash;
}

std::uint64_t ContentDigest::Fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t hash) {
    for (std::uint8_t byte : bytes) {
        // The product wraps modulo 2^64, as unsigned arithmetic does. XOR before multiply is what
        // makes this the 1a variant.
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

}  // namespace furrow
