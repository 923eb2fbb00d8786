// man-page: writes the manual page furrow(6) from the game's command-line table.
//   man-page DATE OUTPUT
#include <cstdio>
#include <fstream>

#include "desktop/app/command_line.h"
#include "desktop/app/man_page.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: man-page DATE OUTPUT\n");
        return 2;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << furrow::ManPage::Write(furrow::CommandLine(), argv[1]);
    out.close();
    if (!out) {
        std::fprintf(stderr, "man-page: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
