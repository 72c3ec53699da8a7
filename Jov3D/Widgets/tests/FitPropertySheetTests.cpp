/*
 * Checks that a tab sheet is laid exactly over the form's widget named 1267, and that the call
 * returns false and moves nothing when that widget, the form or the sheet is missing.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/FitPropertySheet.h>

#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Jov3DWidgetsTest;

namespace
{
// Base classes are built before members, so ApplicationFirst comes before the widgets, which Qt
// allows only once an application exists.
struct SheetForm : ApplicationFirst, testing::Test
{
    SheetForm()
    {
        form.resize(400, 300);
        frame.setGeometry(30, 40, 300, 200);
        sheet.setGeometry(0, 0, 50, 50);
        for (const char* name : {"First", "Second", "Third"})
            sheet.addTab(new QWidget, name);
        // A page other than the first, so a reset would be noticed.
        sheet.setCurrentIndex(1);
    }
    QWidget form;
    QWidget frame{&form};
    QTabWidget sheet{&form};
};
} // namespace

// The placeholder may sit inside a frame of the form: the sheet still covers it exactly.
TEST_F(SheetForm, TheSheetCoversThePlaceholderAndKeepsItsPage)
{
    QWidget placeholder(&frame);
    placeholder.setObjectName("1267");
    placeholder.setGeometry(10, 20, 200, 100);
    ASSERT_TRUE(FitPropertySheetToPlaceholder(&form, &sheet));
    // Converted from frame to form coordinates: 30 + 10 = 40 and 40 + 20 = 60.
    EXPECT_EQ(sheet.geometry(), QRect(40, 60, 200, 100));
    EXPECT_EQ(sheet.currentIndex(), 1);
}

TEST_F(SheetForm, WithoutAPlaceholderNothingMoves)
{
    QWidget other(&form);
    other.setObjectName("1268");
    EXPECT_FALSE(FitPropertySheetToPlaceholder(&form, &sheet));
    EXPECT_FALSE(FitPropertySheetToPlaceholder(nullptr, &sheet));
    EXPECT_FALSE(FitPropertySheetToPlaceholder(&form, nullptr));
    EXPECT_EQ(sheet.geometry(), QRect(0, 0, 50, 50));
    EXPECT_EQ(sheet.currentIndex(), 1);
}
