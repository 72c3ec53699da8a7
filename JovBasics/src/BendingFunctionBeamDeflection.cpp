/*
 * Gives a sagging curve that is zero at both ends of its span, with its first two derivatives, and
 * adjusts the span to the length of the arc.
 */
#include <JovBasics/BendingFunctionBeamDeflection.h>

namespace JovBasics
{
namespace
{
constexpr int SHORTENING_PASSES = 10;
// 16/5 puts the sag at mid-span equal to the deflection.
constexpr double MID_SPAN_SCALE = 3.2;
} // namespace

BendingFunctionBeamDeflection::BendingFunctionBeamDeflection(const double& length, const double& deflection)
    : m_deflection(deflection), m_length(length)
{
}

// Each pass adds the excess of the arc over length: an arc of 103 for a length of 100 adds 3 to
// the shortening.
void BendingFunctionBeamDeflection::Initialize(const double& length) const
{
    m_length = length;
    for (int i = 0; i < SHORTENING_PASSES; ++i)
        m_shortening = m_shortening + ArcLength(0, m_length - m_shortening) - m_length;
}

double BendingFunctionBeamDeflection::Factor() const
{
    const double l = Span();
    return MID_SPAN_SCALE * m_deflection / (l * l * l * l);
}

double BendingFunctionBeamDeflection::F(const double& x) const
{
    const double l = Span();
    return Factor() * x * (l - x) * (l * l + (l - x) * x);
}

double BendingFunctionBeamDeflection::dF(const double& x) const
{
    const double l = Span();
    return Factor() * (l * l * l - 6 * l * x * x + 4 * x * x * x);
}

// Zero at both ends, so the radius there is infinite. Deflection 10 and span 100 give -0.0096 at
// mid-span, a radius of about 104.
double BendingFunctionBeamDeflection::ddF(const double& x) const { return Factor() * (12 * x * x - 12 * Span() * x); }
} // namespace JovBasics
