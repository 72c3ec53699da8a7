// The Bezier, pose and NURBS control-point pages on a sheet: what each reads from its entity,
// what it writes back and what it refuses.
#include "EntityPageTestSupport.h"

#include <Compound/CBddNurbs.h>
#include <Compound/CBddPose.h>
#include <Database/CBddBezier.h>
#include <DialogWidgets/CurvePages.h>
#include <DialogWidgets/ParameterLists.h>
#include <Services/LanguageLibrary.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTableWidget>

namespace
{
// Holds nothing but the application object that the sheets and their pages need. The curves are
// built anew in each test.
class CurvePages : public ::testing::Test
{
protected:
    CurvePages() { WidgetApplication(); }
};

// One segment from (0, 0) to (100, 0) with controls (30, 20) and (70, 20), then optionally a second
// segment on to (200, 0).
CBddBezier TestChain(bool twoSegments)
{
    CBezierCurve curve;
    curve.AddSegment(CJovPoint(0, 0), CJovPoint(100, 0), CJovPoint(30, 20), CJovPoint(70, 20));
    // The second segment starts exactly where the first one ends, which makes the point (100, 0) a
    // joint the tests can watch.
    if (twoSegments)
        curve.AddSegment(CJovPoint(100, 0), CJovPoint(200, 0), CJovPoint(130, -20), CJovPoint(170, -20));
    return CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 1);
}

void ExpectPoint(const CJovPoint& p, float x, float y)
{
    EXPECT_FLOAT_EQ(p.GetX(), x);
    EXPECT_FLOAT_EQ(p.GetY(), y);
}

// The page shows two pairs from this pose: the point (1, 2) and the position (10, 20). They differ
// so that a mixed-up field would be noticed.
CBddPose TestPose() { return CBddPose(1, 2, 0, 1, 0, CListAsso(), 1, LineTypes::Cut, 1, 10, 20, 0); }

// Builds a curve of degree 3 with its points 10 apart in x and y switching between 0 and 5. The
// distinct x values let a test see which point went where.
CBddNurbs TestCurve(int32_t points)
{
    std::vector<CJovPoint> controls;
    std::vector<double> weights;
    std::vector<double> knots;
    for (int32_t i = 0; i < points; ++i)
    {
        controls.emplace_back(10.0f * i, i % 2 ? 5.0f : 0.0f);
        weights.push_back(1.0);
    }
    // A curve needs as many knots as control points plus the degree plus one: 4 points take 8
    // knots and 5 points take 9.
    for (int32_t i = 0; i < points + 4; ++i)
        knots.push_back(i);
    return CBddNurbs(3, controls, knots, weights, 0, CListAsso(), 1, LineTypes::Cut, 1);
}

// Writes straight into the cell's item, which must exist already. The new text is judged when OK
// is pressed.
void TypeCell(QWidget* sheet, int row, int column, const char* text)
{
    Control<QTableWidget>(sheet, "1574")->item(row, column)->setText(QString::fromLatin1(text));
}
} // namespace

TEST_F(CurvePages, BezierEndsCarryTheirControlPointAndTheLengthIsOnlyPreviewed)
{
    CBddBezier chain = TestChain(false);
    const float before = chain.GetLength();
    std::string previewed;
    // The last argument names the button that ends the sheet, "2" for Cancel and "1" for OK. The
    // same edits run once with each.
    RunSheet(
        chain, {new CPropBezier},
        [&](QWidget* sheet) {
            EXPECT_EQ(EditText(sheet, "1268"), "100");
            Type(sheet, "1267", "10");
            Type(sheet, "1269", "5");
            // The length shown follows the typed start point, while the chain itself is compared
            // with its old length on the next line.
            previewed = EditText(sheet, "1264");
            EXPECT_FLOAT_EQ(chain.GetLength(), before) << "leaving a field changes nothing in the drawing";
        },
        "2");
    // The old length is turned into text with six significant digits, so that it is text compared
    // with text.
    EXPECT_NE(previewed, QString::number(before, 'g', 6).toStdString());
    // Cancel keeps the chain.
    ExpectPoint(chain.GetCurve().GetAt(0).GetStart(), 0, 0);

    RunSheet(
        chain, {new CPropBezier},
        [](QWidget* sheet) {
            Type(sheet, "1267", "10");
            Type(sheet, "1269", "5");
        },
        "1");
    const CBezier& segment = chain.GetCurve().GetAt(0);
    // The start moves by (10, 5) and takes the first control along, from (30, 20) to (40, 25). The
    // second control and the end stay where they were.
    ExpectPoint(segment.GetStart(), 10, 5);
    ExpectPoint(segment.GetControl1(), 40, 25);
    ExpectPoint(segment.GetControl2(), 70, 20);
    ExpectPoint(segment.GetEnd(), 100, 0);
}

TEST_F(CurvePages, BezierEndMovesOnlyTheLastSegmentAndTheErasedBoxErases)
{
    CBddBezier chain = TestChain(true);
    RunSheet(
        chain, {new CPropBezier},
        [](QWidget* sheet) {
            EXPECT_EQ(EditText(sheet, "1268"), "200");
            Type(sheet, "1268", "210");
            Type(sheet, "1270", "10");
            Control<QCheckBox>(sheet, "1273")->click();
        },
        "1");
    const CBezierCurve& curve = chain.GetCurve();
    // The end moves from (200, 0) to (210, 10), and the last control goes with it by the same (10,
    // 10), from (170, -20) to (180, -10). The joint and the control next to it are untouched.
    ExpectPoint(curve.GetAt(0).GetEnd(), 100, 0);
    ExpectPoint(curve.GetAt(1).GetStart(), 100, 0);
    ExpectPoint(curve.GetAt(1).GetControl1(), 130, -20);
    ExpectPoint(curve.GetAt(1).GetControl2(), 180, -10);
    ExpectPoint(curve.GetAt(1).GetEnd(), 210, 10);
    EXPECT_TRUE(chain.IsErased());
    // Erasing a chain hides it as well, so both states are set by the one box.
    EXPECT_TRUE(chain.IsHidden());
}

TEST_F(CurvePages, EmptyBezierChainShowsAndWritesNothing)
{
    // A chain without segments has no start point to show or move. The typed 10 is dropped, OK
    // still closes the sheet, and no segment is made.
    CBddBezier empty;
    EXPECT_EQ(RunSheet(
                  empty, {new CPropBezier}, [](QWidget* sheet) { Type(sheet, "1267", "10"); }, "1"),
              IDOK);
    EXPECT_EQ(empty.GetCurve().GetCount(), 0);
}

TEST_F(CurvePages, PoseWritesItsPlacementExceptTheLockedValues)
{
    struct Case
    {
        uint8_t locks;
        float positionX, positionY;
        uint8_t symmetry;
    };
    // Each bit guards one value: 0x10 keeps the x position at 10, 0x20 keeps the y position at 20
    // and 0x40 keeps the symmetry at 0. The first case, without locks, shows that all three would
    // change otherwise.
    const Case cases[] = {
        {0x00, 15, 25, 3},
        {0x10, 10, 25, 3},
        {0x20, 15, 20, 3},
        {0x40, 15, 25, 0},
    };
    for (const Case& c : cases)
    {
        CBddPose pose = TestPose();
        pose.SetLocks(c.locks);
        RunSheet(
            pose, {new CPropPose},
            [](QWidget* sheet) {
                EXPECT_EQ(EditText(sheet, "1582"), "10");
                EXPECT_EQ(EditText(sheet, "1578"), "1");
                Type(sheet, "1582", "15");
                Type(sheet, "1583", "25");
                Type(sheet, "1578", "4");
                Type(sheet, "1584", "90");
                auto* list = Control<QComboBox>(sheet, "1585");
                list->setCurrentIndex(3);
                // Qt raises activated for a choice made by the user and not for setCurrentIndex,
                // so it is raised by hand to let the page see the choice.
                emit list->activated(3);
            },
            "1");
        SCOPED_TRACE(c.locks);
        EXPECT_FLOAT_EQ(pose.GetPositionX(), c.positionX);
        EXPECT_FLOAT_EQ(pose.GetPositionY(), c.positionY);
        EXPECT_EQ(pose.GetSymmetry(), c.symmetry);
        // The point and the angle are written in each case, as none of the three locks covers
        // them.
        EXPECT_FLOAT_EQ(pose.GetX(), 4.0f);
        EXPECT_FLOAT_EQ(pose.GetAngle(), 90.0f);
    }
}

TEST_F(CurvePages, NurbsRowDraggedBelowAnotherMovesItsControlPoint)
{
    CBddNurbs curve = TestCurve(4);
    RunSheet(
        curve, {new CPropNurb},
        [&](QWidget* sheet) {
            auto* list = Control<CListCtrlControlPoint>(sheet, "1574");
            ASSERT_NE(list, nullptr);
            // Finds the middle of a row in the viewport's coordinates. The mouse events go to the
            // viewport too, since that is the widget in which an item view receives them.
            const auto centre = [&](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };
            const auto mouse = [&](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
                // A move has no button that caused it, so the held button is passed separately.
                // The release, in turn, is sent with nothing held any more.
                const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
                QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), button, buttons, Qt::NoModifier);
                QApplication::sendEvent(list->viewport(), &event);
            };
            mouse(QEvent::MouseButtonPress, centre(0), Qt::LeftButton);
            // A first move of 12 pixels is further than Qt's default start distance of 10, so it
            // counts as a drag and not as a shaky click.
            mouse(QEvent::MouseMove, centre(0) + QPoint(0, 12), Qt::LeftButton);
            mouse(QEvent::MouseMove, centre(2), Qt::LeftButton);
            mouse(QEvent::MouseButtonRelease, centre(2), Qt::NoButton);
        },
        "1");
    std::vector<CJovPoint> points;
    std::vector<double> weights;
    curve.GetControlPoints(points, weights);
    ASSERT_EQ(points.size(), 4u);
    const std::vector<float> xs = {points[0].GetX(), points[1].GetX(), points[2].GetX(), points[3].GetX()};
    // The points stood at 0, 10, 20 and 30. The first was dropped on the third row, so the two it
    // passed move up and the last keeps its place.
    EXPECT_EQ(xs, (std::vector<float>{10.0f, 20.0f, 0.0f, 30.0f}));
    EXPECT_FLOAT_EQ(points[2].GetY(), 0.0f);
}

TEST_F(CurvePages, NurbsRowsAreTheControlPointsAndBadCellsAreRefused)
{
    TestSupport::MessageRecorder boxes{IDOK};
    CBddNurbs curve = TestCurve(5);
    bool refusedWeight = false;
    bool refusedText = false;
    RunSheet(
        curve, {new CPropNurb},
        [&](QWidget* sheet) {
            auto* list = Control<QTableWidget>(sheet, "1574");
            ASSERT_EQ(list->rowCount(), 5);
            // The first column numbers the points from 1, padded to three characters. The next
            // ones hold x, y and the weight, so cell (1, 2) is the y of the second point, 5.
            EXPECT_EQ(list->item(0, 0)->text(), QStringLiteral("  1"));
            EXPECT_EQ(list->item(4, 0)->text(), QStringLiteral("  5"));
            EXPECT_EQ(list->item(1, 2)->text(), QStringLiteral("5.000"));
            EXPECT_FALSE(list->item(0, 0)->flags() & Qt::ItemIsEditable);
            // A weight of 0 is refused. It is corrected before the next attempt, so the second
            // refusal can only come from the text in the x column.
            TypeCell(sheet, 1, 3, "0");
            Click(sheet, "1");
            refusedWeight = sheet->isVisible();
            TypeCell(sheet, 1, 3, "12.5");
            TypeCell(sheet, 2, 1, "x");
            Click(sheet, "1");
            refusedText = sheet->isVisible();
            // With this last cell put right, the OK pressed by RunSheet goes through and closes
            // the sheet.
            TypeCell(sheet, 2, 1, "-3");
        },
        "1");
    EXPECT_TRUE(refusedWeight);
    EXPECT_TRUE(refusedText);
    // One box for each refused OK, and none for the last one.
    ASSERT_EQ(boxes.Texts().size(), 2u);
    EXPECT_EQ(boxes.Texts()[0], LanguageLibrary::GetText(59581));
    std::vector<CJovPoint> points;
    std::vector<double> weights;
    curve.GetControlPoints(points, weights);
    ASSERT_EQ(points.size(), 5u);
    EXPECT_DOUBLE_EQ(weights[1], 12.5);
    EXPECT_FLOAT_EQ(points[2].GetX(), -3.0f);
    // Editing points and weights does not change how many there are, so the 5 + 3 + 1 = 9 knots
    // still fit the curve.
    EXPECT_EQ(curve.GetKnots().size(), 9u) << "the knots stay";
}
