#pragma once
// Turns game moments into analytics events with fixed names and parameters.
class Analytics {
public:
    Analytics() = delete;
    enum class LevelResult { win = 0, restart = 1, game_closed = 2 };

    static void LevelStart();
    static void LevelFinish(LevelResult result, int time, int progress, int place, int score);
};
