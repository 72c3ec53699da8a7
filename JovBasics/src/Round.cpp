/*
 * Rounds to a number of decimals by scaling and picking the nearer integer; ties go down, so -2.5
 * becomes -3.
 */
#include <JovBasics/Round.h>

#include <cmath>

namespace JovBasics
{
double Round(const double& x, const int& decimals)
{
    const double p = std::pow(10.0, decimals);
    const double y = x * p;
    const double lo = std::floor(y);
    const double hi = std::ceil(y);
    return std::fabs(y - lo) > std::fabs(y - hi) ? hi / p : lo / p;
}
} // namespace JovBasics
