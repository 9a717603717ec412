#pragma once
// The developer's switch that turns ads off for the whole process: no interstitials,
// and every rewarded request pays at once. The debug panel flips it.
class AdsSwitch {
  public:
    AdsSwitch() = delete;
    static bool Disabled() { return _disabled; }
    static void SetDisabled(bool disabled) { _disabled = disabled; }

  private:
    static inline bool _disabled = false;
};
