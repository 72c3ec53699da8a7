/*
 * Reads the table of menus, bars and shortcut keys from a Qt resource and answers from it where a
 * command can be found. Parse turns the text into lists of entries per menu and per bar, Get keeps
 * the one parsed table for the whole program, and the functions after it join that table with the
 * texts of LanguageLibrary. PrintCommandList compares the table with the ids the view, document,
 * frame and application handle. InstallDefaultMenus builds the main menu from the same entries, so
 * the printed list, the shortcut list and the menu follow one source.
 */
#include <App/AppMenus.h>

#include <App/CJovGEOMApp.h>
#include <App/CMainFrame.h>
#include <App/ViewCommands.h>

#include <Services/StringHelpers.h>
#include <MenuWidgets/ContextMenus.h>
#include <Shell/CJovGEOMDoc.h>
#include <Services/LanguageLibrary.h>

#include <QFile>

#include <algorithm>
#include <charconv>
#include <ostream>
#include <set>
#include <sstream>

namespace
{
constexpr int32_t kMainMenu = 253;
// The ":/" prefix names a resource built into the program, so no file on disk is needed.
constexpr const char* kTableResource = ":/JovGEOMApp/Commands.tab";
// The bar names of the frame's bars, by resource.
constexpr std::pair<int32_t, int32_t> kBarNames[] = {
    {253, 235}, {515, 236}, {257, 237}, {167, 238}, {255, 239}, {140, 240}, {148, 241}, {371, 242}, {367, 243},
    {395, 244}, {433, 245}, {474, 246}, {501, 247}, {256, 248}, {254, 249}, {247, 250}, {517, 251}, {544, 324},
};

// Accepts a field only when the whole of it is a positive decimal number that fits: "253" passes,
// while "0", "-5", "+5", "12x" and an overflowing number fail. "12x" still leaves 12 in value, so
// go by the result and not by value.
bool ParseNumber(std::string_view text, int32_t& value)
{
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && at == end && value > 0;
}

// Splits at runs of spaces and tabs, so "sep   file " gives "sep" and "file" and never an empty
// field. The fields are views into the line, whose text must outlive them.
std::vector<std::string_view> Fields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size())
    {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t')
            ++end;
        if (end > at)
            fields.push_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// One shared empty list, so that the lookups can return a reference for an unknown key without
// adding that key to a map.
const std::vector<CommandCatalogue::Entry>& NoEntries()
{
    static const std::vector<CommandCatalogue::Entry> none;
    return none;
}

} // namespace

// Works in a single pass: a bad line is reported with its number and skipped, and the others still
// count. Menus are checked against those read so far, so a menu's line must come before the lines
// that use it. With errors null the bad lines are dropped silently.
CommandCatalogue CommandCatalogue::Parse(std::string_view text, std::vector<std::string>* errors)
{
    CommandCatalogue table;
    int lineNumber = 0;
    const auto fail = [&](const std::string& why) {
        if (errors != nullptr)
            errors->push_back("line " + std::to_string(lineNumber) + ": " + why);
    };
    // "-" stands for the top level and counts as known, which also keeps a menu line from taking
    // "-" as its own key.
    const auto knownMenu = [&table](std::string_view key) {
        return key == "-" || table.FindMenu(std::string(key)) != nullptr;
    };
    std::size_t start = 0;
    // The last line has its end set to text.size(), so start becomes one more than that and the
    // loop stops. After a final newline one more empty line is read, which is skipped like any
    // blank one.
    while (start <= text.size())
    {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string_view> f = Fields(line);
        // The test for no fields must come first, since f[0] does not exist on a blank line.
        if (f.empty() || f[0].front() == '#')
            continue;
        const std::string_view kind = f[0];
        int32_t number = 0;
        if (kind == "menu")
        {
            if (f.size() != 4 || !ParseNumber(f[3], number) || !knownMenu(f[2]) || knownMenu(f[1]))
            {
                fail("a menu needs a new key, a known parent and a title text");
                continue;
            }
            table.m_menus.push_back({std::string(f[1]), std::string(f[2]), number});
            // A submenu takes its place among the parent's entries in file order. Top-level menus
            // are entered after the loop.
            if (f[2] != "-")
                table.m_menuEntries[std::string(f[2])].push_back({Entry::Submenu, 0, std::string(f[1])});
        }
        else if (kind == "sep" || kind == "recent" || kind == "bars")
        {
            // "-" is refused here although knownMenu accepts it: these entries belong inside a
            // menu, and the top level holds menus only.
            if (f.size() != 2 || f[1] == "-" || !knownMenu(f[1]))
            {
                fail("a separator, the recent files or the bar switches need a known menu");
                continue;
            }
            const Entry::Kind entry = kind == "sep"      ? Entry::Separator
                                      : kind == "recent" ? Entry::RecentFiles
                                                         : Entry::BarSwitches;
            table.m_menuEntries[std::string(f[1])].push_back({entry, 0, {}});
        }
        else if (kind == "barsep")
        {
            // The bar number is only checked to be positive; it need not appear in kBarNames.
            if (f.size() != 2 || !ParseNumber(f[1], number))
            {
                fail("a bar separator needs a bar");
                continue;
            }
            table.m_barEntries[number].push_back({Entry::Separator, 0, {}});
        }
        else if (kind == "none")
        {
            if (f.size() < 3 || !ParseNumber(f[1], number))
            {
                fail("a command left out needs its id and a reason");
                continue;
            }
            const std::size_t reason = line.find(f[2]);
            table.m_unplaced[number] = std::string(line.substr(reason));
        }
        else if (kind == "cmd")
        {
            Placement placement;
            // The order matters: the size test guards f[1] and f[2], and ParseNumber fills
            // placement.id before it is looked up. An id may be placed once only; a second cmd
            // line for it is refused. "-" as the menu is allowed, for a command reached by a bar
            // or key alone.
            bool good = f.size() >= 3 && knownMenu(f[1]) && ParseNumber(f[2], placement.id) &&
                        table.m_placements.count(placement.id) == 0;
            for (std::size_t i = 3; good && i < f.size(); ++i)
            {
                const std::size_t equals = f[i].find('=');
                // The first '=' splits name from value and at least one character must follow it:
                // "icon=" is refused, while "key=Ctrl+=" gives the value "Ctrl+=".
                good = equals != std::string_view::npos && equals + 1 < f[i].size();
                if (!good)
                    break;
                const std::string_view name = f[i].substr(0, equals);
                const std::string value(f[i].substr(equals + 1));
                if (name == "icon")
                    placement.icon = value;
                else if (name == "theme")
                    placement.theme = value;
                else if (name == "key")
                    placement.key = value;
                else if (name == "bar")
                {
                    std::string_view bars = f[i].substr(equals + 1);
                    // For "253,515" the first comma is at 3: 253 is read and four characters go.
                    // "515" has no comma, so its whole length is read and removed, and the loop
                    // ends. An empty piece, as in "253,,515", fails ParseNumber and with it the
                    // whole line.
                    while (good && !bars.empty())
                    {
                        const std::size_t comma = std::min(bars.find(','), bars.size());
                        int32_t bar = 0;
                        good = ParseNumber(bars.substr(0, comma), bar);
                        placement.bars.push_back(bar);
                        bars.remove_prefix(std::min(comma + 1, bars.size()));
                    }
                }
                else
                    good = false;
            }
            // Nothing has gone into the table yet, so a refused line leaves no half-made entry in
            // a menu or bar.
            if (!good)
            {
                fail("a command needs a known menu, a new id and name=value options");
                continue;
            }
            placement.menu = std::string(f[1]);
            if (placement.menu != "-")
                table.m_menuEntries[placement.menu].push_back({Entry::Command, placement.id, {}});
            for (int32_t bar : placement.bars)
                table.m_barEntries[bar].push_back({Entry::Command, placement.id, {}});
            // The move comes last because the menu and bar entries above still read placement.
            table.m_placements[placement.id] = std::move(placement);
        }
        else
            fail("unknown line kind");
    }
    // Top-level menus appear in the order of their lines. Since "-" receives nothing else, its
    // list holds submenus only.
    for (const Menu& menu : table.m_menus)
        if (menu.parent == "-")
            table.m_menuEntries["-"].push_back({Entry::Submenu, 0, menu.key});
    return table;
}

// Parsed on the first call and kept until the program ends. A resource that cannot be opened gives
// an empty catalogue, which is kept too and not tried again; bad lines go unreported here because
// no error list is passed.
const CommandCatalogue& CommandCatalogue::Get()
{
    static const CommandCatalogue table = [] {
        QFile file(kTableResource);
        if (!file.open(QIODevice::ReadOnly))
            return CommandCatalogue();
        // The view handed to Parse points into content, which is gone on return; that is fine
        // because the catalogue stores its texts as strings of its own.
        const QByteArray content = file.readAll();
        return Parse(std::string_view(content.constData(), static_cast<std::size_t>(content.size())));
    }();
    return table;
}

// The pointer leads into m_menus, so adding a menu may invalidate it; null for an unknown key, and
// for "-", which is no menu itself.
const CommandCatalogue::Menu* CommandCatalogue::FindMenu(const std::string& key) const
{
    const auto found =
        std::find_if(m_menus.begin(), m_menus.end(), [&key](const Menu& menu) { return menu.key == key; });
    return found != m_menus.end() ? &*found : nullptr;
}

const std::vector<CommandCatalogue::Entry>& CommandCatalogue::MenuEntries(const std::string& key) const
{
    const auto found = m_menuEntries.find(key);
    return found != m_menuEntries.end() ? found->second : NoEntries();
}

const std::vector<CommandCatalogue::Entry>& CommandCatalogue::BarEntries(int32_t bar) const
{
    const auto found = m_barEntries.find(bar);
    return found != m_barEntries.end() ? found->second : NoEntries();
}

const CommandCatalogue::Placement* CommandCatalogue::FindPlacement(int32_t id) const
{
    const auto found = m_placements.find(id);
    return found != m_placements.end() ? &found->second : nullptr;
}

// Climbs from the menu to its top-level ancestor, giving "A > B > C" for C inside B inside A. It
// must end, since Parse accepts a parent only when it was declared earlier, which rules out
// cycles.
std::string CommandCatalogue::MenuPath(const std::string& key) const
{
    const Menu* menu = FindMenu(key);
    if (menu == nullptr)
        return {};
    const std::string title = PlainTitle(menu->title);
    return menu->parent == "-" ? title : MenuPath(menu->parent) + " > " + title;
}

// Lists the menu, then the bars, then the key, then the reason for being left out. An id the table
// does not mention gives an empty list.
std::vector<std::string> CommandCatalogue::Reach(int32_t id) const
{
    std::vector<std::string> places;
    if (const Placement* placement = FindPlacement(id))
    {
        if (placement->menu != "-")
            places.push_back(MenuPath(placement->menu) + " > " + CommandCaption(id));
        for (int32_t bar : placement->bars)
        {
            const auto name = std::find_if(std::begin(kBarNames), std::end(kBarNames),
                                           [bar](const auto& entry) { return entry.first == bar; });
            // A bar found in kBarNames shows its title, as 253 does with text 235; one that is not
            // there, say 999, shows as "bar 999".
            places.push_back("bar " + (name != std::end(kBarNames) ? PlainTitle(name->second) : std::to_string(bar)));
        }
        if (!placement->key.empty())
            places.push_back("key " + placement->key);
    }
    if (const auto unplaced = m_unplaced.find(id); unplaced != m_unplaced.end())
        places.push_back("unreachable: " + unplaced->second);
    return places;
}

// A command's text holds its prompt and its caption parted by a newline: "Saves the drawing\nSave"
// gives "Save" here and "Saves the drawing" from CommandPrompt. Without a newline both functions
// return the whole text.
std::string CommandCaption(int32_t id)
{
    const std::string text = LanguageLibrary::GetText(id);
    const std::size_t newline = text.find('\n');
    return std::string(
        strings::TrimEnd(newline == std::string::npos ? text : text.substr(newline + 1), strings::kSpacesAndNewlines));
}

std::string CommandPrompt(int32_t id)
{
    const std::string text = LanguageLibrary::GetText(id);
    return std::string(strings::TrimEnd(text.substr(0, text.find('\n')), strings::kSpacesAndNewlines));
}

// Drops the '&' that marks a menu's access key, so "&File" reads "File" in lists. The menus
// themselves are built from the unstripped text.
std::string PlainTitle(int32_t text)
{
    std::string title = LanguageLibrary::GetText(text);
    title.erase(std::remove(title.begin(), title.end(), '&'), title.end());
    return title;
}

// Runs the view's command groups on a table of its own, so no view or drawing is needed to learn
// the ids.
std::vector<int32_t> ViewHandledCommands()
{
    ViewCommandTable table;
    for (ViewCommandGroup group : ViewCommandGroups())
        group(table);
    return table.Ids();
}

// Looks only after all groups have run, since a later group may replace a row that reported a
// missing tool. Find needs no null check because the ids come from the same table.
std::vector<int32_t> ViewCommandsWithoutTool()
{
    ViewCommandTable table;
    for (ViewCommandGroup group : ViewCommandGroups())
        group(table);
    std::vector<int32_t> ids;
    for (int32_t id : table.Ids())
        if (!table.Find(id)->missingTool.empty())
            ids.push_back(id);
    return ids;
}

// Kept by hand: a command the document newly handles must be added here, or PrintCommandList shows
// it as not handled.
const std::vector<int32_t>& DocumentCommands()
{
    static const std::vector<int32_t> ids = {
        CJovGEOMDoc::ID_FILE_SAVE,
        CJovGEOMDoc::ID_FILE_REVERT,
        CJovGEOMDoc::ID_FILE_IMPORT,
        CJovGEOMDoc::ID_FILE_EXPORT,
        CJovGEOMDoc::ID_SAVE_TO_DATA_SYSTEM,
        CJovGEOMDoc::ID_CATALOGUE_ADD,
        CJovGEOMDoc::ID_SEND_TO_3D,
        CJovGEOMDoc::ID_START_DXF_CONVERTER,
        CJovGEOMDoc::ID_START_PDF_CONVERTER,
        CJovGEOMDoc::ID_START_BOX_STYLE_LIBRARY,
        CJovGEOMDoc::ID_START_SORVANE,
        CJovGEOMDoc::ID_START_QUINTRELLE,
        CJovGEOMDoc::ID_START_MARVOLENTINE,
        CJovGEOMDoc::ID_SEND_TO_CUTTING_PROGRAM,
        CJovGEOMDoc::ID_REMOTE_SUPPORT,
        CJovGEOMDoc::ID_AUTOMATIC_LAYOUT,
        CJovGEOMDoc::ID_FILE_SEND_MAIL,
        CJovGEOMDoc::ID_TEMPORARY_SAVE,
        CJovGEOMDoc::ID_RESTORE_TEMPORARY_SAVE,
        CJovGEOMDoc::ID_RESTORE_AUTOMATIC_SAVE,
        CJovGEOMDoc::ID_RESTORE,
        CJovGEOMDoc::ID_RECOVER_WORK_FILES,
    };
    return ids;
}

const std::vector<int32_t>& FrameCommands()
{
    static const std::vector<int32_t> ids = {
        57667,
        57669,
        57670,
        57671,
        CMainFrame::kNewGroup,
        CMainFrame::kNewLayer,
        CMainFrame::kReport,
        CMainFrame::kCustomizeBars,
        57665,
        CMainFrame::kNothing,
        CMainFrame::kEndCommand,
        CMainFrame::kLayerCombo,
        CMainFrame::kGroupCombo,
        CMainFrame::kPenCombo,
        CMainFrame::kDirectionField,
        CMainFrame::kDimensionField,
    };
    // Appends the commands of the export formats to the fixed ids, so a format added to
    // kExportFormats is listed without a change here. ids must stay declared before this, as the
    // initializer copies it.
    static const std::vector<int32_t> withFormats = [] {
        std::vector<int32_t> all = ids;
        for (const CMainFrame::ExportFormat& format : CMainFrame::kExportFormats)
            all.push_back(format.command);
        return all;
    }();
    return withFormats;
}

const std::vector<int32_t>& ApplicationCommands()
{
    static const std::vector<int32_t> ids = {
        CJovGEOMApp::kAboutCommand,    CJovGEOMApp::kContactCommand, CJovGEOMApp::kShortcutsCommand,
        CJovGEOMApp::kNewCommand,      CJovGEOMApp::kOpenCommand,    CJovGEOMApp::kPrintSetupCommand,
        CJovGEOMApp::kLanguageCommand, CJovGEOMApp::kSaveAsCommand,
    };
    return ids;
}

void PrintCommandList(std::ostream& out)
{
    std::set<int32_t> handled;
    for (const std::vector<int32_t>& part :
         {ViewHandledCommands(), DocumentCommands(), FrameCommands(), ApplicationCommands()})
        handled.insert(part.begin(), part.end());
    const CommandCatalogue& table = CommandCatalogue::Get();
    // Takes the ids of both sides, so gaps show either way. With 10 and 20 handled and 20 and 30
    // in the table, 10 is printed as not in the table, 20 as handled and 30 as not handled. The
    // set sorts by id and drops duplicates.
    std::set<int32_t> all = handled;
    for (const auto& [id, placement] : table.Placements())
        all.insert(id);
    for (const auto& [id, reason] : table.Unplaced())
        all.insert(id);
    for (int32_t id : all)
    {
        std::string places;
        for (const std::string& place : table.Reach(id))
            places += (places.empty() ? "" : "; ") + place;
        out << id << '\t' << CommandCaption(id) << '\t' << (places.empty() ? "unreachable: not in the table" : places)
            << '\t' << (handled.count(id) != 0 ? "handled" : "not handled") << '\n';
    }
}

std::string ShortcutListText()
{
    const CommandCatalogue& table = CommandCatalogue::Get();
    std::ostringstream text;
    // Menu order, as a user finds the commands.
    std::vector<int32_t> order;
    // The lambda receives itself as self, because a lambda cannot call itself by its own name
    // while its type is deduced.
    const auto walk = [&table, &order](const std::string& key, const auto& self) -> void {
        for (const CommandCatalogue::Entry& entry : table.MenuEntries(key))
            if (entry.kind == CommandCatalogue::Entry::Submenu)
                self(entry.submenu, self);
            else if (entry.kind == CommandCatalogue::Entry::Command)
                order.push_back(entry.id);
    };
    walk("-", walk);
    // Commands placed with "-" are in no menu, so the walk misses them; they follow at the end.
    for (const auto& [id, placement] : table.Placements())
        if (std::find(order.begin(), order.end(), id) == order.end())
            order.push_back(id);
    // placement is never null: the ids come from command entries, which Parse makes only along
    // with a placement, or from the placements themselves.
    for (int32_t id : order)
        if (const CommandCatalogue::Placement* placement = table.FindPlacement(id); !placement->key.empty())
            text << placement->key << '\t' << CommandCaption(id) << '\n';
    return text.str();
}

// Leaves a main menu that is already registered as it is, so a further call does not rebuild it.
void InstallDefaultMenus()
{
    if (FindMenuResource(kMainMenu) != nullptr)
        return;
    const CommandCatalogue& table = CommandCatalogue::Get();
    const auto build = [&table](const std::string& key, const auto& self) -> std::vector<MenuResourceItem> {
        std::vector<MenuResourceItem> items;
        for (const CommandCatalogue::Entry& entry : table.MenuEntries(key))
        {
            MenuResourceItem item;
            switch (entry.kind)
            {
            case CommandCatalogue::Entry::Command:
                item.command = entry.id;
                item.text = CommandCaption(entry.id);
                break;
            case CommandCatalogue::Entry::Separator:
                item.separator = true;
                break;
            case CommandCatalogue::Entry::Submenu:
                // FindMenu cannot answer null here, since submenu entries are made only for menus
                // in the table.
                item.text = LanguageLibrary::GetText(table.FindMenu(entry.submenu)->title);
                item.popup = self(entry.submenu, self);
                break;
            case CommandCatalogue::Entry::RecentFiles:
            case CommandCatalogue::Entry::BarSwitches:
                // This continues the for loop and so skips the push_back; a break would add an
                // empty item to the menu.
                continue;
            }
            items.push_back(std::move(item));
        }
        return items;
    };
    SetMenuResource(kMainMenu, build("-", build));
}
