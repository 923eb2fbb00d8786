// libFuzzer harness over replay files: any bytes are refused with a ReplayFormatError or read, and a
// file that was read writes back to the same bytes (the format has one way to write each value).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "platform/replay/replay_format_error.h"
#include "play/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    furrow::ReplayFile file;
    try {
        file = furrow::ReplayFile::Decode(bytes);
    } catch (const furrow::ReplayFormatError& error) {
        if (error.Offset() > size) {
            std::fprintf(stderr, "replay fuzz: a fault at byte %zu of %zu\n", error.Offset(), size);
            std::abort();
        }
        return 0;
    }
    if (file.Encode() != std::vector<std::uint8_t>(bytes.begin(), bytes.end())) {
        std::fprintf(stderr, "replay fuzz: a file of %zu bytes read, but writes back otherwise\n", size);
        std::abort();
    }
    return 0;
}
