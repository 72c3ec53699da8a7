/*
 * Changes properties of existing 2D entities through commands. One state applies a pen type
 * command to the entity under a click. The other takes two clicks as opposite corners of a window,
 * asks for a group and a layer, and applies both to the 2D entities its visitor collects. The
 * window state alternates _phase between 0 and 1, and the mouse handler, Draw and the prompt all
 * follow that value.
 */
#include <Jov3DViews/JovStateChangePenType2D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateManager2D.h>

#include <Jov3D/CommandChangeGrpLayer.h>
#include <Jov3D/CommandChangePenType.h>
#include <Jov3D/Jov3DStrings.h>
#include <Jov3DWidgets/DlgSelectGroupLayer.h>

#include <JovMFCUtilities/CJovGraphicsGdiPlus.h>
#include <JovTools/JovVisitorPickInsideBox.h>

#include <JovBasics/BboxHelpers.h>
#include <JovFactory/JovConditionIs2D.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovGraphics.h>

#include <QDialog>
#include <QPoint>

namespace
{
// Gives null for a null manager or one of another type, so callers test the result before use.
JovStateManager2D* Manager2D(JovTools::JovStateManager* manager) { return dynamic_cast<JovStateManager2D*>(manager); }

Point_2 DrawingPoint(JovStateManager2D* manager, unsigned int x, unsigned int y)
{
    return manager->GetRenderer()->ConvertMouseCoordinates(QPoint(static_cast<int>(x), static_cast<int>(y)));
}
} // namespace

void JovStateChangePenType2D::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                          unsigned int y)
{
    const bool over = PickEntity2D(this, manager, x, y) != nullptr;
    // Mode 5 goes with marking switched off; mode 0 marks an entity under the mouse.
    SetSelectionMarking(over, over ? 0 : 5);
    JovStateDefault2D::OnMouseMove(manager, flags, x, y);
}

void JovStateChangePenType2D::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                            unsigned int y)
{
    JovEntities::JovEntity2D* entity = PickEntity2D(this, manager, x, y);
    JovStateManager2D* m = Manager2D(manager);
    // A click that hits no entity goes to the default handler instead of running a command.
    if (entity == nullptr || m == nullptr)
    {
        JovStateDefault2D::OnLButtonDown(manager, flags, x, y);
        return;
    }
    RunCommand2D(manager, new UNDO::CommandChangePenType(kStateId, m->GetFactory(), {entity}));
    UpdateView(manager);
}

void JovStateChangeGrpLayer::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                         unsigned int y)
{
    UpdateCursor(true);
    JovStateManager2D* m = Manager2D(manager);
    if (_phase == 1 && m != nullptr && m->GetRenderer() != nullptr)
    {
        _secondCorner = DrawingPoint(m, x, y);
        // The corner must be stored before the refresh, because Draw reads it.
        m->RefreshOverlay();
    }
    JovStateDefault2D::OnMouseMove(manager, flags, x, y);
}

void JovStateChangeGrpLayer::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int, unsigned int x,
                                           unsigned int y)
{
    JovStateManager2D* m = Manager2D(manager);
    // Everything the second click needs is checked on the first as well, before _phase changes, so
    // a window is not begun without a view for the dialog or a factory for the command.
    if (m == nullptr || m->GetRenderer() == nullptr || m->GetView() == nullptr || m->GetFactory() == nullptr)
        return;
    if (_phase == 0)
    {
        _firstCorner = DrawingPoint(m, x, y);
        // Both corners start equal, so Draw has a valid window of no size until the mouse moves.
        _secondCorner = _firstCorner;
        _phase = 1;
        ShowStatusMessage(manager);
        return;
    }
    _secondCorner = DrawingPoint(m, x, y);
    // Reset before the dialog opens: Draw stops showing the window, and the next click begins a
    // new one whether the dialog is accepted or cancelled.
    _phase = 0;
    CDlgSelectGroupLayer dialog(m->GetView());
    dialog.m_factory = m->GetFactory();
    // A choice left empty (a drawing without groups or layers) would strip the entities of theirs.
    if (dialog.exec() == QDialog::Accepted && dialog.m_chosenGroup != nullptr && dialog.m_chosenLayer != nullptr)
    {
        JovTools::JovVisitorPickInsideBox visitor(JovBasics::BboxHelpers::BboxFromPoints(_firstCorner, _secondCorner));
        m->GetFactory()->ProcessVisitor(&visitor, JovEntities::JovFilter(new JovEntities::JovConditionIs2D()));
        // Each entry records an entity's group and layer as they are before the command runs, next
        // to the entity itself.
        std::vector<UNDO::CommandChangeGrpLayer::Entry> entries;
        for (JovEntities::JovEntity2D* entity : visitor.GetEntities())
            entries.push_back({entity->GetGroup(), entity->GetLayer(), entity});
        RunCommand2D(manager, new UNDO::CommandChangeGrpLayer(kStateId, m->GetFactory(), std::move(entries),
                                                              dialog.m_chosenGroup, dialog.m_chosenLayer));
    }
    ShowStatusMessage(manager);
    UpdateView(manager);
}

void JovStateChangeGrpLayer::Draw(JovEntities::JovGraphics* renderer) const
{
    // The window exists between the first and the second click.
    if (_phase != 1 || renderer == nullptr)
        return;
    renderer->SetPen(0, 1.0f, JovEntities::JovGraphics::PenStyleSolid);
    DrawWindow2D(renderer, _firstCorner, _secondCorner);
}

std::string JovStateChangeGrpLayer::GetStatusText() const
{
    return LoadJov3DString(_phase == 0 ? 263 : 264).value_or(std::string());
}
