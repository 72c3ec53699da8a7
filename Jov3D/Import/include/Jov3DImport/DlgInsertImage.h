#pragma once

#include <Jov3DWidgets/JovDialog.h>

#include <string>
#include <vector>

class QComboBox;
class QLineEdit;

namespace JovEntities
{
class JovGroup;
}

// "Insert image...": a picture file, its place and size on the flat design and its group.
class CDlgInsertImage : public CJovDialog
{
public:
    explicit CDlgInsertImage(QWidget* parent = nullptr);

    bool InitDialog() override;

    std::string _filePath;
    double _x = 0, _y = 0, _width = 0, _height = 0;
    // Not owned: the chosen group and the groups offered.
    const JovEntities::JovGroup* _group = nullptr;
    std::vector<const JovEntities::JovGroup*> _groups;

protected:
    // Stays open while the numbers do not read or no file _filePath exists.
    bool OnOK() override;

private:
    QLineEdit* m_fileEdit;
    QLineEdit* m_edits[4];
    QComboBox* m_groupCombo;
};
