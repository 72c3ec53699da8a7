/*
 * Keeps two images of equal size, a cache with the drawing and an overlay with temporary figures,
 * and shows them combined by XOR. Redraw repaints the cache, from a display list where that
 * applies and otherwise straight from the base, then blackens the overlay, so a band on it has to
 * be drawn again. Contexts lent by GetDC and GetDrawingDC belong to the view until ReleaseDC and
 * block a resize meanwhile. A remembered picture lets a whole-pixel scroll shift the existing
 * pixels and paint just the uncovered strips.
 */
#include <Input/CInputView.h>

#include <Database/CSuperBase.h>
#include <Framework/CPainterDC.h>
#include <Input/ScreenDrawingList.h>
#include <Output/CEG.h>
#include <Services/ProgramProfile.h>
#include <Profile/CProfile.h>

#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <QPainter>

// The device context is built on the painter, so the painter must be declared first: members are
// constructed in the order of their declaration.
struct CInputView::OverlayContext
{
    explicit OverlayContext(QImage& image) : painter(&image), dc(painter) {}
    QPainter painter;
    CPainterDC dc;
};

// Sizes below 1 are raised to 1, because a QImage of zero width or height is null and cannot be
// painted on.
CInputView::CInputView(CEG* engine, CSuperBase* base, QObject* eventTarget, int32_t width, int32_t height)
    : m_engine(engine), m_base(base), m_target(eventTarget),
      m_cache(std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)),
      m_overlay(std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32)),
      m_list(std::make_unique<ScreenDrawingList>())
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
    m_list->Clear();
    m_picture.valid = false;
}

// Returns false and changes nothing while a context is lent; after success both images are black
// until the next Redraw.
bool CInputView::ResizeImages(int32_t width, int32_t height)
{
    // A context lent on the old images would paint on freed memory.
    if (!m_contexts.empty())
        return false;
    m_cache = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    m_overlay = std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    m_cache->fill(Qt::black);
    m_overlay->fill(Qt::black);
    m_picture.valid = false;
    return true;
}

int32_t CInputView::Width() const { return m_cache->width(); }
int32_t CInputView::Height() const { return m_cache->height(); }

CDC* CInputView::GetDrawingDC()
{
    // What is drawn on the picture changes an entity's look (a candidate highlighted): the list
    // holds the looks of the last repaint.
    m_listStale = true;
    m_contexts.push_back(std::make_unique<OverlayContext>(*m_cache));
    return &m_contexts.back()->dc;
}

CDC* CInputView::GetDC()
{
    // The context sits behind a unique_ptr, so the address handed out stays valid when the vector
    // grows.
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
    // Destroying the context ends its painter, so painting is finished before OverlayChanged runs.
    m_contexts.erase(found);
    OverlayChanged();
}

void CInputView::Redraw()
{
    // Reading the flag also clears it, so a later Redraw with no new move counts as a change of
    // the drawing and rebuilds the list.
    const bool moved = std::exchange(m_viewMoved, false);
    const bool white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0) != 0;
    if (m_base != nullptr && m_engine != nullptr && ScreenDrawingList::Applies(*m_base, *m_engine))
    {
        if (!moved || m_listStale || !m_list->IsCurrent(*m_base, *m_engine))
        {
            m_list->Build(*m_base, *m_engine);
            m_listStale = false;
        }
        int32_t dx = 0;
        int32_t dy = 0;
        const bool scrolled = moved && ScrollSincePicture(dx, dy);
        PaintFromList(scrolled, dx, dy, white);
        RememberPicture();
    }
    else
    {
        m_list->Clear();
        // A picture painted without the list is not reused for scrolling, so the next list repaint
        // starts from a full one.
        m_picture.valid = false;
        m_cache->fill(white ? Qt::white : Qt::black);
        if (m_base != nullptr && m_engine != nullptr)
        {
            QPainter painter(m_cache.get());
            CPainterDC dc(painter);
            m_base->DrawAll(&dc, m_engine, 0, nullptr);
        }
    }
    // Black is zero under XOR, so the cleared overlay leaves the cache visible unchanged.
    m_overlay->fill(Qt::black);
    OverlayChanged();
}

void CInputView::PaintFromList(bool scrolled, int32_t dx, int32_t dy, bool white)
{
    const QColor background = white ? Qt::white : Qt::black;
    const int32_t w = m_cache->width();
    const int32_t h = m_cache->height();
    std::vector<DeviceRect> areas;
    if (!scrolled)
    {
        m_cache->fill(background);
        areas.push_back({0, 0, w, h});
    }
    else
    {
        const QImage previous = m_cache->copy();
        m_cache->fill(background);
        {
            QPainter painter(m_cache.get());
            painter.drawImage(dx, dy, previous);
        }
        // The columns uncovered, then the rows uncovered beside them.
        const int32_t left = dx > 0 ? dx : 0;
        // For a 100 by 80 view with dx 10 and dy -5, the strips are columns 0 to 10 at full
        // height, then rows 75 to 80 from column 10 to 100; the shared corner is painted once.
        const int32_t right = dx < 0 ? w + dx : w;
        if (dx > 0)
            areas.push_back({0, 0, dx, h});
        else if (dx < 0)
            areas.push_back({w + dx, 0, w, h});
        if (dy > 0)
            areas.push_back({left, 0, right, dy});
        else if (dy < 0)
            areas.push_back({left, h + dy, right, h});
    }
    for (const DeviceRect& area : areas)
    {
        QPainter painter(m_cache.get());
        // The clip protects the shifted pixels from entities that reach beyond the strip. A QRect
        // made from two points includes both, hence the 1 taken off the exclusive right and
        // bottom.
        if (scrolled)
            painter.setClipRect(QRect(QPoint(area.left, area.top), QPoint(area.right - 1, area.bottom - 1)));
        CPainterDC dc(painter);
        m_list->Draw(dc, *m_cache, *m_engine, area);
    }
}

void CInputView::RememberPicture()
{
    m_picture.valid = true;
    m_picture.engine = m_engine;
    m_picture.base = m_base;
    // The middle of the view's middle pixel: a whole-pixel scroll keeps it in the middle of a
    // pixel, and one by less than half the view keeps it on the view (pixels truncate toward 0).
    m_picture.x = m_engine->DeviceToWorldX(static_cast<float>(m_cache->width() / 2) + 0.5f);
    m_picture.y = m_engine->DeviceToWorldY(static_cast<float>(m_cache->height() / 2) + 0.5f);
    m_picture.px = m_engine->WorldToDeviceX(m_picture.x);
    m_picture.py = m_engine->WorldToDeviceY(m_picture.y);
    m_picture.width = m_engine->GetWindowWidth();
    m_picture.height = m_engine->GetWindowHeight();
}

bool CInputView::ScrollSincePicture(int32_t& dx, int32_t& dy) const
{
    const Picture& p = m_picture;
    const int32_t w = m_cache->width();
    const int32_t h = m_cache->height();
    // Half the size serves below as divisor and limit; a width or height of 1 would make it zero.
    if (!p.valid || p.engine != m_engine || p.base != m_base || w < 4 || h < 4)
        return false;
    // The same scale: a change of the window's size far under a pixel across the view.
    const auto same = [](float a, float b) { return std::fabs(a - b) <= 1e-6f * std::fabs(b); };
    if (!same(m_engine->GetWindowWidth(), p.width) || !same(m_engine->GetWindowHeight(), p.height))
        return false;
    // The move in pixels, from the world point that was the middle pixel's middle.
    const float x0 = m_engine->DeviceToWorldX(static_cast<float>(w / 2) + 0.5f);
    const float y0 = m_engine->DeviceToWorldY(static_cast<float>(h / 2) + 0.5f);
    const float perPixelX = (m_engine->DeviceToWorldX(0.5f) - x0) / static_cast<float>(-(w / 2));
    const float perPixelY = (m_engine->DeviceToWorldY(0.5f) - y0) / static_cast<float>(-(h / 2));
    if (!(perPixelX != 0.0f) || !(perPixelY != 0.0f))
        return false;
    const float mx = (p.x - x0) / perPixelX;
    const float my = (p.y - y0) / perPixelY;
    // A shift of half the view or more is repainted in full, from 400 pixels in an 800 pixel wide
    // view. The negated comparison also refuses NaN.
    if (!(std::fabs(mx) < static_cast<float>(w / 2)) || !(std::fabs(my) < static_cast<float>(h / 2)))
        return false;
    dx = static_cast<int32_t>(std::lround(mx));
    dy = static_cast<int32_t>(std::lround(my));
    // Only a move by whole pixels (to rounding) keeps every pixel of the picture where it lies.
    if (std::fabs(mx - static_cast<float>(dx)) > 0.02f || std::fabs(my - static_cast<float>(dy)) > 0.02f)
        return false;
    // The engine's own conversion has the last word: the old middle must land exactly dx and dy
    // pixels from where it was. Both outputs may already be written when the result is false.
    return m_engine->WorldToDeviceX(p.x) - p.px == dx && m_engine->WorldToDeviceY(p.y) - p.py == dy;
}

// White on the overlay inverts what lies below, so 0x102030 shows as 0xEFDFCF. The painter's state
// is saved and restored around the change of composition mode.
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
