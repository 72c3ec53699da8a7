/*
 * Ties a face loop to one master fold and answers angle queries for the other folds from their own
 * data. The master fold carries the rule rather than supplying angles, so it gets zero values
 * here, as does a null fold. Apply must run before the master fold knows about the rule.
 */
#include <JovFactory/JovFoldRule.h>

#include <JovFactory/JovFold.h>

#include <Journal/CGlobalLog.h>

#include <string>

namespace JovEntities
{
JovFoldRule::JovFoldRule(const JovFaceLoop& loop, JovFold* master) : _faceLoop(loop), _pMasterFold(master) {}

bool JovFoldRule::IsSlave(const JovFold* fold) const { return fold != nullptr && fold == _pMasterFold; }

double JovFoldRule::GetAngle(const JovFold* fold, const JovFoldingStrategy* strategy, const JovEntity3D* entity) const
{
    if (fold == nullptr)
        return 0.0;
    if (fold == _pMasterFold)
    {
        JOV_LOG(nsCLog::WARNING, "JovFoldRule::GetAngle",
                "Fold " + std::to_string(fold->GetId()) +
                    " is carrying fold rule and is not expected to provide any angle value");
        return 0.0;
    }
    // Read-only: the driving fold moves on when the walk crosses it, never once more per rule.
    return fold->GetAngle(strategy, entity, true);
}

// This version names no partner for whichever fold is asked about.
JovFold* JovFoldRule::GetAssociatedFold(const JovFold*) const { return nullptr; }

unsigned int JovFoldRule::GetInterpSize(const JovFold* fold) const
{
    if (fold == nullptr || fold == _pMasterFold)
        return 0;
    return fold->GetAngleInterpolator().GetSize();
}

// The index goes to the interpolator unchecked; GetInterpSize gives the number to stay within.
std::pair<double, double> JovFoldRule::GetPairAt(const JovFold* fold, const int& index) const
{
    if (fold == nullptr || fold == _pMasterFold)
        return {0.0, 0.0};
    return fold->GetAngleInterpolator().GetPairAt(index);
}

double JovFoldRule::GetInterpAngle(const JovFold* fold, const double& time) const
{
    if (fold == nullptr || fold == _pMasterFold)
        return 0.0;
    return fold->GetAngleInterpolator().GetValue(time);
}

// Hands the master fold a pointer to this very object, not a copy; without a master it does
// nothing.
void JovFoldRule::Apply()
{
    if (_pMasterFold != nullptr)
        _pMasterFold->SetFoldRule(this);
}
} // namespace JovEntities
