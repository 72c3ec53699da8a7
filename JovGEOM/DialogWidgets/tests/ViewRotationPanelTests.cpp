// The 3D view panel driven through its controls: the view's angles follow the sliders, and the
// texts left in the fields come back at the next opening.
#include <DialogWidgets/ViewRotationPanel.h>

#include "DialogTestSupport.h"

#include <Database/ModeFlags.h>
#include <DialogWidgets/ReportDialogs.h>
#include <Output/CEG.h>

#include <QDialog>
#include <QSlider>

#include <gtest/gtest.h>

namespace
{
class ViewRotationPanelWidget : public ::testing::Test
{
protected:
    ViewRotationPanelWidget()
    {
        WidgetApplication();
        ResetModeFlags();
        SharedView3DAngles() = View3DAngles{};
    }
    ~ViewRotationPanelWidget() override
    {
        Ctrl3DEx().Close();
        ResetModeFlags();
    }
    CEG engine;
    float viewX = 0.0f;
    float viewY = 0.0f;
};
} // namespace

TEST_F(ViewRotationPanelWidget, SlidersTurnTheViewAndTheFieldsComeBackAtTheNextOpening)
{
    Open3DViewPanel(nullptr, &engine, &viewX, &viewY);
    EXPECT_EQ(IsModeFlagClear(CCtrl3DEx::ModeFlag), 0);
    QDialog* panel = Ctrl3DEx().Window();
    ASSERT_NE(panel, nullptr);
    // The axis slider waits for a pick.
    EXPECT_FALSE(Control<QSlider>(panel, "1155")->isEnabled());

    Control<QSlider>(panel, "1157")->setValue(-45);
    EXPECT_FLOAT_EQ(viewY, 45.0f);
    EXPECT_EQ(EditText(panel, "1008"), " 45");
    auto* x = Control<QLineEdit>(panel, "1007");
    x->setText("30");
    emit x->textEdited(x->text());
    EXPECT_FLOAT_EQ(viewX, 30.0f);
    EXPECT_EQ(Control<QSlider>(panel, "1153")->value(), -30);

    Click(panel, "1");
    EXPECT_EQ(Ctrl3DEx().Window(), nullptr);
    EXPECT_EQ(IsModeFlagClear(CCtrl3DEx::ModeFlag), 1);

    Open3DViewPanel(nullptr, &engine, &viewX, &viewY);
    panel = Ctrl3DEx().Window();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(EditText(panel, "1007"), "30");
    EXPECT_EQ(Control<QSlider>(panel, "1153")->value(), -30);

    // The view's mouse rotation reaches the panel while it is open.
    viewX = -12.0f;
    Sync3DViewPanel();
    EXPECT_EQ(EditText(panel, "1007"), "-12");
    EXPECT_EQ(Control<QSlider>(panel, "1153")->value(), 12);
}
