/*
 * Points the materials of painted cars at one writable texture, so a palette edit reaches them all
 * without touching each car. Awake loads the palette before it registers for cars and resets. Cars
 * come in through SubscribeToChanges and are kept by model id; edits stay in memory until
 * SaveTextureToDisk writes them, picks the painted model and switches its recorded cars over. Two
 * facts steer this: whether the file exists, and _isTextureChanged, which says that colours were
 * edited or loaded since the last factory copy, not that edits are unsaved.
 */
#include "game/paint/color_manager.h"

#include <system_error>

#include "engine/base/data_folder.h"
#include "engine/physics/components/collider.h"
#include "engine/render/components/mesh_renderer.h"
#include "game/core/key_save.h"
#include "game/garage/car_skin_manager.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/paint/palette_file.h"

using engine::render::Color32;

SM_DEFINE_COMPONENT(ColorManager) {
    f("originalTex", &ColorManager::originalTex);
    f("textureCellSize", &ColorManager::textureCellSize);
}

void ColorManager::Awake() {
    if (_instance && _instance.Get() != this) {
        // The first one stays in charge; this one does nothing.
        Log::Error("ColorManager: an instance already exists; the second one is ignored.");
        return;
    }
    _instance = this;
    engine::Engine::Current().DontDestroyOnLoad(gameObject());
    Initialize();
    UpdateTargetSkinId();
    // Registered after the palette and the painted id are ready, because SubscribeToChanges uses
    // both as soon as a car arrives. The callback looks the instance up on each call, so it does
    // nothing once there is none.
    CarSkinManager::SetPaintSubscriber([](GameObject& skin, int skinId) {
        if (ColorManager* palette = Instance()) palette->SubscribeToChanges(skin, skinId);
    });
    // A new top car on the merge board starts from the factory colours.
    CarsMergeManager::OnPaintResetDue.Add([this] { ResetTexture(); }, this);
}

void ColorManager::OnDestroy() {
    // An ignored second instance registered nothing, so its end must not remove the hooks of the
    // one in charge.
    if (_instance.Get() != this) return;
    CarSkinManager::SetPaintSubscriber({});
    CarsMergeManager::OnPaintResetDue.RemoveOwner(this);
    _instance.Reset();
}

void ColorManager::Initialize() {
    _filepath = engine::DataFolder::Path() / std::string(PaletteFile::FileName);
    _originalTexture = engine::LoadTexture(originalTex);
    if (!_originalTexture)
        Log::Error("ColorManager: no factory palette at \"" + originalTex +
                   "\"; cars cannot be painted");
    const int width = _originalTexture ? _originalTexture->Width() : 0;
    const int height = _originalTexture ? _originalTexture->Height() : 0;
    // Made even without a factory palette, then 0 by 0, so the methods below can use the working
    // copy without a null check.
    _textureRW = std::make_shared<engine::render::Texture>(width, height,
                                                           engine::render::TextureFormat::Rgb8,
                                                           /*mipmaps=*/true);
    _textureRW->name = "All_gradients_RW";
    _layout.texSize = {width, height};
    // A cell size below 1 from the scene data would give empty blocks, so each side is raised to
    // at least 1.
    _layout.cellSize = glm::max(textureCellSize, glm::ivec2(1));
    PaletteFile::RemoveLeftovers(_filepath);
    if (!LoadTextureFromDisk()) CopyTextureFromOriginal();
}

bool ColorManager::LoadTextureFromDisk() {
    // Without the factory palette the working copy has no size to hold a saved one.
    if (!_originalTexture) return false;
    if (PaletteFile::Read(_filepath, *_textureRW) != PaletteFile::ReadResult::Loaded) return false;
    // Loaded colours count as a change, so ResetTexture knows that it has something to undo and a
    // save is allowed.
    _isTextureChanged = true;
    return true;
}

void ColorManager::UpdateTargetSkinId() {
    _customizedSkinId = KeySave::GetInt(KeySave::selectedSkinId);
}

void ColorManager::CopyTextureFromOriginal() {
    if (_originalTexture) _textureRW->SetPixels(_originalTexture->GetPixels());
    _textureRW->Apply();
    _isTextureChanged = false;
}

glm::ivec2 ColorManager::TexSize() const { return {_textureRW->Width(), _textureRW->Height()}; }

Color32 ColorManager::GetPaletteColor(glm::ivec2 p) const {
    if (!_layout.Contains(p)) return Color32{0, 0, 0, 0};
    // One pixel is enough, since the setters fill a cell with a single colour.
    const glm::ivec2 at = _layout.CellCentre(p);
    return _textureRW->GetPixel(at.x, at.y);
}

void ColorManager::SetPaletteColor(glm::ivec2 p, Color32 color) {
    if (!_layout.Contains(p)) return;
    const glm::ivec2 cell = _layout.cellSize;
    // With the default 16 by 16 cell this is 256 equal pixels. The cast comes first so that the
    // product is computed as size_t, not int.
    const std::vector<Color32> block(static_cast<std::size_t>(cell.x) * cell.y, color);
    const glm::ivec2 at = _layout.CellCorner(p);
    _textureRW->SetPixels(at.x, at.y, cell.x, cell.y, block);
    _textureRW->Apply();
    _isTextureChanged = true;
}

Color32 ColorManager::GetRowPaletteColor(glm::ivec2 p) const {
    if (!_layout.Contains(p)) return Color32{0, 0, 0, 0};
    const glm::ivec2 at = _layout.RowBaseCentre(p);
    return _textureRW->GetPixel(at.x, at.y);
}

void ColorManager::SetRowPaletteColor(glm::ivec2 p, Color32 newColor) {
    if (!_layout.Contains(p)) return;
    // Every shade is computed from the new colour and none from the pixels already there, so
    // painting a row again and again does not make it drift.
    const glm::vec4 base = engine::render::ToColor(newColor);
    const glm::ivec2 cell = _layout.cellSize;
    std::vector<Color32> block(static_cast<std::size_t>(cell.x) * cell.y);
    for (int k = 0; k < PaletteLayout::RowCells; ++k) {
        // The same block is refilled for each cell, which saves an allocation per shade.
        std::fill(block.begin(), block.end(), PaletteShade(base, k));
        const glm::ivec2 at = _layout.RowCellCorner(p, k);
        _textureRW->SetPixels(at.x, at.y, cell.x, cell.y, block);
    }
    // One Apply after the loop covers the whole row.
    _textureRW->Apply();
    _isTextureChanged = true;
}

bool ColorManager::SaveTextureToDisk() {
    // The flag stays set after a save, so saving again without new edits still writes the file and
    // can make a newly selected model the painted one.
    if (!_isTextureChanged) return false;
    // The texture logs the one line that says why a save failed.
    if (!_textureRW->SavePng(_filepath.string())) return false;
    // The order matters: PaintSubscribeCars finds its cars by the id refreshed here, and it does
    // nothing unless the file written above exists.
    UpdateTargetSkinId();
    PaintSubscribeCars();
    return true;
}

void ColorManager::ResetTexture() {
    std::error_code ec;
    // The error_code overloads report a failure through ec instead of throwing; a file that is not
    // there is no error.
    if (std::filesystem::exists(_filepath, ec) && !std::filesystem::remove(_filepath, ec))
        Log::Error("ColorManager: could not delete \"" + _filepath.string() +
                   "\": " + ec.message());
    // Cars already switched over keep the working copy, which now shows the factory colours, so no
    // material has to be swapped back.
    if (_isTextureChanged) CopyTextureFromOriginal();
}

bool ColorManager::IsTextureExistsOnDisk() const {
    std::error_code ec;
    return std::filesystem::exists(_filepath, ec);
}

void ColorManager::SubscribeToChanges(GameObject& skin, int skinId) {
    // Recorded whatever its model, because a later save can make that model the painted one.
    _subscribeCars[skinId].emplace_back(&skin);
    if (skinId == _customizedSkinId && IsTextureExistsOnDisk()) ApplyCustomizedMaterials(skin);
}

void ColorManager::PaintSubscribeCars() {
    if (!IsTextureExistsOnDisk()) return;
    auto it = _subscribeCars.find(_customizedSkinId);
    if (it == _subscribeCars.end()) return;
    std::vector<Ref<GameObject>>& cars = it->second;
    // The index moves on only past a living car. In {A, gone, B} the erase at 1 shifts B into slot
    // 1, and the next round paints it.
    for (std::size_t i = 0; i < cars.size();) {
        if (GameObject* car = cars[i].Get()) {
            ApplyCustomizedMaterials(*car);
            ++i;
        } else {
            cars.erase(cars.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void ColorManager::ApplyCustomizedMaterials(GameObject& skin) {
    std::vector<const engine::render::Material*> sources;
    std::vector<std::shared_ptr<engine::render::Material>> copies;
    // Parts switched off for now count too: display copies wait in a row that is off
    // until a viewer looks, and must come on in the painted colours.
    for (engine::MeshRenderer* renderer :
         skin.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // This skips a renderer that is itself disabled; an enabled one on a switched-off object
        // is still handled.
        if (!renderer->enabled()) continue;
        if (!renderer->awoken()) renderer->Refresh();  // its material is made when it wakes
        const engine::render::Material* source = &renderer->sharedMaterial();
        // Materials are matched by address: renderers using M, N, M give two copies, and the first
        // and third get the same one.
        std::size_t index = 0;
        while (index < sources.size() && sources[index] != source) ++index;
        if (index == sources.size()) {
            sources.push_back(source);
            // A copy is needed because the source may also be in use on cars that keep their own
            // colours.
            copies.push_back(std::make_shared<engine::render::Material>(*source));
        }
        renderer->SetSharedMaterial(copies[index]);
    }
    Log::Info("materials count " + std::to_string(copies.size()));
    // The renderers already hold these copies by shared pointer, so setting the texture here
    // reaches every mesh switched above.
    for (auto& copy : copies) copy->mainTexture = _textureRW;
}

void ColorManager::PrepareSkinForPainting(GameObject& skin) {
    engine::Engine::ActivationBatch batch(engine::Engine::Current());
    for (engine::MeshRenderer* renderer : skin.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!renderer->isActiveAndEnabled()) continue;
        GameObject& object = renderer->gameObject();
        // The old colliders go at once, so a ray cannot meet a rougher shape in front of the exact
        // one, and a second call does not stack colliders.
        for (engine::Collider* collider : object.GetComponents<engine::Collider>())
            engine::DestroyImmediate(collider);
        if (renderer->mesh.empty())
            continue;  // a mesh made in code has no resource to collide with
        auto* exact = object.AddComponent<engine::MeshCollider>();
        exact->mesh = renderer->mesh;
        // A convex shape would wrap the mesh in a hull, and a ray would meet the hull instead of
        // the painted surface.
        exact->convex = false;
    }
}
