/*
 * Runs profile creation, section measurement, hatching and reporting against a small in-memory
 * drawing and checks the entities, links, dialogs and text they leave. Each test builds outlines
 * from segments, curves or arcs, turns them into a profile through CreateProfileFromList or a
 * selection, then passes that profile to the function under test. The fixture attaches its drawing
 * as the current base for the whole test, and new entities are found by their position at the end
 * of that drawing. Scripted prompts and a message recorder stand in for the user.
 */
#include <Production/ProfileCreation.h>
#include <Production/ProfileStructure.h>

#include "InputLoopFixture.h"

#include <Compound/CBddHachure.h>
#include <Compound/CBddProfil.h>
#include <Compound/HatchTypes.h>
#include <Database/CBddArc.h>
#include <Database/CBddBezier.h>
#include <Database/CBddSeg.h>
#include <Database/CBddSurface.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Output/LineType.h>
#include <Database/CListe.h>
#include <Database/CSelect.h>
#include <Database/Associations.h>
#include <Database/CurrentBase.h>
#include <Services/MessageBox.h>
#include <TestSupport/MessageRecorder.h>

#include "ProfileTestEntities.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using profile_test::P;
using profile_test::Segment;

// A straight curve from a to b: the two control points, the last four arguments of AddSegment, lie
// on the end points.
CBddBezier* Bezier(P a, P b)
{
    CBezierCurve curve;
    curve.AddSegment(a.x, a.y, b.x, b.y, a.x, a.y, b.x, b.y);
    return new CBddBezier(curve, 0, CListAsso(), 1, LineTypes::Cut, 0);
}

// Answers the report and the save-as dialogs as the test says.
struct ReportPrompts : ScriptedPrompts
{
    // What is returned decides whether the report is saved: with save at 0 it is only shown, with
    // 1 the path is asked for next.
    int32_t ShowReport(CWnd*, const std::string& text) override
    {
        shownReport = text;
        return save;
    }
    // An empty savePath plays the user cancelling the dialog.
    bool AskSaveFile(CWnd*, const std::string&, const std::string&, const std::string&, const std::string& extension,
                     std::string& path) override
    {
        askedExtension = extension;
        path = savePath;
        return !savePath.empty();
    }
    int32_t save = 0;
    std::string savePath;
    std::string shownReport;
    std::string askedExtension;
};

// Yes-or-no questions answered with answer, every other box with OK.
TestSupport::MessageRecorder::Chooser QuestionsAnswered(int32_t answer)
{
    // The style also carries icon and default-button bits, so it is masked before the comparison.
    // The answer is captured by value because the chooser is called after this function has
    // returned.
    return
        [answer](const MessageBoxRequest& request) { return (request.style & MB_YESNO) == MB_YESNO ? answer : IDOK; };
}

// Holds the attached drawing, plus the view and engine that the production calls ask for.
class ProfileCreationTest : public ::testing::Test
{
protected:
    // The body runs once the members are built, so the base that is attached already exists.
    ProfileCreationTest() { GestBddAttachBase(&db); }
    // The report opener is global and may hold a lambda that refers to locals of a finished test,
    // so it is cleared here, where an early return from a failed ASSERT also passes. The base is
    // detached while db still exists, since members are destroyed after this body.
    ~ProfileCreationTest() override
    {
        SetReportFileOpener({});
        GestBddDetachBase();
    }

    // A closed polygon of segments in the drawing, made a profile.
    CBddProfil* Polygon(const std::vector<P>& corners)
    {
        CListe list;
        for (size_t i = 0; i < corners.size(); ++i)
        {
            // The modulo closes the outline: with four corners, the last segment runs from corner
            // 3 back to corner 0.
            CBdd* s = Segment(corners[i], corners[(i + 1) % corners.size()]);
            db.AddEntity(s);
            list.AddReference(s);
        }
        // A failure here does not stop the test. The last entity is then still a segment, so Last
        // returns null and callers can check for that.
        EXPECT_EQ(CreateProfileFromList(fixture.view.get(), &fixture.engine, &db, &list, 0, 0, 0), 1);
        return Last<CBddProfil>();
    }
    // Positions in the drawing count from 1, so the count itself is the position of the newest
    // entity. Gives null when that entity is not a T; call it before anything else is added.
    template <class T>
    T* Last()
    {
        return dynamic_cast<T*>(db.GetEntityAt(db.GetCount()));
    }

    InputLoopFixture fixture;
    CSuperBase db;
};

// Counts the links whose kind is not 0. An entry of kind 0 still takes a place in the list but
// ties the entity to nothing, so GetCount alone would be too high.
int32_t LiveLinks(CBdd* entity)
{
    CListAsso list;
    list = entity->GetAssoList();
    int32_t n = 0;
    for (int32_t i = 1; i <= list.GetCount(); ++i)
        n += list.GetKindAt(i) != 0 ? 1 : 0;
    return n;
}
} // namespace

TEST_F(ProfileCreationTest, SectionPropertiesOfPolygons)
{
    // Exact values of the polygon; the strips must reproduce them closely at any scan angle.
    const struct
    {
        const char* name;
        std::vector<P> corners;
        float angle;
        // Corners are in mm, results in cm. The 10 by 10 square has 100 mm2 = 1 cm2 and a moment
        // about its own centre of 10 * 10^3 / 12 = 833.3 mm4 = 0.0833 cm4. The volume is that
        // swept about Ox by the part above the axis: 2 pi * 5 * 100 = 3141.59 mm3 for the square,
        // but 2 pi * 2.5 * 50 = 785.4 mm3 for the one across the axis, and 0 below it.
        float area, cx, cy, ix, iy, ixy, volume;
    } cases[] = {
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 90, 1.0f, 5, 5, 0.083333f, 0.083333f, 0, 3.14159f},
        {"square swept at 30", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 30, 1.0f, 5, 5, 0.083333f, 0.083333f, 0, 3.14159f},
        {"rectangle", {{10, 5}, {30, 5}, {30, 15}, {10, 15}}, 90, 2.0f, 20, 10, 0.166667f, 0.666667f, 0, 12.5664f},
        {"triangle", {{0, 0}, {30, 0}, {0, 30}}, 90, 4.5f, 10, 10, 2.25f, 2.25f, -1.125f, 28.2743f},
        {"below the axis", {{0, -20}, {10, -20}, {10, -10}, {0, -10}}, 90, 1.0f, 5, -15, 0.083333f, 0.083333f, 0, 0},
        {"across the axis", {{0, -5}, {10, -5}, {10, 5}, {0, 5}}, 90, 1.0f, 5, 0, 0.083333f, 0.083333f, 0, 0.785398f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBddProfil* profile = Polygon(c.corners);
        ASSERT_NE(profile, nullptr);
        StructHatchData d;
        ASSERT_EQ(HatchScanSection(nullptr, 1, 0.05f, c.angle, profile->GetAssoList(), d, nullptr), 1);
        EXPECT_NEAR(d.area, c.area, 1e-3);
        EXPECT_NEAR(d.centreX, c.cx, 1e-2);
        EXPECT_NEAR(d.centreY, c.cy, 1e-2);
        // The tolerance is relative, with a small fixed part so that it does not shrink to nothing
        // for tiny or zero expected values, as with the volume below the axis.
        EXPECT_NEAR(d.inertiaX, c.ix, 2e-3 * c.ix + 1e-5);
        EXPECT_NEAR(d.inertiaY, c.iy, 2e-3 * c.iy + 1e-5);
        EXPECT_NEAR(d.inertiaXY, c.ixy, 3e-3);
        EXPECT_NEAR(d.volumeOx, c.volume, 2e-3 * c.volume + 1e-4);
        // The principal moments are the extremes of the moment over all axes.
        const double mean = (c.ix + c.iy) / 2, r = std::hypot((c.ix - c.iy) / 2, c.ixy);
        // For the triangle the mean is 2.25 and r is 1.125, so the extremes are 3.375 and 1.125.
        // Max and min are used because either axis may carry the larger moment.
        EXPECT_NEAR(std::max(d.principalX, d.principalY), mean + r, 3e-3);
        EXPECT_NEAR(std::min(d.principalX, d.principalY), mean - r, 3e-3);
        // Only finiteness is checked: a square has equal moments about every axis through its
        // centre, so no single angle is the right one.
        EXPECT_TRUE(std::isfinite(d.principalAngle));
    }
}

TEST_F(ProfileCreationTest, MeasurementRefusesWhatEnclosesNothing)
{
    StructHatchData d;
    // A marker value: the refused measurements below must leave the caller's data as it was.
    d.area = 7.0f;
    CListAsso empty;
    EXPECT_EQ(HatchScanSection(nullptr, 1, 0.5f, 90, empty, d, nullptr), 0);
    // Narrower than one strip.
    CBddProfil* thin = Polygon({{0, 0}, {0.2f, 0}, {0.2f, 10}, {0, 10}});
    // The outline is 0.2 wide and the strips are 0.5 apart.
    EXPECT_EQ(HatchScanSection(nullptr, 1, 0.5f, 90, thin->GetAssoList(), d, nullptr), 0);
    // Edges but no chord: a lone open stroke.
    CListe one;
    CBdd* s = Segment({0, 0}, {10, 3});
    db.AddEntity(s);
    one.AddReference(s);
    // Creation accepts a single open segment, so it is the measurement that has to refuse it.
    ASSERT_EQ(CreateProfileFromList(fixture.view.get(), &fixture.engine, &db, &one, 0, 0, 0), 1);
    EXPECT_EQ(HatchScanSection(nullptr, 1, 0.5f, 90, Last<CBdd>()->GetAssoList(), d, nullptr), 0);
    EXPECT_EQ(d.area, 7.0f);
}

TEST_F(ProfileCreationTest, ProfilePositionAndLinks)
{
    CBdd* text = new CBddSurface(1, 1, 0, 100, 5, 0, CListAsso(), 1, LineTypes::Cut, 0);
    CBdd* bez1 = Bezier({1, 2}, {5, 6});
    CBdd* bez2 = Bezier({7, 8}, {9, 9});
    // Quarter arc of radius 10 about (0, 0) from 0 to 90 degrees: its sweep ends at (0, 10).
    CBdd* arc = new CBddArc(0, 0, 0, 10, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1, 90);
    for (CBdd* e : {text, bez1, bez2, arc})
        db.AddEntity(e);
    const struct
    {
        const char* name;
        // The surface marker called text may be in the source but never becomes a member: the
        // first case passes three entities and expects two members.
        std::vector<CBdd*> source;
        bool made;
        P at;
        int32_t members;
    } cases[] = {
        {"Bezier then arc: the arc's end", {text, bez1, arc}, true, {0, 10}, 2},
        {"Bezier chains only: the last one's start", {bez1, bez2}, true, {7, 8}, 2},
        {"no outline entity", {text}, false, {0, 0}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CListe list;
        for (CBdd* e : c.source)
        {
            // Marked beforehand so that the end of the loop can show that creation clears the
            // mark, on the skipped surface marker too.
            e->SetMarked(1);
            list.AddReference(e);
        }
        const int32_t before = db.GetCount();
        ASSERT_EQ(CreateProfileFromList(fixture.view.get(), &fixture.engine, &db, &list, 0, 0, 0), c.made ? 1 : 0);
        if (!c.made)
        {
            // A refused list must not leave an empty profile behind in the drawing.
            EXPECT_EQ(db.GetCount(), before);
            continue;
        }
        auto* profile = Last<CBddProfil>();
        ASSERT_NE(profile, nullptr);
        EXPECT_NEAR(profile->GetX(), c.at.x, 1e-4);
        EXPECT_NEAR(profile->GetY(), c.at.y, 1e-4);
        // bez1 belongs to two profiles by the second case, so members and directions are asked for
        // per profile.
        const std::vector<CBdd*> members = ProfileMembers(profile);
        EXPECT_EQ(static_cast<int32_t>(members.size()), c.members);
        for (CBdd* m : members)
            EXPECT_EQ(ProfileMemberDirection(m, profile), 1);
        for (CBdd* e : c.source)
            EXPECT_EQ(e->IsMarked(), 0);
    }
}

TEST_F(ProfileCreationTest, SelectionProfileKeptOrDeclined)
{
    CBdd* a = Segment({0, 0}, {10, 0});
    CBdd* b = Segment({10, 0}, {10, 10});
    db.AddEntity(a);
    db.AddEntity(b);
    // The order matters, as both rounds use the same two segments. Declining first leaves them
    // without live links, so accepting then gives exactly one each; the other way round, the link
    // from the kept profile would still be there when 0 is expected.
    for (const int32_t answer : {IDNO, IDYES})
    {
        SCOPED_TRACE(answer);
        TestSupport::MessageRecorder boxes(QuestionsAnswered(answer));
        CSelect selection(CSelect::PointPick, 3, 10, -1);
        selection.AddEntity(a, 1);
        selection.AddEntity(b, 2);
        const int32_t before = db.GetCount();
        EXPECT_EQ(CreateProfileFromSelectionList(fixture.view.get(), &fixture.engine, &db, &selection, 0, 0, 0),
                  answer == IDYES ? 1 : 0);
        // One question is asked per call, whichever way it is answered.
        EXPECT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(db.GetCount(), before + (answer == IDYES ? 1 : 0));
        // Declined: no member keeps a live link; kept: one each.
        EXPECT_EQ(LiveLinks(a), answer == IDYES ? 1 : 0);
        EXPECT_EQ(LiveLinks(b), answer == IDYES ? 1 : 0);
    }
}

TEST_F(ProfileCreationTest, HatchesTakeTheCurrentSettings)
{
    CBddProfil* profile = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    const HatchSettings saved = CurrentHatchSettings();
    // Spacing 3, angle 30 and, as the last value, line type 8.
    CurrentHatchSettings() = HatchSettings{3.0f, 30.0f, 2, 8};
    CBdd* first = nullptr;
    CBdd* second = nullptr;
    EXPECT_EQ(HatchProfile(&fixture.engine, &db, profile, &first, 0, 0, 0), 1);
    // An explicit line type wins over the settings; the 0 passed in the call before takes the 8
    // from them.
    EXPECT_EQ(HatchProfile(&fixture.engine, &db, profile, &second, 0, LineTypes::Cut, 0), 1);
    // Put back before the first ASSERT, which would leave the test at once and let the changed
    // settings reach later tests. The two calls above use EXPECT for the same reason.
    CurrentHatchSettings() = saved;
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    auto* h = static_cast<CBddHachure*>(first);
    EXPECT_EQ(h->GetSpacing(), 3.0f);
    EXPECT_EQ(h->GetHatchAngle(), 30.0f);
    EXPECT_EQ(first->GetLineType(), 8);
    EXPECT_EQ(second->GetLineType(), LineTypes::Cut);
    // Both linked both ways, both with the profile's square for boundary.
    int32_t hatches = 0;
    CListAsso links;
    links = profile->GetAssoList();
    for (int32_t i = 1; i <= links.GetCount(); ++i)
        hatches += links.GetKindAt(i) == ASSO_HACHURE ? 1 : 0;
    EXPECT_EQ(hatches, 2);
    EXPECT_EQ(static_cast<CBddHachure*>(second)->GetBoundary().GetCount(), 4);
    // Starts out non-null to show that a failed call resets the caller's pointer.
    CBdd* none = first;
    EXPECT_EQ(HatchProfile(&fixture.engine, &db, nullptr, &none, 0, 0, 0), 0);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ProfileCreationTest, ReportTextSavedAndOpened)
{
    CBddProfil* profile = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    ReportPrompts prompts;
    QTemporaryDir folder;
    prompts.save = 1;
    prompts.savePath = QDir(folder.path()).filePath("report.txt").toStdString();
    std::vector<std::string> opened;
    // The opener only records the path, so no outside program is started.
    SetReportFileOpener([&](const std::string& path) {
        opened.push_back(path);
        return true;
    });
    CBdd* surface = nullptr;
    const int32_t before = db.GetCount();
    ASSERT_EQ(ReportProfile(&fixture.engine, &db, profile, &surface, 0, 0, 0, fixture.view.get()), 1);
    // The literal is split after the accented letter in "Composée" because a hex escape takes in
    // every hex digit that follows, and the next letter, e, is one. Small moments are rounded to
    // two decimals: 0.0833 prints as 0.08.
    const std::string expected = "\r\n---------------------------- RESULTATS ----------------------\r\n\r\n"
                                 "Centre de Gravit\xc3\xa9  Xcgd\t:       5.00 mm\r\n"
                                 "Centre de Gravit\xc3\xa9  Ycgd\t:       5.00 mm\r\n\r\n"
                                 "Surface \t\t\t:       1.00 cm2\r\n\r\n"
                                 "Inertie/Xcdg \t\t:       0.08 cm4\r\n"
                                 "Inertie/Ycdg \t\t:       0.08 cm4\r\n\r\n"
                                 "Angle Principal d'inertie \t:       0.00 rad, (0.0 deg)\r\n\r\n"
                                 "Inertie Compos\xc3\xa9"
                                 "e Ixy\t:       0.00 cm4\r\n\r\n"
                                 "Inertie Principale Ix\t\t:       0.08 cm4\r\n"
                                 "Inertie Principale Iy\t\t:       0.08 cm4\r\n\r\n"
                                 "Volume (Rot. / Ox) \t\t:       3.14 cm3\r\n";
    EXPECT_EQ(prompts.shownReport, expected);
    EXPECT_EQ(prompts.askedExtension, "txt");
    QFile file(QString::fromStdString(prompts.savePath));
    // Opened without text mode, so the CR LF line ends are compared as they were written.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), expected);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], prompts.savePath);
    // A surface marker at the centre holding the area, and an erased measurement hatch, both
    // linked to the profile.
    EXPECT_EQ(db.GetCount(), before + 2);
    ASSERT_NE(surface, nullptr);
    EXPECT_NEAR(surface->GetX(), 5, 1e-3);
    EXPECT_NEAR(surface->GetY(), 5, 1e-3);
    EXPECT_NEAR(static_cast<CBddSurface*>(surface)->GetArea(), 1.0f, 1e-4);
    // The hatch is added first, at before + 1, and the surface marker after it. Being erased does
    // not take the hatch out of the count.
    auto* hatch = dynamic_cast<CBddHachure*>(db.GetEntityAt(before + 1));
    ASSERT_NE(hatch, nullptr);
    EXPECT_EQ(hatch->IsErased(), 1);
    EXPECT_EQ(hatch->GetLineType(), LineTypes::Construction);
    EXPECT_EQ(LiveLinks(hatch), 1);
    EXPECT_EQ(LiveLinks(surface), 1);
}

TEST_F(ProfileCreationTest, ReportAreaFollowsNoZoomAndFailsCleanly)
{
    CBddProfil* square = Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    for (const float pixelsPerUnit : {1.0f, 7.3f, 0.37f})
    {
        SCOPED_TRACE(pixelsPerUnit);
        // The window is 400 by 300 pixels at each scale: 400 by 300 units at 1, about 55 by 41 at
        // 7.3 and 1081 by 811 at 0.37. The square lies wholly inside each time, so only the zoom
        // changes.
        fixture.engine.SetDeviceSize(400, 300, 400.0f / pixelsPerUnit);
        fixture.engine.SetWindow(-2.0f, -2.0f, -2.0f + 400.0f / pixelsPerUnit, -2.0f + 300.0f / pixelsPerUnit);
        // Not passed to ReportProfile, so it must exist before the call. With save left at 0, no
        // file is written.
        ReportPrompts prompts;
        CBdd* surface = nullptr;
        ASSERT_EQ(ReportProfile(&fixture.engine, &db, square, &surface, 0, 0, 0, fixture.view.get()), 1);
        EXPECT_NE(prompts.shownReport.find("Surface \t\t\t:       1.00 cm2"), std::string::npos);
    }
    // A profile that encloses nothing: a message, nothing added, 0.
    CListe one;
    CBdd* s = Segment({0, 0}, {10, 3});
    db.AddEntity(s);
    one.AddReference(s);
    ASSERT_EQ(CreateProfileFromList(fixture.view.get(), &fixture.engine, &db, &one, 0, 0, 0), 1);
    CBdd* open = Last<CBdd>();
    TestSupport::MessageRecorder boxes(QuestionsAnswered(IDYES));
    ReportPrompts prompts;
    const int32_t before = db.GetCount();
    // Non-null on entry, so the null expected below must come from the failed call.
    CBdd* surface = open;
    EXPECT_EQ(ReportProfile(&fixture.engine, &db, open, &surface, 0, 0, 0, fixture.view.get()), 0);
    EXPECT_EQ(surface, nullptr);
    EXPECT_EQ(db.GetCount(), before);
    EXPECT_EQ(boxes.Texts().size(), 1u);
    // The report dialog must not open when there is nothing to measure; the message box replaces
    // it.
    EXPECT_TRUE(prompts.shownReport.empty());
}
