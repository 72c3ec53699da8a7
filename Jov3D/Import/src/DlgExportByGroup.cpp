/*
 * A dialog that asks for a group, a target file and whether to open the result. InitDialog fills
 * the controls from the caller's group list and the stored settings; OnOK copies the controls back
 * into the members a caller reads and stores the path and the open choice for the next use.
 */
#include <Jov3DImport/DlgExportByGroup.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ComboPen.h>
#include <Jov3DWidgets/ControlNotify.h>
#include <Jov3DWidgets/SaveFileEdit.h>

#include <Jov3D/Jov3DStrings.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSettings>

#include <filesystem>
#include <system_error>

using ControlNotify::Identified;

namespace
{
enum Text
{
    kFilter = 216,
    kDefaultExtension = 217
};

const char* const kPathKey = "Settings/ExportByGroupPath";

// With the error_code form a missing temporary folder is reported instead of thrown, and the
// proposed path then starts empty.
std::string TemporaryFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::string() : folder.string();
}
} // namespace

CDlgExportByGroup::CDlgExportByGroup(QWidget* parent)
    : CJovDialog(parent), m_groupCombo(Identified(new QComboBox(this), ID_GROUPS)),
      m_file(new CSaveFileEdit(ID_FILE, this)),
      m_open(Identified(new QCheckBox(Jov3DTr("Open generated file"), this), ID_OPEN))
{
    setWindowTitle(Jov3DTr("Export by group"));
    Form()->addRow(Jov3DTr("&Groups"), m_groupCombo);
    Form()->addRow(Jov3DTr("&File"), m_file);
    Form()->addRow(m_open);
}

// The line edit is reached through m_file; other controls are looked up by an object name equal to
// the decimal id.
QWidget* CDlgExportByGroup::Control(int id) const
{
    return id == ID_FILE ? m_file->Edit() : findChild<QWidget*>(QString::number(id));
}

bool CDlgExportByGroup::InitDialog()
{
    CJovDialog::InitDialog();
    m_filePath =
        QSettings().value(QLatin1String(kPathKey), QString::fromStdString(TemporaryFolder())).toString().toStdString();
    m_openFile = ReadSetting("ExportByGroupOpenFile", 0);
    FillGroupCombo(this, ID_GROUPS, m_groups, m_selectedGroup);
    m_file->SetDefaultExtension(LoadJov3DString(kDefaultExtension).value_or("des"));
    m_file->SetFilter(LoadJov3DString(kFilter).value_or(std::string()));
    m_file->Edit()->setText(QString::fromStdString(m_filePath));
    m_open->setChecked(m_openFile == 1);
    return true;
}

bool CDlgExportByGroup::OnOK()
{
    const int index = m_groupCombo->currentIndex();
    // The combo index is used directly on m_groups, so both must keep the same order. With nothing
    // selected the index is -1 and m_group becomes null, which a caller has to test.
    m_group = index >= 0 && index < static_cast<int>(m_groups.size()) ? m_groups[static_cast<size_t>(index)] : nullptr;
    m_filePath = m_file->Edit()->text().toStdString();
    m_openFile = m_open->isChecked() ? 1 : 0;
    QSettings().setValue(QLatin1String(kPathKey), QString::fromStdString(m_filePath));
    WriteSetting("ExportByGroupOpenFile", m_openFile);
    return true;
}
