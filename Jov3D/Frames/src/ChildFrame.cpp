#include <Jov3DFrames/ChildFrame.h>

#include <Jov3DViews/Jov2DView.h>

#include <Jov3D/Jov3DDoc.h>

#include <QString>

namespace
{
// The framework's show command that maximises.
constexpr int kShowMaximized = 3;
} // namespace

CChildFrame::CChildFrame(CJov3DDoc* document, QWidget* parent)
    : CJov3DFrame(document, parent), m_view(new CJov2DView(document))
{
    setWidget(m_view);
    AddView(m_view);
}

CChildFrame::~CChildFrame() { ReleaseViews(); }

QWidget* CChildFrame::GetActiveView() const { return m_view; }

void CChildFrame::OnInitialUpdate() { m_view->OnInitialUpdate(); }

void CChildFrame::ActivateFrame(int)
{
    CJov3DFrame::ActivateFrame(kShowMaximized);
    showMaximized();
}

void CChildFrame::OnUpdateFrameTitle() { setWindowTitle(QString::fromStdString(GetDocumentName() + " : 2D")); }

std::string CChildFrame::GetDocumentName() const
{
    return GetDocument() != nullptr ? GetDocument()->GetTitle() : std::string();
}
