/*
 * Deletes the 2D entities under the cursor on a left click, and shows by the selection marking
 * while the mouse moves whether a click would hit something. Both handlers ask the same
 * PickEntities2D, so the marking agrees with what a click at that spot takes.
 */
#include <Jov3DViews/JovStateDelete2D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateManager2D.h>

#include <Jov3D/CommandDelete.h>
#include <Jov3D/Jov3DDoc.h>
#include <Jov3D/Jov3DStrings.h>

void JovStateDelete2D::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                     unsigned int y)
{
    std::vector<JovEntities::JovEntity2D*> hit;
    auto* m = dynamic_cast<JovStateManager2D*>(manager);
    // Without a hit, a 2D manager or a document, the click goes on to the default state.
    if (!PickEntities2D(this, manager, x, y, hit) || m == nullptr || m->GetView()->GetDocument() == nullptr)
    {
        JovStateDefault2D::OnLButtonDown(manager, flags, x, y);
        return;
    }
    // The whole hit list goes into one command, so a click adds one step to the history.
    m->GetView()->GetDocument()->GetHistory().Run(new UNDO::CommandDelete(
        kStateId, m->GetFactory(), std::vector<JovEntities::JovEntity*>(hit.begin(), hit.end())));
    UpdateView(manager);
}

void JovStateDelete2D::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                   unsigned int y)
{
    std::vector<JovEntities::JovEntity2D*> hit;
    if (PickEntities2D(this, manager, x, y, hit))
        SetSelectionMarking(true, 0);
    else
        SetSelectionMarking(false, 5);
    JovStateDefault2D::OnMouseMove(manager, flags, x, y);
}

std::string JovStateDelete2D::GetStatusText() const { return LoadJov3DString(260).value_or(std::string()); }
