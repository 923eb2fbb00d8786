#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace furrow {

// A 64-bit digest of everything a frame is drawn from (instance data, uniforms, UI vertices), so
// that a frame equal to the one on screen need not be drawn again. Word by word, so that hashing
// the draw lists of a busy frame costs a small share of building them.
class FrameSignature {
public:
    void Add(const void* data, std::size_t bytes) {
        const auto* at = static_cast<const unsigned char*>(data);
        for (; bytes >= 8; bytes -= 8, at += 8) {
            std::uint64_t word = 0;
            std::memcpy(&word, at, 8);
            Mix(word);
        }
        std::uint64_t rest = 0;
        // An empty list may have no storage at all, and memcpy from a null pointer is undefined
        // even for no bytes.
        if (bytes > 0) {
            std::memcpy(&rest, at, bytes);
        }
        Mix(rest ^ (bytes << 56));
    }
    template <class T>
    void Add(std::span<const T> values) {
        Add(values.data(), values.size_bytes());
    }
    template <class T>
    void AddValue(const T& value) {
        Add(&value, sizeof value);
    }

    std::uint64_t Value() const { return state_; }

private:
    void Mix(std::uint64_t word) {
        state_ = (state_ ^ word) * 0x9E3779B97F4A7C15ull;
        state_ ^= state_ >> 29;
    }

    std::uint64_t state_ = 0xCBF29CE484222325ull;
};

}  // namespace furrow
