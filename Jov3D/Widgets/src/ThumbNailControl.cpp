#include <Jov3DWidgets/ThumbNailControl.h>

#include <Jov3DWidgets/ThumbnailButton.h>

#include <Jov3D/SolidLib.h>

#include <QPalette>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

namespace
{
constexpr int kGap = 4;
constexpr int kLineStep = 1;
constexpr int kPageStep = 20;

// A page click moves by a fixed step, whatever the size of the bar's thumb.
void FixPageStep(QScrollBar* bar)
{
    bar->setSingleStep(kLineStep);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [bar](int action) {
        if (action == QAbstractSlider::SliderPageStepAdd)
            bar->setSliderPosition(bar->value() + kPageStep);
        else if (action == QAbstractSlider::SliderPageStepSub)
            bar->setSliderPosition(bar->value() - kPageStep);
    });
}

// The range 0 to excess x 1.25 with a page of excess x 0.25, as positions of a bar whose last
// position shows the last page.
void ShowRange(QScrollBar* bar, int excess)
{
    const int range = static_cast<int>((excess + 14) * 1.25);
    const int page = static_cast<int>((excess + 14) * 0.25);
    bar->setPageStep(page);
    bar->setRange(0, range - (page > 0 ? page - 1 : 0));
    bar->setEnabled(true);
}
} // namespace

CThumbNailControl::CThumbNailControl(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, QColor(250, 250, 250));
    palette.setColor(QPalette::Base, QColor(250, 250, 250));
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    viewport()->setCursor(Qt::ArrowCursor);
    FixPageStep(horizontalScrollBar());
    FixPageStep(verticalScrollBar());
}

CThumbNailControl::~CThumbNailControl()
{
    while (!m_thumbnails.empty())
    {
        delete m_thumbnails.back();
        m_thumbnails.pop_back();
    }
}

void CThumbNailControl::RemoveAllThumbnails()
{
    while (!m_thumbnails.empty())
    {
        delete m_thumbnails.back();
        m_thumbnails.pop_back();
    }
    m_offsetX = 0;
    m_offsetY = 0;
    m_rows = 0;
    HideBar(horizontalScrollBar(), Qt::Horizontal);
    HideBar(verticalScrollBar(), Qt::Vertical);
    viewport()->update();
}

void CThumbNailControl::SetThumbnailSize(int width, int height)
{
    m_thumbnailWidth = width;
    m_thumbnailHeight = height;
}

void CThumbNailControl::AddThumbnail(const SolidLib::SolidLibItem& item)
{
    viewport()->update();
    CThumbnailButton::SetBitmapSize(
        QSize(static_cast<int>(m_thumbnailWidth * 0.75), static_cast<int>(m_thumbnailHeight * 0.75)));
    auto* button = new CThumbnailButton(this, item);
    if (!button->LoadBitmap())
    {
        delete button;
        return;
    }
    button->resize(m_thumbnailWidth, m_thumbnailHeight);
    connect(button, &CThumbnailButton::LeftClicked, this, &CThumbNailControl::ThumbnailLeftClicked);
    connect(button, &CThumbnailButton::LeftDoubleClicked, this, &CThumbNailControl::ThumbnailLeftDoubleClicked);
    connect(button, &CThumbnailButton::RightClicked, this, &CThumbNailControl::ThumbnailRightClicked);
    button->show();
    m_thumbnails.push_back(button);
    LayoutThumbnails();
    UpdateScrollBars();
}

CThumbnailButton* CThumbNailControl::GetSelectedThumbnail() const
{
    for (CThumbnailButton* button : m_thumbnails)
        if (button->IsSelected())
            return button;
    return nullptr;
}

void CThumbNailControl::UnselectAllBut(const CThumbnailButton* keep)
{
    for (CThumbnailButton* button : m_thumbnails)
        if (button != keep)
            button->SetSelected(false);
}

void CThumbNailControl::LayoutThumbnails()
{
    const int clientWidth = viewport()->width();
    int column = 0;
    int row = 0;
    m_rows = 0;
    for (CThumbnailButton* button : m_thumbnails)
    {
        if (column == 0)
            ++m_rows;
        button->move(m_offsetX + column + kGap, m_offsetY + row + kGap);
        column += m_thumbnailWidth + kGap;
        if ((m_thumbnailWidth + kGap) * 0.8 > clientWidth - column)
        {
            column = 0;
            row += m_thumbnailHeight + kGap;
        }
    }
}

// A bar stands while the grid outgrows the control along it. The sizes change once a dialog is
// shown, so a bar that the grid no longer needs goes again.
void CThumbNailControl::UpdateScrollBars()
{
    const int x = m_columns * (m_thumbnailWidth + kGap) - viewport()->width() + kGap;
    if (x > 4 && static_cast<int>(m_thumbnails.size()) >= m_columns)
    {
        ShowRange(horizontalScrollBar(), x);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    else
        HideBar(horizontalScrollBar(), Qt::Horizontal);
    const int y = m_rows * (m_thumbnailHeight + kGap) - viewport()->height() + 8;
    if (y > 4)
    {
        ShowRange(verticalScrollBar(), y);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }
    else
        HideBar(verticalScrollBar(), Qt::Vertical);
}

void CThumbNailControl::HideBar(QScrollBar* bar, Qt::Orientation orientation)
{
    bar->setRange(0, 0);
    if (orientation == Qt::Horizontal)
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    else
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void CThumbNailControl::scrollContentsBy(int, int)
{
    m_offsetX = -horizontalScrollBar()->value();
    m_offsetY = -verticalScrollBar()->value();
    LayoutThumbnails();
    viewport()->update();
}

// The grid follows the control's width, which a dialog settles only once it is shown.
void CThumbNailControl::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    LayoutThumbnails();
    UpdateScrollBars();
}

void CThumbNailControl::wheelEvent(QWheelEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    bar->setValue(bar->value() - (event->angleDelta().y() / 120) * 5);
    event->accept();
}
