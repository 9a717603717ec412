#pragma once
// The consent service's screens, drawn over the game: the consent screen of the first
// launch and the settings screen (reached again from the game's privacy buttons). Both
// carry the terms and privacy links, which open in the browser without a shell.
#include <functional>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}

namespace sdk {

struct ConsentLinks {
    std::string termsUrl;
    std::string privacyUrl;
};

// `decided` gets true for accept, false for decline; the screen is gone by then.
engine::GameObject& OpenConsentScreen(const ConsentLinks& links, std::function<void(bool)> decided);
// `closed` gets the new decision when the player saved one, nothing when they closed.
engine::GameObject& OpenConsentSettingsScreen(const ConsentLinks& links, bool accepted,
                                              const std::string& title,
                                              std::function<void(std::optional<bool>)> closed);

}  // namespace sdk
