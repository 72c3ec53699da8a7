// The command bars' layout kept in the profile, and their customise sheet: which buttons each bar
// holds and in which order, which bars are shown.
#include <App/CMainFrame.h>

#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/ProgramProfile.h>

#include <QAction>
#include <QByteArray>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr const char* kLayoutSection = "CommandBars16";
constexpr int kSheetTitle = 62470;
constexpr int kBarsTitle = 62471;
constexpr int kButtonsTitle = 62472;
constexpr int kCommandsTitle = 62473;
constexpr int kAddText = 62474;
constexpr int kSeparatorButtonText = 62475;
constexpr int kRemoveText = 62476;
constexpr int kUpText = 62477;
constexpr int kDownText = 62478;
constexpr int kResetBarText = 62479;
constexpr int kResetAllText = 62480;
constexpr int kSeparatorText = 62481;

QString Text(int number) { return QString::fromStdString(LanguageLibrary::GetText(number)); }

// The profile key of a bar's buttons in a layout.
std::string ButtonsKey(const char* layout, int resource)
{
    // Layout "A" and bar 7 give "A-Buttons-7", so each layout keeps its own entry for each bar.
    return std::string(layout) + "-Buttons-" + std::to_string(resource);
}

std::string JoinIds(const std::vector<int32_t>& ids)
{
    std::string text;
    // The comma goes in front of every id but the first: 1, 0, 3 become "1,0,3", the 0 being a
    // separator.
    for (int32_t id : ids)
        text += (text.empty() ? "" : ",") + std::to_string(id);
    return text;
}

// The ids of "1,2,0,3"; a piece that is no number is dropped.
std::vector<int32_t> SplitIds(const std::string& text)
{
    std::vector<int32_t> ids;
    std::istringstream in(text);
    for (std::string piece; std::getline(in, piece, ',');)
    {
        // stol throws on a piece that doesn't start with a number and on one too large for a long;
        // the empty handler skips that piece and the loop goes on.
        try
        {
            std::size_t used = 0;
            const long value = std::stol(piece, &used);
            // The whole piece must be used up: "12x" reads as 12 with 2 of 3 characters used and
            // is dropped. So are negative ids and those above 65535.
            if (used == piece.size() && value >= 0 && value <= 0xFFFF)
                ids.push_back(static_cast<int32_t>(value));
        }
        catch (const std::exception&)
        {
        }
    }
    return ids;
}

// The sheet: the bars (ticked when shown), the buttons of the bar picked, every command. It edits
// a copy; OK hands the copy back.
class CustomizeBarsSheet : public QDialog
{
public:
    CustomizeBarsSheet(CMainFrame& frame) : QDialog(&frame), m_frame(frame)
    {
        setObjectName(QString::number(CMainFrame::kCustomizeBars));
        setWindowTitle(Text(kSheetTitle));
        for (int resource : frame.BarResources())
        {
            m_buttons[resource] = frame.BarButtons(resource);
            // isHidden() tells whether the bar itself was hidden; isVisible() would also be false
            // while the frame isn't on screen.
            m_shown[resource] = !frame.Toolbar(resource)->isHidden();
        }
        auto* columns = new QHBoxLayout;
        auto* layout = new QVBoxLayout(this);
        layout->addLayout(columns);
        m_bars = AddList(columns, kBarsTitle, "bars");
        m_list = AddList(columns, kButtonsTitle, "buttons");
        auto* moves = new QVBoxLayout;
        columns->addLayout(moves);
        m_commands = AddList(columns, kCommandsTitle, "commands");
        // With no command picked, -1 goes to Add, which ignores it.
        AddButton(moves, kAddText, "add",
                  [this] { Add(m_commands->currentItem() ? CommandOf(*m_commands->currentItem()) : -1); });
        AddButton(moves, kSeparatorButtonText, "separator", [this] { Add(0); });
        AddButton(moves, kRemoveText, "remove", [this] { Remove(); });
        AddButton(moves, kUpText, "up", [this] { Move(-1); });
        AddButton(moves, kDownText, "down", [this] { Move(1); });
        AddButton(moves, kResetBarText, "resetBar", [this] {
            // Only the buttons of the picked bar go back to the built-in ones; whether it is shown
            // stays as ticked.
            m_buttons[Bar()] = m_frame.BuiltInBarButtons(Bar());
            ShowButtons(0);
        });
        AddButton(moves, kResetAllText, "resetAll", [this] {
            for (auto& [resource, buttons] : m_buttons)
            {
                buttons = m_frame.BuiltInBarButtons(resource);
                m_shown[resource] = m_frame.BuiltInBarShown(resource);
            }
            // The copy holds just buttons and shown flags, so the reset of the frame itself is
            // noted here and carried out by Apply.
            m_resetAll = true;
            ShowBars();
        });
        moves->addStretch();
        for (int resource : frame.BarResources())
        {
            auto* item = new QListWidgetItem(frame.Toolbar(resource)->windowTitle(), m_bars);
            item->setData(Qt::UserRole, resource);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
        // The caption comes first in the pair so that the sort goes by caption, with the id
        // deciding between equal ones. The '&' is removed from a copy of the text; the action
        // keeps its mnemonic.
        std::vector<std::pair<QString, int32_t>> commands;
        for (const auto& [id, action] : Commands())
            commands.emplace_back(action->text().remove('&'), id);
        std::sort(commands.begin(), commands.end());
        for (const auto& [caption, id] : commands)
        {
            auto* item = new QListWidgetItem(frame.Command(id)->icon(), caption, m_commands);
            item->setData(Qt::UserRole, id);
        }
        ShowBars();
        // Connected after the lists are filled and first shown, so that building the sheet doesn't
        // run these handlers.
        connect(m_bars, &QListWidget::currentRowChanged, this, [this] { ShowButtons(0); });
        connect(m_bars, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
            m_shown[item->data(Qt::UserRole).toInt()] = item->checkState() == Qt::Checked;
        });
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(box);
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    // The copy on the frame's bars, kept in the profile with their places.
    void Apply()
    {
        // The reset must come before the loop: changes made in the sheet after "reset all" are
        // then laid over the built-in bars instead of being lost.
        if (m_resetAll)
            m_frame.ResetCommandBars();
        for (const auto& [resource, buttons] : m_buttons)
        {
            // Compared with what the frame holds now, after any reset, so a bar that already
            // matches isn't taken apart and rebuilt.
            if (buttons != m_frame.BarButtons(resource))
                m_frame.SetBarButtons(resource, buttons);
            m_frame.Toolbar(resource)->setVisible(m_shown[resource]);
        }
        // Saved last, when both buttons and visibility are final.
        m_frame.SaveCommandBarLayout();
    }

private:
    // The commands a bar can show: those with a caption of their own.
    std::vector<std::pair<int32_t, QAction*>> Commands() const
    {
        std::vector<std::pair<int32_t, QAction*>> commands;
        // A command is a direct child action of the frame whose object name starts with "cmd"; its
        // data holds the id.
        for (QAction* action : m_frame.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
            if (action->objectName().startsWith("cmd") && !action->text().isEmpty())
                commands.emplace_back(action->data().toInt(), action);
        return commands;
    }
    static int32_t CommandOf(const QListWidgetItem& item) { return item.data(Qt::UserRole).toInt(); }

    QListWidget* AddList(QHBoxLayout* columns, int title, const char* name)
    {
        auto* frame = new QGroupBox(Text(title), this);
        auto* column = new QVBoxLayout(frame);
        auto* list = new QListWidget(frame);
        list->setObjectName(name);
        column->addWidget(list);
        columns->addWidget(frame);
        return list;
    }
    template <typename Click>
    void AddButton(QVBoxLayout* column, int caption, const char* name, Click click)
    {
        auto* button = new QPushButton(Text(caption), this);
        button->setObjectName(name);
        // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press
        // one of these instead of OK.
        button->setAutoDefault(false);
        column->addWidget(button);
        connect(button, &QPushButton::clicked, this, click);
    }

    // The resource number of the bar picked, or 0 when none is; Add checks for that 0.
    int Bar() const { return m_bars->currentItem() ? m_bars->currentItem()->data(Qt::UserRole).toInt() : 0; }

    void ShowBars()
    {
        // Setting the ticks and the row would fire the handlers connected in the constructor; the
        // button list is refreshed once at the end instead.
        const QSignalBlocker quiet(m_bars);
        for (int row = 0; row < m_bars->count(); ++row)
        {
            QListWidgetItem* item = m_bars->item(row);
            item->setCheckState(m_shown[item->data(Qt::UserRole).toInt()] ? Qt::Checked : Qt::Unchecked);
        }
        // Picks the first bar on the first call; a later call, after "reset all", keeps the user's
        // choice.
        if (m_bars->currentRow() < 0)
            m_bars->setCurrentRow(0);
        ShowButtons(m_list->currentRow());
    }

    // Rebuilds the button list from the copy, so each edit changes m_buttons first and then calls
    // this with the row to select.
    void ShowButtons(int current)
    {
        m_list->clear();
        for (int32_t id : m_buttons[Bar()])
        {
            auto* item = id == 0 ? new QListWidgetItem(Text(kSeparatorText), m_list)
                                 : new QListWidgetItem(m_frame.Command(id)->icon(),
                                                       m_frame.Command(id)->text().remove('&'), m_list);
            item->setData(Qt::UserRole, id);
        }
        // Keeps the selection inside the list: after the last of 3 buttons is removed, row 2
        // becomes row 1. An empty list gives -1, no selection.
        m_list->setCurrentRow(std::min(current, m_list->count() - 1));
    }

    // After the button picked, at the end when none is.
    void Add(int32_t id)
    {
        // 0 is a valid id here, the separator; only a negative one means nothing was picked.
        if (id < 0 || Bar() == 0)
            return;
        std::vector<int32_t>& buttons = m_buttons[Bar()];
        const int at = m_list->currentRow() < 0 ? static_cast<int>(buttons.size()) : m_list->currentRow() + 1;
        buttons.insert(buttons.begin() + at, id);
        // Selecting the new button makes the next one land after it, so repeated adds keep their
        // order.
        ShowButtons(at);
    }

    void Remove()
    {
        std::vector<int32_t>& buttons = m_buttons[Bar()];
        const int row = m_list->currentRow();
        if (row < 0 || row >= static_cast<int>(buttons.size()))
            return;
        buttons.erase(buttons.begin() + row);
        // The same row now holds the button that followed, so pressing again removes that one.
        ShowButtons(row);
    }

    // Swaps the picked button with its neighbour, -1 being up and 1 down, and keeps it selected.
    // At either end of the list nothing happens.
    void Move(int step)
    {
        std::vector<int32_t>& buttons = m_buttons[Bar()];
        const int row = m_list->currentRow();
        const int to = row + step;
        if (row < 0 || to < 0 || to >= static_cast<int>(buttons.size()))
            return;
        std::swap(buttons[static_cast<std::size_t>(row)], buttons[static_cast<std::size_t>(to)]);
        ShowButtons(to);
    }

    // The live frame; until Apply the sheet only reads from it.
    CMainFrame& m_frame;
    // The edited buttons by bar resource, in display order, with 0 for a separator.
    std::map<int, std::vector<int32_t>> m_buttons;
    std::map<int, bool> m_shown;
    // Stays set once "reset all" was pressed, whatever is edited afterwards.
    bool m_resetAll = false;
    QListWidget* m_bars = nullptr;
    QListWidget* m_list = nullptr;
    QListWidget* m_commands = nullptr;
};
} // namespace

// Reads the bar's live actions and skips the leading controls counted in m_barControlCount: with 2
// controls among 5 actions, the last 3 are returned. The result has the form SetBarButtons takes;
// an unknown bar gives an empty list.
std::vector<int32_t> CMainFrame::BarButtons(int resource) const
{
    std::vector<int32_t> buttons;
    const QToolBar* bar = Toolbar(resource);
    if (bar == nullptr)
        return buttons;
    const QList<QAction*> actions = bar->actions();
    const auto controls = m_barControlCount.find(resource);
    for (qsizetype i = controls == m_barControlCount.end() ? 0 : controls->second; i < actions.size(); ++i)
        buttons.push_back(actions[i]->isSeparator() ? 0 : actions[i]->data().toInt());
    return buttons;
}

// Takes off everything behind the leading controls and appends the new buttons, so the controls
// keep their place at the front.
void CMainFrame::SetBarButtons(int resource, const std::vector<int32_t>& buttons)
{
    QToolBar* bar = Toolbar(resource);
    if (bar == nullptr)
        return;
    // A list of its own, so removing actions from the bar doesn't shift the indices of the loop.
    const QList<QAction*> actions = bar->actions();
    const auto controls = m_barControlCount.find(resource);
    for (qsizetype i = controls == m_barControlCount.end() ? 0 : controls->second; i < actions.size(); ++i)
    {
        // This only detaches the action and deletes nothing, hence the separate delete for
        // separators.
        bar->removeAction(actions[i]);
        // The bar's own separators go with it; the commands stay the frame's.
        if (actions[i]->isSeparator() && actions[i]->parent() == bar)
            delete actions[i];
    }
    for (int32_t id : buttons)
    {
        if (id == 0)
            bar->addSeparator();
        // Only the commands the program has: a profile naming another id leaves no empty button.
        else if (const auto found = m_commands.find(id); found != m_commands.end() && !found->second->text().isEmpty())
            bar->addAction(found->second);
    }
}

// Stores a layout in two parts: the places and visibility of the bars as one saveState text, and
// the button ids of each bar under its own key, since saveState doesn't record a toolbar's
// actions.
void CMainFrame::SaveCommandBarLayout(const char* name)
{
    Profile::CProfile& profile = GetProgramProfile();
    profile.WriteProfileString(kLayoutSection, name, saveState().toBase64().toStdString());
    for (int resource : BarResources())
        profile.WriteProfileString(kLayoutSection, ButtonsKey(name, resource), JoinIds(BarButtons(resource)));
}

void CMainFrame::LoadCommandBarLayout(const char* name)
{
    Profile::CProfile& profile = GetProgramProfile();
    const std::string saved = profile.GetProfileString(kLayoutSection, name, "");
    // Only the default layout falls back to the built-in bars. Another name with no saved state
    // leaves the bars where they are.
    if (saved.empty() && std::string(name) == kDefaultLayout)
    {
        ResetCommandBars();
        return;
    }
    // A bar without a stored entry keeps its present buttons.
    for (int resource : BarResources())
        if (const std::string buttons = profile.GetProfileString(kLayoutSection, ButtonsKey(name, resource), "");
            !buttons.empty())
            SetBarButtons(resource, SplitIds(buttons));
    // Places are restored after the buttons, when the bars already have their final contents.
    if (!saved.empty())
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(saved)));
}

void CMainFrame::OnCustomizeBars()
{
    CustomizeBarsSheet sheet(*this);
    // On Cancel the sheet's copy simply goes out of scope and the frame stays unchanged.
    if (sheet.exec() == QDialog::Accepted)
        sheet.Apply();
}

QMenu* CMainFrame::createPopupMenu()
{
    QMenu* menu = QMainWindow::createPopupMenu();
    // Qt returns no menu when the window has no toolbars or dock widgets to list; the customise
    // command must still be reachable then.
    if (menu == nullptr)
        menu = new QMenu(this);
    menu->addSeparator();
    menu->addAction(Command(CMainFrame::kCustomizeBars));
    return menu;
}
