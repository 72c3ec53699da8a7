/*
 * Collects an image file, a position, a size and a target group, and keeps them in the dialog's
 * own fields. InitDialog fills the controls from those fields, so they must be set before it runs;
 * OnOK copies the controls back. A group travels through the combo box as a pointer value.
 */
#include <Jov3DImport/DlgInsertImage.h>
#include <Jov3DWidgets/Jov3DText.h>

#include "DialogHelpers.h"

#include <Jov3D/Jov3DStrings.h>
#include <Jov3DWidgets/ComboPen.h>
#include <JovFactory/JovGroup.h>

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <system_error>

namespace
{
const BrowseFilter kImageFilter = {{"Image files", "*.bmp;*.gif;*.jpeg;*.jpg;*.png"}, {"All Files", "*"}};
} // namespace

CDlgInsertImage::CDlgInsertImage(QWidget* parent) : CJovDialog(parent)
{
    setWindowTitle(Jov3DTr("Insert image..."));
    Form()->addRow(Jov3DTr("&File"), MakeBrowseEdit(this, 1000, m_fileEdit, [] { return kImageFilter; }));
    // The order X, Y, Width, Height is shared with the values arrays in InitDialog and OnOK, which
    // pair edits and fields by index.
    const std::pair<int, const char*> edits[4] = {{1003, "X"}, {1004, "Y"}, {1090, "Width"}, {1091, "Height"}};
    for (int i = 0; i < 4; ++i)
        m_edits[i] = AddEdit(edits[i].first, edits[i].second);
    m_groupCombo = new QComboBox(this);
    m_groupCombo->setObjectName("1031");
    Form()->addRow(Jov3DTr("Group"), m_groupCombo);
    auto* apply = new QPushButton(Jov3DTr("&Apply"), this);
    apply->setObjectName("1028");
    Form()->addRow(apply);
}

bool CDlgInsertImage::InitDialog()
{
    m_groupCombo->clear();
    // When _group is not among _groups, the first entry is selected.
    int selected = 0;
    for (const JovEntities::JovGroup* group : _groups)
    {
        if (group == _group)
            selected = m_groupCombo->count();
        m_groupCombo->addItem(GroupLabel(group), QVariant::fromValue(reinterpret_cast<quintptr>(group)));
    }
    if (m_groupCombo->count() > 0)
        m_groupCombo->setCurrentIndex(selected);
    m_fileEdit->setText(QString::fromStdString(_filePath));
    double* values[4] = {&_x, &_y, &_width, &_height};
    ShowDoubles(m_edits, values, 4);
    return true;
}

bool CDlgInsertImage::OnOK()
{
    double* values[4] = {&_x, &_y, &_width, &_height};
    // The numbers are taken before the path is read, so a bad number leaves _filePath as it was.
    if (!TakeDoubles(m_edits, values, 4))
        return false;
    _filePath = m_fileEdit->text().toStdString();
    std::error_code error;
    if (_filePath.empty() || !std::filesystem::is_regular_file(_filePath, error))
        return false;
    // With no groups listed the index is -1 and _group keeps its value.
    if (m_groupCombo->currentIndex() >= 0)
        _group = SelectedEntity<JovEntities::JovGroup>(m_groupCombo);
    return true;
}
