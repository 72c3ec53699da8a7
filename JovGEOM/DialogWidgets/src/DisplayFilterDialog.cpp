/*
 * Runs a modal dialog that edits a display filter passed in and out as text. The text is parsed
 * into m_choice, a set of 0/1 flags; ShowControls puts the flags on the boxes and lists, and
 * ReadControls takes them back. The click handlers work in that round: read the controls, change
 * the flags, show them again. Apply builds the text and filters the drawing while the dialog stays
 * open, whereas OK only builds the text for the caller. The text has to be parsed before the
 * dialog runs, since its opening shows the flags as they stand.
 */
#include <DialogWidgets/DisplayFilterDialog.h>

#include "FieldExchange.h"

#include <Compound/AttributeFilter.h>
#include <Database/CSuperBase.h>
#include <Input/CInputView.h>
#include <Database/CurrentBase.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>
#include <Output/LineType.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kNoFilter = 1305;
// The index ties a box to its flag and line type: box 1306 goes with lineTypes[0] and line type 1,
// box 1017 with lineTypes[12] and line type 13.
constexpr int32_t kLineTypeChecks[13] = {1306, 1307, 1308, 1309, 1310, 1311, 1312, 1313, 1660, 1661, 1662, 1663, 1017};
// The order counts, not the number: 1319 stands before 1318, so it goes with kinds[4] and caption
// 62444. Sorting the list would swap two kinds.
constexpr int32_t kKindChecks[11] = {1314, 1315, 1316, 1317, 1319, 1318, 1320, 1321, 1322, 1323, 1324};
constexpr int32_t kInvertKinds = 1329;
constexpr int32_t kInvertLineTypes = 1328;
constexpr int32_t kInvertGroups = 1327;
constexpr int32_t kInvertLayers = 1326;
constexpr int32_t kTechnicalSheets = 1349;
constexpr int kTitleText = 62430;
// No filter, erased, dimensions, selected, technical sheets, texts.
constexpr int kTermTexts[6] = {62431, 62432, 62433, 62434, 62435, 62436};
constexpr int kFirstKindText = 62440;   // the eleven kinds in the order of the kind boxes
constexpr int kFirstInvertText = 62451; // kinds, line types, groups, layers
constexpr int kEntitiesText = 62458;
constexpr int kLineTypesText = 62459;
constexpr int kKindsText = 62460;
constexpr int kGroupsText = 62455;
constexpr int kLayersText = 62456;
constexpr int kApplyText = 62457;

QString Caption(int number) { return QString::fromStdString(LanguageLibrary::GetText(number)); }

// One past the highest identifier of the drawing's layers or groups.
template <typename Count, typename At>
int32_t IdCount(Count count, At at)
{
    // Starting at -1 makes an empty list give 0. The size follows the highest identifier and not
    // the number of items, because flags are indexed by identifier: identifiers 0, 2 and 7 need 8
    // flags.
    int32_t highest = -1;
    for (int32_t i = 0; i < count(); ++i)
        highest = std::max<int32_t>(highest, at(i)->GetId());
    return highest + 1;
}

// With no database a single layer is assumed, which leaves room for identifier 0.
int32_t LayerCount(CSuperBase* base)
{
    return base == nullptr
               ? 1
               : IdCount([base] { return base->GetLayerCount(); }, [base](int32_t i) { return base->GetLayerAt(i); });
}

int32_t GroupCount(CSuperBase* base)
{
    return base == nullptr
               ? 1
               : IdCount([base] { return base->GetGroupCount(); }, [base](int32_t i) { return base->GetGroupAt(i); });
}

// The identifier kept in each item picks the flag, so the order of the list does not matter. An
// item whose identifier lies past the end keeps its tick; a negative identifier becomes a huge
// unsigned number and is passed over in the same way.
void Tick(QListWidget* list, const std::vector<int32_t>& flags)
{
    for (int i = 0; i < list->count(); ++i)
    {
        const auto id = static_cast<std::size_t>(list->item(i)->data(Qt::UserRole).toInt());
        if (id < flags.size())
            list->item(i)->setCheckState(flags[id] ? Qt::Checked : Qt::Unchecked);
    }
}

// The reverse of Tick. The vector is not resized, so the tick of an item without a matching flag
// is dropped.
void ReadTicks(QListWidget* list, std::vector<int32_t>& flags)
{
    for (int i = 0; i < list->count(); ++i)
    {
        const auto id = static_cast<std::size_t>(list->item(i)->data(Qt::UserRole).toInt());
        if (id < flags.size())
            flags[id] = list->item(i)->checkState() == Qt::Checked ? 1 : 0;
    }
}
} // namespace

CDlgFiltres::CDlgFiltres(QWidget* parent, int32_t prepare, CSuperBase* database, CWnd* view)
    : CModalDialog(parent), m_database(database), m_view(view)
{
    setWindowTitle(Caption(kTitleText));
    auto* columns = new QHBoxLayout;
    Body()->addLayout(columns);
    // A box of check boxes, each with its caption, in a captioned frame of the dialog.
    auto addBoxes = [this, columns](int title, const std::vector<std::pair<int32_t, QString>>& boxes) {
        auto* frame = new QGroupBox(Caption(title), this);
        auto* column = new QVBoxLayout(frame);
        for (const auto& box : boxes)
        {
            const int32_t id = box.first;
            const QString& caption = box.second;
            const std::string name = std::to_string(id);
            auto* check = Named(new QCheckBox(caption, frame), name.c_str());
            // ShowControls and ReadControls find the boxes by these numbers, so each number they
            // use must have been entered here.
            m_checks[id] = check;
            column->addWidget(check);
            // This test must come first: 1305 also lies in the range 1250 to 1325 below, and the
            // box would then clear itself on each click.
            if (id == kNoFilter)
                connect(check, &QCheckBox::clicked, this, [this] { OnClickNoFilter(); });
            else if (id == kInvertKinds || id == kInvertLineTypes || id == kInvertGroups || id == kInvertLayers)
                connect(check, &QCheckBox::clicked, this, [this, id] { Invert(id); });
            else if (id >= 1250 && id <= 1325)
                connect(check, &QCheckBox::clicked, this, [this] { OnClickTerm(); });
        }
        column->addStretch();
        columns->addWidget(frame);
        return column;
    };
    std::vector<std::pair<int32_t, QString>> terms;
    // Paired by position with kTermTexts: 1302 is second and so takes caption 62432.
    const int32_t termIds[] = {kNoFilter, 1302, 1301, 1303, kTechnicalSheets, 1304};
    for (std::size_t i = 0; i < std::size(termIds); ++i)
        terms.emplace_back(termIds[i], Caption(kTermTexts[i]));
    std::vector<std::pair<int32_t, QString>> lineTypes;
    for (std::size_t i = 0; i < std::size(kLineTypeChecks); ++i)
        lineTypes.emplace_back(kLineTypeChecks[i], QString::fromStdString(LineTypeText(static_cast<LineType>(i + 1))));
    std::vector<std::pair<int32_t, QString>> kinds;
    for (std::size_t i = 0; i < std::size(kKindChecks); ++i)
        kinds.emplace_back(kKindChecks[i], Caption(kFirstKindText + static_cast<int>(i)));
    // In the order of the captions from 62451 on, which runs against the box numbers: 1329 takes
    // 62451 and 1326 takes 62454. They are added to the terms and so appear in the first frame.
    const int32_t invertIds[] = {kInvertKinds, kInvertLineTypes, kInvertGroups, kInvertLayers};
    for (std::size_t i = 0; i < std::size(invertIds); ++i)
        terms.emplace_back(invertIds[i], Caption(kFirstInvertText + static_cast<int>(i)));
    addBoxes(kEntitiesText, terms);
    addBoxes(kLineTypesText, lineTypes);
    addBoxes(kKindsText, kinds);
    auto addList = [this, columns](int title, const char* id) {
        auto* frame = new QGroupBox(Caption(title), this);
        auto* column = new QVBoxLayout(frame);
        auto* list = Named(new QListWidget(frame), id);
        column->addWidget(list);
        columns->addWidget(frame);
        return list;
    };
    m_groups = addList(kGroupsText, "1659");
    m_layers = addList(kLayersText, "1648");
    auto* apply = Named(new QPushButton(Caption(kApplyText), this), "1343");
    // Keeps Enter from pressing Apply, which would filter the drawing.
    apply->setAutoDefault(false);
    Body()->addWidget(apply);
    connect(apply, &QPushButton::clicked, this, [this] { OnApply(); });
    // Real sizes are used only when both prepare and a database are given. ParseFilterText later
    // passes the counts of the active database, which may be a different one.
    m_choice.Clear(prepare && database ? LayerCount(database) : 1, prepare && database ? GroupCount(database) : 1);
}

// The global DocBase goes before the database given to the constructor. The result can be null,
// which the count functions and OnInitDialog allow for.
CSuperBase* CDlgFiltres::ActiveDatabase() const { return DocBase != nullptr ? DocBase : m_database; }

void CDlgFiltres::ParseFilterText(const std::string& text)
{
    CSuperBase* active = ActiveDatabase();
    m_choice.Parse(text, LayerCount(active), GroupCount(active));
}

void CDlgFiltres::ShowControls()
{
    const DisplayFilterChoice& c = m_choice;
    m_checks[kNoFilter]->setChecked(c.noFilter != 0);
    m_checks[1302]->setChecked(c.erased != 0);
    m_checks[1301]->setChecked(c.dimensions != 0);
    m_checks[1303]->setChecked(c.selected != 0);
    m_checks[kTechnicalSheets]->setChecked(c.technicalSheets != 0);
    m_checks[1304]->setChecked(c.texts != 0);
    for (int i = 0; i < 13; ++i)
        m_checks[kLineTypeChecks[i]]->setChecked(c.lineTypes[i] != 0);
    for (int i = 0; i < 11; ++i)
        m_checks[kKindChecks[i]]->setChecked(c.kinds[i] != 0);
    Tick(m_groups, c.groups);
    Tick(m_layers, c.layers);
}

// The exact counterpart of ShowControls: a flag added to one must be added to the other, or the
// next click would lose or misreport it.
void CDlgFiltres::ReadControls()
{
    DisplayFilterChoice& c = m_choice;
    c.noFilter = m_checks[kNoFilter]->isChecked() ? 1 : 0;
    c.erased = m_checks[1302]->isChecked() ? 1 : 0;
    c.dimensions = m_checks[1301]->isChecked() ? 1 : 0;
    c.selected = m_checks[1303]->isChecked() ? 1 : 0;
    c.technicalSheets = m_checks[kTechnicalSheets]->isChecked() ? 1 : 0;
    c.texts = m_checks[1304]->isChecked() ? 1 : 0;
    for (int i = 0; i < 13; ++i)
        c.lineTypes[i] = m_checks[kLineTypeChecks[i]]->isChecked() ? 1 : 0;
    for (int i = 0; i < 11; ++i)
        c.kinds[i] = m_checks[kKindChecks[i]]->isChecked() ? 1 : 0;
    ReadTicks(m_groups, c.groups);
    ReadTicks(m_layers, c.layers);
}

void CDlgFiltres::OnInitDialog()
{
    m_groups->clear();
    m_layers->clear();
    if (CSuperBase* active = ActiveDatabase())
    {
        const auto add = [](QListWidget* list, const std::string& name, int32_t id) {
            auto* item = new QListWidgetItem(QString::fromStdString(name), list);
            item->setData(Qt::UserRole, id);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Items start unticked but checkable; ShowControls sets their real state from m_choice
            // once both lists are full.
            item->setCheckState(Qt::Unchecked);
        };
        for (int32_t i = 0; i < active->GetGroupCount(); ++i)
            add(m_groups, active->GetGroupAt(i)->GetName(), active->GetGroupAt(i)->GetId());
        for (int32_t i = 0; i < active->GetLayerCount(); ++i)
            add(m_layers, active->GetLayerAt(i)->GetName(), active->GetLayerAt(i)->GetId());
    }
    ShowControls();
    // The result starts empty at each opening and is filled by OnApply or OnOK.
    m_filterText.clear();
}

// Touching a term switches "no filter" off, even when the term is being unticked. The controls are
// read first, since reading afterwards would bring back the old state of the box.
void CDlgFiltres::OnClickTerm()
{
    ReadControls();
    m_choice.noFilter = 0;
    ShowControls();
}

void CDlgFiltres::OnClickNoFilter()
{
    ReadControls();
    // Unticking the box clears nothing; the other terms stay as they are.
    if (!m_choice.noFilter)
        return;
    // Clear is given the present sizes, layers before groups, so the flags still match the listed
    // identifiers. noFilter is set afterwards, so it does not depend on what Clear leaves there.
    m_choice.Clear(static_cast<int32_t>(m_choice.layers.size()), static_cast<int32_t>(m_choice.groups.size()));
    m_choice.noFilter = 1;
    ShowControls();
}

void CDlgFiltres::Invert(int32_t box)
{
    ReadControls();
    DisplayFilterChoice& c = m_choice;
    const auto flip = [](auto& flags) {
        for (auto& flag : flags)
            flag = flag ? 0 : 1;
    };
    if (box == kInvertKinds)
    {
        flip(c.kinds);
        // The technical sheets flag is stored apart from the kinds but is inverted with them, as
        // if it were a twelfth kind.
        c.technicalSheets = c.technicalSheets ? 0 : 1;
    }
    else if (box == kInvertLineTypes)
        flip(c.lineTypes);
    else if (box == kInvertGroups || box == kInvertLayers)
    {
        // Every listed item flips; identifiers no item lists stay as they are.
        QListWidget* list = box == kInvertGroups ? m_groups : m_layers;
        // The ticks in the list are flipped first and then read into the flags, so that
        // ShowControls below shows the same state again.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setCheckState(list->item(i)->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        ReadTicks(list, box == kInvertGroups ? c.groups : c.layers);
    }
    ShowControls();
}

void CDlgFiltres::OnApply()
{
    ReadControls();
    m_filterText = m_choice.Build();
    if (m_database != nullptr)
    {
        // The fixed filter runs first, so the built one works on the state it leaves. Both are
        // skipped without a database, but the view is redrawn all the same.
        ApplyAttributeFilter("EFFACEE", m_database);
        ApplyAttributeFilter(m_filterText, m_database);
    }
    RedrawViewWindow(m_view);
    ShowControls();
}

void CDlgFiltres::OnOK()
{
    ReadControls();
    // The text must be ready before the dialog ends, because the runner fetches it after DoModal
    // returns. The drawing is not filtered here.
    m_filterText = m_choice.Build();
    EndDialog(IDOK);
}

bool QtDisplayFilterDialogRunner::Run(CWnd* view, int32_t firstUse, CSuperBase* database, const std::string& text,
                                      std::string& result)
{
    CDlgFiltres dialog(m_parent, firstUse, database, view);
    dialog.ParseFilterText(text);
    // On cancel, result keeps what the caller had in it, even though an earlier Apply may already
    // have changed the drawing.
    if (dialog.DoModal() != IDOK)
        return false;
    result = dialog.GetFilterText();
    return true;
}
