// libFuzzer harness over the scenario language: every script either parses into steps or is refused
// with problems that carry a line and a message, never a crash or a sanitizer report.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "scenario/command_table.h"
#include "scenario/script_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const furrow::CommandTable commands = furrow::CommandTable::Standard();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const furrow::ParsedScript script = furrow::ScriptParser::Parse(text, commands);
    for (const furrow::ScriptProblem& problem : script.problems) {
        if (problem.line < 1 || problem.message.empty()) {
            std::fprintf(stderr, "scenario fuzz: a problem without a line or a message\n");
            std::abort();
        }
    }
    return 0;
}
