/*
 * Gathers the component types of the board and its screen in one function, so a new component of
 * this screen needs its own line here as well.
 */
#include "game/garage/merge/merge_components.h"

#include "game/garage/merge/board_touch_area.h"
#include "game/garage/merge/car_level.h"
#include "game/garage/merge/cars_merge_manager.h"
#include "game/garage/merge/merge_car.h"
#include "game/garage/merge/merge_panel.h"
#include "game/garage/merge/new_car_popup.h"
#include "game/garage/merge/platform.h"
#include "game/garage/merge/progress_bar.h"
#include "game/garage/merge/tutorial.h"

void RegisterMergeBoardComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<CarsMergeManager>();
    ComponentRegistry::Register<CarsMerge::Platform>();
    // Goes in as "CarsMerge.Car", the name given by its StaticType, which keeps it apart from the
    // race car body's "Car".
    ComponentRegistry::Register<CarsMerge::Car>();
    ComponentRegistry::Register<CarsMerge::CarLevel>();
    ComponentRegistry::Register<CarsMerge::ProgressBar>();
    ComponentRegistry::Register<CarsMerge::NewCarPopup>();
    ComponentRegistry::Register<CarsMerge::Tutorial>();
    ComponentRegistry::Register<CarsMerge::MergePanel>();
    ComponentRegistry::Register<CarsMerge::BoardTouchArea>();
}
