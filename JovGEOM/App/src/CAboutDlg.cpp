/*
 * Shows a modal box with a version text, the machine's memory and the free disk space. DoModal
 * fills the labels through OnInitDialog before the box runs, so the caller sets the version text
 * first. The figures come from the system calls sysinfo and statvfs, and one that could not be had
 * is shown as unknown instead of as zero.
 */
#include <App/CAboutDlg.h>

#include <App/AppTexts.h>

#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <sys/statvfs.h>
#include <sys/sysinfo.h>

namespace
{
constexpr int kMemoryText = 111;
constexpr int kFreeSpaceText = 112;
constexpr int kNoFreeSpaceText = 113;
} // namespace

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("137");
    setWindowTitle("About JovGEOM");
    auto* layout = new QVBoxLayout(this);
    m_version = new QLabel(this);
    m_version->setObjectName("1013");
    m_memory = new QLabel(this);
    m_memory->setObjectName("1000");
    m_disk = new QLabel(this);
    m_disk->setObjectName("1001");
    for (QLabel* label : {m_version, m_memory, m_disk})
        layout->addWidget(label);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

// Multiplies before dividing, so small blocks are not lost: 3 blocks of 512 bytes give 1536 / 1024
// = 1, where 512 / 1024 first would give 0.
uint64_t CAboutDlg::FreeKilobytes(uint64_t freeBlocks, uint64_t blockSize) { return freeBlocks * blockSize / 1024; }

CAboutDlg::SystemFigures CAboutDlg::QuerySystemFigures(const std::filesystem::path& folder)
{
    SystemFigures figures;
    struct sysinfo memory
    {
    };
    if (::sysinfo(&memory) == 0)
        figures.totalMemoryKilobytes = static_cast<uint64_t>(memory.totalram) * memory.mem_unit / 1024;
    struct statvfs disk
    {
    };
    // f_bavail counts the blocks open to ordinary users, in units of f_frsize. A failed call
    // leaves the figure unset.
    if (::statvfs(folder.c_str(), &disk) == 0)
        figures.freeKilobytes = FreeKilobytes(disk.f_bavail, disk.f_frsize);
    figures.place = folder.string();
    return figures;
}

void CAboutDlg::OnInitDialog()
{
    // Figures already present are kept, so a second opening shows the same numbers. If the working
    // folder cannot be found, its path is empty, statvfs fails and the text without a figure is
    // used.
    if (!m_figures)
    {
        std::error_code error;
        m_figures = QuerySystemFigures(std::filesystem::current_path(error));
    }
    m_version->setText(QString::fromStdString(text));
    const std::string memory =
        m_figures->totalMemoryKilobytes ? std::to_string(*m_figures->totalMemoryKilobytes) : std::string("?");
    m_memory->setText(QString::fromStdString(AppText(kMemoryText, {memory})));
    m_disk->setText(QString::fromStdString(
        m_figures->freeKilobytes
            ? AppText(kFreeSpaceText, {std::to_string(*m_figures->freeKilobytes), m_figures->place})
            : LanguageLibrary::GetText(kNoFreeSpaceText)));
}

int32_t CAboutDlg::DoModal()
{
    OnInitDialog();
    exec();
    return IDOK;
}

QString CAboutDlg::LabelText(int control) const
{
    // The control number is the object name given in the constructor, such as 1013 for the
    // version.
    const auto* label = findChild<QLabel*>(QString::number(control));
    return label != nullptr ? label->text() : QString();
}
