/*
 * Lets the user pick faces of a foldable shape and tells the animation page which one is chosen.
 * Initialize switches the shape view to the animation strategy and registers this state as the
 * renderer's drawing context. A pick or a miss then updates the stored face, which IsFaceSelected
 * answers from.
 */
#include <Jov3DViews/JovStateEditFoldableShape.h>

#include "SolidStateSupport.h"

#include <JovTools/JovStateManager.h>

#include <Jov3DViews/Jov3DViewShape.h>

#include <Jov3D/Jov3DStrings.h>

#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovGraphics.h>

namespace
{
constexpr int kClickAFace = 118;
} // namespace

// Taking null detaches this context, so the renderer keeps no pointer to a destroyed object.
JovStateDrawingContext::~JovStateDrawingContext() { TakeRenderer(nullptr); }

void JovStateDrawingContext::TakeRenderer(JovEntities::JovGraphics* renderer)
{
    // The former renderer is cleared only if it still points here; another context may have
    // registered since, and that one must stay.
    if (_pRenderer != nullptr && _pRenderer->GetDrawingContext() == this)
        _pRenderer->SetDrawingContext(nullptr);
    _pRenderer = renderer;
    if (renderer != nullptr)
        renderer->SetDrawingContext(this);
}

JovStateEditFoldableShape::JovStateEditFoldableShape(CShapeAnimationPage* page)
    : JovStateDefaultWPicking3D(0), _pPage(page)
{
}

void JovStateEditFoldableShape::Initialize(JovTools::JovStateManager* manager)
{
    JovStateDefaultWPicking3D::Initialize(manager);
    StartPicking(true, false);
    StartPicking(false, true);
    if (CJov3DViewShape* view = SolidStateSupport::ShapeViewOf(manager))
    {
        view->SetStrategy(CJov3DViewShape::STRATEGY_ANIMATION);
        TakeRenderer(&view->GetRenderer());
    }
}

// Gives the page only while the view's strategy is of type ANIMATION_FOLDABLE, and null otherwise,
// so picks under another strategy don't reach it.
CShapeAnimationPage* JovStateEditFoldableShape::PageToTell(JovTools::JovStateManager* manager) const
{
    CJov3DView* view = SolidStateSupport::ViewOf(manager);
    const JovEntities::JovFoldingStrategy* strategy = view != nullptr ? view->GetStrategy() : nullptr;
    return strategy != nullptr && strategy->GetType() == JovEntities::JovFoldingStrategy::ANIMATION_FOLDABLE ? _pPage
                                                                                                             : nullptr;
}

void JovStateEditFoldableShape::OnPick(JovTools::JovStateManager* manager, JovEntities::JovEntity*, unsigned int name)
{
    // Stored before the checks, so the new face counts as selected even when there is no view or
    // strategy.
    _selectedFace = name;
    CJov3DView* view = SolidStateSupport::ViewOf(manager);
    if (view == nullptr || view->GetStrategy() == nullptr)
        return;
    manager->RefreshView();
    if (CShapeAnimationPage* page = PageToTell(manager))
        page->SetSelectedFace(static_cast<int>(name));
}

void JovStateEditFoldableShape::OnNoPick(JovTools::JovStateManager* manager, unsigned int, unsigned int)
{
    // The cast turns -1 into the largest unsigned value, which stands for no face. IsFaceSelected
    // casts its int the same way before comparing.
    _selectedFace = static_cast<unsigned int>(-1);
    if (CShapeAnimationPage* page = PageToTell(manager))
        page->SetSelectedFace(-1);
}

std::string JovStateEditFoldableShape::GetStatusText() const
{
    return LoadJov3DString(kClickAFace).value_or(std::string());
}

bool JovStateEditFoldableShape::IsFaceSelected(const JovEntities::JovShapeFoldable*, const int& faceId) const
{
    return _pPage != nullptr && static_cast<unsigned int>(faceId) == _selectedFace;
}
