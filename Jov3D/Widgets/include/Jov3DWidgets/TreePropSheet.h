#pragma once

#include <QDialog>
#include <QString>

#include <vector>

class QLabel;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

// A page of a property sheet: it reads its values into its controls when it is first shown
// (OnInitDialog) and writes them all back when the sheet is applied (OnApply); a page never
// shown is neither read nor written.
class CPropertyPage : public QWidget
{
public:
    CPropertyPage(int dialogId, QString caption, QWidget* parent = nullptr);

    const QString& Caption() const { return m_caption; }
    // Reads the values once; later calls do nothing.
    void EnsureInitialised();
    bool IsInitialised() const { return m_initialised; }
    void SetModified(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }

    virtual bool OnInitDialog() = 0;
    // The base apply: the page is no longer modified.
    virtual bool OnApply();

private:
    QString m_caption;
    bool m_initialised = false;
    bool m_modified = false;
};

namespace TreePropSheet
{
// A modal sheet whose pages are placed in a tree by their captions' "::" paths
// ("Default materials::Foldable::Exterior"). A tree node without a page of its own shows text
// 164, "Please select a child item of '%s'", with the node's name. OK applies and closes, Apply
// applies, Cancel closes; only pages shown so far are applied.
class CTreePropSheet : public QDialog
{
public:
    explicit CTreePropSheet(const QString& title, QWidget* parent = nullptr);

    // Takes the page; the first page added is the one shown first.
    void AddPage(CPropertyPage* page);
    const std::vector<CPropertyPage*>& Pages() const { return m_pages; }
    // Shows the page (or the node's note) of a tree item.
    void ShowItem(QTreeWidgetItem* item);
    CPropertyPage* CurrentPage() const;
    // The note shown for a node without a page.
    QString NoteText() const;
    QTreeWidget* Tree() const { return m_tree; }
    void Apply();

private:
    QTreeWidgetItem* NodeFor(const QStringList& path);

    QTreeWidget* m_tree = nullptr;
    QStackedWidget* m_stack = nullptr;
    QLabel* m_note = nullptr;
    std::vector<CPropertyPage*> m_pages;
};
} // namespace TreePropSheet
