#pragma once

#include "platform/component.h"

namespace furrow {

// The career level list of the home scene. For now it only carries the chosen level into the
// career scene; the list's fields and operations come with the menus.
class LevelManager : public Component {
public:
    // The career level to play or being played, 1 to 20 (21 after Next on the last level); set
    // when a level is chosen and raised by the career Next button. Lives as long as the
    // application, starts at 1 at every launch and is never stored.
    static inline int levelNumber = 1;
};

}  // namespace furrow
