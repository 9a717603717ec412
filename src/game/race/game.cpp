/*
 * Carries one race from loading to payout. Awake sets the level and subscribes to the car events,
 * which move cars from the unfinished to the finished list; OnStartClick stamps the time and
 * releases the cars. The player's finish schedules Win, which works out the coins, announces and
 * reports the win, then saves level and coins. The saved levelStarted flag is 1 only between start
 * and the player's finish, which lets the next launch recognise a race that was cut short.
 */
#include "game/race/game.h"

#include <algorithm>

#include "engine/base/numbers.h"
#include "game/car/car.h"
#include "game/car/player_car_control.h"
#include "game/core/delayed_call.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/services/ab_config.h"
#include "game/services/analytics.h"
#include "game/tricks/car_trick_manager.h"

SM_DEFINE_COMPONENT(Game) {}

void Game::Awake() {
    _instance = this;
    Time::SetTargetFrameRate(60);
    // The saved number goes up by one per win, so a fresh save of 0 plays level 1.
    _level = KeySave::GetInt(KeySave::level) + 1;
    LevelLoader::SetRaceLevel(_level);
    // Cars and the player's driver announce themselves; the scene's controller keeps count.
    Car::OnCarStart.Add(
        [this](Car& car) {
            // The event reaches every Game still subscribed; only the latest one to wake may count
            // the car.
            if (_instance.Get() == this) AddCar(&car);
        },
        this);
    Car::OnCarFinish.Add(
        [this](Car& car) {
            if (_instance.Get() == this) OnCarFinish(&car);
        },
        this);
    PlayerCarControl::OnPlayerFinish.Add(
        [this] {
            if (_instance.Get() == this) OnPlayerFinish();
        },
        this);
    // Static, so it outlives scene changes: only the first Awake of a process reports a closed
    // race. The flag must be read here, before it is cleared below.
    if (_firstLaunch) {
        _firstLaunch = false;
        // The previous run was closed in the middle of a race.
        if (KeySave::GetInt(KeySave::levelStarted) == 1)
            Analytics::LevelFinish(Analytics::LevelResult::game_closed, 0, 0, 0, 0);
    }
    KeySave::SetInt(KeySave::levelStarted, 0);
}

void Game::OnDestroy() {
    Car::OnCarStart.RemoveOwner(this);
    Car::OnCarFinish.RemoveOwner(this);
    PlayerCarControl::OnPlayerFinish.RemoveOwner(this);
    // A Game destroyed after its successor woke must not wipe the level number just set.
    if (_instance.Get() == this) LevelLoader::SetRaceLevel(0);
}

void Game::OnStartClick() {
    _levelStartTime = static_cast<float>(Time::time());
    OnStartGameAction.Raise();
    Analytics::LevelStart();
    KeySave::SetInt(KeySave::levelStarted, 1);
}

void Game::AddCar(Car* car) { _notFinishedCars.emplace_back(car); }

void Game::OnCarFinish(Car* car) {
    std::erase_if(_notFinishedCars, [car](const Ref<Car>& c) { return c.Get() == car; });
    _finishedCars.emplace_back(car);
}

void Game::OnPlayerFinish() {
    // A second finish event would schedule a second Win and pay the player twice.
    if (_playerFinish) return;
    _playerFinish = true;
    Ref<Game> self(this);
    // About five frames, or 0.083 seconds at 60 frames per second. The Ref drops the win if the
    // scene is gone by then.
    DelayedCall(5.0f * Time::smoothDeltaTime(), [self] {
        if (self) self->Win();
    });
    // Cleared now and not in Win, so closing the game during the delay does not count as an
    // interrupted race.
    KeySave::SetInt(KeySave::levelStarted, 0);
}

int Game::TrickCoins(int score, float multiplier) {
    // Integer division first, then the product in single precision, halves to even.
    const float product = multiplier * static_cast<float>(score / TrickToCoinsRate);
    return engine::RoundToInt(product);
}

float Game::RewardMultiplier(float remote) {
    // A switch set to nonsense on the server must never take coins away or flood the
    // balance; the built-in multiplier stands in.
    if (remote >= 0.0f && remote <= MaxRewardMultiplier) return remote;
    Log::Warning("Remote \"level_reward_mult\" of " + engine::ShortestFloat(remote) +
                 " is outside 0 to " + engine::ShortestFloat(MaxRewardMultiplier) +
                 "; the default " + engine::ShortestFloat(ABConfigDefaults::LevelRewardMult) +
                 " is used instead");
    return ABConfigDefaults::LevelRewardMult;
}

void Game::Win() {
    auto* player = PlayerCarControl::Instance();
    auto* tricks = player ? player->gameObject().GetComponent<CarTrickManager>() : nullptr;
    const int score = tricks ? tricks->TotalScore() : 0;
    // Stored before OnWin is raised, so its listeners can already read PlayerTrickCoins.
    _playerTrickCoins = TrickCoins(
        score, RewardMultiplier(ABConfig::Instance() ? ABConfig::Instance()->GetFloat(
                                                           ABConfigKeys::level_reward_mult)
                                                     : ABConfigDefaults::LevelRewardMult));
    OnWin.Raise();
    Analytics::LevelFinish(Analytics::LevelResult::win, LevelTime(), 100, PlayerPlace(), score);
    KeySave::AddInt(KeySave::level, 1);
    // Widened first, so adding the two int amounts cannot overflow.
    KeySave::AddCoins(std::int64_t{_levelCoins} + _playerTrickCoins);
}

int Game::LevelTime() const {
    return engine::RoundToInt(Time::time() - static_cast<double>(_levelStartTime));
}

int Game::PlayerPlace() const {
    int place = 0;
    for (const auto& c : _finishedCars) {
        // Counted before the car is tested: a finished car that has since been destroyed still
        // holds its place.
        ++place;
        if (c && c->gameObject().GetComponent<PlayerCarControl>()) return place;
    }
    return -1;
}

namespace {
// Keeps the order but drops destroyed cars, so an index in the result may differ from the
// finishing place.
std::vector<Car*> Live(const std::vector<Ref<Car>>& refs) {
    std::vector<Car*> out;
    for (const auto& r : refs)
        if (r) out.push_back(r.Get());
    return out;
}
}  // namespace

std::vector<Car*> Game::NotFinishedCars() const { return Live(_notFinishedCars); }
std::vector<Car*> Game::FinishedCars() const { return Live(_finishedCars); }
