/*
 * Docks the model tree inside a client widget whose resize callback refits the tree to the pane.
 */
#include <Jov3DPanes/ModelViewBar.h>

#include <Jov3DPanes/ModelTreeCtrl.h>

#include "PaneClient.h"

#include <QResizeEvent>

CModelViewBar::CModelViewBar(const QString& title, QWidget* parent, CModelTreeCtrl* tree)
    : QDockWidget(title, parent), m_tree(tree ? tree : CModelTreeCtrl::GetInstance())
{
    auto* client = new CPaneClient(this, [this] { AdjustLayout(); });
    m_tree->setParent(client);
    // Changing a widget's parent hides it, so it must be shown again.
    m_tree->show();
    setWidget(client);
}

CModelTreeCtrl* CModelViewBar::GetTree() const { return m_tree.data(); }

void CModelViewBar::AdjustLayout()
{
    if (m_tree.isNull() || widget() == nullptr)
        return;
    const QRect client = widget()->rect();
    // Leaves a one-pixel margin: a 200 by 100 client gives the tree 198 by 98 at (1, 1).
    m_tree->setGeometry(client.left() + 1, client.top() + 1, client.width() - 2, client.height() - 2);
}
