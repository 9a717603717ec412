/*
 * Reads the decision once at construction and from then on answers from memory, writing the file
 * again on each Decide.
 */
#include "sdk/consent/consent_store.h"

#include <nlohmann/json.hpp>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace sdk {

ConsentStore::ConsentStore(std::optional<std::filesystem::path> folder) {
    if (!folder) return;
    _file = *folder / FileName;
    auto text = engine::ReadFile(*_file);
    if (!text) return;  // nothing decided yet
    // With exceptions off, broken text gives a discarded value that is no object, so it ends in
    // the same warning as {"accepted": "yes"}, and the user counts as undecided.
    auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (doc.is_object() && doc.contains("accepted") && doc["accepted"].is_boolean()) {
        _decided = true;
        _accepted = doc["accepted"].get<bool>();
        return;
    }
    engine::Log::Warning("Consent: " + _file->string() +
                         " is not a consent decision; asking again.");
}

void ConsentStore::Decide(bool accepted) {
    _decided = true;
    _accepted = accepted;
    if (_file)
        engine::WriteFileAtomic(*_file, nlohmann::json{{"accepted", accepted}}.dump() + "\n");
}

}  // namespace sdk
