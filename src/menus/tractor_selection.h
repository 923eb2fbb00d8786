#pragma once

#include "platform/component.h"

namespace furrow {

// The garage of the home scene. For now it only carries the chosen tractor into both play modes;
// the garage's fields and operations come with the menus.
class TractorSelection : public Component {
public:
    // 0-based index of the tractor shown in the garage and driven, 0 to 5; set by the garage
    // arrows and the career milestones. Lives as long as the application, starts at 0 at every
    // launch and is never stored.
    static inline int tractorIndex = 0;
};

}  // namespace furrow
