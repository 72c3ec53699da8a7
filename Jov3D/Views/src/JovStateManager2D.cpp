/*
 * Ties the 2D view to the state machine: it passes refresh requests to the view, if there is one,
 * and tells listeners when the current state changes or quits.
 */
#include <Jov3DViews/JovStateManager2D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateDefault2D.h>

void JovStateManager2D::RefreshView()
{
    if (_pView != nullptr)
        _pView->RefreshView();
}

JovTools::JovState* JovStateManager2D::CreateDefaultState()
{
    return new JovStateDefault2D(JovStateDefault2D::kStateId);
}

void JovStateManager2D::RefreshOverlay()
{
    if (_pView != nullptr)
        _pView->RefreshOverlay();
}

QWidget* JovStateManager2D::GetCursorWidget() const { return _pView; }

void JovStateManager2D::ChangeState(JovTools::JovState* state)
{
    JovTools::JovStateManager::ChangeState(state);
    NotifyListeners();
}

void JovStateManager2D::ApplyQuit()
{
    // Read before the base call, which may reset the request.
    const bool quitting = QuitRequired();
    JovTools::JovStateManager::ApplyQuit();
    if (quitting)
        NotifyListeners();
}
