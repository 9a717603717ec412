/*
 * Keeps a row of lifeless car copies and two viewer cameras that look at them. SpawnCar adds a
 * copy and records its skin id; the index in _skinIds is the copy's slot, and copies and cameras
 * alike are placed by slot times _carSpawnOffset. ShowMainCam builds the row on first use, gives
 * the camera its own picture, switches it on and moves it to the slot. Hiding a camera also hides
 * the container once the other one is off.
 */
#include "game/garage/car_render_manager.h"

#include <algorithm>

#include "engine/core/instantiate.h"
#include "engine/render/components/camera.h"
#include "game/core/key_save.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/collection/collection_panel.h"
#include "game/garage/display_copy.h"

SM_DEFINE_COMPONENT(CarRenderManager) {
    f("_container", &CarRenderManager::_container);
    f("_mainCam", &CarRenderManager::_mainCam);
    f("_secondCam", &CarRenderManager::_secondCam);
    f("_carSpawnOffset", &CarRenderManager::_carSpawnOffset);
    f("_viewSize", &CarRenderManager::_viewSize);
}

void CarRenderManager::Awake() {
    _instance = this;
    transform().SetPosition(StagePosition);
    // Taken before a camera is moved: PlaceCamera counts from this position, and the second camera
    // uses the main camera's offset too.
    if (_mainCam) _camOffset = _mainCam->transform().localPosition();
}

std::shared_ptr<engine::render::Texture> CarRenderManager::MainCamTexture() {
    return ViewOf(_mainCam.Get());
}

std::shared_ptr<engine::render::Texture> CarRenderManager::SecondCamTexture() {
    return ViewOf(_secondCam.Get());
}

std::shared_ptr<engine::render::Texture> CarRenderManager::ViewOf(GameObject* camera) const {
    auto* lens = camera ? camera->GetComponent<engine::Camera>() : nullptr;
    if (!lens) return nullptr;
    // A camera that brings its own picture keeps it; the others get one each, so the two
    // viewers can be on at once (the collection and the new-car popup).
    if (!lens->targetTexture)
        lens->targetTexture = std::make_shared<engine::render::RenderTarget>(
            static_cast<int>(_viewSize.x), static_cast<int>(_viewSize.y));
    return lens->targetTexture->ColorTexture();
}

void CarRenderManager::SpawnCar(int id) {
    if (id < 0 || id >= CarSkinManager::PlayerSkinCount) {
        Log::Warning("CarRenderManager: no player car model " + std::to_string(id) + " to display");
        return;
    }
    if (!_container) {
        Log::Error("CarRenderManager: no container for display copies");
        return;
    }
    const std::string& name = CarSkinManager::PlayerSkins()[static_cast<std::size_t>(id)];
    GameObject* carTemplate = CarSkinManager::GetCarTemplate(name);
    if (!carTemplate) {
        // No copy, no slot: the cameras frame an empty spot for this model.
        Log::Error("CarRenderManager: no car template at Prefabs/Cars/" + name);
        return;
    }
    // The slot is the number of copies so far, so the id is pushed only after this. With the
    // default offset the third copy stands 20 units below the container.
    const glm::vec3 position =
        _container->position() + _carSpawnOffset * static_cast<float>(_skinIds.size());
    GameObject* copy =
        engine::Instantiate(*carTemplate, position, glm::quat(1, 0, 0, 0), _container.Get());
    _skinIds.push_back(id);
    FixCar(*copy);
    // A copy of the painted model shows the painted colours, as its race car does.
    CarSkinManager::HandToPaint(*copy, id);
}

void CarRenderManager::FixCar(GameObject& car) { DisplayCopy::Make(car); }

void CarRenderManager::InstanceCars() {
    // Set before the loop and never cleared, so the row is built a single time, even when some
    // models fail to spawn.
    _instanceCars = true;
    // Unlisted models are skipped, so a slot is not a skin id: with ids 0, 2 and 5 listed and an
    // empty row, model 5 lands in slot 2.
    for (int id = 0; id < CarSkinManager::PlayerSkinCount; ++id)
        if (IsListedInCollection(id)) SpawnCar(id);
}

bool CarRenderManager::IsListedInCollection(int skinId) {
    return CollectionPanel::DisplayCar(skinId);
}

int CarRenderManager::SlotOf(int skinId) const {
    auto it = std::find(_skinIds.begin(), _skinIds.end(), skinId);
    return it == _skinIds.end() ? -1 : static_cast<int>(it - _skinIds.begin());
}

void CarRenderManager::PlaceCamera(GameObject& camera, int skinId) const {
    // With the default offset, slot 2 puts the camera 20 units down; a model without a copy has
    // slot -1, which puts it 10 units up, before the first copy.
    camera.transform().SetLocalPosition(_camOffset +
                                        _carSpawnOffset * static_cast<float>(SlotOf(skinId)));
}

void CarRenderManager::ShowMainCam(int skinId) {
    if (!_instanceCars) InstanceCars();
    if (_mainCam) {
        ViewOf(_mainCam.Get());  // the camera draws into its picture, never onto the screen
        _mainCam->SetActive(true);
        PlaceCamera(*_mainCam, skinId);
    }
    if (_container) _container->gameObject().SetActive(true);
}

// Does not build the row: the copy has to come from SpawnCar or an earlier ShowMainCam.
void CarRenderManager::ShowSecondCam(int skinId) {
    if (!_secondCam) return;
    ViewOf(_secondCam.Get());
    _secondCam->SetActive(true);
    PlaceCamera(*_secondCam, skinId);
}

void CarRenderManager::HideMainCam() {
    if (_mainCam) _mainCam->SetActive(false);
    // The second camera may still be showing the row, so its own switch is checked first.
    if (_container && !(_secondCam && _secondCam->activeSelf()))
        _container->gameObject().SetActive(false);
}

void CarRenderManager::HideSecondCam() {
    if (_secondCam) _secondCam->SetActive(false);
    if (_container && !(_mainCam && _mainCam->activeSelf()))
        _container->gameObject().SetActive(false);
}
