#pragma once

#include <QWidget>

#include <functional>

// The client area of a docking pane: lays out the pane's controls on every size change.
class CPaneClient : public QWidget
{
public:
    CPaneClient(QWidget* pane, std::function<void()> adjustLayout)
        : QWidget(pane), m_adjustLayout(std::move(adjustLayout))
    {
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_adjustLayout();
    }

private:
    std::function<void()> m_adjustLayout;
};
