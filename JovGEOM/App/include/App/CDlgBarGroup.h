#pragma once

#include <Dialogs/GroupBarFilter.h>
#include <Database/CSuperBaseListener.h>

#include <QListWidget>
#include <QWidget>

// A check list of the drawing's groups (mode 0) or layers (mode 1): choosing a row makes its
// entry current; a right click on the selected row or the Insert key renames it in place.
class CCheckListBoxGroups : public QListWidget
{
public:
    explicit CCheckListBoxGroups(QWidget* parent = nullptr);

    void SetDatabase(CSuperBase* database) { m_database = database; }
    void SetMode(int mode) { m_mode = mode; }
    GroupBarList List() const { return m_mode == 0 ? GroupBarList::Groups : GroupBarList::Layers; }

    // Opens the editor on the selected row; nothing without one.
    void BeginRename();
    // The rename as the editor left it: the entry renamed when the text changed and is free.
    void OnRenamed(QListWidgetItem* item);
    // The selected row's entry becomes current, every listener told.
    void OnSelChange();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    CSuperBase* m_database = nullptr; // not owned
    int m_mode = 0;
    int m_editedRow = -1;
    QString m_oldText;
};

// The docking panel of the drawing's groups, layers and line types as three check lists (controls
// 1618, 1619 and 1620): an unchecked row is hidden by the display filter. It follows the database
// it is registered with.
class CDlgBarGroup : public QWidget, public CSuperBaseListener
{
public:
    static constexpr int kTemplate = 103;

    explicit CDlgBarGroup(QWidget* parent = nullptr);

    // Refills the three lists from the database, which first learns every attribute its entities
    // use.
    void RefreshLists();
    CCheckListBoxGroups* Groups() const { return m_groups; }
    CCheckListBoxGroups* Layers() const { return m_layers; }
    QListWidget* LineTypes() const { return m_lineTypes; }

    void OnBaseChanged() override;
    void OnCurrentAttributeChanged() override;
    void OnValue(int32_t /*value*/) override { RefreshLists(); }
    // One command on a whole sheet changes its entities by the thousand: the lists are refilled
    // once, when it has returned to the event loop, not once per entity.
    void OnEntityRemoved(CBdd* /*entity*/) override { RefreshSoon(); }
    void OnEntityModified(CBdd* /*entity*/) override { RefreshSoon(); }
    void OnDisplayFilterChanged() override { RefreshLists(); }
    void OnAttributeRenamed(JovAttribBase* /*attribute*/) override { RefreshLists(); }
    void OnAttributeAdded(JovAttribBase* /*attribute*/) override { RefreshLists(); }
    void OnAttributeRemoved() override { RefreshLists(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCheckChanged(GroupBarList kind, QListWidgetItem* item);
    void RefreshSoon();

    CCheckListBoxGroups* m_groups;
    CCheckListBoxGroups* m_layers;
    QListWidget* m_lineTypes;
    bool m_filling = false;
    bool m_refreshDue = false;
};
