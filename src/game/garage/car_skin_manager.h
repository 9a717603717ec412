#pragma once
// Dresses a race car: creates the player's selected car model, or a random bot model
// that no other live bot wears, as a child skin object of the car. Also owns the two
// model name lists: the player list, whose positions are the skin ids used by the
// whole game, and the bot list, used only for bot cars.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "game/core/engine_names.h"

class CarSkin;

class CarSkinManager : public Component {
    SM_COMPONENT(CarSkinManager, Component)
  public:
    static constexpr int PlayerSkinCount = 20;
    static constexpr int BotSkinCount = 12;
    using PlayerSkinList = std::array<std::string, PlayerSkinCount>;
    using BotSkinList = std::array<std::string, BotSkinCount>;

    // True once the remote first car has been swapped into id 0 (at most once per run).
    static inline bool abSkinCheck = false;

    // The player list, after applying the remote first-car switch when it is due.
    static const PlayerSkinList& PlayerSkins();
    static const BotSkinList& BotSkins() { return _botSkins; }
    // The first-car switch with the given remote value: a name other than "Citroen"
    // trades places with "Citroen" at id 0, once per run. A name that is not a player
    // model leaves the list as it is and logs a warning.
    static void ApplyFirstCarName(const std::string& firstCarName);

    // The object template of a model ("Prefabs/Cars/" + name); null when there is none.
    static GameObject* GetCarTemplate(const std::string& name);
    // Resource path of the icon sprite of player model `id` in the current order.
    static std::string GetPlayerCarIconPath(int id);

    // Bot skin indexes worn by live bot cars, in the order they were taken.
    static const std::vector<int>& BotUsedSkins() { return _botUsedSkins; }

    // Where a new player skin is handed for painting: the paint palette sets this when
    // it exists, so painted colours follow the race car.
    using PaintSubscriber = std::function<void(GameObject& skin, int skinId)>;
    static void SetPaintSubscriber(PaintSubscriber subscriber) {
        _paintSubscriber = std::move(subscriber);
    }
    // Hands a model instance made elsewhere (a merge board car) to the paint palette.
    static void HandToPaint(GameObject& skin, int skinId) {
        if (_paintSubscriber) _paintSubscriber(skin, skinId);
    }

    // A new process starts with the lists in their shipped order and no bot models
    // taken; tests that play several "runs" reset to that.
    static void ResetSkinLists();

    // Creates the model of the saved "selectedSkinId" under this car. The caller
    // removes an earlier skin first.
    void SetPlayerSkin();
    // Creates a random bot model that no live bot wears under this car, tagged "Bot".
    void SetBotRandomSkin();

    // The skin this manager created last (null before the first one, or when its
    // template could not be used).
    CarSkin* ActiveSkin() const { return _activeSkin.Get(); }
    // Raised after each skin creation with the new skin.
    Event<CarSkin&> OnSkinChange;

    void OnDestroy() override;

  private:
    static void AbSkinCheck();
    static int GetBotRandomSkinId();
    static void ReleaseBotSkin(int index);
    // Instantiates the template of `name` under this car; null (with an error line)
    // when the template is missing or has no CarSkin on its root.
    CarSkin* CreateSkin(const std::string& name, int id);

    static const PlayerSkinList ShippedPlayerSkins;
    static PlayerSkinList _playerSkins;  // starts as ShippedPlayerSkins
    static const BotSkinList _botSkins;
    static inline std::vector<int> _botUsedSkins;
    static inline PaintSubscriber _paintSubscriber;

    int _botSkinId = 0;
    bool _holdsBotSkin = false;  // _botSkinId is in _botUsedSkins on this car's behalf
    Ref<CarSkin> _activeSkin;
};
