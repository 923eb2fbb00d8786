/*
 * Appends values to one growing buffer, lowest byte first, in the layout that ByteReader takes
 * apart.
 */
#include "platform/replay/byte_writer.h"

#include <bit>

namespace furrow {

void ByteWriter::F32(float value) {
    U32(std::bit_cast<std::uint32_t>(value));
}

void ByteWriter::F64(double value) {
    U64(std::bit_cast<std::uint64_t>(value));
}

void ByteWriter::Varint(std::uint64_t value) {
    // Seven bits go out at a time, with the high bit set while more follow: 300 becomes AC 02.
    while (value >= 0x80) {
        bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
        value >>= 7;
    }
    bytes_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::Text(std::string_view text) {
    Varint(text.size());
    bytes_.insert(bytes_.end(), text.begin(), text.end());
}

void ByteWriter::Fixed(std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i) {
        bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

}  // namespace furrow
