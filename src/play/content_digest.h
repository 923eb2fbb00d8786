#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace furrow {

// What a level is made of, as one number: the scene's file (which holds the layouts of its twenty
// levels) and every prefab file it may build from. Two replays of a level with the same digest
// were recorded on the same content.
class ContentDigest {
public:
    // nullopt when the scene's file cannot be read.
    static std::optional<std::uint64_t> Of(const std::filesystem::path& assetsFolder, std::string_view scene);
    // 64-bit FNV-1a, continuing from `hash`.
    static std::uint64_t Fnv1a(std::span<const std::uint8_t> bytes, std::uint64_t hash = kOffsetBasis);

    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
};

}  // namespace furrow
