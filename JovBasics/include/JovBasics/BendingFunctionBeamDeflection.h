#pragma once

#include <JovBasics/BendingFunction.h>

namespace JovBasics
{
// The elastic line of a simply supported beam under uniform load, scaled so that its sag at
// mid-span is the deflection. The curve spans x from 0 to L - DL, DL being how much shorter
// its chord is than its developed length L.
class BendingFunctionBeamDeflection : public BendingFunction
{
public:
    BendingFunctionBeamDeflection(const double& length, const double& deflection);
    BendingFunctionBeamDeflection(const BendingFunctionBeamDeflection&) = default;
    BendingFunctionBeamDeflection(BendingFunctionBeamDeflection&&) = default;
    BendingFunctionBeamDeflection& operator=(const BendingFunctionBeamDeflection&) = default;
    BendingFunctionBeamDeflection& operator=(BendingFunctionBeamDeflection&&) = default;
    ~BendingFunctionBeamDeflection() = default;

    // Sets L and refines DL by ten fixed-point passes from its current value.
    void Initialize(const double& length) const override;
    double F(const double& x) const override;
    double dF(const double& x) const override;
    double ddF(const double& x) const override;
    virtual double DL() const { return m_shortening; }

private:
    double Span() const { return m_length - m_shortening; }
    double Factor() const;

    double m_deflection;
    mutable double m_length;
    mutable double m_shortening = 0;
};
} // namespace JovBasics
