/*
 * Builds a table of texts from JSON and looks them up by key. Load reads the base language first
 * and then lays a translation over it, so a key without a translation keeps its base text.
 * Problems are collected and not thrown, and a failed step leaves what was read before. Check
 * compares the finished table with the keys the game uses.
 */
#include "platform/text/string_table.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/scenes/json_type_name.h"
#include "platform/scenes/scene_file.h"
#include "platform/scenes/scene_parser.h"

namespace furrow {

namespace {

// 1,048,576 bytes, applied both when the file is read and when its text is parsed.
constexpr std::size_t kMaxFileBytes = 1u << 20;

std::string DisplayName(std::string_view language) {
    return "strings/" + std::string(language) + ".json";
}

// The "{N}" at `at` of `text`: N, or -1 when no number in braces stands there.
int PlaceholderAt(std::string_view text, std::size_t at, std::size_t& end) {
    if (text[at] != '{') {
        return -1;
    }
    std::size_t i = at + 1;
    int number = 0;
    // Takes at most three digits, so number stays below 1000 and cannot overflow. In "{1234}" the
    // loop stops at the 4, which is no closing brace, and the text is not a placeholder.
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - at <= 3) {
        number = number * 10 + (text[i] - '0');
        ++i;
    }
    if (i == at + 1 || i >= text.size() || text[i] != '}') {
        return -1;
    }
    // Set only on success; callers must not use end after a -1.
    end = i + 1;
    return number;
}

// The highest N of the text's "{N}", or -1.
int HighestPlaceholder(std::string_view text) {
    int highest = -1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::size_t end = 0;
        highest = std::max(highest, PlaceholderAt(text, i, end));
    }
    return highest;
}

}  // namespace

StringTable StringTable::Load(const std::filesystem::path& folder, std::string_view language,
                              SceneErrors& problems) {
    StringTable table;
    table.file_ = DisplayName(kBaseLanguage);
    table.baseFile_ = table.file_;
    table.language_ = std::string(kBaseLanguage);
    std::string text;
    if (SceneFile::Read(folder / (std::string(kBaseLanguage) + ".json"), kMaxFileBytes, text,
                        table.fileProblems_)) {
        table.Read(text, table.file_, false, table.fileProblems_);
    }
    // The base file's problems are reported here and also stay in the table, unlike those of a
    // translation.
    problems.insert(problems.end(), table.fileProblems_.begin(), table.fileProblems_.end());
    if (language.empty() || language == kBaseLanguage) {
        return table;
    }
    // Tested before a path is built from the name: without slashes or dots it can only name a file
    // directly in the folder.
    if (!IsLanguageName(language)) {
        problems.push_back(
            SceneError{"strings", "(folder)",
                       "\"" + std::string(language) + "\" is no language code; the English texts show"});
        return table;
    }
    const std::string file = DisplayName(language);
    // The reader's own problems are dropped in favour of the single message below.
    SceneErrors translationProblems;
    if (!SceneFile::Read(folder / (std::string(language) + ".json"), kMaxFileBytes, text,
                         translationProblems)) {
        problems.push_back(SceneError{file, "(file)", "no such language here; the English texts show"});
        return table;
    }
    // Only file_ moves to the translation; baseFile_ keeps naming the file that defines the keys,
    // and Check reports missing ones against it.
    table.file_ = file;
    table.language_ = std::string(language);
    table.Read(text, file, true, problems);
    return table;
}

bool StringTable::IsLanguageName(std::string_view language) {
    return !language.empty() && language.size() <= 16 && language.front() != '-' &&
           std::all_of(language.begin(), language.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

StringTable StringTable::FromText(std::string_view json, const std::string& file, SceneErrors& problems) {
    StringTable table;
    table.file_ = file;
    table.baseFile_ = file;
    table.Read(json, file, false, problems);
    return table;
}

void StringTable::Read(std::string_view json, const std::string& file, bool overlay, SceneErrors& problems) {
    nlohmann::ordered_json root;
    const DescriptionSource source{std::make_shared<const std::string>(file), ""};
    SceneLimits limits;
    limits.maxFileBytes = kMaxFileBytes;
    if (!SceneParser(limits).ParseJson(json, source, root, problems)) {
        return;
    }
    if (!root.is_object()) {
        problems.push_back(SceneError{file, "(file)",
                                      "expected an object of keys and texts, found " +
                                          std::string(JsonTypeName(root, JsonNumberNaming::Plain))});
        return;
    }
    // Collected apart from texts_, because the overlay test below must see which keys this file
    // itself supplied.
    std::map<std::string, std::string, std::less<>> read;
    for (const auto& [key, value] : root.items()) {
        if (key.empty()) {
            problems.push_back(SceneError{file, "\"\"", "a key may not be empty"});
        } else if (!value.is_string()) {
            problems.push_back(SceneError{
                file, key,
                "expected a text, found " + std::string(JsonTypeName(value, JsonNumberNaming::Plain))});
        } else if (overlay && !texts_.contains(key)) {
            problems.push_back(SceneError{file, key, "not a key of " + DisplayName(kBaseLanguage)});
        } else {
            read[key] = value.get<std::string>();
        }
    }
    // A key whose value was not a text is missing from read as well, so a translation gets two
    // problems for it.
    if (overlay) {
        for (const auto& [key, text] : texts_) {
            if (!read.contains(key)) {
                problems.push_back(SceneError{file, key, "no text in this language; the English one shows"});
            }
        }
    }
    // Overwrites key by key, so entries this file lacks stay as they were.
    for (auto& [key, text] : read) {
        texts_[key] = std::move(text);
    }
}

// The pointer leads into the table, so it must not outlive it; null means the key is unknown.
const std::string* StringTable::Find(std::string_view key) const {
    const auto found = texts_.find(key);
    return found == texts_.end() ? nullptr : &found->second;
}

std::string StringTable::Text(const TextKey& key) const {
    const std::string* text = Find(key.name);
    return text != nullptr ? *text : std::string(key.name);
}

// An unknown key comes back as its own name, with no values filled in.
std::string StringTable::Format(const TextKey& key, std::initializer_list<TextArgument> values) const {
    const std::string* text = Find(key.name);
    return text != nullptr ? Fill(*text, values) : std::string(key.name);
}

// Goes through the pattern once and never scans inserted text again, so a value that itself
// contains "{0}" appears as it is. A number without a value stays visible: "{0} of {2}" with the
// texts "3" and "5" gives "3 of {2}".
std::string StringTable::Fill(std::string_view pattern, std::initializer_list<TextArgument> values) {
    std::string filled;
    filled.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size();) {
        std::size_t end = 0;
        const int number = PlaceholderAt(pattern, i, end);
        if (number >= 0 && static_cast<std::size_t>(number) < values.size()) {
            filled += std::data(values)[number].Text();
            i = end;
        } else {
            filled += pattern[i++];
        }
    }
    return filled;
}

SceneErrors StringTable::Check(std::span<const TextKey> keys) const {
    SceneErrors errors;
    for (const TextKey& key : keys) {
        const std::string name(key.name);
        const std::string* text = Find(key.name);
        if (text == nullptr) {
            // Placeholders count from 0, so a key with one argument allows {0} and {1} is an
            // error. A text that uses fewer values than the game gives passes.
            errors.push_back(SceneError{baseFile_, name, "no such text; the game shows its key instead"});
        } else if (const int highest = HighestPlaceholder(*text); highest >= key.arguments) {
            errors.push_back(SceneError{file_, name,
                                        "the text asks for {" + std::to_string(highest) +
                                            "}; the game gives " + std::to_string(key.arguments) + " value" +
                                            (key.arguments == 1 ? "" : "s")});
        }
    }
    return errors;
}

}  // namespace furrow
