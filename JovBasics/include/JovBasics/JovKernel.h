#pragma once

// The geometry values of every 64-bit library: CGAL's types over the double-precision
// Cartesian kernel. CGAL's own names are templates, so the suite's short names live here,
// in the global namespace, and every exported signature uses them. The kernel stores its
// coordinates by value: a reference-counted one costs a heap allocation per point and vector,
// which dominated the topology build and the design files' save and load.
#include <CGAL/Bbox_2.h>
#include <CGAL/Bbox_3.h>
#include <CGAL/Simple_cartesian.h>

namespace JovKernel
{
typedef CGAL::Simple_cartesian<double> K;
}

typedef JovKernel::K::Point_2 Point_2;
typedef JovKernel::K::Point_3 Point_3;
typedef JovKernel::K::Vector_2 Vector_2;
typedef JovKernel::K::Vector_3 Vector_3;
typedef JovKernel::K::Segment_2 Segment_2;
typedef JovKernel::K::Segment_3 Segment_3;
typedef JovKernel::K::Line_2 Line_2;
typedef JovKernel::K::Line_3 Line_3;
typedef JovKernel::K::Ray_3 Ray_3;
typedef JovKernel::K::Plane_3 Plane_3;
typedef JovKernel::K::Triangle_2 Triangle_2;
typedef JovKernel::K::Triangle_3 Triangle_3;
typedef JovKernel::K::Direction_2 Direction_2;
typedef JovKernel::K::Aff_transformation_2 Aff_transformation_2;
typedef JovKernel::K::Aff_transformation_3 Aff_transformation_3;
using CGAL::Bbox_2;
using CGAL::Bbox_3;
