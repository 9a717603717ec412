/*
 * Plays one ad as a full-screen object driven by a Script of times and callbacks. Open builds the
 * widgets, then Update adds up unscaled frame time and derives the rest from that one number: the
 * early leave, the reward, the close button, the caption and the moving picture. The close button
 * and a viewer who walks away both end in Finish, which destroys the object and then reports
 * onClosed. Reaching the full duration does not end the ad by itself; it stays up until one of
 * those two happens.
 */
#include "sdk/ads/ad_screen.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/net/url_opener.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "sdk/screens/screen_parts.h"

namespace sdk {

SM_DEFINE_COMPONENT(AdScreen) {}

namespace {
constexpr int PictureWidth = 96;
constexpr int PictureHeight = 54;
// The picture moves at this many frames a second at most; a smoother one costs more
// than it shows.
constexpr float PaintInterval = 1.0f / 30.0f;
const glm::vec4 Backdrop{0.04f, 0.04f, 0.06f, 1.0f};
const glm::vec4 Grey{0.3f, 0.32f, 0.38f, 0.95f};
const glm::vec4 Blue{0.2f, 0.5f, 0.95f, 1.0f};

// Clamped before the cast, since a float outside the byte range has no defined result; the
// fraction is cut, so 0.5 gives 127.
std::uint8_t Channel(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}
}  // namespace

// The script has to be stored before Build, which reads its kind and duration for the first
// caption and its seed for the first picture.
AdScreen& AdScreen::Open(Script script) {
    using namespace screens;
    engine::GameObject& root = MakeServiceScreen("Ad Screen", Backdrop);
    auto* screen = root.AddComponent<AdScreen>();
    screen->_script = std::move(script);
    screen->Build();
    _showing = screen;
    return *screen;
}

AdScreen* AdScreen::Showing() { return _showing.Get(); }

// Only rewarded ads look at the rewarded flag: their caption counts down until the reward is paid
// and then says so.
std::string AdScreen::CountdownCaption(AdKind kind, int secondsLeft, bool rewarded) {
    if (kind == AdKind::Rewarded)
        return rewarded ? "奖励已发放" : "观看 " + std::to_string(secondsLeft) + " 秒后获得奖励";
    return "广告 " + std::to_string(secondsLeft) + " 秒";
}

void AdScreen::Build() {
    using namespace screens;
    engine::GameObject& root = gameObject();
    // The advertised game: a moving picture, its name and a badge that drifts over it.
    auto& picture = Element("Picture", root, {{0, 0.5f}, {1, 0.5f}, {0, 120}, {0, 608}});
    // A small 16:9 picture is enough, because bilinear filtering smooths it when it is stretched
    // across the screen.
    _picture = std::make_shared<engine::render::Texture>(PictureWidth, PictureHeight);
    _picture->SetFilter(engine::render::TextureFilter::Bilinear);
    _picture->SetWrap(engine::render::TextureWrap::Clamp);
    auto* image = picture.AddComponent<engine::RawImage>();
    image->raycastTarget = false;
    image->SetTexture(_picture);
    auto& badge = Panel("Badge", picture, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {220, 220}},
                        {1.0f, 0.85f, 0.2f, 0.9f});
    badge.GetComponent<engine::Graphic>()->raycastTarget = false;
    _badge = &engine::RectTransform::Of(badge);
    Label("Title", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {1000, 120}}, "极速方块 2", 96);
    Label("Pitch", root, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, -410}, {1000, 80}},
          "免费下载，立即开玩！", 52, engine::TextAnchor::MiddleCenter, {1, 1, 1, 0.8f});
    _countdown = &Label("Countdown", root, {{0, 1}, {0, 1}, {300, -90}, {520, 100}}, "", 46,
                        engine::TextAnchor::MiddleLeft);
    Label("Ad Mark", root, {{1, 0}, {1, 0}, {-90, 60}, {140, 60}}, "广告", 36,
          engine::TextAnchor::MiddleCenter, {1, 1, 1, 0.6f});

    engine::Button& click = TextButton(
        "Ad Click", root, {{0.5f, 0}, {0.5f, 0}, {0, 300}, {620, 160}}, "了解更多", Blue, 64);
    // The owner passed with each handler is the key by which OnDestroy removes it again; the
    // lambdas hold a bare pointer to this screen.
    click.onClick.Add([this] { ClickThrough(); }, this);
    _click = &click;
    engine::Button& close =
        TextButton("Ad Close", root, {{1, 1}, {1, 1}, {-120, -90}, {180, 110}}, "关闭", Grey, 48);
    close.onClick.Add([this] { Close(); }, this);
    close.shortcut = engine::ButtonShortcut::Back;
    // Hidden from the start; Update brings it back once CanClose holds.
    close.gameObject().SetActive(false);
    _close = &close;
    if (_countdown) _countdown->SetText(CountdownCaption(_script.kind, SecondsLeft(), false));
    Paint();
}

int AdScreen::SecondsLeft() const {
    // Rounded up, so zero shows only when the time is really over: 8 s long and 5.2 s in leaves
    // 2.8, shown as 3. The lower bound matters because the screen may stay open past its duration.
    return std::max(0, static_cast<int>(std::ceil(_script.duration - _elapsed)));
}

bool AdScreen::CanClose() const {
    if (_script.kind == AdKind::Rewarded) return _elapsed >= _script.duration;
    return _elapsed >= _script.closeAfter;
}

const std::string& AdScreen::CountdownText() const {
    static const std::string none;
    return _countdown ? _countdown->text() : none;
}

void AdScreen::Update() {
    if (_closed) return;
    _elapsed += engine::Time::unscaledDeltaTime();
    // Tested before the reward, so a frame long enough to pass both moments pays nothing. Once the
    // reward is granted the leave time no longer counts, and the viewer has to close the ad.
    if (_script.leaveAt >= 0.0f && _elapsed >= _script.leaveAt && !_rewarded) {
        // The viewer walks away: the ad ends without paying.
        Finish();
        return;
    }
    if (_script.kind == AdKind::Rewarded && !_rewarded && _elapsed >= _script.duration) {
        // Set before the callback, so the reward is paid once. It is paid when the time is
        // reached, not when the ad is closed.
        _rewarded = true;
        if (_script.onRewarded) _script.onRewarded();
    }
    if (auto* close = _close.Get(); close && CanClose() && !close->gameObject().activeSelf())
        close->gameObject().SetActive(true);
    if (_countdown) _countdown->SetText(CountdownCaption(_script.kind, SecondsLeft(), _rewarded));
    if (_elapsed - _paintedAt >= PaintInterval) Paint();
}

void AdScreen::Paint() {
    // Build paints at time zero, which replaces the initial -1, so the next picture is due one
    // PaintInterval later.
    _paintedAt = _elapsed;
    const float t = _elapsed;
    // The seed shifts the waves and colours so that ads differ: seed 100 leaves 3, a phase of
    // 1.11. Seeds 97 apart give the same picture.
    const float phase = static_cast<float>(_script.pictureSeed % 97) * 0.37f;
    std::vector<engine::render::Color32>& pixels = _pixels;
    // Allocates on the first paint only; later paints reuse the buffer.
    pixels.resize(PictureWidth * PictureHeight);
    for (int y = 0; y < PictureHeight; ++y)
        for (int x = 0; x < PictureWidth; ++x) {
            const float u = static_cast<float>(x) / PictureWidth;
            const float v = static_cast<float>(y) / PictureHeight;
            // Three waves that drift against each other make a slowly boiling plasma.
            const float a = std::sin(u * 9.0f + t * 1.7f + phase);
            const float b = std::sin(v * 7.0f - t * 1.3f);
            const float c = std::sin((u + v) * 6.0f + t * 2.1f);
            // The mean of three sines stays within -1 to 1. Green below can dip to -0.05, which
            // Channel clamps to 0.
            const float s = (a + b + c) / 3.0f;
            pixels[y * PictureWidth + x] = {Channel(0.5f + 0.5f * std::sin(s * 3.1f + phase)),
                                            Channel(0.35f + 0.4f * std::sin(s * 3.1f + 2.1f)),
                                            Channel(0.55f + 0.45f * std::sin(s * 3.1f + 4.2f)),
                                            255};
        }
    _picture->SetPixels(pixels);
    _picture->Apply();
    if (auto* badge = _badge.Get()) {
        // The different speeds on the two axes keep the badge from running along a straight line;
        // it makes a full turn every 9 seconds.
        badge->SetAnchoredPosition({std::sin(t * 1.1f) * 360.0f, std::sin(t * 1.9f) * 160.0f});
        badge->transform().SetLocalEulerAngles({0.0f, 0.0f, t * 40.0f});
    }
}

// A click does not end the ad: the time runs on, and each further press reports and opens the page
// again.
void AdScreen::ClickThrough() {
    if (_closed) return;
    if (_script.onClicked) _script.onClicked();
    engine::UrlOpener::Open(_script.clickUrl);
}

void AdScreen::Close() {
    // Checked here too, so a caller other than the button cannot end the ad early.
    if (_closed || !CanClose()) return;
    Finish();
}

void AdScreen::Finish() {
    _closed = true;
    // Taken out of the script before Destroy, so the call below does not depend on the screen's
    // members. It comes last, when this screen is already marked closed and ignores further
    // updates and presses.
    auto closed = std::move(_script.onClosed);
    engine::Destroy(&gameObject());
    if (closed) closed();
}

void AdScreen::OnDestroy() {
    if (auto* b = _close.Get()) b->onClick.RemoveOwner(this);
    // Only its own entry is cleared below: if a newer screen was opened meanwhile, Showing must
    // keep returning that one.
    if (auto* b = _click.Get()) b->onClick.RemoveOwner(this);
    // Torn down without a close, the run is ending: nobody is told any more.
    if (_showing.Get() == this) _showing.Reset();
}

}  // namespace sdk
