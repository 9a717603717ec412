/*
 * Runs the merge board. _fieldData holds one level per cell and is what gets saved, while the
 * platforms and _activeCars hold the cars that picture it. Awake loads the cells and builds the
 * cars from them; buying, merging and swapping then change cells and cars together and save.
 * Purchases and merges end in CheckCarMaxLevel, which replaces the main car when the highest level
 * rises. That car has its own platform, is spawned as cell -1 and has no entry in _fieldData.
 */
#include "game/garage/merge/cars_merge_manager.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/base/prefs.h"
#include "engine/base/random.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "game/core/key_save.h"
#include "game/garage/car_render_manager.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/merge/car_level.h"
#include "game/garage/merge/merge_board.h"
#include "game/garage/merge/merge_car.h"
#include "game/garage/merge/merge_sound_cues.h"
#include "game/garage/merge/platform.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics.h"

using CarsMerge::Car;
using CarsMerge::Platform;

SM_DEFINE_COMPONENT(CarsMergeManager) {
    f("_camera", &CarsMergeManager::_camera);
    f("_mainPlatform", &CarsMergeManager::_mainPlatform);
    f("_platforms", &CarsMergeManager::_platforms);
    f("_platformSize", &CarsMergeManager::_platformSize);
    f("_carLevel", &CarsMergeManager::_carLevel);
    f("_carPrices", &CarsMergeManager::_carPrices);
}

// An existing board is switched back on as it was; a new one, whose Awake loads the save, is made
// only when there is no instance.
void CarsMergeManager::Show() {
    if (CarsMergeManager* board = Instance()) {
        board->gameObject().SetActive(true);
        return;
    }
    GameObject* prefab = engine::Resources::LoadPrefab(TemplatePath);
    if (!prefab) {
        Log::Error("CarsMergeManager: no board template at " + TemplatePath);
        return;
    }
    engine::Instantiate(*prefab);
}

void CarsMergeManager::Hide() {
    if (CarsMergeManager* board = Instance()) board->gameObject().SetActive(false);
}

int CarsMergeManager::SpawnCarsCount() { return KeySave::GetInt(KeySave::carsMergeSpawnCount); }

void CarsMergeManager::Awake() {
    // The id is the index in _platforms, and the same number finds the cell in _fieldData. An
    // empty entry in the list still uses up its number.
    for (std::size_t i = 0; i < _platforms.size(); ++i)
        if (Platform* platform = _platforms[i].Get()) platform->SetId(static_cast<int>(i));
    Load();
    // The mark starts from the loaded cells, so a car that was already on the board does not count
    // as a new record at the next purchase or merge.
    _highestLevel = CarsMerge::HighestLevel(_fieldData);
    SpawnCar(-1, _highestLevel, false);
    for (int cell = 0; cell < CellCount(); ++cell) {
        const int level = _fieldData[static_cast<std::size_t>(cell)];
        if (level == CarsMerge::EmptyCell) {
            if (Platform* platform = GetPlatform(cell)) platform->SetCar(nullptr);
        } else {
            SpawnCar(cell, level, false);
        }
    }
}

void CarsMergeManager::OnDestroy() {
    Save();
    // The cars stand outside the board object; they go with it.
    for (auto& car : _activeCars)
        if (Car* c = car.Get()) engine::Destroy(&c->gameObject());
    if (Car* main = _mainCar.Get()) engine::Destroy(&main->gameObject());
}

void CarsMergeManager::Load() {
    const std::string saved = engine::Prefs::GetString(KeySave::carsMergeData);
    CarsMerge::LoadedBoard board =
        CarsMerge::ParseBoard(saved, static_cast<int>(_platforms.size()));
    if (board.problem)
        Log::Warning("CarsMergeManager: saved board \"" + saved + "\" unusable (" + *board.problem +
                     "), starting an empty board");
    _fieldData = std::move(board.cells);
}

void CarsMergeManager::Save() const {
    engine::Prefs::SetString(KeySave::carsMergeData, CarsMerge::FormatBoard(_fieldData));
}

std::vector<Car*> CarsMergeManager::ActiveCars() const {
    std::vector<Car*> cars;
    for (const auto& car : _activeCars)
        if (Car* c = car.Get()) cars.push_back(c);
    return cars;
}

Platform* CarsMergeManager::GetPlatform(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(_platforms.size())) return nullptr;
    return _platforms[static_cast<std::size_t>(cell)].Get();
}

int CarsMergeManager::CarPrice() const { return CarsMerge::PriceFor(_carPrices, SpawnCarsCount()); }

float CarsMergeManager::GetCarFillValue() const { return CarsMerge::FillValue(SpawnCarsCount()); }

std::vector<int> CarsMergeManager::GetFreeCells() const { return CarsMerge::FreeCells(_fieldData); }

// Copies the model's template onto the platform, hangs the level number on it, scales it and hands
// it to the platform. A car already standing there is not removed, so callers pass an empty cell
// or take the old car away first. A cell of 0 or more must lie inside _fieldData, which is indexed
// without a check.
void CarsMergeManager::SpawnCar(int cell, int level, bool animate) {
    const bool main = cell < 0;
    Platform* platform = main ? _mainPlatform.Get() : GetPlatform(cell);
    // Stored before the platform and template are looked at, so a car that cannot be shown still
    // keeps its cell and is saved on the error path.
    if (!main) _fieldData[static_cast<std::size_t>(cell)] = level;
    const float scale = main ? MainCarScale : CellCarScale;
    const int model = CarsMerge::ModelOf(level);
    GameObject* carTemplate = CarSkinManager::GetCarTemplate(
        CarSkinManager::PlayerSkins()[static_cast<std::size_t>(model)]);
    if (!platform || !carTemplate) {
        Log::Error("CarsMergeManager: cannot place a level " + std::to_string(level) +
                   " car in cell " + std::to_string(cell));
        if (!main) Save();
        return;
    }
    const glm::quat turn = glm::angleAxis(glm::radians(CarYaw), glm::vec3(0.0f, 1.0f, 0.0f));
    GameObject* carObject =
        engine::Instantiate(*carTemplate, platform->transform().position(), turn);
    if (auto* skin = carObject->GetComponent<CarSkin>()) skin->SetId(model);
    Car* car = carObject->AddComponent<Car>();

    if (CarsMerge::CarLevel* labelTemplate = _carLevel.Get()) {
        GameObject* labelObject = engine::Instantiate(labelTemplate->gameObject());
        labelObject->SetActive(true);
        labelObject->transform().SetParent(&carObject->transform(), true);
        glm::vec3 place = LabelPlace;
        // The place is local to the car, so dividing cancels the template's own scale: at scale 2
        // a height of 3 becomes 1.5, which is 3 again in the world before `scale` is applied. Only
        // x is read, so the template has to be scaled evenly.
        if (main) place /= carObject->transform().localScale().x;
        labelObject->transform().SetLocalPosition(place);
        if (auto* label = labelObject->GetComponent<CarsMerge::CarLevel>())
            label->UpdateLevel(CarsMerge::LabelOf(level));
    }
    // Multiplies the template's scale instead of replacing it: a template at 2 with a factor of
    // 0.5 ends at 1. The label is already a child here, so it is scaled along with the car.
    carObject->transform().SetLocalScale(carObject->transform().localScale() * scale);
    CarRenderManager::FixCar(*carObject);
    car->Initialize(level, animate, main);
    CarSkinManager::HandToPaint(*carObject, model);

    // The main car follows from the highest level, so it is neither listed in _activeCars nor
    // saved.
    if (main) {
        _activeMainCar.Reset(carObject->GetComponent<CarSkin>());
        _mainCar.Reset(car);
        platform->SetCar(car);
    } else {
        platform->SetCar(car);
        _activeCars.emplace_back(car);
        Save();
    }
}

void CarsMergeManager::BuyCar(bool byAds) {
    const int price = CarPrice();
    if (!byAds && KeySave::Coins() < price) return;
    const std::vector<int> free = GetFreeCells();
    // Tested before anything is charged or shown, so a full board costs the player neither coins
    // nor an ad.
    if (free.empty()) return;
    const int cell =
        free[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    if (byAds) {
        // The callback can outlive the board, so it holds a Ref that can be tested instead of a
        // bare `this`.
        Ref<CarsMergeManager> self(this);
        AdsManager::ShowRewardedAd(
            [self, cell] {
                // The board may have gone, or the cell filled up, while the ad played: the
                // car the ad paid for then takes the first free cell, if there is one.
                CarsMergeManager* board = self.Get();
                if (!board) return;
                int target = cell;
                if (board->_fieldData[static_cast<std::size_t>(target)] != CarsMerge::EmptyCell) {
                    const std::vector<int> stillFree = board->GetFreeCells();
                    if (stillFree.empty()) {
                        Log::Warning(
                            "CarsMergeManager: the board filled up while the ad played; no cell "
                            "for its car");
                        return;
                    }
                    target = stillFree.front();
                }
                board->SuccessBuyCar(target, true);
            },
            AdsManager::AdPlacement::cars_merge);
        return;
    }
    // Uses the price read at the top: SuccessBuyCar raises the purchase count, and CarPrice()
    // depends on that count.
    KeySave::SetCoins(KeySave::Coins() - price);
    SuccessBuyCar(cell, false);
}

// The level comes from the count before this purchase, and the count rises before OnCarBuyed. With
// 4 cars bought so far, PurchaseLevel gets 4, and a listener asking for the price gets the one for
// 5.
void CarsMergeManager::SuccessBuyCar(int cell, bool byAds) {
    const int n = SpawnCarsCount();
    SpawnCar(cell, CarsMerge::PurchaseLevel(n), true);
    KeySave::AddInt(KeySave::carsMergeSpawnCount, 1);
    OnCarBuyed.Raise(byAds);
    CheckCarMaxLevel();
}

// Sweeps out references to cars that are already gone in the same pass. The cell and the platform
// are left as they are, so the caller has to update both.
void CarsMergeManager::RemoveActiveCar(Car* car) {
    if (!car) return;
    std::erase_if(_activeCars, [car](const Ref<Car>& c) { return c.Get() == car || !c; });
    engine::Destroy(&car->gameObject());
}

void CarsMergeManager::Merge(int from, int to) {
    if (from == to || !GetPlatform(from) || !GetPlatform(to)) return;
    auto& fromLevel = _fieldData[static_cast<std::size_t>(from)];
    auto& toLevel = _fieldData[static_cast<std::size_t>(to)];
    // Only two cars of one level merge.
    if (fromLevel == CarsMerge::EmptyCell || fromLevel != toLevel) return;
    // This is a reference into _fieldData, so the cell is emptied before SpawnCar saves the board,
    // and one save covers both cells. Two cars of level 2 leave one of level 3 in `to`.
    fromLevel = CarsMerge::EmptyCell;
    const int level = toLevel + 1;
    RemoveActiveCar(GetPlatform(from)->GetCar());
    RemoveActiveCar(GetPlatform(to)->GetCar());
    GetPlatform(from)->SetCar(nullptr);
    SpawnCar(to, level, true);
    GetPlatform(to)->PlayMergeEffect();
    OnCarsMerge.Raise();
    CheckCarMaxLevel();
    CarsMerge::SoundCues::mergeSuccess.Raise();
}

// Also moves a car to an empty cell: the other car is then null, and the level and EmptyCell
// change places. No car is spawned here, so the board has to be saved explicitly.
void CarsMergeManager::Swap(int from, int to) {
    Platform* fromPlatform = GetPlatform(from);
    Platform* toPlatform = GetPlatform(to);
    if (from == to || !fromPlatform || !toPlatform) return;
    Car* moving = fromPlatform->GetCar();
    Car* other = toPlatform->GetCar();
    std::swap(_fieldData[static_cast<std::size_t>(from)], _fieldData[static_cast<std::size_t>(to)]);
    Ref<CarsMergeManager> self(this);
    // Only the car leaving `from` carries the callback that sets _canDragCar, so the dragged car's
    // cell has to be passed as `from`.
    if (moving)
        moving->Swap(toPlatform->transform().position(), [self] {
            if (self) self->_canDragCar = true;
        });
    if (other) other->Swap(fromPlatform->transform().position(), nullptr);
    fromPlatform->SetCar(other);
    toPlatform->SetCar(moving);
    Save();
}

void CarsMergeManager::CheckCarMaxLevel() {
    const int top = CarsMerge::HighestLevel(_fieldData);
    // The mark only rises here. With a 5 on the board, merging two cars of level 3 changes
    // nothing, while merging two of level 5 gives a 6 and a new main car.
    if (_highestLevel >= top) return;
    _highestLevel = top;
    if (Car* main = _mainCar.Get()) engine::Destroy(&main->gameObject());
    // Cleared before OnPaintResetDue, so its listeners cannot reach the old car through these
    // references. The event in turn comes before SpawnCar hands the new car to the paint.
    _mainCar.Reset();
    _activeMainCar.Reset();
    OnPaintResetDue.Raise();
    SpawnCar(-1, top, true);
    KeySave::SetInt(KeySave::selectedSkinId, CarsMerge::ModelOf(top));
    Analytics::UnlockSkin(top, Analytics::SkinType::car, Analytics::SkinUnlockType::merge);
    KeySave::SetInt(KeySave::isColorChangedForAds, 0);
    // Raised last, so listeners find the new main car, the selected model and the cleared colour
    // flag in place.
    OnMainCarChanged.Raise();
}

// Gives the id of the platform nearest to the position, or -1 when none is closer than the length
// of _platformSize. Starting bestDistance at that reach makes one comparison do both tests: with a
// reach of 5, platforms at 6, 4 and 2 are refused, taken, and taken over the last. On a tie the
// earlier platform stays.
int CarsMergeManager::GetPlatformId(const glm::vec3& position) const {
    const float radius = glm::length(_platformSize);
    int best = -1;
    float bestDistance = radius;
    for (std::size_t i = 0; i < _platforms.size(); ++i) {
        const Platform* platform = _platforms[i].Get();
        if (!platform) continue;
        const float d = glm::distance(platform->transform().position(), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = platform->Id();
        }
    }
    return best;
}
