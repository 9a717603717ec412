#include "app/autopilot.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/car/car.h"
#include "game/car/car_controller.h"
#include "game/car/car_math.h"
#include "game/car/joystick.h"
#include "game/car/player_car_control.h"
#include "game/car/waypoints.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"
#include "game/ui/win/reward_manager.h"
#include "game/ui/win/reward_panel_opener.h"

namespace {

double RealTime() { return engine::Time::unscaledTime(); }

// The finger that taps buttons, and the thumb on the stick.
constexpr int TapFinger = 9;
constexpr int StickFinger = 1;
// Longer than the win screen's wait before it opens the reward car screen.
constexpr double RewardPanelOpenWait = 4.0;

// Where a thumb rests on a portrait phone: the middle of the lower part of the screen.
glm::vec2 ThumbRest() {
    float height = 960.0f;
    if (engine::RenderSystem* render = engine::RenderSystem::TryGet())
        if (render->ScreenSize().y > 0) height = static_cast<float>(render->ScreenSize().y);
    return {GameCore::Joystick::ScreenWidth() * 0.5f, height * 0.2f};
}

float Heading(const Car& car) { return car_math::SignedYaw(car.transform().eulerAngles().y); }

}  // namespace

Autopilot::~Autopilot() {
    if (Car* car = _car.Get()) car->OnResetOnTrack.RemoveOwner(this);
}

void Autopilot::NewLevel() {
    if (Car* old = _car.Get()) old->OnResetOnTrack.RemoveOwner(this);
    _levelSeenAt = RealTime();
    _winSeenAt = -1;
    _rewardAskedAt = -1;
    _startPressed = false;
    _continuePressed = false;
    _fingerDown = false;
    _regrip = false;
    _from.Reset();
    _to.Reset();
    _collection.NewLevel();
    _stick.Reset(engine::Engine::Current().FindObjectOfType<GameCore::Joystick>());
    _car.Reset();
    if (PlayerCarControl* player = PlayerCarControl::Instance()) {
        _car.Reset(player->GetCar());
        if (Car* car = _car.Get())
            car->OnResetOnTrack.Add([this](Navigation::Point*) { _regrip = true; }, this);
    }
}

bool Autopilot::Tap(const char* buttonObjectName) {
    // Look at the screen as it is now: a run that draws nothing lays it out only on demand.
    if (engine::UISystem* ui = engine::UISystem::TryGet()) ui->Layout();
    for (engine::Button* b : engine::Engine::Current().FindObjectsOfType<engine::Button>()) {
        if (b->gameObject().name != buttonObjectName || !b->isActiveAndEnabled() ||
            !b->IsInteractable())
            continue;
        auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        _tapAt = rect->ScreenCenter();
        engine::Input::InjectPointerDown(TapFinger, _tapAt);
        _tapDown = true;
        ++_taps;
        return true;
    }
    return false;
}

void Autopilot::Tick() {
    if (_tapDown) {
        engine::Input::InjectPointerUp(TapFinger, _tapAt);
        _tapDown = false;
        return;
    }
    if (_serviceScreens.Tick()) return;
    Game* game = Game::Instance();
    UIController* ui = UIController::Instance();
    if (!game || !ui) return;
    if (_gameId != game->InstanceId()) {
        _gameId = game->InstanceId();
        NewLevel();
    }
    // A tap or a drag begun in the garage ends first.
    if (_garage.MidGesture()) {
        _garage.Tick();
        return;
    }
    // The board's own work comes first: cars bought and merged before anything else.
    if (_garage.HasWork()) {
        _garage.Tick();
        _levelSeenAt = RealTime();
        return;
    }
    // The paint screen's visit has the finger while it lasts.
    if (_options.paint && _painter.Tick()) return;
    // Now and then a look into the collection, through the garage's button, before the
    // garage's own work goes on.
    if (_options.collection && _collection.Tick()) {
        _levelSeenAt = RealTime();
        return;
    }
    // Then the garage: the start button waits under it.
    if (_garage.Tick()) {
        _levelSeenAt = RealTime();
        return;
    }
    const double now = RealTime();
    Car* car = _car.Get();
    if (!_startPressed && car && car->IsStarted())
        _startPressed = true;  // someone else was quicker
    if (!_startPressed && now - _levelSeenAt >= _options.startDelay) {
        _startPressed = true;
        // A person taps the start button; without one on screen, the press goes straight in.
        if (!Tap("Start Button")) ui->OnStart_BtnClick();
    }
    if (ui->IsWinPanelShown()) {
        LiftFinger();
        if (_winSeenAt < 0) _winSeenAt = now;
        // A tap that did not take (the cover of a reset swept over the button while the
        // finger was down) is tried again once the screen is clear.
        const bool retry =
            _continuePressed && !ui->IsScreenCovered() && now - _continueTappedAt >= 2.0;
        if (_options.pressContinue && (!_continuePressed || retry) &&
            now - _winSeenAt >= _options.continueDelay) {
            // The screen opens a moment after the win; tap once its button can be pressed.
            if (_options.takeRewards && TakeReward(now)) {
                // busy with the offer
            } else if (Tap("Continue")) {
                _continuePressed = true;
                _continueTappedAt = now;
            } else if (!_continuePressed && now - _winSeenAt >= _options.continueDelay + 5.0) {
                _continuePressed = true;
                ui->OnWin_BtnClick();
            }
        }
        return;
    }
    if (!_startPressed || !car) return;
    if (car->IsFinished()) {
        LiftFinger();
        return;
    }
    Steer(*car);
}

bool Autopilot::TakeReward(double now) {
    if (_rewardAskedAt >= 0) {
        // Asked; the ad screen comes (and the reward loads the next level), or it does
        // not and the offer is left.
        if (now - _rewardAskedAt < _options.rewardAdWait) return true;
        _rewardAskedAt = -1;
        _continuePressed = true;
        if (!Tap("Close") && !Tap("Decline")) UIController::Instance()->OnWin_BtnClick();
        return true;
    }
    // The reward car screen opens a little after the win screen.
    if (RewardManager::Active()) {
        if (Tap("Get")) {
            _rewardAskedAt = now;
            return true;
        }
        return now - _winSeenAt < _options.continueDelay + RewardPanelOpenWait;
    }
    if (Tap("Bonus")) {
        _rewardAskedAt = now;
        return true;
    }
    return false;
}

void Autopilot::Steer(Car& car) {
    if (_regrip || car.IsResettingOnTrack()) {
        // Put back on the track: let go, and take the stick again once the car is placed.
        LiftFinger();
        if (car.IsResettingOnTrack()) return;
        _regrip = false;
        _from.Reset();
        _to.Reset();
    }
    const float speed = car.Rigidbody() ? glm::length(car.Rigidbody()->velocity()) : 0.0f;
    const float wanted = AimHeading(car.transform().position(), speed);
    if (!_fingerDown) _hand.Regrip(Heading(car));
    TouchStick(_hand.Follow(wanted, engine::Time::unscaledDeltaTime()));
}

void Autopilot::TouchStick(float heading) {
    Car* car = _car.Get();
    // The garage hides the stick when a level opens; look again once the race is on.
    if (!_stick) _stick.Reset(engine::Engine::Current().FindObjectOfType<GameCore::Joystick>());
    if (!_stick || !car) return;
    if (!_fingerDown) {
        // The thumb goes down on the stick's area like a person's: through the screen, so
        // the UI decides who gets it (a button or pause screen on top takes it instead).
        _fingerDown = true;
        _fingerStart = ThumbRest();
        _fingerAt = _fingerStart;
        _touchHeading = Heading(*car);
        engine::Input::InjectPointerDown(StickFinger, _fingerStart);
        return;
    }
    const CarController* controller = car->Controller();
    const float maxAngle = controller ? controller->MaxBodyAngle() : 75.0f;
    // The stick sets a heading relative to the one the car had when the finger went down.
    const float deflection = std::clamp((heading - _touchHeading) / maxAngle, -2.0f, 2.0f);
    const glm::vec2 at =
        _fingerStart + glm::vec2(deflection * GameCore::Joystick::ScreenWidth() / 4.0f, 0.0f);
    if (at == _fingerAt) return;  // a resting thumb sends nothing
    _fingerAt = at;
    engine::Input::InjectPointerMove(StickFinger, at);
}

void Autopilot::LiftFinger() {
    if (!_fingerDown) return;
    _fingerDown = false;
    engine::Input::InjectPointerUp(StickFinger, _fingerAt);
}

Navigation::Point* Autopilot::Successor(const Navigation::Point& point,
                                        const glm::vec3& position) const {
    return point.GetClosestNextPoint(position);
}

void Autopilot::FollowPath(const glm::vec3& position) {
    Navigation::Waypoints* waypoints = Navigation::Waypoints::Instance();
    if (!waypoints) return;
    if (!_to) {
        // Start from the nearest point behind the car (or the first one).
        _from.Reset(waypoints->FindClosestCheckpoint(position));
        _to.Reset(_from ? Successor(*_from, position) : nullptr);
        if (_from && _from->transform().position().z > position.z) {
            _to = _from;
            _from.Reset();
        }
    }
    while (_to && position.z > _to->transform().position().z - 1.0f) {
        Navigation::Point* next = Successor(*_to, position);
        if (!next) break;
        _from = _to;
        _to.Reset(next);
    }
}

float Autopilot::AimHeading(const glm::vec3& position, float speed) {
    FollowPath(position);
    Navigation::Point* to = _to.Get();
    if (!to) return 0.0f;
    // Look ahead along the route: further at speed, as a driver's eyes do.
    float ahead = std::clamp(speed * 0.8f, 8.0f, 22.0f);
    glm::vec3 from = _from ? _from->transform().position() : position;
    glm::vec3 target = to->transform().position();
    // Start from the car's place along the current leg.
    glm::vec3 leg = target - from;
    leg.y = 0.0f;
    glm::vec3 cursor = position;
    const float legLength = glm::length(leg);
    if (legLength > 1e-3f) {
        const float along = std::clamp(glm::dot(position - from, leg / legLength), 0.0f, legLength);
        cursor = from + leg / legLength * along;
    }
    const Navigation::Point* point = to;
    for (int guard = 0; guard < 32 && point; ++guard) {
        glm::vec3 step = point->transform().position() - cursor;
        step.y = 0.0f;
        const float length = glm::length(step);
        if (length >= ahead) {
            cursor += step / length * ahead;
            break;
        }
        cursor += step;
        ahead -= length;
        const Navigation::Point* next = point->GetClosestNextPoint(position);
        if (!next) break;
        point = next;
    }
    // A player's line sits a little to one side of the road's, and drifts.
    glm::vec2 look(cursor.x - position.x, cursor.z - position.z);
    const float lookLength = glm::length(look);
    if (lookLength > 1e-3f) {
        look /= lookLength;
        const float offset = _hand.LineOffset();
        cursor.x += look.y * offset;
        cursor.z -= look.x * offset;
    }
    return std::atan2(cursor.x - position.x, cursor.z - position.z) * car_math::Rad2Deg;
}
