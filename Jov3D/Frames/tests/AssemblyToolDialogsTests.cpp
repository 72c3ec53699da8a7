/*
 * Runs the assembly tool dialogs modally and checks their results and the values they leave in
 * QSettings. Since exec blocks, each test queues its input with a zero timer that fires inside the
 * dialog's event loop; the checks on the results follow once exec returns. The tests share the
 * "Settings" group, so the fixture clears it before each one and then builds a new design.
 */
#include <Jov3DFrames/AssemblyToolDialogs.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
// A design with two boards, one imported asset and three groups, all in one assembly.
class AssemblyTools : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings().remove(QStringLiteral("Settings"));
        assembly = design.CreateNewAssembly();
        // The number passed is taken before the board is added, so "Lid" gets 100 and "Tray" 101.
        for (const char* name : {"Lid", "Tray"})
            boards.push_back(assembly->CreateNewSolid(design.CreateNewShapeFoldable(name, 100 + boards.size(), false)));
        imported = assembly->CreateNewSolid(design.CreateNewShapeAsset("Bottle", 110, false));
        // Fills up to three groups, however many a new design starts with. The tests rely on 2
        // being the last valid group index.
        while (design.GetGroups().size() < 3)
            design.CreateNewGroup("Cuts " + std::to_string(design.GetGroups().size()));
    }
    // Runs the dialog and presses OK on it as soon as it shows.
    static int RunAndAccept(CJovDialog& dialog)
    {
        // Queued before exec, the accept runs once the dialog's loop starts. With the dialog as
        // context the timer does not fire after the dialog is gone.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
        return dialog.exec();
    }
    // Finds a control by its object name, which is the decimal text of its id. The result is null
    // if there is no such child of that type, and the callers use it unchecked.
    template <class Widget>
    static Widget* On(QWidget& dialog, int id)
    {
        return dialog.findChild<Widget*>(QString::number(id));
    }

    // The pointers below come from this design, so they are valid no longer than it is.
    JovEntities::JovFactory design;
    JovEntities::JovAssembly* assembly = nullptr;
    std::vector<JovEntities::JovSolid*> boards;
    JovEntities::JovSolid* imported = nullptr;
};
} // namespace

TEST_F(AssemblyTools, TheFoldableIntersectionSortsTheSolidsAndKeepsTheGroupIndexInOneByte)
{
    CDlgIntersectionWFoldable dialog;
    // All three solids go in together; the two boards end up in the foldables list and the
    // imported one becomes the second solid.
    dialog.m_solids = assembly->GetSolids();
    dialog.m_factory = &design;
    QSettings().setValue("Settings/IntersectionGroup", 7);
    ASSERT_EQ(RunAndAccept(dialog), QDialog::Accepted);
    EXPECT_EQ(On<QListWidget>(dialog, CDlgIntersectionWFoldable::IDC_FOLDABLES)->count(), 2);
    EXPECT_EQ(dialog.m_foldable, boards[0]);
    EXPECT_EQ(dialog.m_second, imported);
    // 7 is beyond the three groups: the first.
    EXPECT_EQ(dialog.m_group, design.GetGroups().front());
    EXPECT_EQ(QSettings().value("Settings/IntersectionGroup").toInt(), 0);

    // Boards only: no second solid; no group at all stores 255.
    CDlgIntersectionWFoldable boardsOnly;
    // No factory is set here, so the dialog has no groups to offer. The 0 stored by the first
    // dialog is overwritten with 255, the largest value one byte holds.
    boardsOnly.m_solids = boards;
    ASSERT_EQ(RunAndAccept(boardsOnly), QDialog::Accepted);
    EXPECT_EQ(boardsOnly.m_second, nullptr);
    EXPECT_EQ(boardsOnly.m_group, nullptr);
    EXPECT_EQ(QSettings().value("Settings/IntersectionGroup").toInt(), 255);
}

// Index 2 is the last of the three groups, so unlike the 7 in the test before it is used as it
// stands and stored again.
TEST_F(AssemblyTools, ThePlaneIntersectionReadsItsSixNumbersAndStoresTheGroupIndex)
{
    QSettings().setValue("Settings/IntersectionGroup", 2);
    CDlgIntersectionWPlane dialog;
    dialog.m_solids = assembly->GetSolids();
    dialog.m_factory = &design;
    QTimer::singleShot(0, &dialog, [&] {
        // The fields of one triple have consecutive ids, so adding 1 to the first gives the field
        // that ends up in m_origin[1].
        On<QLineEdit>(dialog, CDlgIntersectionWPlane::IDC_X + 1)->setText("abc");
        // This accept has to return without ending exec. The rest of the function then corrects
        // the field and accepts again within the same run.
        dialog.accept();
        // A number that does not read keeps the dialog open.
        EXPECT_TRUE(dialog.isVisible());
        On<QLineEdit>(dialog, CDlgIntersectionWPlane::IDC_X + 1)->setText("12.5");
        On<QLineEdit>(dialog, CDlgIntersectionWPlane::IDC_ROTATION_X + 2)->setText("-30");
        dialog.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.m_origin[1], 12.5);
    EXPECT_DOUBLE_EQ(dialog.m_rotation[2], -30.0);
    EXPECT_EQ(dialog.m_solid, boards[0]);
    EXPECT_EQ(dialog.m_group, design.GetGroups()[2]);
    EXPECT_EQ(QSettings().value("Settings/IntersectionGroup").toInt(), 2);
}

TEST_F(AssemblyTools, SplittingWithoutSplittableSolidsChoosesNone)
{
    CDlgSplitSolid none;
    ASSERT_EQ(RunAndAccept(none), QDialog::Accepted);
    EXPECT_EQ(none.m_solid, nullptr);
    CDlgSplitSolid two;
    two.m_solids = boards;
    QTimer::singleShot(0, &two, [&] {
        // Picks the second entry, so that the result cannot come from a preset first one.
        On<QComboBox>(two, CDlgSplitSolid::IDC_SOLID)->setCurrentIndex(1);
        two.accept();
    });
    ASSERT_EQ(two.exec(), QDialog::Accepted);
    EXPECT_EQ(two.m_solid, boards[1]);
}

TEST_F(AssemblyTools, FourQuarterTurnsBringTheAssemblyBack)
{
    // A point at the origin would stay where it is under a turn about an axis through the origin.
    // With a different offset on each axis every quarter turn shows: about z, (10, 20) goes to
    // (-20, 10), a squared distance of 1000.
    boards[0]->ApplyTransformation(0, Aff_transformation_3(CGAL::TRANSLATION, Vector_3(10, 20, 30)));
    const JovEntities::JovPositionLink start = boards[0]->GetPosition(0);
    CDlgChangeReference dialog(assembly, nullptr);
    for (int axis = 0; axis < 3; ++axis)
    {
        dialog.OnTurn(axis);
        const JovEntities::JovPositionLink turned = boards[0]->GetPosition(0);
        EXPECT_GT(CGAL::to_double(CGAL::squared_distance(turned.Point(), start.Point())), 1.0) << axis;
        // Counts from 1 because one turn is already done, which makes four per axis. Each axis
        // thus ends where it began, and start stays valid for the next.
        for (int turn = 1; turn < 4; ++turn)
            dialog.OnTurn(axis);
        const JovEntities::JovPositionLink back = boards[0]->GetPosition(0);
        EXPECT_NEAR(CGAL::to_double(CGAL::squared_distance(back.Point(), start.Point())), 0.0, 1e-12) << axis;
        // Compared without sign, since q and -q are the same rotation. Four quarter turns add up
        // to a half angle of 180 degrees, which turns w into -w.
        EXPECT_NEAR(std::abs(back.Quaternion().w()), std::abs(start.Quaternion().w()), 1e-9) << axis;
    }
}

TEST_F(AssemblyTools, TheStoredPointOfViewIsWhatWasTypedOnceTheWidthReads)
{
    CDlgPOViewSave dialog;
    dialog.m_width = 250.0;
    dialog.m_quaternion = _3dmath::unitquaternion(1.1, _3dmath::vector(1, -2, 3));
    QTimer::singleShot(0, &dialog, [&] {
        // The view's rotation with every digit: stored as it stands, Apply gives that view back.
        const _3dmath::unitquaternion shown = _3dmath::unitquaternion::stringToQuaternion(
            On<QLineEdit>(dialog, CDlgPOViewSave::IDC_QUATERNION)->text().toStdString());
        // Exact comparison is meant: the text must carry enough digits for each double to come
        // back unchanged.
        EXPECT_EQ(shown.w(), dialog.m_quaternion.w());
        EXPECT_EQ(shown.x(), dialog.m_quaternion.x());
        EXPECT_EQ(shown.y(), dialog.m_quaternion.y());
        EXPECT_EQ(shown.z(), dialog.m_quaternion.z());
        EXPECT_EQ(On<QLineEdit>(dialog, CDlgPOViewSave::IDC_WIDTH)->text().toStdString(), "250.000000");
        // With the stored settings cleared in SetUp, this is the width the dialog shows as stored.
        EXPECT_EQ(On<QLineEdit>(dialog, CDlgPOViewSave::IDC_STORED_WIDTH)->text().toStdString(), "1000.0");
        On<QLineEdit>(dialog, CDlgPOViewSave::IDC_WIDTH)->setText("wide");
        dialog.accept();
        // The refused accept must leave no width behind; the second one, with both fields
        // readable, stores them.
        EXPECT_FALSE(QSettings().contains("Settings/POViewWidth"));
        On<QLineEdit>(dialog, CDlgPOViewSave::IDC_QUATERNION)->setText("(0.5, 0.5, 0.5, 0.5)");
        On<QLineEdit>(dialog, CDlgPOViewSave::IDC_WIDTH)->setText("320.5");
        dialog.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.m_width, 320.5);
    // The settings hold the texts as typed: "320.5", not the "320.500000" that the formatting of
    // the width field would give.
    EXPECT_EQ(QSettings().value("Settings/POViewQuat").toString().toStdString(), "(0.5, 0.5, 0.5, 0.5)");
    EXPECT_EQ(QSettings().value("Settings/POViewWidth").toString().toStdString(), "320.5");
}
