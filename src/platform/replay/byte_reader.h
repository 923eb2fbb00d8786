#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace furrow {

// Reads what ByteWriter wrote from a span that must outlive the reader. Every read names its
// field: a read past the end, a varint longer than 64 bits or a text longer than what is left
// throws ReplayFormatError with the offset at which the field began.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8(std::string_view field);
    std::uint16_t U16(std::string_view field) { return static_cast<std::uint16_t>(Fixed(field, 2)); }
    std::uint32_t U32(std::string_view field) { return static_cast<std::uint32_t>(Fixed(field, 4)); }
    std::uint64_t U64(std::string_view field) { return Fixed(field, 8); }
    std::int32_t I32(std::string_view field) { return static_cast<std::int32_t>(U32(field)); }
    std::int64_t I64(std::string_view field) { return static_cast<std::int64_t>(U64(field)); }
    float F32(std::string_view field);
    double F64(std::string_view field);
    std::uint64_t Varint(std::string_view field);
    // A text of at most `maxLength` bytes.
    std::string Text(std::string_view field, std::size_t maxLength);
    // `length` bytes as they stand.
    std::span<const std::uint8_t> Raw(std::string_view field, std::size_t length);

    std::size_t Offset() const { return offset_; }
    std::size_t Left() const { return bytes_.size() - offset_; }
    bool AtEnd() const { return offset_ == bytes_.size(); }
    // Throws for the field at the current offset.
    [[noreturn]] void Fail(std::string_view field, const std::string& problem) const;

private:
    std::uint64_t Fixed(std::string_view field, int size);
    void Need(std::string_view field, std::size_t size) const;

    std::span<const std::uint8_t> bytes_;
    std::size_t offset_ = 0;
};

}  // namespace furrow
