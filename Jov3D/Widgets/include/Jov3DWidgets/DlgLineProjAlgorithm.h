#pragma once

#include <Jov3DWidgets/JovDialog.h>

class QRadioButton;

// The line projection of a shape view: all edges (0) or hidden lines removed (1). Kept in
// "Settings"/"Projection algorithm"; the two hidden options are always written as 0.
class CDlgLineProjAlgorithm : public CJovDialog
{
public:
    explicit CDlgLineProjAlgorithm(QWidget* parent = nullptr);

    bool InitDialog() override;

    int m_projectionAlgorithm = 0;
    int m_showFullTriangles = 0;
    int m_showHiddenLines = 0;

protected:
    bool OnOK() override;

private:
    QRadioButton* m_allEdges;
    QRadioButton* m_removeHidden;
    QCheckBox* m_fullTriangles;
    QCheckBox* m_hiddenLines;
};
