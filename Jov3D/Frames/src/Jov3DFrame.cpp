#include <Jov3DFrames/Jov3DFrame.h>

#include <Jov3DFrames/Jov3DDocManager.h>

#include <Jov3D/Jov3DDoc.h>

#include <QCloseEvent>
#include <QMdiArea>
#include <QPointer>

CJov3DFrame::CJov3DFrame(CJov3DDoc* document, QWidget* parent) : QMdiSubWindow(parent), m_document(document)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

CJov3DFrame::~CJov3DFrame() { ReleaseViews(); }

void CJov3DFrame::ActivateFrame(int)
{
    // A document's window fills the work area, unless the user set the windows side by side.
    if (mdiArea() != nullptr && mdiArea()->viewMode() == QMdiArea::SubWindowView)
        show();
    else
        showMaximized();
    if (mdiArea() != nullptr)
        mdiArea()->setActiveSubWindow(this);
}

void CJov3DFrame::closeEvent(QCloseEvent* event)
{
    CJov3DDocManager* manager = CJov3DDocManager::Get();
    if (manager != nullptr && m_document != nullptr && manager->IsLastFrameOf(this) &&
        !manager->SaveModified(m_document))
    {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}

void CJov3DFrame::AddView(QWidget* view)
{
    m_views.push_back(view);
    if (m_document != nullptr)
        m_document->AddView(view);
}

void CJov3DFrame::ReleaseViews()
{
    if (m_released)
        return;
    m_released = true;
    if (m_document != nullptr)
        for (QWidget* view : m_views)
            m_document->RemoveView(view);
    // The views go while their document still stands, and before the forms beside them, which a
    // going view tells.
    const QPointer<QWidget> content = widget();
    for (QWidget* view : m_views)
        delete view;
    m_views.clear();
    delete content.data();
    if (CJov3DDocManager* manager = CJov3DDocManager::Get())
        manager->OnViewsRemoved(m_document);
}
