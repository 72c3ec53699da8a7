/*
 * Writes each drawing call down as a line of text, such as "DrawSegment2D(1,2,3,4)", instead of
 * drawing. The overrides format their arguments with Line and hand the text to Record. While a
 * cache is between BeginList and EndList, Record adds to that cache's list, otherwise to the
 * renderer's own, so cached calls reach the main list only when CallList replays them.
 */
#include <TestSupport/RecordingCache.h>
#include <TestSupport/RecordingGraphics.h>

#include <locale>
#include <sstream>

namespace TestSupport
{
namespace
{
// "name(a,b,c)" with numbers in the classic locale and 6 significant digits.
class Line
{
public:
    explicit Line(const std::string& name)
    {
        _out.imbue(std::locale::classic());
        _out << name << '(';
    }
    template <class T>
    Line& operator<<(const T& value)
    {
        // The count is tested before it goes up, so the first value gets no comma.
        if (_count++ > 0)
            _out << ',';
        _out << value;
        return *this;
    }
    // Points and vectors are passed on one coordinate at a time, so the commas and the count stay
    // right.
    Line& operator<<(const Point_2& p) { return *this << p.x() << p.y(); }
    Line& operator<<(const Point_3& p) { return *this << p.x() << p.y() << p.z(); }
    Line& operator<<(const Vector_3& v) { return *this << v.x() << v.y() << v.z(); }
    // The closing bracket goes on a copy of the text, so the line itself stays open.
    std::string str() const { return _out.str() + ')'; }

private:
    std::ostringstream _out;
    int _count = 0;
};
} // namespace

// The counters are shared with the caches, so a cache that is destroyed after the renderer can
// still count itself out.
RecordingGraphics::RecordingGraphics() : _stats(std::make_shared<CacheStats>()) {}

RecordingGraphics::~RecordingGraphics() = default;

// Const so that the const drawing methods can record too.
void RecordingGraphics::Record(const std::string& call) const
{
    if (_pRecording != nullptr)
        _pRecording->push_back(call);
    else
        _calls.push_back(call);
}

// Searches the main list only, not what a cache holds. "DrawTrihedron" also finds
// "DrawTrihedronAt"; add the opening bracket to tell them apart. An empty prefix finds every call.
std::vector<std::string> RecordingGraphics::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> result;
    for (const std::string& call : _calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            result.push_back(call);
    return result;
}

// Writes the step values as they stand and does not advance them; only the tick count changes.
void RecordingGraphics::OnTimerTick()
{
    ++_ticks;
    Record((Line("OnTimerTick") << _currentStep << _firstStep << _lastStep).str());
}

// Only the fact of the push is kept, not the matrix, so two different transformations give the
// same line.
void RecordingGraphics::PushTransformation(const Aff_transformation_3&) { Record("PushTransformation()"); }
void RecordingGraphics::PopTransformation() { Record("PopTransformation()"); }

void RecordingGraphics::DrawBoundingBox3D(const unsigned long& colour, const Bbox_3& box, const bool& withSizes)
{
    // The colour comes out in decimal and the flag as 0 or 1.
    Record((Line("DrawBoundingBox3D") << colour << box.xmin() << box.ymin() << box.zmin() << box.xmax() << box.ymax()
                                      << box.zmax() << withSizes)
               .str());
}

// Has a name of its own to tell it from the overload without a position. The position itself is
// not recorded.
void RecordingGraphics::DrawTrihedron(const double& size, const JovEntities::JovPosition&)
{
    Record((Line("DrawTrihedronAt") << size).str());
}

void RecordingGraphics::DrawTrihedron(const double& size) { Record((Line("DrawTrihedron") << size).str()); }

void RecordingGraphics::DrawAlignedTrihedron(const double& size, const JovEntities::JovPosition&)
{
    Record((Line("DrawAlignedTrihedron") << size).str());
}

void RecordingGraphics::DrawSegment3D(const Point_3& a, const Point_3& b) const
{
    Record((Line("DrawSegment3D") << a << b).str());
}

void RecordingGraphics::DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_2& t0, const Point_3& p1,
                                     const Vector_3& n1, const Point_2& t1, const Point_3& p2, const Vector_3& n2,
                                     const Point_2& t2) const
{
    // Each corner gives three numbers for the point, three for the normal and two for the texture,
    // so 24 in all. The plain triangle below gives 18.
    Record((Line("DrawTexturedTriangle") << p0 << n0 << t0 << p1 << n1 << t1 << p2 << n2 << t2).str());
}

void RecordingGraphics::DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_3& p1, const Vector_3& n1,
                                     const Point_3& p2, const Vector_3& n2) const
{
    Record((Line("DrawTriangle") << p0 << n0 << p1 << n1 << p2 << n2).str());
}

// The mesh contents are left out, so the line tells only how a mesh was drawn, not which one.
void RecordingGraphics::DrawMesh(const JovBasics::JovMesh3D&, const bool& textured, const bool& reverseNormals)
{
    Record((Line("DrawMesh") << textured << reverseNormals).str());
}

void RecordingGraphics::DrawSegment2D(const Point_2& a, const Point_2& b)
{
    Record((Line("DrawSegment2D") << a << b).str());
}

void RecordingGraphics::DrawArc(const Point_2& centre, const double& radius, const double& startAngle,
                                const double& endAngle)
{
    Record((Line("DrawArc") << centre << radius << startAngle << endAngle).str());
}

void RecordingGraphics::DrawTextA(const Point_3& position, const std::string& text)
{
    // The recorded name tells the 3D overload from the 2D one. The text is written without quotes,
    // so a comma in it looks like a separator.
    Record((Line("DrawText3D") << position << text).str());
}

void RecordingGraphics::DrawTextA(const Point_2& position, const std::string& text, const unsigned int& size)
{
    Record((Line("DrawText2D") << position << text << size).str());
}

void RecordingGraphics::DrawMessage(const std::string& text) { Record((Line("DrawMessage") << text).str()); }

void RecordingGraphics::DrawImage(const JovEntities::JovImage*, const Point_2& corner, const float& width,
                                  const float& height)
{
    Record((Line("DrawImage") << corner << width << height).str());
}

void RecordingGraphics::SetMaterial(const JovEntities::JovMaterial&, const JovEntities::JovTextureWrapperBase* texture)
{
    // Records 1 with a texture and 0 without; the material's values are left out.
    Record((Line("SetMaterial") << (texture != nullptr)).str());
}

void RecordingGraphics::SetPen(const unsigned long& colour, const float& width, const enuPenStyle& style)
{
    Record((Line("SetPen") << colour << width << static_cast<int>(style)).str());
}

// Returns null when caches are disabled, so callers have to be ready to draw without one. The
// counter goes up before it is used as the serial, which gives each cache of this renderer its own
// number.
JovEntities::JovCache* RecordingGraphics::CreateNewCache()
{
    if (!_cachesEnabled)
        return nullptr;
    ++_stats->created;
    return new RecordingCache(this, _stats, _stats->created);
}

void RecordingGraphics::PushName(const int& name) { Record((Line("PushName") << name).str()); }
void RecordingGraphics::PopName() { Record("PopName()"); }

void RecordingGraphics::StartShadow(const Vector_3& planeNormal, const double& planeOffset,
                                    const Vector_3& lightDirection, const unsigned long& colour, const bool& blending)
{
    // Nine values: three for the normal, the offset, three for the light, the colour and the flag.
    Record((Line("StartShadow") << planeNormal << planeOffset << lightDirection << colour << blending).str());
}

void RecordingGraphics::EndShadow() { Record("EndShadow()"); }

void RecordingGraphics::EnableOffsetFill(const bool& on) { Record((Line("EnableOffsetFill") << on).str()); }
} // namespace TestSupport
