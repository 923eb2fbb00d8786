/*
 * Checks, over a table of inputs, how text is escaped before it goes into a roff manual page.
 */
#include "desktop/app/man_page.h"

#include <gtest/gtest.h>

namespace furrow {
namespace {

TEST(ManPage, EscapesWhatRoffWouldReadAsMarkup) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // Dots or a quote need the \& guard only at the start of the text.
    const Case cases[] = {
        {"--data-dir", "\\-\\-data\\-dir"},   {"C:\\games", "C:\\egames"},
        {".. 20 levels", "\\&.. 20 levels"},  {"'quoted' first", "\\&'quoted' first"},
        {"levels 1 .. 20", "levels 1 .. 20"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ManPage::Escape(c.text), c.escaped) << c.text;
    }
}

}  // namespace
}  // namespace furrow
