/*
 * Places one solid against another by two face picks. The first pick stores the solid to move, the
 * second the target; then the solid is moved so that the contacts meet, and the optional dialog
 * may shift or turn it through ApplyOffset and Rotate. The count of clicks guards the order: both
 * methods do nothing before the placement is done. The state quits when the dialog callback
 * returns.
 */
#include <Jov3DViews/JovStateMoveFace2Face.h>

#include "SolidStateSupport.h"

#include <JovTools/JovStateManager.h>

#include <Jov3DViews/Jov3DViewAssembly.h>

#include <JovFactory/JovSolid.h>

#include <JovBasics/TransformationHelpers.h>
#include <JovBasics/VectorHelpers.h>

namespace
{
constexpr int kSelectToMove = 269;
constexpr int kSelectTarget = 270;
constexpr int kIdleCursor = 10;
} // namespace

JovStateMoveFace2Face::JovStateMoveFace2Face(OffsetDialog dialog)
    : JovStateDefaultWPicking3D(kStateId), _dialog(std::move(dialog))
{
    _idleCursorKind = kIdleCursor;
}

void JovStateMoveFace2Face::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefaultWPicking3D::Initialize(manager);
    SetHybridPicking(true);
    StartPicking(true, true);
    UpdateCursor(true);
}

void JovStateMoveFace2Face::OnPickHybrid(JovTools::JovStateManager* manager, JovEntities::JovEntity* entity,
                                         unsigned int, const JovBasics::JovContactPoint& first,
                                         const JovBasics::JovContactPoint& second)
{
    if (_clicks == 0)
    {
        // Gives null for an entity that isn't a solid; this is tested only after the second pick.
        _moved = dynamic_cast<JovEntities::JovSolid*>(entity);
        _movedFirst = first;
        _movedSecond = second;
        _clicks = 1;
        ShowStatusMessage(manager);
        return;
    }
    if (_clicks == 1)
    {
        _target = dynamic_cast<JovEntities::JovSolid*>(entity);
        _targetFirst = first;
        _targetSecond = second;
        // Both faces belong to solids, or nothing moves.
        if (_moved == nullptr || _target == nullptr)
        {
            Quit(manager);
            return;
        }
        CJov3DViewAssembly* view = SolidStateSupport::AssemblyViewOf(manager);
        // The step is fixed once, so later offsets and turns change the same step as the
        // placement.
        _step = static_cast<unsigned int>(SolidStateSupport::CurrentStep(view));
        _moved->ApplyTransformation(_step,
                                    JovBasics::JovContactPoint::GetSuggestedTransformation(_movedFirst, _targetFirst));
        // Must be set before the dialog runs, since ApplyOffset and Rotate return at once below 2.
        _clicks = 2;
        manager->RefreshView();
        // Read after the placement, as the base that offsets are measured from.
        _placed = _moved->GetPosition(_step);
        if (_dialog)
            _dialog(*this, manager);
        // Comes after the dialog, so the player is told once the adjustments are done.
        SolidStateSupport::TellPlayerCurrentStep(view);
    }
    Quit(manager);
}

// Offsets count from the stored placement and don't add up: a call with 5 and then one with 8
// along the same axis ends at 8, not 13. The first two values shift along the axes suggested for
// the target face, the third along its normal.
void JovStateMoveFace2Face::ApplyOffset(JovTools::JovStateManager* manager, double a, double b, double c)
{
    if (_moved == nullptr || _clicks < 2)
        return;
    const Vector_3& n = _targetFirst.GetNormal();
    Vector_3 u;
    Vector_3 v;
    JovBasics::VectorHelpers::SuggestAxes(n, u, v);
    JovEntities::JovPositionLink position(_placed);
    position.ApplyTransformation(Aff_transformation_3(CGAL::TRANSLATION, u * a + v * b + n * c));
    _moved->SetPosition(_step, position);
    manager->RefreshView();
}

void JovStateMoveFace2Face::Rotate(JovTools::JovStateManager* manager, double angle)
{
    if (_moved == nullptr || _clicks < 2)
        return;
    // Turns about the target's normal through its contact point. This acts on the present
    // position, so turns add up: 30 degrees twice makes 60.
    _moved->ApplyTransformation(_step, JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(
                                           angle, _targetFirst.GetNormal(), _targetFirst.GetPoint()));
    UpdateView(manager);
}

std::string JovStateMoveFace2Face::GetStatusText() const
{
    return SolidStateSupport::PickPrompt(_clicks, kSelectToMove, kSelectTarget);
}
