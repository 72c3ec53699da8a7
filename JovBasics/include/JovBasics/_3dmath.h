#pragma once

// The suite's algebra of rotations: vectors, quaternions, unit quaternions and 4 x 4 matrices.
#include <JovBasics/_3dmath/quaternion.h>
#include <JovBasics/_3dmath/tmatrix.h>
#include <JovBasics/_3dmath/unitquaternion.h>
#include <JovBasics/_3dmath/vector.h>
