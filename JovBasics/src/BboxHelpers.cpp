/*
 * Keeps axis-aligned boxes in 2D and 3D, replacing the box with a new one at each change. A box
 * starts out inverted, grows point by point, and counts as valid only when it has some extent
 * along each axis.
 */
#include <JovBasics/BboxHelpers.h>

#include <algorithm>
#include <limits>

namespace JovBasics
{
namespace
{
constexpr double kLargest = std::numeric_limits<double>::max();
}

// The low corner starts at the largest double and the high corner at its negative, so the first
// point added sets both. After (2, 3) the box runs from (2, 3) to (2, 3) and is still not valid.
void BboxHelpers::Initialize(Bbox_2& box) { box = Bbox_2(kLargest, kLargest, -kLargest, -kLargest); }

bool BboxHelpers::IsValid(const Bbox_2& box) { return box.xmax() > box.xmin() && box.ymax() > box.ymin(); }

void BboxHelpers::Extend(Bbox_2& box, const Point_2& p)
{
    box = Bbox_2(std::min(p.x(), box.xmin()), std::min(p.y(), box.ymin()), std::max(p.x(), box.xmax()),
                 std::max(p.y(), box.ymax()));
}

// Moves each side out by ratio times the extent: 0 to 10 with ratio 0.1 becomes -1 to 11. The box
// must already hold points.
void BboxHelpers::Extend(Bbox_2& box, const double& ratio)
{
    const double dx = (box.xmax() - box.xmin()) * ratio;
    const double dy = (box.ymax() - box.ymin()) * ratio;
    box = Bbox_2(box.xmin() - dx, box.ymin() - dy, box.xmax() + dx, box.ymax() + dy);
}

// Touching borders count as inside.
bool BboxHelpers::IsInside(const Bbox_2& inner, const Bbox_2& outer)
{
    return inner.xmin() >= outer.xmin() && outer.xmax() >= inner.xmax() && inner.ymin() >= outer.ymin() &&
           outer.ymax() >= inner.ymax();
}

Bbox_2 BboxHelpers::BboxFromPoints(const Point_2& p, const Point_2& q)
{
    Bbox_2 box;
    Initialize(box);
    Extend(box, p);
    Extend(box, q);
    return box;
}

void BboxHelpers::Initialize(Bbox_3& box)
{
    box = Bbox_3(kLargest, kLargest, kLargest, -kLargest, -kLargest, -kLargest);
}

bool BboxHelpers::IsValid(const Bbox_3& box)
{
    return box.xmax() > box.xmin() && box.ymax() > box.ymin() && box.zmax() > box.zmin();
}

void BboxHelpers::Extend(Bbox_3& box, const Point_3& p)
{
    box = Bbox_3(std::min(p.x(), box.xmin()), std::min(p.y(), box.ymin()), std::min(p.z(), box.zmin()),
                 std::max(p.x(), box.xmax()), std::max(p.y(), box.ymax()), std::max(p.z(), box.zmax()));
}

bool BboxHelpers::IsInside(const Bbox_3& inner, const Bbox_3& outer)
{
    return inner.xmin() >= outer.xmin() && outer.xmax() >= inner.xmax() && inner.ymin() >= outer.ymin() &&
           outer.ymax() >= inner.ymax() && inner.zmin() >= outer.zmin() && outer.zmax() >= inner.zmax();
}

double BboxHelpers::Max(const Bbox_3& box)
{
    return std::max({box.xmax() - box.xmin(), box.ymax() - box.ymin(), box.zmax() - box.zmin()});
}

// Corners 0 to 3 go round the zmin face counter-clockwise seen from above, and 4 to 7 repeat them
// at zmax, so corner k + 4 sits over corner k. In the unit box corner 6 is (1, 1, 1).
void BboxHelpers::BBox_3ToArray(const Bbox_3& box, double corners[8][3])
{
    const double xs[4] = {box.xmin(), box.xmax(), box.xmax(), box.xmin()};
    const double ys[4] = {box.ymin(), box.ymin(), box.ymax(), box.ymax()};
    for (int face = 0; face < 2; ++face)
    {
        const double z = face == 0 ? box.zmin() : box.zmax();
        for (int k = 0; k < 4; ++k)
        {
            double* row = corners[face * 4 + k];
            row[0] = xs[k];
            row[1] = ys[k];
            row[2] = z;
        }
    }
}
} // namespace JovBasics
