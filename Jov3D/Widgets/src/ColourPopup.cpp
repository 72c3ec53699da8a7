/*
 * Lets the user pick a colour from a grid of boxes, with an optional default box above and an
 * optional custom box below. Mouse moves and arrow keys make a box hot through ChangeHot, which
 * announces its colour at once; a release or a confirming key ends in EndSelection, and the ways
 * out in CancelSelection or closeEvent. m_initial keeps the colour to return to, m_current the one
 * to deliver, and m_finished makes sure that only one closing message is sent. The popup is
 * deleted when it closes.
 */
#include <Jov3DWidgets/ColourPopup.h>

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>

using ColourPicker::ColourRef;
using ColourPicker::Rgb;

// The arguments are also turned into text for the tooltip: JOV_BOX(255, 204, 0) gets the name
// "(255, 204, 0)".
#define JOV_BOX(r, g, b)                                                                                               \
    PaletteEntry { Rgb(r, g, b), "(" #r ", " #g ", " #b ")" }
// The order is the layout: entries fill the grid row by row, and an entry's index is also its box
// number.
const std::array<CColourPopup::PaletteEntry, CColourPopup::kColourCount> CColourPopup::kPalette = {
    JOV_BOX(255, 255, 255), JOV_BOX(255, 204, 204), JOV_BOX(255, 204, 153), JOV_BOX(255, 255, 153),
    JOV_BOX(255, 255, 204), JOV_BOX(153, 255, 153), JOV_BOX(153, 255, 255), JOV_BOX(204, 255, 255),
    JOV_BOX(204, 204, 255), JOV_BOX(255, 204, 255), JOV_BOX(204, 204, 204), JOV_BOX(255, 102, 102),
    JOV_BOX(255, 153, 102), JOV_BOX(255, 255, 102), JOV_BOX(255, 255, 51),  JOV_BOX(102, 255, 153),
    JOV_BOX(51, 255, 255),  JOV_BOX(102, 255, 255), JOV_BOX(153, 153, 255), JOV_BOX(255, 153, 255),
    JOV_BOX(192, 192, 192), JOV_BOX(255, 0, 0),     JOV_BOX(255, 153, 0),   JOV_BOX(255, 204, 102),
    JOV_BOX(255, 255, 0),   JOV_BOX(51, 255, 51),   JOV_BOX(102, 204, 204), JOV_BOX(51, 204, 255),
    JOV_BOX(102, 102, 204), JOV_BOX(204, 102, 204), JOV_BOX(153, 153, 153), JOV_BOX(204, 0, 0),
    JOV_BOX(255, 102, 0),   JOV_BOX(255, 204, 51),  JOV_BOX(255, 204, 0),   JOV_BOX(51, 204, 0),
    JOV_BOX(0, 204, 204),   JOV_BOX(51, 102, 255),  JOV_BOX(102, 51, 255),  JOV_BOX(204, 51, 204),
    JOV_BOX(102, 102, 102), JOV_BOX(153, 0, 0),     JOV_BOX(204, 102, 0),   JOV_BOX(204, 153, 51),
    JOV_BOX(153, 153, 0),   JOV_BOX(0, 153, 0),     JOV_BOX(51, 153, 153),  JOV_BOX(51, 51, 255),
    JOV_BOX(102, 0, 204),   JOV_BOX(153, 51, 153),  JOV_BOX(51, 51, 51),    JOV_BOX(102, 0, 0),
    JOV_BOX(153, 51, 0),    JOV_BOX(153, 102, 51),  JOV_BOX(102, 102, 0),   JOV_BOX(0, 102, 0),
    JOV_BOX(51, 102, 102),  JOV_BOX(0, 0, 153),     JOV_BOX(51, 51, 153),   JOV_BOX(102, 51, 102),
    JOV_BOX(0, 0, 0),       JOV_BOX(51, 0, 0),      JOV_BOX(102, 51, 0),    JOV_BOX(102, 51, 51),
    JOV_BOX(51, 51, 0),     JOV_BOX(0, 51, 0),      JOV_BOX(0, 51, 51),     JOV_BOX(0, 0, 102),
    JOV_BOX(51, 0, 153),    JOV_BOX(51, 0, 51)};
#undef JOV_BOX

// The reference lets a caller change the text for later popups; an empty text leaves the box out.
QString& CColourPopup::DefaultText()
{
    static QString text = QStringLiteral("Automatic");
    return text;
}

QString& CColourPopup::CustomText()
{
    static QString text = QStringLiteral("More Colors...");
    return text;
}

int CColourPopup::PaletteIndex(ColourRef colour)
{
    for (int i = 0; i < kColourCount; ++i)
        if (kPalette[i].colour == colour)
            return i;
    return kNone;
}

int CColourPopup::ChosenIndex(ColourRef colour, bool hasDefault, bool hasCustom)
{
    // Without a default box the automatic colour is treated like any other and looked up in the
    // palette.
    if (colour == ColourPicker::kAutomaticColour && hasDefault)
        return kDefaultBox;
    const int index = PaletteIndex(colour);
    if (index != kNone)
        return index;
    // A colour outside the palette marks the custom box, if there is one.
    return hasCustom ? kCustomBox : kNone;
}

// The arrows walk a closed ring: default box, colours, custom box and round again, where a missing
// text box is skipped. With both boxes, Left from colour 0 gives the default box and Left again
// the custom box; with neither, Left from colour 0 gives the last colour.
int CColourPopup::ArrowTarget(int from, int key, bool hasDefault, bool hasCustom)
{
    constexpr int last = kColourCount - 1;
    const int customElseLast = hasCustom ? kCustomBox : last;
    const int defaultElseFirst = hasDefault ? kDefaultBox : 0;
    const int afterLast = hasCustom ? kCustomBox : defaultElseFirst;
    const int aboveFirstRow = hasDefault ? kDefaultBox : customElseLast;
    if (from == kDefaultBox)
        return key == Qt::Key_Up || key == Qt::Key_Left ? customElseLast : 0;
    if (from == kCustomBox)
        return key == Qt::Key_Up || key == Qt::Key_Left ? last : defaultElseFirst;
    if (from < 0 || from > last)
        return from; // the caller starts from a box
    switch (key)
    {
    case Qt::Key_Up:
        return from >= kColumns ? from - kColumns : aboveFirstRow;
    case Qt::Key_Left:
        return from > 0 ? from - 1 : aboveFirstRow;
    case Qt::Key_Right:
        return from < last ? from + 1 : afterLast;
    case Qt::Key_Down:
        // Down moves by a whole row; where that would pass the last colour it leaves the grid
        // instead.
        return from + kColumns <= last ? from + kColumns : afterLast;
    default:
        return from;
    }
}

CColourPopup::CColourPopup(const QPoint& topLeft, ColourRef colour, CColorButton* owner, const QString& defaultText,
                           const QString& customText)
    : QWidget(owner, Qt::Popup), m_defaultText(defaultText), m_customText(customText), m_initial(colour),
      m_current(colour), m_font(QApplication::font("QMessageBox"))
{
    // Closing deletes the popup, so it must be created on the heap and its pointer dropped once it
    // is destroyed.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    QRect buttonRect;
    // Without an owner the rect stays invalid, and Layout then does not move the popup above the
    // button.
    if (owner)
        buttonRect = QRect(owner->mapToGlobal(QPoint(0, 0)), owner->size());
    // The boxes and the window's place must be set before show(), or the popup would first appear
    // without them.
    Layout(topLeft, buttonRect);
    m_chosen = ChosenIndex(colour, !m_defaultText.isEmpty(), !m_customText.isEmpty());
    show();
    setFocus();
}

// Stacks default box, grid and custom box from the top, then fits the window to the screen. It is
// to run once: m_colourTop is added to, not set, so another call with a default text would push
// the grid further down.
void CColourPopup::Layout(const QPoint& topLeft, const QRect& buttonRect)
{
    int textWidth = 0;
    int textHeight = 0;
    if (!m_defaultText.isEmpty() || !m_customText.isEmpty())
    {
        const QFontMetrics metrics(m_font);
        const QSize a = metrics.size(Qt::TextSingleLine, m_defaultText);
        const QSize b = metrics.size(Qt::TextSingleLine, m_customText);
        textWidth = std::max(a.width(), b.width()) + 2 * kMargin;
        textHeight = std::max(a.height(), b.height()) + 4 * kMargin + 2;
    }
    int width = kColumns * kBoxSize + 2 * kMargin;
    int height = kRows * kBoxSize + 2 * kMargin;
    if (!m_defaultText.isEmpty())
    {
        width = std::max(width, textWidth);
        // The second point is the last pixel inside, hence the - 1. The height comes to textHeight
        // + kMargin, the same as for the custom box.
        m_defaultBox = QRect(QPoint(kMargin, kMargin), QPoint(width - kMargin - 1, textHeight + 2 * kMargin - 1));
        height += m_defaultBox.height() + 2 * kMargin;
        m_colourTop += m_defaultBox.height() + kMargin;
    }
    if (!m_customText.isEmpty())
    {
        width = std::max(width, textWidth);
        // The height summed up so far is the top of the custom box, which places it below the
        // grid.
        m_customBox = QRect(kMargin, height, width - 2 * kMargin, textHeight + kMargin);
        height += m_customBox.height() + 2 * kMargin;
    }
    QRect window(topLeft, QSize(width, height));
    const QScreen* screen = QGuiApplication::screenAt(topLeft);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen)
    {
        const QRect work = screen->availableGeometry();
        // The left edge is checked after the right one, so it wins when the window is wider than
        // the screen.
        if (window.right() > work.right())
            window.moveRight(work.right());
        if (window.left() < work.left())
            window.moveLeft(work.left());
        // A popup that would reach below the screen goes above the button: with the button's top
        // at 900, its last row is 899.
        if (window.bottom() > work.bottom() && buttonRect.isValid())
            window.moveBottom(buttonRect.top() - 1);
    }
    setGeometry(window);
}

QRect CColourPopup::BoxRect(int index) const
{
    if (index == kDefaultBox)
        return m_defaultBox;
    if (index == kCustomBox)
        return m_customBox;
    // An index that names no box gives an empty rect, so ChangeHot can ask for a repaint of the
    // old box even when there was none.
    if (index < 0 || index >= kColourCount)
        return {};
    // Index kColumns + 2, for example, is the third box of the second row.
    return QRect((index % kColumns) * kBoxSize + kMargin, (index / kColumns) * kBoxSize + m_colourTop, kBoxSize,
                 kBoxSize);
}

int CColourPopup::BoxAt(const QPoint& point) const
{
    if (m_customBox.contains(point))
        return kCustomBox;
    if (m_defaultBox.contains(point))
        return kDefaultBox;
    const int x = point.x() - kMargin;
    const int y = point.y() - m_colourTop;
    // Tested before dividing, because integer division rounds towards zero: -1 / kBoxSize would
    // give 0 and count the margin as the first column.
    if (x < 0 || y < 0)
        return kNone;
    const int column = x / kBoxSize;
    const int row = y / kBoxSize;
    if (column >= kColumns || row >= kRows)
        return kNone;
    const int index = row * kColumns + column;
    // A grid cell past the last colour is no box.
    return index < kColourCount ? index : kNone;
}

void CColourPopup::ChangeHot(int index)
{
    if (index >= kColourCount)
        index = kCustomBox;
    // A hot box stays hot when the pointer moves onto a margin, and the same box is not announced
    // twice.
    if (index == m_hot || index == kNone)
        return;
    const int old = m_hot;
    m_hot = index;
    update(BoxRect(old));
    update(BoxRect(m_hot));
    // The custom box has no colour yet, so it announces the initial one and leaves m_current
    // alone.
    ColourRef announced = m_initial;
    if (m_hot == kDefaultBox)
        announced = m_current = ColourPicker::kAutomaticColour;
    else if (m_hot >= 0)
        announced = m_current = kPalette[m_hot].colour;
    emit PopupMessage(ColourPicker::kSelChange, announced);
}

void CColourPopup::Finish(int message, ColourRef colour)
{
    // Set before the message and the close, so that closeEvent does not report a cancel on top.
    m_finished = true;
    emit PopupMessage(message, colour);
    close();
}

void CColourPopup::EndSelection()
{
    if (m_finished)
        return;
    if (m_hot == kCustomBox)
    {
        ColourRef chosen = m_initial;
        // While the dialog is open, CancelSelection and closeEvent leave the popup alone, although
        // it loses the focus to the dialog.
        m_dialogOpen = true;
        const bool ok = ColourPicker::CustomColourDialog()(this, m_initial, chosen);
        // Must be cleared before CancelSelection, which would otherwise return at once and leave
        // the popup open.
        m_dialogOpen = false;
        if (!ok)
        {
            CancelSelection();
            return;
        }
        m_current = chosen;
    }
    Finish(ColourPicker::kSelEndOk, m_current);
}

void CColourPopup::CancelSelection()
{
    if (m_finished || m_dialogOpen)
        return;
    m_current = m_initial;
    Finish(ColourPicker::kSelEndCancel, m_initial);
}

bool CColourPopup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = BoxAt(help->pos());
        // The text boxes have no tooltip, as only palette boxes have an index from 0 up.
        if (index >= 0)
            QToolTip::showText(help->globalPos(), QString::fromLatin1(kPalette[index].name), this, BoxRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    // Switching to another program counts as a cancel.
    if (event->type() == QEvent::ApplicationDeactivate)
        CancelSelection();
    return QWidget::event(event);
}

void CColourPopup::mouseMoveEvent(QMouseEvent* event)
{
    const int index = BoxAt(event->position().toPoint());
    if (index != kNone)
        ChangeHot(index);
}

void CColourPopup::mousePressEvent(QMouseEvent* event)
{
    // A press outside the popup is a cancel; Qt would otherwise just close it.
    if (!rect().contains(event->position().toPoint()))
        CancelSelection();
}

void CColourPopup::mouseReleaseEvent(QMouseEvent* event)
{
    // No press is needed first: letting go over the popup accepts m_current, which is still the
    // initial colour if no box was hot.
    if (rect().contains(event->position().toPoint()))
        EndSelection();
    else
        CancelSelection();
}

void CColourPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        EndSelection();
        return;
    case Qt::Key_Escape:
        CancelSelection();
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    {
        // Without a hot box the keys start from the chosen one, or the first colour.
        int from = m_hot != kNone ? m_hot : m_chosen;
        // With neither a hot nor a chosen box, the first arrow key goes to colour 0, whichever key
        // it is.
        const int to =
            from == kNone ? 0 : ArrowTarget(from, event->key(), !m_defaultText.isEmpty(), !m_customText.isEmpty());
        ChangeHot(to);
        return;
    }
    default:
        QWidget::keyPressEvent(event);
    }
}

void CColourPopup::closeEvent(QCloseEvent* event)
{
    // Closed from outside (a click elsewhere): the choice is cancelled.
    if (m_dialogOpen)
    {
        // The popup owns the dialog and deletes itself on closing, so it has to outlive the
        // dialog.
        event->ignore();
        return;
    }
    if (!m_finished)
    {
        // Sends the cancel itself instead of calling Finish, which would call close() again from
        // inside the close.
        m_finished = true;
        m_current = m_initial;
        emit PopupMessage(ColourPicker::kSelEndCancel, m_initial);
    }
    QWidget::closeEvent(event);
}

void CColourPopup::PaintColourBox(QPainter& painter, int index) const
{
    const QRect box = BoxRect(index);
    const QPalette& pal = palette();
    const bool chosen = index == m_chosen;
    const bool hot = index == m_hot;
    // Hot wins over chosen: a hot box is raised on the plain button colour, a chosen one sunken on
    // a lighter one.
    painter.fillRect(box, chosen && !hot ? pal.color(QPalette::Light) : pal.color(QPalette::Button));
    if (hot)
        qDrawShadePanel(&painter, box, pal, false, 1);
    else if (chosen)
        qDrawShadePanel(&painter, box, pal, true, 1);
    const QRect swatch = box.adjusted(kMargin + 1, kMargin + 1, -(kMargin + 1), -(kMargin + 1));
    painter.fillRect(swatch, ColourPicker::ToQColor(kPalette[index].colour));
    painter.setPen(pal.color(QPalette::Dark));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

void CColourPopup::PaintTextBox(QPainter& painter, int index) const
{
    const QRect box = BoxRect(index);
    const QPalette& pal = palette();
    const bool chosen = index == m_chosen;
    const bool hot = index == m_hot;
    painter.fillRect(box, pal.color(QPalette::Button));
    QRect inner = box.adjusted(1, 1, -1, -1);
    if (index == kCustomBox)
    {
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawLine(box.left() + 2 * kMargin, box.top(), box.right() - 2 * kMargin, box.top());
        painter.setPen(pal.color(QPalette::Light));
        painter.drawLine(box.left() + 2 * kMargin, box.top() + 1, box.right() - 2 * kMargin, box.top() + 1);
        // Moves the fill below the two separator lines, which it would otherwise paint over.
        inner.setTop(inner.top() + 2);
    }
    painter.fillRect(inner, chosen && !hot ? pal.color(QPalette::Midlight) : pal.color(QPalette::Button));
    if (index == kDefaultBox)
    {
        painter.setPen(pal.color(QPalette::Dark));
        painter.drawRect(inner.adjusted(2 * kMargin, 2 * kMargin, -2 * kMargin - 1, -2 * kMargin - 1));
    }
    if (hot)
        qDrawShadePanel(&painter, inner, pal, false, 1);
    else if (chosen)
        qDrawShadePanel(&painter, inner, pal, true, 1);
    painter.setPen(pal.color(QPalette::ButtonText));
    painter.setFont(m_font);
    painter.drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, index == kDefaultBox ? m_defaultText : m_customText);
}

void CColourPopup::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!m_defaultText.isEmpty())
        PaintTextBox(painter, kDefaultBox);
    for (int i = 0; i < kColourCount; ++i)
        PaintColourBox(painter, i);
    if (!m_customText.isEmpty())
        PaintTextBox(painter, kCustomBox);
    // Drawn last, so that no box covers the raised edge of the window.
    qDrawShadePanel(&painter, rect(), palette(), false, 1);
}
