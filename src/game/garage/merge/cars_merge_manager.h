#pragma once
// The garage's merge board: a row of cells, each empty or holding one car of some
// merge level, and the main platform with the best car reached so far. Cars are bought
// onto random free cells at rising prices (for coins, or for watching an ad); two cars
// of one level dragged together become one car of the next level; every new top level
// becomes the player's race car. The board lives on an object made from its template
// the first time the garage opens in a level, and saves itself as one line of text.
#include <vector>

#include "engine/base/maths.h"
#include "engine/render/components/camera.h"
#include "game/core/singleton.h"

class CarSkin;

namespace CarsMerge {
class Car;
class CarLevel;
class Platform;
}  // namespace CarsMerge

class CarsMergeManager : public Singleton<CarsMergeManager> {
    SM_COMPONENT(CarsMergeManager, Component)
  public:
    static inline const std::string TemplatePath = "Prefabs/Cars Merge Manager";
    static constexpr float MainCarScale = 0.34f;
    static constexpr float CellCarScale = 0.18f;
    static constexpr float CarYaw = 135.0f;
    static inline const glm::vec3 LabelPlace{3.5f, 0.6f, 0.5f};

    // Makes the board from its template the first time, switches it on after that.
    static void Show();
    static void Hide();
    static int SpawnCarsCount();

    static inline Event<bool> OnCarBuyed;  // byAds
    static inline Event<> OnMainCarChanged;
    static inline Event<> OnCarsMerge;
    // A new top car discards the painted colours; the paint palette listens.
    static inline Event<> OnPaintResetDue;

    void Awake() override;
    void OnDestroy() override;

    engine::Camera* Camera() const { return _camera.Get(); }
    const std::vector<int>& FieldData() const { return _fieldData; }
    CarSkin* ActiveMainCar() const { return _activeMainCar.Get(); }
    std::vector<CarsMerge::Car*> ActiveCars() const;
    CarsMerge::Platform* GetPlatform(int cell) const;
    CarsMerge::Platform* MainPlatform() const { return _mainPlatform.Get(); }
    int CellCount() const { return static_cast<int>(_fieldData.size()); }
    int HighestLevel() const { return _highestLevel; }
    int CarPrice() const;
    bool CanDragCar() const { return _canDragCar; }
    void SetCanDragCar(bool can) { _canDragCar = can; }

    void BuyCar(bool byAds);
    void Merge(int from, int to);
    void Swap(int from, int to);
    int GetPlatformId(const glm::vec3& position) const;
    float GetCarFillValue() const;
    std::vector<int> GetFreeCells() const;

  private:
    void Load();
    void Save() const;
    void SpawnCar(int cell, int level, bool animate);
    void SuccessBuyCar(int cell, bool byAds);
    void CheckCarMaxLevel();
    void RemoveActiveCar(CarsMerge::Car* car);

    Ref<engine::Camera> _camera;
    Ref<CarsMerge::Platform> _mainPlatform;
    std::vector<Ref<CarsMerge::Platform>> _platforms;
    glm::vec2 _platformSize{1.0f, 1.0f};
    Ref<CarsMerge::CarLevel> _carLevel;
    std::vector<int> _carPrices;

    std::vector<int> _fieldData;
    int _highestLevel = 0;
    std::vector<Ref<CarsMerge::Car>> _activeCars;
    Ref<CarSkin> _activeMainCar;
    Ref<CarsMerge::Car> _mainCar;
    bool _canDragCar = true;
};
