/*
 * Registers both wheel lists as named fields; the id stays unregistered.
 */
#include "game/garage/car_skin.h"

SM_DEFINE_COMPONENT(CarSkin) {
    f("_wheelColliders", &CarSkin::_wheelColliders);
    f("_wheelMeshes", &CarSkin::_wheelMeshes);
}
