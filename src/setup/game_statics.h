#pragma once

namespace furrow {

class NamedStatics;

// Adds every static value of the game that crosses scenes, with its launch value. Rooms that declare
// such a static add one line here, in their own group.
void RegisterGameStatics(NamedStatics& statics);

}  // namespace furrow
