#pragma once

#include <JovBasics/JovKernel.h>
#include <JovBasics/Triangle_3Edges.h>

#include <string>
#include <vector>

namespace JovBasics
{
class JovDrawingBoardListener;
class JovSegSerializerAbstract;

// Projects triangles onto the xy plane in the order they were added (farthest first) and keeps
// the flagged edges that no later triangle covers.
class JovDrawingBoard
{
public:
    // With a writer, every Draw first hands it the flagged projected edges, before any erasing,
    // as the file projectionPath; a writer without a path is refused (std::invalid_argument),
    // since nothing may be written to a place the caller did not name. Neither is owned.
    explicit JovDrawingBoard(const bool& hiddenLineErasing = true, JovSegSerializerAbstract* writer = nullptr,
                             const std::string& projectionPath = std::string());
    JovDrawingBoard(const JovDrawingBoard& other) = default;
    JovDrawingBoard& operator=(const JovDrawingBoard& other) = default;
    virtual ~JovDrawingBoard() = default;

    void AddTriangle(const CGAL::Triangle_3Edges& t);
    void ClearTriangles();
    // Empties the triangles and both segment lists; listeners stay.
    void initialize();
    // Not owned; added once.
    void AddListener(JovDrawingBoardListener* listener);
    const bool& HiddenLineErasingEnabled() const { return m_hiddenLineErasing; }

    // Rebuilds the drawn segments from the triangles; every edge also goes to the all-segments
    // list, which is never emptied by Draw.
    void Draw();
    std::vector<Segment_2> getDrawnSegments() const { return m_drawnSegments; }
    std::vector<Segment_2> getDrawnSegmentsAll() const { return m_allSegments; }

    static Point_2 Project(const Point_3& p) { return Point_2(p.x(), p.y()); }
    static Triangle_2 Project(const CGAL::Triangle_3Edges& t);
    // The projection of edge k, from vertex k to vertex k + 1.
    static Segment_2 ProjectEdge(const CGAL::Triangle_3Edges& t, int k);

protected:
    // By increasing smallest z of the vertices (not stable).
    void sortTriangles();
    // Cuts the drawn segments where the projection of t covers them.
    void eraseHiddenSegments(const CGAL::Triangle_3Edges& t);
    void onDrawingBegin();
    void onDrawingEnd();
    void onDrawingTriangle();

private:
    void WriteProjection() const;

    std::vector<CGAL::Triangle_3Edges> m_triangles;
    std::vector<Segment_2> m_drawnSegments;
    std::vector<Segment_2> m_allSegments;
    std::vector<JovDrawingBoardListener*> m_listeners;
    int m_triangleCounter = 0;
    bool m_hiddenLineErasing = true;
    JovSegSerializerAbstract* m_writer = nullptr;
    std::string m_projectionPath;
};
} // namespace JovBasics
