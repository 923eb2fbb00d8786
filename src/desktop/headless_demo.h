#pragma once

namespace furrow {

// Ticks a small farm scene on a simulated 60 Hz clock and prints what its components do; what
// `make run` shows where there is no display. Returns the process exit code.
int RunHeadlessDemo();

}  // namespace furrow
