#pragma once

#include <DialogWidgets/CModalDialog.h>

#include <Dialogs/CatalogueAddition.h>
#include <Shell/CatalogueCommand.h>

class CListe;
class QButtonGroup;
class QLineEdit;
class QListWidget;
class QWidget;

// The cut mode of the next catalogue item: no cut (radio 1193) or one of six (1194 to 1199).
class CCLigne : public CModalDialog
{
public:
    explicit CCLigne(QWidget* parent);

    void SetCutMode(float cutMode) { m_cutMode = cutMode; }
    float GetCutMode() const { return m_cutMode; }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    float m_cutMode = -1.0f;
    QButtonGroup* m_choices = nullptr;
};

// Stores the entities given as one item of a catalogue file: Open (1006) or New (1005) a
// catalogue, pick an item in the list (1011, a double click renames it), Store (1009) or Free
// (1008) it, with the chosen item drawn in the preview (1012). OK writes the catalogue and stays
// open when it could not be written.
class CAjoutCatal : public CModalDialog
{
public:
    explicit CAjoutCatal(QWidget* parent);

    void SetItemScale(float scale) { m_itemScale = scale; }
    void SetCutMode(float cutMode) { m_cutMode = cutMode; }
    void SetEntityList(CListe* list) { m_entities = list; }
    const CatalogueBook& Book() const { return m_book; }

    void OnOpen();
    void OnNew();
    void StoreDrawing();
    void FreeItem();
    void RenameItem();

protected:
    void OnOK() override;

private:
    // The path from the catalogue file dialog, starting in the "REP TRAVAUX" folder (fallback the
    // given one); empty when cancelled.
    std::string AskCataloguePath(const std::string& fallbackFolder);
    void FillList();
    // The selected row, or -1 (told with a beep) when none is.
    int32_t SelectedRow();
    void ShowItem(int32_t k);

    CatalogueBook m_book;
    float m_itemScale = 1.0f;
    float m_cutMode = 1.0f;
    CListe* m_entities = nullptr; // not owned
    QLineEdit* m_path = nullptr;
    QListWidget* m_list = nullptr;
    QWidget* m_preview = nullptr;
};

// The catalogue addition's two dialogs for the program to install with SetCatalogueDialogs.
class QtCatalogueDialogs : public CatalogueDialogs
{
public:
    explicit QtCatalogueDialogs(QWidget* parent) : m_parent(parent) {}
    bool AskLineChoice(CWnd* parent, float& choice) override;
    bool AddToCatalogue(CWnd* parent, const CatalogueAddition& addition) override;

private:
    QWidget* m_parent;
};
