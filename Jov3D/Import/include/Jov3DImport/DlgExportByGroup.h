#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <string>
#include <vector>

class CSaveFileEdit;
class QCheckBox;
class QComboBox;

namespace JovEntities
{
class JovGroup;
}

// "Export by group": the group of the flat design to write, the file and whether it is opened
// afterwards. The file and the last choice of opening are remembered; the writing is the
// command's.
class CDlgExportByGroup : public CJovDialog
{
public:
    enum Control
    {
        ID_GROUPS = 1031,
        ID_FILE = 1013,
        ID_OPEN = 1014
    };

    explicit CDlgExportByGroup(QWidget* parent = nullptr);
    bool InitDialog() override;
    QWidget* Control(int id) const;

    // Inputs: the design's groups in its order, and the one to select first (may be null).
    std::vector<const JovEntities::JovGroup*> m_groups;
    const JovEntities::JovGroup* m_selectedGroup = nullptr;
    // Results after OK: the chosen group (null when there is none), the file, open it or not.
    const JovEntities::JovGroup* m_group = nullptr;
    std::string m_filePath;
    int m_openFile = 0;

protected:
    bool OnOK() override;

private:
    QComboBox* m_groupCombo;
    CSaveFileEdit* m_file;
    QCheckBox* m_open;
};
