/*
 * Holds the two face keys of a fold with its step and angle pairs, and answers questions about
 * them.
 */
#include <JovFactory/JovFoldData.h>

#include <algorithm>

namespace JovEntities
{
JovFoldData::JovFoldData(const std::string& faceKey, const std::string& parentKey, const std::vector<StepAngle>& steps,
                         const bool& folded)
    : _faceKey(faceKey), _parentFaceKey(parentKey), _steps(steps), _folded(folded)
{
}

// The search starts from 0, so an empty list or only negative steps give 0.
int JovFoldData::GetMaxStep() const
{
    int result = 0;
    for (const StepAngle& step : _steps)
        result = std::max(result, step.first);
    return result;
}

// The roles of face and parent may be swapped: (A, B) matches (B, A).
bool JovFoldData::HaveSameFaces(const JovFoldData& a, const JovFoldData& b)
{
    return (a._faceKey == b._faceKey && a._parentFaceKey == b._parentFaceKey) ||
           (a._faceKey == b._parentFaceKey && a._parentFaceKey == b._faceKey);
}
} // namespace JovEntities
