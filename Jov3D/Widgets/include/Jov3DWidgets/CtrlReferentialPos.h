#pragma once

#include <QLabel>

// An empty area on the window colour that the shape-referential page places on its dialog;
// it draws nothing of its own and clicks on it change nothing.
class CCtrlReferentialPos : public QLabel
{
public:
    explicit CCtrlReferentialPos(QWidget* parent = nullptr);
};
