#pragma once

// What the modeless panels share: a window over the view's widget that the global panel object
// keeps while it is open, with OK and Cancel buttons named 1 and 2 (Cancel, Escape and the close
// box reject it).

#include <QDialog>
#include <QPointer>

#include <functional>

class CWnd;
class QDialogButtonBox;
class QVBoxLayout;
class QWidget;

// The widget of an input view (the program's view widget), else null.
QWidget* ViewWidget(CWnd* view);
// A tool window over parent: the panel's own column (body) above box.
QDialog* MakePanel(QWidget* parent, QVBoxLayout*& body, QDialogButtonBox*& box);
void ShowPanel(QDialog* window);
// The window hidden and deleted; the pointer then reads null.
void DestroyPanel(QPointer<QDialog>& window);

// The window of a global panel: Escape and the close box end it through the panel's own close,
// which destroys the window.
class PanelWindow : public QDialog
{
public:
    PanelWindow(QWidget* parent, Qt::WindowFlags flags, std::function<void()> close)
        : QDialog(parent, flags), m_close(std::move(close))
    {
    }

protected:
    void reject() override { m_close(); }

private:
    std::function<void()> m_close;
};
