/*
 * Measures the distance between two points attached to solids and draws it as a dimension line
 * with extension lines, arrowheads and a text. The instance registers as a dependent of its
 * solids, so their deletion and modification reach it, and it unhooks itself when deleted or
 * destroyed. Drawing first checks the visibility flag of the strategy's current step, then hands
 * the stored points, offset and text to the static Draw, which works without an instance. The type
 * decides which part of the vector between the points is measured.
 */
#include <JovFactory/JovDimension.h>

#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/PointHelpers.h>
#include <JovBasics/VectorHelpers.h>

#include <charconv>
#include <cmath>

namespace JovEntities
{
namespace
{
// Arrowheads: 50 long, 20 wide, drawn only past a measured length of 200 (model units).
const double kArrowLength = 50.0;
const double kArrowHalfWidth = 10.0;
const double kMinSquaredLengthForArrows = 200.0 * 200.0;
// The extension lines pass the dimension line by this part of the offset.
const double kExtensionOvershoot = 0.1;

// The shift of the dimension line, in the plane across the measured axis.
Vector_3 OffsetVector(const Vector_2& offset, const JovDimension::enuDimType& type)
{
    switch (type)
    {
    case JovDimension::DimTypeX:
        return Vector_3(0, offset.x(), offset.y());
    case JovDimension::DimTypeY:
        return Vector_3(offset.x(), 0, offset.y());
    case JovDimension::DimTypeZ:
        return Vector_3(offset.x(), offset.y(), 0);
    default:
        // The direct type ends up here and gets no shift, so its line runs straight between the
        // two points.
        return CGAL::NULL_VECTOR;
    }
}

// Wraps the point in a temporary JovDimensionPoint so that the static methods place points exactly
// as an instance does, including the origin for a null solid.
Point_3 WorldPosition(const JovFoldingStrategy* strategy, const JovSolid* solid, const int& faceId,
                      const CGAL::eSide& side, const Point_3& point)
{
    return JovDimensionPoint(solid, point, JovPointAdditionalData(faceId, -1, side)).GetCoord(strategy);
}
} // namespace

JovDimension::JovDimension(const unsigned int& id, const unsigned int& assemblyId, JovFactoryBase* factory,
                           const enuDimType& type, const enuTextType& textType, const JovDimensionPoint& pt0,
                           const JovDimensionPoint& pt1, const Vector_2& offset)
    : JovEntity3D(id, factory), _type(type), _textType(textType), _pt0(pt0), _pt1(pt1), _offset(offset),
      _showDecimals(false), _colour(0), _assemblyId(assemblyId)
{
    // Either point may lack a solid. Being a dependent is what lets JovEntity3D::SetDeleted and
    // SetModified of a solid reach this dimension.
    for (const JovSolid* solid : {_pt0.GetSolid(), _pt1.GetSolid()})
        if (solid != nullptr)
            solid->AddChild(this);
}

JovDimension::~JovDimension() { Unhook(); }

JovEntity* JovDimension::Clone(JovFactory*) const { return nullptr; }

JovEntity::enuCode JovDimension::GetCode() const { return CODE_DIMENSION; }

void JovDimension::SetDeleted(JovFactoryBase* factory, const bool& deleted)
{
    // A solid being deleted loops until its dependents list is empty, so the dimension has to take
    // itself off the lists of both solids here.
    Unhook();
    JovEntity3D::SetDeleted(factory, deleted);
}

void JovDimension::Unhook() const
{
    auto* self = const_cast<JovDimension*>(this);
    if (_pt0.GetSolid() != nullptr)
        _pt0.GetSolid()->RemoveChild(self);
    // When both points sit on the same solid, the first removal has already dealt with it.
    if (_pt1.GetSolid() != nullptr && _pt1.GetSolid() != _pt0.GetSolid())
        _pt1.GetSolid()->RemoveChild(self);
}

void JovDimension::SetVisibility(const std::vector<bool>& visibility)
{
    if (&visibility != &_visibility)
        _visibility = visibility;
}

// Returns fixed points that depend neither on the measured points nor on the offset.
std::vector<Point_3> JovDimension::GetPoints(const unsigned int&) const
{
    return {Point_3(0, 0, 0),    Point_3(0, 0, 500),    Point_3(0, 0, 400),    Point_3(400, 0, 400),
            Point_3(1000, 0, 0), Point_3(1000, 0, 500), Point_3(1000, 0, 400), Point_3(600, 0, 400)};
}

void JovDimension::SetStepShown(const int& step, const unsigned int& lastStep)
{
    // Reading lastStep as signed makes the largest unsigned value -1 and so gives no flags at all.
    // Otherwise there is one flag per step: lastStep 3 and step 2 give four flags with only index
    // 2 set, while step -1 sets all four.
    const long long count = static_cast<long long>(static_cast<int>(lastStep)) + 1;
    _visibility.assign(count > 0 ? static_cast<std::size_t>(count) : 0, false);
    for (std::size_t i = 0; i < _visibility.size(); ++i)
        _visibility[i] = step == -1 || static_cast<long long>(step) == static_cast<long long>(i);
}

int JovDimension::GetStepShown() const
{
    // Yields an index only when exactly one flag is set; -1 stands for none as well as for
    // several.
    int shown = -1;
    for (std::size_t i = 0; i < _visibility.size(); ++i)
    {
        if (!_visibility[i])
            continue;
        if (shown != -1)
            return -1;
        shown = static_cast<int>(i);
    }
    return shown;
}

bool JovDimension::IsVisibleAtStep(const int& step) const
{
    // Steps without a flag count as visible, so a dimension whose visibility was never set shows
    // at every step.
    if (step < 0 || static_cast<std::size_t>(step) >= _visibility.size())
        return true;
    return _visibility[static_cast<std::size_t>(step)];
}

std::string JovDimension::GetText(const Vector_3& measured) const
{
    switch (_textType)
    {
    case TextName:
        return GetName();
    case TextValueAndName:
        return DefaultText(measured, _showDecimals) + " (" + GetName() + ")";
    default:
        return DefaultText(measured, _showDecimals);
    }
}

std::string JovDimension::DefaultText(const Vector_3& v, const bool& decimals)
{
    const double length = std::sqrt(v.squared_length());
    char buffer[64];
    // Writes fixed notation with a point whatever the locale: a length of 123.46 becomes 123.5
    // with decimals and 123 without. A number too long for the buffer gives an empty text.
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), length, std::chars_format::fixed, decimals ? 1 : 0);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

// Keeps only the measured component: for (300, 40, 0) type X gives (300, 0, 0), and the direct
// type keeps the whole vector.
Vector_3 JovDimension::ArrowVector(const Vector_3& d, const enuDimType& type)
{
    switch (type)
    {
    case DimTypeX:
        return Vector_3(d.x(), 0, 0);
    case DimTypeY:
        return Vector_3(0, d.y(), 0);
    case DimTypeZ:
        return Vector_3(0, 0, d.z());
    default:
        return d;
    }
}

// Cycles X, Y, Z, direct and back to X; PrevType runs the same cycle backwards, so the two must be
// changed together.
JovDimension::enuDimType JovDimension::NextType(const enuDimType& type)
{
    switch (type)
    {
    case DimTypeX:
        return DimTypeY;
    case DimTypeY:
        return DimTypeZ;
    case DimTypeZ:
        return DimTypeDirect;
    default:
        return DimTypeX;
    }
}

JovDimension::enuDimType JovDimension::PrevType(const enuDimType& type)
{
    switch (type)
    {
    case DimTypeX:
        return DimTypeDirect;
    case DimTypeDirect:
        return DimTypeZ;
    case DimTypeZ:
        return DimTypeY;
    default:
        return DimTypeX;
    }
}

JovDimension::enuDimType JovDimension::SuggestedType(const JovFoldingStrategy* strategy, const JovSolid* solid1,
                                                     const int& faceId1, const Point_3& point1, const JovSolid* solid2,
                                                     const int& faceId2, const Point_3& point2)
{
    const CGAL::eSide noSide = static_cast<CGAL::eSide>(-1);
    const Vector_3 d = WorldPosition(strategy, solid2, faceId2, noSide, point2) -
                       WorldPosition(strategy, solid1, faceId1, noSide, point1);
    const double ax = std::fabs(d.x());
    const double ay = std::fabs(d.y());
    const double az = std::fabs(d.z());
    // Picks the axis with the largest absolute difference. Ties go to X before Y before Z: a
    // difference of (30, -80, 80) fails this test and gives Y.
    if (ax >= ay && ax >= az)
        return DimTypeX;
    if (ax <= ay && ay >= az)
        return DimTypeY;
    return DimTypeZ;
}

void JovDimension::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const JovSolid* solid1,
                        const int& faceId1, const CGAL::eSide& side1, const Point_3& point1, const JovSolid* solid2,
                        const int& faceId2, const CGAL::eSide& side2, const Point_3& point2, const Vector_2& offset,
                        const enuDimType& type, const unsigned long& colour, const std::string& text, const int& name)
{
    const Point_3 p1 = WorldPosition(strategy, solid1, faceId1, side1, point1);
    const Point_3 p2 = WorldPosition(strategy, solid2, faceId2, side2, point2);

    // The dimension line Q1-Q2 lies beside the points, shifted by O, and measures A.
    const Vector_3 A = ArrowVector(p2 - p1, type);
    // For type X with p1 (0, 0, 0), p2 (300, 40, 0) and offset (100, 0), A is (300, 0, 0) and O is
    // (0, 100, 0). Then q2 is (300, 140, 0) and q1 is (0, 140, 0), level with q2 although the
    // points are not. The foot r1 falls back to (0, 0, 0), and the first extension line ends at
    // (0, 150, 0), ten past the dimension line.
    const Vector_3 O = OffsetVector(offset, type);
    const Point_3 q2 = p2 + O;
    const Point_3 q1 = q2 - A;
    const Vector_3 J = JovBasics::VectorHelpers::Normalize(O);
    const Vector_3 K = JovBasics::VectorHelpers::Normalize(A);
    // Foot of the first extension line: where the line through Q1 along J passes closest to P1.
    const Point_3 r1 = q1 + ((p1 - q1) * J) * J;

    renderer->SetPen(colour, 1.0f, JovGraphics::PenStyleSolid);
    renderer->DrawSegment3D(r1, p2 + (1.0 + kExtensionOvershoot) * O - A);
    renderer->DrawSegment3D(p2, p2 + (1.0 + kExtensionOvershoot) * O);

    if (A.squared_length() > kMinSquaredLengthForArrows)
    {
        // The heads open inwards from q1 and q2, hence the plus at one end and the minus at the
        // other, so both tips touch the extension lines.
        const Vector_3 along = kArrowLength * K;
        const Vector_3 across = kArrowHalfWidth * J;
        renderer->DrawSegment3D(q1 + along + across, q1);
        renderer->DrawSegment3D(q1 + along - across, q1);
        renderer->DrawSegment3D(q2 - along + across, q2);
        renderer->DrawSegment3D(q2 - along - across, q2);
    }

    // Only the dimension line itself carries the name, and -1 draws it unnamed. The push and the
    // pop test the same condition to keep the renderer's name stack balanced.
    if (name != -1)
        renderer->PushName(name);
    renderer->DrawSegment3D(q1, q2);
    if (name != -1)
        renderer->PopName();

    // An empty text, such as that of an unnamed dimension showing its name only, falls back to the
    // measured length with one decimal.
    renderer->DrawTextA(JovBasics::PointHelpers::MiddlePoint(q1, q2), text.empty() ? DefaultText(A, true) : text);
}

void JovDimension::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy) const
{
    if (strategy == nullptr)
        return;
    if (!IsVisibleAtStep(strategy->GetCurrentStepFloor()))
        return;
    // The static Draw works out the same vector again, but the text has to be settled here, where
    // the text type and name are known.
    const Vector_3 A = ArrowVector(_pt1.GetCoord(strategy) - _pt0.GetCoord(strategy), _type);
    const JovPointAdditionalData& data0 = _pt0.GetAdditionalData();
    const JovPointAdditionalData& data1 = _pt1.GetAdditionalData();
    Draw(renderer, strategy, _pt0.GetSolid(), data0.FaceId(), data0.Side(), _pt0.GetCoord(), _pt1.GetSolid(),
         data1.FaceId(), data1.Side(), _pt1.GetCoord(), _offset, _type, _colour, GetText(A), static_cast<int>(GetId()));
}
} // namespace JovEntities
