/*
 * Looks up a segment's picture by index, giving null for an index outside the list.
 */
#include "game/ui/win/award_items.h"

SM_DEFINE_COMPONENT(AwardItems) { f("_items", &AwardItems::_items); }

engine::RectTransform* AwardItems::Item(int index) const {
    if (index < 0 || index >= static_cast<int>(_items.size())) return nullptr;
    return _items[static_cast<std::size_t>(index)].Get();
}
