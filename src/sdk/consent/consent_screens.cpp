/*
 * Builds the two consent screens and turns the buttons of each into a single answer. Both open a
 * service screen, lay a card with title, text and links on it, and add buttons that share a
 * single-use callback. The answer takes the same path in both: take the callback out, destroy the
 * screen, then call it. The caller gets the screen back at once, and the answer comes later from a
 * button.
 */
#include "sdk/consent/consent_screens.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/net/url_opener.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "sdk/screens/screen_parts.h"

namespace sdk {

namespace {
using screens::Place;
const glm::vec4 Dim{0.0f, 0.0f, 0.0f, 0.7f};
const glm::vec4 Card{0.97f, 0.97f, 0.98f, 1.0f};
const glm::vec4 Ink{0.12f, 0.13f, 0.16f, 1.0f};
const glm::vec4 Green{0.2f, 0.7f, 0.35f, 1.0f};
const glm::vec4 Grey{0.55f, 0.57f, 0.62f, 1.0f};
const glm::vec4 Link{0.16f, 0.42f, 0.9f, 1.0f};

engine::GameObject& CardWith(engine::GameObject& screen, const std::string& title,
                             const std::string& body) {
    auto& card =
        screens::Panel("Card", screen, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {940, 1240}}, Card);
    screens::Label("Title", card, {{0.5f, 1}, {0.5f, 1}, {0, -110}, {860, 120}}, title, 68,
                   engine::TextAnchor::MiddleCenter, Ink);
    screens::Label("Body", card, {{0.5f, 1}, {0.5f, 1}, {0, -400}, {820, 420}}, body, 42,
                   engine::TextAnchor::UpperLeft, Ink);
    return card;
}

// Each handler keeps its own copy of the address, so links need not outlive the call that opens
// the screen.
void AddLinks(engine::GameObject& card, const ConsentLinks& links) {
    auto& terms = screens::TextButton("Consent Terms", card,
                                      {{0.5f, 0.5f}, {0.5f, 0.5f}, {-210, -130}, {380, 100}},
                                      "用户协议", Link, 44);
    terms.onClick.Add([url = links.termsUrl] { engine::UrlOpener::Open(url); });
    auto& privacy = screens::TextButton("Consent Privacy", card,
                                        {{0.5f, 0.5f}, {0.5f, 0.5f}, {210, -130}, {380, 100}},
                                        "隐私政策", Link, 44);
    privacy.onClick.Add([url = links.privacyUrl] { engine::UrlOpener::Open(url); });
}

std::string ChoiceCaption(bool accepted) { return accepted ? "个性化广告：开" : "个性化广告：关"; }
}  // namespace

engine::GameObject& OpenConsentScreen(const ConsentLinks& links,
                                      std::function<void(bool)> decided) {
    auto& screen = screens::MakeServiceScreen("Consent Screen", Dim);
    auto& card = CardWith(
        screen, "我们重视您的隐私",
        "我们和合作伙伴会使用设备标识等数据\n来投放个性化广告、衡量广告效果\n并改进游戏。\n\n"
        "您可以随时在设置中更改您的选择。\n详情请阅读用户协议和隐私政策。");
    AddLinks(card, links);
    // Shared by the copies of choose in both buttons, so an answer through one button also empties
    // the callback for the other.
    auto once = std::make_shared<std::function<void(bool)>>(std::move(decided));
    engine::Ref<engine::GameObject> self(&screen);
    auto choose = [once, self](bool accepted) {
        if (!*once) return;
        // Moved to a local first, because destroying the screen may destroy the handlers that hold
        // the callback. Emptying the shared one makes a second press do nothing.
        auto done = std::move(*once);
        *once = nullptr;
        if (self) engine::Destroy(self.Get());
        done(accepted);
    };
    auto& accept =
        screens::TextButton("Consent Accept", card, {{0.5f, 0}, {0.5f, 0}, {0, 300}, {760, 150}},
                            "同意并继续", Green, 60);
    accept.onClick.Add([choose] { choose(true); });
    // Submit accepts; no shortcut is set on the decline button below.
    accept.shortcut = engine::ButtonShortcut::Submit;
    auto& decline = screens::TextButton(
        "Consent Decline", card, {{0.5f, 0}, {0.5f, 0}, {0, 120}, {760, 130}}, "不同意", Grey, 52);
    decline.onClick.Add([choose] { choose(false); });
    return screen;
}

engine::GameObject& OpenConsentSettingsScreen(const ConsentLinks& links, bool accepted,
                                              const std::string& title,
                                              std::function<void(std::optional<bool>)> closed) {
    auto& screen = screens::MakeServiceScreen("Consent Settings Screen", Dim);
    auto& card = CardWith(
        screen, title,
        "开启后，广告会根据您的兴趣挑选；\n关闭后，您仍会看到广告，\n但它们与您的兴趣无关。\n\n"
        "您的选择保存在本设备上。");
    AddLinks(card, links);
    // The working choice, shared by the toggle and Save. Starting from accepted, one press makes
    // it false, with the "off" caption and the grey colour; Save then reports false, while Close
    // reports nothing and the change is dropped.
    auto choice = std::make_shared<bool>(accepted);
    auto& toggle = screens::TextButton("Consent Toggle", card,
                                       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {760, 130}},
                                       ChoiceCaption(accepted), accepted ? Green : Grey, 52);
    // The handler tests both references before use, so the choice still flips when the text or the
    // graphic is not there.
    engine::Ref<engine::Text> caption(toggle.gameObject().GetComponentInChildren<engine::Text>());
    engine::Ref<engine::Graphic> look(toggle.gameObject().GetComponent<engine::Graphic>());
    toggle.onClick.Add([choice, caption, look] {
        *choice = !*choice;
        if (caption) caption->SetText(ChoiceCaption(*choice));
        if (look) look->color = *choice ? Green : Grey;
    });
    auto once = std::make_shared<std::function<void(std::optional<bool>)>>(std::move(closed));
    engine::Ref<engine::GameObject> self(&screen);
    auto finish = [once, self](std::optional<bool> decision) {
        if (!*once) return;
        auto done = std::move(*once);
        *once = nullptr;
        if (self) engine::Destroy(self.Get());
        done(decision);
    };
    auto& save = screens::TextButton(
        "Consent Save", card, {{0.5f, 0}, {0.5f, 0}, {0, 300}, {760, 150}}, "保存", Green, 60);
    // Reads the choice at the press, not when the handler is added, so the latest toggle counts.
    save.onClick.Add([finish, choice] { finish(*choice); });
    save.shortcut = engine::ButtonShortcut::Submit;
    auto& close = screens::TextButton(
        "Consent Close", card, {{0.5f, 0}, {0.5f, 0}, {0, 120}, {760, 130}}, "关闭", Grey, 52);
    // An empty optional is not the same as false: it says that no new decision was made. The Back
    // shortcut takes this way too.
    close.onClick.Add([finish] { finish(std::nullopt); });
    close.shortcut = engine::ButtonShortcut::Back;
    return screen;
}

}  // namespace sdk
