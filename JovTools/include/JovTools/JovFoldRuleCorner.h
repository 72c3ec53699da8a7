#pragma once

#include <JovFactory/JovFoldRule.h>

#include <JovBasics/JovKernel.h>

#include <cstdint>
#include <vector>

namespace JovTools
{
// A box corner closed by a gusset: base f0, walls f1 and f4, gusset faces f2 and f3. The wall
// folds F01 and F40 drive; the gusset's folds to the walls, F12 and F34, follow so that the
// gusset closes; its diagonal crease F23 carries the rule. The slave angles come from sampled
// paths of a point M of the diagonal crease turned about F12 and F34: where their top views
// cross on the raised walls, the two gusset faces meet.
class JovFoldRuleCorner : public JovEntities::JovFoldRule
{
public:
    JovFoldRuleCorner(const JovEntities::JovFaceLoop& loop, JovEntities::JovFold* master);
    // Copies loop, master, mode and default angle; the copy samples its own paths.
    JovFoldRuleCorner(const JovFoldRuleCorner& other);
    JovFoldRuleCorner& operator=(const JovFoldRuleCorner& other);
    ~JovFoldRuleCorner() override = default;

    FoldRuleType GetType() const override { return CORNER; }
    bool IsSlave(const JovEntities::JovFold* fold) const override;
    double GetAngle(const JovEntities::JovFold* fold, const JovEntities::JovFoldingStrategy* strategy,
                    const JovEntities::JovEntity3D* entity) const override;
    bool HasMultipleModes() const override { return true; }
    // Mode 0: the slaves turn through 0 to 180 degrees; any other: 180 to 360.
    void SetMode(const unsigned int& mode) override;
    unsigned int GetMode() const override { return _mode; }
    // Only F12 has the default angle.
    bool HasDefaultAngle(const JovEntities::JovFold* fold) const override;
    double GetDefaultAngle() const override { return _defaultAngle; }
    void SetDefaultAngle(const double& angle) override { _defaultAngle = angle; }
    // The size of F01's interpolation, whatever the fold.
    unsigned int GetInterpSize(const JovEntities::JovFold* fold) const override;
    std::pair<double, double> GetPairAt(const JovEntities::JovFold* fold, const int& index) const override;
    double GetInterpAngle(const JovEntities::JovFold* fold, const double& time) const override;
    // Mode 0 and default angle 90, whatever this rule's settings.
    JovEntities::JovFoldRule* Clone(const JovEntities::JovFaceLoop& loop, JovEntities::JovFold* master) const override;
    // Samples the two paths of M for the current mode.
    virtual void Initialize() const;

    // The slave angles for wall angles a (F01) and b (F40), all in degrees.
    void ComputeAngles(const double& a, const double& b, double& s1, double& s2) const;
    // The slave angles when the gusset has closed flat (always true).
    bool ComputeFinalAngles(const double& a, const double& b, double& r1, double& r2) const;
    // Where the lines of the two folds cross; throws "Failed to compute ptInter!" when they don't.
    static Point_2 IntersectFolds(const JovEntities::JovFold* a, const JovEntities::JovFold* b);
    // The fold's unit direction pointing away from point.
    static Vector_2 GetVector2FromFoldLeaving(const JovEntities::JovFold* fold, const Point_2& point);

    // Samples per path for rules initialised from now on; values below 2 are ignored.
    static void SetNoSteps(const int& steps);
    static int GetNoSteps();

private:
    struct Folds
    {
        const JovEntities::JovFold *f01, *f12, *f23, *f34, *f40;
    };
    // Throws when one of the five folds is missing.
    Folds GetFolds() const;
    double Pick(const JovEntities::JovFold* fold, const double& s1, const double& s2) const;
    bool IsDrivenSlave(const JovEntities::JovFold* fold) const;

    std::uint32_t _mode = 0;
    double _defaultAngle = 90.0;
    mutable bool _initialized = false;
    mutable std::vector<Point_3> _pathFromFirstWall;
    mutable std::vector<Point_3> _pathFromSecondWall;
};
} // namespace JovTools
