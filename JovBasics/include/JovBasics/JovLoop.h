#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/PolygonHelpers.h>

#include <utility>
#include <vector>

namespace JovBasics
{
// A closed 2D polygon; entry i is point i and the fold flag (true: fold, false: cut) of the
// edge from point i to point i+1, the last edge running back to point 0.
class JovLoop
{
public:
    typedef std::pair<Point_2, bool> Entry;
    typedef std::vector<Entry>::const_iterator const_iterator;

    JovLoop() = default;
    JovLoop(const JovLoop& other) = default;
    JovLoop& operator=(const JovLoop& other) = default;
    virtual ~JovLoop() = default;

    virtual void AddPoint(const Point_2& point, const bool& fold);
    virtual void AddPoint(const Entry& entry);

    std::size_t size() const { return m_entries.size(); }
    // No range check: the caller keeps i below size().
    const Entry& operator[](const unsigned int& i) const { return m_entries[i]; }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    // Edges at least 0.05 long, by flag.
    unsigned int countCutSegments() const;
    unsigned int countFoldSegments() const;
    Polygon_2 GetPolygon() const;
    // The absolute shoelace sum: twice the enclosed area, kept so because callers compare it.
    double GetArea() const;
    Point_2 GetCentroid() const;
    // The inverted box (min = largest double, max = minus it) for an empty loop.
    Bbox_2 Bbox() const;

private:
    unsigned int CountSegments(bool fold) const;

    std::vector<Entry> m_entries;
};
} // namespace JovBasics
