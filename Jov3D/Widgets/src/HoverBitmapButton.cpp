/*
 * A push button that shows a picture in place of its text; the text serves as the key to the
 * picture. AutoLoad looks for bitmaps in the resources under that key and, if there is none, falls
 * back to a glyph drawn from a path. It has to be called once before there is anything to show,
 * and style changes then repeat it. paintEvent follows the m_drawn flag it leaves behind, and the
 * mouse handlers keep m_hovering, which both ways of painting use.
 */
#include <Jov3DWidgets/HoverBitmapButton.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ThemeSupport.h>

#include <QEvent>
#include <QStyle>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

#include <algorithm>

namespace
{
const QString kResourceFolder = QStringLiteral(":/bitmaps/");
const QString kStylePrefix = QStringLiteral("XP");
// The size of a drawn glyph's button: room for the glyph and the style's frame.
constexpr int kGlyphButtonWidth = 36;
constexpr int kGlyphButtonHeight = 26;

// The player's pictures, drawn in a unit box (0..1) and scaled to the button.
QPainterPath GlyphPath(const QString& name)
{
    // An unknown name leaves the path empty, and HasGlyph and DrawGlyph take that to mean there is
    // no drawing for it.
    QPainterPath path;
    if (name == QLatin1String("FORWARD"))
    {
        path.moveTo(0.25, 0.1);
        path.lineTo(0.85, 0.5);
        path.lineTo(0.25, 0.9);
        path.closeSubpath();
    }
    else if (name == QLatin1String("BACKWARD"))
    {
        path.moveTo(0.75, 0.1);
        path.lineTo(0.15, 0.5);
        path.lineTo(0.75, 0.9);
        path.closeSubpath();
    }
    else if (name == QLatin1String("PAUSE"))
    {
        path.addRect(0.2, 0.1, 0.2, 0.8);
        path.addRect(0.6, 0.1, 0.2, 0.8);
    }
    return path;
}

QString GlyphToolTip(const QString& name)
{
    if (name == QLatin1String("FORWARD"))
        return Jov3DTr("Play");
    if (name == QLatin1String("BACKWARD"))
        return Jov3DTr("Play backwards");
    if (name == QLatin1String("PAUSE"))
        return Jov3DTr("Pause");
    return QString();
}
} // namespace

bool CHoverBitmapButton::HasGlyph(const QString& name) { return !GlyphPath(name).isEmpty(); }

QPixmap CHoverBitmapButton::DrawGlyph(const QString& name, const QSize& size, const QColor& colour)
{
    QPixmap picture(size);
    picture.fill(Qt::transparent);
    const QPainterPath path = GlyphPath(name);
    if (path.isEmpty() || size.isEmpty())
        return picture;
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the scale and the spare room is split: in 26 by 16 the side is 16 and
    // the unit box starts 5 pixels from the left.
    const qreal side = std::min(size.width(), size.height());
    painter.translate((size.width() - side) / 2.0, (size.height() - side) / 2.0);
    painter.scale(side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPath(path);
    return picture;
}

CHoverBitmapButton::CHoverBitmapButton(const CThemeSupport* theme, const QString& text, QWidget* parent)
    : QPushButton(text, parent), m_theme(theme)
{
    // Without tracking, moves arrive only while a mouse button is held, and a plain hover would go
    // unnoticed.
    setMouseTracking(true);
}

QString CHoverBitmapButton::BitmapName(bool themed, const QString& text)
{
    return QStringLiteral("IDB_BUTTON_") + (themed ? kStylePrefix : QString()) + text;
}

bool CHoverBitmapButton::AutoLoad()
{
    m_themed = m_theme && m_theme->IsThemed();
    // For the text "PAUSE" under a theme this gives ":/bitmaps/IDB_BUTTON_XPPAUSE", to which D is
    // added for the normal picture and X for the disabled one.
    const QString name = kResourceFolder + BitmapName(m_themed, text());
    m_normal = QPixmap(name + QLatin1Char('D'));
    m_selected = m_normal;
    m_focused = m_normal;
    m_disabled = QPixmap(name + QLatin1Char('X'));
    // Set before the outcome is known, so that a load that found nothing is tried again at the
    // next style change.
    m_loaded = true;
    if (m_normal.isNull())
    {
        // No picture shipped: the player's buttons draw their own.
        m_drawn = HasGlyph(text());
        if (!m_drawn)
            return false;
        setMinimumSize(kGlyphButtonWidth, kGlyphButtonHeight);
        // A tooltip already set is kept, whereas the accessible name is replaced, since the text
        // is only a picture key.
        if (toolTip().isEmpty())
            setToolTip(GlyphToolTip(text()));
        setAccessibleName(GlyphToolTip(text()));
        update();
        return true;
    }
    m_drawn = false;
    resize(m_normal.size());
    return true;
}

QSize CHoverBitmapButton::sizeHint() const
{
    return m_drawn ? QSize(kGlyphButtonWidth, kGlyphButtonHeight) : QPushButton::sizeHint();
}

int CHoverBitmapButton::ThemeState() const
{
    // The order decides: the pressed look needs the pointer over the button, and focus counts only
    // when the button is enabled and not hovered.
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
    if (m_drawn)
    {
        QStyleOptionButton option;
        option.initFrom(this);
        if (isDown())
            option.state |= QStyle::State_Sunken;
        else
            option.state |= QStyle::State_Raised;
        if (m_hovering)
            option.state |= QStyle::State_MouseOver;
        // Only the bevel is drawn, so the key held in the text does not appear on the button.
        style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
        // Disabled, the picture stays readable in the mid tone.
        const QColor colour = isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Mid);
        // At 36 by 26 the margin is max(4, 26 / 5) = 5, which leaves 26 by 16 for the glyph.
        const int margin = std::max(4, height() / 5);
        const QRect inner = rect().adjusted(margin, margin, -margin, -margin);
        painter.drawPixmap(inner.topLeft(), DrawGlyph(text(), inner.size(), colour));
        return;
    }
    if (m_theme && m_theme->IsThemeOpen())
        m_theme->DrawThemeBackground(painter, CThemeSupport::kPushButtonPart, ThemeState(),
                                     rect().adjusted(-1, -1, 1, 1), this);
    const QPixmap* bitmap = isDown() ? &m_selected : hasFocus() ? &m_focused : &m_normal;
    if (!isEnabled() && !m_disabled.isNull())
        bitmap = &m_disabled;
    if (bitmap->isNull())
        return;
    // The bitwise AND lets white picture pixels keep the background already painted, while black
    // ones stay black.
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawPixmap(rect(), *bitmap);
}

void CHoverBitmapButton::mouseMoveEvent(QMouseEvent* event)
{
    // Only the first move after entering repaints; later ones change nothing on screen.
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
