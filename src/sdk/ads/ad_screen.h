#pragma once
// The full-screen ad the local network plays over the game: a generated moving picture
// with a countdown, a close button that appears after a few seconds (an interstitial)
// or only at the end (a rewarded ad), and a click-through that opens the advertiser's
// page. It runs on the engine's real-time clock (virtual in headless runs), so the
// player, the tests and the autopilot all go through the same screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "sdk/ads/ad_info.h"

namespace engine {
class Button;
class GameObject;
class RawImage;
class Text;
class RectTransform;
namespace render {
class Texture;
}
}  // namespace engine

namespace sdk {

class AdScreen : public engine::Component {
    SM_COMPONENT(AdScreen, engine::Component)
  public:
    struct Script {
        AdKind kind = AdKind::Interstitial;
        float duration = 8.0f;
        // Interstitials only: when the close button appears.
        float closeAfter = 3.0f;
        // The viewer leaves by themselves at this moment; negative: they stay.
        float leaveAt = -1.0f;
        std::string clickUrl;
        std::uint32_t pictureSeed = 1;
        std::function<void()> onClicked;
        std::function<void()> onRewarded;
        std::function<void()> onClosed;
    };

    // Puts a new ad screen over everything; it survives scene loads until closed.
    static AdScreen& Open(Script script);
    // The ad screen on show, if any.
    static AdScreen* Showing();

    void Update() override;
    void OnDestroy() override;

    AdKind kind() const { return _script.kind; }
    float Elapsed() const { return _elapsed; }
    // Whole seconds left until the end, as the countdown shows them.
    int SecondsLeft() const;
    bool CanClose() const;
    bool RewardGranted() const { return _rewarded; }
    engine::Button* CloseButton() const { return _close.Get(); }
    engine::Button* ClickButton() const { return _click.Get(); }
    const std::string& CountdownText() const;

    // The close button; does nothing before it may be pressed.
    void Close();
    // The click-through: the advertiser's page in the browser (never through a shell).
    void ClickThrough();

    // The countdown caption for a kind with `secondsLeft` to go.
    static std::string CountdownCaption(AdKind kind, int secondsLeft, bool rewarded);

  private:
    void Build();
    void Paint();
    void Finish();

    static inline engine::Ref<AdScreen> _showing;

    Script _script;
    float _elapsed = 0.0f;
    float _paintedAt = -1.0f;
    bool _rewarded = false;
    bool _closed = false;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Button> _close;
    engine::Ref<engine::Button> _click;
    engine::Ref<engine::RectTransform> _badge;
    std::shared_ptr<engine::render::Texture> _picture;
    std::vector<engine::render::Color32> _pixels;  // kept: the picture is painted every frame
};

}  // namespace sdk
