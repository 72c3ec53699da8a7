// The semi-automatic profile settings dialog driven through its radios.
#include <DialogWidgets/SemiAutoProfileDialog.h>

#include "DialogTestSupport.h"

#include <Services/MessageBox.h>

#include <QRadioButton>

#include <gtest/gtest.h>

namespace
{
class SemiAutoProfileDialog : public ::testing::Test
{
protected:
    SemiAutoProfileDialog() { WidgetApplication(); }
};

// Clicks the radio (none for null) and ends the dialog with OK or Cancel.
void Choose(const char* radio, bool ok)
{
    WhenModal([radio, ok](QWidget* dialog) {
        if (radio != nullptr)
            if (auto* button = Control<QRadioButton>(dialog, radio))
                button->click();
        Click(dialog, ok ? "1" : "2");
    });
}
} // namespace

TEST_F(SemiAutoProfileDialog, EachRadioGivesItsCriterion)
{
    const struct
    {
        const char* radio;
        int32_t criterion;
    } cases[] = {
        {nullptr, SemiAutoCriterion::LineType}, // OK untouched: the first radio
        {"1535", SemiAutoCriterion::LineType},
        {"1536", SemiAutoCriterion::Group}, // the second radio is the group, not the layer
        {"1537", SemiAutoCriterion::Layer},
    };
    for (const auto& c : cases)
    {
        QtSemiAutoProfileDialogs dialogs(nullptr);
        int32_t criterion = -1;
        Choose(c.radio, true);
        EXPECT_TRUE(dialogs.RunSettings(nullptr, criterion)) << (c.radio ? c.radio : "untouched");
        EXPECT_EQ(criterion, c.criterion) << (c.radio ? c.radio : "untouched");
    }
}

TEST_F(SemiAutoProfileDialog, CancelGivesNoCriterionAndARunAgainShowsTheLastChoice)
{
    QtSemiAutoProfileDialogs dialogs(nullptr);
    int32_t criterion = -1;
    Choose("1537", false);
    EXPECT_FALSE(dialogs.RunSettings(nullptr, criterion));
    EXPECT_EQ(criterion, -1);

    // A dialog run again shows the index it was closed on.
    CDlgConfigProfilSemiAuto dialog(nullptr);
    Choose("1536", true);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetRadioIndex(), 1);
    bool secondChecked = false;
    WhenModal([&secondChecked](QWidget* shown) {
        secondChecked = Control<QRadioButton>(shown, "1536")->isChecked();
        Click(shown, "2");
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(secondChecked);
    EXPECT_EQ(dialog.GetChainCriterion(), SemiAutoCriterion::Group);
}
