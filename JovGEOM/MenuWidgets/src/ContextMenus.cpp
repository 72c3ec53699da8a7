/*
 * Keeps menu resources and toolbar icons in one shared registry and builds Qt menus from them on
 * request. Both menus start in FirstPopup, which takes the first item of a resource and lets
 * FillMenu copy its items recursively, storing the command in the action's data. FindCommand later
 * finds an item by that data, to disable it or to insert before it. Resources and icons must be
 * installed before a menu is built, since a built menu does not follow later changes.
 */
#include <MenuWidgets/ContextMenus.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <map>

namespace
{
struct MenuResources
{
    std::map<int32_t, std::vector<MenuResourceItem>> menus;
    std::map<int32_t, std::map<int32_t, QIcon>> toolbars;
};

// Built on first use, so it is ready whenever the first install or lookup comes.
MenuResources& Resources()
{
    static MenuResources resources;
    return resources;
}

// The icon of the command from the first of the context toolbars that has one.
QIcon CommandIcon(int32_t command)
{
    const MenuResources& r = Resources();
    for (const int32_t toolbar : ContextMenuToolbars)
    {
        const auto bar = r.toolbars.find(toolbar);
        if (bar == r.toolbars.end())
            continue;
        const auto icon = bar->second.find(command);
        if (icon != bar->second.end())
            return icon->second;
    }
    return {};
}

// The separator flag is tested first, so it wins over a filled popup list. An item whose popup
// list is empty becomes a command. Only commands get data, which lets later searches tell them
// from submenu titles.
void FillMenu(QMenu* menu, const std::vector<MenuResourceItem>& items, bool withIcons)
{
    for (const MenuResourceItem& item : items)
    {
        const QString text = QString::fromStdString(item.text);
        if (item.separator)
            menu->addSeparator();
        else if (item.IsPopup())
            FillMenu(menu->addMenu(text), item.popup, withIcons);
        else
        {
            QAction* action = menu->addAction(text);
            action->setData(item.command);
            if (withIcons)
                action->setIcon(CommandIcon(item.command));
        }
    }
}

// The popup built from the resource's first item; null when it is none.
std::unique_ptr<QMenu> FirstPopup(int32_t menuId, bool withIcons)
{
    const std::vector<MenuResourceItem>* items = FindMenuResource(menuId);
    if (items == nullptr || items->empty() || !items->front().IsPopup())
        return nullptr;
    auto menu = std::make_unique<QMenu>(QString::fromStdString(items->front().text));
    FillMenu(menu.get(), items->front().popup, withIcons);
    return menu;
}

// Searches depth first in menu order and returns the first match. The holder is written only on a
// match, so the caller's starting value stands otherwise. The validity test matters because
// missing data converts to 0 and would match command 0.
QAction* FindCommand(QMenu* menu, int32_t command, QMenu** holder)
{
    for (QAction* action : menu->actions())
    {
        if (QMenu* sub = action->menu())
        {
            if (QAction* found = FindCommand(sub, command, holder))
                return found;
        }
        else if (!action->isSeparator() && action->data().isValid() && action->data().toInt() == command)
        {
            *holder = menu;
            return action;
        }
    }
    return nullptr;
}
} // namespace

const int32_t ContextMenuToolbars[14] = {253, 257, 433, 148, 256, 247, 395, 367, 132, 140, 371, 167, 254, 255};

void SetMenuResource(int32_t id, std::vector<MenuResourceItem> items) { Resources().menus[id] = std::move(items); }

// The pointer leads into the registry: installing the same id again changes what it shows, and
// ClearMenuResources ends it.
const std::vector<MenuResourceItem>* FindMenuResource(int32_t id)
{
    const auto found = Resources().menus.find(id);
    return found == Resources().menus.end() ? nullptr : &found->second;
}

void SetToolbarIcons(int32_t toolbarId, std::vector<std::pair<int32_t, QIcon>> iconsByCommand)
{
    std::map<int32_t, QIcon>& bar = Resources().toolbars[toolbarId];
    // The new list replaces the old icons instead of adding to them. When a command appears twice
    // in it, the last icon stays.
    bar.clear();
    for (auto& [command, icon] : iconsByCommand)
        bar[command] = std::move(icon);
}

void ClearMenuResources()
{
    Resources().menus.clear();
    Resources().toolbars.clear();
}

QEvent::Type MenuCommandEvent::EventType()
{
    // Registered once, so sender and receiver compare the same number.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

std::unique_ptr<QMenu> BuildContextMenu(int32_t menuId, int32_t enableFlag)
{
    std::unique_ptr<QMenu> menu = FirstPopup(menuId, true);
    if (menu == nullptr)
        return nullptr;
    // Only the low byte counts: 0x100 disables the item, 0x1FF leaves it enabled.
    if ((enableFlag & 0xFF) == 0)
    {
        QMenu* holder = nullptr;
        if (QAction* picked = FindCommand(menu.get(), PickedEntityCommand, &holder))
            picked->setEnabled(false);
    }
    return menu;
}

void ShowContextMenu(QWidget* window, int32_t menuId, int32_t x, int32_t y, int32_t enableFlag)
{
    if (window == nullptr)
        return;
    const std::unique_ptr<QMenu> menu = BuildContextMenu(menuId, enableFlag);
    if (menu == nullptr)
        return;
    // The chosen item of the menu or of any of its submenus, however it was triggered.
    QAction* chosen = nullptr;
    std::vector<QMenu*> menus{menu.get()};
    // The search is recursive, so nested submenus are included. If several menus report one
    // choice, they store the same action.
    for (QMenu* sub : menu->findChildren<QMenu*>())
        menus.push_back(sub);
    for (QMenu* m : menus)
        QObject::connect(m, &QMenu::triggered, m, [&chosen](QAction* action) { chosen = action; });
    menu->exec(window->mapToGlobal(QPoint(x, y)));
    // Posted rather than sent, so the window handles the command after this menu is gone. The
    // number is copied while the action still exists.
    if (chosen != nullptr && chosen->data().isValid())
        QCoreApplication::postEvent(window, new MenuCommandEvent(chosen->data().toInt()));
}

void InsertMenuFromResource(QMenu* target, int32_t menuId, int32_t commandId)
{
    if (target == nullptr)
        return;
    std::unique_ptr<QMenu> popup = FirstPopup(menuId, false);
    if (popup == nullptr)
        return;
    // Starts at the target: when the command is not found, before stays null and both insertions
    // go to the target's end.
    QMenu* holder = target;
    QAction* before = FindCommand(target, commandId, &holder);
    // The target owns the popup from here on.
    QMenu* inserted = popup.release();
    // insertMenu takes no ownership, so the parent is set by hand. The window flags are passed
    // along because setParent without them would turn the popup into an embedded child widget.
    inserted->setParent(holder, inserted->windowFlags());
    holder->insertMenu(before, inserted);
    // Inserted before the same action as the popup, so the order becomes popup, separator,
    // command.
    holder->insertSeparator(before);
}
