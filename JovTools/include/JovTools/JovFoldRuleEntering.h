#pragma once

#include <JovFactory/JovFoldRule.h>

#include <cstdint>

namespace JovTools
{
// The ring of four panels of an entering wedge: F01 (faces 0-1) drives, F12 and F30 follow so
// that the cross-section closes, F23 carries the rule. Mode 0 or any other value picks one of
// the two closing solutions.
class JovFoldRuleEntering : public JovEntities::JovFoldRule
{
public:
    JovFoldRuleEntering(const JovEntities::JovFaceLoop& loop, JovEntities::JovFold* master);

    FoldRuleType GetType() const override { return ENTERING; }
    bool IsSlave(const JovEntities::JovFold* fold) const override;
    double GetAngle(const JovEntities::JovFold* fold, const JovEntities::JovFoldingStrategy* strategy,
                    const JovEntities::JovEntity3D* entity) const override;
    bool HasMultipleModes() const override { return true; }
    void SetMode(const unsigned int& mode) override { _mode = mode; }
    unsigned int GetMode() const override { return _mode; }
    // The size of F01's interpolation, whatever the fold.
    unsigned int GetInterpSize(const JovEntities::JovFold* fold) const override;
    std::pair<double, double> GetPairAt(const JovEntities::JovFold* fold, const int& index) const override;
    double GetInterpAngle(const JovEntities::JovFold* fold, const double& time) const override;
    // In mode 0 whatever the mode of this rule.
    JovEntities::JovFoldRule* Clone(const JovEntities::JovFaceLoop& loop, JovEntities::JovFold* master) const override;

    // The slaves' angles in degrees for the driving angle a (degrees). Throws when the folds are
    // missing or not parallel.
    void ComputeAngles(const double& a, double& s12, double& s30) const;
    static bool nearlyEqual(double p, double q);

private:
    // s12 for F12 and s30 for F30; fold must be one of them.
    double Pick(const JovEntities::JovFold* fold, const double& s12, const double& s30) const;

    std::uint32_t _mode = 0;
};
} // namespace JovTools
