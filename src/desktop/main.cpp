// Furrow's entry point. The window arrives with the desktop backend; until then this runs the
// headless demo.
#include <cstdio>

#include "desktop/headless_demo.h"

int main() {
    std::printf("Furrow: no game window yet, running the headless demo\n");
    return furrow::RunHeadlessDemo();
}
