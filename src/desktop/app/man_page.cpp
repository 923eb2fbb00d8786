/*
 * Builds the text of a roff manual page as one string, from fixed sections and from the rows of
 * the command line's option table. Write emits the title, name and synopsis, then the description,
 * the options, the files and the exit status. It walks the table twice, once for the synopsis and
 * once for the options, and Term renders an option the same way in both. Words from the table pass
 * through Escape, while the raw string blocks are roff already and are appended as they stand.
 */
#include "desktop/app/man_page.h"

namespace furrow {

namespace {

// "--data-dir DIR" as the page writes a term: the option bold, its value italic.
std::string Term(const CommandLine::Option& option) {
    // The font marks go on after Escape has run, because Escape would turn their backslashes into
    // printed ones.
    std::string term = "\\fB" + ManPage::Escape(option.name) + "\\fR";
    if (!option.valueName.empty()) {
        term += " \\fI" + ManPage::Escape(option.valueName) + "\\fR";
    }
    return term;
}

constexpr std::string_view kDescription = R"(.SH DESCRIPTION
Furrow is a single-player 3D tractor game.
A career of twenty farm levels \(em harvest wheat and cotton, pick pumpkins, sow seeds, fill sand
and water spots, deliver loads, collect bonus coins, refuel and, at the end, buy a house \(em and a
parking mode of twenty levels pay cash, stars and the next level.
The cash buys better tractors in a garage of six; a daily-reward calendar pays for coming back.
.PP
The game opens a window of 1280\(mu720 pixels.
It is played with the mouse or a touch screen on its on-screen buttons, with the keyboard, or with
a game controller.
Without a display it says so and runs headless.
)";

constexpr std::string_view kFilesAndStatus = R"(.SH FILES
.TP
.I $XDG_DATA_HOME/furrow/progress.db
The saved progress (cash, levels, stars, tractors, settings); \fI~/.local/share/furrow\fR when
\fBXDG_DATA_HOME\fR is not set, or the folder given with \fB\-\-data\-dir\fR.
.TP
.I $XDG_DATA_HOME/furrow/ad\-network.json
Optional settings of the game's local ad network.
.TP
.I $XDG_STATE_HOME/furrow/analytics.jsonl
The game's analytics log; \fI~/.local/state/furrow\fR when \fBXDG_STATE_HOME\fR is not set.
.TP
.I share/furrow
The game's scenes and prefabs, read from beside the folder of the installed program.
.SH EXIT STATUS
.TP
.B 0
The game ended normally, or every check of a \fB\-\-script\fR held.
.TP
.B 1
The game stopped on an error, or checks of a \fB\-\-script\fR failed.
.TP
.B 2
The command line was not understood, or a \fB\-\-script\fR does not parse.
)";

}  // namespace

std::string ManPage::Escape(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    // The loop copies a dot or apostrophe unchanged, so the start is checked here. The added mark
    // prints nothing but takes the first place on the line: ".5" becomes "\&.5".
    if (escaped.starts_with('.') || escaped.starts_with('\'')) {
        escaped.insert(0, "\\&");
    }
    return escaped;
}

std::string ManPage::Write(const CommandLine& commandLine, std::string_view date) {
    const std::string version(CommandLine::Version());
    // The quotes keep "furrow" and the version together as one argument, as roff splits arguments
    // at spaces.
    std::string page = ".TH FURROW 6 \"" + std::string(date) + "\" \"furrow " + version + "\" \"Games\"\n";
    page += ".SH NAME\nfurrow \\- a 3D tractor game of farm work and parking\n";
    page += ".SH SYNOPSIS\n.B furrow\n";
    for (const CommandLine::Option& option : commandLine.Options()) {
        page += "[" + Term(option) + "]\n";
    }
    page += kDescription;
    page += ".SH OPTIONS\n";
    for (const CommandLine::Option& option : commandLine.Options()) {
        // The man macro .TP takes the next line as the tag and the text after it as the indented
        // body, so the line breaks here carry meaning.
        page += ".TP\n" + Term(option) + "\n" + Escape(option.help) + "\n";
    }
    page += kFilesAndStatus;
    return page;
}

}  // namespace furrow
