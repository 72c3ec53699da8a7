#pragma once

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The program's command table: where each command stands in the menus and on the command bars,
// its icon and its key, and the commands deliberately left out with the reason. It is one data
// file kept with the language files (Commands.tab, built in as a resource); the captions,
// tooltips and status-bar prompts are the numbered texts of the language in use, the text of a
// command's own id written "prompt\ncaption". Lines of the file (fields split by white space,
// '#' starts a comment line):
//   menu KEY PARENT TITLE        a menu (PARENT "-" for the menu bar) titled by text TITLE; it
//                                stands in its parent where the line stands
//   cmd MENU ID [bar=B,B] [icon=NAME] [theme=NAME] [key=SEQUENCE]
//                                command ID in menu MENU ("-" for none), on bars B, with the
//                                icon icons/NAME.svg (theme: the desktop theme's icon first)
//                                and the key (Qt's portable text, '+'-joined)
//   sep MENU                     a separator in the menu
//   barsep BAR                   a separator on the bar
//   none ID REASON...            a command handled but placed nowhere, and why
//   recent MENU                  the recent-file entries of the menu, filled when it opens
//   bars MENU                    the show/hide switches of the command bars
class CommandCatalogue
{
public:
    struct Menu
    {
        std::string key;
        std::string parent;
        int32_t title = 0;
    };
    // One entry of a menu or a bar: a command, a separator, or (in menus) a submenu or the
    // recent-file entries.
    struct Entry
    {
        enum Kind
        {
            Command,
            Separator,
            Submenu,
            RecentFiles,
            BarSwitches
        } kind = Command;
        int32_t id = 0;
        std::string submenu;
    };
    struct Placement
    {
        int32_t id = 0;
        std::string menu;
        std::vector<int32_t> bars;
        std::string icon;
        std::string theme;
        std::string key;
    };

    // The built-in table, read once.
    static const CommandCatalogue& Get();
    // A table from its text; every line that breaks the rules is reported in errors (with its
    // line number) and left out.
    static CommandCatalogue Parse(std::string_view text, std::vector<std::string>* errors = nullptr);

    const std::vector<Menu>& Menus() const { return m_menus; }
    const Menu* FindMenu(const std::string& key) const;
    // The entries of a menu ("-" gives the menu bar's own menus) or a bar, in order.
    const std::vector<Entry>& MenuEntries(const std::string& key) const;
    const std::vector<Entry>& BarEntries(int32_t bar) const;
    const std::map<int32_t, Placement>& Placements() const { return m_placements; }
    const Placement* FindPlacement(int32_t id) const;
    const std::map<int32_t, std::string>& Unplaced() const { return m_unplaced; }

    // "File > Export" for a menu key, from the titles of the language in use (mnemonics
    // dropped).
    std::string MenuPath(const std::string& key) const;
    // Where a command is reached, for people: "File > Save", "bar Standard", "key Ctrl+S", or
    // "unreachable: reason"; empty when the table does not know it.
    std::vector<std::string> Reach(int32_t id) const;

private:
    std::vector<Menu> m_menus;
    std::map<std::string, std::vector<Entry>> m_menuEntries;
    std::map<int32_t, std::vector<Entry>> m_barEntries;
    std::map<int32_t, Placement> m_placements;
    std::map<int32_t, std::string> m_unplaced;
};

// The caption and the status-bar prompt of a command from the text of its id ("prompt\ncaption";
// a text without a line break is both); empty when the language has no text.
std::string CommandCaption(int32_t id);
std::string CommandPrompt(int32_t id);
// A menu title without its mnemonic marks.
std::string PlainTitle(int32_t text);

// The command ids each part of the program handles, known without any window: the view's table
// (its rows whose tool the program lacks among them), the document's, the frame's own and the
// application's.
std::vector<int32_t> ViewHandledCommands();
std::vector<int32_t> ViewCommandsWithoutTool();
const std::vector<int32_t>& DocumentCommands();
const std::vector<int32_t>& FrameCommands();
const std::vector<int32_t>& ApplicationCommands();

// Prints one line per handled or placed command: id, caption, where it is reached (places joined
// by "; "), and "handled" or "not handled", tab-separated. Needs no display.
void PrintCommandList(std::ostream& out);

// The keyboard shortcuts of the table as text, one "key<TAB>caption" line each, in table order.
std::string ShortcutListText();

// Installs the program's menu 253 (the frame's menu bar) from the command table when no menu
// resource 253 is installed yet.
void InstallDefaultMenus();
