#pragma once
// The one painted palette of the game. It keeps a working copy of the factory palette
// texture that every painted car draws with, edits it one palette row at a time,
// saves it as a PNG file in the data folder and restores it at start-up. Cars of one
// model, the painted model (the race model selected at the last save), are switched
// to the working copy; every other car keeps its own materials.
//
// Created once, in the start-up scene, before any car exists; it survives every
// later scene load and hands itself to the car skins as their paint subscriber.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "game/core/engine_names.h"
#include "game/paint/palette_layout.h"

class ColorManager : public Component {
    SM_COMPONENT(ColorManager, Component)
  public:
    static ColorManager* Instance() { return _instance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // (width, height) of the working copy.
    glm::ivec2 TexSize() const;

    // Records a car object of model `skinId`; a car of the painted model is switched
    // to the working copy at once while a saved palette exists.
    void SubscribeToChanges(GameObject& skin, int skinId);
    // Makes every mesh of `skin` draw with the working copy (on fresh copies of its
    // materials; meshes that shared a material share one copy), also the meshes of
    // parts switched off for now.
    void ApplyCustomizedMaterials(GameObject& skin);
    // Gives every active mesh of `skin` an exact mesh collider, so a ray that hits it
    // reports the texture coordinate of the hit point.
    void PrepareSkinForPainting(GameObject& skin);

    // Base colour of the palette row holding `texPos` (cell 8), and the whole row
    // re-coloured in 16 shades of `newColor`. Positions outside the texture read as
    // transparent black and change nothing.
    engine::render::Color32 GetRowPaletteColor(glm::ivec2 texPos) const;
    void SetRowPaletteColor(glm::ivec2 texPos, engine::render::Color32 newColor);
    // One cell: the addressing the rows build on.
    engine::render::Color32 GetPaletteColor(glm::ivec2 texPos) const;
    void SetPaletteColor(glm::ivec2 texPos, engine::render::Color32 color);

    // Writes the working copy to the file (when it holds anything but the factory
    // colours) and makes the model selected now the painted one. True when the file
    // was written; a file that cannot be written keeps the edit in the working copy,
    // logs one line and changes nothing else.
    bool SaveTextureToDisk();
    // Deletes the file and brings the factory colours back.
    void ResetTexture();
    bool IsTextureExistsOnDisk() const;
    // Reads the file into the working copy (a broken file is moved aside and the
    // factory colours stay). True when the file's colours are in.
    bool LoadTextureFromDisk();

    const std::shared_ptr<engine::render::Texture>& textureRW() const { return _textureRW; }
    const std::filesystem::path& filepath() const { return _filepath; }
    bool isTextureChanged() const { return _isTextureChanged; }
    int customizedSkinId() const { return _customizedSkinId; }
    const PaletteLayout& layout() const { return _layout; }

  private:
    void Initialize();
    void UpdateTargetSkinId();
    void CopyTextureFromOriginal();
    void PaintSubscribeCars();

    static inline Ref<ColorManager> _instance;

    // Resource path of the factory palette; never written.
    std::string originalTex = "Textures/All_gradients";
    glm::ivec2 textureCellSize{16, 16};

    std::shared_ptr<engine::render::Texture> _originalTexture;
    std::shared_ptr<engine::render::Texture> _textureRW;
    std::filesystem::path _filepath;
    PaletteLayout _layout;
    int _customizedSkinId = 0;
    std::map<int, std::vector<Ref<GameObject>>> _subscribeCars;
    bool _isTextureChanged = false;
};
