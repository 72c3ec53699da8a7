#pragma once

#include <QEvent>
#include <QIcon>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QWidget;

// Menu resources, the toolbars' command icons, and the two menus built from them: the view's
// right-click menu and the popup the frame splices into its menu.

// One item of a menu resource: a command, a separator, or a popup of further items.
struct MenuResourceItem
{
    std::string text;
    int32_t command = 0;
    bool separator = false;
    std::vector<MenuResourceItem> popup;
    bool IsPopup() const { return !popup.empty(); }
};

// The program installs its menu resources and toolbar icons once; an id installed again is
// replaced. A missing resource builds nothing.
void SetMenuResource(int32_t id, std::vector<MenuResourceItem> items);
const std::vector<MenuResourceItem>* FindMenuResource(int32_t id);
void SetToolbarIcons(int32_t toolbarId, std::vector<std::pair<int32_t, QIcon>> iconsByCommand);
void ClearMenuResources();

// The toolbars whose icons the right-click menu shows, in the order they are looked in.
extern const int32_t ContextMenuToolbars[14];
// The command the right-click menu enables only when the click picked an entity.
constexpr int32_t PickedEntityCommand = 33399;

// The command a menu item sends to its window when chosen.
class MenuCommandEvent : public QEvent
{
public:
    explicit MenuCommandEvent(int32_t command) : QEvent(EventType()), m_command(command) {}
    static QEvent::Type EventType();
    int32_t Command() const { return m_command; }

private:
    int32_t m_command;
};

// Popup 0 of menu resource menuId, its items carrying their command (QAction::data) and the
// icon the context toolbars give the command, PickedEntityCommand disabled when the low byte of
// enableFlag is 0; null when the resource is missing or its first item is no popup.
std::unique_ptr<QMenu> BuildContextMenu(int32_t menuId, int32_t enableFlag);
// Pops that menu up at the client point (x, y) of window and sends the chosen command to window
// as a MenuCommandEvent. Nothing for a null window.
void ShowContextMenu(QWidget* window, int32_t menuId, int32_t x, int32_t y, int32_t enableFlag);
// Inserts the first popup of menu resource menuId, under the text of its first item, then a
// separator, before the item of command commandId (searched through the submenus too) of
// target; at the end of target when no item has the command. Nothing for a null target.
void InsertMenuFromResource(QMenu* target, int32_t menuId, int32_t commandId);
