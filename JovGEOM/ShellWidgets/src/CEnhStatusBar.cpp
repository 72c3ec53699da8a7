/*
 * Lays a message history and a progress control over a row of label panes. The labels belong to
 * the status bar's layout, but the buttons and the progress control are free children, so
 * RepositionControls must place them again whenever the panes move. Changes to the history go
 * through one iterator, m_current, whose end position means that no message is current;
 * ShowCurrentMessage then turns that state into pane 0's text and the enabled buttons. Create and
 * SetIndicators may come in either order, because placing does nothing until the controls and
 * their panes both exist.
 */
#include <ShellWidgets/CEnhStatusBar.h>

#include <QEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

namespace
{
constexpr const char* kReadyText = "Ready";
// Where a control lies until RepositionControls lays it over its pane.
const QRect kFirstPlace(100, 2, 20, 12);
} // namespace

CEnhStatusBar::CEnhStatusBar(QWidget* parent) : QStatusBar(parent) { setSizeGripEnabled(false); }

// The messages belong to the list and go here; the panes and controls are child widgets, which Qt
// deletes with the bar.
CEnhStatusBar::~CEnhStatusBar()
{
    m_messages.clear();
    m_current = m_messages.end();
}

// The features are stored before the creating methods run, since those read m_features to know
// what to make. As virtual calls they reach a derived bar's versions, which is possible here but
// would not be in the constructor.
bool CEnhStatusBar::Create(int features, int progressPane, int buttonsPane)
{
    // No redraw, so pane 0 keeps its text until the next message or SetPaneText.
    RemoveAllMessages(false);
    DestroyControls();
    m_features = features;
    m_progressPane = progressPane;
    m_buttonsPane = buttonsPane;
    if (!CreateProgressControl() || !CreateNavigationButtons() || !CreateExtraControls())
        return false;
    RepositionControls();
    OnControlsRepositioned();
    return true;
}

// A count of 0 or less leaves the bar without panes. Texts and least widths of the former panes
// are lost.
void CEnhStatusBar::SetIndicators(int count)
{
    for (QLabel* pane : m_panes)
    {
        removeWidget(pane);
        delete pane;
    }
    m_panes.clear();
    for (int i = 0; i < count; ++i)
    {
        auto* pane = new QLabel(this);
        // Keeps a message containing markup characters from being shown as rich text.
        pane->setTextFormat(Qt::PlainText);
        // Pane 0 takes the rest of the width. The others are permanent, so that the frame's
        // passing prompts (menu tips) cover pane 0 only.
        if (i == 0)
            addWidget(pane, 1);
        else
            addPermanentWidget(pane);
        m_panes.push_back(pane);
    }
    // The new labels stack above the controls made earlier, so the controls have to be raised
    // again as well as moved.
    RepositionControls();
}

void CEnhStatusBar::SetPaneWidth(int pane, int width)
{
    // The width is the least: a longer text widens its pane rather than being cut off.
    if (HasPane(pane))
        m_panes[static_cast<std::size_t>(pane)]->setMinimumWidth(width);
}

std::string CEnhStatusBar::GetPaneText(int pane) const
{
    return HasPane(pane) ? m_panes[static_cast<std::size_t>(pane)]->text().toStdString() : "";
}

QRect CEnhStatusBar::GetItemRect(int pane) const
{
    return HasPane(pane) ? m_panes[static_cast<std::size_t>(pane)]->geometry() : QRect();
}

std::string CEnhStatusBar::GetPaneTip(int /*pane*/) const { return {}; }

QToolButton* CEnhStatusBar::MakeButton(int icon, void (CEnhStatusBar::*command)())
{
    auto* button = new QToolButton(this);
    button->setIcon(style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)));
    button->setAutoRaise(true);
    button->setGeometry(kFirstPlace);
    button->setEnabled(false);
    // The call through the member pointer is still virtual, so a derived bar's ShowPreviousMessage
    // or ShowNextMessage is the one run by the button.
    connect(button, &QToolButton::clicked, this, [this, command] { (this->*command)(); });
    // Needed because a child made after its parent became visible stays hidden until it is shown.
    // The button remains disabled until ShowCurrentMessage finds something for it to do.
    button->show();
    return button;
}

bool CEnhStatusBar::CreateNavigationButtons()
{
    if (m_features & kNavigationButtons)
    {
        m_previous = MakeButton(QStyle::SP_ArrowBack, &CEnhStatusBar::ShowPreviousMessage);
        m_next = MakeButton(QStyle::SP_ArrowForward, &CEnhStatusBar::ShowNextMessage);
    }
    if (m_features & kActionButton)
        m_action = MakeButton(QStyle::SP_DialogApplyButton, &CEnhStatusBar::RunAction);
    return true;
}

bool CEnhStatusBar::CreateProgressControl()
{
    if (m_features & kProgress)
    {
        m_progress = new QProgressBar(this);
        m_progress->setGeometry(kFirstPlace);
        m_progress->setTextVisible(false);
        // Hidden until SetProgress gives a position, as it would otherwise cover the text of its
        // pane.
        m_progress->hide();
    }
    return true;
}

bool CEnhStatusBar::CreateExtraControls() { return true; }

// The pointers are cleared because the next Create may ask for fewer features, and the other
// methods test them before use.
void CEnhStatusBar::DestroyControls()
{
    delete m_previous;
    m_previous = nullptr;
    delete m_next;
    m_next = nullptr;
    delete m_action;
    m_action = nullptr;
    delete m_progress;
    m_progress = nullptr;
    OnControlsDestroyed();
}

void CEnhStatusBar::OnControlsDestroyed() {}

// All or nothing: if one requested control or its pane is missing, none is moved. This is the
// normal case while the bar is being set up.
void CEnhStatusBar::RepositionControls()
{
    const bool navigation = m_features & kNavigationButtons;
    const bool action = m_features & kActionButton;
    const bool progress = m_features & kProgress;
    if ((action && (!m_action || !HasPane(m_buttonsPane))) ||
        (navigation && (!m_previous || !m_next || !HasPane(m_buttonsPane))) ||
        (progress && (!m_progress || !HasPane(m_progressPane))))
        return;
    // Laid out from right to left: action, next, previous. For a pane at x 400, 100 wide and 21
    // high, x starts at 499; the action button lies at 485, next at 469 and previous at 453, each
    // 4 below the pane's top. Without the action button the other two move right by 16.
    if (navigation)
    {
        const QRect pane = GetItemRect(m_buttonsPane);
        // The pane's right edge, exclusive, less one.
        int x = pane.x() + pane.width() - 1;
        const int top = pane.top() + (pane.height() - m_buttonHeight) / 2;
        if (action)
        {
            m_action->setGeometry(x - m_actionButtonWidth, top, m_actionButtonWidth, m_buttonHeight);
            x -= m_actionButtonWidth + m_buttonGap;
        }
        m_next->setGeometry(x - m_navigationButtonWidth, top, m_navigationButtonWidth, m_buttonHeight);
        x -= m_navigationButtonWidth + m_buttonGap;
        m_previous->setGeometry(x - m_navigationButtonWidth, top, m_navigationButtonWidth, m_buttonHeight);
        // The panes are siblings of the buttons and could hide them. The action button is null
        // when its feature is off.
        for (QToolButton* button : {m_previous, m_next, m_action})
            if (button)
                button->raise();
    }
    if (progress)
    {
        m_progress->setGeometry(GetItemRect(m_progressPane));
        m_progress->raise();
    }
}

void CEnhStatusBar::OnControlsRepositioned() {}

bool CEnhStatusBar::RemoveMessage(CStatusBarMessage* message, bool refresh)
{
    for (auto it = m_messages.begin(); it != m_messages.end(); ++it)
    {
        if (it->get() != message)
            continue;
        // Compared before the erase, which makes the iterator invalid.
        const bool wasCurrent = it == m_current;
        // Gives up ownership first; erasing the element alone would delete the message that the
        // caller takes back.
        it->release();
        m_messages.erase(it);
        // The first message takes over. In a list now empty, begin equals end, so there is no
        // current message.
        if (wasCurrent)
            m_current = m_messages.begin();
        if (refresh)
            ShowCurrentMessage(false);
        return true;
    }
    return true;
}

bool CEnhStatusBar::AddMessage(const std::string& text, bool refresh, bool makeCurrent)
{
    return AddMessageObject(new CStatusBarMessage(text), refresh, makeCurrent);
}

bool CEnhStatusBar::AddMessageObject(CStatusBarMessage* message, bool refresh, bool makeCurrent)
{
    m_messages.emplace_back(message);
    // A current message stays current unless makeCurrent is set. With none, the history starts
    // again at its first message: after stepping past the end of A and B, adding C without
    // makeCurrent makes A current.
    if (m_current == m_messages.end() || makeCurrent)
        m_current = makeCurrent ? std::prev(m_messages.end()) : m_messages.begin();
    if (refresh)
        ShowCurrentMessage(false);
    return true;
}

bool CEnhStatusBar::RemoveAllMessages(bool redraw)
{
    m_messages.clear();
    // The old iterator may point to a deleted message, so it is reset before anything reads it.
    m_current = m_messages.end();
    if (redraw)
        ShowCurrentMessage(false);
    return true;
}

// With showReady the current message is only hidden, not forgotten: m_current is unchanged, and a
// later call with false shows it again.
bool CEnhStatusBar::ShowCurrentMessage(bool showReady)
{
    if (!(m_features & kNavigationButtons))
        return false;
    const bool action = (m_features & kActionButton) && m_action;
    if (!HasCurrentMessage() || showReady)
    {
        for (QToolButton* button : {m_previous, m_next})
            if (button)
                button->setEnabled(false);
        if (action)
            m_action->setEnabled(false);
        SetPaneText(kReadyText, 0);
        return true;
    }
    if (m_previous)
        m_previous->setEnabled(HasPreviousMessage());
    if (m_next)
        m_next->setEnabled(HasNextMessage());
    if (action)
        m_action->setEnabled(true);
    SetPaneText((*m_current)->GetText(), 0);
    return true;
}

void CEnhStatusBar::ShowPreviousMessage()
{
    if (!HasCurrentMessage())
        return;
    // Stepping back past the first leaves no current message.
    m_current = m_current == m_messages.begin() ? m_messages.end() : std::prev(m_current);
    ShowCurrentMessage(false);
}

void CEnhStatusBar::ShowNextMessage()
{
    if (!HasCurrentMessage())
        return;
    // From the last message this leads to the end position, so "Ready" is shown and both arrows
    // are disabled.
    ++m_current;
    ShowCurrentMessage(false);
}

// Does nothing here; a derived bar overrides it to act on the message, which stays owned by the
// history.
void CEnhStatusBar::OnMessageAction(CStatusBarMessage* /*message*/) {}

void CEnhStatusBar::RunAction()
{
    if (HasCurrentMessage())
        OnMessageAction(m_current->get());
}

bool CEnhStatusBar::HasPreviousMessage() const { return HasCurrentMessage() && m_current != m_messages.begin(); }

// The test for a current message must come first, because std::next may not be applied to the end
// position.
bool CEnhStatusBar::HasNextMessage() const { return HasCurrentMessage() && std::next(m_current) != m_messages.end(); }

bool CEnhStatusBar::HasCurrentMessage() const { return m_current != m_messages.end(); }

CStatusBarMessage* CEnhStatusBar::GetCurrentMessage() const { return HasCurrentMessage() ? m_current->get() : nullptr; }

void CEnhStatusBar::SetProgress(int position, int range)
{
    if (!(m_features & kProgress) || !m_progress)
        return;
    if (position == -1)
    {
        m_progress->hide();
        return;
    }
    // A range of 0 or less keeps the former bound: after (30, 60), a call with (45, 0) shows 45 of
    // 60. The bound is set before the value, since the control ignores a value outside its range.
    if (range > 0)
        m_progress->setRange(0, range);
    // Placed before it is shown, so that it does not appear at its first place.
    RepositionControls();
    m_progress->show();
    m_progress->setValue(position);
}

void CEnhStatusBar::SetPaneText(const std::string& text, int pane)
{
    if (!HasPane(pane))
        return;
    QLabel* label = m_panes[static_cast<std::size_t>(pane)];
    label->setText(QString::fromStdString(text));
    // Paints without waiting for the event loop, so the text appears even during long work that
    // returns to the loop only at its end.
    label->repaint();
}

bool CEnhStatusBar::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip)
    {
        const QPoint point = static_cast<QHelpEvent*>(event)->pos();
        // The panes' rectangles and the event's position are both in the bar's coordinates. The
        // first pane under the mouse decides, and an empty tip ends the search.
        for (int pane = 0; pane < GetPaneCount(); ++pane)
        {
            if (!GetItemRect(pane).contains(point))
                continue;
            const std::string tip = GetPaneTip(pane);
            if (tip.empty())
                break;
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), QString::fromStdString(tip), this,
                               GetItemRect(pane));
            return true;
        }
        // Reached between panes or over a pane without a tip: a tip still showing from another
        // pane is taken down.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    const bool handled = QStatusBar::event(event);
    // The layout moves the panes; the controls follow them.
    if (event->type() == QEvent::LayoutRequest)
    {
        RepositionControls();
        OnControlsRepositioned();
    }
    return handled;
}

void CEnhStatusBar::resizeEvent(QResizeEvent* event)
{
    // The controls are outside the layout, so a resize would leave them behind if they were not
    // placed again here.
    QStatusBar::resizeEvent(event);
    RepositionControls();
    OnControlsRepositioned();
}
