/*
 * Turns a group of the drawing into a foldable shape through a dialog followed by mouse clicks.
 * Initialize asks for the group and the tolerances and runs the topology builder over the drawing;
 * the builder then stays in _builder between events. In phase 0 a click picks the connected part
 * to fold. If the part's creases form closed loops, phase 1 begins: Draw marks one loop and each
 * click on a crease of it cuts that crease, until no loop is left. Finish then builds the shape,
 * opens its view, drops the builder and quits.
 */
#include <Jov3DFrames/JovStateCreateFoldable2D.h>

#include "ShapeStateSupport.h"

#include <Jov3DWidgets/DlgSelectGroup.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateManager2D.h>

#include <Jov3D/DefaultMaterial.h>
#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldRuleBreak.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovVisitorSelect.h>
#include <JovTools/JovVisitorTopologyBuilder.h>

#include <Journal/CGlobalLog.h>

#include <QDialog>
#include <QPoint>

#include <cmath>
#include <exception>

namespace
{
const char* const kInitialize = "JovStateCreateFoldable2D::Initialize";
const char* const kLButtonDown = "JovStateCreateFoldable2D::OnLButtonDown";
// Numbers of the messages fetched through Text: the prompt of phase 0, the prompt of phase 1, and
// the notice for a click that hits no part.
constexpr int kBaseFaceText = 109;
constexpr int kCutLoopText = 103;
constexpr int kNoPartText = 114;
// The crease pick is this many pixels wide, whatever the zoom.
constexpr int kPickHalfWidth = 3;
// The loop's creases while the user chooses the one to cut.
constexpr unsigned long kLoopColour = 0x0000FF00;
constexpr float kLoopPenWidth = 2.0f;
// Off by default: the builder writes its dumps (into a private folder of its own) only when
// this "Settings" value is 1.
const char* const kDebugKey = "TopologyBuilderDebug";

// A number without a string gives an empty text, so callers need no test of their own.
std::string Text(int number) { return LoadJov3DString(number).value_or(std::string()); }

JovEntities::JovShapeFoldable::enuFluteDir FluteDirection()
{
    // The shape's own default, as the preference page shows it; an unknown value takes it too.
    const int value =
        ShapeStates::IntegerSetting("DefaultFluteDir", JovEntities::JovShapeFoldable::FLUTE_RUNNING_LENGTH);
    // The range test has to come before the cast, since the setting is a plain integer that may
    // hold anything.
    if (value < JovEntities::JovShapeFoldable::FLUTE_RUNNING_LENGTH || value > JovEntities::JovShapeFoldable::FLUTE_Y)
        return JovEntities::JovShapeFoldable::FLUTE_RUNNING_LENGTH;
    return static_cast<JovEntities::JovShapeFoldable::enuFluteDir>(value);
}

// Every bitmap of the drawing, of every group, as one exterior texture item each.
void AddBitmapTextures(JovEntities::JovFactory& factory, JovEntities::JovShapeFoldable& shape)
{
    JovEntities::JovVisitorSelect select;
    factory.ProcessVisitor(
        &select, JovEntities::JovFilter(new JovEntities::JovConditionCode(JovEntities::JovEntity::CODE_BITMAP)));
    // Without a bitmap the shape gets no wrapper at all, rather than an empty one.
    if (select.GetEntities().empty())
        return;
    JovEntities::JovTextureWrapperMulti* wrapper = JovEntities::JovTextureWrapperMulti::Instantiate();
    if (wrapper == nullptr)
        return;
    wrapper->SetTextureType(JovEntities::JovTextureWrapperBase::TEXTURE_FILL);
    for (JovEntities::JovEntity* entity : select.GetEntities())
    {
        const auto* bitmap = dynamic_cast<const JovEntities::JovBitmap*>(entity);
        if (bitmap == nullptr)
            continue;
        // Each item takes its size, position and angle from the bitmap, so the picture lies on the
        // shape where it lay in the drawing. The image is cloned for the factory, and a bitmap
        // without an image still gives an item.
        auto* item = new JovEntities::JovTextureItem();
        wrapper->AddTextureItem(item);
        item->SetDimensions(bitmap->GetWidth(), bitmap->GetHeight());
        item->SetPosition(bitmap->GetPosition(), bitmap->GetAngle());
        if (bitmap->GetImage() != nullptr)
            item->SetImage(bitmap->GetImage()->Clone(&factory));
    }
    shape.SetTexture(CGAL::eSide::EXTERIOR, wrapper);
}
} // namespace

JovStateCreateFoldable2D::JovStateCreateFoldable2D(const int& stateId) : JovStateDefault2D(stateId)
{
    JOV_LOG(nsCLog::INFO, "JovStateCreateFoldable2D::JovStateCreateFoldable2D", "Constructor JovStateCreateFoldable2D");
}

JovStateCreateFoldable2D::~JovStateCreateFoldable2D()
{
    JOV_LOG(nsCLog::INFO, "JovStateCreateFoldable2D::~JovStateCreateFoldable2D", "Destructor JovStateCreateFoldable2D");
}

// The state stays active only when there is a document with at least one group and the user
// accepts the dialog; each of the other ways out quits at once. On success it returns with the
// builder already run, and the rest happens in OnLButtonDown.
void JovStateCreateFoldable2D::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefault2D::Initialize(manager);
    CJov2DView* view = ShapeStates::ViewOf(manager);
    CJov3DDoc* document = ShapeStates::DocumentOf(manager);
    if (document == nullptr)
    {
        Quit(manager);
        return;
    }
    const std::vector<const JovEntities::JovGroup*> groups = ShapeStates::ListGroups(*document);
    if (groups.empty())
    {
        Quit(manager);
        return;
    }
    // The validator and the group list are lent to the dialog by address and must outlive exec.
    JovEntities::JovNameValidator validator(&document->GetFactory(), nullptr);
    CDlgSelectGroup dialog(manager, this, view);
    dialog.m_showOptions = true;
    dialog.m_groups = &groups;
    dialog.m_nameValidator = &validator;
    // Read for this run only: what the user changes is not written back.
    dialog.m_toleranceDistance = ShapeStates::DecimalSetting("TolDistance", "0.3");
    dialog.m_toleranceAngle = ShapeStates::DecimalSetting("TolAngle", "0.5");
    dialog.m_defaultFoldingAngle = ShapeStates::DecimalSetting("DefaultFoldAngle", "90.0");
    dialog.m_thickness = ShapeStates::DecimalSetting("Thickness", "1.0");
    if (dialog.exec() != QDialog::Accepted)
    {
        Quit(manager);
        return;
    }
    // These three values are kept in members because BuildShape needs them at a later click, when
    // the dialog is gone.
    _partName = dialog.m_partName;
    _defaultFoldAngle = dialog.m_defaultFoldingAngle;
    _thickness = dialog.m_thickness;
    SetStatusMessage(manager, Text(kBaseFaceText));
    ResetCursorKind();
    UpdateCursor(true);
    try
    {
        _builder = std::make_unique<JovTools::JovVisitorTopologyBuilder>(1.0, 0.01);
        _builder->SetTolDistance(dialog.m_toleranceDistance);
        // The dialog gives degrees and the builder gets radians: 2 * asin(1) is pi, so the default
        // 0.5 becomes 0.5 * pi / 180, about 0.0087.
        _builder->SetTolAngle(dialog.m_toleranceAngle * 2.0 * std::asin(1.0) / 180.0);
        _builder->SetInitialReferential(
            static_cast<JovEntities::JovShape::enuOffset>(dialog.m_useBoundingBoxCenter ? 2 : 0));
        _builder->SetAllowFaceLoopDetection(true);
        _builder->SetDebug(ShapeStates::IntegerSetting(kDebugKey, 0) == 1);
        // The progress object is tied to the builder before the run starts and lives until the end
        // of the block, so it covers the whole of ProcessVisitor.
        ShapeStates::JobProgress progress(*_builder);
        document->GetFactory().ProcessVisitor(_builder.get(), ShapeStates::GroupFilter(dialog.m_chosenGroup));
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, kInitialize, std::string("Exception (") + kInitialize + ") : " + e.what());
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, kInitialize, std::string("Unknown exception (") + kInitialize + ")");
    }
}

void JovStateCreateFoldable2D::OnMouseMove(JovTools::JovStateManager* manager, unsigned int, unsigned int, unsigned int)
{
    TakeCursorHost(manager);
    // The prompt is renewed only in phase 0; in phase 1 the request to cut a loop has to stay.
    if (_phase == 0)
    {
        ClearStatusMessage();
        SetStatusMessage(manager, Text(kBaseFaceText));
    }
    ResetCursorKind();
    UpdateCursor(true);
}

void JovStateCreateFoldable2D::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int, unsigned int x,
                                             unsigned int y)
{
    // A builder that is absent or did not end well has no faces to pick, so the click is ignored.
    // This also covers a run that threw in Initialize, where the exception is only logged.
    if (!_builder || !_builder->EndedSuccessfully())
        return;
    auto* manager2D = dynamic_cast<JovStateManager2D*>(manager);
    if (manager2D == nullptr || manager2D->GetRenderer() == nullptr)
        return;
    const CJovGraphicsGdiPlus& renderer = *manager2D->GetRenderer();
    const int px = static_cast<int>(x);
    const int py = static_cast<int>(y);
    const Point_2 point = renderer.ConvertMouseCoordinates(QPoint(px, py));
    // The tolerance is the drawing width between px - 3 and px + 3, six pixels in all. At 0.5
    // drawing units per pixel it is 3.0, and it shrinks as the user zooms in.
    const double tolerance = renderer.ConvertMouseCoordinates(QPoint(px + kPickHalfWidth, py - kPickHalfWidth)).x() -
                             renderer.ConvertMouseCoordinates(QPoint(px - kPickHalfWidth, py + kPickHalfWidth)).x();
    try
    {
        if (_phase == 0)
        {
            // A miss leaves the phase at 0, so the user can click again. A part without fold loops
            // needs no cutting and goes straight to Finish.
            if (!_builder->FindConnectedSetOfFaces(point))
            {
                JOV_LOG(nsCLog::WARNING, kLButtonDown, Text(kNoPartText));
                CJov3DMessages::Get().ShowMessage(Text(kNoPartText), CJov3DMessages::Buttons::Ok);
            }
            else if (_builder->HasFoldLoops())
            {
                _phase = 1;
                SetStatusMessage(manager, Text(kCutLoopText));
                UpdateView(manager);
            }
            else
                Finish(manager);
        }
        else
        {
            // The loop is asked from the builder anew at each click. The reference must not be
            // used once UpdateFaceLoopCollector or Finish has run, because the first collects the
            // loops again and the second destroys the builder.
            const JovEntities::JovFaceLoop& loop = _builder->GetFirstFaceLoop();
            if (JovEntities::JovFold* fold = loop.PickFold(point, tolerance))
            {
                // The break rule is what opens the loop at this crease. The collector has to be
                // updated after it, or HasFoldLoops below would still answer for the creases as
                // they were before the cut.
                fold->SetFoldRule(new JovEntities::JovFoldRuleBreak(loop, fold));
                _builder->UpdateFaceLoopCollector();
            }
            if (_builder->HasFoldLoops())
                UpdateView(manager);
            else
                Finish(manager);
        }
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, kLButtonDown, std::string("Exception: ") + e.what());
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, kLButtonDown, "Unknown exception");
    }
    ShapeStates::ShowAllGroups(this, manager);
}

void JovStateCreateFoldable2D::Finish(JovTools::JovStateManager* manager)
{
    // BuildShape reads _builder, so the reset has to follow it.
    JovEntities::JovShapeFoldable* shape = BuildShape(manager);
    if (CJov3DDoc* document = ShapeStates::DocumentOf(manager))
        document->ShowShapeView(shape);
    _builder.reset();
    Quit(manager);
}

// Returns null when there is no document or the builder makes no shape. Materials and fold
// position are set on the builder before CreateShapeFoldable, while the flute direction and the
// bitmap textures are set on the finished shape.
JovEntities::JovShapeFoldable* JovStateCreateFoldable2D::BuildShape(JovTools::JovStateManager* manager)
{
    CJov3DDoc* document = ShapeStates::DocumentOf(manager);
    if (document == nullptr)
        return nullptr;
    using Material = JovEntities::JovMaterial;
    const Material exterior = DefaultMaterialOr("FoldableExt", Material::POLISHED_COPPER);
    const Material interior = DefaultMaterialOr("FoldableInt", Material::POLISHED_BRONZE);
    const Material edges = DefaultMaterialOr("FoldableEdges", Material::BRASS);
    const double foldPosition = ShapeStates::DecimalSetting("FoldPosition", "0.5");
    _builder->SetDefaultMaterials(exterior, interior, edges);
    _builder->SetDefaultFoldPosition(_thickness, foldPosition);
    JovEntities::JovShapeFoldable* shape = _builder->CreateShapeFoldable(1, _defaultFoldAngle, _thickness, _partName);
    if (shape == nullptr)
        return nullptr;
    shape->SetFluteDir(FluteDirection());
    AddBitmapTextures(document->GetFactory(), *shape);
    return shape;
}

void JovStateCreateFoldable2D::Draw(JovEntities::JovGraphics* renderer) const
{
    // Nothing is drawn outside phase 1. The loop drawn is the one from GetFirstFaceLoop, the same
    // that OnLButtonDown picks from, so the marked creases are exactly those a click can cut.
    if (_phase != 1 || !_builder || !_builder->HasFoldLoops() || renderer == nullptr)
        return;
    for (const JovEntities::JovFold* fold : _builder->GetFirstFaceLoop().ToFoldLoop())
    {
        if (fold == nullptr)
            continue;
        renderer->SetPen(kLoopColour, kLoopPenWidth, JovEntities::JovGraphics::PenStyleSolid);
        const Segment_2 segment = fold->ToSegment();
        renderer->DrawSegment2D(segment.source(), segment.target());
    }
}

std::string JovStateCreateFoldable2D::GetStatusText() const { return _statusMessage; }
