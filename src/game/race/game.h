#pragma once
// Runs one race: knows the level number, starts the race for every car at once,
// keeps the order in which cars cross the finish, and pays the player's win.
#include <vector>

#include "game/core/engine_names.h"
#include "game/core/race_events.h"

class Car;

class Game : public Component {
    SM_COMPONENT(Game, Component)
  public:
    static Game* Instance() { return _instance.Get(); }
    // Raised once when the player presses start; cars and drivers listen.
    static inline Event<>& OnStartGameAction = RaceEvents::OnStartGameAction;
    // The player has won: the win screen is asked for (before the saved level goes up).
    static inline Event<> OnWin;
    static constexpr int TrickToCoinsRate = 10;

    void Awake() override;
    void OnDestroy() override;

    void OnStartClick();
    void AddCar(Car* car);
    void OnCarFinish(Car* car);
    void OnPlayerFinish();

    int Level() const { return _level; }
    int LevelCoins() const { return _levelCoins; }
    int PlayerTrickCoins() const { return _playerTrickCoins; }
    int LevelTime() const;
    std::vector<Car*> NotFinishedCars() const;
    std::vector<Car*> FinishedCars() const;
    // 1-based place of the first finished car driven by the player; -1 if none.
    int PlayerPlace() const;

    // The coins a trick score pays with the remote multiplier.
    static int TrickCoins(int score, float multiplier);
    // The remote multiplier when it lies within 0 and MaxRewardMultiplier, else the
    // built-in default (with a warning).
    static float RewardMultiplier(float remote);
    static constexpr float MaxRewardMultiplier = 100.0f;

    // A new process starts with this set; tests that play several "runs" reset it.
    static void ResetFirstLaunch() { _firstLaunch = true; }

  private:
    void Win();

    static inline Ref<Game> _instance;
    static inline bool _firstLaunch = true;
    std::vector<Ref<Car>> _notFinishedCars;
    std::vector<Ref<Car>> _finishedCars;
    bool _playerFinish = false;
    float _levelStartTime = 0;
    int _levelCoins = 0;
    int _playerTrickCoins = 0;
    int _level = 0;
};
