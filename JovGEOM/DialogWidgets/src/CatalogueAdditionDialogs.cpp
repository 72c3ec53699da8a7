/*
 * Two modal dialogs, one to choose a cut mode and one to store drawings in a catalogue file, and
 * the provider that runs them. The provider hands its values to a dialog before DoModal and reads
 * results or reports success only after OK. The storing dialog works on m_book: its handlers
 * change the book, then ShowItem brings the list row, the tooltips and the preview into line with
 * it. The book's Save is called on OK.
 */
#include <DialogWidgets/CatalogueAdditionDialogs.h>

#include "CataloguePreview.h"
#include "FieldExchange.h"

#include <Database/CSuperBase.h>
#include <Dialogs/PageSetup.h>
#include <Services/ProgramProfile.h>
#include <Database/CListe.h>
#include <Profile/CProfile.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/ValuePrompt.h>

#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
constexpr int kChoiceCount = 7; // no cut, then modes 1 to 6
constexpr std::size_t kTooltipLength = 79;

// The item the dialog shows, drawn without its construction lines.
class ItemPreview : public QWidget
{
public:
    // The book is held by reference, so each repaint reads the item shown at that moment.
    ItemPreview(QWidget* parent, const CatalogueBook& book) : QWidget(parent), m_book(book)
    {
        setMinimumSize(160, 160);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int32_t k = m_book.shownItem;
        // An unfilled item gets the plain background, and Drawing is asked only for filled ones.
        if (!m_book.items.IsFilled(k))
            painter.fillRect(rect(), WhitePreviewBackground() ? Qt::white : Qt::black);
        else
            PaintCatalogueCell(painter, rect(), m_book.items.Drawing(k), 2, false);
    }

private:
    const CatalogueBook& m_book;
};
} // namespace

// ----- cut mode -----

CCLigne::CCLigne(QWidget* parent) : CModalDialog(parent)
{
    m_choices = new QButtonGroup(this);
    for (int i = 0; i < kChoiceCount; ++i)
    {
        // The button id is the choice itself, 0 to 6, so checkedId can be passed straight to
        // CutModeOfChoice. The object names run alongside: choice 0 is "1193" and choice 6 is
        // "1199".
        auto* radio = Named(new QRadioButton(i == 0 ? QStringLiteral("-") : QString::number(i), this),
                            std::to_string(1193 + i).c_str());
        m_choices->addButton(radio, i);
        Body()->addWidget(radio);
    }
}

void CCLigne::OnInitDialog()
{
    const int32_t choice = ChoiceOfCutMode(m_cutMode);
    // A choice outside 0 to 6 finds no button and leaves the radios as they are.
    if (QAbstractButton* radio = m_choices->button(choice))
        radio->setChecked(true);
}

void CCLigne::OnOK()
{
    // The mode changes only here, so after Cancel GetCutMode still gives the mode that was set.
    m_cutMode = CutModeOfChoice(m_choices->checkedId());
    EndDialog(IDOK);
}

// ----- catalogue item storing -----

CAjoutCatal::CAjoutCatal(QWidget* parent) : CModalDialog(parent)
{
    m_path = Named(new QLineEdit(this), "1007");
    m_path->setReadOnly(true);
    Body()->addWidget(m_path);
    auto* row = new QHBoxLayout;
    m_list = Named(new QListWidget(this), "1011");
    row->addWidget(m_list);
    m_preview = Named(new ItemPreview(this, m_book), "1012");
    row->addWidget(m_preview, 1);
    Body()->addLayout(row);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* id, const char* caption, void (CAjoutCatal::*handler)()) {
        auto* b = Named(new QPushButton(QString::fromUtf8(caption), this), id);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then
        // press the one that has the focus.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, handler);
        buttons->addWidget(b);
    };
    button("1006", "...", &CAjoutCatal::OnOpen);
    button("1005", "+", &CAjoutCatal::OnNew);
    button("1009", "\u2190", &CAjoutCatal::StoreDrawing);
    button("1008", "\u00d7", &CAjoutCatal::FreeItem);
    Body()->addLayout(buttons);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { RenameItem(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // Qt reports row -1 when no row is current, and ShowItem needs a real item number.
        if (row >= 0)
            ShowItem(row);
    });
}

// The folder from the profile goes before the fallback. No prompt provider and a cancelled prompt
// both give an empty path, on which the callers stop with the book unchanged.
std::string CAjoutCatal::AskCataloguePath(const std::string& fallbackFolder)
{
    ValuePromptProvider* prompts = GetValuePromptProvider();
    std::string path;
    const std::string folder = GetProgramProfile().GetProfileString("FILES", "REP TRAVAUX", fallbackFolder);
    if (!prompts ||
        !prompts->AskSaveFile(nullptr, "Fichier Catalogue (*.cd *.CD)", "Catalogue Jovalen", folder, "CD", path))
        return {};
    return path;
}

void CAjoutCatal::OnOpen()
{
    const std::string path = AskCataloguePath(Pathes::GetBaseDirectory());
    if (path.empty())
        return;
    m_book.Open(path);
    FillList();
}

void CAjoutCatal::OnNew()
{
    const std::string path = AskCataloguePath(Pathes::GetTempDirectory());
    if (path.empty())
        return;
    m_book.New(path);
    FillList();
}

void CAjoutCatal::FillList()
{
    m_path->setText(QString::fromStdString(m_book.path));
    // Without the blocker, clearing and refilling would call ShowItem through currentRowChanged
    // and could move shownItem halfway through. The one call at the end does that work instead.
    const QSignalBlocker quiet(m_list);
    m_list->clear();
    // One row is added for each item in order, so a row number is also an item number. A book that
    // is not loaded leaves the list empty.
    if (m_book.loaded)
        for (int32_t k = 0; k < CatalogueItems::kCount; ++k)
            m_list->addItem(QString::fromStdString(m_book.RowText(k)));
    if (m_list->count() > 0)
    {
        m_list->setCurrentRow(m_book.shownItem);
        m_list->setFocus();
    }
    ShowItem(m_book.shownItem);
}

// Gives -1 silently when no catalogue is open, and -1 with a beep when one is open but no row is
// chosen. Callers test for a negative row before they touch the book.
int32_t CAjoutCatal::SelectedRow()
{
    const int row = m_list->currentRow();
    if (m_book.path.empty())
        return -1;
    if (row < 0)
        QApplication::beep();
    return row;
}

void CAjoutCatal::ShowItem(int32_t k)
{
    // Set first, since the preview paints whatever shownItem names. The row text is rewritten too,
    // because storing, freeing or renaming may just have changed it.
    m_book.shownItem = k;
    const QString tip = QString::fromStdString(CutToField(m_book.items.DescriptionOf(k), kTooltipLength));
    for (QWidget* child : findChildren<QWidget*>())
        child->setToolTip(tip);
    // The list has no such row while no catalogue is loaded.
    if (QListWidgetItem* item = m_list->item(k))
        item->setText(QString::fromStdString(m_book.RowText(k)));
    m_preview->update();
}

void CAjoutCatal::StoreDrawing()
{
    const int32_t k = SelectedRow();
    // The row test must stay first, so that Store is never called with -1. When Store refuses, the
    // display is left untouched.
    if (k < 0 || !m_book.Store(nullptr, k, m_entities, m_itemScale, m_cutMode))
        return;
    ShowItem(k);
    m_list->setFocus();
}

void CAjoutCatal::FreeItem()
{
    const int32_t k = SelectedRow();
    if (k < 0 || !m_book.Free(k))
        return;
    ShowItem(k);
    m_list->setFocus();
}

void CAjoutCatal::RenameItem()
{
    const int32_t k = SelectedRow();
    if (k < 0)
        return;
    // An empty item is refused with a beep before any rename starts.
    if (!m_book.items.IsFilled(k))
    {
        QApplication::beep();
        return;
    }
    if (m_book.Rename(nullptr, k))
        ShowItem(k);
}

void CAjoutCatal::OnOK()
{
    // A catalogue that was not written whole keeps the dialog open, so nothing stored is lost.
    if (!m_book.Save())
        return;
    EndDialog(IDOK);
}

// ----- the provider -----

bool QtCatalogueDialogs::AskLineChoice(CWnd* /*parent*/, float& choice)
{
    CCLigne dialog(m_parent);
    dialog.SetCutMode(choice);
    if (dialog.DoModal() != IDOK)
        return false;
    // Written only after OK, so the caller's choice survives a cancelled dialog.
    choice = dialog.GetCutMode();
    return true;
}

bool QtCatalogueDialogs::AddToCatalogue(CWnd* /*parent*/, const CatalogueAddition& addition)
{
    CAjoutCatal dialog(m_parent);
    // The scale, cut mode and entities must be in place before DoModal, because StoreDrawing uses
    // them while the dialog runs. True means the dialog was left by OK, which requires that Save
    // succeeded.
    dialog.SetItemScale(addition.referenceLength);
    dialog.SetCutMode(addition.choice);
    dialog.SetEntityList(addition.entities);
    return dialog.DoModal() == IDOK;
}
