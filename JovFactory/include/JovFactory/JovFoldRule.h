#pragma once

#include <JovFactory/JovFaceLoop.h>

#include <utility>

namespace JovEntities
{
class JovEntity3D;
class JovFold;
class JovFoldingStrategy;

// Ties the folds of a loop of faces together. Carried by one fold of the loop, its master fold,
// which the face walk never crosses and which owns and deletes the rule once it is applied.
// Slaves of a rule take their angles from it instead of their own tables. The base answers for
// its master fold only; any other fold is answered from that fold's own table.
class JovFoldRule
{
public:
    // Also the numbers stored for a fold's rule in the native design file.
    enum FoldRuleType : int
    {
        BREAK = 0,
        ENTERING = 1,
        MERGEABLE_FACES = 2,
        CORNER = 3
    };

    JovFoldRule(const JovFaceLoop& loop, JovFold* master);
    JovFoldRule(const JovFoldRule&) = default;
    JovFoldRule& operator=(const JovFoldRule&) = default;
    virtual ~JovFoldRule() = default;

    virtual FoldRuleType GetType() const = 0;
    virtual bool IsSlave(const JovFold* fold) const;
    virtual double GetAngle(const JovFold* fold, const JovFoldingStrategy* strategy, const JovEntity3D* entity) const;
    // The fold the user edits in place of fold, or null.
    virtual JovFold* GetAssociatedFold(const JovFold* fold) const;
    virtual bool HasMultipleModes() const { return false; }
    virtual void SetMode(const unsigned int& /*mode*/) {}
    virtual unsigned int GetMode() const { return 0; }
    virtual bool HasDefaultAngle(const JovFold* /*fold*/) const { return false; }
    virtual double GetDefaultAngle() const { return 0.0; }
    virtual void SetDefaultAngle(const double& /*angle*/) {}
    // Samples over normalised time, read from the folds' own interpolations (never through a
    // fold's rule-aware queries, so answering with the base cannot recurse).
    virtual unsigned int GetInterpSize(const JovFold* fold) const;
    // Throws std::out_of_range "invalid vector subscript" past the last pair.
    virtual std::pair<double, double> GetPairAt(const JovFold* fold, const int& index) const;
    virtual double GetInterpAngle(const JovFold* fold, const double& time) const;
    // A new rule of the same kind for another loop and master fold, not yet applied.
    virtual JovFoldRule* Clone(const JovFaceLoop& loop, JovFold* master) const = 0;

    // Hands the rule to its master fold, which owns it from then on (unless it already
    // carries a rule: then the caller keeps this one).
    void Apply();
    JovFold* GetMasterFold() const { return _pMasterFold; }
    const JovFaceLoop& GetFaceLoop() const { return _faceLoop; }

private:
    JovFaceLoop _faceLoop;
    JovFold* _pMasterFold;
};
} // namespace JovEntities
