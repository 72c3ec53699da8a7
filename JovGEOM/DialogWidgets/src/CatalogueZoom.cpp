/*
 * Shows one catalogue item enlarged in a frameless modal window at a given screen position, with
 * its description below. ShowCatalogueZoom hands over drawing and title before DoModal;
 * OnInitDialog then puts the text into the widgets and moves the window. The frame and the label
 * let mouse events through, so a left click on them reaches the window and closes it.
 */
#include <DialogWidgets/CatalogueZoom.h>

#include "CataloguePreview.h"
#include "FieldExchange.h"

#include <Dialogs/CatalogueItems.h>
#include <Dialogs/PageSetup.h>
#include <Services/MessageBox.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
constexpr std::size_t kTooltipLength = 79;

// The frame the drawing is fitted into; clicks on it reach the window.
class ZoomFrame : public QWidget
{
public:
    ZoomFrame(QWidget* parent, CSuperBase* const& database) : QWidget(parent), m_database(database)
    {
        setMinimumSize(360, 360);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_database)
            return;
        QPainter painter(this);
        painter.fillRect(rect(), WhitePreviewBackground() ? Qt::white : Qt::black);
        PaintCatalogueCell(painter, rect(), m_database, 5);
    }

private:
    // A reference to the window's own pointer, not a copy: the frame is built in the window's
    // constructor, before SetDatabase is called, and must see the drawing that is set later. The
    // window has to outlive the frame, which holds because it is the frame's parent.
    CSuperBase* const& m_database;
};
} // namespace

CZoomCatal::CZoomCatal(QWidget* parent, int32_t screenX, int32_t screenY)
    : CModalDialog(parent), m_x(screenX), m_y(screenY)
{
    setWindowFlag(Qt::FramelessWindowHint);
    m_frame = Named(new ZoomFrame(this, m_database), "1315");
    Body()->addWidget(m_frame, 1);
    m_nameLabel = Named(new QLabel(this), "1330");
    m_nameLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    Body()->addWidget(m_nameLabel);
    // The window has no buttons: a click closes it.
    Buttons()->hide();
}

std::string CZoomCatal::TooltipText() const { return CutToField(m_name, kTooltipLength); }

void CZoomCatal::OnInitDialog()
{
    m_nameLabel->setText(QString::fromStdString(m_name));
    const QString tip = QString::fromStdString(TooltipText());
    setToolTip(tip);
    m_frame->setToolTip(tip);
    m_nameLabel->setToolTip(tip);
    move(m_x, m_y);
}

void CZoomCatal::mousePressEvent(QMouseEvent* event)
{
    CModalDialog::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        EndDialog(IDOK);
}

void ShowCatalogueZoom(QWidget* parent, const CatalogueItems& items, int32_t k, int32_t screenX, int32_t screenY)
{
    // An item that is not filled opens no window at all, so callers may ask for it without testing
    // first.
    if (!items.IsFilled(k))
        return;
    CZoomCatal zoom(parent, screenX, screenY);
    zoom.SetDatabase(items.Drawing(k));
    zoom.SetTitle(items.DescriptionOf(k));
    zoom.DoModal();
}
