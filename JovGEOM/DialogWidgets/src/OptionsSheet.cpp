/*
 * Runs a modal options sheet of up to six tabbed pages: display, folders, native files, exchange
 * files, catalogues and technical sheets. A page builds its widgets when it is constructed but
 * loads its values when its tab is first shown. OK and Apply go through the pages in tab order and
 * stop at the first one that refuses, bringing its tab to the front. Pages reach the view, the
 * engine and the choosers through the sheet, and report edits to it so that the Apply button is
 * enabled.
 */
#include <DialogWidgets/OptionsSheet.h>

#include "FieldExchange.h"

#include <Framework/QtPen.h>

#include <DialogWidgets/ApplicationLook.h>
#include <DialogWidgets/ControlDialogs.h>
#include <DialogWidgets/TechnicalSheetsDialog.h>
#include <Services/ProgramProfile.h>
#include <Input/CInputView.h>
#include <Output/CEG.h>
#include <Output/PenTables.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>
#include <Services/StatusMessage.h>
#include <Services/TextFormat.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cfloat>

namespace
{
constexpr int32_t kGridPen = 15;
constexpr int32_t kOriginPen = 14;
constexpr int32_t kInchesText = 281;
constexpr int32_t kDefaultFolderTitle = 184;
constexpr int32_t kWorkFolderTitle = 185;
constexpr int32_t kCatalogueTitle = 383;
constexpr int32_t kCatalogueFilter = 45531;
constexpr int32_t kUnitPane = 5;
constexpr int32_t kSheetFolderTitle = 183;
constexpr int32_t kSheetFilter = 214;
constexpr int32_t kMaxSheetFolder = 255;
// Each language in its own words, in the order of the language codes.
// Each interface language under its own name.
QString LanguageName(const std::string& code)
{
    static const std::pair<const char*, const char*> names[] = {
        {"ENU", "English"},      {"FRA", "Fran\u00e7ais"}, {"JPN", "\u65e5\u672c\u8a9e"},
        {"ESP", "Espa\u00f1ol"}, {"PLK", "Polski"},        {"CHN", "\u4e2d\u6587"},
        {"ITA", "Italiano"}};
    for (const auto& [abbreviation, name] : names)
        if (code == abbreviation)
            return QString::fromUtf8(name) + " (" + QString::fromStdString(code) + ")";
    return QString::fromStdString(code);
}

// Every control of a page goes into one column. A widget takes a single layout, so the one made in
// the COptionsPage constructor is reused, and a new one is made only where no such column exists.
QVBoxLayout* Column(QWidget* page)
{
    if (auto* layout = qobject_cast<QVBoxLayout*>(page->layout()))
        return layout;
    return new QVBoxLayout(page);
}

// Radio buttons with the same parent exclude each other, so the pairs on a page need no button
// group and checking one clears the other.
QRadioButton* AddRadio(QWidget* page, const char* id, const QString& text)
{
    auto* radio = Named(new QRadioButton(text, page), id);
    Column(page)->addWidget(radio);
    return radio;
}

QComboBox* AddCombo(QWidget* page, const char* id, const std::vector<std::string>& items)
{
    auto* combo = Named(new QComboBox(page), id);
    for (const std::string& item : items)
        combo->addItem(QString::fromStdString(item));
    Column(page)->addWidget(combo);
    return combo;
}

QString PageTitle(int number) { return QString::fromStdString(LanguageLibrary::GetText(number)); }

QPushButton* AddOptionsButton(QWidget* page, const char* id, const QString& text)
{
    auto* button = Named(new QPushButton(text, page), id);
    Column(page)->addWidget(button);
    return button;
}

// A preview filled with the background, drawn in a pen colour while its box is checked: the grid
// (a line at mid-height, lines at a quarter and three quarters of the width) or the origin (a cross).
class OptionsPreview : public QWidget
{
public:
    // pick runs on a right click, whether or not the preview is drawn; PickPreviewColour decides
    // if the click counts.
    OptionsPreview(QWidget* parent, const char* id, bool grid, std::function<void()> pick)
        : QWidget(parent), m_grid(grid), m_pick(std::move(pick))
    {
        setObjectName(id);
        setMinimumSize(60, 40);
    }
    // Keeps the state for the next paint event; nothing is drawn here.
    void Show(bool shown, bool white, int32_t colour)
    {
        m_shown = shown;
        m_white = white;
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // While its box is unchecked nothing is painted, not even the background, so the frame
        // behind shows through.
        if (!m_shown)
            return;
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(r, m_white ? Qt::white : Qt::black);
        painter.setPen(QPen(ToQColor(m_colour), 5));
        const int midY = r.center().y();
        if (m_grid)
        {
            painter.drawLine(r.left(), midY, r.right(), midY);
            painter.drawLine(r.left() + r.width() / 4, r.top(), r.left() + r.width() / 4, r.bottom());
            // The multiplication comes before the integer division: a width of 63 puts the lines
            // at 15 and 47, where 3 * (63 / 4) would give 45.
            painter.drawLine(r.left() + 3 * r.width() / 4, r.top(), r.left() + 3 * r.width() / 4, r.bottom());
        }
        else
        {
            painter.drawLine(r.left(), midY, r.right(), midY);
            painter.drawLine(r.center().x(), r.top(), r.center().x(), r.bottom());
        }
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
            m_pick();
    }

private:
    bool m_grid;
    std::function<void()> m_pick;
    bool m_shown = false;
    bool m_white = false;
    int32_t m_colour = 0;
};

// The cast is unchecked, so preview must be one of the OptionsPreview widgets that the display
// page makes.
void ShowPreview(QWidget* preview, bool shown, bool white, int32_t colour)
{
    static_cast<OptionsPreview*>(preview)->Show(shown, white, colour);
}
} // namespace

// ----- page and sheet -----

COptionsPage::COptionsPage(Coptions* sheet, const std::string& title) : QWidget(nullptr), m_sheet(sheet), m_title(title)
{
    new QVBoxLayout(this);
}

// Loads the page once. Showing the tab again returns at the flag, so values typed but not yet
// applied are not overwritten by a second load.
void COptionsPage::Initialise()
{
    if (m_initialised)
        return;
    m_initialised = true;
    OnInitDialog();
}

// A page that was not shown counts as applied. Running its OnApply would store the empty widgets
// over the saved settings.
bool COptionsPage::Apply() { return !m_initialised || OnApply(); }

void COptionsPage::SetModified() { m_sheet->SetChanged(); }

QCheckBox* COptionsPage::AddCheck(const char* id)
{
    auto* box = Named(new QCheckBox(this), id);
    // clicked comes from the user, not from setChecked, so loading a page does not enable Apply.
    connect(box, &QCheckBox::clicked, this, [this] { SetModified(); });
    Column(this)->addWidget(box);
    return box;
}

QCheckBox* COptionsPage::AddCheck(const OptionCheck& option) { return AddCheck(option.id); }

// Gives each control its text by kind: buttons take it as their text, group boxes as their title,
// and other controls get a label inserted just above them, named after them, so edit 1168 gets
// label1168. Controls are found by object name, so they must be created before this call; an id
// that is not found is skipped. The search stays within this page, which lets two pages use the
// same id, as 1010 does for the tolerance and for a catalogue path.
void COptionsPage::Caption(std::initializer_list<std::pair<const char*, int>> captions)
{
    for (const auto& [id, number] : captions)
    {
        auto* control = findChild<QWidget*>(QString::fromUtf8(id));
        if (control == nullptr)
            continue;
        const QString text = QString::fromStdString(LanguageLibrary::GetText(number));
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(text);
        else if (auto* frame = qobject_cast<QGroupBox*>(control))
            frame->setTitle(text);
        else
        {
            auto* label = new QLabel(text, this);
            label->setObjectName(QStringLiteral("label") + QString::fromUtf8(id));
            label->setBuddy(control);
            QVBoxLayout* column = Column(this);
            column->insertWidget(column->indexOf(control), label);
        }
    }
}

QLineEdit* COptionsPage::AddEdit(const char* id, int32_t maxLength)
{
    auto* edit = Named(new QLineEdit(this), id);
    // 0 leaves the length at Qt's own default limit.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // textEdited stays quiet when setText fills the field. Code that sets a text on the user's
    // behalf, such as the browse buttons, therefore calls SetModified itself.
    connect(edit, &QLineEdit::textEdited, this, [this] { SetModified(); });
    Column(this)->addWidget(edit);
    return edit;
}

Coptions::Coptions(QWidget* parent, CWnd* view, CEG* engine, int32_t count)
    : CModalDialog(parent), m_view(view), m_engine(engine)
{
    m_tabs = Named(new QTabWidget(this), "pages");
    Body()->addWidget(m_tabs);
    // Makers instead of finished pages, so that a page beyond count is not built at all.
    const std::vector<std::function<COptionsPage*()>> makers{
        [this] { return new COptionsAffichage(this); },   [this] { return new COptionsRep(this); },
        [this] { return new COptionsFichiersDes(this); }, [this] { return new COptionsFichiers(this); },
        [this] { return new COptionsCatalogues(this); },  [this] { return new COptionsFicheTec(this); }};
    // count takes pages from the front: 4 gives display, folders, native files and exchange files.
    // Above six it gives all six, and zero or a negative count gives none.
    for (std::size_t i = 0; i < makers.size() && static_cast<int32_t>(i) < count; ++i)
    {
        COptionsPage* page = makers[i]();
        m_pages.push_back(page);
        m_tabs->addTab(page, QString::fromStdString(page->GetTitle()));
    }
    // Created after the pages, so a page constructor must not call SetModified: SetChanged uses
    // this button.
    m_apply = Named(Buttons()->addButton(QDialogButtonBox::Apply), "apply");
    // When a page refuses, the button stays enabled so that the user can correct the value and
    // apply again.
    connect(m_apply, &QPushButton::clicked, this, [this] {
        if (ApplyPages())
            m_apply->setEnabled(false);
    });
    // Connected after the tabs are added. The first addTab already changes the current index and
    // would otherwise load that page during construction.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) { ShowPage(index); });
}

void Coptions::SetChanged() { m_apply->setEnabled(true); }

void Coptions::ShowPage(int32_t index)
{
    // The tab widget reports -1 when it has no current page.
    if (index >= 0 && index < GetPageCount())
        GetPage(index)->Initialise();
}

void Coptions::OnInitDialog()
{
    for (COptionsPage* page : m_pages)
        page->Forget();
    m_apply->setEnabled(false);
    // If tab 0 is current already, currentChanged is not emitted, so page 0 is also loaded
    // directly. If the signal does come, the second call returns at the page's flag.
    m_tabs->setCurrentIndex(0);
    ShowPage(0);
}

bool Coptions::ApplyPages()
{
    // Pages ahead of the refusing one have stored their values by the time it refuses; those after
    // it have not been asked. Showing its tab puts the field to correct in front of the user.
    for (int32_t i = 0; i < GetPageCount(); ++i)
        if (!GetPage(i)->Apply())
        {
            m_tabs->setCurrentIndex(i);
            return false;
        }
    return true;
}

void Coptions::OnOK()
{
    if (ApplyPages())
        EndDialog(IDOK);
}

std::string Coptions::AskFolder(int32_t titleNumber)
{
    CDirectoryDialog chooser(this, titleNumber, {});
    // An empty string means that the user cancelled, and the callers then leave their field as it
    // was.
    return chooser.Browse() == IDOK ? chooser.GetPath() : std::string();
}

std::string Coptions::AskFile(int32_t filterNumber, int32_t titleNumber, const std::string& folder)
{
    // A title number of 0, as AskSheet passes, leaves the title empty, and Qt then uses its own.
    // Cancelling gives an empty path.
    const std::string title = titleNumber > 0 ? LanguageLibrary::GetText(titleNumber) : std::string();
    return QFileDialog::getOpenFileName(this, QString::fromStdString(title), QString::fromStdString(folder),
                                        QString::fromStdString(LanguageLibrary::GetText(filterNumber)))
        .toStdString();
}

bool Coptions::ChooseColour(int32_t& colour) { return ChooseColourWithDialog(this, colour); }

void Coptions::SetBackground(bool white)
{
    GetProgramProfile().WriteProfileInt("Preferences", "Fond Ecran", white ? 1 : 0);
}

// ----- display -----

COptionsAffichage::COptionsAffichage(Coptions* sheet) : COptionsPage(sheet, LanguageLibrary::GetText(62500))
{
    m_black = AddRadio(this, "1193", QString());
    m_white = AddRadio(this, "1194", QString());
    m_grid = AddCheck("1165");
    m_stepX = AddEdit("1168", 0);
    m_stepY = AddEdit("1167", 0);
    m_origin = AddCheck("1257");
    m_theme = AddCombo(this, "1621", ThemeNames());
    m_scheme = AddCombo(this, "1622", ColourSchemeNames());
    m_language = AddCombo(this, "1637", {});
    m_inches = AddCheck("1636");
    auto* gridFrame = Named(new QGroupBox(this), "1253");
    auto* originFrame = Named(new QGroupBox(this), "1258");
    // The number passed to PickPreviewColour selects the pair of box and colour: 0 is the grid, 1
    // the origin.
    m_gridPreview = new OptionsPreview(gridFrame, "gridPreview", true, [this] { PickPreviewColour(0); });
    m_originPreview = new OptionsPreview(originFrame, "originPreview", false, [this] { PickPreviewColour(1); });
    (new QVBoxLayout(gridFrame))->addWidget(m_gridPreview);
    (new QVBoxLayout(originFrame))->addWidget(m_originPreview);
    Column(this)->addWidget(gridFrame);
    Column(this)->addWidget(originFrame);
    for (QRadioButton* radio : {m_black, m_white})
        connect(radio, &QRadioButton::clicked, this, [this] {
            UpdateGrid();
            SetModified();
        });
    // AddCheck has already connected the box to SetModified; this second handler refreshes the
    // step fields and the previews.
    connect(m_grid, &QCheckBox::clicked, this, [this] { UpdateGrid(); });
    // The engine learns of the origin at the click, ahead of Apply; the stored option follows in
    // OnApply.
    connect(m_origin, &QCheckBox::clicked, this, [this](bool on) {
        if (CEG* engine = Sheet()->GetEngine())
            engine->SetShowOrigin(on ? 1 : 0);
        UpdateGrid();
    });
    // activated is sent for a choice by the user, not for setCurrentIndex, so filling the combos
    // marks nothing as changed.
    for (QComboBox* combo : {m_theme, m_scheme, m_language})
        connect(combo, &QComboBox::activated, this, [this] { SetModified(); });
    Caption({{"1193", 62501},
             {"1194", 62502},
             {"1165", 62503},
             {"1168", 62504},
             {"1167", 62505},
             {"1257", 62506},
             {"1621", 62507},
             {"1622", 62508},
             {"1637", 62509},
             {"1636", 62510},
             {"1253", 62511},
             {"1258", 62512}});
}

void COptionsAffichage::OnInitDialog()
{
    m_options.Load();
    (m_options.whiteBackground ? m_white : m_black)->setChecked(true);
    // The sheet may have no engine. The grid then shows as off, with steps of 10.
    CEG* engine = Sheet()->GetEngine();
    m_grid->setChecked(engine != nullptr && engine->IsGridOn() != 0);
    ShowFloat(m_stepX, engine != nullptr ? engine->GetGridStepX() : 10.0f);
    ShowFloat(m_stepY, engine != nullptr ? engine->GetGridStepY() : 10.0f);
    // The page works on copies of the two pen colours; the pen tables take them back in OnApply.
    m_gridColour = GetPenColour(kGridPen, 0);
    m_originColour = GetPenColour(kOriginPen, 0);
    m_origin->setChecked(m_options.origin);
    if (engine != nullptr)
        engine->SetShowOrigin(m_options.origin ? 1 : 0);
    m_inches->setChecked(m_options.inches);
    m_theme->setCurrentIndex(m_options.theme);
    m_scheme->setCurrentIndex(m_options.colourScheme);
    // Only the languages that ship, the one in use shown.
    m_language->clear();
    // The combo row is the index into m_options.languages, and OnApply stores that row as the
    // language, so the items must keep the order of the list. The combo is cleared first, or
    // loading again would list every language twice.
    for (const std::string& code : m_options.languages)
        m_language->addItem(LanguageName(code));
    m_language->setCurrentIndex(m_options.language);
    // Comes last because it reads the boxes and colours set above, and setChecked does not trigger
    // the click handlers that would call it.
    UpdateGrid();
}

// Works from the widgets, not from m_options, so the previews show choices that are not applied
// yet.
void COptionsAffichage::UpdateGrid()
{
    m_stepX->setEnabled(m_grid->isChecked());
    m_stepY->setEnabled(m_grid->isChecked());
    ShowPreview(m_gridPreview, m_grid->isChecked(), m_white->isChecked(), m_gridColour);
    ShowPreview(m_originPreview, m_origin->isChecked(), m_white->isChecked(), m_originColour);
}

void COptionsAffichage::PickPreviewColour(int32_t preview)
{
    QCheckBox* box = preview == 0 ? m_grid : m_origin;
    int32_t& colour = preview == 0 ? m_gridColour : m_originColour;
    // A preview whose box is unchecked is blank, so the click on it is ignored. The chooser writes
    // through the reference into the page's copy, and UpdateGrid redraws both previews from there.
    if (!box->isChecked() || !Sheet()->ChooseColour(colour))
        return;
    UpdateGrid();
    SetModified();
}

bool COptionsAffichage::OnApply()
{
    // Both steps are read before anything is stored, so a refused step leaves the options, pens
    // and engine as they were. They are checked even while the grid is off and their fields are
    // greyed.
    float stepX = 10.0f;
    float stepY = 10.0f;
    // Grid drawing and snapping need positive steps: 0 and below are refused.
    if (!ReadFloat(m_stepX, stepX, FLT_MIN) || !ReadFloat(m_stepY, stepY, FLT_MIN))
        return false;
    m_options.whiteBackground = m_white->isChecked();
    m_options.origin = m_origin->isChecked();
    m_options.inches = m_inches->isChecked();
    m_options.theme = m_theme->currentIndex();
    m_options.colourScheme = m_scheme->currentIndex();
    m_options.language = m_language->currentIndex();
    Sheet()->SetBackground(m_options.whiteBackground);
    SetPenColour(kGridPen, m_gridColour, 0);
    SetPenColour(kOriginPen, m_originColour, 0);
    m_options.Save();
    // The look changes at once, not at the next start.
    ApplyApplicationLook(m_options.theme, m_options.colourScheme);
    if (m_options.inches)
        ShowStatusPaneResource(kUnitPane, kInchesText);
    else
        ShowStatusPaneMessage(kUnitPane, "MM");
    // Without an engine there is no grid to set, but the options and pens above are stored all the
    // same. WriteEngineGrid follows SetGrid because it takes the grid from the engine.
    if (CEG* engine = Sheet()->GetEngine())
    {
        engine->SetGrid(m_grid->isChecked() ? 1 : 0, stepX, stepY);
        WriteEngineGrid(*engine);
    }
    StockParamPen();
    // The redraw comes last, so the view is drawn with the new pens, background and grid.
    RedrawViewWindow(Sheet()->GetView());
    return true;
}

// ----- folders -----

COptionsRep::COptionsRep(Coptions* sheet) : COptionsPage(sheet, LanguageLibrary::GetText(62515))
{
    m_default = AddEdit("1261", FolderOptions::kMaxFolder);
    connect(AddOptionsButton(this, "1445", "..."), &QPushButton::clicked, this, [this] {
        const std::string folder = Sheet()->AskFolder(kDefaultFolderTitle);
        if (!folder.empty())
        {
            m_default->setText(QString::fromStdString(folder));
            SetModified();
        }
    });
    m_work = AddEdit("1260", FolderOptions::kMaxFolder);
    connect(AddOptionsButton(this, "1446", "..."), &QPushButton::clicked, this, [this] {
        const std::string folder = Sheet()->AskFolder(kWorkFolderTitle);
        if (!folder.empty())
        {
            m_work->setText(QString::fromStdString(folder));
            SetModified();
        }
    });
    for (const OptionCheck& option : FolderChecks())
        m_checks.push_back(AddCheck(option));
    // Added after the boxes of FolderChecks, so m_checks[i] matches FolderChecks()[i] and the
    // autosave box is the extra one at the end. The loops that read and write checks stop at the
    // size of the table and so pass over it.
    m_autosave = AddCheck("1250");
    m_checks.push_back(m_autosave);
    for (QCheckBox* box : m_checks)
        connect(box, &QCheckBox::clicked, this, [this] { UpdatePeriod(); });
    // The field takes any text; the range is tested in OnApply.
    m_period = AddEdit("1251", 0);
    m_tolerance = AddEdit("1010", FolderOptions::kMaxTolerance);
    Caption({{"1261", 62516},
             {"1445", 62517},
             {"1260", 62518},
             {"1446", 62517},
             {"1623", 62519},
             {"1409", 62520},
             {"1627", 62521},
             {"1648", 62522},
             {"1649", 62523},
             {"1650", 62524},
             {"1250", 62525},
             {"1251", 62526},
             {"1010", 62527}});
}

void COptionsRep::UpdatePeriod() { m_period->setEnabled(m_autosave->isChecked()); }

void COptionsRep::OnInitDialog()
{
    m_options.Load();
    m_default->setText(QString::fromStdString(m_options.defaultFolder));
    m_work->setText(QString::fromStdString(m_options.workFolder));
    for (std::size_t i = 0; i < FolderChecks().size(); ++i)
        m_checks[i]->setChecked(ReadOptionCheck(FolderChecks()[i]));
    m_autosave->setChecked(m_options.autosave);
    m_period->setText(QString::number(m_options.period));
    m_tolerance->setText(QString::fromStdString(m_options.tolerance));
    // setChecked sends no clicked signal, so the period field has to be brought in line with the
    // loaded autosave box here.
    UpdatePeriod();
}

bool COptionsRep::OnApply()
{
    // The period is the one value that can be refused, so it is read first: a number outside 0 to
    // kMaxPeriod leaves every setting of this page as it was.
    int64_t period = 0;
    if (!ReadInteger(m_period, period, 0, FolderOptions::kMaxPeriod))
        return false;
    m_options.period = static_cast<int32_t>(period);
    m_options.autosave = m_autosave->isChecked();
    m_options.defaultFolder = m_default->text().toStdString();
    m_options.workFolder = m_work->text().toStdString();
    m_options.tolerance = m_tolerance->text().toStdString();
    m_options.Save();
    // The boxes of the table are written one by one with WriteOptionCheck; autosave has gone out
    // with m_options.
    for (std::size_t i = 0; i < FolderChecks().size(); ++i)
        WriteOptionCheck(FolderChecks()[i], m_checks[i]->isChecked());
    return true;
}

// ----- native files -----

COptionsFichiersDes::COptionsFichiersDes(Coptions* sheet) : COptionsPage(sheet, LanguageLibrary::GetText(62550))
{
    // m_checks[i] is NativeFileChecks()[i]. The rules below address boxes by position, 2 to 5
    // among them, so the table must hold at least six entries and keep its order.
    for (const OptionCheck& option : NativeFileChecks())
        m_checks.push_back(AddCheck(option));
    Caption({{"1384", 62551},
             {"1383", 62552},
             {"1392", 62553},
             {"1393", 62554},
             {"1394", 62555},
             {"1395", 62556},
             {"1397", 62557}});
    // Forcing the older format leaves the sub-drawings out; releasing it takes them in again.
    connect(m_checks[2], &QCheckBox::clicked, this, [this](bool forced) {
        // Done only on a click. Loading leaves box 3 as it was stored, even if box 2 is checked.
        m_checks[3]->setChecked(!forced);
        UpdateEnabled();
    });
    connect(m_checks[4], &QCheckBox::clicked, this, [this] { UpdateEnabled(); });
}

void COptionsFichiersDes::UpdateEnabled()
{
    // Box 2 greys boxes 0, 1 and 3 while it is checked; box 4 frees box 5 while it is checked.
    // With 2 checked and 4 unchecked, all four are greyed.
    const bool forced = m_checks[2]->isChecked();
    for (std::size_t i : {0u, 1u, 3u})
        m_checks[i]->setEnabled(!forced);
    m_checks[5]->setEnabled(m_checks[4]->isChecked());
}

void COptionsFichiersDes::OnInitDialog()
{
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setChecked(ReadOptionCheck(NativeFileChecks()[i]));
    UpdateEnabled();
}

bool COptionsFichiersDes::OnApply()
{
    // Greyed boxes are written too, with the state they show.
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        WriteOptionCheck(NativeFileChecks()[i], m_checks[i]->isChecked());
    return true;
}

// ----- exchange files -----

COptionsFichiers::COptionsFichiers(Coptions* sheet) : COptionsPage(sheet, LanguageLibrary::GetText(62560))
{
    m_colour[0] = AddRadio(this, "1407", QString());
    m_colour[1] = AddRadio(this, "1408", QString());
    for (QRadioButton* radio : m_colour)
        connect(radio, &QRadioButton::clicked, this, [this] { SetModified(); });
    for (const OptionCheck& option : ExchangeFileChecks())
        m_checks.push_back(AddCheck(option));
    m_height = AddEdit("1506", 0);
    Caption({{"1407", 41819}, {"1408", 41820}, {"1382", 62561}, {"1625", 41821}, {"1506", 62562}});
}

void COptionsFichiers::OnInitDialog()
{
    m_options.Load();
    // importColour is the index of the radio button, so it has to be 0 or 1, the two values
    // OnApply stores.
    m_colour[m_options.importColour]->setChecked(true);
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        m_checks[i]->setChecked(ReadOptionCheck(ExchangeFileChecks()[i]));
    m_height->setText(QString::number(m_options.plotTextHeight));
}

bool COptionsFichiers::OnApply()
{
    // The height is tested before anything is stored. Any whole number that fits 32 bits passes,
    // negative ones included.
    int64_t height = 0;
    if (!ReadInteger(m_height, height, INT32_MIN, INT32_MAX))
        return false;
    m_options.plotTextHeight = static_cast<int32_t>(height);
    m_options.importColour = m_colour[1]->isChecked() ? 1 : 0;
    m_options.Save();
    for (std::size_t i = 0; i < m_checks.size(); ++i)
        WriteOptionCheck(ExchangeFileChecks()[i], m_checks[i]->isChecked());
    return true;
}

// ----- catalogues -----

COptionsCatalogues::COptionsCatalogues(Coptions* sheet) : COptionsPage(sheet, LanguageLibrary::GetText(62565))
{
    m_kind[0] = AddRadio(this, "1443", QString());
    m_kind[1] = AddRadio(this, "1444", QString());
    for (QRadioButton* radio : m_kind)
        connect(radio, &QRadioButton::clicked, this, [this] { SetModified(); });
    // The two lists run in parallel: position i ties an edit to its browse button, to
    // m_options.paths[i] and to the label numbered i + 1.
    static const char* const kEdits[] = {"1369", "1370", "1009", "1010", "1011", "1012", "1013", "1014"};
    static const char* const kBrowse[] = {"1343", "1344", "1345", "1346", "1347", "1348", "1349", "1350"};
    for (std::size_t i = 0; i < 8; ++i)
    {
        QLineEdit* edit = AddEdit(kEdits[i], CatalogueOptions::kMaxPath);
        m_paths.push_back(edit);
        // edit is captured by value, so each button fills its own field. The start folder is read
        // from the profile at the click, not when the page is built, and falls back to the
        // temporary directory.
        connect(AddOptionsButton(this, kBrowse[i], "..."), &QPushButton::clicked, this, [this, edit] {
            const std::string folder =
                GetProgramProfile().GetProfileString("FILES", "REP TRAVAUX", Pathes::GetTempDirectory());
            const std::string path = Sheet()->AskFile(kCatalogueFilter, kCatalogueTitle, folder);
            if (path.empty())
                return;
            edit->setText(QString::fromStdString(path));
            SetModified();
        });
    }
    Caption({{"1443", 62566}, {"1444", 62567}});
    // "Default catalogue n" in front of each path, "Browse..." on each button.
    for (std::size_t i = 0; i < 8; ++i)
    {
        // These labels are made here and not by Caption because each text takes a number: the
        // first path, i = 0, gets 1. Inserting at the edit's own position puts the label directly
        // above it.
        auto* label = new QLabel(
            QString::fromStdString(FillTextArguments(LanguageLibrary::GetText(62568), {std::to_string(i + 1)})), this);
        label->setObjectName(QStringLiteral("label") + m_paths[i]->objectName());
        label->setBuddy(m_paths[i]);
        Column(this)->insertWidget(Column(this)->indexOf(m_paths[i]), label);
        // The button was made in the loop above under this name, so the search finds it; its text
        // replaces the three dots.
        findChild<QPushButton*>(QString::fromUtf8(kBrowse[i]))->setText(PageTitle(62517));
    }
}

void COptionsCatalogues::OnInitDialog()
{
    m_options.Load();
    // Any value other than 0 selects the second button.
    m_kind[m_options.windowKind != 0 ? 1 : 0]->setChecked(true);
    for (std::size_t i = 0; i < m_paths.size(); ++i)
        m_paths[i]->setText(QString::fromStdString(m_options.paths[i]));
}

bool COptionsCatalogues::OnApply()
{
    // Nothing is tested here: the paths are stored as typed, empty ones included, and the page
    // never refuses.
    m_options.windowKind = m_kind[1]->isChecked() ? 1 : 0;
    for (std::size_t i = 0; i < m_paths.size(); ++i)
        m_options.paths[i] = m_paths[i]->text().toStdString();
    m_options.Save();
    return true;
}

// ----- technical sheets -----

COptionsFicheTec::COptionsFicheTec(Coptions* sheet) : COptionsPage(sheet, LanguageLibrary::GetText(62570))
{
    m_folder = AddEdit("1415", kMaxSheetFolder);
    connect(AddOptionsButton(this, "1343", "..."), &QPushButton::clicked, this, [this] {
        const std::string folder = Sheet()->AskFolder(kSheetFolderTitle);
        if (folder.empty())
            return;
        m_folder->setText(QString::fromStdString(folder));
        SetModified();
    });
    m_list = Named(new QListWidget(this), "1410");
    Column(this)->addWidget(m_list);
    // Shows the full path of the selected sheet, since the list itself shows titles. It is made
    // without AddEdit because it is read-only and cannot be edited by the user.
    m_selectedPath = Named(new QLineEdit(this), "1418");
    m_selectedPath->setReadOnly(true);
    Column(this)->addWidget(m_selectedPath);
    m_up = AddOptionsButton(this, "1413", QString());
    m_up->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    m_down = AddOptionsButton(this, "1414", QString());
    m_down->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    QPushButton* add = AddOptionsButton(this, "1411", "+");
    m_remove = AddOptionsButton(this, "1412", "-");
    m_replace = AddOptionsButton(this, "1416", "...");
    // Also fires while Refill empties the list and sets the row, so OnSelChange has to cope with a
    // row of -1.
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_sheets.GetCount() > 0)
            OnReplace();
    });
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    connect(add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { OnRemove(); });
    connect(m_replace, &QPushButton::clicked, this, [this] { OnReplace(); });
    Caption({{"1415", 62571},
             {"1343", 62517},
             {"1410", 62572},
             {"1418", 62573},
             {"1413", 62477},
             {"1414", 62478},
             {"1411", 62574},
             {"1412", 62476},
             {"1416", 62575}});
}

// Rebuilds the list from m_sheets after each change, so that list rows and sheet indices stay the
// same numbers. selected is the row to highlight, -1 for none.
void COptionsFicheTec::Refill(int32_t selected)
{
    m_list->clear();
    for (const std::string& path : m_sheets.GetPaths())
        m_list->addItem(QString::fromStdString(m_sheets.Title(path)));
    m_list->setCurrentRow(selected);
    const bool any = m_sheets.GetCount() > 0;
    m_remove->setEnabled(any);
    m_replace->setEnabled(any);
    // Called directly as well: after clear the row is -1, and setting -1 again sends no signal,
    // which would leave the buttons and the path unrefreshed.
    OnSelChange();
}

void COptionsFicheTec::OnSelChange()
{
    const int32_t row = m_list->currentRow();
    // Tests the row against both ends. With three sheets, row 0 can only go down and row 2 only
    // up; a single sheet greys both arrows.
    const bool selected = row >= 0 && row < m_sheets.GetCount();
    m_selectedPath->setText(selected ? QString::fromStdString(m_sheets.GetPath(row)) : QString());
    m_up->setEnabled(selected && row > 0);
    m_down->setEnabled(selected && row + 1 < m_sheets.GetCount());
}

void COptionsFicheTec::OnInitDialog()
{
    m_sheets.Load();
    m_folder->setText(QString::fromStdString(m_sheets.GetFolder()));
    // Selects the first sheet, or no row when there are none.
    Refill(m_sheets.GetCount() > 0 ? 0 : -1);
}

void COptionsFicheTec::Move(int32_t step)
{
    const int32_t row = m_list->currentRow();
    // step is -1 for up and 1 for down. When Swap refuses, the list is left as it is and the page
    // is not marked as changed; otherwise the highlight follows the sheet to its new row, so it
    // can be moved on with further clicks.
    if (!m_sheets.Swap(row, row + step))
        return;
    Refill(row + step);
    SetModified();
}

std::string COptionsFicheTec::AskSheet()
{
    // The folder field is used as typed, applied or not. If it is empty, the start folder comes
    // from the profile, then from the temporary directory.
    std::string folder = m_folder->text().toStdString();
    if (folder.empty())
        folder = GetProgramProfile().GetProfileString("FILES", "REP DEFAUT", Pathes::GetTempDirectory());
    // The literal stands for two backslashes, which begin a network path. A folder that contains
    // them is dropped, and the file dialog then opens without a start folder.
    if (folder.find("\\\\") != std::string::npos)
        folder.clear();
    return Sheet()->AskFile(kSheetFilter, 0, folder);
}

void COptionsFicheTec::OnAdd()
{
    const std::string path = AskSheet();
    // The order matters: a cancelled choice stops first, then AcceptListedSheet judges the path,
    // and only then is the list changed. Any refusal leaves list and page untouched.
    if (path.empty() || !AcceptListedSheet(m_sheets, path) || !m_sheets.Add(path))
        return;
    // The new sheet is expected at the end, so its row is the count less one.
    Refill(m_sheets.GetCount() - 1);
    SetModified();
}

void COptionsFicheTec::OnRemove()
{
    if (m_sheets.GetCount() == 0)
        return;
    // Remove returns the row to select next, which goes straight to Refill.
    Refill(m_sheets.Remove(m_list->currentRow()));
    SetModified();
}

void COptionsFicheTec::OnReplace()
{
    // Taken before the file dialog opens, so the sheet replaced is the one that was selected when
    // the command began. It keeps its place in the list.
    const int32_t row = m_list->currentRow();
    const std::string path = AskSheet();
    if (path.empty() || !AcceptListedSheet(m_sheets, path) || !m_sheets.Replace(row, path))
        return;
    Refill(row);
    SetModified();
}

bool COptionsFicheTec::OnApply()
{
    // The folder is copied from its field only now, while the list changes were made in m_sheets
    // as they happened; Save must therefore come after this line.
    m_sheets.SetFolder(m_folder->text().toStdString());
    m_sheets.Save();
    return true;
}
