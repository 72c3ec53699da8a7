#pragma once

#include <Jov3DWidgets/DlgEditEntity2D.h>

class CComboPen;

// Group, layer, pen, centre, radius and angles of one arc (angles in the arc's own units).
class CDlgEditArc : public CDlgEditEntity2D
{
public:
    explicit CDlgEditArc(QWidget* parent = nullptr);

    bool InitDialog() override;

    double m_centerX = 0.0;
    double m_centerY = 0.0;
    double m_radius = 0.0;
    double m_startAngle = 0.0;
    double m_endAngle = 0.0;
    CComboPen* m_comboPen;

protected:
    bool TakeValues() override;

private:
    QLineEdit* m_edits[5];
};
