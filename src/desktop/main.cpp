// Furrow's entry point. Until the window exists this runs the headless engine demo.
#include <cstdio>

#include "platform/engine.h"

int main() {
    furrow::Engine engine;
    engine.GetLog().Info("[engine] Furrow engine started");
    for (int frame = 0; frame < 3; ++frame) {
        engine.Tick(1.0 / 60.0);
    }
    return 0;
}
