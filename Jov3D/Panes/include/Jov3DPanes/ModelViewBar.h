#pragma once

#include <Jov3DPanes/PaneToolBars.h>

#include <QDockWidget>
#include <QPointer>

class CModelTreeCtrl;

// The docking pane of the model tree: the tree one pixel inside its client area.
class CModelViewBar : public QDockWidget
{
public:
    // tree: the tree to show (CModelTreeCtrl::GetInstance when null); the pane takes it over.
    CModelViewBar(const QString& title, QWidget* parent, CModelTreeCtrl* tree = nullptr);

    CModelTreeCtrl* GetTree() const;
    void AdjustLayout();

private:
    QPointer<CModelTreeCtrl> m_tree;
    CModelViewToolBar m_toolBar; // never shown
};
