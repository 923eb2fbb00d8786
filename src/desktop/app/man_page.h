#pragma once

#include <string>
#include <string_view>

#include "desktop/app/command_line.h"

namespace furrow {

// The manual page furrow(6) in roff's man macros. Its OPTIONS section is written from the command
// line's own table, row by row with the words `--help` prints, so the two cannot disagree.
class ManPage {
public:
    // `date` is the release date shown in the page's footer ("2026-12-25").
    static std::string Write(const CommandLine& commandLine, std::string_view date);

    // `text` safe to stand in a roff text line: backslashes and hyphen-minus signs escaped, and a
    // leading dot or apostrophe kept from being read as a request.
    static std::string Escape(std::string_view text);
};

}  // namespace furrow
