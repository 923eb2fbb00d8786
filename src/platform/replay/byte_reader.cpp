/*
 * Decodes binary fields from a byte span, moving one cursor, offset_, past each field. Fixed puts
 * integers together from little-endian bytes, floats are the bits of such an integer, and Text is
 * a Varint length followed by Raw bytes. Fixed, Raw and U8 call Need first, so a field that does
 * not fit throws before the cursor moves.
 */
#include "platform/replay/byte_reader.h"

#include <bit>

#include "platform/replay/replay_format_error.h"

namespace furrow {

std::uint8_t ByteReader::U8(std::string_view field) {
    Need(field, 1);
    return bytes_[offset_++];
}

float ByteReader::F32(std::string_view field) {
    return std::bit_cast<float>(U32(field));
}

double ByteReader::F64(std::string_view field) {
    return std::bit_cast<double>(U64(field));
}

// Seven bits per byte, lowest group first, with the high bit saying that more follow: AC 02 gives
// 0x2C + (2 << 7) = 300.
std::uint64_t ByteReader::Varint(std::string_view field) {
    const std::size_t start = offset_;
    std::uint64_t value = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        if (offset_ == bytes_.size()) {
            throw ReplayFormatError(start, std::string(field), "the file ends inside this number");
        }
        const std::uint8_t byte = bytes_[offset_++];
        const std::uint64_t part = byte & 0x7f;
        // Nine bytes fill 63 bits, so the tenth may add only bit 63; a larger part, or a
        // continuation bit on that byte, ends in the throw below the loop.
        if (shift == 63 && part > 1) {
            break;
        }
        if ((byte & 0x80) == 0) {
            // One way to write each number: a last byte of 0 would make an overlong one.
            if (byte == 0 && shift > 0) {
                throw ReplayFormatError(start, std::string(field), "an overlong number");
            }
            return value | part << shift;
        }
        value |= part << shift;
    }
    throw ReplayFormatError(start, std::string(field), "a number longer than 64 bits");
}

std::string ByteReader::Text(std::string_view field, std::size_t maxLength) {
    const std::size_t start = offset_;
    const std::uint64_t length = Varint(field);
    // Checked before the string is made, so that a wrong length cannot ask for a huge allocation.
    if (length > maxLength || length > Left()) {
        throw ReplayFormatError(start, std::string(field),
                                "a text of " + std::to_string(length) + " bytes, where at most " +
                                    std::to_string(std::min<std::size_t>(maxLength, Left())) + " fit");
    }
    const auto raw = Raw(field, static_cast<std::size_t>(length));
    return std::string(raw.begin(), raw.end());
}

// Returns a view into the reader's span, not a copy.
std::span<const std::uint8_t> ByteReader::Raw(std::string_view field, std::size_t length) {
    Need(field, length);
    const auto part = bytes_.subspan(offset_, length);
    offset_ += length;
    return part;
}

void ByteReader::Fail(std::string_view field, const std::string& problem) const {
    throw ReplayFormatError(offset_, std::string(field), problem);
}

std::uint64_t ByteReader::Fixed(std::string_view field, int size) {
    Need(field, static_cast<std::size_t>(size));
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i) {
        // Bytes 34 12 give 0x34 | 0x12 << 8 = 0x1234.
        value |= static_cast<std::uint64_t>(bytes_[offset_ + static_cast<std::size_t>(i)]) << (8 * i);
    }
    offset_ += static_cast<std::size_t>(size);
    return value;
}

void ByteReader::Need(std::string_view field, std::size_t size) const {
    if (size > Left()) {
        throw ReplayFormatError(offset_, std::string(field),
                                "the file ends here: " + std::to_string(size) + " bytes needed, " +
                                    std::to_string(Left()) + " left");
    }
}

}  // namespace furrow
