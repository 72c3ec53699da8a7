/*
 * Shows image lists, a picture control and a thumbnail grid, then judges them by sampled pixels,
 * item rectangles and widget positions. Widgets are sized first, then shown through ShowAndWait,
 * and only then measured or grabbed, because the layout settles while events are processed. Later
 * changes of size or margin need another round of events before positions are read again. The two
 * fixtures keep the images or the thumbnail control alive for the length of a test, and the
 * fitting arithmetic is also tested alone, without a widget.
 */
#include "WidgetTestApp.h"

#include "ImageCell.h"

#include <Jov3DWidgets/ListBoxImage.h>
#include <Jov3DWidgets/ListBoxImageLibrary.h>
#include <Jov3DWidgets/PictureCtrl.h>
#include <Jov3DWidgets/ThumbNailControl.h>
#include <Jov3DWidgets/ThumbnailButton.h>

#include <Jov3D/SolidLib.h>
#include <JovFactory/JovImage.h>
#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <TestSupport/ScopedTempDir.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

namespace
{
const std::string kLibrary = std::string(JOV_SOURCE_DIR) + "/Jov3D/tests/data/SolidLibrary/SolidLibrary.xml";

// The limits are loose enough for scaled or compressed pictures but still exclude white and grey,
// where all three channels are high or similar.
bool IsRed(QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

bool IsBlue(QRgb pixel) { return qBlue(pixel) > 180 && qRed(pixel) < 80 && qGreen(pixel) < 80; }

// Returns nothing because a fatal assertion needs a void function. The extra round of events lets
// pending layout and painting finish before a test reads geometry.
void ShowAndWait(QWidget& widget)
{
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QCoreApplication::processEvents();
}

// The application base is constructed before the fixture's members, so an application exists
// before they do.
class ImageListTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    // Makes a picture of a single colour and keeps its handle in the fixture. The caller gets a
    // plain pointer that stays valid until the test ends; the colour is written as alpha, red,
    // green, blue, so 0xFFFF0000 is opaque red.
    const JovEntities::JovImage* Picture(const std::string& key, unsigned int width, unsigned int height,
                                         unsigned int colour)
    {
        const std::vector<unsigned int> pixels(width * height, colour);
        const JovEntities::JovImage* image = store.LoadFromPixelBuffer(key, width, height, pixels.data());
        handles.emplace_back(image);
        return image;
    }

    JovImageStoreGdiplus store;
    // Declared after the store, so the image handles are destroyed first.
    std::vector<std::unique_ptr<const JovEntities::JovImage>> handles;
};

TEST_F(ImageListTest, ItemsAreNamedByTheirPositionAndCarryTheirImage)
{
    CListBoxImage list;
    const JovEntities::JovImage* images[] = {Picture("a", 2, 2, 0xFFFF0000u), Picture("b", 2, 2, 0xFF00FF00u),
                                             Picture("c", 2, 2, 0xFF0000FFu)};
    // AddImage returns the position of the new item, and GetImage takes the same number. One past
    // the end gives null.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(list.AddImage(images[i]), i);
    ASSERT_EQ(list.count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(list.item(i)->text(), QString("Item %1").arg(i));
        EXPECT_EQ(list.GetImage(i), images[i]);
    }
    EXPECT_EQ(list.GetImage(3), nullptr);
}

// Items half as high as they are wide; a square picture fills the height less one pixel on
// each side and stands in the middle across.
TEST_F(ImageListTest, SquarePictureInAHalfHeightItem)
{
    CListBoxImage list;
    list.resize(240, 400);
    list.SetHeightFactor(0.5);
    list.AddImage(Picture("square", 8, 8, 0xFFFF0000u));
    ShowAndWait(list);

    const QSize measured = list.MeasureItem();
    // The measured width leaves room for a vertical scroll bar whether or not one is showing.
    EXPECT_EQ(measured.width(),
              list.contentsRect().width() - list.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &list));
    EXPECT_EQ(measured.height(), measured.width() / 2);
    // Like a list box's, the item spans the list's inside; its height is the measured one.
    const QRect item = list.visualItemRect(list.item(0));
    ASSERT_EQ(item.height(), measured.height());
    ASSERT_GE(item.width(), measured.width());

    const QImage shot = list.viewport()->grab().toImage();
    const int side = item.height() - 2;
    // The square's left edge after centring it inside the one-pixel border. For an item at 0 that
    // is 240 wide and 112 high, the side is 110 and the edge lies at 0 + 1 + (238 - 110) / 2 = 65.
    const int left = item.left() + 1 + (item.width() - 2 - side) / 2;
    const int middleX = left + side / 2;
    const int middleY = item.top() + item.height() / 2;
    // The first and last rows must stay background, and the rows next to them must be red. QRect's
    // bottom() is the last row inside the item, not the one after it.
    EXPECT_FALSE(IsRed(shot.pixel(middleX, item.top())));
    EXPECT_TRUE(IsRed(shot.pixel(middleX, item.top() + 1)));
    EXPECT_TRUE(IsRed(shot.pixel(middleX, item.bottom() - 1)));
    EXPECT_FALSE(IsRed(shot.pixel(middleX, item.bottom())));
    // Across, the samples keep two pixels away from the computed edges, since halving may round
    // the position.
    EXPECT_TRUE(IsRed(shot.pixel(left + 2, middleY)));
    EXPECT_FALSE(IsRed(shot.pixel(left - 2, middleY)));
    EXPECT_TRUE(IsRed(shot.pixel(left + side - 3, middleY)));
    EXPECT_FALSE(IsRed(shot.pixel(left + side + 2, middleY)));
}

// An image that is no picture of the imaging layer draws the background only.
TEST_F(ImageListTest, ItemWithoutPictureDrawsItsBackground)
{
    CListBoxImage list;
    list.resize(200, 300);
    list.AddImage(nullptr);
    ShowAndWait(list);
    const QRect item = list.visualItemRect(list.item(0));
    // No height factor was set, so the item is as high as the measured width.
    EXPECT_EQ(item.height(), list.MeasureItem().width());
    const QImage shot = list.viewport()->grab().toImage();
    EXPECT_EQ(shot.pixel(item.center()), list.palette().color(QPalette::Base).rgb());
}

TEST(ImageCellTest, FitKeepsTheAspectRatio)
{
    using ImageCell::MarginRule;
    struct Case
    {
        QRectF cell;
        double width, height;
        MarginRule rule;
        QRectF expected;
    };
    // The scale is the smaller of the two ratios, and half of what is left over becomes the
    // margin. In the first case 50 x 50 grows by 2 to 100 x 100, and (200 - 100) / 2 = 50 moves x
    // from 1 to 51. In the 300 x 50 cell the margin is 145: more than the height of 50, so one
    // rule drops it, but within half the width of 150, so the other keeps it. A picture without
    // width gives an empty rectangle.
    const Case cases[] = {
        // taller than the cell: full height, centred across
        {QRectF(1, 1, 200, 100), 50, 50, MarginRule::ZeroBeyondHeight, QRectF(51, 1, 100, 100)},
        // wider: full width, centred down
        {QRectF(0, 10, 100, 100), 200, 100, MarginRule::ZeroBeyondHeight, QRectF(0, 35, 100, 50)},
        // a margin beyond the height becomes 0 in the image list...
        {QRectF(0, 0, 300, 50), 10, 50, MarginRule::ZeroBeyondHeight, QRectF(0, 0, 10, 50)},
        // ...while the library list keeps any margin up to half the cell
        {QRectF(0, 0, 300, 50), 10, 50, MarginRule::TwoBeyondHalf, QRectF(145, 0, 10, 50)},
        {QRectF(0, 0, 40, 400), 50, 10, MarginRule::TwoBeyondHalf, QRectF(0, 196, 40, 8)},
        {QRectF(0, 0, 40, 40), 0, 10, MarginRule::TwoBeyondHalf, QRectF()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImageCell::FitRect(c.cell, c.width, c.height, c.rule), c.expected)
            << c.cell.width() << "x" << c.cell.height() << " " << c.width << "x" << c.height;
}

TEST(ImageLibraryListTest, ItemsAndPictures)
{
    Jov3DWidgetsTest::EnsureApplication();
    TestSupport::ScopedTempDir dir;
    const QString picture = QString::fromStdString((dir.Path() / "wide.png").string());
    QImage wide(40, 10, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    ASSERT_TRUE(wide.save(picture));

    CListBoxImageLibrary list;
    list.resize(200, 400);
    // -1 means not set. Until a height is given, items are as high as they are wide.
    EXPECT_EQ(list.GetItemHeight(), -1);
    EXPECT_EQ(list.GetVerticalMargin(), -1);
    list.addItem(picture);
    // This file is never written, so its item has a path but no picture to draw; further down its
    // centre must not be blue.
    list.addItem(QString::fromStdString((dir.Path() / "gone.png").string()));
    ShowAndWait(list);
    EXPECT_EQ(list.MeasureItem().height(), list.MeasureItem().width());

    // A fixed height stretches the picture over the item less the margin above and below.
    list.SetItemHeight(60);
    list.SetVerticalMargin(5);
    QCoreApplication::processEvents();
    const QRect first = list.visualItemRect(list.item(0));
    ASSERT_EQ(first.height(), 60);
    QImage shot = list.viewport()->grab().toImage();
    // With 60 rows and a margin of 5, the picture covers about rows 5 to 54. Row 3 is background
    // and row 6 is blue; below, row 51 is still blue and row 56 is background again.
    EXPECT_FALSE(IsBlue(shot.pixel(first.center().x(), first.top() + 3)));
    EXPECT_TRUE(IsBlue(shot.pixel(first.center().x(), first.top() + 6)));
    // Blue almost at the left edge shows that the picture fills the full width: with a fixed
    // height its aspect ratio is not kept.
    EXPECT_TRUE(IsBlue(shot.pixel(first.left() + 2, first.center().y())));
    EXPECT_TRUE(IsBlue(shot.pixel(first.center().x(), first.top() + 60 - 5 - 3 - 1)));
    EXPECT_FALSE(IsBlue(shot.pixel(first.center().x(), first.top() + 60 - 5 + 1)));
    const QRect second = list.visualItemRect(list.item(1));
    EXPECT_FALSE(IsBlue(shot.pixel(second.center())));

    // A negative margin counts as none.
    list.SetVerticalMargin(-7);
    QCoreApplication::processEvents();
    shot = list.viewport()->grab().toImage();
    EXPECT_TRUE(IsBlue(shot.pixel(first.center().x(), first.top() + 1)));
}

TEST(PictureCtrlTest, StretchesThePictureOverItsArea)
{
    Jov3DWidgetsTest::EnsureApplication();
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(1, 0, qRgb(0, 0, 255));
    // Declared after the picture it is given by pointer, so the control is destroyed first.
    CPictureCtrl control;
    control.resize(100, 50);
    control.SetImage(&picture);
    ShowAndWait(control);
    QImage shot = control.grab().toImage();
    // One red and one blue pixel are stretched to 50 columns each. The samples stay far from the
    // middle, where smooth scaling could mix the colours.
    EXPECT_TRUE(IsRed(shot.pixel(5, 5)));
    EXPECT_TRUE(IsRed(shot.pixel(20, 45)));
    EXPECT_TRUE(IsBlue(shot.pixel(95, 45)));
    // Setting null must clear the area: neither colour may remain from the earlier picture.
    control.SetImage(nullptr);
    shot = control.grab().toImage();
    EXPECT_FALSE(IsRed(shot.pixel(5, 5)));
    EXPECT_FALSE(IsBlue(shot.pixel(95, 45)));
}

class ThumbnailTest : public ::testing::Test, protected Jov3DWidgetsTest::ApplicationFirst
{
protected:
    void SetUp() override
    {
        // The signal spies record arguments as variants, so the pointer type has to be registered
        // before a test reads a button back from one.
        qRegisterMetaType<CThumbnailButton*>();
        // Items resolve their files in the folder of the library loaded last.
        std::vector<SolidLib::SolidLibItem> items;
        // Loaded for its side effect on where files are looked up; the items themselves are not
        // used.
        ASSERT_TRUE(SolidLib::SolidLibrary::Load(kLibrary, items));
        control.SetThumbnailSize(100, 100);
    }

    static SolidLib::SolidLibItem Entry(const std::string& name, const std::string& image = "images\\can.png")
    {
        return SolidLib::SolidLibItem(name, image, "assets\\can.obj", -1, 0.0);
    }

    // The positions are listed in the order in which the thumbnails were added, so one comparison
    // checks both the order and the layout.
    std::vector<QPoint> Positions() const
    {
        std::vector<QPoint> positions;
        for (const CThumbnailButton* button : control.GetThumbnails())
            positions.push_back(button->pos());
        return positions;
    }

    CThumbNailControl control;
};

// Rows fill while a thumbnail fits; a missing picture adds nothing and moves nothing.
TEST_F(ThumbnailTest, GridLayout)
{
    control.resize(330, 600);
    ShowAndWait(control);
    // The expected columns assume that the whole width is usable, with no frame or scroll bar
    // taking part of it.
    ASSERT_EQ(control.viewport()->width(), 330);
    for (const char* name : {"a", "b", "c"})
        control.AddThumbnail(Entry(name));
    // Thumbnails are 100 wide with gaps of 4, so they start every 104 pixels at 4, 108 and 212.
    // The third ends at 312; a fourth would end at 416, beyond 330, so the next one starts a row
    // at y = 108.
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{4, 4}, {108, 4}, {212, 4}}));
    EXPECT_EQ(control.GetRowCount(), 1);
    // The bitmap size is asked of the class, not of one button. Here it is three quarters of the
    // thumbnail size.
    EXPECT_EQ(CThumbnailButton::GetBitmapSize(), QSize(75, 75));

    control.AddThumbnail(Entry("missing", "images\\missing.png"));
    EXPECT_EQ(control.GetThumbnails().size(), 3u);
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{4, 4}, {108, 4}, {212, 4}}));

    control.AddThumbnail(Entry("d", "images\\bottle.png"));
    EXPECT_EQ(Positions(), (std::vector<QPoint>{{4, 4}, {108, 4}, {212, 4}, {4, 108}}));
    EXPECT_EQ(control.GetRowCount(), 2);
    ASSERT_EQ(control.GetThumbnails().size(), 4u);
    EXPECT_EQ(control.GetThumbnails()[3]->GetItem().GetName(), "d");
    EXPECT_EQ(control.GetThumbnails()[3]->size(), QSize(100, 100));
    EXPECT_FALSE(control.verticalScrollBar()->isVisible());

    // The picture stands in the upper part of the button, the name below it.
    const QImage shot = control.GetThumbnails()[3]->grab().toImage();
    // The sample is taken half the bitmap's height, 37 rows, below row 6, so well inside the
    // picture. Row 3 lies above it and shows the plain button background.
    EXPECT_TRUE(IsBlue(shot.pixel(50, 6 + 37)));
    EXPECT_EQ(shot.pixel(50, 3), qRgb(230, 230, 230));

    control.RemoveAllThumbnails();
    EXPECT_TRUE(control.GetThumbnails().empty());
    EXPECT_EQ(control.GetRowCount(), 0);
}

// A grid higher than the control gets a vertical bar, which goes when the grid fits again; scrolling moves the grid by
// the bar's position, the wheel by five positions a notch.
TEST_F(ThumbnailTest, VerticalScrolling)
{
    // Two rows end at 208, which is more than this height of 150, so the grid has to scroll.
    control.resize(330, 150);
    ShowAndWait(control);
    for (const char* name : {"a", "b", "c", "d"})
        control.AddThumbnail(Entry(name));
    QCoreApplication::processEvents();
    QScrollBar* bar = control.verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    // y = 2 x 104 - 150 + 8 = 66: range 0 to 100 with a page of 20.
    EXPECT_EQ(bar->pageStep(), 20);
    // The highest position is 81, because a page of 20 starting there covers 81 to 100, the end of
    // the range.
    EXPECT_EQ(bar->maximum(), 100 - 19);
    bar->setValue(10);
    // Scrolling to 10 moves the first thumbnail up from y = 4 to y = -6.
    EXPECT_EQ(control.GetThumbnails()[0]->pos(), QPoint(4, -6));
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 30);
    bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(bar->value(), 29);
    // A notch is 120 units of wheel angle, so -240 is two notches down: 2 x 5 = 10 positions, from
    // 29 to 39, and the first thumbnail lands at 4 - 39 = -35.
    QWheelEvent down(QPointF(10, 10), control.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -240), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(control.viewport(), &down);
    EXPECT_EQ(bar->value(), 39);
    EXPECT_EQ(control.GetThumbnails()[0]->pos(), QPoint(4, -35));

    control.resize(330, 600);
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    // When the bar goes, the scroll offset has to go too, or the grid would stay shifted upwards.
    EXPECT_EQ(control.GetThumbnails()[0]->pos(), QPoint(4, 4));
}

// A click selects one thumbnail only; a click on the selected one unselects it. Every click
// is signalled, with the thumbnail.
TEST_F(ThumbnailTest, ClicksSelectAndSignal)
{
    control.resize(330, 300);
    ShowAndWait(control);
    control.AddThumbnail(Entry("a"));
    control.AddThumbnail(Entry("b"));
    CThumbnailButton* a = control.GetThumbnails()[0];
    CThumbnailButton* b = control.GetThumbnails()[1];
    QSignalSpy left(&control, &CThumbNailControl::ThumbnailLeftClicked);
    QSignalSpy right(&control, &CThumbNailControl::ThumbnailRightClicked);
    QSignalSpy twice(&control, &CThumbNailControl::ThumbnailLeftDoubleClicked);

    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(control.GetSelectedThumbnail(), a);
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    QTest::mouseClick(b, Qt::LeftButton);
    EXPECT_FALSE(b->IsSelected());
    EXPECT_EQ(control.GetSelectedThumbnail(), nullptr);
    // The click that cleared the selection is counted as well, and the third signal carries b
    // although nothing is selected any more.
    ASSERT_EQ(left.count(), 3);
    EXPECT_EQ(left.at(2).at(0).value<CThumbnailButton*>(), b);

    QTest::mouseClick(a, Qt::RightButton);
    EXPECT_EQ(right.count(), 1);
    // A right click is signalled but leaves the selection alone.
    EXPECT_FALSE(a->IsSelected());
    QTest::mouseDClick(a, Qt::LeftButton);
    ASSERT_EQ(twice.count(), 1);
    EXPECT_EQ(twice.at(0).at(0).value<CThumbnailButton*>(), a);
    // The count stays at 1, because a double click with the right button raises no double-click
    // signal.
    QTest::mouseDClick(a, Qt::RightButton);
    EXPECT_EQ(twice.count(), 1);
}

// The mouse over a thumbnail lifts it two pixels; pressing pushes it back, leaving drops it.
TEST_F(ThumbnailTest, HoverLiftsTheThumbnail)
{
    control.resize(330, 300);
    ShowAndWait(control);
    control.AddThumbnail(Entry("a"));
    CThumbnailButton* a = control.GetThumbnails()[0];
    QTest::mouseMove(a, QPoint(50, 50));
    // The move is also sent straight to the button, so hovering does not depend on the platform
    // delivering the cursor movement above.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), a->mapToGlobal(QPointF(50, 50)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(a, &move);
    ASSERT_TRUE(a->IsHovering());
    EXPECT_EQ(a->pos(), QPoint(2, 2));
    QTest::mousePress(a, Qt::LeftButton);
    // IsLifted is true while the mouse button is held down, which is just when the thumbnail is
    // back at its resting place of 4, 4. The raised position of 2, 2 belongs to hovering, so
    // releasing the button returns to it.
    EXPECT_TRUE(a->IsLifted());
    EXPECT_EQ(a->pos(), QPoint(4, 4));
    QTest::mouseRelease(a, Qt::LeftButton);
    EXPECT_FALSE(a->IsLifted());
    EXPECT_EQ(a->pos(), QPoint(2, 2));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(a, &leave);
    EXPECT_FALSE(a->IsHovering());
    EXPECT_EQ(a->pos(), QPoint(4, 4));
}
} // namespace
