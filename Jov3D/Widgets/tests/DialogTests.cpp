/*
 * Drives the widget dialogs without a user. A test sets a dialog's public members, calls
 * InitDialog to carry them into the controls, edits controls found by numeric id and, where
 * results matter, calls accept and reads the members and the stored settings back. Members
 * therefore have to be set before InitDialog, and results are read after accept. The fixture
 * clears the settings and builds a new factory for every test, so no remembered choice leaks from
 * one test into the next. The dialogs are never shown, so visibility is judged by the hidden flag
 * alone.
 */
#include "WidgetTestApp.h"

#include <Jov3DWidgets/ComboPen.h>
#include <Jov3DWidgets/Dlg2DDefinePoint.h>
#include <Jov3DWidgets/Dlg2DDefineValue.h>
#include <Jov3DWidgets/DlgCreateExtrudedShape.h>
#include <Jov3DWidgets/DlgCreateGroup.h>
#include <Jov3DWidgets/DlgEditArc.h>
#include <Jov3DWidgets/DlgEditSegment.h>
#include <Jov3DWidgets/DlgLineProjAlgorithm.h>
#include <Jov3DWidgets/DlgSelectGroup.h>
#include <Jov3DWidgets/DlgSelectGroupLayer.h>

#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovGroup.h>
#include <JovFactory/JovLayer.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovPen.h>
#include <JovFactory/JovSegment.h>
#include <JovTools/JovState.h>
#include <JovTools/JovStateManager.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>

namespace
{
// The smallest concrete state: its pick and highlight overrides do nothing, so a test can hand it
// to a dialog and then look only at the filter the dialog has left in it.
class PlainState : public JovTools::JovState
{
public:
    PlainState() : JovState(32934) {}
    void TryAndPick(JovTools::JovStateManager*, unsigned int&, unsigned int&) override {}
    void TryAndHighlight(JovTools::JovStateManager*, unsigned int&, unsigned int&) override {}
    void TryAndPickHybrid(JovTools::JovStateManager*, unsigned int&, unsigned int&) override {}
    std::string GetStatusText() const override { return ""; }
};

// Counts refresh requests, so a test can tell that a dialog asked for a redraw without there being
// a view.
class CountingManager : public JovTools::JovStateManager
{
public:
    void RefreshView() override { ++refreshes; }
    JovTools::JovState* CreateDefaultState() override { return new PlainState; }
    int refreshes = 0;
};

class DialogTest : public ::testing::Test
{
protected:
    // The order of creation matters. Outside and Cut come first, so they sit at index 0 of their
    // combo boxes, with Inside and Fold at index 1, and the tests select by those positions. The
    // group list is taken last because it is a snapshot: a group created afterwards would not be
    // in it.
    void SetUp() override
    {
        Jov3DWidgetsTest::ResetSettings();
        outside = factory.CreateNewGroup("Outside");
        inside = factory.CreateNewGroup("Inside");
        cutLayer = factory.CreateNewLayer("Cut");
        foldLayer = factory.CreateNewLayer("Fold");
        cutPen = factory.GetPenByCode(JovEntities::JovPen::PENCUT);
        foldPen = factory.GetPenByCode(JovEntities::JovPen::PENFOLD);
        groups = factory.GetGroups();
    }

    static int Setting(const char* key, int missing = -99)
    {
        // The fallback of -99 is a value the tests never store, so a key that was never written
        // cannot be mistaken for a stored 0.
        return QSettings().value(QString("Settings/") + key, missing).toInt();
    }
    static void SetSetting(const char* key, int value) { QSettings().setValue(QString("Settings/") + key, value); }
    // Finds a control by its id and type. The check is non-fatal because a fatal assertion cannot
    // be used in a function that returns a value; the id is printed to show which control was not
    // found.
    template <class W>
    static W* Control(const QWidget& dialog, int id)
    {
        W* w = DialogControl<W>(&dialog, id);
        EXPECT_NE(w, nullptr) << id;
        return w;
    }

    // The entity pointers below come from this factory and are meaningful only while it lives.
    JovEntities::JovFactoryBase factory;
    JovEntities::JovGroup* outside;
    JovEntities::JovGroup* inside;
    JovEntities::JovLayer* cutLayer;
    JovEntities::JovLayer* foldLayer;
    JovEntities::JovPen* cutPen;
    JovEntities::JovPen* foldPen;
    // Dialogs receive the address of this vector, so it has to outlive them; being a fixture
    // member, it does.
    std::vector<const JovEntities::JovGroup*> groups;
};

TEST_F(DialogTest, ExtrusionRemembersClosedExtremities)
{
    JovEntities::JovNameValidator validator(&factory, nullptr);
    {
        // The first dialog lives in its own scope and is gone before the second is built, so the
        // second can learn the choice only from the settings.
        CDlgCreateExtrudedShape dlg;
        dlg.m_groups = &groups;
        dlg.m_nameValidator = &validator;
        dlg.m_typeName = "Tube";
        dlg.m_extrusionLength = 25.5;
        dlg.InitDialog();
        QCheckBox* close = Control<QCheckBox>(dlg, 1014);
        // With no stored setting the box starts checked, which makes the stored 0 further down a
        // real change.
        EXPECT_TRUE(close->isChecked());
        EXPECT_EQ(Control<QComboBox>(dlg, 1031)->currentIndex(), 0);
        EXPECT_TRUE(dlg.OkButton()->isEnabled());
        close->setChecked(false);
        Control<QLineEdit>(dlg, 1132)->setText("40");
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // The key has to be spelled exactly as the dialog writes it. With any other spelling the
        // lookup would return -99 instead of 0.
        EXPECT_EQ(Setting("ExtusionExtremities"), 0);
        EXPECT_EQ(dlg.m_closeExtremities, 0);
        EXPECT_EQ(dlg.m_extrusionLength, 40.0);
        EXPECT_EQ(dlg.m_typeName, "Tube");
        EXPECT_EQ(dlg.m_chosenGroup, outside);
    }
    CDlgCreateExtrudedShape again;
    again.m_groups = &groups;
    again.m_nameValidator = &validator;
    again.InitDialog();
    EXPECT_FALSE(Control<QCheckBox>(again, 1014)->isChecked());
    // This dialog is never accepted, so InitDialog itself must already have copied the stored
    // choice into the member as well as into the check box.
    EXPECT_EQ(again.m_closeExtremities, 0);
}

TEST_F(DialogTest, ExtrusionWithoutGroupsReportsNone)
{
    CDlgCreateExtrudedShape dlg;
    // A group is preset although no group list is given, to prove that accept overwrites the
    // member with null instead of leaving the old pointer there.
    dlg.m_chosenGroup = outside;
    dlg.m_typeName = "Tube";
    dlg.InitDialog();
    dlg.accept();
    EXPECT_EQ(dlg.m_chosenGroup, nullptr);
}

TEST_F(DialogTest, FoldableOptionsShowOnlyOnRequest)
{
    for (bool show : {false, true})
    {
        SCOPED_TRACE(show);
        CDlgSelectGroup dlg;
        dlg.m_groups = &groups;
        dlg.m_showOptions = show;
        dlg.InitDialog();
        // A widget of a dialog that was never shown is not visible in either case, so isVisible
        // could not tell the two passes apart. isHidden reports only whether the control itself
        // was hidden explicitly.
        for (int id : {1039, 1042, 1382, 1043})
            EXPECT_EQ(!Control<QLineEdit>(dlg, id)->isHidden(), show) << id;
        for (int id : {1070, 1071, 1515, 1056})
            EXPECT_EQ(!Control<QLabel>(dlg, id)->isHidden(), show) << id;
        // The default texts are filled in on both passes, even when the fields are hidden.
        EXPECT_EQ(Control<QLineEdit>(dlg, 1382)->text(), "90");
        EXPECT_EQ(Control<QLineEdit>(dlg, 1043)->text(), "1");
    }
}

TEST_F(DialogTest, FoldablePartNameAndViewFollowTheChosenGroup)
{
    // One segment in each group serves as a probe: whether the state's filter accepts it shows
    // which group the dialog has narrowed the view to.
    JovEntities::JovSegment* onOutside = factory.CreateNewSegment(1, outside, Point_2(0, 0), Point_2(1, 0));
    JovEntities::JovSegment* onInside = factory.CreateNewSegment(1, inside, Point_2(0, 1), Point_2(1, 1));
    // Manager and state are declared before the dialog, which holds on to them, so they are
    // destroyed after it.
    CountingManager manager;
    PlainState state;
    JovEntities::JovNameValidator validator(&factory, nullptr);
    CDlgSelectGroup dlg(&manager, &state);
    dlg.m_groups = &groups;
    dlg.m_nameValidator = &validator;
    dlg.InitDialog();
    QLineEdit* name = Control<QLineEdit>(dlg, 1026);
    EXPECT_EQ(name->text(), "Outside");
    // The filter is already in place after InitDialog, before any selection is made by hand.
    EXPECT_TRUE(state.GetJovFilter().Accept(onOutside));
    EXPECT_FALSE(state.GetJovFilter().Accept(onInside));

    Control<QComboBox>(dlg, 1031)->setCurrentIndex(1);
    EXPECT_EQ(name->text(), "Inside");
    EXPECT_FALSE(state.GetJovFilter().Accept(onOutside));
    EXPECT_TRUE(state.GetJovFilter().Accept(onInside));
    // A lower bound, so that further refreshes do not break the test.
    EXPECT_GE(manager.refreshes, 2);

    dlg.accept();
    EXPECT_EQ(dlg.m_chosenGroup, inside);
    EXPECT_EQ(dlg.m_partName, "Inside");
    // The box was never touched, yet accept writes an explicit 0; an unwritten key would read as
    // -99.
    EXPECT_EQ(Setting("UseBoundingBoxCenterAsReferential"), 0);
}

TEST_F(DialogTest, PartNameMustBeAValidShapeName)
{
    struct Case
    {
        QString name;
        bool ok;
    };
    const Case cases[] = {{"", false}, {"   \t", false}, {"Lid", true}, {"  Box ", true}};
    JovEntities::JovNameValidator validator(&factory, nullptr);
    // Both passes expect the same answers, so blank names are refused even when no validator is
    // set.
    for (bool withValidator : {true, false})
    {
        CDlgSelectGroup dlg;
        dlg.m_groups = &groups;
        dlg.m_nameValidator = withValidator ? &validator : nullptr;
        dlg.InitDialog();
        // All names go through the same dialog in turn, so OK has to follow every text change: it
        // is off after the tab and spaces, and "Lid" must switch it on again. Spaces around a name
        // do not make it invalid.
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name.toStdString());
            Control<QLineEdit>(dlg, 1026)->setText(c.name);
            EXPECT_EQ(dlg.OkButton()->isEnabled(), c.ok);
        }
    }
}

TEST_F(DialogTest, ReferentialChoiceIsOnOnlyForAStoredOne)
{
    struct Case
    {
        QVariant stored;
        bool checked;
    };
    // An invalid QVariant stands for a key that is not stored at all. Only a stored 1 checks the
    // box; 2 and text do not, so the test is for equality with 1, not for non-zero.
    const Case cases[] = {{QVariant(), false}, {0, false}, {1, true}, {2, false}, {"yes", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.stored.toString().toStdString());
        // Accept at the end of each pass writes the key, so every case has to start from cleared
        // settings.
        Jov3DWidgetsTest::ResetSettings();
        if (c.stored.isValid())
            QSettings().setValue("Settings/UseBoundingBoxCenterAsReferential", c.stored);
        CDlgSelectGroup dlg;
        dlg.m_groups = &groups;
        dlg.InitDialog();
        EXPECT_EQ(Control<QCheckBox>(dlg, 1014)->isChecked(), c.checked);
        // Flipping the box shows that accept stores the control's state and not the old value. For
        // a stored 2 the box starts unchecked, is then checked, and the setting ends as 1.
        Control<QCheckBox>(dlg, 1014)->setChecked(!c.checked);
        dlg.accept();
        EXPECT_EQ(Setting("UseBoundingBoxCenterAsReferential"), c.checked ? 0 : 1);
    }
}

TEST_F(DialogTest, LineProjectionAlwaysWritesTheHiddenOptionsAsZero)
{
    // All three keys start at 1, so a 0 afterwards must have been written by the dialog. Only the
    // algorithm is honoured on opening: 1 selects radio button 1164, while the hidden-lines member
    // is 0 in spite of its setting.
    SetSetting("Projection algorithm", 1);
    SetSetting("ShowHiddenLines", 1);
    SetSetting("ShowFullTriangles", 1);
    CDlgLineProjAlgorithm dlg;
    dlg.InitDialog();
    EXPECT_TRUE(Control<QRadioButton>(dlg, 1164)->isChecked());
    EXPECT_TRUE(Control<QCheckBox>(dlg, 1014)->isHidden());
    EXPECT_TRUE(Control<QCheckBox>(dlg, 1232)->isHidden());
    EXPECT_EQ(dlg.m_showHiddenLines, 0);
    // Ticking the hidden box from code shows that accept ignores it: the setting and the member
    // still end as 0.
    Control<QCheckBox>(dlg, 1232)->setChecked(true);
    Control<QRadioButton>(dlg, 1163)->setChecked(true);
    dlg.accept();
    EXPECT_EQ(dlg.m_projectionAlgorithm, 0);
    EXPECT_EQ(Setting("Projection algorithm"), 0);
    EXPECT_EQ(Setting("ShowHiddenLines"), 0);
    EXPECT_EQ(Setting("ShowFullTriangles"), 0);
    EXPECT_EQ(dlg.m_showHiddenLines, 0);
    EXPECT_EQ(dlg.m_showFullTriangles, 0);
}

TEST_F(DialogTest, GroupOrLayerNameFollowsTheFactory)
{
    struct Case
    {
        int kind;
        QString caption;
        std::string taken;
    };
    // Each name is already taken in the list its kind refers to, a group for 0 and a layer for 1,
    // so OK starts disabled until a free name is typed.
    const Case cases[] = {{0, "Create new group...", "Inside"}, {1, "Create new layer...", "Fold"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        CDlgCreateGroup dlg;
        dlg.m_kind = c.kind;
        dlg.m_factory = &factory;
        dlg.m_name = c.taken;
        dlg.InitDialog();
        EXPECT_EQ(dlg.windowTitle(), c.caption);
        EXPECT_FALSE(dlg.OkButton()->isEnabled());
        Control<QLineEdit>(dlg, 1026)->setText("Brand new");
        EXPECT_TRUE(dlg.OkButton()->isEnabled());
        dlg.accept();
        EXPECT_EQ(dlg.m_name, "Brand new");
    }
    // Another kind leaves OK as it was.
    CDlgCreateGroup other;
    other.m_kind = 2;
    other.m_factory = &factory;
    // "Inside" is a taken group name, yet OK stays enabled, because the name check applies to
    // kinds 0 and 1.
    other.m_name = "Inside";
    other.InitDialog();
    EXPECT_TRUE(other.OkButton()->isEnabled());
}

TEST_F(DialogTest, EditArcSelectsAndReturnsPenGroupAndLayer)
{
    CDlgEditArc dlg;
    dlg.m_factory = &factory;
    dlg.m_pen = foldPen;
    dlg.m_group = inside;
    dlg.m_layer = cutLayer;
    dlg.m_radius = 12.5;
    dlg.InitDialog();
    EXPECT_EQ(dlg.windowTitle(), "Edit arc...");
    EXPECT_EQ(SelectedEntity<JovEntities::JovPen>(dlg.m_comboPen), foldPen);
    EXPECT_EQ(SelectedEntity<JovEntities::JovGroup>(Control<QComboBox>(dlg, 1031)), inside);
    EXPECT_EQ(Control<QLineEdit>(dlg, 1360)->text(), "12.5");
    // Layer and pen are changed while group and radius are left alone, so the checks cover both
    // edited values and values that must come back as they went in. Index 1 is the Fold layer, and
    // pen index 0 is the cut pen.
    Control<QComboBox>(dlg, 1349)->setCurrentIndex(1);
    dlg.m_comboPen->setCurrentIndex(0);
    Control<QLineEdit>(dlg, 1362)->setText("270");
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_pen, cutPen);
    EXPECT_EQ(dlg.m_group, inside);
    EXPECT_EQ(dlg.m_layer, foldLayer);
    EXPECT_EQ(dlg.m_endAngle, 270.0);
    EXPECT_EQ(dlg.m_radius, 12.5);
}

TEST_F(DialogTest, EditSegmentWithoutFactoryReportsNothing)
{
    CDlgEditSegment dlg;
    dlg.m_pen = cutPen;
    dlg.m_group = outside;
    dlg.m_layer = cutLayer;
    dlg.InitDialog();
    // Without a factory there is nothing to fill the combo boxes with, so accept finds no
    // selection and replaces the three preset pointers with null. Numeric fields do not depend on
    // the factory and still come back.
    EXPECT_EQ(Control<QComboBox>(dlg, 1350)->count(), 0);
    Control<QLineEdit>(dlg, 1352)->setText("3.25");
    dlg.accept();
    EXPECT_EQ(dlg.m_pen, nullptr);
    EXPECT_EQ(dlg.m_group, nullptr);
    EXPECT_EQ(dlg.m_layer, nullptr);
    EXPECT_EQ(dlg.m_targetX, 3.25);
}

TEST_F(DialogTest, ANumberThatDoesNotReadBackKeepsTheDialogOpen)
{
    CDlgEditSegment dlg;
    dlg.m_sourceX = 1.0;
    dlg.InitDialog();
    Control<QLineEdit>(dlg, 1354)->setText("7");
    // The comma makes this text unreadable as a number, while the 7 typed before it is fine.
    // Accept has to read every field before it stores one, or the 7 would reach a member although
    // the dialog stays open.
    Control<QLineEdit>(dlg, 1353)->setText("1,5");
    dlg.accept();
    EXPECT_NE(dlg.result(), QDialog::Accepted);
    // Nothing was taken, not even the edits that read.
    EXPECT_EQ(dlg.m_sourceX, 1.0);
    EXPECT_EQ(dlg.m_targetY, 0.0);
}

TEST_F(DialogTest, DecimalsUseThePointWhateverTheLocale)
{
    const QLocale saved;
    // German writes decimals with a comma, so a dialog that formatted by the default locale would
    // show 1,5 here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    CDlg2DDefinePoint dlg;
    dlg.m_x = 1.5;
    dlg.m_y = -2.0;
    dlg.InitDialog();
    EXPECT_EQ(Control<QLineEdit>(dlg, 1003)->text(), "1.5");
    // Relative input is not allowed unless the caller asks for it, so the box starts disabled.
    EXPECT_FALSE(Control<QCheckBox>(dlg, 1014)->isEnabled());
    Control<QLineEdit>(dlg, 1004)->setText("2.25");
    dlg.accept();
    // The default locale is shared by the whole process, so it is put back before the last checks
    // and before other tests run.
    QLocale::setDefault(saved);
    EXPECT_EQ(dlg.m_y, 2.25);
    EXPECT_EQ(dlg.m_x, 1.5);
}

TEST_F(DialogTest, RelativePointWhenAllowed)
{
    CDlg2DDefinePoint dlg;
    dlg.m_relativeAllowed = true;
    dlg.InitDialog();
    QCheckBox* relative = Control<QCheckBox>(dlg, 1014);
    EXPECT_TRUE(relative->isEnabled());
    relative->setChecked(true);
    dlg.accept();
    EXPECT_EQ(dlg.m_useRelative, 1);
}

TEST_F(DialogTest, DefineValueShowsTheCallersLabelAndCaption)
{
    CDlg2DDefineValue dlg;
    dlg.m_label = "Radius";
    dlg.m_title = "Rounding";
    dlg.m_value = 3.0;
    dlg.InitDialog();
    EXPECT_EQ(dlg.windowTitle(), "Rounding");
    EXPECT_EQ(Control<QLabel>(dlg, 1344)->text(), "Radius");
    Control<QLineEdit>(dlg, 1339)->setText("4.75");
    dlg.accept();
    EXPECT_EQ(dlg.m_value, 4.75);
}

TEST_F(DialogTest, SelectGroupLayerStartsOnTheFirstEntries)
{
    CDlgSelectGroupLayer dlg;
    dlg.m_factory = &factory;
    dlg.InitDialog();
    // Accepting with nothing chosen yields the first group and the first layer. The dialog can be
    // accepted again later, and each accept reads the combo boxes anew.
    dlg.accept();
    EXPECT_EQ(dlg.m_chosenGroup, factory.GetGroups().front());
    EXPECT_EQ(dlg.m_chosenLayer, factory.GetLayers().front());
    // The group list has id 1017 in this dialog, not 1031 as in the others.
    Control<QComboBox>(dlg, 1017)->setCurrentIndex(1);
    dlg.accept();
    EXPECT_EQ(dlg.m_chosenGroup, factory.GetGroups()[1]);
}
} // namespace
