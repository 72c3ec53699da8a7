/*
 * Creates a dimension between two picked points on solids of an assembly. Two hybrid picks supply
 * solids, points and sides. Picking then stops and the mouse is tracked on a plane, where its
 * position sets the offset of the dimension line. Tab and Backspace switch the dimension type
 * meanwhile, and the final click arrives through OnNoPick, which creates the dimension and quits.
 * _phase decides which callbacks act, and Draw shows the dimension in the placing phase from the
 * same fields that CreateDimension uses.
 */
#include <Jov3DViews/JovStateCreateDimension.h>

#include "SolidStateSupport.h"

#include <JovTools/JovStateManager.h>

#include <Jov3DViews/Jov3DViewAssembly.h>

#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovSolid.h>

#include <JovBasics/JovContactPoint.h>
#include <JovBasics/VectorHelpers.h>

#include <QSettings>

#include <cmath>

namespace
{
constexpr int kSelectFirstPoint = 226;
constexpr int kSelectSecondPoint = 227;
constexpr int kSwitchDirection = 258;
constexpr int kIdleCursor = 12;
constexpr unsigned int kTab = 9;
constexpr unsigned int kBackspace = 8;
constexpr unsigned long kRed = 255;
} // namespace

JovStateCreateDimension::JovStateCreateDimension(unsigned long colour)
    : JovStateDefaultWPicking3D(kStateId), _colour(colour)
{
    _idleCursorKind = kIdleCursor;
}

// Reads the user's colour and keeps its low 24 bits. A setting that is absent or is not a number
// gives kRed.
unsigned long JovStateCreateDimension::ColourSetting()
{
    bool read = false;
    const unsigned long colour =
        QSettings().value(QStringLiteral("Settings/ColorDimension"), static_cast<qulonglong>(kRed)).toULongLong(&read);
    return read ? colour & 0xFFFFFFul : kRed;
}

// An axis type measures along its axis, so its line can be moved in the plane perpendicular to
// that axis. Other types use the direction from the first point to the second, which must differ
// to have one.
Vector_3 JovStateCreateDimension::PlaneNormal(JovEntities::JovDimension::enuDimType type, const Point_3& first,
                                              const Point_3& second)
{
    switch (type)
    {
    case JovEntities::JovDimension::DimTypeX:
        return Vector_3(1, 0, 0);
    case JovEntities::JovDimension::DimTypeY:
        return Vector_3(0, 1, 0);
    case JovEntities::JovDimension::DimTypeZ:
        return Vector_3(0, 0, 1);
    default:
        return JovBasics::VectorHelpers::Normalize(second - first);
    }
}

void JovStateCreateDimension::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefaultWPicking3D::Initialize(manager);
    // Kept because Draw receives no manager, yet needs the folding strategy that Strategy() finds
    // through it.
    _pManager = manager;
    // OnPickHybrid is the pick handler here, as it delivers the two contact points that the state
    // needs.
    SetHybridPicking(true);
    StartPicking(true, true);
    _offset = Vector_2(0, 0);
    SetPhase(manager, PHASE_FIRST_POINT);
    UpdateCursor(true);
}

// Changes phase and prompt together, so that they cannot disagree. A phase without a text clears
// the message.
void JovStateCreateDimension::SetPhase(JovTools::JovStateManager* manager, int phase)
{
    _phase = phase;
    int text = 0;
    switch (phase)
    {
    case PHASE_FIRST_POINT:
        text = kSelectFirstPoint;
        break;
    case PHASE_SECOND_POINT:
        text = kSelectSecondPoint;
        break;
    case PHASE_PLACING:
        text = kSwitchDirection;
        break;
    default:
        break;
    }
    SetStatusMessage(manager, text != 0 ? LoadJov3DString(text).value_or(std::string()) : std::string());
}

const JovEntities::JovFoldingStrategy* JovStateCreateDimension::Strategy() const
{
    CJov3DView* view = SolidStateSupport::ViewOf(_pManager);
    return view != nullptr ? view->GetStrategy() : nullptr;
}

void JovStateCreateDimension::OnPickHybrid(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity,
                                           unsigned int name, const JovBasics::JovContactPoint& first,
                                           const JovBasics::JovContactPoint& second)
{
    auto* solid = dynamic_cast<JovEntities::JovSolid*>(entity);
    if (_phase == PHASE_FIRST_POINT)
    {
        _firstSolid = solid;
        _firstName = static_cast<int>(name);
        // The measured point and its side come from the second contact. The first contact is used
        // at the second pick, as the origin of the placing plane.
        _firstSide = second.Side();
        _firstPoint = second.GetPoint();
        // A pick that is not a solid leaves the phase as it is, and the next pick overwrites the
        // fields stored above.
        if (solid != nullptr)
            SetPhase(manager, PHASE_SECOND_POINT);
    }
    else if (_phase == PHASE_SECOND_POINT)
    {
        _secondSolid = solid;
        _secondName = static_cast<int>(name);
        _secondSide = second.Side();
        _secondPoint = second.GetPoint();
        _planeOrigin = first.GetPoint();
        if (solid == nullptr)
            return;
        SetPhase(manager, PHASE_PLACING);
        // The type must be known before tracking starts, because it decides the plane's normal.
        _type = JovEntities::JovDimension::SuggestedType(Strategy(), _firstSolid, _firstName, _firstPoint, _secondSolid,
                                                         _secondName, _secondPoint);
        manager->RefreshView();
        StopPicking();
        StartPlaneIntersectionTracking(_planeOrigin, PlaneNormal(_type, _firstPoint, _secondPoint));
    }
}

void JovStateCreateDimension::OnKeyDown(JovTools::JovStateManager* manager, unsigned int key, unsigned int repeat,
                                        unsigned int flags)
{
    JovStateDefaultWPicking3D::OnKeyDown(manager, key, repeat, flags);
    if (_phase == PHASE_PLACING && (key == kTab || key == kBackspace))
    {
        _type = key == kTab ? JovEntities::JovDimension::NextType(_type) : JovEntities::JovDimension::PrevType(_type);
        // A new type means another normal, so tracking restarts with the same origin.
        StartPlaneIntersectionTracking(_planeOrigin, PlaneNormal(_type, _firstPoint, _secondPoint));
    }
    manager->RefreshView();
}

void JovStateCreateDimension::OnPlaneIntersect(JovTools::JovStateManager* manager, const Point_3& point)
{
    if (_phase != PHASE_PLACING)
        return;
    const Vector_3 v = point - _planeOrigin;
    double a = 0;
    double b = 0;
    switch (_type)
    {
    case JovEntities::JovDimension::DimTypeX:
        // The offset holds the two coordinates that remain in the plane: y and z for X, x and z
        // for Y, x and y for Z.
        a = v.y(), b = v.z();
        break;
    case JovEntities::JovDimension::DimTypeY:
        a = v.x(), b = v.z();
        break;
    case JovEntities::JovDimension::DimTypeZ:
        a = v.x(), b = v.y();
        break;
    default:
        // Other types keep the offset they have. One of its components is already zero, so the
        // step below does not alter it.
        a = _offset.x(), b = _offset.y();
        break;
    }
    // The line follows the mouse along the dominant in-plane direction only.
    if (std::fabs(a) <= std::fabs(b))
        a = 0;
    else
        b = 0;
    // For type Z, a mouse at (3, -5, 0) from the origin gives a = 3 and b = -5; a is the smaller
    // and is cleared, which leaves (0, -5). When both are equally large, b is kept.
    _offset = Vector_2(a, b);
    manager->RefreshView();
}

void JovStateCreateDimension::OnNoPick(JovTools::JovStateManager* manager, unsigned int, unsigned int)
{
    // Before the placing phase, a click that hits nothing is ignored and the state keeps waiting
    // for a solid.
    if (_phase != PHASE_PLACING)
        return;
    SolidStateSupport::RunLogged("JovStateCreateDimension", "JovStateCreateDimension::OnNoPick", [&] {
        CreateDimension(manager);
        Quit(manager);
    });
}

void JovStateCreateDimension::Draw(JovEntities::JovGraphics* renderer) const
{
    if (_phase != PHASE_PLACING || renderer == nullptr)
        return;
    JovEntities::JovDimension::Draw(renderer, Strategy(), _firstSolid, _firstName, _firstSide, _firstPoint,
                                    _secondSolid, _secondName, _secondSide, _secondPoint, _offset, _type, _colour,
                                    std::string(), -1);
}

void JovStateCreateDimension::CreateDimension(JovTools::JovStateManager* manager)
{
    CJov3DViewAssembly* view = SolidStateSupport::AssemblyViewOf(manager);
    JovEntities::JovAssembly* assembly = view != nullptr ? view->GetAssembly() : nullptr;
    // Without an assembly nothing is created, and OnNoPick still quits the state afterwards.
    if (assembly == nullptr)
        return;
    // The point comes before the side here, while JovDimension::Draw takes the side before the
    // point; keep the two orders apart when changing either call.
    JovEntities::JovDimension* dimension =
        assembly->CreateNewDimension(_type, JovEntities::JovDimension::TextValue, _firstSolid, _firstName, _firstPoint,
                                     _firstSide, _secondSolid, _secondName, _secondPoint, _secondSide, _offset);
    // The creating call takes no colour, so it is set afterwards, to the one used by the preview.
    if (dimension != nullptr)
        dimension->SetColor(_colour);
}
