#pragma once
// The virtual stick of desktop players: arrow keys or A/D (and W/S) deflect it the
// way a finger dragging the on-screen stick would, sweeping to full deflection in a
// fraction of a second rather than jumping; letting go of every key recentres it at
// once, as lifting the finger does. The gamepad's left stick adds on top.
#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace engine {

class SteerAxis {
  public:
    // Seconds a held key takes to sweep from the centre to full deflection.
    static constexpr float SweepSeconds = 0.15f;

    // keyX, keyY: -1, 0 or +1 from the held keys (x right, y up); keysHeld: any
    // steering key is down (opposite keys cancel but still hold the stick);
    // stick: the gamepad's left stick after its dead zone; dt: real seconds.
    void Update(float dt, int keyX, int keyY, bool keysHeld, glm::vec2 stick);
    void Reset();

    // Each component in -1..1.
    glm::vec2 Value() const { return _value; }
    // A key is held or the gamepad stick is out of its dead zone.
    bool Active() const { return _active; }

  private:
    glm::vec2 _keys{0.0f};
    glm::vec2 _value{0.0f};
    bool _active = false;
};

}  // namespace engine
