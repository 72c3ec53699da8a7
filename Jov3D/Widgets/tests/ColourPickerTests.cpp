/*
 * Tests the colour conversions, the popup's palette and key navigation, the colour button and the
 * static caption. The static popup functions are checked with tables of cases. The button tests
 * open a real popup, drive it with keys and compare the messages collected by Owner, whose order
 * is part of what is checked. A custom colour dialog is replaced by a function where one is
 * needed.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/ColorButton.h>
#include <Jov3DWidgets/ColorStatic.h>
#include <Jov3DWidgets/ColourPopup.h>
#include <Jov3DWidgets/ControlNotify.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <utility>
#include <vector>

using ColourPicker::ColourRef;
using ColourPicker::kAutomaticColour;

namespace
{
struct ConversionCase
{
    ColourRef colour;
    int red, green, blue;
};

// Red is in the lowest byte and blue in the third: 0x00996633 has red 0x33, green 0x66 and blue
// 0x99. Cases with three different bytes would expose a swap that black, white or grey would hide.
TEST(ColourConversion, ColourRefAndQColorAgreeOnTheByteOrder)
{
    const ConversionCase cases[] = {
        {0x00000000u, 0, 0, 0},   {0x000000FFu, 255, 0, 0},        {0x0000FF00u, 0, 255, 0},
        {0x00FF0000u, 0, 0, 255}, {0x00996633u, 0x33, 0x66, 0x99}, {0x00FFFFFFu, 255, 255, 255},
        {0x00010203u, 3, 2, 1},
    };
    for (const ConversionCase& c : cases)
    {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(ColourPicker::Red(c.colour), c.red);
        EXPECT_EQ(ColourPicker::Green(c.colour), c.green);
        EXPECT_EQ(ColourPicker::Blue(c.colour), c.blue);
        EXPECT_EQ(ColourPicker::Rgb(c.red, c.green, c.blue), c.colour);
        EXPECT_EQ(ColourPicker::ToQColor(c.colour), QColor(c.red, c.green, c.blue));
        // The alpha of 17 must be dropped, or the result would not equal the colour it came from.
        EXPECT_EQ(ColourPicker::FromQColor(QColor(c.red, c.green, c.blue, 17)), c.colour);
    }
    // The automatic value has no colour of its own: it converts as black.
    EXPECT_EQ(ColourPicker::ToQColor(kAutomaticColour), QColor(0, 0, 0));
}

TEST(ColourPalette, BoxesFollowTheTableRowByRowAndAreDistinct)
{
    // With ten boxes to a row, index 21 is the second box of the third row.
    const std::pair<int, ColourRef> spots[] = {
        {0, ColourPicker::Rgb(255, 255, 255)}, {2, ColourPicker::Rgb(255, 204, 153)},
        {21, ColourPicker::Rgb(255, 0, 0)},    {47, ColourPicker::Rgb(51, 51, 255)},
        {60, ColourPicker::Rgb(0, 0, 0)},      {69, ColourPicker::Rgb(51, 0, 51)}};
    for (const auto& [index, colour] : spots)
        EXPECT_EQ(CColourPopup::kPalette[index].colour, colour) << index;
    EXPECT_STREQ(CColourPopup::kPalette[2].name, "(255, 204, 153)");
    // A repeated colour would make the box chosen at opening ambiguous.
    for (int i = 0; i < CColourPopup::kColourCount; ++i)
        EXPECT_EQ(CColourPopup::PaletteIndex(CColourPopup::kPalette[i].colour), i);
    EXPECT_EQ(CColourPopup::kRows, 7);
}

// A palette colour selects its own box whatever extra boxes exist. Other values need an extra box:
// the automatic colour prefers the default box and falls back to the custom one, a colour outside
// the palette can use just the custom box, and without a suitable box nothing is chosen.
TEST(ColourPalette, ChosenBoxAtOpening)
{
    constexpr int D = CColourPopup::kDefaultBox, C = CColourPopup::kCustomBox, N = CColourPopup::kNone;
    const ColourRef offPalette = ColourPicker::Rgb(1, 2, 3);
    struct Case
    {
        ColourRef colour;
        bool hasDefault, hasCustom;
        int chosen;
    } cases[] = {
        {kAutomaticColour, true, true, D},
        {kAutomaticColour, false, true, C},
        {kAutomaticColour, false, false, N},
        {ColourPicker::Rgb(255, 0, 0), true, true, 21},
        {ColourPicker::Rgb(255, 0, 0), false, false, 21},
        {offPalette, true, true, C},
        {offPalette, true, false, N},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CColourPopup::ChosenIndex(c.colour, c.hasDefault, c.hasCustom), c.chosen)
            << c.colour << " " << c.hasDefault << c.hasCustom;
}

// The boxes form a ring: default box, colours 0 to 69, custom box and back to the default. A
// missing extra box is stepped over. Up and down move by ten inside the grid, so 12 goes to 2 or
// 22, while 5 minus 10 leaves the grid at the top and lands on the default box, else the custom
// box, else colour 69.
TEST(ColourPalette, ArrowKeysWalkTheGridAndTheExtraBoxes)
{
    constexpr int D = CColourPopup::kDefaultBox, C = CColourPopup::kCustomBox;
    struct Case
    {
        int from, key;
        bool hasDefault, hasCustom;
        int to;
    } cases[] = {
        // Inside the grid.
        {12, Qt::Key_Up, true, true, 2},
        {12, Qt::Key_Down, true, true, 22},
        {12, Qt::Key_Left, true, true, 11},
        {12, Qt::Key_Right, true, true, 13},
        {20, Qt::Key_Left, true, true, 19},  // first column: last column of the row above
        {19, Qt::Key_Right, true, true, 20}, // last column: first column of the next row
        // From the first row and the first box.
        {5, Qt::Key_Up, true, true, D},
        {5, Qt::Key_Up, false, true, C},
        {5, Qt::Key_Up, false, false, 69},
        {0, Qt::Key_Left, true, false, D},
        {0, Qt::Key_Left, false, false, 69},
        // Past the last colour and below the last row.
        {69, Qt::Key_Right, true, true, C},
        {69, Qt::Key_Right, true, false, D},
        {69, Qt::Key_Right, false, false, 0},
        {65, Qt::Key_Down, true, true, C},
        {65, Qt::Key_Down, true, false, D},
        {59, Qt::Key_Down, false, false, 69},
        // From the default box.
        {D, Qt::Key_Up, true, true, C},
        {D, Qt::Key_Up, true, false, 69},
        {D, Qt::Key_Left, true, true, C},
        {D, Qt::Key_Right, true, true, 0},
        {D, Qt::Key_Down, true, true, 0},
        // From the custom box.
        {C, Qt::Key_Up, true, true, 69},
        {C, Qt::Key_Left, true, true, 69},
        {C, Qt::Key_Right, true, true, D},
        {C, Qt::Key_Down, true, true, D},
        {C, Qt::Key_Down, false, true, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CColourPopup::ArrowTarget(c.from, c.key, c.hasDefault, c.hasCustom), c.to)
            << "from " << c.from << " key " << c.key << " default " << c.hasDefault << " custom " << c.hasCustom;
}

// Records what the button tells its owner.
struct Owner
{
    std::vector<std::pair<int, ColourRef>> messages;
    void Listen(CColorButton& button)
    {
        // The lambda keeps a pointer to this Owner, which therefore must not be moved or destroyed
        // while the button can still send messages.
        QObject::connect(&button, &CColorButton::ColourMessage, [this](int message, ColourRef colour, int id) {
            EXPECT_EQ(id, 2030);
            messages.emplace_back(message, colour);
        });
    }
};

// Bases are constructed before members, so ApplicationFirst comes ahead of the button, which as a
// widget needs an application.
class ColourButtonTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    void SetUp() override
    {
        ControlNotify::SetControlId(&button, 2030);
        button.resize(80, 24);
        button.show();
        owner.Listen(button);
        // The chooser is shared by the whole program, and TearDown puts it back. A test's
        // replacement may refer to its local variables and must not outlive it.
        savedChooser = ColourPicker::CustomColourDialog();
    }
    void TearDown() override { ColourPicker::CustomColourDialog() = savedChooser; }

    // Gives the popup the click opened, or null if none did, so callers check it before sending
    // keys.
    CColourPopup* Open()
    {
        QTest::mouseClick(&button, Qt::LeftButton);
        return button.Popup();
    }
    static void Key(CColourPopup* popup, Qt::Key key) { QTest::keyClick(popup, key); }

    CColorButton button;
    Owner owner;
    ColourPicker::CustomColourChooser savedChooser;
};

using Messages = std::vector<std::pair<int, ColourRef>>;

TEST_F(ColourButtonTest, PopupWithoutCaptionsIsTheBareGridAndBoxesAreFoundWhereTheyLie)
{
    CColourPopup bare(QPoint(0, 0), kAutomaticColour, nullptr, QString(), QString());
    // Boxes are 18 pixels wide and high with a margin of 1 around the grid: 10 * 18 + 2 = 182 and
    // 7 * 18 + 2 = 128.
    EXPECT_EQ(bare.size(), QSize(182, 128));
    EXPECT_EQ(bare.BoxRect(0), QRect(1, 1, 18, 18));
    EXPECT_EQ(bare.ChosenIndex(), CColourPopup::kNone);
    Key(&bare, Qt::Key_Down); // no hot box yet: the first colour
    // Up from colour 0 wraps to the last colour, as this popup has neither extra box.
    Key(&bare, Qt::Key_Up);
    EXPECT_EQ(bare.HotIndex(), 69);
    bare.close();

    CColourPopup full(QPoint(0, 0), kAutomaticColour, nullptr, "Automatic", "More Colors...");
    const QRect first = full.BoxRect(0);
    const QRect custom = full.BoxRect(CColourPopup::kCustomBox);
    // The default box lies above the grid and the custom box below it, which also makes this popup
    // taller than the bare one.
    EXPECT_GT(first.top(), full.BoxRect(CColourPopup::kDefaultBox).bottom());
    EXPECT_GT(custom.top(), full.BoxRect(69).bottom());
    EXPECT_LE(custom.bottom(), full.height());
    EXPECT_GT(full.height(), 128);
    for (int i = CColourPopup::kDefaultBox; i < CColourPopup::kColourCount; ++i)
    {
        // kNone stands for no box, so there is no rectangle to look up.
        if (i == CColourPopup::kNone)
            continue;
        // BoxRect and BoxAt must be inverses, or a click would pick another box than the one drawn
        // there.
        EXPECT_EQ(full.BoxAt(full.BoxRect(i).center()), i) << i;
    }
    full.close();
}

TEST_F(ColourButtonTest, AutomaticColourChosenFromTheAutomaticBox)
{
    button.SetColour(ColourPicker::Rgb(255, 0, 0));
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(button.IsPopupOpen());
    EXPECT_EQ(popup->ChosenIndex(), 21);
    Key(popup, Qt::Key_Right); // from the chosen red box
    Key(popup, Qt::Key_Up);
    Key(popup, Qt::Key_Up);
    Key(popup, Qt::Key_Up); // first row, then the automatic box
    EXPECT_EQ(popup->HotIndex(), CColourPopup::kDefaultBox);
    Key(popup, Qt::Key_Return);
    // Lets the closing of the popup finish before the button is asked about it.
    QApplication::processEvents();
    EXPECT_EQ(button.Popup(), nullptr);
    EXPECT_FALSE(button.IsPopupOpen());
    EXPECT_EQ(button.GetColour(), kAutomaticColour);
    // The button keeps the automatic value itself and paints the default colour in its place.
    EXPECT_EQ(button.ShownColour(), button.GetDefaultColour());
    const ColourRef red = ColourPicker::Rgb(255, 0, 0);
    // The keys lead from 21 to 22, 12, 2 and the automatic box, with one change message for each
    // step. The final kSelChange follows kSelEndOk because the accepted colour differs from the
    // red the popup opened with.
    const Messages expected = {{ColourPicker::kDropDown, red},
                               {ColourPicker::kSelChange, CColourPopup::kPalette[22].colour},
                               {ColourPicker::kSelChange, CColourPopup::kPalette[12].colour},
                               {ColourPicker::kSelChange, CColourPopup::kPalette[2].colour},
                               {ColourPicker::kSelChange, kAutomaticColour},
                               {ColourPicker::kCloseUp, kAutomaticColour},
                               {ColourPicker::kSelEndOk, kAutomaticColour},
                               {ColourPicker::kSelChange, kAutomaticColour}};
    EXPECT_EQ(owner.messages, expected);
}

TEST_F(ColourButtonTest, EscapeRestoresTheColourEvenWhenTheButtonTracked)
{
    const ColourRef start = CColourPopup::kPalette[30].colour;
    button.SetColour(start);
    button.m_bTrackSelection = true;
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Key(popup, Qt::Key_Down);
    // While tracking, the button takes over the hot colour before anything is accepted, so
    // cancelling has something to undo.
    EXPECT_EQ(button.GetColour(), CColourPopup::kPalette[40].colour);
    Key(popup, Qt::Key_Escape);
    EXPECT_EQ(button.GetColour(), start);
    const Messages expected = {{ColourPicker::kDropDown, start},
                               {ColourPicker::kSelChange, CColourPopup::kPalette[40].colour},
                               {ColourPicker::kCloseUp, start},
                               {ColourPicker::kSelEndCancel, start}};
    EXPECT_EQ(owner.messages, expected);
}

TEST_F(ColourButtonTest, ChoosingTheSameColourSendsNoChangeAfterSuccess)
{
    const ColourRef start = CColourPopup::kPalette[5].colour;
    button.SetColour(start);
    CColourPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    Key(popup, Qt::Key_Space); // nothing hot: the colour from before
    // The colour is accepted but equals the old one, so the list ends with kSelEndOk and has no
    // kSelChange after it.
    const Messages expected = {
        {ColourPicker::kDropDown, start}, {ColourPicker::kCloseUp, start}, {ColourPicker::kSelEndOk, start}};
    EXPECT_EQ(owner.messages, expected);
}

TEST_F(ColourButtonTest, MoreColoursAnnouncesTheInitialColourAndAsksTheDialog)
{
    const ColourRef offPalette = ColourPicker::Rgb(1, 2, 3);
    const ColourRef picked = ColourPicker::Rgb(10, 20, 30);
    struct Case
    {
        bool dialogAccepts;
        ColourRef result;
        // Accepting ends with a change, since picked differs from the starting colour. Refusing
        // ends with the cancel message.
        int lastMessage;
    } cases[] = {{true, picked, ColourPicker::kSelChange}, {false, offPalette, ColourPicker::kSelEndCancel}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dialogAccepts);
        owner.messages.clear();
        button.SetColour(offPalette);
        // Starts with a value other than offPalette, so the check below fails if the dialog is
        // never asked.
        ColourRef asked = 0;
        ColourPicker::CustomColourDialog() = [&](QWidget*, ColourRef initial, ColourRef& chosen) {
            asked = initial;
            // Written even when the dialog is refused, to show that the button then ignores it.
            chosen = picked;
            return c.dialogAccepts;
        };
        CColourPopup* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->ChosenIndex(), CColourPopup::kCustomBox);
        popup->ChangeHot(CColourPopup::kCustomBox);
        // Just the drop down and the change to the custom box are recorded, so SetColour above
        // sends no message of its own.
        ASSERT_EQ(owner.messages.size(), 2u);
        // Before the dialog has run, the custom box stands for the colour the popup opened with.
        EXPECT_EQ(owner.messages[1], std::make_pair(ColourPicker::kSelChange, offPalette));
        Key(popup, Qt::Key_Return);
        EXPECT_EQ(asked, offPalette);
        EXPECT_EQ(button.GetColour(), c.result);
        EXPECT_EQ(owner.messages.back().first, c.lastMessage);
        QApplication::processEvents();
        EXPECT_EQ(button.Popup(), nullptr);
    }
}

TEST_F(ColourButtonTest, ClosingThePopupFromOutsideCancels)
{
    const ColourRef start = CColourPopup::kPalette[8].colour;
    button.SetColour(start);
    // QPointer turns null when the popup is destroyed, which lets the test look at it after the
    // close.
    QPointer<CColourPopup> popup = Open();
    ASSERT_FALSE(popup.isNull());
    Key(popup, Qt::Key_Left);
    popup->close();
    QApplication::processEvents();
    // processEvents leaves deferred deletions pending when no event loop is running, so they are
    // delivered explicitly here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(popup.isNull());
    EXPECT_FALSE(button.IsPopupOpen());
    EXPECT_EQ(button.GetColour(), start);
    EXPECT_EQ(owner.messages.back(), std::make_pair(ColourPicker::kSelEndCancel, start));
}

TEST_F(ColourButtonTest, SwatchShowsTheColourOrTheDefaultWhileAutomatic)
{
    // The first colour is shown as it is; the second makes the button fall back to the blue
    // default.
    const ColourRef colours[] = {ColourPicker::Rgb(255, 0, 0), kAutomaticColour};
    button.SetDefaultColour(ColourPicker::Rgb(0, 0, 255));
    for (const ColourRef colour : colours)
    {
        button.SetColour(colour);
        const QImage image = button.grab().toImage();
        // In a button of 80 by 24 this samples the point (20, 12), inside the swatch.
        const QColor shown = image.pixelColor(image.width() / 4, image.height() / 2);
        EXPECT_EQ(ColourPicker::FromQColor(shown), button.ShownColour()) << colour;
    }
}

TEST(ColourStatic, PaintsItsBackgroundAndTextColours)
{
    // This test has no fixture, so the application must be ensured before the first widget is
    // made.
    Jov3DWidgetsTest::EnsureApplication();
    CColorStatic caption;
    caption.resize(60, 20);
    caption.SetBkColour(ColourPicker::Rgb(0, 128, 0));
    caption.SetTextColour(ColourPicker::Rgb(200, 0, 0));
    const QImage image = caption.grab().toImage();
    EXPECT_EQ(ColourPicker::FromQColor(image.pixelColor(2, 2)), ColourPicker::Rgb(0, 128, 0));
    // The caption has no text to sample, so the text colour is read from the palette.
    EXPECT_EQ(caption.palette().color(QPalette::WindowText), QColor(200, 0, 0));
}
} // namespace
