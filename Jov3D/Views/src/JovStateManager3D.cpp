/*
 * Ties a 3D view to its current state, forwarding drawing to the state and redraws to the view,
 * and tells listeners about state changes. The derived managers differ here only in the default
 * state they create, which decides what a view does when no other tool is active.
 */
#include <Jov3DViews/JovStateManager3D.h>

#include <Jov3DViews/Jov3DView.h>
#include <Jov3DViews/JovStateDefault3D.h>
#include <Jov3DViews/JovStateEditFoldableShape.h>
#include <Jov3DViews/JovStateEditSolids.h>

void JovStateManager3D::RefreshView()
{
    // Qt's update only queues a repaint, so several calls in one event lead to one drawing.
    if (_pView != nullptr)
        _pView->update();
}

JovTools::JovState* JovStateManager3D::CreateDefaultState() { return new JovStateDefaultWPicking3D(0); }

void JovStateManager3D::DrawStateMessage(JovEntities::JovGraphics* renderer)
{
    if (GetCurrentState() != nullptr)
        GetCurrentState()->DrawMessage(renderer);
}

void JovStateManager3D::DrawState(JovEntities::JovGraphics* renderer)
{
    if (GetCurrentState() != nullptr)
        GetCurrentState()->Draw(renderer);
}

QWidget* JovStateManager3D::GetCursorWidget() const { return _pView; }

JovTools::JovState* JovStateManager3DGlobal::CreateDefaultState() { return new JovStateEditSolids(); }

JovTools::JovState* JovStateManager3DShape::CreateDefaultState() { return new JovStateEditFoldableShape(); }

void JovStateManager3D::ChangeState(JovTools::JovState* state)
{
    JovTools::JovStateManager::ChangeState(state);
    NotifyListeners();
}

void JovStateManager3D::ApplyQuit()
{
    // Asked before the base call, which may reset the request.
    const bool quitting = QuitRequired();
    JovTools::JovStateManager::ApplyQuit();
    if (quitting)
        NotifyListeners();
}
