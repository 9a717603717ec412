/*
 * Loads the flag and nickname lists for bot labels and draws random entries from them. Load reads
 * the data asset, follows its two paths to the flag index and the name text, and fills one object
 * that the getters then pick from. Failures are logged and leave the affected list empty, which
 * the getters turn into empty strings.
 */
#include "game/world/nickname_data.h"

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/core/content_error.h"
#include "engine/core/resources.h"

using engine::Log;

namespace {

// Returns a pointer into the list, or null when it is empty, so it is valid only while the list is
// unchanged; both callers copy the value at once.
template <typename T>
const T* Pick(const std::vector<T>& list) {
    if (list.empty()) return nullptr;
    const int i = engine::Random::Range(0, static_cast<int>(list.size()));
    return &list[static_cast<std::size_t>(i)];
}

// A missing key and a value that isn't a string both read as empty, so callers need one check for
// either. The argument must be a JSON object.
std::string Text(const engine::Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<NicknameData::Sprite> ReadFlagIndex(const std::string& indexPath,
                                                const std::string& shown) {
    std::vector<NicknameData::Sprite> flags;
    engine::Json index;
    try {
        index = engine::Resources::LoadJson(indexPath);
    } catch (const engine::ContentError& e) {
        Log::Error(shown + ": flag index: " + e.what());
        return flags;
    }
    // Anything but an object is mapped to end(), so one test below covers a wrong root, a missing
    // key and a value that isn't an array.
    auto list = index.is_object() ? index.find("flags") : index.end();
    if (list == index.end() || !list->is_array()) {
        Log::Error(shown + ": flag index \"" + indexPath + "\" has no \"flags\" list");
        return flags;
    }
    for (const auto& entry : *list) {
        const std::string sprite = entry.is_object() ? Text(entry, "sprite") : std::string();
        if (sprite.empty()) {
            Log::Warning(shown + ": a flag entry of \"" + indexPath + "\" names no sprite");
            // A bad entry costs only itself; the rest of the index is still read.
            continue;
        }
        // A bot with a blank square for a flag looks broken; leave such a flag out.
        if (!engine::Resources::Locate(sprite, ".png")) {
            Log::Warning(shown + ": flag picture \"" + sprite + "\" not found; left out");
            continue;
        }
        flags.push_back(sprite);
    }
    return flags;
}

}  // namespace

NicknameData::NicknameData(std::vector<Sprite> flags, std::string namesFile,
                           std::vector<std::string> nicknames)
    : _flags(std::move(flags)),
      _namesFile(std::move(namesFile)),
      _nicknames(std::move(nicknames)) {}

NicknameData NicknameData::Load(const std::string& resourcePath) {
    const std::string shown = "NicknameData \"" + resourcePath + "\"";
    NicknameData data;
    engine::Json asset;
    try {
        asset = engine::Resources::LoadJson(resourcePath);
    } catch (const engine::ContentError& e) {
        Log::Error(shown + ": " + e.what());
        return data;
    }
    if (!asset.is_object()) {
        Log::Error(shown + ": expected a JSON object");
        return data;
    }
    // Flags and names fail separately: a missing flag index doesn't stop the names from loading,
    // and the early returns below keep the flags already read.
    const std::string flagsIndex = Text(asset, "_flagsIndex");
    if (flagsIndex.empty())
        Log::Error(shown + ": no \"_flagsIndex\"; bots go without flags");
    else
        data._flags = ReadFlagIndex(flagsIndex, shown);

    data._namesFile = Text(asset, "_namesFile");
    if (data._namesFile.empty()) {
        Log::Error(shown + ": no \"_namesFile\"; bots go without names");
        return data;
    }
    // The list is prepared here, once per load: our assets have no editor step that
    // could store it, and a list edited by hand is then never stale.
    const auto text = engine::Resources::LoadText(data._namesFile);
    if (!text) {
        Log::Error(shown + ": nickname list \"" + data._namesFile + "\" not found");
        return data;
    }
    data._nicknames = SplitNames(*text);
    return data;
}

std::vector<std::string> NicknameData::SplitNames(std::string_view text) {
    std::vector<std::string> names;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) {
            // The text after the last line feed is added even when empty: "a\nb\n" gives "a", "b"
            // and "", and an empty text gives one empty name.
            names.emplace_back(text.substr(begin));
            return names;
        }
        names.emplace_back(text.substr(begin, end - begin));
        // Steps past the line feed. At the end of the text begin equals its size, which find and
        // substr both accept.
        begin = end + 1;
    }
}

NicknameData::Sprite NicknameData::GetRandomFlag() const {
    const Sprite* flag = Pick(_flags);
    return flag ? *flag : Sprite();
}

// An empty result can mean an empty list or a blank line in the file, since SplitNames keeps blank
// entries.
std::string NicknameData::GetRandomNickname() const {
    const std::string* name = Pick(_nicknames);
    return name ? *name : std::string();
}
