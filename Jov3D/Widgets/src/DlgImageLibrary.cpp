/*
 * Lets the user pick one image file from a folder on disk. The folder edit drives the list:
 * typing, the browse button and InitDialog change its text, and its textChanged signal rebuilds
 * the list from that folder. Double-click and OK both go through accept(), which runs OnOK to turn
 * the selected row into m_resultPath. m_initialFolder has to be set before InitDialog runs, and
 * the path is there to read once the dialog is accepted.
 */
#include <Jov3DWidgets/DlgImageLibrary.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DWidgets/ListBoxImageLibrary.h>

#include <Jov3D/Jov3DMessages.h>

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <filesystem>

// Judges by the name alone and does not open the file: "scan.jpeg" gives ".jpeg", then "jpeg",
// then "JPEG", which is in the list. A file named just ".png" has no extension for std::filesystem
// and is refused.
bool IsImageFile(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    extension.erase(0, extension.find_first_not_of('.'));
    // The unsigned char parameter keeps std::toupper defined for bytes above 127, which a plain
    // char may hold as negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (const char* known : {"BMP", "GIF", "JPG", "JPEG", "PNG"})
        if (extension == known)
            return true;
    return false;
}

CDlgImageLibrary::CDlgImageLibrary(QWidget* parent)
    : CJovDialog(parent), m_folder(new QLineEdit(this)), m_images(new CListBoxImageLibrary(this))
{
    setWindowTitle(Jov3DTr("Select image from library..."));
    m_folder->setObjectName(QString::number(IDC_FOLDER));
    auto* browse = new QToolButton(this);
    browse->setText("...");
    auto* open = new QPushButton(Jov3DTr("Open folder"), this);
    open->setObjectName(QString::number(IDC_OPEN_FOLDER));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);
    folderRow->addWidget(open);
    Form()->addRow(folderRow);

    m_images->setObjectName(QString::number(IDC_IMAGES));
    m_images->setMinimumSize(260, 320);
    Form()->addRow(m_images);
    Form()->addRow(new QLabel(Jov3DTr("Double-click an image to add it as a texture item."), this));

    connect(m_folder, &QLineEdit::textChanged, this, [this] { FillList(); });
    connect(browse, &QToolButton::clicked, this, [this] { OnBrowse(); });
    connect(open, &QPushButton::clicked, this, [this] { OnOpenFolder(); });
    connect(m_images, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
}

bool CDlgImageLibrary::InitDialog()
{
    const QString folder = QString::fromStdString(m_initialFolder);
    // setText emits textChanged only when the text differs, so an unchanged folder, as on a second
    // opening, needs the direct call to get a fresh list.
    if (m_folder->text() == folder)
        FillList();
    else
        m_folder->setText(folder);
    return true;
}

// Files of the folder itself, in the order the folder gives them. An empty text names no folder
// (it would be the working directory).
void CDlgImageLibrary::FillList()
{
    m_images->clear();
    const QString folder = m_folder->text();
    if (folder.isEmpty())
        return;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted))
    {
        const QString path = dir.filePath(name);
        if (IsImageFile(path.toStdString()))
            m_images->addItem(path);
    }
    // The first image becomes current so that OK can work without a click in the list.
    if (m_images->count() > 0)
        m_images->setCurrentRow(0);
}

void CDlgImageLibrary::OnBrowse()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, QString(), m_folder->text());
    if (!chosen.isEmpty())
        m_folder->setText(chosen);
}

void CDlgImageLibrary::OnOpenFolder()
{
    const QString folder = m_folder->text();
    if (folder.isEmpty() || !QFileInfo::exists(folder))
    {
        CJov3DMessages::Get().ShowMessage(FormatJov3DText("Folder %s does not exist.", folder.toStdString()),
                                          CJov3DMessages::Buttons::Ok);
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// With no selected row, or when the file has gone since the list was filled, this closes the
// dialog itself through reject(). Returning false then keeps CJovDialog::accept from accepting it
// as well.
bool CDlgImageLibrary::OnOK()
{
    const QList<QListWidgetItem*> selected = m_images->selectedItems();
    m_resultPath = selected.isEmpty() ? std::string() : selected.front()->text().toStdString();
    if (!m_resultPath.empty() && QFileInfo(QString::fromStdString(m_resultPath)).isFile())
        return true;
    m_resultPath.clear();
    reject();
    return false;
}
