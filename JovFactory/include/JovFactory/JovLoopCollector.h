#pragma once

#include <JovFactory/JovFaceLoop.h>

#include <vector>

namespace JovEntities
{
// Distinct face loops (copies), sorted by number of faces. Filled with Add it keeps every
// distinct loop; filled with CompareAndSaveSmallest only the loops of the smallest length seen.
// Two loops are the same when they hold the same faces.
class JovLoopCollector
{
public:
    JovLoopCollector() = default;
    virtual ~JovLoopCollector() = default;

    // Every loop of other not held yet, then a stable sort by length.
    void Add(const JovLoopCollector& other);
    void CompareAndSaveSmallest(const JovFaceLoop& loop);
    void CompareAndSaveSmallest(const JovLoopCollector& other);
    // The length of the first (shortest) loop; 2147483647 when empty.
    unsigned int GetMinLoopLength() const;

    bool IsEmpty() const { return _loops.empty(); }
    unsigned int GetNoLoops() const { return static_cast<unsigned int>(_loops.size()); }
    // index below GetNoLoops().
    const JovFaceLoop& GetLoop(const unsigned int& index) const { return _loops[index]; }
    const std::vector<JovFaceLoop>& GetLoops() const { return _loops; }
    bool Contains(const JovFaceLoop& loop) const;
    void Clear() { _loops.clear(); }

private:
    void SortByLength();

    std::vector<JovFaceLoop> _loops;
};
} // namespace JovEntities
