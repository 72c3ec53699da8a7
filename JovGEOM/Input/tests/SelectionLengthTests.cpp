// The length of the selection: the sum by kind as the message box shows it.
#include <Database/CCurrentSelect.h>
#include <Input/SelectionLength.h>

#include <Database/CBddArc.h>
#include <Database/CBddEllipse.h>
#include <Database/CBddPoint.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
// The parameter is half the length, so Segment(5) counts for 10.
CBdd* Segment(float half) { return new CBddSeg(0, 0, 30, half, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0); }
CBdd* Arc(float radius, float sweep)
{
    return new CBddArc(5, 5, 10, radius, 0, CListAsso(), 1, LineTypes::Cut, 0, 0, 0, sweep);
}
CBdd* Ellipse(float radius, float ratio, float sweep)
{
    return new CBddEllipse(sweep, 20, ratio, 0, 0, 20, radius, 0, CListAsso(), 1, LineTypes::Cut, 0);
}
CBdd* Point() { return new CBddPoint(1, 2, 0, 0, 0, CListAsso(), 1, LineTypes::Cut, 0); }

// The total the box shows, read back from its text.
double ShownTotal(const std::string& text) { return std::stod(text.substr(text.rfind(' ') + 1)); }
} // namespace

TEST(SelectionLength, AddsTheLengthsOfTheSelectedOutlinesByKind)
{
    const double pi = 4.0 * std::atan(1.0);
    const struct
    {
        const char* name;
        // Factories instead of entities, so that an entity is made when its case runs and goes
        // into the db of that case.
        std::vector<std::function<CBdd*()>> entities;
        // An elliptic arc is measured along chords. A whole turn in 80 chords has 4.5 degrees to a
        // chord, 2 * 10 * sin(2.25 degrees) long, about 62.816 in total; the true circumference,
        // 62.832, would miss the tolerance. The arc of 3 degrees is a single chord, 2 * 10 *
        // sin(1.5 degrees).
        double total;
    } cases[] = {
        {"segment of 10 and a quarter circle of radius 10",
         {[] { return Segment(5); }, [] { return Arc(10, 90); }},
         10 + 5 * pi},
        {"an arc swept backwards counts its length", {[] { return Arc(10, -90); }}, 5 * pi},
        {"points alone", {[] { return Point(); }, [] { return Point(); }}, 0.0},
        {"a whole ellipse of ratio 1: the inscribed 80-gon",
         {[] { return Ellipse(10, 1, 360); }},
         80 * 20 * std::sin(pi / 80)},
        // Below 4.5 degrees an elliptic arc still has its chord.
        {"a short elliptic arc: one chord", {[] { return Ellipse(10, 1, 3); }}, 20 * std::sin(1.5 * pi / 180)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSuperBase db;
        CCurrentSelect selection(1, 10, 1, 1);
        for (const auto& make : c.entities)
        {
            CBdd* e = make();
            db.AddEntity(e);
            selection.Toggle(e, 1);
        }
        TestSupport::MessageRecorder messages;
        MeasureSelectionLength(&selection);
        ASSERT_EQ(messages.boxes.size(), 1u);
        EXPECT_EQ(messages.boxes[0].style, MB_OK);
        const std::string& text = messages.boxes[0].text;
        // rfind from position 0 tests for a prefix: the text must begin with the label and a
        // blank.
        EXPECT_EQ(text.rfind(LanguageLibrary::GetText(32845) + " ", 0), 0u) << text;
        // Rounding to five decimals shifts the value by up to 5e-6, which 2e-5 leaves room for.
        EXPECT_NEAR(ShownTotal(text), c.total, 2e-5) << text;
    }
}

TEST(SelectionLength, ShowsTheTotalWithFiveDecimalsAndNothingForAnEmptySelection)
{
    CSuperBase db;
    CCurrentSelect selection(1, 10, 1, 1);
    // One recorder spans the whole test. The empty and the null selection add nothing to it, so
    // Texts later holds the two totals in order, the first being 10 + 15.70796.
    TestSupport::MessageRecorder messages;
    MeasureSelectionLength(&selection);
    MeasureSelectionLength(nullptr);
    EXPECT_TRUE(messages.boxes.empty());
    for (CBdd* e : {Segment(5), Arc(10, 90)})
    {
        db.AddEntity(e);
        selection.Toggle(e, 1);
    }
    MeasureSelectionLength(&selection);
    db.AddEntity(Point());
    CCurrentSelect points(1, 10, 1, 1);
    // Keys count from 1, so 3 is the point added last. A selection of zero length still gets its
    // box, unlike an empty one.
    points.Toggle(db.GetEntityAt(3), 1);
    MeasureSelectionLength(&points);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{LanguageLibrary::GetText(32845) + " 25.70796",
                                                          LanguageLibrary::GetText(32845) + " 0.00000"}));
    // Measuring adds nothing to the drawing and removes nothing.
    EXPECT_EQ(db.GetCount(), 3);
}
