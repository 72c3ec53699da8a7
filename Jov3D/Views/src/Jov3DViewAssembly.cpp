/*
 * Shows one assembly of the document in a 3D view and animates it through a strategy object that
 * is created with the first update. The assembly is looked up by id in the document's factory each
 * time it is needed, while a separate pointer remembers the object the view is attached to as a
 * listener. Drawing and measuring both send a visitor through the assembly with the current
 * strategy. Notifications about assemblies, solids and dimensions come back here and lead to a
 * repaint, a refit, a detach or the closing of the frame.
 */
#include <Jov3DViews/Jov3DViewAssembly.h>

#include <Jov3DViews/JovStateEditSolids.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <Jov3D/Jov3DDoc.h>

#include <JovFactory/JovAVisitorBoundingBox.h>
#include <JovFactory/JovAVisitorDrawing.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovConditionIsType.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>
#include <JovTools/JovVisitorClearCache.h>

#include <JovBasics/BboxHelpers.h>

#include <Journal/CGlobalLog.h>

namespace
{
const char* const kSource = "Jov3DViewAssembly";
const Aff_transformation_3 kIdentity(CGAL::IDENTITY);
} // namespace

CJov3DViewAssembly::CJov3DViewAssembly(CJov3DDoc* document, QWidget* parent) : CJov3DView(document, parent) {}

CJov3DViewAssembly::~CJov3DViewAssembly() { DetachFromAssembly(); }

JovEntities::JovAssembly* CJov3DViewAssembly::GetAssembly() const
{
    if (_pDocument == nullptr)
        return nullptr;
    // Never another assembly in place of a removed one, and nothing made while drawing.
    for (JovEntities::JovAssembly* assembly : _pDocument->GetFactory().GetAssemblies())
        if (assembly != nullptr && assembly->GetId() == _assemblyId)
            return assembly;
    return nullptr;
}

JovStateManager3D* CJov3DViewAssembly::CreateStateManager() { return new JovStateManager3DGlobal(); }

void CJov3DViewAssembly::OnInitialUpdate()
{
    CJov3DView::OnInitialUpdate();
    JovEntities::JovAssembly* assembly = GetAssembly();
    // Made even when the id finds no assembly, so that FollowAssembly has a strategy to initialise
    // once an assembly with this id turns up.
    auto* strategy = new JovEntities::JovStrategyAnimationAssembly(assembly);
    SetStrategyOwned(strategy);
    if (assembly == nullptr)
        return;
    assembly->AttachListener(this);
    assembly->AttachListener(strategy);
    // Remembers exactly the object attached to above: DetachFromAssembly works from this pointer
    // and not from a new lookup, which could already give null or another object.
    _pListenedAssembly = assembly;
    strategy->Initialize(assembly);
    // The view opens on the first stored look position; the check keeps front() off an empty list.
    if (assembly->HasLookPositions())
        SetLookPosition(assembly->GetLookPositions().front().second);
}

// Moves the view to the object that now answers to the id, if it is not the one already listened
// to. With nothing to change it returns early, so GetAnimation can call it each time.
void CJov3DViewAssembly::FollowAssembly()
{
    JovEntities::JovAssembly* assembly = GetAssembly();
    auto* strategy = dynamic_cast<JovEntities::JovStrategyAnimationAssembly*>(GetStrategy());
    if (assembly == nullptr || assembly == _pListenedAssembly || strategy == nullptr)
        return;
    // Has to come before Initialize: detaching also releases the strategy, and in the other order
    // it would drop the assembly just given to it.
    DetachFromAssembly();
    assembly->AttachListener(this);
    _pListenedAssembly = assembly;
    strategy->Initialize(assembly);
}

// Null covers three cases for the caller: no strategy yet, a strategy of another type, or one that
// holds no assembly.
JovEntities::JovStrategyAnimationAssembly* CJov3DViewAssembly::GetAnimation()
{
    FollowAssembly();
    auto* strategy = dynamic_cast<JovEntities::JovStrategyAnimationAssembly*>(GetStrategy());
    return strategy != nullptr && strategy->GetAssembly() != nullptr ? strategy : nullptr;
}

// The cleared pointer at the end makes a second call do nothing, which matters because the
// destructor, OnDestroyView and the removal handlers can each get here for the same view.
void CJov3DViewAssembly::DetachFromAssembly()
{
    if (_pListenedAssembly == nullptr)
        return;
    _pListenedAssembly->DetachListener(this);
    // The strategy forgets the assembly too: it may outlive it (a closed frame goes later).
    if (auto* strategy = dynamic_cast<JovEntities::JovStrategyAnimationAssembly*>(GetStrategy()))
        strategy->Release();
    _pListenedAssembly = nullptr;
}

void CJov3DViewAssembly::OnDestroyView()
{
    CJov3DView::OnDestroyView();
    DetachFromAssembly();
}

void CJov3DViewAssembly::SizeGL(int width, int height)
{
    CJov3DView::SizeGL(width, height);
    FitWidthCenter();
}

void CJov3DViewAssembly::DrawModel(CJovGraphicsOpenGL* renderer)
{
    // Nothing before the initial update has made the strategy.
    JovEntities::JovAssembly* assembly = GetAssembly();
    if (assembly == nullptr || GetStrategy() == nullptr)
        return;
    JovEntities::JovAVisitorDrawing drawing(renderer, GetStrategy());
    assembly->ProcessVisitor(&drawing);
    if (GetStateManager() != nullptr)
        GetStateManager()->DrawState(renderer);
}

// False means there is nothing to measure, and the corners are then left unwritten. A visitor that
// collected no valid box also gives false, whereas a box that fails the helper's check is replaced
// by a unit cube around the origin and reported as a success.
bool CJov3DViewAssembly::Bbox(double corners[8][3])
{
    JovEntities::JovAssembly* assembly = GetAssembly();
    if (assembly == nullptr || GetStrategy() == nullptr)
        return false;
    JovEntities::JovAVisitorBoundingBox visitor(GetStrategy(), kIdentity);
    assembly->ProcessVisitor(&visitor);
    if (!visitor.isValid())
    {
        Journal::CGlobalLog::writeLog(kSource, 0, "CJov3DViewAssembly::Bbox", nsCLog::ERROR, "Invalid bounding box");
        return false;
    }
    Bbox_3 box = visitor.getBox();
    if (!JovBasics::BboxHelpers::IsValid(box))
    {
        Journal::CGlobalLog::writeLog(kSource, 0, "CJov3DViewAssembly::Bbox", nsCLog::WARNING,
                                      "Invalid bounding box -> forcing unit size bounding box");
        box = Bbox_3(-0.5, -0.5, -0.5, 0.5, 0.5, 0.5);
    }
    JovBasics::BboxHelpers::BBox_3ToArray(box, corners);
    return true;
}

void CJov3DViewAssembly::ClearCaches()
{
    if (_pDocument == nullptr)
        return;
    // The lists this view's renderer recorded are its own and current: rebuilding them would
    // cost the first click a recording of every drawing mode of the whole design.
    JovTools::JovVisitorClearCache visitor(&_renderer);
    static_cast<const JovEntities::JovFactoryBase&>(_pDocument->GetFactory())
        .ProcessVisitor(&visitor, JovEntities::JovFilter(new JovEntities::JovConditionIsType()));
}

void CJov3DViewAssembly::OnFactoryDestroyed(JovEntities::JovFactory* factory)
{
    // The assemblies still stand: the view and the strategy leave them before they go.
    DetachFromAssembly();
    // Dropped only after the detach, which still reads GetStrategy() to release it from the
    // assembly.
    SetStrategyOwned(nullptr);
    CJov3DView::OnFactoryDestroyed(factory);
}

void CJov3DViewAssembly::OnEntityRemoved(JovEntities::JovFactory*, JovEntities::JovEntity*) { update(); }

void CJov3DViewAssembly::OnAssemblyRemoved(JovEntities::JovFactory*, JovEntities::JovAssembly* assembly)
{
    // The factory reports the removal of other assemblies too; those leave this view open.
    if (assembly == nullptr || assembly->GetId() != _assemblyId)
        return;
    DetachFromAssembly();
    CloseFrame();
}

void CJov3DViewAssembly::OnSolidAdded(JovEntities::JovAssembly*, JovEntities::JovSolid*) { FitWidthCenter(); }

void CJov3DViewAssembly::OnSolidRemoved(JovEntities::JovAssembly*, JovEntities::JovSolid* solid)
{
    update();
    // Only the solid editing state is told, since it may be working on the solid that goes; with
    // another state current the repaint is enough.
    if (GetStateManager() != nullptr)
        if (auto* state = dynamic_cast<JovStateEditSolids*>(GetStateManager()->GetCurrentState()))
            state->OnSolidRemoved(GetStateManager(), solid);
}

void CJov3DViewAssembly::OnDimensionAdded(JovEntities::JovDimension*) { update(); }

void CJov3DViewAssembly::OnDimensionRemoved(JovEntities::JovDimension*) { update(); }

void CJov3DViewAssembly::OnStepAdded(const unsigned int&, const unsigned int&) {}

void CJov3DViewAssembly::OnStepRemoved(const unsigned int&, const unsigned int& step)
{
    // The callback is optional and gets the step number less one: step 3 is passed as 2. The cast
    // to int comes before the subtraction, so step 0 gives -1 and not a huge unsigned value.
    if (onStepRemoved)
        onStepRemoved(static_cast<int>(step) - 1);
}
