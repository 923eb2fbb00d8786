#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "platform/scenes/scene_error.h"
#include "platform/text/text_argument.h"
#include "platform/text/text_key.h"

namespace furrow {

// Every text the player sees, by key: assets/strings/<language>.json, one JSON object of keys and
// texts. English is the base: another language's file is read over it, so a key that the
// translation lacks still shows its English text (and is reported). Texts carry values as "{0}",
// "{1}", ... Scene files name a text with {"key": "home.play"} in place of a string; the code
// asks by TextKey. Filled once when the engine is set up and only read after that, so scene loads
// on a worker thread read it too.
class StringTable {
public:
    static constexpr std::string_view kBaseLanguage = "en";

    // The texts of `folder`/en.json, and of `folder`/<language>.json over them. Problems (a file
    // that cannot be read or is not a flat object of texts, a key the translation lacks) are added
    // to `problems` with the file and the key or the line and column; whatever could be read is kept.
    static StringTable Load(const std::filesystem::path& folder, std::string_view language,
                            SceneErrors& problems);
    // Language codes name files: lower-case letters, digits and '-', 1 to 16 of them ("en", "pt-br").
    static bool IsLanguageName(std::string_view language);
    // Texts of a file of that form, on their own: for tests and tools.
    static StringTable FromText(std::string_view json, const std::string& file, SceneErrors& problems);

    // The file of the language shown ("strings/de.json") and of the texts every key must have
    // ("strings/en.json"), for messages; "" while nothing is loaded.
    const std::string& File() const { return file_; }
    const std::string& BaseFile() const { return baseFile_; }
    const std::string& Language() const { return language_; }
    bool Empty() const { return texts_.empty(); }
    // What Load found wrong with the English file, which every text stands on: for the screen that
    // must say why texts are missing. A translation's gaps show in English and are not among them.
    const SceneErrors& FileProblems() const { return fileProblems_; }

    // nullptr when the table has no text of that key.
    const std::string* Find(std::string_view key) const;
    // The text of `key`. A key the table lacks shows as its name: the start-up check has reported it.
    std::string Text(const TextKey& key) const;
    // The text of `key` with "{N}" replaced by the N-th of `values`; a "{N}" without a value stays.
    std::string Format(const TextKey& key, std::initializer_list<TextArgument> values) const;
    static std::string Fill(std::string_view pattern, std::initializer_list<TextArgument> values);

    // The keys of `keys` that the table lacks, and texts that ask for a value their key does not
    // give ("{2}" where the code gives two), each naming the file and the key.
    SceneErrors Check(std::span<const TextKey> keys) const;

private:
    void Read(std::string_view json, const std::string& file, bool overlay, SceneErrors& problems);

    std::string file_;
    std::string baseFile_;
    std::string language_;
    SceneErrors fileProblems_;
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace furrow
