/*
 * Collects distinct face loops, sorted from shortest to longest. Add merges loops of any length,
 * while CompareAndSaveSmallest keeps only those that tie for the shortest. Both rely on the front
 * loop being the shortest, so each change is followed by a sort.
 */
#include <JovFactory/JovLoopCollector.h>

#include <algorithm>
#include <limits>

namespace JovEntities
{
void JovLoopCollector::Add(const JovLoopCollector& other)
{
    for (const JovFaceLoop& loop : other._loops)
        if (!Contains(loop))
            _loops.push_back(loop);
    SortByLength();
}

void JovLoopCollector::CompareAndSaveSmallest(const JovFaceLoop& loop)
{
    if (loop.GetNoFaces() < 3)
        return;
    // A longer loop is dropped, but an equal one goes on, since ties are kept.
    if (!_loops.empty() && _loops.front().GetNoFaces() < loop.GetNoFaces())
        return;
    if (!Contains(loop))
        _loops.push_back(loop);
    SortByLength();
    // Stops at the front loop at the latest, so the list never empties. With loops of 5 and 5
    // stored, a new one of 4 moves to the front and both fives are removed.
    while (_loops.back().GetNoFaces() > _loops.front().GetNoFaces())
        _loops.pop_back();
}

void JovLoopCollector::CompareAndSaveSmallest(const JovLoopCollector& other)
{
    for (const JovFaceLoop& loop : other._loops)
        CompareAndSaveSmallest(loop);
}

unsigned int JovLoopCollector::GetMinLoopLength() const
{
    // An empty collector reports the largest int, so a search for a shorter loop accepts its first
    // find.
    return _loops.empty() ? static_cast<unsigned int>(std::numeric_limits<int>::max()) : _loops.front().GetNoFaces();
}

bool JovLoopCollector::Contains(const JovFaceLoop& loop) const
{
    return std::find(_loops.begin(), _loops.end(), loop) != _loops.end();
}

void JovLoopCollector::SortByLength()
{
    // Stable, so loops of equal length stay in the order they were added.
    std::stable_sort(_loops.begin(), _loops.end(),
                     [](const JovFaceLoop& a, const JovFaceLoop& b) { return a.GetNoFaces() < b.GetNoFaces(); });
}
} // namespace JovEntities
