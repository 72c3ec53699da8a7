#pragma once

#include <Services/StatusMessage.h>
#include <ShellWidgets/CStatusBarMessage.h>

#include <QStatusBar>

#include <list>
#include <memory>
#include <string>
#include <vector>

class QLabel;
class QProgressBar;
class QToolButton;

// The main frame's status bar: a row of panes (pane 0 takes the rest of the width), a progress
// control that covers one pane while it is shown, and a history of messages with previous, next
// and action buttons at the right end of another pane. The main frame creates it with the
// progress control only and installs it for the status functions (SetStatusBarTarget).
class CEnhStatusBar : public QStatusBar, public StatusBarTarget
{
public:
    // Features, combined as a bit set.
    static constexpr int kNavigationButtons = 1;
    static constexpr int kActionButton = 2;
    static constexpr int kProgress = 4;

    explicit CEnhStatusBar(QWidget* parent = nullptr);
    ~CEnhStatusBar() override;

    // Takes the features and the panes of the progress control and of the buttons (-1 for
    // none), dropping the history and the controls made before; false when a control cannot be
    // made.
    bool Create(int features, int progressPane = -1, int buttonsPane = -1);
    // Replaces the panes by count empty ones.
    void SetIndicators(int count);
    // The pane's least width; its text widens it.
    void SetPaneWidth(int pane, int width);
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    std::string GetPaneText(int pane) const;
    // The pane's rectangle in the bar; empty for a pane the bar lacks.
    QRect GetItemRect(int pane) const;

    // The tool tip of a pane: none for every pane, unless a derived bar gives one.
    virtual std::string GetPaneTip(int pane) const;
    virtual bool CreateNavigationButtons();
    virtual bool CreateProgressControl();
    virtual bool CreateExtraControls();
    virtual void DestroyControls();
    virtual void OnControlsDestroyed();
    virtual void RepositionControls();
    virtual void OnControlsRepositioned();

    // Takes message out of the history without deleting it (the caller owns it again); a
    // message not in the history changes nothing. Always true.
    virtual bool RemoveMessage(CStatusBarMessage* message, bool refresh);
    virtual bool AddMessage(const std::string& text, bool refresh, bool makeCurrent);
    // Appends message, which the bar then owns. Always true.
    virtual bool AddMessageObject(CStatusBarMessage* message, bool refresh, bool makeCurrent);
    virtual bool RemoveAllMessages(bool redraw);
    // Shows the current message (or "Ready") in pane 0 and enables the buttons; false, with
    // nothing changed, without the navigation buttons.
    virtual bool ShowCurrentMessage(bool showReady);
    virtual void ShowPreviousMessage();
    virtual void ShowNextMessage();
    // The action button's command, with the current message.
    virtual void OnMessageAction(CStatusBarMessage* message);
    virtual bool HasPreviousMessage() const;
    virtual bool HasNextMessage() const;
    virtual bool HasCurrentMessage() const;
    CStatusBarMessage* GetCurrentMessage() const;

    // Position -1 hides the control; otherwise a range above 0 becomes its new upper bound, and
    // the control is shown at the position.
    void SetProgress(int position, int range) override;
    // Sets the pane's text and repaints it at once; a pane the bar lacks is ignored.
    void SetPaneText(const std::string& text, int pane) override;

    QProgressBar* GetProgressControl() const { return m_progress; }
    QToolButton* GetPreviousButton() const { return m_previous; }
    QToolButton* GetNextButton() const { return m_next; }
    QToolButton* GetActionButton() const { return m_action; }

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    using MessageList = std::list<std::unique_ptr<CStatusBarMessage>>;

    QToolButton* MakeButton(int icon, void (CEnhStatusBar::*command)());
    void RunAction();
    bool HasPane(int pane) const { return pane >= 0 && pane < GetPaneCount(); }

    int m_features = 0;
    int m_buttonHeight = 13;
    int m_buttonGap = 2;
    int m_navigationButtonWidth = 14;
    int m_actionButtonWidth = 14;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_action = nullptr;
    QProgressBar* m_progress = nullptr;
    int m_buttonsPane = -1;
    int m_progressPane = -1;
    MessageList m_messages;
    MessageList::iterator m_current = m_messages.end();
    std::vector<QLabel*> m_panes;
};
