/*
 * Projects triangles to 2D segments and, with hidden line erasing on, cuts away what later
 * triangles cover. Draw takes the triangles in list order: each first erases what it covers among
 * the segments drawn so far, then adds its own edges, so a later triangle counts as nearer. Draw
 * does not sort; sortTriangles orders the list by depth. Listeners hear of the start, each
 * triangle and the end.
 */
#include <JovBasics/JovDrawingBoard.h>
#include <JovBasics/JovDrawingBoardListener.h>
#include <JovBasics/JovSegSerializerAbstract.h>

#include <CGAL/intersections.h>

#include <algorithm>
#include <stdexcept>

namespace JovBasics
{
namespace
{
// Overlaps up to 0.01 long leave a segment whole: a line that only grazes a nearer triangle.
const double MIN_COVERED_LENGTH2 = 1e-4;
const double COLLINEAR_CROSS2 = 1e-4;
// The codes the projection segments travel with.
const std::pair<char, char> PROJECTION_CODES(1, 0);

double SmallestZ(const CGAL::Triangle_3Edges& t) { return std::min({t[0].z(), t[1].z(), t[2].z()}); }
} // namespace

JovDrawingBoard::JovDrawingBoard(const bool& hiddenLineErasing, JovSegSerializerAbstract* writer,
                                 const std::string& projectionPath)
    : m_hiddenLineErasing(hiddenLineErasing), m_writer(writer), m_projectionPath(projectionPath)
{
    if (m_writer != nullptr && m_projectionPath.empty())
        throw std::invalid_argument("A projection writer needs the path of its output");
}

void JovDrawingBoard::AddTriangle(const CGAL::Triangle_3Edges& t) { m_triangles.push_back(t); }

void JovDrawingBoard::ClearTriangles() { m_triangles.clear(); }

void JovDrawingBoard::initialize()
{
    m_triangles.clear();
    m_drawnSegments.clear();
    m_allSegments.clear();
}

// A listener added twice is kept once, so it gets each event once.
void JovDrawingBoard::AddListener(JovDrawingBoardListener* listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

Triangle_2 JovDrawingBoard::Project(const CGAL::Triangle_3Edges& t)
{
    return Triangle_2(Project(t[0]), Project(t[1]), Project(t[2]));
}

Segment_2 JovDrawingBoard::ProjectEdge(const CGAL::Triangle_3Edges& t, int k)
{
    return Segment_2(Project(t[k]), Project(t[k + 1]));
}

void JovDrawingBoard::Draw()
{
    // Written from the triangles rather than from m_drawnSegments, so the output also holds edges
    // that the erasing below would hide.
    if (m_writer != nullptr)
        WriteProjection();
    m_triangleCounter = 0;
    onDrawingBegin();
    m_drawnSegments.clear();
    for (const CGAL::Triangle_3Edges& t : m_triangles)
    {
        onDrawingTriangle();
        // Erasing comes before this triangle's own edges are added; the other way round it would
        // clip its own outline.
        if (m_hiddenLineErasing)
            eraseHiddenSegments(t);
        for (int k = 0; k < 3; ++k)
        {
            const Segment_2 edge = ProjectEdge(t, k);
            if (t.edge(k))
                m_drawnSegments.push_back(edge);
            m_allSegments.push_back(edge);
        }
    }
    onDrawingEnd();
}

void JovDrawingBoard::WriteProjection() const
{
    m_writer->Open(m_projectionPath);
    for (const CGAL::Triangle_3Edges& t : m_triangles)
        for (int k = 0; k < 3; ++k)
            if (t.edge(k))
                m_writer->Write(ProjectEdge(t, k), PROJECTION_CODES);
    m_writer->Close();
}

// Ranks each triangle by its lowest corner, smallest first: corners at z 1, 8 and 9 go before
// corners at 2, 2 and 2. Triangles with equal keys end up in no particular order.
void JovDrawingBoard::sortTriangles()
{
    std::sort(
        m_triangles.begin(), m_triangles.end(),
        [](const CGAL::Triangle_3Edges& a, const CGAL::Triangle_3Edges& b) { return SmallestZ(a) < SmallestZ(b); });
}

// Rebuilds m_drawnSegments without the stretches inside the projected triangle. A segment from
// (0,0) to (10,0) under a triangle covering x from 3 to 6 leaves (0,0)-(3,0) and (6,0)-(10,0).
void JovDrawingBoard::eraseHiddenSegments(const CGAL::Triangle_3Edges& t)
{
    const Triangle_2 T = Project(t);
    // A triangle seen edge-on covers no area. Its collinear corners would make the clipping
    // below cover the whole line through them, far beyond the triangle.
    if (T.is_degenerate())
        return;
    const Bbox_2 box = T.bbox();

    std::vector<Segment_2> kept;
    kept.reserve(m_drawnSegments.size());
    for (const Segment_2& S : m_drawnSegments)
    {
        // Segments whose box misses the triangle's are kept without the costlier intersection.
        if (!CGAL::do_overlap(S.bbox(), box))
        {
            kept.push_back(S);
            continue;
        }
        const auto M = CGAL::intersection(S, T);
        // The intersection is empty when the two are apart and a point when they only touch; a
        // shared segment is needed to hide anything.
        const Segment_2* covered = M ? boost::get<Segment_2>(&*M) : nullptr;
        if (covered == nullptr)
        {
            kept.push_back(S);
            continue;
        }
        const Point_2& Q = covered->source();
        const Point_2& R = covered->target();
        if (Q == R || CGAL::squared_distance(Q, R) <= MIN_COVERED_LENGTH2)
        {
            kept.push_back(S);
            continue;
        }
        const Vector_2 s = S.to_vector();
        const Vector_2 m = covered->to_vector();
        const double cross = s.x() * m.y() - s.y() * m.x();
        if (cross * cross > COLLINEAR_CROSS2)
            continue;
        const Point_2& A = S.source();
        const Point_2& B = S.target();
        // The covered stretch may run either way along S, so its ends are told apart by their
        // distance from A.
        const bool qNearer = CGAL::squared_distance(R, A) > CGAL::squared_distance(Q, A);
        const Point_2& nearEnd = qNearer ? Q : R;
        const Point_2& farEnd = qNearer ? R : Q;
        // When the cover reaches an end of S nothing is left on that side, and no zero-length
        // piece is added.
        if (A != nearEnd)
            kept.emplace_back(A, nearEnd);
        if (farEnd != B)
            kept.emplace_back(farEnd, B);
    }
    m_drawnSegments.swap(kept);
}

void JovDrawingBoard::onDrawingBegin()
{
    const int count = static_cast<int>(m_triangles.size());
    for (JovDrawingBoardListener* l : m_listeners)
        l->OnBoardDrawingBegin(count);
}

// Reports the segments left after erasing, whereas the begin event reports triangles.
void JovDrawingBoard::onDrawingEnd()
{
    const int count = static_cast<int>(m_drawnSegments.size());
    for (JovDrawingBoardListener* l : m_listeners)
        l->OnBoardDrawingEnd(count);
}

void JovDrawingBoard::onDrawingTriangle()
{
    const int index = m_triangleCounter++;
    for (JovDrawingBoardListener* l : m_listeners)
        l->OnBoardTriangle(index);
}
} // namespace JovBasics
