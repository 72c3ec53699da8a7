/*
 * Shows a single shape in a 3D view and keeps the form that goes with it filled with the shape's
 * values. SetShape is the way in: it stores the pointer, fills the controls that suit the kind of
 * form, and refits the view. Drawing and measuring are left to the shape itself, which is handed
 * the strategy last chosen through SetStrategy. The view does not delete the shape, so the
 * factory's notifications clear the pointer when the shape or the whole factory goes.
 */
#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3DViews/JovStateEditFoldableShape.h>
#include <Jov3DViews/JovStateManager3D.h>
#include <Jov3DViews/JovStateSetFoldSteps.h>
#include <Jov3DViews/ShapeForm.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovFaceVisitorGatherEdges.h>
#include <JovFactory/JovFaceVisitorGatherTriangles.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovStrategyAngleStepDefinition.h>
#include <JovFactory/JovStrategyAnimationFoldable.h>
#include <JovFactory/JovStrategyFaceClicking.h>

#include <JovBasics/BboxHelpers.h>
#include <JovBasics/JovBSPTree.h>

#include <Journal/CGlobalLog.h>

#include <cmath>
#include <cstdio>

namespace
{
const char* const kSource = "Jov3DViewShape";
const Aff_transformation_3 kIdentity(CGAL::IDENTITY);

// Text for the form's number fields: 12.345 becomes "12.3" and 2 becomes "2.0". A longer result
// than the buffer holds would be cut by snprintf, not written past its end.
std::string OneDecimal(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}
} // namespace

CJov3DViewShape::CJov3DViewShape(CJov3DDoc* document, QWidget* parent) : CJov3DView(document, parent) {}

CJov3DViewShape::~CJov3DViewShape()
{
    // Only a fold steps form is told to drop its link to this view.
    if (_pForm != nullptr && _pForm->GetFormKind() == CShapeForm::FORM_FOLD_STEPS)
        _pForm->ForgetView();
}

JovStateManager3D* CJov3DViewShape::CreateStateManager() { return new JovStateManager3DShape(); }

// Each call makes a new strategy, so nothing set on the former one carries over. An unknown kind
// leaves the view without a strategy, and DrawModel and Bbox then pass null to the shape.
void CJov3DViewShape::SetStrategy(int kind)
{
    switch (kind)
    {
    case STRATEGY_ANIMATION:
        SetStrategyOwned(new JovEntities::JovStrategyAnimationFoldable());
        break;
    case STRATEGY_FACE_CLICKING:
        SetStrategyOwned(new JovEntities::JovStrategyFaceClicking());
        break;
    case STRATEGY_ANGLE_STEP_DEFINITION:
        SetStrategyOwned(new JovEntities::JovStrategyAngleStepDefinition());
        break;
    default:
        SetStrategyOwned(nullptr);
        break;
    }
}

void CJov3DViewShape::StartSetFoldSteps(CShapeDefinitionPage* page)
{
    if (GetStateManager() == nullptr)
        return;
    _renderer.SetDrawingMode(JovEntities::JovGraphics::Mode3DSolidWEdges);
    // The cast gives null when the view has no shape or one that is not foldable; the state is
    // made all the same.
    auto* state = new JovStateSetFoldSteps(dynamic_cast<JovEntities::JovShapeFoldable*>(_pShape), page);
    // The page learns of the state first, so it already holds the pointer by the time ChangeState
    // runs.
    if (page != nullptr)
        page->SetState(state);
    GetStateManager()->ChangeState(state);
}

void CJov3DViewShape::StartEditFoldableShape(CShapeAnimationPage* page)
{
    if (GetStateManager() != nullptr)
        GetStateManager()->ChangeState(new JovStateEditFoldableShape(page));
}

// Accepts null: the casts below then fail and the fields that need a shape keep their contents.
// The refit at the end happens with or without a form.
void CJov3DViewShape::SetShape(JovEntities::JovShape* shape)
{
    _pShape = shape;
    if (_pForm != nullptr)
    {
        // Filling controls from code would otherwise be reported like edits by the user. The cases
        // leave the switch only by break, so the matching call below is reached; a return added
        // inside would leave the form muted.
        _pForm->SuspendNotifications(true);
        switch (_pForm->GetFormKind())
        {
        case CShapeForm::FORM_FOLD_STEPS:
            if (auto* foldable = dynamic_cast<JovEntities::JovShapeFoldable*>(shape))
            {
                _pForm->SetControlText(CShapeForm::ID_THICKNESS, OneDecimal(foldable->GetThickness()));
                _pForm->SetShapeName(foldable->GetName());
                // The spin control counts tenths of the relative position, so 0.5 shows as 5 and
                // 0.37 is cut to 3. The range is set first so that the position is given against
                // the right limits.
                _pForm->SetSpinRange(CShapeForm::ID_FOLD_POSITION_SPIN, 0, 10);
                _pForm->SetSpinPosition(CShapeForm::ID_FOLD_POSITION_SPIN,
                                        static_cast<int>(foldable->GetFoldRelativePosition() * 10));
                _pForm->RefreshTable();
                _pForm->RefreshSteps();
            }
            break;
        case CShapeForm::FORM_ASSET:
            // An asset form whose window does not exist yet has no controls to fill, so it is
            // skipped altogether.
            if (_pForm->IsWindowCreated())
            {
                _pForm->SetShape(shape);
                if (auto* asset = dynamic_cast<JovEntities::JovShapeAsset*>(shape))
                {
                    _pForm->SetShapeName(asset->GetName());
                    _pForm->SetCheck(CShapeForm::ID_CHECK, asset->AreNormalsInversed());
                }
                _pForm->RefreshTable();
            }
            break;
        case CShapeForm::FORM_REVOLUTION:
            if (shape != nullptr)
                _pForm->SetShapeName(shape->GetName());
            // Refreshed even without a shape, so that the table does not go on showing the
            // previous one.
            _pForm->RefreshTable();
            break;
        case CShapeForm::FORM_EXTRUSION:
            if (auto* extrusion = dynamic_cast<JovEntities::JovShapeExtrusion*>(shape))
            {
                _pForm->SetShapeName(extrusion->GetName());
                _pForm->SetControlText(CShapeForm::ID_LENGTH, OneDecimal(extrusion->GetLength()));
                _pForm->SetCheck(CShapeForm::ID_CHECK, extrusion->AreExtremityClosed());
            }
            _pForm->RefreshTable();
            break;
        case CShapeForm::FORM_REPETITION:
            _pForm->FillRepetition(dynamic_cast<JovEntities::JovShapeRepetition*>(shape));
            break;
        }
        _pForm->SuspendNotifications(false);
    }
    FitWidthCenter();
}

std::string CJov3DViewShape::GetViewTitle() const
{
    std::string title = _pDocument != nullptr ? _pDocument->GetTitle() : std::string();
    // Cuts from the last dot only: title "a.b.ext" with a shape named "Lid" gives "a.b : Lid".
    if (const size_t dot = title.rfind('.'); dot != std::string::npos)
        title.erase(dot);
    if (_pShape != nullptr)
        title += " : " + _pShape->GetName();
    return title;
}

void CJov3DViewShape::DrawModel(CJovGraphicsOpenGL* renderer)
{
    if (_pShape != nullptr)
        _pShape->Draw(renderer, GetStrategy(), kIdentity, nullptr);
}

// False only when there is no shape. A shape that yields an invalid box still gets a unit cube, so
// the caller has something to fit the view to.
bool CJov3DViewShape::Bbox(double corners[8][3])
{
    if (_pShape == nullptr)
        return false;
    Bbox_3 box = _pShape->Bbox(GetStrategy(), kIdentity, nullptr);
    if (!JovBasics::BboxHelpers::IsValid(box))
    {
        Journal::CGlobalLog::writeLog(kSource, 0, "CJov3DViewShape::Bbox", nsCLog::WARNING,
                                      "Invalid bounding box -> forcing unit size bounding box");
        box = Bbox_3(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5);
    }
    JovBasics::BboxHelpers::BBox_3ToArray(box, corners);
    return true;
}

void CJov3DViewShape::ClearCaches()
{
    if (_pShape == nullptr)
        return;
    // This view's own lists stay, as in the assembly view.
    _pShape->ClearCacheExcept(&_renderer);
    // A repetition's inner shape is a shape with caches of its own, so it is cleared by a separate
    // call that spares the same renderer.
    if (auto* repetition = dynamic_cast<JovEntities::JovShapeRepetition*>(_pShape))
        if (repetition->GetInnerShape() != nullptr)
            repetition->GetInnerShape()->ClearCacheExcept(&_renderer);
}

// Flattens a foldable shape, as currently rotated and folded, into 2D segments. Algorithm 0
// returns the edges as gathered; algorithm 1 passes triangles through a BSP tree, which works out
// the segments when it is drawn. Another algorithm, or a shape that is not foldable, gives an
// empty list.
std::vector<Segment_2> CJov3DViewShape::GenerateProjectedWireframe(int algorithm, int triangleOption, bool flag)
{
    auto* foldable = dynamic_cast<const JovEntities::JovShapeFoldable*>(_pShape);
    if (foldable == nullptr || (algorithm != 0 && algorithm != 1))
        return {};
    if (algorithm == 0)
    {
        JovEntities::JovFaceVisitorGatherEdges edges;
        foldable->ProcessFaceVisitor(&edges, GetViewRotation(), GetStrategy(), nullptr, nullptr);
        return edges.GetSegments();
    }
    JovEntities::JovFaceVisitorGatherTriangles triangles(!flag, triangleOption == 1);
    foldable->ProcessFaceVisitor(&triangles, GetViewRotation(), GetStrategy(), nullptr, nullptr);
    JovBasics::JovBSPTree tree(!flag, nullptr);
    tree.initialize();
    // The tree takes pointers, so each triangle is copied to the heap and not passed as an address
    // inside the gatherer's own list.
    for (const CGAL::Triangle_3Edges& triangle : triangles.GetTriangles())
        tree.insert(new CGAL::Triangle_3Edges(triangle));
    // The view rotation was already applied while gathering, so the eye can stay at a fixed point
    // far out on the z axis. The segments are read after this call because drawing produces them.
    tree.draw(Point_3(0, 0, 10000));
    return tree.getSegments();
}

void CJov3DViewShape::OnFactoryDestroyed(JovEntities::JovFactory* factory)
{
    // Cleared before the base class reacts, so that a repaint from there finds no shape to draw.
    _pShape = nullptr;
    CJov3DView::OnFactoryDestroyed(factory);
}

void CJov3DViewShape::OnEntityRemoved(JovEntities::JovFactory*, JovEntities::JovEntity* entity)
{
    if (entity != nullptr && entity == _pShape)
    {
        // Cleared before closing, since the frame may still paint or measure once more.
        _pShape = nullptr;
        CloseFrame();
    }
}
