#pragma once
// The trick points on the race screen: the running total, a drift label that follows
// the sliding rear wheel, a flying label under the car, and a short pop-up for each
// one-off trick. It only listens to the player car's trick scoring.
#include <string>

#include "engine/base/maths.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "game/core/engine_names.h"
#include "game/tricks/car_trick_manager.h"
#include "game/tricks/color_gradient.h"
#include "game/tricks/simple_trick_popup_pool.h"

class CarSkinManager;

class TrickPanel : public Component {
    SM_COMPONENT(TrickPanel, Component)
  public:
    // One pulse of a long trick's number per this many points.
    static constexpr float PulseStep = 25.0f;
    // The score at which the label colour reaches the end of the gradient.
    static constexpr float GradientFullScore = 300.0f;
    // How far (canvas units) the drift label sits beside its wheel, and the flying label
    // below the car.
    static constexpr float DriftLabelOffset = 100.0f;
    static constexpr float OnAirLabelDrop = 200.0f;
    // Pop-up copies made before the race: more than ever show at once in a race.
    static constexpr int PreparedPopups = 6;
    // The rear wheels in a skin's wheel list.
    static constexpr int RearLeftWheel = 2;
    static constexpr int RearRightWheel = 3;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    // ---- the display rules ----
    // "+{0:0}": the long trick's score rounded to a whole number.
    static std::string LongTrickScoreText(float score);
    static std::string TotalScoreText(int total);
    // The pulse rule: true (and the count goes up by one) when score / 25 is above the
    // pulses so far.
    static bool TakePulse(float score, int& pulses);
    // Signed degrees from the camera's forward to the car's forward about the camera's
    // up axis; positive when the car points to the right of the view.
    static float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);
    // The rear wheel the drift label follows, and where the label sits relative to the
    // wheel's screen point (in canvas units), for a drift measured at `startAngle`.
    static int DriftWheelIndex(float startAngle);
    static glm::vec2 DriftLabelShift(float startAngle);

    bool DriftIsActive() const { return _driftIsActive; }
    bool OnAirIsActive() const { return _onAirIsActive; }
    float DriftStartAngle() const { return _driftStartAngle; }

  private:
    void Subscribe();
    void Unsubscribe();

    void CarTrick_OnTotalScoreChange(int total);
    // The wreck burst in front of the camera, kept where it appeared relative to it.
    void ShowWreckage(const glm::vec3& position);
    void CarTrick_OnSimpleTrickAdd(CarTrickManager::SimpleTrickType type, glm::vec3 position,
                                   int points);
    void Drift_OnActivate();
    void Drift_OnScoreUpdate(float score);
    void Drift_OnTimeout();
    void Drift_OnHide();
    void Drift_OnDeactivate();
    void OnAir_OnActivate();
    void OnAir_OnScoreUpdate(float score);
    void OnAir_OnTimeout();
    void OnAir_OnHide();

    void ShowLabel(const Ref<engine::CanvasGroup>& group, const Ref<engine::Text>& text,
                   bool shown);
    void UpdateScore(const Ref<engine::Text>& text, const Ref<engine::Text>& header, float score,
                     int& pulses);
    void ShrinkScore(const Ref<engine::Text>& text);
    void PlaceDriftLabel();
    void PlaceOnAirLabel();
    float CanvasScale() const;

    // Designer-set.
    Ref<engine::Text> _totalScoreText;
    Ref<engine::CanvasGroup> _simpleTrickTemplate;
    SimpleTrickPopupPool _popups;
    Ref<engine::CanvasGroup> _driftGroup;
    Ref<engine::Text> _driftText;
    Ref<engine::Text> _driftHeader;
    Ref<engine::CanvasGroup> _onAirGroup;
    Ref<engine::Text> _onAirText;
    Ref<engine::Text> _onAirHeader;
    ColorGradient _scoreGradient;

    // Run-time.
    Ref<CarTrickManager> _carTrick;
    Ref<CarSkinManager> _carSkinManager;
    bool _initialized = false;
    bool _subscribed = false;
    bool _driftIsActive = false;
    int _driftPulsingTime = 0;
    float _driftStartAngle = 0.0f;
    bool _driftResetPosition = true;
    bool _onAirIsActive = false;
    int _onAirPulsingTime = 0;
};
