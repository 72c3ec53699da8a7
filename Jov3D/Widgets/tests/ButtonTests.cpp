/*
 * Tests CButtonSSL and CHoverBitmapButton by sending them mouse events and then reading their
 * state or the pixels of a grabbed image. The fixture supplies the hover event and the pixel
 * helpers. Menus and web addresses are caught by an override and a replaced callback, so no test
 * waits for a popup or starts a browser.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/ButtonSSL.h>
#include <Jov3DWidgets/HoverBitmapButton.h>
#include <Jov3DWidgets/ThemeSupport.h>

#include <gtest/gtest.h>

#include <QCursor>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>

#include <vector>

namespace
{
// Qt needs an application object before the first widget, and base classes are constructed before
// the test body runs.
class ButtonTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    // Sends the move straight to the widget without moving the real cursor. sendEvent returns
    // after delivery, so the hover state can be checked at once.
    static void Hover(QWidget& button)
    {
        const QPoint inside(button.width() / 2, button.height() / 2);
        QMouseEvent move(QEvent::MouseMove, inside, button.mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&button, &move);
    }

    static QImage Picture(QWidget& button) { return button.grab().toImage(); }
    // The mask drops the alpha byte, so that colours compare by red, green and blue alone.
    static QRgb Pixel(const QImage& image, const QPoint& at) { return image.pixel(at) & 0xFFFFFFu; }
    static QRgb Rgb(const QColor& colour) { return colour.rgb() & 0xFFFFFFu; }
};

TEST_F(ButtonTest, ARadioButtonUnchecksTheOthersOfItsGroup)
{
    QWidget dialog;
    std::vector<CButtonSSL*> group;
    for (int i = 0; i < 3; ++i)
        group.push_back(new CButtonSSL(COddButton::kAutoRadioButton, QString::number(i), &dialog));
    auto* otherGroup = new CButtonSSL(COddButton::kRadioButton, QStringLiteral("other"), &dialog);
    // All four buttons share one parent. The group start flag is what keeps this one out of the
    // group before it, so its check must survive both clicks below.
    otherGroup->m_bGroupStart = true;
    otherGroup->SetCheck(1);

    QTest::mouseClick(group[1], Qt::LeftButton);
    EXPECT_EQ(group[0]->GetCheck(), 0);
    EXPECT_EQ(group[1]->GetCheck(), 1);
    EXPECT_EQ(group[2]->GetCheck(), 0);

    QTest::mouseClick(group[2], Qt::LeftButton);
    EXPECT_EQ(group[1]->GetCheck(), 0);
    EXPECT_EQ(group[2]->GetCheck(), 1);
    // A checked radio button counts as pressed even after the mouse is released.
    EXPECT_TRUE(group[2]->IsPressed());
    EXPECT_EQ(otherGroup->GetCheck(), 1);
}

TEST_F(ButtonTest, ACheckBoxTogglesAndAPushButtonHasNoCheck)
{
    CButtonSSL check(COddButton::kAutoCheckBox, QStringLiteral("check"));
    QTest::mouseClick(&check, Qt::LeftButton);
    EXPECT_EQ(check.GetCheck(), 1);
    QTest::mouseClick(&check, Qt::LeftButton);
    EXPECT_EQ(check.GetCheck(), 0);
    EXPECT_FALSE(check.IsPressed());

    CButtonSSL push(COddButton::kDefPushButton, QStringLiteral("push"));
    // The default style is stored as a plain push button plus a separate default flag, which the
    // later SetButtonStyle call clears.
    EXPECT_EQ(push.GetButtonType(), COddButton::kPushButton);
    EXPECT_TRUE(push.IsDefault());
    // A push button ignores the check instead of storing it.
    push.SetCheck(1);
    EXPECT_EQ(push.GetCheck(), 0);
    push.SetButtonStyle(COddButton::kPushButton);
    EXPECT_FALSE(push.IsDefault());
}

TEST_F(ButtonTest, AFlatButtonShowsItsFrameOnlyWhileHovered)
{
    CButtonSSL flat(COddButton::kPushButton, QString());
    flat.resize(60, 24);
    flat.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&flat));
    const QRgb background = Rgb(flat.m_crBackground[CButtonSSL::kNormal]);
    const QPoint topLeft(0, 0);
    // The last pixel of a 60 by 24 button, where the dark edge of a raised frame falls.
    const QPoint bottomRight(59, 23);

    QImage idle = Picture(flat);
    EXPECT_EQ(Pixel(idle, topLeft), background);
    EXPECT_EQ(Pixel(idle, bottomRight), background);

    Hover(flat);
    ASSERT_TRUE(flat.IsHot());
    QImage hot = Picture(flat);
    EXPECT_EQ(Pixel(hot, topLeft), Rgb(flat.palette().color(QPalette::Light)));
    EXPECT_EQ(Pixel(hot, bottomRight), Rgb(flat.palette().color(QPalette::Dark)));

    // The hover timer finds the mouse elsewhere.
    QCursor::setPos(flat.mapToGlobal(QPoint(500, 500)));
    // Called directly, so the test need not wait for the timer to fire.
    flat.OnTimer();
    EXPECT_FALSE(flat.IsHot());
    EXPECT_EQ(Pixel(Picture(flat), topLeft), background);

    CButtonSSL raised(COddButton::kPushButton, QString());
    // Clearing the flags takes away the flat look, and the frame is then drawn without hovering.
    raised.m_nFlags = 0;
    raised.resize(60, 24);
    raised.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&raised));
    EXPECT_NE(Pixel(Picture(raised), bottomRight), background);
}

// Records the menus it is asked to show instead of running them.
class MenuRecordingButton : public CButtonSSL
{
public:
    std::vector<QMenu*> shown;
    bool openWhileShown = false;

protected:
    // Running a real menu would block the test until someone closed it. The open state is sampled
    // here because it is false again once the press has been handled.
    void ShowMenu(QMenu* menu, const QPoint&) override
    {
        shown.push_back(menu);
        openWhileShown = IsMenuOpen();
    }
};

TEST_F(ButtonTest, TheRightSixteenPixelsOfAMenuButtonOpenTheMenuWithoutPressingIt)
{
    QMenu menu;
    QMenu* submenu = menu.addMenu(QStringLiteral("Choices"));
    submenu->addAction(QStringLiteral("One"));
    MenuRecordingButton button;
    button.m_nFlags = CButtonSSL::kMenuButton;
    button.m_pMenu = &menu;
    button.resize(80, 24);

    // In a width of 80 the menu area covers x from 64 to 79. The press at 64 tests its first pixel
    // and the one at 63 below the last pixel of the ordinary button.
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(80 - 16, 12));
    ASSERT_EQ(button.shown.size(), 1u);
    // The submenu is what gets shown, not the menu assigned to m_pMenu.
    EXPECT_EQ(button.shown[0], submenu);
    EXPECT_TRUE(button.openWhileShown);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FALSE(button.IsMenuOpen());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(80 - 16, 12));

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(80 - 17, 12));
    EXPECT_EQ(button.shown.size(), 1u);
    EXPECT_TRUE(button.IsPressed());
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(80 - 17, 12));
    EXPECT_FALSE(button.IsPressed());
}

TEST_F(ButtonTest, APushButtonOpensItsWebAddress)
{
    CButtonSSL button(COddButton::kPushButton, QStringLiteral("site"));
    std::vector<QUrl> opened;
    // Takes the place of the real opener and reports success.
    button.m_openUrl = [&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    };
    QTest::mouseClick(&button, Qt::LeftButton);
    // With no address set, a click must not call the opener at all.
    EXPECT_TRUE(opened.empty());
    button.m_strWebAddress = QStringLiteral("https://example.org/help");
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString().toStdString(), "https://example.org/help");
}

TEST_F(ButtonTest, HoverBitmapButtonNamesAndStates)
{
    EXPECT_EQ(CHoverBitmapButton::BitmapName(true, QStringLiteral("OK")).toStdString(), "IDB_BUTTON_XPOK");
    EXPECT_EQ(CHoverBitmapButton::BitmapName(false, QStringLiteral("OK")).toStdString(), "IDB_BUTTON_OK");

    CThemeSupport theme;
    ASSERT_TRUE(theme.Load());
    EXPECT_TRUE(theme.IsThemed());
    CHoverBitmapButton button(&theme, QStringLiteral("NoSuchPicture"));
    button.resize(33, 21);
    // A picture that cannot be found makes AutoLoad fail and leaves the size as it was.
    EXPECT_FALSE(button.AutoLoad());
    EXPECT_EQ(button.size(), QSize(33, 21));

    EXPECT_EQ(button.ThemeState(), CThemeSupport::kStateNormal);
    Hover(button);
    EXPECT_TRUE(button.IsHovering());
    EXPECT_EQ(button.ThemeState(), CThemeSupport::kStateHot);
    // The pointer is still over the button here, so this shows that pressed takes precedence over
    // hot.
    button.setDown(true);
    EXPECT_EQ(button.ThemeState(), CThemeSupport::kStatePressed);
    button.setDown(false);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.IsHovering());
    button.setEnabled(false);
    EXPECT_EQ(button.ThemeState(), CThemeSupport::kStateDisabled);
}

TEST_F(ButtonTest, ThemedBackgroundShowsThroughWhiteBitmapAreas)
{
    CThemeSupport theme;
    theme.Load();
    QWidget frame;
    ASSERT_TRUE(theme.OpenThemeData(&frame));
    EXPECT_EQ(theme.Owner(), &frame);

    // With no picture to load, this button paints just the themed background. It has the size of
    // the picture used below, so equal positions can be compared.
    CHoverBitmapButton plain(&theme, QStringLiteral("NoSuchPicture"));
    plain.resize(8, 8);
    const QImage background = plain.grab().toImage();

    // Left half white, right half black.
    CHoverBitmapButton button(&theme, QStringLiteral("OK"));
    ASSERT_TRUE(button.AutoLoad());
    EXPECT_EQ(button.size(), QSize(8, 8));
    const QImage picture = button.grab().toImage();
    // The themed button is not white itself, so the white half shows it.
    ASSERT_NE(Pixel(background, QPoint(2, 4)), 0xFFFFFFu);
    EXPECT_EQ(Pixel(picture, QPoint(2, 4)), Pixel(background, QPoint(2, 4)));
    // Black is drawn as it is; white alone lets the background through.
    EXPECT_EQ(Pixel(picture, QPoint(6, 4)), 0u);

    theme.Unload();
    EXPECT_FALSE(theme.IsThemeOpen());
}
} // namespace
