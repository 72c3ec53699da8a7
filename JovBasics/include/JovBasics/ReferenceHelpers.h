#pragma once

#include <JovBasics/JovKernel.h>

#include <string>

namespace JovBasics
{
// The six signed world axes by index: 0 "-X", 1 "+X", 2 "-Y", 3 "+Y", 4 "-Z", 5 "+Z".
class ReferenceHelpers
{
public:
    // Throws std::out_of_range for an index outside 0..5.
    static Vector_3 IndexToVector(const int& index);
    // First axis whose component of v is within 0.001 of 1 (v is not normalised);
    // throws std::runtime_error when there is none.
    static int VectorToIndex(const Vector_3& v);
    // Index of axis(i) x axis(j); throws as the two functions above.
    static int GetThirdAxis(const int& i, const int& j);
    // Throws std::out_of_range for an index outside 0..5.
    static std::string IndexToName(const int& index);
};
} // namespace JovBasics
