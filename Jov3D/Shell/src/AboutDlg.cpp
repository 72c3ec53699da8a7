/*
 * Builds the about box from version data and a contact text. The constructor lays out the whole
 * window and keeps the version and contact labels as members; the two getters read their texts
 * straight back from those labels, so they give what the user sees. A contact that is empty or
 * still holds the marker gives way to the maker's own lines, translated one by one.
 */
#include <Jov3DShell/AboutDlg.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <ProgramShell/FileVersionInfo.h>

#include <Jov3D/Jov3DStrings.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QStyle>

namespace
{
constexpr int kCaption = 215;
constexpr const char* kBuildDate = __DATE__;

// The maker's lines in the program's language; the maker's name is no text to translate.
QString TranslatedLines(const char* english)
{
    // Each line is its own lookup, so one line without a translation stays as it is while its
    // neighbours change; joining with the same separator keeps the line count.
    QStringList lines = QString::fromUtf8(english).split(QLatin1Char('\n'));
    for (QString& line : lines)
    {
        // Looked up without noting a miss: a name stays as it is in every language.
        const std::string text = line.toStdString();
        line = QString::fromStdString(FindJov3DText(text).value_or(text));
    }
    return lines.join(QLatin1Char('\n'));
}
} // namespace

const char* CAboutDlg::MakerContact() { return "Dravino\nPackaging design software\nSupport: through your reseller"; }

CAboutDlg::CAboutDlg(const CFileVersionInfo& version, const QString& contact, QWidget* parent) : QDialog(parent)
{
    setObjectName("100");
    setWindowTitle(Jov3DTr("About..."));
    // The plain title stays when no version data is loaded, since the product name would then be
    // an empty text.
    if (version.IsLoaded())
        setWindowTitle(QString::fromStdString(FormatJov3DString(kCaption, version.QueryValue("ProductName"))));

    auto* layout = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setObjectName("128");
    // The style's computer icon stands in when the application has set no window icon, so the
    // label is not left blank for want of one.
    const QIcon programIcon = QApplication::windowIcon().isNull() ? style()->standardIcon(QStyle::SP_ComputerIcon)
                                                                  : QApplication::windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));
    // The icon spans the three text rows in column 0; the button row below starts at row 3 and
    // spans all three columns.
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(new QLabel(Jov3DTr("Jovalen3D Version"), this), 0, 1);
    m_version = new QLabel(QString::fromStdString(version.QueryValue("FileVersion")), this);
    m_version->setObjectName("1114");
    layout->addWidget(m_version, 0, 2);
    layout->addWidget(new QLabel(QString::fromStdString(FormatJov3DText("Built %s", kBuildDate)), this), 1, 1, 1, 2);
    layout->addWidget(new QLabel(Jov3DTr("Contact:"), this), 2, 1, Qt::AlignTop);
    m_contact = new QLabel(
        contact.isEmpty() || contact.contains(kContactMarker) ? TranslatedLines(MakerContact()) : contact, this);
    m_contact->setObjectName("1340");
    m_contact->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_contact, 2, 2);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons, 3, 0, 1, 3);
}

QString CAboutDlg::VersionText() const { return m_version->text(); }

QString CAboutDlg::ContactText() const { return m_contact->text(); }
