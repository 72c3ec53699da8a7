/*
 * Maps the indices 0 to 5 to signed coordinate axes and back through one constant table. Vectors
 * are matched by dot product, and the third axis of a pair is a cross product looked up the same
 * way.
 */
#include <JovBasics/ReferenceHelpers.h>

#include <cmath>
#include <stdexcept>

namespace JovBasics
{
namespace
{
struct Axis
{
    double x, y, z;
    const char* name;
};

constexpr Axis kAxes[6] = {
    {-1.0, 0.0, 0.0, "-X"}, {1.0, 0.0, 0.0, "+X"},  {0.0, -1.0, 0.0, "-Y"},
    {0.0, 1.0, 0.0, "+Y"},  {0.0, 0.0, -1.0, "-Z"}, {0.0, 0.0, 1.0, "+Z"},
};

bool IsValidIndex(int index) { return index >= 0 && index < 6; }
} // namespace

Vector_3 ReferenceHelpers::IndexToVector(const int& index)
{
    if (!IsValidIndex(index))
        throw std::out_of_range("ReferenceHelpers::IndexToVector() : invalid index");
    const Axis& a = kAxes[index];
    return Vector_3(a.x, a.y, a.z);
}

int ReferenceHelpers::VectorToIndex(const Vector_3& v)
{
    for (int i = 0; i < 6; ++i)
    {
        const Axis& a = kAxes[i];
        // For a unit vector the dot product reaches 1 along the axis itself; 0.001 leaves room for
        // rounding.
        if (std::fabs(v.x() * a.x + v.y() * a.y + v.z() * a.z - 1.0) < 0.001)
            return i;
    }
    throw std::runtime_error("ReferenceHelpers::VectorToIndex() failed.");
}

int ReferenceHelpers::GetThirdAxis(const int& i, const int& j)
{
    // Order matters: 1 and 3 (+X, +Y) give 5 (+Z), while 3 and 1 give 4. Equal or opposite axes
    // give a zero vector, which matches no entry, so VectorToIndex throws.
    return VectorToIndex(CGAL::cross_product(IndexToVector(i), IndexToVector(j)));
}

std::string ReferenceHelpers::IndexToName(const int& index)
{
    if (!IsValidIndex(index))
        throw std::out_of_range("ReferenceHelpers::IndexToName() : invalid index");
    return kAxes[index].name;
}
} // namespace JovBasics
