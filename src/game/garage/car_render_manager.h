#pragma once
// One per level scene: a row of display-only copies of the car models far below the
// track, and the garage's viewer cameras that frame one of them. Its FixCar turns any
// car model instance into such a lifeless copy (the merge board and the paint screen
// use it too). The viewer cameras draw into pictures of their own, which the garage
// and reward screens show in a RawImage.
#include <memory>
#include <vector>

#include "engine/render/texture.h"
#include "game/core/engine_names.h"

class CarRenderManager : public Component {
    SM_COMPONENT(CarRenderManager, Component)
  public:
    static CarRenderManager* Instance() { return _instance.Get(); }

    // Where the display copies live, out of sight of every track.
    static inline const glm::vec3 StagePosition{0.0f, -100.0f, 0.0f};

    void Awake() override;

    // Appends a display copy of player model `id` to the row.
    void SpawnCar(int id);
    // Puts every object of `car` on the "Render Car" layer and strips its colliders,
    // joints, rigid bodies, wheel effects, car parts and audio sources.
    static void FixCar(GameObject& car);

    // Switches a viewer camera on and frames the first copy of `skinId` (one step before
    // the first copy when there is none). The main camera builds the row of every model
    // listed in the collection the first time.
    void ShowMainCam(int skinId);
    void ShowSecondCam(int skinId);
    // Switches a viewer camera off; the row goes off with the last camera.
    void HideMainCam();
    void HideSecondCam();

    // What the main and the second viewer camera see, drawn while the camera is on;
    // null when that camera object has no Camera. Made on first use (a race that never
    // opens a viewer spends nothing on pictures).
    std::shared_ptr<engine::render::Texture> MainCamTexture();
    std::shared_ptr<engine::render::Texture> SecondCamTexture();

    // Skin id of each copy, in the order they were made (the position is the copy's slot).
    const std::vector<int>& SkinIds() const { return _skinIds; }

  private:
    void InstanceCars();
    static bool IsListedInCollection(int skinId);
    int SlotOf(int skinId) const;
    void PlaceCamera(GameObject& camera, int skinId) const;
    std::shared_ptr<engine::render::Texture> ViewOf(GameObject* camera) const;

    static inline Ref<CarRenderManager> _instance;

    Ref<Transform> _container;
    Ref<GameObject> _mainCam;
    Ref<GameObject> _secondCam;
    glm::vec3 _carSpawnOffset{0.0f, -10.0f, 0.0f};
    // Pixels of each viewer picture: the reward screen's car view at the phone's size.
    glm::vec2 _viewSize{768.0f, 508.0f};

    glm::vec3 _camOffset{0.0f};
    bool _instanceCars = false;
    std::vector<int> _skinIds;
};
