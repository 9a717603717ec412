/*
 * Enters the UI component types in the component registry, passing each one as a template
 * argument, with no state or result of its own.
 */
#include "engine/ui/ui_components.h"

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/color_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/fade_cover.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/screen_animator.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {
// A new UI component that screen files may contain needs a line here and its header above. The
// call has to come before the first such file is loaded, since loading relies on these
// registrations.
void RegisterUiComponents() {
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Canvas>();
    ComponentRegistry::Register<CanvasGroup>();
    ComponentRegistry::Register<Image>();
    ComponentRegistry::Register<RawImage>();
    ComponentRegistry::Register<Text>();
    ComponentRegistry::Register<Button>();
    ComponentRegistry::Register<HorizontalLayoutGroup>();
    ComponentRegistry::Register<Slider>();
    ComponentRegistry::Register<Dropdown>();
    ComponentRegistry::Register<ColorPicker>();
    ComponentRegistry::Register<ScreenAnimator>();
    ComponentRegistry::Register<FadeCover>();
}
}  // namespace engine
