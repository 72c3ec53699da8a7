#pragma once

#include <DialogWidgets/EntityPropertySheet.h>

#include <cstdint>

class CSuperBase;
class QComboBox;
class QPushButton;

// The first page of every entity's sheet: the entity's group (combo 1005) and layer (1004) among
// the database's tables, its line type among screen pens 1 to 13 (1006) and, for perforated
// segments, arcs and ellipses, the perforation pattern (button 1553). Only the lists the user
// changed are written; a sub-drawing's contents take them too.
class CPropGen : public CEntityPage
{
public:
    CPropGen();

    void SetDatabase(CSuperBase* database) { m_database = database; }
    bool OnApply() override;

protected:
    void OnInitDialog() override;

private:
    void UpdatePerforation();
    void OnPerforation();

    CSuperBase* m_database = nullptr;
    QComboBox* m_layers = nullptr;
    QComboBox* m_groups = nullptr;
    QComboBox* m_lineTypes = nullptr;
    QPushButton* m_perforation = nullptr;
    int32_t m_perfoSkip = 0;
    int32_t m_perfoCut = 0;
    bool m_lineTypeChanged = false;
    bool m_layerChanged = false;
    bool m_groupChanged = false;
};
