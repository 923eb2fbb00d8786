// libFuzzer harness over the game's command line: the input is the arguments, separated by NUL
// bytes. Every command line is either taken or refused with a message, never a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "desktop/app/command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const furrow::CommandLine commandLine;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> arguments;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\0', start), text.size());
        arguments.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    const furrow::CommandLine::Result result = commandLine.Parse(arguments);
    if (!result.Ok() && result.error.empty()) {
        std::fprintf(stderr, "command line fuzz: refused without a message\n");
        std::abort();
    }
    return 0;
}
