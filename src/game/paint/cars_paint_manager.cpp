/*
 * Keeps the paint stage's car, camera picture and finger hint in step with the saved model, the
 * screen size and the race level. Show finds or makes the stage and then calls OnShow, which fits
 * the picture, replaces the car if the model changed and starts the hint on a new level. Hide only
 * switches the object off, so the remembered model and level carry over to the next Show.
 * RayThrough works in the other direction, turning a point of the screen into a ray in the stage.
 */
#include "game/paint/cars_paint_manager.h"

#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/render/components/render_system.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "game/core/key_save.h"
#include "game/core/level_loader.h"
#include "game/garage/car_render_manager.h"
#include "game/garage/car_skin_manager.h"
#include "game/paint/color_manager_ui.h"
#include "game/services/analytics.h"

SM_DEFINE_COMPONENT(CarsPaintManager) {
    f("_camera", &CarsPaintManager::_camera);
    f("_managerUI", &CarsPaintManager::_managerUI);
    f("_tutorialFinger", &CarsPaintManager::_tutorialFinger);
    f("_stageView", &CarsPaintManager::_stageView);
}

void CarsPaintManager::Show() {
    CarsPaintManager* manager = Instance();
    if (!manager) {
        GameObject* stage = engine::Resources::LoadPrefab(TemplatePath);
        if (!stage) {
            Log::Error(std::string("CarsPaintManager: no stage template at ") + TemplatePath);
            return;
        }
        engine::Instantiate(*stage);
        // Instantiating the template is what brings the instance into being, so it has to be asked
        // for again.
        manager = Instance();
        if (!manager) {
            Log::Error(std::string("CarsPaintManager: the template ") + TemplatePath +
                       " has no CarsPaintManager");
            return;
        }
    } else {
        // Instance() also returns a stage that Hide has switched off, so it needs switching on
        // before OnShow.
        manager->gameObject().SetActive(true);
    }
    manager->OnShow();
}

void CarsPaintManager::Hide() {
    if (CarsPaintManager* manager = Instance()) manager->gameObject().SetActive(false);
}

bool CarsPaintManager::IsShown() {
    CarsPaintManager* manager = Instance();
    return manager && manager->gameObject().activeInHierarchy();
}

// The pulse loops without end and the click handler captures this, so both are released with the
// stage.
void CarsPaintManager::OnDestroy() {
    if (_tutorialFinger) engine::Engine::Current().tweens().KillByTarget(_tutorialFinger.Get());
    if (_managerUI) _managerUI->OnCarClick.RemoveOwner(this);
}

void CarsPaintManager::OnShow() {
    // LateUpdate does this too; calling it here gives the camera its picture before the car is
    // placed.
    FitPicture();
    const int skinId = KeySave::GetInt(KeySave::selectedSkinId);
    // The remembered id starts at -1, so the first valid id builds a car; after that the same id
    // keeps the one on the stage.
    if (skinId != _activeSkinId) PlaceCar(skinId);
    const int level = LevelLoader::RaceLevel();
    if (level == _lastOpenLevel) {
        // The finger can still be on from an earlier opening that closed without a tap, so it is
        // switched off here.
        if (_tutorialFinger) _tutorialFinger->SetActive(false);
        return;
    }
    _lastOpenLevel = level;
    Analytics::OpenPaintCar(skinId, level);
    StartFingerHint();
    if (_managerUI) _managerUI->OnCarClick.Add([this] { StopFingerHint(); }, this);
}

void CarsPaintManager::PlaceCar(int skinId) {
    // Recorded before the checks below, so a model that cannot be built is tried and logged once,
    // not on each Show.
    _activeSkinId = skinId;
    // The old car goes even when no new one can be made; the stage is then empty and _activeCar
    // null.
    if (GameObject* old = _activeCar.Get()) engine::Destroy(old);
    _activeCar.Reset();
    if (skinId < 0 || skinId >= CarSkinManager::PlayerSkinCount) {
        Log::Warning("CarsPaintManager: no player car model " + std::to_string(skinId) +
                     " to paint");
        return;
    }
    const std::string& name = CarSkinManager::PlayerSkins()[static_cast<std::size_t>(skinId)];
    GameObject* carTemplate = CarSkinManager::GetCarTemplate(name);
    if (!carTemplate) {
        Log::Error("CarsPaintManager: no car template at Prefabs/Cars/" + name);
        return;
    }
    // As a child of the stage, the car is hidden and shown along with it.
    GameObject* car = engine::Instantiate(*carTemplate, transform().position(),
                                          glm::quat(1, 0, 0, 0), &transform());
    CarRenderManager::FixCar(*car);
    _activeCar.Reset(car);
    if (_managerUI) _managerUI->PrepareCar(*car);
}

void CarsPaintManager::StartFingerHint() {
    GameObject* finger = _tutorialFinger.Get();
    if (!finger) return;
    finger->SetActive(true);
    auto& tweens = engine::Engine::Current().tweens();
    // An earlier pulse may still be running if the finger was never tapped; ending it keeps a
    // single tween on the scale.
    tweens.KillByTarget(finger);
    Ref<Transform> t(&finger->transform());
    tweens
        .To([t] { return t ? t->localScale() : glm::vec3(1.0f); },
            [t](glm::vec3 s) {
                if (t) t->SetLocalScale(s);
            },
            glm::vec3(0.8f), 0.5f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetTarget(finger);
}

void CarsPaintManager::StopFingerHint() {
    GameObject* finger = _tutorialFinger.Get();
    if (!finger) return;
    engine::Engine::Current().tweens().KillByTarget(finger);
    finger->SetActive(false);
}

// The screen can change size while the stage is open, so the fit is checked every frame; when
// nothing changed it costs a few comparisons.
void CarsPaintManager::LateUpdate() { FitPicture(); }

void CarsPaintManager::FitPicture() {
    engine::Camera* lens = _camera.Get();
    if (!lens) return;
    engine::RenderSystem* render = engine::RenderSystem::TryGet();
    const glm::ivec2 screen = render ? render->ScreenSize() : glm::ivec2(0);
    // A screen with no area, or no render system at all, leaves the picture as it was.
    if (screen.x <= 0 || screen.y <= 0) return;
    if (!lens->targetTexture)
        lens->targetTexture = std::make_shared<engine::render::RenderTarget>(screen.x, screen.y);
    else if (lens->targetTexture->Width() != screen.x || lens->targetTexture->Height() != screen.y)
        lens->targetTexture->Resize(screen.x, screen.y);
    // The colour texture can differ after the target is made or resized, so the view is compared
    // with the current one and set only on a difference.
    if (_stageView && _stageView->texture() != lens->targetTexture->ColorTexture())
        _stageView->SetTexture(lens->targetTexture->ColorTexture());
}

std::optional<engine::render::Ray> CarsPaintManager::RayThrough(glm::vec2 screenPoint) const {
    engine::Camera* lens = _camera.Get();
    if (!lens) return std::nullopt;
    // With no view or no picture there is nothing to map through, so the screen point is used as
    // it is.
    if (!_stageView || !lens->targetTexture) return lens->ScreenPointToRay(screenPoint);
    const engine::render::Rect r = engine::RectTransform::Of(_stageView->gameObject()).ScreenRect();
    if (r.width <= 0 || r.height <= 0 || !r.Contains(screenPoint)) return std::nullopt;
    // The share of the view becomes the same share of the picture. For a view at x 100, 400 wide,
    // and a picture 800 wide, screen x 300 gives (300 - 100) / 400 * 800 = 400. The check above
    // keeps both divisors above zero.
    const glm::vec2 inPicture{(screenPoint.x - r.x) / r.width * lens->targetTexture->Width(),
                              (screenPoint.y - r.y) / r.height * lens->targetTexture->Height()};
    return lens->ScreenPointToRay(inPicture);
}
