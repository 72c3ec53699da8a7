#include <App/AppMenus.h>

#include <MenuWidgets/ContextMenus.h>

namespace
{
MenuResourceItem Item(const char* text, int32_t command)
{
    MenuResourceItem item;
    item.text = text;
    item.command = command;
    return item;
}

MenuResourceItem Separator()
{
    MenuResourceItem item;
    item.separator = true;
    return item;
}

MenuResourceItem Popup(const char* text, std::vector<MenuResourceItem> items)
{
    MenuResourceItem popup;
    popup.text = text;
    popup.popup = std::move(items);
    return popup;
}
} // namespace

void InstallDefaultMenus()
{
    constexpr int32_t kMainMenu = 253;
    if (FindMenuResource(kMainMenu) != nullptr)
        return;
    SetMenuResource(
        kMainMenu,
        {Popup("&File", {Item("&New", 57600), Item("&Open...", 57601), Item("&Save", 57603), Item("&Revert", 33384),
                         Separator(), Item("Print set-&up...", 57606), Separator(), Item("E&xit", 57665)}),
         Popup("&Attributes",
               {Item("New &group...", 33657), Item("New &layer...", 33658), Separator(), Item("&Report", 32775)}),
         Popup("&Options", {Item("&Language...", 33710)}),
         Popup("&Help", {Item("&Help", 57667), Item("&Keyboard shortcuts", 33645), Item("&Contact", 33643), Separator(),
                         Item("&About JovGEOM...", 57664)})});
}
