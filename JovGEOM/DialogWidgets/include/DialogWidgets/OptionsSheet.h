#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/OptionSettings.h>
#include <Dialogs/TechnicalSheetList.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

class CEG;
class CWnd;
class Coptions;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

// One page of the options sheet: initialised when first shown, applied by OK and Apply while it
// has been shown. OnApply answers false when a field is refused (the sheet then stays on it).
class COptionsPage : public QWidget
{
public:
    COptionsPage(Coptions* sheet, const std::string& title);

    const std::string& GetTitle() const { return m_title; }
    bool IsInitialised() const { return m_initialised; }
    void Initialise();
    void Forget() { m_initialised = false; }
    bool Apply();

protected:
    virtual void OnInitDialog() = 0;
    virtual bool OnApply() = 0;
    void SetModified();
    Coptions* Sheet() const { return m_sheet; }
    // A check box named by its option's number, marking the page changed when clicked.
    QCheckBox* AddCheck(const OptionCheck& option);
    QCheckBox* AddCheck(const char* id);
    QLineEdit* AddEdit(const char* id, int32_t maxLength);
    // The page's controls named by their numbers take the texts of the language: a button or a
    // frame its caption, an edit, a box or a list a label in front of it.
    void Caption(std::initializer_list<std::pair<const char*, int>> captions);

private:
    Coptions* m_sheet;
    std::string m_title;
    bool m_initialised = false;
};

// The preferences: display, folders, native files, exchange files, catalogues and technical sheets pages, the
// first count of them. It opens on the display page; OK applies every page shown, in order.
class Coptions : public CModalDialog
{
public:
    Coptions(QWidget* parent, CWnd* view, CEG* engine, int32_t count = 100);

    CWnd* GetView() const { return m_view; }
    CEG* GetEngine() const { return m_engine; }
    int32_t GetPageCount() const { return static_cast<int32_t>(m_pages.size()); }
    COptionsPage* GetPage(int32_t index) const { return m_pages.at(static_cast<std::size_t>(index)); }
    void SetChanged();

    // The folder chooser titled with text titleNumber: the folder, empty when cancelled.
    virtual std::string AskFolder(int32_t titleNumber);
    // An existing file, from folder (none when empty), with the filter and title texts (no title
    // for 0): empty when cancelled.
    virtual std::string AskFile(int32_t filterNumber, int32_t titleNumber, const std::string& folder);
    // The colour dialog from colour: true with the chosen colour.
    virtual bool ChooseColour(int32_t& colour);
    // The background the view's black or white background commands set.
    virtual void SetBackground(bool white);

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool ApplyPages();

private:
    void ShowPage(int32_t index);

    CWnd* m_view;
    CEG* m_engine;
    QTabWidget* m_tabs = nullptr;
    QPushButton* m_apply = nullptr;
    std::vector<COptionsPage*> m_pages;
};

class COptionsAffichage : public COptionsPage
{
public:
    explicit COptionsAffichage(Coptions* sheet);
    int32_t GetGridColour() const { return m_gridColour; }
    int32_t GetOriginColour() const { return m_originColour; }
    // The right-button click on a preview: 0 grid, 1 origin (ignored while its box is clear).
    void PickPreviewColour(int32_t preview);

protected:
    void OnInitDialog() override;
    bool OnApply() override;

private:
    void UpdateGrid();
    DisplayOptions m_options;
    int32_t m_gridColour = 0;
    int32_t m_originColour = 0;
    QRadioButton* m_black = nullptr;
    QRadioButton* m_white = nullptr;
    QCheckBox* m_grid = nullptr;
    QLineEdit* m_stepX = nullptr;
    QLineEdit* m_stepY = nullptr;
    QCheckBox* m_origin = nullptr;
    QCheckBox* m_inches = nullptr;
    QComboBox* m_theme = nullptr;
    QComboBox* m_scheme = nullptr;
    QComboBox* m_language = nullptr;
    QWidget* m_gridPreview = nullptr;
    QWidget* m_originPreview = nullptr;
};

class COptionsRep : public COptionsPage
{
public:
    explicit COptionsRep(Coptions* sheet);

protected:
    void OnInitDialog() override;
    bool OnApply() override;

private:
    void UpdatePeriod();
    FolderOptions m_options;
    QLineEdit* m_default = nullptr;
    QLineEdit* m_work = nullptr;
    std::vector<QCheckBox*> m_checks;
    QCheckBox* m_autosave = nullptr;
    QLineEdit* m_period = nullptr;
    QLineEdit* m_tolerance = nullptr;
};

class COptionsFichiersDes : public COptionsPage
{
public:
    explicit COptionsFichiersDes(Coptions* sheet);

protected:
    void OnInitDialog() override;
    bool OnApply() override;

private:
    void UpdateEnabled();
    std::vector<QCheckBox*> m_checks;
};

class COptionsFichiers : public COptionsPage
{
public:
    explicit COptionsFichiers(Coptions* sheet);

protected:
    void OnInitDialog() override;
    bool OnApply() override;

private:
    ExchangeOptions m_options;
    QRadioButton* m_colour[2] = {};
    std::vector<QCheckBox*> m_checks;
    QLineEdit* m_height = nullptr;
};

class COptionsCatalogues : public COptionsPage
{
public:
    explicit COptionsCatalogues(Coptions* sheet);

protected:
    void OnInitDialog() override;
    bool OnApply() override;

private:
    CatalogueOptions m_options;
    QRadioButton* m_kind[2] = {};
    std::vector<QLineEdit*> m_paths;
};

// The technical sheets (list 1410 by title, the selected path in 1418) and their folder (1415,
// browsed with 1343): moved with 1413 and 1414, added (1411), removed (1412) and replaced (1416 or
// a double click).
class COptionsFicheTec : public COptionsPage
{
public:
    explicit COptionsFicheTec(Coptions* sheet);

protected:
    void OnInitDialog() override;
    bool OnApply() override;

private:
    void Refill(int32_t selected);
    void OnSelChange();
    void Move(int32_t step);
    void OnAdd();
    void OnRemove();
    void OnReplace();
    std::string AskSheet();

    TechnicalSheetList m_sheets{TechnicalSheetList::Rule::Page};
    QLineEdit* m_folder = nullptr;
    QLineEdit* m_selectedPath = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_replace = nullptr;
};
