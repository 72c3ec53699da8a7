// The coloured-item and pen combo boxes: their lists and the rows they paint.
#include <DialogWidgets/AttributeCombos.h>

#include "WidgetApplication.h"

#include <Framework/CPen.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace
{
// The row size fixes the numbers used below: in a row 200 wide and 20 high, sixty percent of the
// last column, 199, is column 119, and the middle line is 9.
constexpr int kWidth = 200;
constexpr int kHeight = 20;

// A row painted on an image of one row.
template <class Combo>
QImage PaintedRow(const Combo& combo, int row)
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    // The grey fill matches none of the colours looked for below, so a pixel that PaintRow leaves
    // alone cannot pass for a painted one.
    image.fill(Qt::gray);
    QPainter painter(&image);
    combo.PaintRow(painter, QRect(0, 0, kWidth, kHeight), row);
    return image;
}

bool RowHas(const QImage& image, int y, int from, int to, QRgb colour)
{
    // The range is half open, so kWidth can be passed as the end. The mask drops the alpha byte,
    // which an RGB32 image reports as opaque while the expected colours are written without it.
    for (int x = from; x < to; ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
            return true;
    return false;
}

bool AreaHas(const QImage& image, int from, int to, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        if (RowHas(image, y, from, to, colour))
            return true;
    return false;
}

class AttributeCombos : public ::testing::Test
{
protected:
    // Qt needs its application object before the first widget is built, so it is set up here,
    // ahead of each test body.
    void SetUp() override { WidgetApplication(); }
};
} // namespace

TEST_F(AttributeCombos, ColouredListSelectsFirstItemOrNoneAndRefillsWithoutDuplicates)
{
    CComboDegrade combo;
    combo.FillList();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_EQ(combo.currentIndex(), -1);

    combo.SetBackgroundColor(0x00123456);
    EXPECT_EQ(combo.AddItem("one"), 0);
    EXPECT_EQ(combo.AddItem("two"), 1);
    EXPECT_EQ(combo.Items()[1].colour, 0x00123456) << "new items take the background colour";
    combo.FillList();
    EXPECT_EQ(combo.currentIndex(), 0);
    // Each row's data holds the index of its item, which is how ItemOfRow gets from a row back to
    // the item.
    EXPECT_EQ(combo.itemData(1).toInt(), 1);

    combo.setCurrentIndex(1);
    // A second fill replaces the rows instead of appending to them, so the count stays 2, and it
    // restores row 1 although a first fill selects row 0.
    combo.FillList();
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), 1) << "the remembered selection";
    combo.ResetContent();
    EXPECT_EQ(combo.count(), 0);
    EXPECT_TRUE(combo.Items().empty());
}

TEST_F(AttributeCombos, ColouredRowPaintsItsColourAndInverseTextAndClampsStaleData)
{
    CComboDegrade combo;
    for (int i = 0; i < 16; ++i)
        combo.AddItem("W");
    combo.SpreadRainbow(0, 0);
    EXPECT_EQ(combo.Items()[15].colour, 0x00FF00FF);
    combo.FillList();
    const QImage magenta = PaintedRow(combo, 15);
    // The sample lies at the far right edge, away from the name, so it meets the fill and not the
    // text.
    EXPECT_EQ(magenta.pixel(kWidth - 1, kHeight / 2) & 0xFFFFFF, 0xFF00FFu) << "filled with the item's colour";
    EXPECT_TRUE(AreaHas(magenta, 0, kWidth, 0x00FF00)) << "the name in the inverse colour";

    combo.setItemData(15, 99); // a stale index paints the last item
    EXPECT_EQ(combo.ItemOfRow(15), &combo.Items()[15]);
    // Both ends are clamped: index 99 gives item 15 and index -4 gives item 0. A row that does not
    // exist, such as 16 in a list of 16, gives null.
    combo.setItemData(0, -4);
    EXPECT_EQ(combo.ItemOfRow(0), &combo.Items()[0]);
    EXPECT_EQ(combo.ItemOfRow(16), nullptr);
}

TEST_F(AttributeCombos, PenRowWritesItsNameAndDrawsTheStrokeFromSixtyPercent)
{
    CComboListeStylo combo;
    combo.SetBackgroundColor(0);
    // Item colours keep red in the lowest byte, the reverse of QRgb: 0x000000FF is red here and is
    // looked for as 0xFF0000 in the image.
    EXPECT_EQ(combo.AddPen("cut", 3, PS_SOLID, 0x000000FF), 0);
    EXPECT_EQ(combo.AddPen("crease", 1, PS_SOLID, 0x00FF0000), 1);
    combo.FillList();
    EXPECT_EQ(combo.currentIndex(), 0);

    const QImage image = PaintedRow(combo, 0);
    const int middle = static_cast<int>((0 + kHeight - 1) * 0.5);
    const int start = static_cast<int>((kWidth - 1) * 0.6);
    // The checks keep a column or two clear of the start, because a stroke three pixels wide can
    // spill over its end point.
    EXPECT_TRUE(RowHas(image, middle, start + 1, kWidth, 0xFF0000)) << "red stroke right of 60 %";
    EXPECT_FALSE(RowHas(image, middle, 0, start - 2, 0xFF0000)) << "no stroke left of it";
    EXPECT_TRUE(AreaHas(image, 0, start - 2, 0xFFFFFF)) << "white name on black";
    EXPECT_EQ(image.pixel(1, 0) & 0xFFFFFF, 0u) << "the background fills the row";

    combo.SetBackgroundColor(0x00FFFFFF);
    // Row 1 is the blue pen. Painting it after the background change shows that the row reads the
    // background when painted, not when the pen was added.
    const QImage onWhite = PaintedRow(combo, 1);
    EXPECT_TRUE(AreaHas(onWhite, 0, start - 2, 0x000000)) << "black name on any other background";
    EXPECT_TRUE(RowHas(onWhite, middle, start + 1, kWidth, 0x0000FF));
}
