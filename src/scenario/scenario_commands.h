#pragma once

namespace furrow {

class CommandTable;

// The script language by family; docs/scenarios.md describes every command.
// Before a scene starts: data folder, prefs, cross-scene statics, clock, ad network.
void AddSetUpCommands(CommandTable& table);
// Starting scenes and letting time pass.
void AddRunningCommands(CommandTable& table);
// Acting as the player: buttons, toggles, drags, driving, the application and ads.
void AddPlayerCommands(CommandTable& table);
// `expect ...`: checks of what the player sees and what the game stored or logged.
void AddCheckCommands(CommandTable& table);

}  // namespace furrow
