/*
 * Keeps, for points joined by segments, the list of segments that end at each point. Segment
 * constructors and destructors fill and empty that list through AttachSegment and DetachSegment,
 * and ReplaceWith hands it over whole to another point. The list holds plain pointers and deletes
 * none of them, so segments have to be destroyed before the points they end at.
 */
#include <JovBasics/JovTreePoint.h>
#include <JovBasics/JovTreeSegment.h>

#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <charconv>
#include <string>

namespace JovBasics
{
JovTreePoint::JovTreePoint(const unsigned int& id, const Point_2& point) : _id(id), _done(false), _point(point) {}

JovTreePoint::~JovTreePoint()
{
    if (!_segments.empty())
        JOV_LOG(nsCLog::ERROR, "JovBasics::JovTreePoint::~JovTreePoint",
                "Point deleted is still refered by some segments");
}

void JovTreePoint::AttachSegment(JovTreeSegment* segment) { _segments.push_back(segment); }

void JovTreePoint::DetachSegment(JovTreeSegment* segment)
{
    // Only the first match goes. A segment with both ends on this point is listed twice, and its
    // destructor detaches once per end.
    const auto it = std::find(_segments.begin(), _segments.end(), segment);
    if (it != _segments.end())
        _segments.erase(it);
}

bool JovTreePoint::HasSegment(const JovTreeSegment* segment) const
{
    return std::find(_segments.begin(), _segments.end(), segment) != _segments.end();
}

JovTreeSegment* JovTreePoint::GetSegment(int i)
{
    if (i < 0 || static_cast<std::size_t>(i) >= _segments.size())
        return nullptr;
    return _segments[static_cast<std::size_t>(i)];
}

void JovTreePoint::ReplaceWith(JovTreePoint* other)
{
    // Without this test the loop would append to the very list it walks.
    if (other == this)
        return;
    for (JovTreeSegment* segment : _segments)
    {
        other->_segments.push_back(segment);
        // One end is moved per visit. A segment with both ends here is listed twice, so the first
        // visit moves _first and the second moves _second.
        if (segment->_first == this)
            segment->_first = other;
        else if (segment->_second == this)
            segment->_second = other;
    }
    _segments.clear();
}

bool JovTreePoint::AreMergeable(const JovTreePoint* a, const JovTreePoint* b, const double& tolerance)
{
    if (a == b)
        return false;
    // The comparison is strict: with tolerance 0.5, points exactly 0.5 apart stay separate, and a
    // zero tolerance merges nothing.
    return CGAL::squared_distance(a->_point, b->_point) < tolerance * tolerance;
}

JovTreePoint::SegmentList JovTreePoint::GetSegmentsByPoints(const JovTreePoint* a, const JovTreePoint* b)
{
    SegmentList result;
    for (JovTreeSegment* segment : a->_segments)
        if (segment->HasPoint(b))
            result.push_back(segment);
    return result;
}

namespace
{
// What a stream in the classic locale writes (six significant digits, "%g" style), without
// building a stream: every pruned segment of a sheet is logged with its ends.
void AppendNumber(std::string& out, const double& value)
{
    char text[32];
    // The longest six-digit result, such as -1.23457e-308, takes 13 characters, so the buffer
    // suffices. No terminating null is written, hence the append up to result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    out.append(text, result.ptr);
}
} // namespace

std::string JovTreePoint::ToString() const
{
    std::string out = "(";
    AppendNumber(out, _point.x());
    out += ',';
    AppendNumber(out, _point.y());
    out += ')';
    return out;
}
} // namespace JovBasics
