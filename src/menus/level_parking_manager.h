#pragma once

#include "platform/component.h"

namespace furrow {

// The parking level list of the home scene. For now it only carries the chosen level into the
// parking scene; the list's fields and operations come with the menus.
class LevelParkingManager : public Component {
public:
    // The parking level to play or being played, 1 to 20 (21 after Next on the last level); set
    // when a level is chosen and raised by the parking Next button. Lives as long as the
    // application, starts at 1 at every launch and is never stored.
    static inline int levelNumber = 1;
};

}  // namespace furrow
