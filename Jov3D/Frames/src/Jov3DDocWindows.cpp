// The document's window operations: they need the windows, so they live with them.
#include <Jov3DFrames/DocWindows.h>

#include "PageSupport.h"

#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/DlgEditDimension.h>
#include <Jov3DFrames/FormViewPlayer.h>
#include <Jov3DFrames/FormViews.h>
#include <Jov3DFrames/Jov3DDocManager.h>
#include <Jov3DFrames/Jov3DDocTemplate.h>
#include <Jov3DFrames/SplitFrame3D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/Jov3DViewAssembly.h>
#include <Jov3DViews/Jov3DViewShape.h>
#include <Jov3DViews/JovStateEditSolids.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DMessages.h>
#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovConditionIsSolid.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>
#include <JovTools/JovVisitorSetEntitySelected.h>

#include <Journal/CGlobalLog.h>

#include <QMdiArea>
#include <QMdiSubWindow>

#include <exception>

namespace
{
constexpr int kCompositeMessage = 158;

// The text up to, not including, its last '.'; empty without a '.'.
using PageSupport::Stem;

// The name the design's windows show: the text without its extension, or all of it when it has
// none (the title of a new design).
std::string Shown(const std::string& text)
{
    const std::string stem = Stem(text);
    return stem.empty() ? text : stem;
}

// Starts at the view itself, so a view that is its own MDI window is found too. A null view, or
// one outside an MDI window, gives null.
QMdiSubWindow* FrameOf(QWidget* view)
{
    for (QWidget* widget = view; widget != nullptr; widget = widget->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(widget))
            return frame;
    return nullptr;
}

// Null both when there is no manager and when the template is not registered. CreateViewFrame
// accepts that null, so callers can pass the result straight on.
CJov3DDocTemplate* Template(int resourceId)
{
    CJov3DDocManager* manager = CJov3DDocManager::Get();
    return manager != nullptr ? manager->GetTemplate(resourceId) : nullptr;
}

void SetFrameTitle(QMdiSubWindow* frame, const std::string& title)
{
    if (frame != nullptr)
        frame->setWindowTitle(QString::fromStdString(title));
}

// The template of a shape's window by its code; 0 for a code without one.
int ShapeTemplate(JovEntities::JovEntity::enuCode code)
{
    using E = JovEntities::JovEntity;
    switch (code)
    {
    case E::CODE_SHAPE_FOLDABLE:
        return CJov3DDocManager::kFoldableTemplate;
    // Tessellated shapes and assets share one kind of window.
    case E::CODE_SHAPE_TESSELLATED:
    case E::CODE_SHAPE_ASSET:
        return CJov3DDocManager::kAssetTemplate;
    case E::CODE_SHAPE_REVOLUTION:
        return CJov3DDocManager::kRevolutionTemplate;
    case E::CODE_SHAPE_EXTRUSION:
        return CJov3DDocManager::kExtrusionTemplate;
    case E::CODE_SHAPE_REPETITION:
        return CJov3DDocManager::kRepetitionTemplate;
    default:
        return 0;
    }
}
} // namespace

// Creates and initialises in one step, for windows that need nothing set in between. The assembly
// windows need their id first and therefore make the two calls themselves.
QMdiSubWindow* CreateViewFrame(CJov3DDocTemplate* docTemplate, CJov3DDoc* document)
{
    if (docTemplate == nullptr || document == nullptr)
        return nullptr;
    QMdiSubWindow* frame = docTemplate->CreateNewFrame(document);
    if (frame != nullptr)
        docTemplate->InitialUpdateFrame(frame, document, true);
    return frame;
}

void BringFrameToFront(QWidget* view)
{
    QMdiSubWindow* frame = FrameOf(view);
    if (frame == nullptr)
        return;
    if (QMdiArea* area = frame->mdiArea())
        area->setActiveSubWindow(frame);
}

// Shows an existing 2D view again instead of opening a second one. A new window is named after the
// flat design's file if there is one, otherwise after the title: "box.des3" gives "box : 2D".
void CJov3DDoc::OnShow2DView()
{
    for (QWidget* view : _views)
        if (dynamic_cast<CJov2DView*>(view) != nullptr)
        {
            BringFrameToFront(view);
            return;
        }
    if (QMdiSubWindow* frame = CreateViewFrame(Template(CJov3DDocManager::k2DTemplate), this))
        SetFrameTitle(frame, Shown(_flatDesignPath.empty() ? _title : _flatDesignPath) + " : 2D");
}

void CJov3DDoc::ShowAssemblyView(JovEntities::JovAssembly* assembly) { GetAssemblyView(assembly); }

// Finds the view that shows this assembly or opens a window for it, so calling it twice does not
// make two. Null comes back for a null assembly or when the window cannot be made.
CJov3DViewAssembly* CJov3DDoc::GetAssemblyView(JovEntities::JovAssembly* assembly)
{
    if (assembly == nullptr)
        return nullptr;
    for (QWidget* view : _views)
        if (auto* assemblyView = dynamic_cast<CJov3DViewAssembly*>(view);
            assemblyView != nullptr && assemblyView->GetAssembly() == assembly)
        {
            assemblyView->FollowAssembly();
            BringFrameToFront(view);
            return assemblyView;
        }
    CJov3DDocTemplate* docTemplate = Template(CJov3DDocManager::kAssemblyTemplate);
    if (docTemplate == nullptr)
        return nullptr;
    auto* frame = dynamic_cast<CSplitFrameAssembly*>(docTemplate->CreateNewFrame(this));
    if (frame == nullptr)
        return nullptr;
    // The view's strategy is made for its assembly when it is initialised: the id comes first.
    CJov3DViewAssembly* view = frame->GetViewAssembly();
    view->SetAssemblyId(assembly->GetId());
    docTemplate->InitialUpdateFrame(frame, this, true);
    view->FitWidthCenter();
    // Uses Stem and not Shown, so a title without an extension is left out altogether. "box.des3"
    // with an assembly named Door gives "box : Door", while a new design titled "Jov3D1" gives
    // just "Door". Set last, because InitialUpdateFrame writes its own title.
    const std::string stem = Stem(_title);
    SetFrameTitle(frame, stem + (stem.empty() ? "" : " : ") + assembly->GetName());
    return view;
}

// A shape that is already shown gets its window raised. Otherwise the kind of shape decides the
// template; a composite has no window and gets a message instead, and a code without a template
// does nothing.
void CJov3DDoc::ShowShapeView(JovEntities::JovShape* shape)
{
    if (shape == nullptr)
        return;
    for (QWidget* view : _views)
        if (auto* shapeView = dynamic_cast<CJov3DViewShape*>(view);
            shapeView != nullptr && shapeView->GetShape() == shape)
        {
            BringFrameToFront(view);
            return;
        }
    const JovEntities::JovEntity::enuCode code = shape->GetCode();
    if (code == JovEntities::JovEntity::CODE_SHAPE_COMPOSITE)
    {
        CJov3DMessages::Get().ShowMessage(LoadJov3DString(kCompositeMessage).value_or(std::string()),
                                          CJov3DMessages::Buttons::Ok);
        return;
    }
    if (const int resourceId = ShapeTemplate(code); resourceId != 0)
        CreateShapeFrame(Template(resourceId), shape);
}

// Here the order differs from the assembly window: the view is initialised first and receives its
// shape afterwards. The title is then written over the one from the initialisation. A null shape
// is allowed and leaves the name part empty.
QMdiSubWindow* CJov3DDoc::CreateShapeFrame(CJov3DDocTemplate* docTemplate, JovEntities::JovShape* shape)
{
    QMdiSubWindow* frame = CreateViewFrame(docTemplate, this);
    if (frame == nullptr)
        return nullptr;
    if (auto* split = dynamic_cast<CSplitFrame3D*>(frame))
        if (auto* view = dynamic_cast<CJov3DViewShape*>(split->GetActiveView()))
            view->SetShape(shape);
    SetFrameTitle(frame, Shown(_title) + " : " + (shape != nullptr ? shape->GetName() : std::string()));
    return frame;
}

// Filters by kind before calling ShowShapeView, so a composite is passed over without the message
// it would bring there. The views are redrawn in any case, also for a null shape. Exceptions end
// in the log and do not reach the caller.
void CJov3DDoc::EditShape(JovEntities::JovShape* shape)
{
    using E = JovEntities::JovEntity;
    try
    {
        if (shape != nullptr)
            switch (shape->GetCode())
            {
            case E::CODE_SHAPE_FOLDABLE:
            case E::CODE_SHAPE_TESSELLATED:
            case E::CODE_SHAPE_ASSET:
            case E::CODE_SHAPE_REVOLUTION:
            case E::CODE_SHAPE_EXTRUSION:
            case E::CODE_SHAPE_REPETITION:
                ShowShapeView(shape);
                break;
            default:
                break;
            }
        for (QWidget* view : _views)
            view->update();
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, "CJov3DDoc::EditShape", std::string("Exception (CJov3DDoc::EditShape) : ") + e.what());
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, "CJov3DDoc::EditShape", "Unknown exception (CJov3DDoc::EditShape)");
    }
}

// Makes one solid the selected one across the design and then tells the assembly window about it.
// The same visitor and filter serve both walks, so solids are treated alike whether the factory or
// an assembly reaches them.
void CJov3DDoc::SelectSolidInView(JovEntities::JovSolid* solid, CJov3DViewAssembly* view)
{
    JovTools::JovVisitorSetEntitySelected select(solid);
    const JovEntities::JovFilter solids(new JovEntities::JovConditionIsSolid());
    _factory->ProcessVisitor(&select, solids);
    // The factory's walk does not reach into the assemblies, which hold the solids.
    for (JovEntities::JovAssembly* assembly : _factory->GetAssemblies())
        for (JovEntities::JovSolid* other : assembly->GetSolids())
            if (solids.Accept(other))
                select.Process(other);
    // The player panel follows the selection as well. A null view finds no frame, and the step is
    // skipped.
    if (auto* frame = dynamic_cast<CSplitFrameAssembly*>(FrameOf(view)))
        frame->GetPlayer()->SetSolid(solid);
    if (view != nullptr && view->GetStateManager() != nullptr)
        if (auto* state = dynamic_cast<JovStateEditSolids*>(view->GetStateManager()->GetCurrentState()))
            state->SelectSolid(view->GetStateManager(), solid);
}

// Copies the dimension into a dialog and writes it back only after the user accepts, so Cancel
// leaves it untouched. The view's animation is required because it supplies the highest and the
// current step.
void CJov3DDoc::EditDimension(JovEntities::JovDimension* dimension, CJov3DViewAssembly* view)
{
    if (dimension == nullptr || view == nullptr)
        return;
    JovEntities::JovStrategyAnimation* animation = view->GetAnimation();
    if (animation == nullptr)
        return;
    CDlgEditDimension dialog(view);
    const int shownStep = dimension->GetStepShown();
    dialog.m_name = dimension->GetName();
    dialog.m_textKind = dimension->GetTextType();
    dialog.m_highestStep = animation->GetMaxStep();
    // A shown step of -1 means that the dimension is not tied to one step. With -1 and the
    // animation at step 3, the dialog offers 3 with the box unticked, and accepting that writes -1
    // back. With 5 it offers 5 with the box ticked.
    dialog.m_step = shownStep == -1 ? animation->GetCurrentStep() : shownStep;
    dialog.m_displayDecimals = dimension->ShowDecimals() ? 1 : 0;
    dialog.m_showOnlyAtStep = shownStep != -1;
    dialog.m_colour = dimension->GetColor();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // An exception is logged, and the values set before it stay applied. A refused name therefore
    // still leaves the new colour, step and text type in place.
    try
    {
        dimension->SetTextType(static_cast<JovEntities::JovDimension::enuTextType>(dialog.m_textKind));
        // ShowDecimals returns a reference, so the same call reads the flag above and writes it
        // here.
        dimension->ShowDecimals() = dialog.m_displayDecimals == 1;
        dimension->SetStepShown(dialog.m_showOnlyAtStep ? dialog.m_step : -1,
                                static_cast<unsigned int>(animation->GetMaxStep()));
        dimension->SetColor(dialog.m_colour);
        // The plain setters above tell nobody: the dimension tells its design once.
        dimension->SetModified(true);
        // Last: a name the design refuses throws and leaves the dimension its old name.
        dimension->SetName(dialog.m_name);
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, "CJov3DDoc::EditDimension",
                std::string("Exception (CJov3DDoc::EditDimension) : ") + e.what());
    }
}
