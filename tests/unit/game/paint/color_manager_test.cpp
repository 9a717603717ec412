// The painted palette: rows edited in the working copy, saved and restored across runs,
// reset, bad saved files, saves that cannot be written, and which cars wear it.
#include "game/paint/color_manager.h"

#include <gtest/gtest.h>

#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/render/png_header.h"
#include "game/core/key_save.h"
#include "game/garage/car_render_manager.h"
#include "game/garage/car_skin.h"
#include "game/garage/car_skin_manager.h"
#include "unit/game/paint/palette_fixture.h"

using engine::render::Color32;

namespace {

// SetUp has already started one engine, so a test calls StartEngine() itself just to begin another
// run. The data folder stays as the run before left it.
class ColorManagerTest : public paint_test::PaletteFixture {};

// Alpha is left out because the working copy is Rgb8 and has no alpha channel to compare.
bool SameRgb(Color32 a, Color32 b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

TEST_F(ColorManagerTest, FirstStartUsesTheFactoryPaletteAndAnUneditedSaveWritesNothing) {
    KeySave::SetInt(KeySave::selectedSkinId, 4);
    ColorManager& palette = StartPalette();
    EXPECT_EQ(ColorManager::Instance(), &palette);
    EXPECT_EQ(palette.TexSize(), glm::ivec2(512, 512));
    EXPECT_EQ(palette.textureRW()->Format(), engine::render::TextureFormat::Rgb8);
    EXPECT_TRUE(palette.textureRW()->Mipmaps());
    EXPECT_EQ(palette.filepath(), PalettePath());
    EXPECT_FALSE(palette.isTextureChanged());
    EXPECT_TRUE(HoldsFactoryColours(palette));
    EXPECT_EQ(palette.customizedSkinId(), 4);

    // The painted model is the one selected when the palette started. A save that writes nothing
    // must not move it to the new selection, so it stays 4.
    KeySave::SetInt(KeySave::selectedSkinId, 6);
    EXPECT_FALSE(palette.SaveTextureToDisk());
    EXPECT_FALSE(std::filesystem::exists(PalettePath()));
    EXPECT_EQ(palette.customizedSkinId(), 4);
    // Starting without a saved file is normal and must log neither a warning nor an error.
    EXPECT_EQ(LinesAt(engine::LogLevel::Warning) + LinesAt(engine::LogLevel::Error), 0);
}

TEST_F(ColorManagerTest, ASecondPaletteIsRefusedAndTheFirstStaysInCharge) {
    ColorManager& first = StartPalette();
    StartPalette();
    EXPECT_EQ(ColorManager::Instance(), &first);
    EXPECT_TRUE(engine::Log::Contains(
        "ColorManager: an instance already exists; the second one is ignored.",
        engine::LogLevel::Error));
}

// A half is 256 pixels wide and holds 16 cells of 16 by 16 pixels, so one edit repaints a strip of
// 256 by 16 pixels.
TEST_F(ColorManagerTest, ARowIsRecolouredInSixteenShadesInItsOwnHalfOnly) {
    ColorManager& palette = StartPalette();
    const auto factory = Factory();
    const Color32 colour{200, 100, 50, 255};
    // Positions anywhere in a row, including the edges of each half.
    for (const glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(255, 15), glm::ivec2(256, 16),
                               glm::ivec2(511, 511), glm::ivec2(300, 37), glm::ivec2(200, 37)}) {
        // The edit is not saved, so a new run starts from the factory colours again. Without this
        // restart, rows painted for earlier positions could spoil the checks on neighbouring
        // pixels.
        StartEngine();
        ColorManager& fresh = StartPalette();
        fresh.SetRowPaletteColor(p, colour);
        EXPECT_TRUE(fresh.isTextureChanged());
        EXPECT_TRUE(SameRgb(fresh.GetRowPaletteColor(p), colour)) << p.x << "," << p.y;
        EXPECT_EQ(fresh.GetRowPaletteColor(p).a, 255);
        // Integer division rounds y down to the start of its cell row: for (300, 37), x0 is 256
        // and y0 is 37 / 16 * 16 = 32.
        const int x0 = p.x < 256 ? 0 : 256, y0 = p.y / 16 * 16;
        const auto& rw = *fresh.textureRW();
        // Every pixel of every cell carries its shade; the base colour sits in cell 8.
        for (int k = 0; k < 16; ++k) {
            const Color32 shade = PaletteShade(engine::render::ToColor(colour), k);
            // A step of 5 visits offsets 0, 5, 10 and 15, so the first and last pixels of the cell
            // are both covered.
            for (int y = y0; y < y0 + 16; y += 5)
                for (int x = x0 + 16 * k; x < x0 + 16 * k + 16; x += 5)
                    ASSERT_TRUE(SameRgb(rw.GetPixel(x, y), shade))
                        << "cell " << k << " at " << x << "," << y;
        }
        // Cell 8 has a shade factor of 1, so its centre holds the exact colour that was set. For
        // (300, 37) that is pixel (392, 40).
        EXPECT_TRUE(SameRgb(rw.GetPixel(x0 + 8 * 16 + 8, y0 + 8), colour));
        // The other half of the cell row and the cell rows around it are untouched.
        const int other = x0 == 0 ? 256 : 0;
        for (int x = other; x < other + 256; x += 7)
            EXPECT_TRUE(SameRgb(rw.GetPixel(x, y0 + 3), factory->GetPixel(x, y0 + 3)));
        // These are the pixel lines directly below and above the strip. At the edge of the texture
        // one of them does not exist (-1 or 512) and is skipped.
        for (int y : {y0 - 1, y0 + 16})
            if (y >= 0 && y < 512)
                for (int x = x0; x < x0 + 256; x += 7)
                    EXPECT_TRUE(SameRgb(rw.GetPixel(x, y), factory->GetPixel(x, y)));
    }
    (void)palette;
}

TEST_F(ColorManagerTest, PositionsOffThePaletteReadNothingAndChangeNothing) {
    ColorManager& palette = StartPalette();
    // Valid coordinates run from 0 to 511, so each position is off by a single pixel on one side.
    for (const glm::ivec2 p :
         {glm::ivec2(-1, 3), glm::ivec2(3, -1), glm::ivec2(512, 0), glm::ivec2(0, 512)}) {
        palette.SetRowPaletteColor(p, Color32{1, 2, 3, 255});
        palette.SetPaletteColor(p, Color32{1, 2, 3, 255});
        // The zero alpha tells "no such position" from a painted black, which reads back with
        // alpha 255.
        EXPECT_EQ(palette.GetRowPaletteColor(p), (Color32{0, 0, 0, 0}));
    }
    // A refused edit must not raise the flag either, or the palette would count as customised
    // without any new colour in it.
    EXPECT_FALSE(palette.isTextureChanged());
    EXPECT_TRUE(HoldsFactoryColours(palette));
}

TEST_F(ColorManagerTest, ASingleCellFillsItsBlock) {
    ColorManager& palette = StartPalette();
    // Position (37, 100) lies in the cell that starts at (32, 96) and ends at (47, 111). The
    // checks read its first pixel, its last pixel, and then x = 48, which already belongs to the
    // next cell.
    palette.SetPaletteColor({37, 100}, Color32{9, 8, 7, 255});
    EXPECT_TRUE(SameRgb(palette.GetPaletteColor({32, 96}), Color32{9, 8, 7, 255}));
    EXPECT_TRUE(SameRgb(palette.textureRW()->GetPixel(47, 111), Color32{9, 8, 7, 255}));
    EXPECT_FALSE(SameRgb(palette.textureRW()->GetPixel(48, 111), Color32{9, 8, 7, 255}));
}

TEST_F(ColorManagerTest, ASavedPaletteComesBackInTheNextRun) {
    KeySave::SetInt(KeySave::selectedSkinId, 2);
    {
        ColorManager& palette = StartPalette();
        palette.SetRowPaletteColor({10, 40}, Color32{30, 160, 220, 255});
        palette.SetRowPaletteColor({400, 300}, Color32{250, 20, 90, 255});
        // The selection changes between the edit and the save. The model selected at the time of
        // the save is the one that gets the palette.
        KeySave::SetInt(KeySave::selectedSkinId, 3);
        EXPECT_TRUE(palette.SaveTextureToDisk());
        EXPECT_EQ(palette.customizedSkinId(), 3);
        // The flag means that the palette differs from the factory one, not that there are unsaved
        // edits, so a save leaves it set.
        EXPECT_TRUE(palette.isTextureChanged());
    }
    const std::string bytes = ReadBytes(PalettePath());
    // The size is read straight from the bytes on disk, which checks the written file without
    // going through the palette's own loading.
    const auto size = engine::render::ReadPngSize(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 512);
    EXPECT_EQ(size->height, 512);

    StartEngine();
    ColorManager& again = StartPalette();
    EXPECT_TRUE(again.isTextureChanged());
    // The painted model has to outlast the run together with the colours, or the next run would
    // not know which cars wear them.
    EXPECT_EQ(again.customizedSkinId(), 3);
    EXPECT_TRUE(SameRgb(again.GetRowPaletteColor({10, 40}), Color32{30, 160, 220, 255}));
    EXPECT_TRUE(SameRgb(again.GetRowPaletteColor({400, 300}), Color32{250, 20, 90, 255}));
    // Pixel (5, 40) is in cell 0 of the first edited row. It shows that the shades come back too,
    // not just the base colour in cell 8.
    EXPECT_TRUE(SameRgb(again.textureRW()->GetPixel(5, 40),
                        PaletteShade(engine::render::ToColor({30, 160, 220, 255}), 0)));

    // Loaded from the file, a save without an edit still rewrites it and re-targets.
    std::filesystem::remove(PalettePath());
    KeySave::SetInt(KeySave::selectedSkinId, 9);
    EXPECT_TRUE(again.SaveTextureToDisk());
    // The file was removed above, so finding it here proves that this save wrote it.
    EXPECT_TRUE(std::filesystem::exists(PalettePath()));
    EXPECT_EQ(again.customizedSkinId(), 9);
}

TEST_F(ColorManagerTest, ResetDeletesTheFileAndBringsTheFactoryColoursBack) {
    ColorManager& palette = StartPalette();
    palette.SetRowPaletteColor({10, 40}, Color32{30, 160, 220, 255});
    ASSERT_TRUE(palette.SaveTextureToDisk());
    ASSERT_TRUE(palette.IsTextureExistsOnDisk());
    // Held across the reset so that the pointers can be compared: the colours must be restored
    // inside the same texture object, because car materials refer to it.
    const auto shared = palette.textureRW();
    palette.ResetTexture();
    EXPECT_FALSE(palette.IsTextureExistsOnDisk());
    EXPECT_FALSE(palette.isTextureChanged());
    EXPECT_TRUE(HoldsFactoryColours(palette));
    EXPECT_EQ(palette.textureRW(), shared);  // cars keep drawing with the same texture

    // Without an edit: only the file goes.
    palette.SetRowPaletteColor({10, 40}, Color32{1, 1, 1, 255});
    ASSERT_TRUE(palette.SaveTextureToDisk());
    StartEngine();
    ColorManager& loaded = StartPalette();
    // This palette was loaded from disk and counts as changed although nothing was edited in this
    // run. The reset has to clear that flag as well as delete the file.
    loaded.ResetTexture();
    EXPECT_FALSE(std::filesystem::exists(PalettePath()));
    EXPECT_FALSE(loaded.isTextureChanged());
    StartEngine();
    ColorManager& fresh = StartPalette();
    fresh.ResetTexture();  // nothing to delete, nothing changed
    EXPECT_TRUE(HoldsFactoryColours(fresh));
    // Resetting when no file exists is not an error.
    EXPECT_EQ(LinesAt(engine::LogLevel::Error), 0);
}

// Encodes a one-colour image as a string of bytes, the form that WriteBytes and ReadBytes use, so
// that the cases below can cut or alter a well-formed PNG.
std::string ValidPng(int width, int height) {
    engine::render::Texture t(width, height, engine::render::TextureFormat::Rgb8);
    t.Fill(Color32{10, 20, 30, 255});
    const auto png = t.EncodePng();
    return std::string(png.begin(), png.end());
}

TEST_F(ColorManagerTest, BadSavedPalettesFallBackToTheFactoryAndAreMovedAside) {
    const std::string good = ValidPng(512, 512);
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The cases fail at different depths. The first 33 bytes of a PNG are its 8-byte signature and
    // its 25-byte header chunk, so "header only" announces a proper size with no pixels behind it.
    // "another size" is a well-formed image that is refused for its width alone.
    const Case cases[] = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"header only", good.substr(0, 33)},
        {"not a PNG", "this is not an image at all, just some text in a file"},
        {"another size", ValidPng(256, 512)},
        {"a huge size in its header",
         [&] {
             std::string b = good;
             // The width is stored from byte 16 with the highest byte first, so 512 is 00 00 02 00
             // and this change makes it 7F 00 02 00. The checksum of the header chunk no longer
             // matches either.
             b[16] = '\x7F';  // width 0x7F000200
             return b;
         }()},
        {"damaged data",
         [&] {
             std::string b = good;
             // Starting at byte 40 leaves the signature and header intact, and the last 20 bytes
             // are kept too, so the size still reads as 512 by 512. XOR with a non-zero value
             // changes each byte it touches.
             for (std::size_t i = 40; i < b.size() - 20; i += 3)
                 b[i] = static_cast<char>(b[i] ^ 0x5A);
             return b;
         }()},
    };
    for (const Case& c : cases) {
        // The log and the moved-aside file of the previous case must go first, or the checks below
        // would count old lines and could read old bytes.
        engine::Log::ClearLines();
        std::filesystem::remove(PalettePath().string() + ".broken");
        // The palette loads its file when it starts, so the bad bytes have to be in place before
        // that.
        WriteBytes(PalettePath(), c.bytes);
        StartEngine();
        ColorManager& palette = StartPalette();
        EXPECT_FALSE(palette.isTextureChanged()) << c.name;
        EXPECT_TRUE(HoldsFactoryColours(palette)) << c.name;
        EXPECT_FALSE(std::filesystem::exists(PalettePath())) << c.name;
        // The unusable file is renamed with its contents unchanged rather than deleted.
        EXPECT_EQ(ReadBytes(PalettePath().string() + ".broken"), c.bytes) << c.name;
        EXPECT_EQ(LinesAt(engine::LogLevel::Warning), 1) << c.name;
        EXPECT_EQ(LinesAt(engine::LogLevel::Error), 0) << c.name;
        // The game goes on: the palette can be edited and saved over the bad file's place.
        palette.SetRowPaletteColor({0, 0}, Color32{5, 6, 7, 255});
        EXPECT_TRUE(palette.SaveTextureToDisk()) << c.name;
    }
    // A missing file is the first run, not a fault.
    std::filesystem::remove(PalettePath());
    // The cases above logged warnings, which must not be counted for this run.
    engine::Log::ClearLines();
    StartEngine();
    StartPalette();
    EXPECT_EQ(LinesAt(engine::LogLevel::Warning), 0);
}

TEST_F(ColorManagerTest, ASaveThatCannotBeWrittenKeepsTheEditAndSaysSoOnce) {
    KeySave::SetInt(KeySave::selectedSkinId, 1);
    ColorManager& palette = StartPalette();
    palette.SetRowPaletteColor({10, 40}, Color32{30, 160, 220, 255});
    // Something that is not a file stands where the palette goes: the rename must fail.
    std::filesystem::create_directories(PalettePath() / "in the way");
    // A different selection makes a wrong move of the painted model visible: after the failed save
    // it must still be 1, not 5.
    KeySave::SetInt(KeySave::selectedSkinId, 5);
    engine::Log::ClearLines();
    EXPECT_FALSE(palette.SaveTextureToDisk());
    // The two levels are added up because the test asks for one message, whichever of them it has.
    EXPECT_EQ(LinesAt(engine::LogLevel::Error) + LinesAt(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(palette.isTextureChanged());
    EXPECT_TRUE(SameRgb(palette.GetRowPaletteColor({10, 40}), Color32{30, 160, 220, 255}));
    EXPECT_EQ(palette.customizedSkinId(), 1);  // nothing was saved, nothing re-targeted
    // A save writes a temporary file and then renames it into place. When the rename fails, the
    // temporary file must be removed as well.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// A car model stand-in: two meshes sharing one material, a third with its own.
GameObject& MakeCar(const std::string& name) {
    GameObject* root = GameObject::Create(name);
    std::shared_ptr<engine::render::Material> shared;
    for (int i = 0; i < 3; ++i) {
        GameObject* part = GameObject::Create(name + " part " + std::to_string(i));
        part->transform().SetParent(&root->transform(), false);
        auto* mr = part->AddComponent<engine::MeshRenderer>();
        mr->mesh = "Meshes/Cars/Citroen";
        mr->Refresh();
        if (i < 2) {
            // The first part's material is copied once and given to the first two parts, while the
            // third keeps the one it had. The car therefore has three renderers but two materials,
            // which is the count the log must report.
            if (!shared) shared = std::make_shared<engine::render::Material>(mr->sharedMaterial());
            mr->SetSharedMaterial(shared);
        }
    }
    return *root;
}

// Compares the texture object, not its colours, so a copy with equal pixels does not count. A car
// without any renderer passes.
bool WearsPalette(GameObject& car, const ColorManager& palette) {
    for (auto* mr : car.GetComponentsInChildren<engine::MeshRenderer>())
        if (mr->sharedMaterial().mainTexture != palette.textureRW()) return false;
    return true;
}

TEST_F(ColorManagerTest, OnlyCarsOfThePaintedModelWearThePaletteOnceItIsSaved) {
    KeySave::SetInt(KeySave::selectedSkinId, 3);
    ColorManager& palette = StartPalette();
    GameObject& before = MakeCar("Painted model, before any save");
    // Subscribing before any save puts the car on the list but leaves its materials alone. The
    // save below then repaints it.
    palette.SubscribeToChanges(before, 3);
    EXPECT_FALSE(WearsPalette(before, palette));  // no saved palette yet

    palette.SetRowPaletteColor({10, 40}, Color32{30, 160, 220, 255});
    engine::Log::ClearLines();
    ASSERT_TRUE(palette.SaveTextureToDisk());
    EXPECT_TRUE(WearsPalette(before, palette));  // repainted by the save
    // Materials are counted, not renderers: the shared one must be handled once, giving 2 and not
    // 3.
    EXPECT_TRUE(engine::Log::Contains("materials count 2", engine::LogLevel::Info));
    const auto parts = before.GetComponentsInChildren<engine::MeshRenderer>();
    // The addresses are compared to show that the repaint did not give each renderer a material of
    // its own.
    EXPECT_EQ(&parts[0]->sharedMaterial(), &parts[1]->sharedMaterial());  // still shared
    EXPECT_NE(&parts[0]->sharedMaterial(), &parts[2]->sharedMaterial());

    GameObject& other = MakeCar("Another model");
    palette.SubscribeToChanges(other, 4);
    EXPECT_FALSE(WearsPalette(other, palette));
    GameObject& same = MakeCar("The painted model again");
    // This car joins after the save, so it has to be painted at once, without waiting for another
    // one.
    palette.SubscribeToChanges(same, 3);
    EXPECT_TRUE(WearsPalette(same, palette));

    // A destroyed car drops out of the list; the next save repaints the rest.
    engine::DestroyImmediate(&before);
    engine::Log::ClearLines();
    // No new edit is needed here: the palette still counts as changed after the first save, so it
    // is written and the cars are repainted again.
    ASSERT_TRUE(palette.SaveTextureToDisk());
    EXPECT_TRUE(engine::Log::Contains("materials count 2", engine::LogLevel::Info));
    int swaps = 0;
    for (const auto& line : engine::Log::Lines())
        if (line.text.rfind("materials count", 0) == 0) ++swaps;
    // One line is expected because a single car of model 3 is left: the first was destroyed and
    // the other car is model 4.
    EXPECT_EQ(swaps, 1);
}

TEST_F(ColorManagerTest, TheRaceCarSkinIsHandedToThePalette) {
    KeySave::SetInt(KeySave::selectedSkinId, 0);
    ColorManager& palette = StartPalette();
    palette.SetRowPaletteColor({10, 8}, Color32{250, 20, 90, 255});
    ASSERT_TRUE(palette.SaveTextureToDisk());
    GameObject* car = GameObject::Create("Player Car");
    auto* skins = car->AddComponent<CarSkinManager>();
    // The test does not call SubscribeToChanges itself. Setting the player's skin has to do that,
    // and since model 0 was already saved as the painted one, the palette must show straight away.
    skins->SetPlayerSkin();
    ASSERT_NE(skins->ActiveSkin(), nullptr);
    EXPECT_TRUE(WearsPalette(skins->ActiveSkin()->gameObject(), palette));
}

TEST_F(ColorManagerTest, DisplayCopiesOfThePaintedModelWearThePalette) {
    KeySave::SetInt(KeySave::selectedSkinId, 0);
    ColorManager& palette = StartPalette();
    palette.SetRowPaletteColor({10, 8}, Color32{250, 20, 90, 255});
    ASSERT_TRUE(palette.SaveTextureToDisk());
    GameObject* viewerTemplate = engine::Resources::LoadPrefab("Prefabs/Car Viewer");
    ASSERT_NE(viewerTemplate, nullptr);
    engine::Instantiate(*viewerTemplate);
    CarRenderManager* viewer = CarRenderManager::Instance();
    ASSERT_NE(viewer, nullptr);
    // Copies are made while the row is off (the collection lists model 0 here), and
    // later ones while it is on.
    KeySave::SetInt(KeySave::PerSkin(KeySave::unlockSkin, 0), 1);
    viewer->ShowMainCam(0);
    viewer->SpawnCar(0);
    viewer->SpawnCar(1);
    std::vector<GameObject*> copies;
    // The checks below rely on the copies being listed in the order in which they were made.
    for (auto* skin : viewer->gameObject().GetComponentsInChildren<CarSkin>())
        copies.push_back(&skin->gameObject());
    // The list is indexed up to 2 below, so a wrong count has to stop the test here.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_TRUE(WearsPalette(*copies[0], palette));   // model 0, made while the row was off
    EXPECT_TRUE(WearsPalette(*copies[1], palette));   // model 0 again
    EXPECT_FALSE(WearsPalette(*copies[2], palette));  // model 1
}

}  // namespace
