#pragma once
// Where frame time comes from. The real clock measures wall time and paces frames
// to the target rate; the virtual clock just advances by one target frame per
// frame, so headless runs and tests are deterministic.
#include <chrono>

namespace engine {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds that passed since the previous call (first call: one target frame).
    virtual double NextFrameDelta(int targetFrameRate) = 0;
    virtual bool IsVirtual() const = 0;
};

class VirtualClock : public Clock {
  public:
    double NextFrameDelta(int targetFrameRate) override {
        return 1.0 / (targetFrameRate > 0 ? targetFrameRate : 60);
    }
    bool IsVirtual() const override { return true; }
};

class RealClock : public Clock {
  public:
    double NextFrameDelta(int targetFrameRate) override;
    bool IsVirtual() const override { return false; }

  private:
    using Clk = std::chrono::steady_clock;
    Clk::time_point _last{};
    bool _started = false;
};

}  // namespace engine
