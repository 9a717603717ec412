#include "app/autopilot_painter.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/components/render_system.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/paint/cars_paint_manager.h"
#include "game/paint/color_manager.h"
#include "game/paint/color_manager_ui.h"
#include "game/race/game.h"
#include "game/ui/ui_controller.h"

namespace {

constexpr int PaintFinger = 7;
// Names of the garage's two paint buttons (free, and after an ad).
constexpr const char* PaintButtons[] = {"Paint Button", "Paint Ads Button"};

double Now() { return engine::Time::unscaledTime(); }

// Real seconds a person waits before tapping a paint button again that did not open
// the screen.
constexpr double RetryWait = 3.0;

// A button that a tap on its centre would press: shown, usable, and not covered by
// anything else (a pop-up over the garage, say).
engine::Button* VisibleButton(const char* name) {
    engine::UISystem* ui = engine::UISystem::TryGet();
    for (engine::Button* b : engine::Engine::Current().FindObjectsOfType<engine::Button>()) {
        if (b->gameObject().name != name || !b->isActiveAndEnabled() || !b->IsInteractable())
            continue;
        engine::GameObject* top =
            ui ? ui->Raycast(engine::RectTransform::Of(b->gameObject()).ScreenCenter()) : nullptr;
        if (top && top->GetComponentInParent<engine::Button>() == b) return b;
    }
    return nullptr;
}

// Which level scene is running (each load makes a new race controller).
std::uint64_t LevelId() {
    const Game* game = Game::Instance();
    return game ? game->InstanceId() : 0;
}

int LevelNumber() {
    const Game* game = Game::Instance();
    return game ? game->Level() : 0;
}

bool GarageOpen() {
    const UIController* ui = UIController::Instance();
    return ui && ui->IsGarageOpen();
}

// A row of the palette: the half of the width and the cell row.
std::pair<int, int> RowOf(glm::ivec2 p) { return {p.x / 256, p.y / 16}; }

}  // namespace

void AutopilotPainter::Wait(double seconds) { _waitUntil = Now() + seconds; }

void AutopilotPainter::Begin(Step step, Stroke stroke) {
    _step = step;
    _stroke = std::move(stroke);
}

bool AutopilotPainter::PlayStroke() {
    if (_stroke.next >= _stroke.points.size()) return true;
    const glm::vec2 at = _stroke.points[_stroke.next];
    if (_stroke.next == 0) {
        engine::Input::InjectPointerDown(PaintFinger, at);
        _fingerDown = true;
    } else if (_stroke.next + 1 < _stroke.points.size()) {
        engine::Input::InjectPointerMove(PaintFinger, at);
    } else {
        engine::Input::InjectPointerUp(PaintFinger, at);
        _fingerDown = false;
    }
    ++_stroke.next;
    return _stroke.next >= _stroke.points.size();
}

bool AutopilotPainter::TapPaintButton() {
    engine::Button* button = nullptr;
    for (const char* name : PaintButtons)
        if (!button) button = VisibleButton(name);
    // A button that has stayed pressable a moment: the garage may switch it on for a frame
    // before its lesson takes it away again.
    if (!button) {
        _pressableSince = -1;
        return false;
    }
    if (_pressableSince < 0) _pressableSince = Now();
    if (Now() - _pressableSince < 0.2) return true;  // the finger waits over it
    _pressableSince = -1;
    const glm::vec2 at = engine::RectTransform::Of(button->gameObject()).ScreenCenter();
    Begin(Step::WaitForScreen, Stroke{{at, at}});
    return true;
}

void AutopilotPainter::ChooseSpots() {
    // Look over the screen for the car: where a tap would select a palette row, and
    // how much of the car each row covers. The two largest rows get new colours.
    _spots.clear();
    const CarsPaintManager* manager = CarsPaintManager::Instance();
    const ColorManagerUI* ui = manager ? manager->ManagerUI() : nullptr;
    engine::RenderSystem* render = engine::RenderSystem::TryGet();
    if (!ui || !render) return;
    const glm::vec2 screen = render->ScreenSize();
    std::map<std::pair<int, int>, std::vector<glm::vec2>> rows;
    constexpr int Columns = 27, Lines = 48;
    for (int j = 0; j < Lines; ++j)
        for (int i = 0; i < Columns; ++i) {
            const glm::vec2 at{(i + 0.5f) * screen.x / Columns, (j + 0.5f) * screen.y / Lines};
            if (const auto p = ui->PalettePositionAt(at)) rows[RowOf(*p)].push_back(at);
        }
    std::vector<std::vector<glm::vec2>*> bySize;
    for (auto& [row, points] : rows) bySize.push_back(&points);
    std::stable_sort(bySize.begin(), bySize.end(),
                     [](auto* a, auto* b) { return a->size() > b->size(); });
    for (std::size_t k = 0; k < bySize.size() && k < 2; ++k) {
        // The middle of the row's spots, so the tap lands well inside it.
        auto& points = *bySize[k];
        _spots.push_back(points[points.size() / 2]);
    }
}

AutopilotPainter::Stroke AutopilotPainter::PickerStroke(bool hueStrip, int row) const {
    const CarsPaintManager* manager = CarsPaintManager::Instance();
    const ColorManagerUI* ui = manager ? manager->ManagerUI() : nullptr;
    engine::ColorPicker* picker = ui ? ui->Picker() : nullptr;
    if (!picker) return {};
    const engine::render::Rect r = engine::RectTransform::Of(picker->gameObject()).ScreenRect();
    const auto at = [&](float fx, float fy) {
        return glm::vec2{r.x + r.width * fx, r.y + r.height * fy};
    };
    Stroke stroke;
    // Each row its own hue, neither found on the tracks nor in the sky: magenta for
    // the first, a warm orange for the second.
    const float hue = row == 0 ? 0.86f : 0.08f;
    const float stripX = 1.0f - picker->hueStripWidth * 0.5f;
    const float squareW = 1.0f - picker->hueStripWidth - picker->gap;
    for (int k = 0; k <= 6; ++k) {
        const float t = static_cast<float>(k) / 6.0f;
        if (hueStrip)
            stroke.points.push_back(at(stripX, 0.35f + (hue - 0.35f) * t));
        else
            stroke.points.push_back(at(squareW * (0.55f + 0.35f * t), 0.6f + 0.25f * t));
    }
    return stroke;
}

bool AutopilotPainter::Tick() {
    if (_step == Step::Done) {
        // A new top car wipes the painted colours: now and then the player paints the
        // new car too. Only after a visit that painted something, and not before
        // RepaintLevels levels have gone by.
        const ColorManager* palette = ColorManager::Instance();
        if (_rowsPainted == 0 || _visitedOn == LevelId() ||
            LevelNumber() - _visitedLevel < RepaintLevels || !palette ||
            palette->IsTextureExistsOnDisk() || !GarageOpen())
            return false;
        _step = Step::LookForButton;
        _rowsPainted = 0;
        _gaveUpOn = 0;
    }
    if (_fingerDown || Now() >= _waitUntil) {
        switch (_step) {
            case Step::LookForButton:
                if (CarsPaintManager::IsShown()) {
                    _step = Step::Choose;
                    Wait(0.3);
                    return true;
                }
                if (_gaveUpOn != 0 && _gaveUpOn == LevelId()) return false;
                // The paint buttons live in the garage; while it is open, look every frame
                // (the race button may be pressed soon after the paint button comes on).
                if (!GarageOpen()) return false;
                return TapPaintButton();
            case Step::WaitForScreen:
                if (!PlayStroke()) return true;
                // The lifted finger reaches the button on the next frame; give the screen
                // a moment to open.
                if (_openDeadline == 0) _openDeadline = Now() + 0.5;
                if (CarsPaintManager::IsShown()) {
                    _openDeadline = 0;
                    _step = Step::Choose;
                    Wait(0.3);
                } else if (Now() >= _openDeadline) {
                    _openDeadline = 0;
                    _step = Step::LookForButton;
                    // The tap did not open it (an ad that was not ready, say): a person
                    // waits a moment and tries once more, then leaves it for a later level
                    // rather than tapping on and on.
                    if (_retriedOn == LevelId()) {
                        _gaveUpOn = LevelId();
                    } else {
                        _retriedOn = LevelId();
                        Wait(RetryWait);
                    }
                }
                return true;
            case Step::Choose:
                ChooseSpots();
                if (_spots.empty()) {
                    _step = Step::Save;  // nothing to tap: leave the screen the way a person would
                    return true;
                }
                Begin(Step::TapCar, Stroke{{_spots[0], _spots[0]}});
                return true;
            case Step::TapCar:
                if (PlayStroke()) {
                    Begin(Step::DragHue, {});
                    Wait(0.7);  // the picker pops up
                }
                return true;
            case Step::DragHue:
                // Aimed once the picker has grown to its size.
                if (_stroke.points.empty()) _stroke = PickerStroke(true, _rowsPainted);
                if (PlayStroke()) Begin(Step::DragSquare, {});
                return true;
            case Step::DragSquare:
                if (_stroke.points.empty()) _stroke = PickerStroke(false, _rowsPainted);
                if (!PlayStroke()) return true;
                ++_rowsPainted;
                if (static_cast<std::size_t>(_rowsPainted) < _spots.size()) {
                    const glm::vec2 spot = _spots[static_cast<std::size_t>(_rowsPainted)];
                    Begin(Step::TapCar, Stroke{{spot, spot}});
                    Wait(0.3);
                } else {
                    _step = Step::Save;
                }
                return true;
            case Step::Save: {
                if (_holdBeforeSave) return true;
                if (_stroke.points.empty() || _stroke.next >= _stroke.points.size()) {
                    const CarsPaintManager* manager = CarsPaintManager::Instance();
                    const ColorManagerUI* ui = manager ? manager->ManagerUI() : nullptr;
                    engine::Button* save = ui ? ui->SaveButton() : nullptr;
                    if (!save || !CarsPaintManager::IsShown()) {
                        _step = Step::Done;
                        return false;
                    }
                    const glm::vec2 at =
                        engine::RectTransform::Of(save->gameObject()).ScreenCenter();
                    _stroke = Stroke{{at, at}};
                }
                if (PlayStroke()) {
                    ++_visits;
                    _visitedOn = LevelId();
                    _visitedLevel = LevelNumber();
                    _step = Step::Done;
                }
                return true;
            }
            case Step::Done:
                return false;
        }
    }
    return true;
}
