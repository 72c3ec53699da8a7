#pragma once

#include <QToolBar>

// The toolbars of the model and 2D filter panes: the panes never create or fill them. They take
// their command states from their owner window, which in Qt is the window they sit in.
class CPaneToolBar : public QToolBar
{
public:
    explicit CPaneToolBar(QWidget* parent = nullptr) : QToolBar(parent) { hide(); }
};

class C2DFilterToolBar : public CPaneToolBar
{
public:
    using CPaneToolBar::CPaneToolBar;
};

class CModelViewToolBar : public CPaneToolBar
{
public:
    using CPaneToolBar::CPaneToolBar;
};
