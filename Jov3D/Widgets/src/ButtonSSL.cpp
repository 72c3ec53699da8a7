/*
 * Paints a button by hand and tracks its pressed, hot, checked and menu-open flags, from which
 * each paint derives a single drawing state. Mouse events change the flags and ask for a repaint;
 * a click reaches OnClicked, which toggles a check box, moves the choice within a radio group or
 * opens the web address. Hovering starts with a mouse move and ends by a leave, a move outside or
 * a timer that polls the cursor. A press on the drop-down part is handled apart and never becomes
 * a click.
 */
#include <Jov3DWidgets/ButtonSSL.h>

#include <QCursor>
#include <QDesktopServices>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <qdrawutil.h>

#include <algorithm>

namespace
{
constexpr int kContentMargin = 3;
constexpr int kImageMenuMargin = 19;

// The first two lines stop one pixel short, so the top right and bottom left corners belong to the
// second colour.
void Draw3dRect(QPainter& painter, const QRect& rect, const QColor& topLeft, const QColor& bottomRight)
{
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight() - QPoint(1, 0));
    painter.drawLine(rect.topLeft(), rect.bottomLeft() - QPoint(0, 1));
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

void DrawFrame(QPainter& painter, const QRect& rect, const QColor& colour)
{
    painter.setPen(colour);
    painter.setBrush(Qt::NoBrush);
    // With a one-pixel pen drawRect covers one pixel more than the rect's width and height, so the
    // rect is shrunk to keep the frame inside.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}
} // namespace

CButtonSSL::CButtonSSL(int type, const QString& text, QWidget* parent) : COddButton(type, text, parent)
{
    for (int state = 0; state < 3; ++state)
    {
        m_crBackground[state] = palette().color(QPalette::Button);
        m_crText[state] = palette().color(QPalette::ButtonText);
    }
    m_openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    // Without tracking, moves would arrive only while a mouse button is held, and hovering would
    // not start.
    setMouseTracking(true);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CButtonSSL::OnTimer);
    connect(this, &QAbstractButton::clicked, this, &CButtonSSL::OnClicked);
}

// Types that are neither check box nor radio button report 0, even after SetCheck(1).
int CButtonSSL::GetCheck() const { return (IsCheckBoxType() || IsRadioType()) && m_bChecked ? 1 : 0; }

void CButtonSSL::SetCheck(int check)
{
    // Only 1 checks the button; a value such as 2 unchecks it. The pressed flag follows, as a
    // checked button is drawn pressed.
    m_bChecked = check == 1;
    m_bPressed = m_bChecked;
    update();
}

void CButtonSSL::OnClicked()
{
    if (IsCheckBoxType())
    {
        m_bChecked = !m_bChecked;
        m_bPressed = m_bChecked;
        update();
        return;
    }
    if (IsRadioType())
    {
        // The others are cleared through SetCheck, which emits no click, so their OnClicked does
        // not run in turn.
        for (CButtonSSL* other : RadioGroup())
            if (other != this)
                other->SetCheck(0);
        SetCheck(1);
        return;
    }
    // Reached only by buttons that are neither check box nor radio button; an empty address or an
    // empty m_openUrl makes the click do nothing here.
    if (!m_strWebAddress.isEmpty() && m_openUrl)
        m_openUrl(QUrl::fromUserInput(m_strWebAddress));
}

// The run of sibling buttons around this one, bounded by the buttons that start a group.
std::vector<CButtonSSL*> CButtonSSL::RadioGroup()
{
    // Siblings come in the parent's child order, so the order of creation decides the groups. With
    // A (start), B, C, D (start), E, a call on C walks back to A and forward to D, which is
    // excluded, and returns A, B and C. A button without a parent forms a group of its own.
    std::vector<CButtonSSL*> siblings;
    if (parentWidget())
        for (QObject* child : parentWidget()->children())
            if (auto* button = dynamic_cast<CButtonSSL*>(child))
                siblings.push_back(button);
    const auto self = std::find(siblings.begin(), siblings.end(), this);
    if (self == siblings.end())
        return {this};
    auto first = self;
    while (first != siblings.begin() && !(*first)->m_bGroupStart)
        --first;
    auto last = self + 1;
    while (last != siblings.end() && !(*last)->m_bGroupStart)
        ++last;
    return {first, last};
}

void CButtonSSL::SizeToContent()
{
    // Text and image share the space rather than adding up: text of 40 x 13 with an image of 16 x
    // 16 gives 46 x 22, and 65 x 22 with a menu part.
    const QSize text = fontMetrics().size(Qt::TextSingleLine, this->text());
    int width = std::max(text.width(), m_nImageWidth) + 2 * kContentMargin;
    if (m_nFlags & kMenuButton)
        width += kImageMenuMargin;
    const int height = std::max(text.height(), m_nImageHeight) + 2 * kContentMargin;
    resize(width, height);
}

void CButtonSSL::OnTimer()
{
    // Asks for the real cursor position, so hovering also ends when no mouse event tells of the
    // exit.
    if (!rect().contains(mapFromGlobal(QCursor::pos())))
        EndHover();
}

void CButtonSSL::EndHover()
{
    // The timer stops before the flag is tested, so it cannot go on running for a button that is
    // no longer hot.
    m_hoverTimer.stop();
    if (!m_bHot)
        return;
    m_bHot = false;
    update();
}

void CButtonSSL::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return COddButton::mousePressEvent(event);
    // The menu runs its own event loop, so a press can arrive while it is open; that press only
    // clears the open look.
    if (m_bMenuOpen)
    {
        m_bMenuOpen = false;
        update();
        return event->accept();
    }
    if ((m_nFlags & kMenuButton) && m_pMenu && event->position().x() >= width() - kMenuPartWidth)
    {
        // The drop-down part shows the menu without pressing the button.
        QMenu* submenu = nullptr;
        // Takes the submenu of the first action that has one; without such an action nothing is
        // shown.
        for (QAction* action : m_pMenu->actions())
            if ((submenu = action->menu()))
                break;
        m_bMenuOpen = true;
        // Painted at once rather than scheduled, so the open look is there before the menu blocks
        // in ShowMenu.
        repaint();
        if (submenu)
            ShowMenu(submenu, mapToGlobal(QPoint(width(), height())));
        m_bMenuOpen = false;
        update();
        return event->accept();
    }
    m_bPressed = true;
    update();
    COddButton::mousePressEvent(event);
}

void CButtonSSL::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, so a click it emits is handled while the button still counts as
    // pressed.
    COddButton::mouseReleaseEvent(event);
    // For check boxes and radio buttons the pressed look stands for the checked one, so only the
    // other types are let up here.
    if (!IsCheckBoxType() && !IsRadioType() && m_bPressed)
    {
        m_bPressed = false;
        update();
    }
}

void CButtonSSL::mouseMoveEvent(QMouseEvent* event)
{
    COddButton::mouseMoveEvent(event);
    // A drag with the left button held does not start hovering, but a button already hot goes on
    // to the test for leaving.
    if ((event->buttons() & Qt::LeftButton) && !m_bHot)
        return;
    if (!m_bHot)
    {
        m_bHot = true;
        m_hoverTimer.start(kHoverCheckMs);
        update();
    }
    else if (!rect().contains(event->position().toPoint()))
        EndHover();
}

void CButtonSSL::leaveEvent(QEvent* event)
{
    COddButton::leaveEvent(event);
    EndHover();
}

void CButtonSSL::ShowMenu(QMenu* menu, const QPoint& topRight)
{
    // Blocks until the menu closes. The menu is right-aligned to the point: 120 wide at x 500, it
    // opens at x 380.
    menu->exec(topRight - QPoint(menu->sizeHint().width(), 0));
}

void CButtonSSL::DrawBackground(QPainter& painter, const QRect& rect)
{
    // A disabled button ignores its own colours; for the others the clamp keeps the state within
    // the three entries filled by the constructor.
    const QColor colour = m_bDisabled ? palette().color(QPalette::Button) : m_crBackground[std::min(m_nState, 2)];
    painter.fillRect(rect, colour);
}

void CButtonSSL::DrawBorder(QPainter& painter, const QRect& rect)
{
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    // Pressed wins over flat and hot. A flat button that is neither pressed nor hot gets no border
    // at all.
    if (m_bPressed)
        Draw3dRect(painter, rect, shadow, highlight);
    else if ((m_nFlags & kFlat) && m_bHot)
        Draw3dRect(painter, rect, highlight, shadow);
    else if (!(m_nFlags & kFlat))
        qDrawWinButton(&painter, rect, palette(), false, nullptr);
}

void CButtonSSL::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if ((IsCheckBoxType() || IsRadioType()) && !m_bPressed)
        m_bPressed = m_bChecked;
    m_bDisabled = !isEnabled();
    // The order ranks the flags: disabled hides pressed, and pressed hides hot. It must be settled
    // before the drawing methods below, which read m_nState and m_bDisabled.
    m_nState = m_bDisabled ? kDisabled : m_bPressed ? kPressed : m_bHot ? kHot : kNormal;

    const QRect item = rect();
    QRect frame = item;
    // Leaves a one-pixel ring for the black outline of a default button, drawn after the border.
    if (IsDefault())
        frame.adjust(1, 1, -1, -1);
    DrawBackground(painter, item);
    DrawBorder(painter, frame);

    QRect content = frame.adjusted(kContentMargin, kContentMargin, -kContentMargin, -kContentMargin);
    if (m_nFlags & kMenuButton)
        content.setRight(content.right() - kMenuPartWidth);

    const bool flat = m_nFlags & kFlat;
    if (IsDefault() && !m_bDisabled && !flat)
    {
        DrawFrame(painter, item, Qt::black);
        if (m_bPressed && !m_bMenuOpen)
            DrawFrame(painter, frame, palette().color(QPalette::Dark));
    }
    if ((hasFocus() || m_bPressed) && !flat && !IsCheckBoxType() && !m_bMenuOpen)
    {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = content;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
    if (m_bHasImage && !m_images.empty())
        DrawImage(painter, content);
    DrawCaption(painter, content);
    if (m_nFlags & kMenuButton)
        DrawMenuPart(painter, frame);
}

void CButtonSSL::DrawImage(QPainter& painter, const QRect& content)
{
    // Needs at least one entry in m_images, which paintEvent checks before the call, since the
    // fallback reads the first.
    QPixmap image;
    if (m_nState < static_cast<int>(m_images.size()) && !m_images[m_nState].isNull())
        image = m_images[m_nState];
    else
        image = QIcon(m_images[0]).pixmap(m_images[0].size(), QIcon::Disabled);
    const bool menu = m_nFlags & kMenuButton;
    int x = kContentMargin;
    if (m_nImageAlignment & kImageHCenter)
        x = (content.width() - m_nImageWidth - (menu ? kMenuPartWidth : 0)) / 2;
    else if (m_nImageAlignment & kImageRight)
        x = content.right() - m_nImageWidth - kContentMargin - (menu ? kImageMenuMargin : 0);
    int y = kContentMargin;
    // Vertical placement uses the whole button height: a 16-pixel image in a height of 22 starts
    // at 3, or at 4 while pressed.
    if (m_nImageAlignment & kImageVCenter)
        y = (height() - m_nImageHeight) / 2;
    else if (m_nImageAlignment & kImageBottom)
        y = height() - m_nImageHeight - kContentMargin;
    if (m_bPressed)
    {
        ++x;
        ++y;
    }
    painter.drawPixmap(x, y, image);
}

void CButtonSSL::DrawCaption(QPainter& painter, const QRect& content)
{
    painter.setFont(font());
    const int flags = m_nTextAlignment | Qt::TextSingleLine;
    // The disabled caption looks engraved: a light copy one pixel right and down, then the grey
    // text over it. The reverse order would cover the grey text.
    if (m_bDisabled)
    {
        painter.setPen(palette().color(QPalette::Base));
        painter.drawText(content.translated(1, 1), flags, text());
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    }
    else
        painter.setPen(m_crText[std::min(m_nState, 2)]);
    painter.drawText(content, flags, text());
}

void CButtonSSL::DrawMenuPart(QPainter& painter, const QRect& rect)
{
    // QRect::right() is the last pixel inside, so the + 1 makes the part exactly kMenuPartWidth
    // wide and end at the rect's edge.
    const QRect part(rect.right() - kMenuPartWidth + 1, rect.top(), kMenuPartWidth, rect.height());
    // A flat button shows the etched separator only while hot.
    if (!(m_nFlags & kFlat) || m_bHot)
    {
        const int top = rect.top() + kContentMargin;
        const int bottom = rect.bottom() - kContentMargin;
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(part.left(), top, part.left(), bottom);
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(part.left() + 1, top, part.left() + 1, bottom);
    }
    // A small arrow pointing down: rows of 7, 5, 3 and 1 pixels.
    painter.setPen(m_bDisabled ? palette().color(QPalette::Disabled, QPalette::Text)
                               : palette().color(QPalette::WindowText));
    const int shift = m_bPressed ? 1 : 0;
    const int centreX = part.left() + kMenuPartWidth / 2 + shift;
    const int topY = part.top() + part.height() / 2 - 2 + shift;
    // Both ends of a line are drawn: with centreX 20, row 1 runs from 18 to 22 and row 3 is the
    // single pixel 20.
    for (int row = 0; row < 4; ++row)
        painter.drawLine(centreX - 3 + row, topY + row, centreX + 3 - row, topY + row);
    if (m_bMenuOpen && !m_bDisabled)
        qDrawShadePanel(&painter, part, palette(), true, 1, nullptr);
}
