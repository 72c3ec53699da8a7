/*
 * Supplies the comparison tolerance and pi to the geometry code.
 */
#include <Geometry/JovConstants.h>

#include <cmath>

double JovConstants::Epsilon() { return 1e-6; }

double JovConstants::Pi()
{
    static const double pi = 2.0 * std::asin(1.0);
    return pi;
}
