#pragma once
// The paint screen's stage: the player's car model on a turntable of its own, far from
// the track, with its own camera and light. The camera draws into a picture that fills
// the screen's backdrop, so the screen covers whatever the level shows below it. Made
// from its template on the first Show after a scene load and kept (hidden) until the
// scene goes; the car on it is rebuilt only when the selected model changes. The first
// opening on a level reports itself and shows a pulsing finger until the car is tapped.
#include <optional>

#include "engine/render/camera_math.h"
#include "engine/render/components/camera.h"
#include "engine/ui/raw_image.h"
#include "game/core/singleton.h"

class ColorManagerUI;

class CarsPaintManager : public Singleton<CarsPaintManager> {
    SM_COMPONENT(CarsPaintManager, Component)
  public:
    static constexpr const char* TemplatePath = "Prefabs/Cars Paint Manager";

    // Opens the screen: makes the stage on first use, shows it and places the car.
    static void Show();
    // Hides the stage (kept for the next Show in this scene).
    static void Hide();
    // The stage is there and shown.
    static bool IsShown();

    void LateUpdate() override;
    void OnDestroy() override;

    engine::Camera* Camera() const { return _camera.Get(); }
    ColorManagerUI* ManagerUI() const { return _managerUI.Get(); }
    GameObject* TutorialFinger() const { return _tutorialFinger.Get(); }
    GameObject* ActiveCar() const { return _activeCar.Get(); }
    int ActiveSkinId() const { return _activeSkinId; }
    int LastOpenLevel() const { return _lastOpenLevel; }

    // The ray from the stage camera through a point of the screen, mapped through the
    // picture that shows what the camera sees. Nullopt off the picture.
    std::optional<engine::render::Ray> RayThrough(glm::vec2 screenPoint) const;

  private:
    void OnShow();
    void PlaceCar(int skinId);
    void StartFingerHint();
    void StopFingerHint();
    // Keeps the camera's picture at the screen's size, so the stage stays sharp.
    void FitPicture();

    Ref<engine::Camera> _camera;
    Ref<ColorManagerUI> _managerUI;
    Ref<GameObject> _tutorialFinger;
    Ref<engine::RawImage> _stageView;
    int _lastOpenLevel = 0;
    int _activeSkinId = -1;
    Ref<GameObject> _activeCar;
};
