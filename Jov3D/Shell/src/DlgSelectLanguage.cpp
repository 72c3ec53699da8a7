/*
 * Offers the application's languages in a combo box and passes the choice back on OK. Each entry
 * carries the same command id as the language menu, so both ways end in the application's
 * SelectLanguageByIndex.
 */
#include <Jov3DShell/DlgSelectLanguage.h>
#include <Jov3DWidgets/Jov3DText.h>

#include <Jov3DShell/Jov3DApp.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

CDlgSelectLanguage::CDlgSelectLanguage(CJov3DApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QString::number(kDialogId));
    setWindowTitle(Jov3DTr("Languages..."));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Jov3DTr("Select a language:"), this));
    m_list = new QComboBox(this);
    m_list->setObjectName(QString::number(kListId));
    layout->addWidget(m_list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { OnOK(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Called at the end of the constructor, as it fills the combo box made above.
    OnInitDialog();
}

bool CDlgSelectLanguage::OnInitDialog()
{
    m_list->clear();
    const std::vector<uint16_t>& languages = m_app.GetLanguages();
    // Stays -1 when the current language is not in the list; the box then shows no choice, and OK
    // without picking one changes nothing.
    int selected = -1;
    for (std::size_t i = 0; i < languages.size(); ++i)
    {
        m_list->addItem(QString::fromStdString(CJov3DApp::GetLanguageDisplayName(languages[i])),
                        CJov3DApp::kFirstLanguageCommand + static_cast<int>(i));
        if (selected < 0 && languages[i] == m_app.GetCurrentLanguage())
            selected = static_cast<int>(i);
    }
    m_list->setCurrentIndex(selected);
    return true;
}

void CDlgSelectLanguage::OnOK()
{
    // The third entry carries kFirstLanguageCommand + 2, from which the application takes the base
    // off again to reach index 2.
    if (m_list->currentIndex() >= 0)
        m_app.SelectLanguageByIndex(m_list->currentData().toInt());
    accept();
}
