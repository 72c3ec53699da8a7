#pragma once

#include <Jov3DWidgets/DlgEditEntity2D.h>

// Group, layer, pen and end points of one segment; the pen list shows names only.
class CDlgEditSegment : public CDlgEditEntity2D
{
public:
    explicit CDlgEditSegment(QWidget* parent = nullptr);

    bool InitDialog() override;

    double m_sourceX = 0.0;
    double m_sourceY = 0.0;
    double m_targetX = 0.0;
    double m_targetY = 0.0;

protected:
    bool TakeValues() override;

private:
    QLineEdit* m_edits[4];
};
