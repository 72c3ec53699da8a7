#include <Input/CInputView.h>

#include <Database/CSuperBase.h>
#include <Framework/CPainterDC.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <QImage>

#include <algorithm>
#include <QPainter>

struct CInputView::OverlayContext
{
    explicit OverlayContext(QImage& image) : painter(&image), dc(painter) {}
    QPainter painter;
    CPainterDC dc;
};

CInputView::CInputView(CEG* engine, CSuperBase* base, QObject* eventTarget, int32_t width, int32_t height)
    : m_engine(engine), m_base(base), m_target(eventTarget),
      m_cache(std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)),
      m_overlay(std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32))
{
    m_cache->fill(Qt::black);
    m_overlay->fill(Qt::black);
}

CInputView::~CInputView()
{
    // Contexts not given back paint on the overlay; they go before it.
    m_contexts.clear();
}

void CInputView::Attach(CEG* engine, CSuperBase* base)
{
    m_engine = engine;
    m_base = base;
}

bool CInputView::ResizeImages(int32_t width, int32_t height)
{
    // A context lent on the old images would paint on freed memory.
    if (!m_contexts.empty())
        return false;
    m_cache = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    m_overlay = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    m_cache->fill(Qt::black);
    m_overlay->fill(Qt::black);
    return true;
}

int32_t CInputView::Width() const { return m_cache->width(); }
int32_t CInputView::Height() const { return m_cache->height(); }

CDC* CInputView::GetDrawingDC()
{
    m_contexts.push_back(std::make_unique<OverlayContext>(*m_cache));
    return &m_contexts.back()->dc;
}

CDC* CInputView::GetDC()
{
    m_contexts.push_back(std::make_unique<OverlayContext>(*m_overlay));
    return &m_contexts.back()->dc;
}

void CInputView::ReleaseDC(CDC* dc)
{
    if (dc == nullptr)
        return;
    const auto found =
        std::find_if(m_contexts.begin(), m_contexts.end(),
                     [dc](const std::unique_ptr<OverlayContext>& context) { return &context->dc == dc; });
    if (found == m_contexts.end())
        return;
    m_contexts.erase(found);
    OverlayChanged();
}

void CInputView::Redraw()
{
    const bool white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0;
    m_cache->fill(white ? Qt::white : Qt::black);
    if (m_base != nullptr && m_engine != nullptr)
    {
        QPainter painter(m_cache.get());
        CPainterDC dc(painter);
        m_base->DrawAll(&dc, m_engine, 0, nullptr);
    }
    m_overlay->fill(Qt::black);
    OverlayChanged();
}

void CInputView::Compose(QPainter& painter) const
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(0, 0, *m_cache);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(0, 0, *m_overlay);
    painter.restore();
}

QImage CInputView::Composed() const
{
    QImage shown(m_cache->size(), QImage::Format_RGB32);
    QPainter painter(&shown);
    Compose(painter);
    painter.end();
    return shown;
}

const QImage& CInputView::Overlay() const { return *m_overlay; }
const QImage& CInputView::Cache() const { return *m_cache; }

void RedrawViewWindow(CWnd* window)
{
    if (auto* view = dynamic_cast<CInputView*>(window))
        view->Redraw();
}
