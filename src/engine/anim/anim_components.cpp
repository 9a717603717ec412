/*
 * Hands the animation, spline and fracture component types to ComponentRegistry, one call per
 * type; a further type is registered by adding its own call here.
 */
#include "engine/anim/anim_components.h"

#include "engine/anim/animator.h"
#include "engine/anim/fracture.h"
#include "engine/anim/spline.h"
#include "engine/anim/spline_mesh.h"
#include "engine/core/reflection.h"

namespace engine {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>();
    ComponentRegistry::Register<Spline>();
    ComponentRegistry::Register<SplineMesh>();
    ComponentRegistry::Register<FractureCells>();
    ComponentRegistry::Register<Fragment>();
    ComponentRegistry::Register<FragmentPool>();
}

}  // namespace engine
