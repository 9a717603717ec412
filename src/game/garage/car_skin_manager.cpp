#include "game/garage/car_skin_manager.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "game/core/key_save.h"
#include "game/garage/car_skin.h"
#include "game/services/ab_config.h"

SM_DEFINE_COMPONENT(CarSkinManager) {}

// The position in this list is the skin id that saves, the catalogue and the merge
// board use; keep the order.
const CarSkinManager::PlayerSkinList CarSkinManager::ShippedPlayerSkins = {
    "Citroen",      "Mustang",      "BMW M3",           "Toyota_AE86", "Porsche911",
    "Nissan_GTR50", "Toonsportcar", "Gelenwagen",       "Tesla",       "Policecar",
    "Batmobile",    "Peugeot406",   "Cadillac",         "Chaika",      "1969 AMX",
    "Delorean",     "Ambulance",    "Minibus_IceCream", "GMC-A",       "Phantom",
};
CarSkinManager::PlayerSkinList CarSkinManager::_playerSkins = CarSkinManager::ShippedPlayerSkins;

const CarSkinManager::BotSkinList CarSkinManager::_botSkins = {
    "1969 AMX",         "Mustang",   "Phantom",    "Tesla",     "Lamborghini_Urus",    "Oldsmobile",
    "Pontiac_Firebird", "RetrocarA", "Porsche911", "Universal", "Volkswagen_Fanwagen", "Ecto",
};

namespace {
// The model id 0 names unless the remote configuration asks for another one.
const std::string DefaultFirstCar = "Citroen";
}  // namespace

const CarSkinManager::PlayerSkinList& CarSkinManager::PlayerSkins() {
    AbSkinCheck();
    return _playerSkins;
}

void CarSkinManager::AbSkinCheck() {
    if (abSkinCheck) return;  // the order is fixed for the rest of the run
    ABConfig* config = ABConfig::Instance();
    ApplyFirstCarName(config ? config->GetString(ABConfigKeys::first_car_name) : DefaultFirstCar);
}

void CarSkinManager::ApplyFirstCarName(const std::string& firstCarName) {
    if (firstCarName == DefaultFirstCar || abSkinCheck) return;
    abSkinCheck = true;
    auto it = std::find(_playerSkins.begin(), _playerSkins.end(), firstCarName);
    if (it == _playerSkins.end()) {
        // Swapping in a model the game does not have would leave id 0 without a car.
        Log::Warning("CarSkinManager: first_car_name \"" + firstCarName +
                     "\" is not a player car model; the car list keeps its order");
        return;
    }
    std::iter_swap(_playerSkins.begin(), it);
}

GameObject* CarSkinManager::GetCarTemplate(const std::string& name) {
    return engine::Resources::LoadPrefab("Prefabs/Cars/" + name);
}

std::string CarSkinManager::GetPlayerCarIconPath(int id) {
    const auto& skins = PlayerSkins();
    if (id < 0 || id >= PlayerSkinCount) {
        Log::Error("CarSkinManager: no player car model " + std::to_string(id) + " for an icon");
        return {};
    }
    return "Sprites/Cars/" + skins[static_cast<std::size_t>(id)];
}

void CarSkinManager::ResetSkinLists() {
    _playerSkins = ShippedPlayerSkins;
    abSkinCheck = false;
    _botUsedSkins.clear();
}

void CarSkinManager::SetPlayerSkin() {
    const auto& skins = PlayerSkins();
    int skinId = KeySave::GetInt(KeySave::selectedSkinId);
    if (skinId < 0 || skinId >= PlayerSkinCount) {
        Log::Warning("CarSkinManager: saved selectedSkinId " + std::to_string(skinId) +
                     " is not a player car model; dressing the car as model 0");
        skinId = 0;
    }
    CarSkin* skin = CreateSkin(skins[static_cast<std::size_t>(skinId)], skinId);
    if (!skin) return;
    OnSkinChange.Raise(*skin);
    if (_paintSubscriber) _paintSubscriber(skin->gameObject(), skinId);
}

void CarSkinManager::SetBotRandomSkin() {
    // A bot that changes its model gives the old one back first.
    if (_holdsBotSkin) ReleaseBotSkin(_botSkinId);
    _botSkinId = GetBotRandomSkinId();
    _holdsBotSkin = true;
    _botUsedSkins.push_back(_botSkinId);
    CarSkin* skin = CreateSkin(_botSkins[static_cast<std::size_t>(_botSkinId)], _botSkinId);
    if (!skin) return;
    // The race car body tells bot cars by this tag.
    skin->gameObject().tag = "Bot";
    OnSkinChange.Raise(*skin);
}

int CarSkinManager::GetBotRandomSkinId() {
    if (_botUsedSkins.size() >= static_cast<std::size_t>(BotSkinCount)) {
        // Every bot model is on the road: drawing a free one would never end.
        Log::Warning("CarSkinManager: all " + std::to_string(BotSkinCount) +
                     " bot car models are in use; a bot model repeats");
        return engine::Random::Range(0, BotSkinCount);
    }
    for (;;) {
        const int index = engine::Random::Range(0, BotSkinCount);
        if (std::find(_botUsedSkins.begin(), _botUsedSkins.end(), index) == _botUsedSkins.end())
            return index;
    }
}

void CarSkinManager::ReleaseBotSkin(int index) {
    auto it = std::find(_botUsedSkins.begin(), _botUsedSkins.end(), index);
    if (it != _botUsedSkins.end()) _botUsedSkins.erase(it);
}

void CarSkinManager::OnDestroy() {
    // Only a bot's manager took a model; the player's never frees one a bot wears.
    if (_holdsBotSkin) ReleaseBotSkin(_botSkinId);
    _holdsBotSkin = false;
}

CarSkin* CarSkinManager::CreateSkin(const std::string& name, int id) {
    GameObject* carTemplate = GetCarTemplate(name);
    if (!carTemplate) {
        Log::Error("CarSkinManager: no car template at Prefabs/Cars/" + name);
        _activeSkin.Reset();
        return nullptr;
    }
    GameObject* instance = engine::Instantiate(*carTemplate, &transform());
    CarSkin* skin = instance->GetComponent<CarSkin>();
    _activeSkin.Reset(skin);
    if (!skin) {
        Log::Error("CarSkinManager: the car template at Prefabs/Cars/" + name +
                   " has no CarSkin on its root");
        return nullptr;
    }
    skin->SetId(id);
    return skin;
}
