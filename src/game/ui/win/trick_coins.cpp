/*
 * Runs the win screen's coin row as a chain of timed steps: the starting values, a pause, two
 * counters side by side, then the closing fade and slide. Each step schedules the next, and all of
 * them carry this component as their target. One kill by target therefore stops the chain wherever
 * it stands, both on destruction and when new values arrive.
 */
#include "game/ui/win/trick_coins.h"

#include "engine/base/numbers.h"
#include "engine/ui/canvas_group.h"
#include "game/core/delayed_call.h"
#include "game/race/game.h"

SM_DEFINE_COMPONENT(TrickCoins) {
    f("_trickText", &TrickCoins::_trickText);
    f("_coinsText", &TrickCoins::_coinsText);
}

void TrickCoins::Awake() {
    _horizontalLayout = gameObject().GetComponent<engine::HorizontalLayoutGroup>();
}

// The pending calls and tweens capture this object, so none may outlive it.
void TrickCoins::OnDestroy() { engine::Engine::Current().tweens().KillByTarget(this); }

void TrickCoins::ShowTrickPoints(int points) {
    if (_trickText) _trickText->SetText(TrickLabel(points));
}

void TrickCoins::ShowCoins(int coins) {
    if (_coinsText) _coinsText->SetText(std::to_string(coins));
}

void TrickCoins::UpdateValues(int trickCoins, int levelCoins, float delay) {
    // Drops a sequence still under way; otherwise two sets of counters would write to the same
    // labels.
    engine::Engine::Current().tweens().KillByTarget(this);
    ShowTrickPoints(trickCoins * Game::TrickToCoinsRate);
    ShowCoins(levelCoins);
    DelayedCall(
        delay, [this, trickCoins, levelCoins] { StartCounters(trickCoins, levelCoins); }, true)
        .SetTarget(this);
}

void TrickCoins::StartCounters(int trickCoins, int levelCoins) {
    // Like the screens themselves, the counter runs on real time.
    auto& tweens = engine::Engine::Current().tweens();
    // Counting starts from the values captured here, not from the label text. With 40 trick coins
    // and 100 level coins the coin label runs from 100 to 140.
    const float coinsFrom = static_cast<float>(levelCoins);
    tweens
        .To([coinsFrom] { return coinsFrom; },
            [this](float v) { ShowCoins(engine::RoundToInt(v)); },
            static_cast<float>(levelCoins + trickCoins), CountTime)
        .SetUpdate(true)
        .SetTarget(this);
    // Points are the trick coins times the rate, the same product shown during the pause, so the
    // label doesn't jump when counting begins. Both counters take CountTime and end together.
    const float pointsFrom = static_cast<float>(trickCoins * Game::TrickToCoinsRate);
    tweens
        .To([pointsFrom] { return pointsFrom; },
            [this](float v) { ShowTrickPoints(engine::RoundToInt(v)); }, 0.0f, CountTime)
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete([this] {
            // Two frames for the last values to be laid out before the row breaks up.
            DelayedCall(
                2.0f * Time::deltaTime(), [this] { Settle(); }, true)
                .SetTarget(this);
        });
}

void TrickCoins::Settle() {
    auto& tweens = engine::Engine::Current().tweens();
    // The row stops placing its labels, so the coin label can slide on its own.
    if (_horizontalLayout) _horizontalLayout->SetEnabled(false);
    if (_trickText) {
        // Fading needs a CanvasGroup on the label's object; without one the trick label simply
        // stays visible.
        if (auto* group = _trickText->gameObject().GetComponent<engine::CanvasGroup>()) {
            Ref<engine::CanvasGroup> g(group);
            tweens
                .To([g] { return g ? g->alpha : 0.0f; },
                    [g](float a) {
                        if (g) g->alpha = a;
                    },
                    0.0f, FadeTime)
                .SetUpdate(true)
                .SetTarget(this);
        }
    }
    if (_coinsText) {
        Ref<Transform> label(&_coinsText->transform());
        // The fade and the slide start together, and the slide lasts longer (0.5 against 0.25
        // seconds). Only x is driven: the position is read anew at each step, so y and z keep
        // whatever they hold.
        tweens
            .To([label] { return label ? label->localPosition().x : CoinsEndX; },
                [label](float x) {
                    if (!label) return;
                    glm::vec3 p = label->localPosition();
                    p.x = x;
                    label->SetLocalPosition(p);
                },
                CoinsEndX, SlideTime)
            .SetUpdate(true)
            .SetTarget(this);
    }
}
