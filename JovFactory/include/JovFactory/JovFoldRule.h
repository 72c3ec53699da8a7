#pragma once

#include <utility>

namespace JovEntities
{
class JovEntity3D;
class JovFaceLoop;
class JovFold;
class JovFoldingStrategy;

// Ties the folds of a loop of faces together; carried and owned by its master fold, which
// deletes it. Slaves of a rule take their angles from it instead of their own tables.
class JovFoldRule
{
public:
    enum FoldRuleType : int
    {
        BREAK = 0,
        ENTERING = 1,
        MERGEABLE_FACES = 2,
        CORNER = 3
    };

    virtual ~JovFoldRule() = default;

    virtual FoldRuleType GetType() const = 0;
    virtual bool IsSlave(const JovFold* fold) const = 0;
    virtual double GetAngle(const JovFold* fold, const JovFoldingStrategy* strategy,
                            const JovEntity3D* entity) const = 0;
    // The fold the user edits in place of fold, or null.
    virtual JovFold* GetAssociatedFold(const JovFold* fold) const = 0;
    virtual unsigned int GetInterpSize(const JovFold* fold) const = 0;
    virtual std::pair<double, double> GetPairAt(const JovFold* fold, const int& index) const = 0;
    virtual double GetInterpAngle(const JovFold* fold, const double& time) const = 0;
    // A new rule of the same kind for another loop and master fold, not yet applied.
    virtual JovFoldRule* Clone(const JovFaceLoop& loop, JovFold* master) const = 0;
    virtual const JovFaceLoop& GetFaceLoop() const = 0;
};
} // namespace JovEntities
