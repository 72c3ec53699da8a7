// The right-click menu and the spliced popup, built offscreen from small menu resources.
#include <MenuWidgets/ContextMenus.h>

#include "WidgetApplication.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
QIcon Solid(Qt::GlobalColor colour)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// Reads a pixel in the middle of the icon, which stands for the whole since the icons are filled
// with one colour.
QRgb IconColour(const QAction* action) { return action->icon().pixmap(16, 16).toImage().pixel(8, 8); }

// Looks at the menu's own actions and not into submenus, so a test passes the submenu itself when
// it wants an item from there.
QAction* ActionOf(QMenu* menu, int32_t command)
{
    for (QAction* a : menu->actions())
        if (a->data().isValid() && a->data().toInt() == command)
            return a;
    return nullptr;
}

// The view menu 373 (its popup holds the pick command and a submenu), menu 141 (a popup to
// splice) and 500, whose first item is a command; toolbar icons for two commands.
class ContextMenu : public ::testing::Test
{
protected:
    ContextMenu()
    {
        // Comes first because the pixmaps made below need a running GUI application.
        WidgetApplication();
        // The outer list has one item, the popup "View"; its inner list holds what the built menu
        // shows. In each item the order is text, command, separator flag, popup.
        SetMenuResource(373, {{"View",
                               0,
                               false,
                               {{"Properties", PickedEntityCommand, false, {}},
                                {"", 0, true, {}},
                                {"Zoom all", 32900, false, {}},
                                {"More", 0, false, {{"Redraw", 32901, false, {}}}}}}});
        SetMenuResource(141, {{"Tools", 0, false, {{"Launch", 33500, false, {}}, {"Settings", 33501, false, {}}}}});
        SetMenuResource(500, {{"Lonely command", 32900, false, {}}});
        // 253 is looked in before 257.
        SetToolbarIcons(257, {{32900, Solid(Qt::red)}, {32901, Solid(Qt::blue)}});
        // Installed after 257 but looked in before it, so a green icon for 32900 proves that
        // lookup order decides, not the order of installing.
        SetToolbarIcons(253, {{32900, Solid(Qt::green)}});
        SetToolbarIcons(999, {{PickedEntityCommand, Solid(Qt::yellow)}});
    }
    // The registry outlives the fixture, so it is emptied to keep these menus out of the next
    // test.
    ~ContextMenu() override { ClearMenuResources(); }
};
} // namespace

TEST_F(ContextMenu, ThePickCommandIsEnabledOnlyWhenTheFlagsLowByteIsSet)
{
    const struct
    {
        int32_t flag;
        bool enabled;
    } cases[] = {{0, false}, {1, true}, {0x100, false}, {0x1FF, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flag);
        const std::unique_ptr<QMenu> menu = BuildContextMenu(373, c.flag);
        ASSERT_NE(menu, nullptr);
        QAction* picked = ActionOf(menu.get(), PickedEntityCommand);
        ASSERT_NE(picked, nullptr);
        EXPECT_EQ(picked->isEnabled(), c.enabled);
        // The flag concerns the pick command alone; its neighbour stays enabled.
        EXPECT_TRUE(ActionOf(menu.get(), 32900)->isEnabled());
    }
}

TEST_F(ContextMenu, ItemsTakeTheIconOfTheFirstContextToolbarThatHasTheirCommand)
{
    const std::unique_ptr<QMenu> menu = BuildContextMenu(373, 1);
    ASSERT_NE(menu, nullptr);
    // Properties, the separator, Zoom all and the More submenu.
    ASSERT_EQ(menu->actions().size(), 4);
    EXPECT_TRUE(menu->actions()[1]->isSeparator());
    EXPECT_EQ(IconColour(ActionOf(menu.get(), 32900)), QColor(Qt::green).rgb());
    // Toolbar 999 is none of the context toolbars.
    EXPECT_TRUE(ActionOf(menu.get(), PickedEntityCommand)->icon().isNull());
    QMenu* more = menu->actions()[3]->menu();
    ASSERT_NE(more, nullptr);
    EXPECT_EQ(more->title(), "More");
    // Icons are handed down into submenus too; 32901 has one only in toolbar 257.
    EXPECT_EQ(IconColour(ActionOf(more, 32901)), QColor(Qt::blue).rgb());
}

TEST_F(ContextMenu, NoPopupNoWindowOrNoResourceShowsNothing)
{
    // Resource 500 exists but starts with a command, while 12345 was not installed. Both give
    // null.
    EXPECT_EQ(BuildContextMenu(500, 1), nullptr);
    EXPECT_EQ(BuildContextMenu(12345, 1), nullptr);
    QWidget view;
    ShowContextMenu(nullptr, 373, 10, 10, 1);
    ShowContextMenu(&view, 500, 10, 10, 1);
    // A menu that had opened would also have blocked in the calls above, as nothing here closes
    // it.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    InsertMenuFromResource(nullptr, 141, 33089);
    QMenu target;
    InsertMenuFromResource(&target, 500, 33089);
    EXPECT_TRUE(target.actions().isEmpty());
}

TEST_F(ContextMenu, TheChosenCommandReachesTheWindow)
{
    class View : public QWidget
    {
    public:
        bool event(QEvent* e) override
        {
            // Records the command and still passes the event on to QWidget.
            if (e->type() == MenuCommandEvent::EventType())
                commands.push_back(static_cast<MenuCommandEvent*>(e)->Command());
            return QWidget::event(e);
        }
        std::vector<int32_t> commands;
    } view;
    view.resize(200, 100);
    view.show();
    // Both start at the opposite of what is expected, so the test fails if the timer finds no
    // popup.
    bool shown = false;
    bool pickedEnabled = true;
    // Must be set up before ShowContextMenu, which blocks until the menu closes; the timer then
    // fires inside the menu's own event loop.
    QTimer::singleShot(0, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (popup == nullptr)
            return;
        shown = true;
        pickedEnabled = ActionOf(popup, PickedEntityCommand)->isEnabled();
        ActionOf(popup, 32900)->trigger();
        // Triggering an action from code does not close the menu, so it is closed here to let
        // ShowContextMenu return.
        popup->close();
    });
    ShowContextMenu(&view, 373, 20, 30, 0);
    // The command was posted, so it is delivered now, before the list is checked.
    QCoreApplication::sendPostedEvents(&view);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(pickedEnabled);
    EXPECT_EQ(view.commands, std::vector<int32_t>{32900});
}

TEST_F(ContextMenu, TheSplicedPopupReadsPopupSeparatorCommand)
{
    const struct
    {
        const char* name;
        bool inSubmenu;
    } cases[] = {{"top level", false}, {"inside a submenu", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        QMenu frame;
        // The menu expected to receive the popup: the frame itself, or its File submenu in the
        // second case.
        QMenu* holder = &frame;
        frame.addAction("New")->setData(33000);
        if (c.inSubmenu)
            holder = frame.addMenu("File");
        QAction* before = holder->addAction("Options");
        before->setData(33089);
        holder->addAction("Quit")->setData(33090);
        // The target is the frame in both cases, so in the second one the command has to be found
        // by searching the submenu.
        InsertMenuFromResource(&frame, 141, 33089);
        const QList<QAction*> items = holder->actions();
        // The popup lands at index 1 behind "New" at top level, and at 0 in File, which starts
        // with "Options". From there follow popup, separator, Options and Quit, hence four items
        // more than the index.
        const int at = c.inSubmenu ? 0 : 1;
        ASSERT_EQ(items.size(), at + 4);
        ASSERT_NE(items[at]->menu(), nullptr);
        EXPECT_EQ(items[at]->text(), "Tools");
        EXPECT_EQ(items[at]->menu()->actions().size(), 2);
        EXPECT_EQ(items[at]->menu()->actions()[0]->data().toInt(), 33500);
        EXPECT_TRUE(items[at + 1]->isSeparator());
        // The separator stands between the popup and the existing command, whose action is the
        // same object as before.
        EXPECT_EQ(items[at + 2], before);
        // The frame owns the popup: it goes with the frame.
        EXPECT_EQ(items[at]->menu()->parent(), holder);
    }
}
