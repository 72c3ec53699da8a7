#pragma once

#include <string>
#include <utility>
#include <vector>

namespace JovEntities
{
// A fold's angle table carried between shapes of the same topology, keyed by the decimal ids
// of the face that hangs on the fold and of the face it hangs on ("#" for the anchored face).
class JovFoldData
{
public:
    typedef std::pair<int, double> StepAngle;

    JovFoldData() = default;
    JovFoldData(const std::string& faceKey, const std::string& parentKey, const std::vector<StepAngle>& steps,
                const bool& folded);

    // The largest step, 0 when there is none or all are negative.
    int GetMaxStep() const;
    // Same keys in the same order, or crosswise.
    static bool HaveSameFaces(const JovFoldData& a, const JovFoldData& b);

    std::string _faceKey;
    std::string _parentFaceKey;
    std::vector<StepAngle> _steps;
    bool _folded = false;
};
} // namespace JovEntities
