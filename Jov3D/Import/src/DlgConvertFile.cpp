#include <Jov3DImport/DlgConvertFile.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3D/Jov3DStrings.h>
#include <Jov3DExporterJobWidgets/CConsoleView.h>
#include <Jov3DExporterJobWidgets/CRedirExporter.h>

#include <QDialogButtonBox>
#include <QMetaObject>
#include <QPushButton>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace
{
bool IsFile(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }
} // namespace

CDlgConvertFile::CDlgConvertFile(QWidget* parent) : QDialog(parent), _redirector(std::make_unique<CRedirExporter>())
{
    setWindowTitle(Jov3DTr("Converting file..."));
    auto* layout = new QVBoxLayout(this);
    m_output = new CConsoleView(this);
    m_output->setObjectName("1242");
    layout->addWidget(m_output);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CDlgConvertFile::~CDlgConvertFile()
{
    _redirector->SetListener(nullptr);
    _redirector->Close();
}

int CDlgConvertFile::exec()
{
    InitDialog();
    return QDialog::exec();
}

void CDlgConvertFile::InitDialog()
{
    std::string title = LoadJov3DString(242).value_or("%s %s");
    for (const std::string& name : {FileName(_inputPath), FileName(_outputPath)})
        if (const std::size_t at = title.find("%s"); at != std::string::npos)
            title.replace(at, 2, name);
    setWindowTitle(QString::fromStdString(title));
    _redirector->SetListener(this);
    _redirector->SetEditControl(m_output);
    if (!IsFile(_programPath))
        m_output->setPlainText(QString::fromStdString(FormatJov3DString(104, _programPath)));
    else if (!IsFile(_inputPath))
        m_output->setPlainText(QString::fromStdString(FormatJov3DString(241, _inputPath)));
    else
        _redirector->Open(_programPath, _arguments);
}

void CDlgConvertFile::OnProgramEnded()
{
    // Closed on a later turn of the event loop, once the redirector has finished its call.
    if (IsFile(_outputPath))
        QMetaObject::invokeMethod(
            this, [this] { OnConversionDone(); }, Qt::QueuedConnection);
}

void CDlgConvertFile::OnConversionDone() { accept(); }

void CDlgConvertFile::done(int result)
{
    _redirector->Close();
    QDialog::done(result);
}
