/*
 * Shows a colour on a push button and opens a colour popup on a click. The popup reports back
 * through OnPopupMessage, which updates the stored colour and passes the news on as ColourMessage
 * with the button's control id. The popup deletes itself when it closes, and its destroyed signal
 * clears m_popup, which allows the next one to open.
 */
#include <Jov3DWidgets/ColorButton.h>

#include <Jov3DWidgets/ColourPopup.h>
#include <Jov3DWidgets/ControlNotify.h>

#include <QApplication>
#include <QColorDialog>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionButton>
#include <qdrawutil.h>

using ColourPicker::ColourRef;

namespace ColourPicker
{
// Returns the one chooser of the process by reference, so assigning to the result replaces the
// dialog for every popup. A chooser that returns false has made no choice.
CustomColourChooser& CustomColourDialog()
{
    static CustomColourChooser chooser = [](QWidget* owner, ColourRef initial, ColourRef& chosen) {
        const QColor colour = QColorDialog::getColor(ToQColor(initial), owner);
        // An invalid colour means the dialog was cancelled; chosen then stays as it was.
        if (!colour.isValid())
            return false;
        chosen = FromQColor(colour);
        return true;
    };
    return chooser;
}
} // namespace ColourPicker

CColorButton::CColorButton(QWidget* parent)
    : QPushButton(parent), m_defaultColour(ColourPicker::FromQColor(QApplication::palette().color(QPalette::Mid)))
{
    connect(this, &QPushButton::clicked, this, &CColorButton::OpenPopup);
}

CColorButton::~CColorButton()
{
    // The palette is a child; it must not report to a button half destroyed.
    if (m_popup)
        m_popup->disconnect(this);
}

void CColorButton::SetColour(ColourRef colour)
{
    m_colour = colour;
    update();
}

void CColorButton::SetDefaultColour(ColourRef colour)
{
    m_defaultColour = colour;
    update();
}

ColourRef CColorButton::ShownColour() const
{
    // The automatic value is a marker rather than a colour to paint, so the default colour stands
    // in for it.
    return m_colour == ColourPicker::kAutomaticColour ? m_defaultColour : m_colour;
}

void CColorButton::Notify(int message, ColourRef colour)
{
    emit ColourMessage(message, colour, ControlNotify::ControlId(this));
}

void CColorButton::OpenPopup()
{
    if (m_popup)
        return;
    m_popupOpen = true;
    update();
    m_popup = new CColourPopup(mapToGlobal(rect().bottomLeft() + QPoint(0, 1)), m_colour, this,
                               CColourPopup::DefaultText(), CColourPopup::CustomText());
    connect(m_popup, &CColourPopup::PopupMessage, this, &CColorButton::OnPopupMessage);
    connect(m_popup, &QObject::destroyed, this, [this] { m_popup = nullptr; });
    Notify(ColourPicker::kDropDown, m_colour);
}

void CColorButton::OnPopupMessage(int message, ColourRef colour)
{
    switch (message)
    {
    case ColourPicker::kSelChange:
        // Without tracking, a colour merely hovered over is announced but not stored.
        if (m_bTrackSelection)
            SetColour(colour);
        Notify(ColourPicker::kSelChange, colour);
        break;
    case ColourPicker::kSelEndOk:
    {
        // The new colour is stored before any message goes out, so a receiver that reads it back
        // gets the final one. The change message follows only if the stored colour differs: with
        // tracking on, hovering has usually stored it already.
        const ColourRef before = m_colour;
        m_colour = colour;
        m_popupOpen = false;
        update();
        Notify(ColourPicker::kCloseUp, colour);
        Notify(ColourPicker::kSelEndOk, colour);
        if (colour != before)
            Notify(ColourPicker::kSelChange, colour);
        break;
    }
    case ColourPicker::kSelEndCancel:
        m_popupOpen = false;
        // The popup sends the colour it was opened with, which undoes what tracking stored.
        SetColour(colour);
        Notify(ColourPicker::kCloseUp, colour);
        Notify(ColourPicker::kSelEndCancel, colour);
        break;
    default:
        break;
    }
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    if (m_popupOpen)
        option.state |= QStyle::State_Sunken | QStyle::State_HasFocus;
    const bool pressed = option.state & QStyle::State_Sunken;
    const bool enabled = isEnabled();
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (pressed)
        content.translate(1, 1);
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this) + 1;
    content.adjust(edge, edge, -edge, -edge);

    // The drop-down arrow at the right, then an etched line left of it.
    const int x = content.right() - edge / 2;
    const int y = content.center().y();
    // With x 90, y 10 and edge 2 the arrow spans 86 to 90 and points down to (88, 11); the etched
    // line is at 84 and the swatch ends at 79.
    const QPolygon arrow({QPoint(x - 4, y - 1), QPoint(x, y - 1), QPoint(x - 2, y + 1)});
    const QColor arrowColour = enabled ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::Text);
    painter.setPen(arrowColour);
    painter.setBrush(arrowColour);
    painter.drawPolygon(arrow);
    const int lineX = x - 4 - edge;
    qDrawShadeLine(&painter, lineX, content.top(), lineX, content.bottom(), palette(), true, 1);
    // A disabled button shows no colour swatch.
    if (!enabled)
        return;
    QRect swatch = content;
    swatch.setRight(lineX - 2 * edge - 1);
    painter.fillRect(swatch, ColourPicker::ToQColor(ShownColour()));
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
