#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class CBdd;
class CEG;
class CWnd;
class QPushButton;
class QTabWidget;
class CPropEnt;

// One page of the entity property sheet. It is given the entity, the engine and the view before
// the sheet runs; it loads its controls when first shown (OnInitDialog) and writes them on Apply.
// A page whose entity is not set shows and writes nothing; one that was never shown writes nothing.
class CEntityPage : public QWidget
{
public:
    explicit CEntityPage(const QString& caption);

    void SetEntity(CBdd* entity) { m_entity = entity; }
    void SetEngine(CEG* engine) { m_engine = engine; }
    void SetView(CWnd* view) { m_view = view; }
    CBdd* GetEntity() const { return m_entity; }
    const QString& Caption() const { return m_caption; }
    // The tab's text; before the page is added to its sheet.
    void SetCaption(const QString& caption) { m_caption = caption; }

    // Runs OnInitDialog the first time the page is shown.
    void Create();
    bool IsCreated() const { return m_created; }
    // Writes the controls to the entity: false when the page refuses (the sheet then stays open on it).
    virtual bool OnApply() { return true; }

    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true);

protected:
    virtual void OnInitDialog() {}
    // The fields loaded again from the entity, as the lock guard does.
    virtual void Reload() {}

    // How an entity is drawn again after its page wrote it.
    enum class Redraw
    {
        Always,
        UnlessErased,
        Never
    };
    // Draws the entity in erase mode (unless it is erased), runs write, clears the modified mark
    // and draws it in normal mode as redraw says; without a view or an engine nothing is drawn.
    template <typename Write>
    void ApplyInFrame(Write write, Redraw redraw)
    {
        EraseShown();
        write();
        SetModified(false);
        DrawAgain(redraw);
    }
    // When the entity's lock byte has bit: tells message 120, reloads the fields and answers true.
    bool LockGuard(uint8_t bit);

    CBdd* m_entity = nullptr;
    CEG* m_engine = nullptr;
    CWnd* m_view = nullptr;

private:
    friend class CPropEnt;
    void EraseShown();
    void DrawAgain(Redraw redraw);

    QString m_caption;
    CPropEnt* m_sheet = nullptr;
    bool m_created = false;
    bool m_modified = false;
};

// The modal entity property sheet: its pages as tabs, each created when first shown; OK and Apply
// (12321, enabled while a page is modified) apply the created pages in page order; Cancel writes
// nothing more, what an earlier Apply wrote stays.
class CPropEnt : public CModalDialog
{
public:
    CPropEnt(const QString& caption, QWidget* parent);

    // Takes the page; the pages stand in the order they are added.
    void AddPage(CEntityPage* page);
    void SetActivePage(int32_t index);
    int32_t GetPageCount() const { return static_cast<int32_t>(m_pages.size()); }
    CEntityPage* GetPage(int32_t index) const;

    // The created pages applied in order: false, on the refusing page, when one refuses.
    bool Apply();
    // Whether an Apply wrote the pages at least once: the drawing may have changed even when the
    // sheet is then cancelled.
    bool HasApplied() const { return m_applied; }
    void UpdateApply();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_apply = nullptr;
    std::vector<CEntityPage*> m_pages;
    int32_t m_active = 0;
    bool m_applied = false;
};
