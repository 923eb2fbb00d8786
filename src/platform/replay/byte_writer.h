#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace furrow {

// Appends the little-endian fields of a binary file: fixed-size integers, IEEE floats by their
// bits (so that a value read back is the same value), unsigned LEB128 varints and texts with their
// length in front.
class ByteWriter {
public:
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void U16(std::uint16_t value) { Fixed(value, 2); }
    void U32(std::uint32_t value) { Fixed(value, 4); }
    void U64(std::uint64_t value) { Fixed(value, 8); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void I64(std::int64_t value) { U64(static_cast<std::uint64_t>(value)); }
    void F32(float value);
    void F64(double value);
    void Varint(std::uint64_t value);
    void Text(std::string_view text);
    void Raw(const std::vector<std::uint8_t>& bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }
    std::size_t Size() const { return bytes_.size(); }

private:
    void Fixed(std::uint64_t value, int size);

    std::vector<std::uint8_t> bytes_;
};

}  // namespace furrow
