#pragma once
// The vector maths every engine interface speaks: vectors, quaternions and matrices with
// their functions and constants. The game includes this rather than the library.
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
