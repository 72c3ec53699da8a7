/*
 * Hosts a document's flat view in a window that opens maximised, and routes the window's commands.
 * OnCommand keeps the export of the plans and the three states that create a shape for itself, and
 * passes the other accepted commands on to the view. The check marks and the initial update also
 * come from the view.
 */
#include <Jov3DFrames/ChildFrame.h>
#include <Jov3DFrames/JovStateCreateExtrusionShape2D.h>
#include <Jov3DFrames/JovStateCreateFoldable2D.h>
#include <Jov3DFrames/JovStateCreateRevShape2D.h>

#include <Jov3DImport/DocumentExports.h>
#include <Jov3DViews/Jov2DView.h>

#include <Jov3D/Jov3DDoc.h>

#include <QString>

namespace
{
// The framework's show command that maximises.
constexpr int kShowMaximized = 3;
} // namespace

// The methods below use m_view without a null test, so it must exist from construction on.
CChildFrame::CChildFrame(CJov3DDoc* document, QWidget* parent)
    : CJov3DFrame(document, parent), m_view(new CJov2DView(document))
{
    setWidget(m_view);
    AddView(m_view);
}

CChildFrame::~CChildFrame() { ReleaseViews(); }

QWidget* CChildFrame::GetActiveView() const { return m_view; }

void CChildFrame::OnInitialUpdate() { m_view->OnInitialUpdate(); }

// The caller's show command is ignored: this window is maximised whatever was asked.
void CChildFrame::ActivateFrame(int)
{
    CJov3DFrame::ActivateFrame(kShowMaximized);
    showMaximized();
}

// A document titled "Box" gives "Box : 2D"; without a document only the suffix is left.
void CChildFrame::OnUpdateFrameTitle() { setWindowTitle(QString::fromStdString(GetDocumentName() + " : 2D")); }

// Static, so the answer depends on the id alone and not on the state of a window or view. A
// command added to OnCommand belongs in this list too.
bool CChildFrame::Takes(int id)
{
    switch (id)
    {
    case CJov2DView::ID_SELECT:
    case CJov2DView::ID_DELETE:
    case CJov2DView::ID_CREATE_SEGMENT:
    case CJov2DView::ID_CREATE_POLYLINE:
    case CJov2DView::ID_CREATE_RECTANGLE:
    case CJov2DView::ID_CREATE_CIRCLE:
    case CJov2DView::ID_CREATE_ARC:
    case CJov2DView::ID_CREATE_ARC_3PTS:
    case CJov2DView::ID_CREATE_CHAMFER:
    case CJov2DView::ID_CREATE_ROUNDING:
    case CJov2DView::ID_CUT_ENTITIES:
    case CJov2DView::ID_CONNECT:
    case CJov2DView::ID_MODIFY:
    case CJov2DView::ID_CHANGE_GROUP:
    case CJov2DView::ID_CHANGE_PEN_TYPE:
    case CJov2DView::ID_NEW_GROUP:
    case CJov2DView::ID_NEW_LAYER:
    case CJov2DView::ID_SELECT_WINDOW:
    case CJov2DView::ID_FIT:
    case CJov2DView::ID_PRINT:
    case CJov2DView::ID_PRINT_DIRECT:
    case CJov2DView::ID_PRINT_PREVIEW:
    case CJov2DView::ID_UNDO:
    case CJov2DView::ID_REDO:
    case ID_COPY:
    case ID_CUT:
    case ID_PASTE:
    case ID_EXPORT_2D_PLANS:
    case JovStateCreateFoldable2D::kStateId:
    case JovStateCreateRevShape2D::kStateId:
    case JovStateCreateExtrusionShape2D::kStateId:
        return true;
    default:
        return false;
    }
}

bool CChildFrame::OnCommand(int id)
{
    // False leaves the command to the caller. Past this test every path returns true, even one
    // that had nothing to do.
    if (!HandlesCommand(id))
        return false;
    switch (id)
    {
    case ID_EXPORT_2D_PLANS:
        // Without a document nothing is exported, yet the command still counts as handled.
        if (m_view->GetDocument() != nullptr)
            OnExportByGroup(*m_view->GetDocument());
        return true;
    // The states that make a shape open its window, which only the windows' library can.
    case JovStateCreateFoldable2D::kStateId:
        // The state manager receives the new state; nothing here keeps its address or deletes it.
        m_view->GetStateManager().ChangeState(new JovStateCreateFoldable2D());
        return true;
    case JovStateCreateRevShape2D::kStateId:
        m_view->GetStateManager().ChangeState(new JovStateCreateRevShape2D());
        return true;
    case JovStateCreateExtrusionShape2D::kStateId:
        m_view->GetStateManager().ChangeState(new JovStateCreateExtrusionShape2D());
        return true;
    default:
        // Every other command of the window is the 2D view's.
        m_view->OnCommand(id);
        return true;
    }
}

bool CChildFrame::IsCommandChecked(int id) const { return m_view->IsCommandChecked(id); }

std::string CChildFrame::GetDocumentName() const
{
    return GetDocument() != nullptr ? GetDocument()->GetTitle() : std::string();
}
