/*
 * Fills the engine's string table for one language and reports what is wrong with it. GameTextKeys
 * joins the engine, game and settings lists, and LoadGameStrings adds the caller's keys before
 * checking. Problems are collected and logged together, file errors first, and none of them stops
 * the start-up.
 */
#include "setup/game_strings.h"

#include "game/game_texts.h"
#include "platform/engine.h"
#include "platform/text/engine_texts.h"
#include "platform/text/string_table.h"
#include "settings/settings_texts.h"

namespace furrow {

std::vector<TextKey> GameTextKeys() {
    std::vector<TextKey> keys(std::begin(EngineTexts::all), std::end(EngineTexts::all));
    keys.insert(keys.end(), std::begin(GameTexts::all), std::end(GameTexts::all));
    keys.insert(keys.end(), std::begin(SettingsTexts::all), std::end(SettingsTexts::all));
    return keys;
}

void LoadGameStrings(Engine& engine, const std::filesystem::path& assetsFolder, std::string_view language,
                     std::span<const TextKey> moreKeys) {
    SceneErrors problems;
    engine.Strings() = StringTable::Load(assetsFolder / "strings", language, problems);
    std::vector<TextKey> keys = GameTextKeys();
    keys.insert(keys.end(), moreKeys.begin(), moreKeys.end());
    // Checks the table now held by the engine, so the load above must come first.
    const SceneErrors missing = engine.Strings().Check(keys);
    problems.insert(problems.end(), missing.begin(), missing.end());
    for (const SceneError& problem : problems) {
        engine.GetLog().Error("[strings] " + problem.ToString());
    }
}

}  // namespace furrow
