#pragma once

#include <DialogWidgets/GeometryPages.h>

#include <cstdint>
#include <functional>
#include <string>

class CBddSousDessin;
class CSuperBase;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The sub-drawing: its insertion point (1265, 1266), angle (1263), scale (1264) and mirroring
// (1366), the drawing file or catalogue item its contents come from (1081; a catalogue item also
// by its position 1368 and catalogue slot 1367, chosen with 1448), the display filter of its
// contents (1364) and its erased state. Every change of placement is made on the contents
// themselves, in a fixed order: source, mirror, position, angle, scale, filter, erased. Its
// contents' file information (1426) and a reload from the file (1427) act at once.
class CPropSSd : public CFieldPage
{
public:
    CPropSSd();

    // The drawing whose eight catalogue slots name the catalogues; also where a technical sheet
    // is removed.
    void SetDatabase(CSuperBase* database) { m_database = database; }
    // Asks for an item (index from 0) of the catalogue file, the list or the folder style:
    // true with the chosen item on OK.
    using ItemChooser = std::function<bool(QWidget* parent, const std::string& file, bool folderStyle, int32_t& item)>;
    // The dialog that asks (none: the item stays as it is).
    static void SetItemChooser(ItemChooser chooser);

    void ExchangeEntity(bool store) override;
    bool OnApply() override;
    // Reads the contents again from the file name or catalogue item of the page; false, told and
    // the sub-drawing as it was, when that fails.
    bool ReloadContents();
    void ChooseCatalogueItem();

protected:
    void OnInitDialog() override;

private:
    CBddSousDessin* SubDrawing() const;
    void ShowCatalogueControls(bool shown);
    void ClearMarks();
    void OnFileNameChanged();
    void OnBrowse();
    void OnFilter();
    void OnReload();
    void OnInformation();
    void ResetPlacement(CBddSousDessin& sub);
    void GiveAttributes(CBddSousDessin& sub);
    bool LoadDrawing(CBddSousDessin& sub);
    bool LoadCatalogueItem(CBddSousDessin& sub);

    CSuperBase* m_database = nullptr;
    QCheckBox* m_mirrored = nullptr;
    QLineEdit* m_file = nullptr;
    QLineEdit* m_position = nullptr;
    QLineEdit* m_slot = nullptr;
    QPushButton* m_filter = nullptr;
    QPushButton* m_chooseItem = nullptr;
    QPushButton* m_browse = nullptr;
    QLabel* m_labels[3] = {};
    int32_t m_scaleField = 0, m_angleField = 0, m_xField = 0, m_yField = 0;
    int32_t m_cataloguePosition = -1;
    int32_t m_catalogueSlot = -1;
    std::string m_filterText;
    struct Marks
    {
        bool scale = false, mirror = false, angle = false, file = false, position = false, x = false, y = false,
             filter = false, erased = false;
    } m_marks;
    bool m_scaleTyped = false;
    bool m_angleTyped = false;
};
