#include <Jov3DWidgets/HoverBitmapButton.h>

#include <Jov3DWidgets/ThemeSupport.h>

#include <QEvent>
#include <QPainter>

namespace
{
const QString kResourceFolder = QStringLiteral(":/bitmaps/");
const QString kStylePrefix = QStringLiteral("XP");
} // namespace

CHoverBitmapButton::CHoverBitmapButton(const CThemeSupport* theme, const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_theme(theme)
{
    setMouseTracking(true);
}

QString CHoverBitmapButton::BitmapName(bool themed, const QString& text)
{
    return QStringLiteral("IDB_BUTTON_") + (themed ? kStylePrefix : QString()) + text;
}

bool CHoverBitmapButton::AutoLoad()
{
    m_themed = m_theme && m_theme->IsThemed();
    const QString name = kResourceFolder + BitmapName(m_themed, text());
    m_normal = QPixmap(name + QLatin1Char('D'));
    m_selected = m_normal;
    m_focused = m_normal;
    m_disabled = QPixmap(name + QLatin1Char('X'));
    m_loaded = true;
    if (m_normal.isNull())
        return false;
    resize(m_normal.size());
    return true;
}

int CHoverBitmapButton::ThemeState() const
{
    if (m_hovering)
        return isDown() ? CThemeSupport::kStatePressed : CThemeSupport::kStateHot;
    if (!isEnabled())
        return CThemeSupport::kStateDisabled;
    if (hasFocus())
        return CThemeSupport::kStateDefaulted;
    return CThemeSupport::kStateNormal;
}

void CHoverBitmapButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_theme && m_theme->IsThemeOpen())
        m_theme->DrawThemeBackground(painter, CThemeSupport::kPushButtonPart, ThemeState(),
                                     rect().adjusted(-1, -1, 1, 1), this);
    const QPixmap* bitmap = isDown() ? &m_selected : hasFocus() ? &m_focused : &m_normal;
    if (!isEnabled() && !m_disabled.isNull())
        bitmap = &m_disabled;
    if (bitmap->isNull())
        return;
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawPixmap(rect(), *bitmap);
}

void CHoverBitmapButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_hovering)
    {
        m_hovering = true;
        repaint();
    }
    QPushButton::mouseMoveEvent(event);
}

void CHoverBitmapButton::leaveEvent(QEvent* event)
{
    m_hovering = false;
    update();
    QPushButton::leaveEvent(event);
}

void CHoverBitmapButton::changeEvent(QEvent* event)
{
    // A new style is the theme change: the themed flag is read again and the bitmaps reloaded.
    if (event->type() == QEvent::StyleChange && m_loaded)
    {
        AutoLoad();
        update();
    }
    QPushButton::changeEvent(event);
}
