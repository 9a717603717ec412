#pragma once
// What a driver tells its car each physics step: the one record every driver writes (the
// player's stick, keys and gamepad; the bots' waypoint following) and the drive model
// reads. Nothing else reaches the drive model's inputs.

struct CarInput {
    float steer = 0.0f;     // -1 full left .. +1 full right (clamped by the drive model)
    float throttle = 0.0f;  // 0 .. 1
    // 0 .. 1: the service brakes, locked rear wheels, and reverse when slow. A negative
    // value leaves the rear wheels' brakes as they are.
    float brake = 0.0f;

    // A driver that may not drive: no steering, no throttle, full brake.
    static constexpr CarInput Stopped() { return {0.0f, 0.0f, 1.0f}; }
    // Full throttle with the given steering: how every racing driver drives.
    static constexpr CarInput Racing(float steer) { return {steer, 1.0f, 0.0f}; }
};
