/*
 * Runs COptimisation on small drawings and checks the order, direction and associations of the
 * copied entities it returns in a new database. Source keeps a database together with the list
 * handed to the optimiser, and Optimise wraps one run and takes ownership of the result. For
 * ordering by line type, the expected sequence comes from a Python script that GreedyScript feeds
 * with the same segments; for ordering by profile, the expected geometry is worked out by hand in
 * Profiles. The remaining tests cover refused input, the message on failure, cancelling through a
 * substitute progress window, and the progress dialog's arithmetic.
 */
#include <Operations/COptimisation.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddProfil.h>
#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Services/CProgressDlg.h>
#include <Database/CListe.h>
#include <Compound/SingularPoints.h>
#include <Services/LanguageLibrary.h>
#include <TestSupport/MessageRecorder.h>
#include <TestSupport/RunProcess.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <locale>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
struct Point
{
    float x, y;
};

// Turns two end points into the centre, angle in degrees and half length that the constructor
// takes. atan2 gives -180 to 180, so negative angles are raised by 360: from (0,10) to (0,0) the
// centre is (0,5), the half length 5 and the angle -90, passed as 270. The order of a and b sets
// the direction, which the reversal checks depend on.
CBddSeg* Segment(Point a, Point b, LineType type = LineTypes::Cut)
{
    const float angle = std::atan2(b.y - a.y, b.x - a.x) * 57.29577951308f;
    return new CBddSeg((a.x + b.x) / 2, (a.y + b.y) / 2, angle < 0 ? angle + 360.0f : angle,
                       std::hypot(b.x - a.x, b.y - a.y) / 2, 0, CListAsso(), 1, type, 0, 0, 0);
}

CBdd* Text(LineType type)
{
    auto* text = new CBddText;
    text->SetLineType(type);
    return text;
}

CBdd* WoodFormat(LineType type)
{
    auto* format = new CBddBoisImpose;
    format->SetLineType(type);
    return format;
}

// First is the entity's start and second its end, so an entity that was turned round shows up as a
// swapped pair.
std::pair<Point, Point> EndsOf(CBdd* entity)
{
    float x1, y1, x2, y2;
    EXPECT_EQ(GestBddGetEntityEnds(entity, &x1, &y1, &x2, &y2), 1);
    return {{x1, y1}, {x2, y2}};
}

float Gap(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The whole database as the source list, in key order.
struct Source
{
    CSuperBase base;
    CListe list;
    CBdd* Add(CBdd* entity)
    {
        base.AddEntity(entity);
        return entity;
    }
    // Rebuilds the list on each call, so entities added since the last call are included. The
    // pointer refers to a member and is valid only while this Source lives.
    CListe* List()
    {
        list.RemoveAll();
        list.AppendAll(&base);
        return &list;
    }
};

// The optimiser is destroyed on return while its result lives on in the unique_ptr; a null result
// means the run gave nothing.
std::unique_ptr<CSuperBase> Optimise(CListe* source, const COptimisationRequest& request, bool showProgress = false)
{
    COptimisation optimisation(showProgress);
    optimisation.SetSource(source);
    return std::unique_ptr<CSuperBase>(optimisation.Run(request));
}

// The reference order of the greedy script for the outline entities of the request's values.
struct Reference
{
    std::vector<std::pair<int32_t, int>> order; // source key, reversed
    // Length of the moves between entities: from the start point to the first start, then from one
    // entity's end to the next one's start. The lengths of the entities themselves are not
    // counted.
    double travel = 0.0;
};

Reference GreedyScript(CSuperBase& base, const COptimisationRequest& request)
{
    // The process id keeps test processes running side by side from overwriting each other's input
    // file.
    const std::string input = ::testing::TempDir() + "greedy_chain_" + std::to_string(getpid()) + ".txt";
    {
        // The inner block closes the stream before the script starts, so the file is fully
        // written. The classic locale guarantees a decimal point, and nine significant digits are
        // enough to restore a float exactly.
        std::ofstream out(input);
        out.imbue(std::locale::classic());
        out.precision(9);
        out << "start " << request.startX << ' ' << request.startY << "\norder";
        // The values go out in request order with repeats kept, so the script has to cope with
        // duplicates just as the optimiser does.
        for (int32_t value : request.criterionValues)
            out << ' ' << value;
        out << '\n';
        for (int32_t key = 1; key <= base.GetCount(); ++key)
        {
            CBdd* entity = base.GetEntityAt(key);
            if (entity->GetType() != des99::kTypeSegment)
                continue;
            const auto [a, b] = EndsOf(entity);
            // Segments are written whatever their line type, and the script picks out the
            // requested ones. The key identifies the entity when the answer is read back.
            out << "seg " << key << ' ' << int{entity->GetLineType()} << ' ' << a.x << ' ' << a.y << ' ' << b.x << ' '
                << b.y << '\n';
        }
    }
    std::string output;
    const int status =
        TestSupport::RunProcess({TestSupport::Python3(), JOV_TEST_DATA_DIR "/greedy_chain.py", input}, output);
    std::remove(input.c_str());
    EXPECT_EQ(status, 0) << "the greedy script did not run: " << output;
    Reference reference;
    std::istringstream in(output);
    in.imbue(std::locale::classic());
    std::string word;
    // The answer is read as pairs of key and reversed flag until the word "travel", which is
    // followed by the total and ends the reading.
    while (in >> word)
    {
        if (word == "travel")
        {
            in >> reference.travel;
            break;
        }
        int reversed = 0;
        in >> reversed;
        reference.order.emplace_back(std::stoi(word), reversed);
    }
    return reference;
}

TEST(ChainOptimisation, ByLineTypeFollowsTheGreedyReference)
{
    Source source;
    // The fixed seed makes runs repeatable. The exact points do not matter, because the script
    // works from the same entities as the optimiser.
    std::mt19937 random(87);
    std::uniform_real_distribution<float> coordinate(0.0f, 100.0f);
    auto randomPoint = [&] { return Point{coordinate(random), coordinate(random)}; };
    // Free entities of no requested value first and last; CUT and CREASE segments mixed; texts
    // and wood formats of both values.
    CBdd* axisFirst = source.Add(Segment({0, 0}, {1, 1}, LineTypes::Axis));
    CBdd* woodCrease = source.Add(WoodFormat(LineTypes::Crease));
    // Of the 24 segments, i = 0, 3, ... 21 gives 8 creases and the other 16 are cuts. With cutA
    // and cutB that makes 18 cuts and 8 creases, the 26 outline entities expected below.
    for (int i = 0; i < 24; ++i)
        source.Add(Segment(randomPoint(), randomPoint(), i % 3 == 0 ? LineTypes::Crease : LineTypes::Cut));
    CBdd* textCut = source.Add(Text(LineTypes::Cut));
    CBdd* woodCut = source.Add(WoodFormat(LineTypes::Cut));
    CBdd* textCrease = source.Add(Text(LineTypes::Crease));
    CBdd* cutA = source.Add(Segment(randomPoint(), randomPoint()));
    CBdd* cutB = source.Add(Segment(randomPoint(), randomPoint()));
    CBdd* axisLast = source.Add(Segment({5, 5}, {6, 6}, LineTypes::Axis));
    // Associations between copied entities follow the copies; those naming an entity not copied
    // are dropped, and an entity not copied gives its list to nobody.
    cutA->GetAssoList().Add(2, cutB);
    // Axis is not among the requested values, so axisFirst is not copied and this association must
    // disappear, leaving one in the copy of cutA.
    cutA->GetAssoList().Add(2, axisFirst);
    axisLast->GetAssoList().Add(2, cutA);
    textCut->GetAssoList().Add(3, cutB);

    COptimisationRequest request;
    request.startX = 50.0f;
    request.startY = -10.0f;
    request.criterionKind = 1;
    // Cut is named twice on purpose: the counts below hold only if the second mention adds no
    // further copies.
    request.criterionValues = {LineTypes::Cut, LineTypes::Crease, LineTypes::Cut};
    const Reference reference = GreedyScript(source.base, request);
    ASSERT_EQ(reference.order.size(), 26u);

    std::unique_ptr<CSuperBase> result = Optimise(source.List(), request);
    ASSERT_TRUE(result);
    // Chains of CUT, its text, chains of CREASE, its text, then both wood formats in source order.
    ASSERT_EQ(result->GetCount(), 26 + 2 + 2);
    std::map<const CBdd*, int32_t> keyOf;
    for (int32_t key = 1; key <= source.base.GetCount(); ++key)
        keyOf[source.base.GetEntityAt(key)] = key;
    Point here{request.startX, request.startY};
    double travel = 0.0;
    int32_t at = 1;
    for (std::size_t i = 0; i < reference.order.size(); ++i, ++at)
    {
        // The 18 cuts fill positions 1 to 18, so the CUT text stands at 19 and the creases follow
        // from 20. The position in the result therefore runs one ahead of the reference index from
        // here on.
        if (i == 18)
        {
            EXPECT_EQ(result->GetEntityAt(at)->GetType(), des99::kTypeText) << "the CUT text after the CUT chain";
            ++at;
        }
        CBdd* copy = result->GetEntityAt(at);
        CBdd* original = source.base.GetEntityAt(reference.order[i].first);
        const auto [s, e] = EndsOf(copy);
        const auto [os, oe] = EndsOf(original);
        const bool reversed = reference.order[i].second != 0;
        // Segments are built from centre, angle and half length, so their ends carry rounding and
        // are compared within a tolerance. A reversed entity must start where the original ended.
        EXPECT_LT(Gap(s, reversed ? oe : os), 1e-3f) << "entity " << i;
        EXPECT_LT(Gap(e, reversed ? os : oe), 1e-3f) << "entity " << i;
        travel += Gap(here, s);
        here = e;
    }
    EXPECT_NEAR(travel, reference.travel, 1e-2);
    EXPECT_EQ(result->GetEntityAt(at++)->GetType(), des99::kTypeText);
    // The crease format has source key 2 and the cut format key 28, so crease comes first here
    // although Cut leads the requested values.
    EXPECT_EQ(result->GetEntityAt(at++)->GetLineType(), LineTypes::Crease) << "wood formats in source order";
    EXPECT_EQ(result->GetEntityAt(at++)->GetLineType(), LineTypes::Cut);
    (void)woodCrease;
    (void)woodCut;
    (void)textCrease;

    // Associations: find the copies by their owner.
    CBdd* copyA = nullptr;
    CBdd* copyB = nullptr;
    CBdd* copyText = nullptr;
    for (int32_t key = 1; key <= result->GetCount(); ++key)
    {
        CBdd* copy = result->GetEntityAt(key);
        EXPECT_EQ(copy->GetOwner(), result.get());
        // Among the copied segments only cutA was given associations, so a list that is not empty
        // identifies its copy wherever the chain has placed it.
        if (copy->GetAssoList().GetCount() != 0 && copy->GetType() == des99::kTypeSegment)
            copyA = copy;
        if (copy->GetType() == des99::kTypeText && copy->GetAssoList().GetCount() != 0)
            copyText = copy;
    }
    ASSERT_NE(copyA, nullptr);
    ASSERT_EQ(copyA->GetAssoList().GetCount(), 1);
    copyB = copyA->GetAssoList().GetTargetAt(1);
    EXPECT_EQ(copyB->GetOwner(), result.get());
    const auto [bs, be] = EndsOf(copyB);
    const auto [os, oe] = EndsOf(cutB);
    // The chain may have turned cutB round, so its copy is accepted in either direction.
    EXPECT_TRUE((Gap(bs, os) < 1e-3f && Gap(be, oe) < 1e-3f) || (Gap(bs, oe) < 1e-3f && Gap(be, os) < 1e-3f));
    ASSERT_NE(copyText, nullptr);
    ASSERT_EQ(copyText->GetAssoList().GetCount(), 1);
    // Both associations must lead to the same copy, which shows that targets are mapped to the new
    // entities and not copied again for each association.
    EXPECT_EQ(copyText->GetAssoList().GetTargetAt(1), copyB);
    EXPECT_EQ(copyText->GetAssoList().GetKindAt(1), 3);
}

TEST(ChainOptimisation, EqualDistancesReverseAndAPartOfADatabaseIsOrdered)
{
    // Source numbers far above the list's count: the list holds the last three of 1200.
    Source source;
    // The axis fillers take keys 1 to 1197, so the three listed entities have keys 1198 to 1200
    // while their places in the list are 1 to 3. Code that mixed up the two numberings would fail
    // here.
    for (int i = 0; i < 1197; ++i)
        source.Add(Segment({0, 0}, {1, 0}, LineTypes::Axis));
    CBdd* level = source.Add(Segment({-5, 1}, {5, 1})); // both ends as far from the start
    source.Add(Segment({5, 3}, {20, 3}));
    source.Add(Segment({30, 3}, {21, 3}));
    CListe part;
    for (int32_t key = 1198; key <= 1200; ++key)
        part.AddReference(source.base.GetEntityAt(key));
    COptimisationRequest request;
    request.criterionKind = 1;
    request.criterionValues = {LineTypes::Cut};
    std::unique_ptr<CSuperBase> result = Optimise(&part, request);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetCount(), 3);
    // Starting at (5, 1), the first segment ends at (-5, 1). From there (5, 3) is about 10.2 away
    // and (21, 3) about 26.1, so the second segment keeps its direction and ends at (20, 3). The
    // third then starts at (21, 3), 1 away, and not at (30, 3), 10 away.
    EXPECT_FLOAT_EQ(EndsOf(result->GetEntityAt(1)).first.x, 5.0f) << "reversed at equal distances";
    EXPECT_NEAR(EndsOf(result->GetEntityAt(2)).first.x, 5.0f, 1e-4) << "the nearest to (-5, 1) is (5, 3)";
    EXPECT_NEAR(EndsOf(result->GetEntityAt(3)).first.x, 21.0f, 1e-4) << "turned to start where the last ended";
    (void)level;

    // No source, an empty one, entities numbered by no database: nothing.
    EXPECT_FALSE(Optimise(nullptr, request));
    CListe empty;
    EXPECT_FALSE(Optimise(&empty, request));
    // This segment belongs to no database, so the unique_ptr owns it. The list that refers to it
    // is declared later and is therefore destroyed first.
    std::unique_ptr<CBdd> loose(Segment({0, 0}, {1, 0}));
    CListe unnumbered;
    unnumbered.AddReference(loose.get());
    EXPECT_FALSE(Optimise(&unnumbered, request));
}

// Two profiles: a square stored head to tail with its first side turned, a triangle with its
// middle side turned; one free segment.
struct Profiles : Source
{
    CBddProfil* square = nullptr;
    CBddProfil* triangle = nullptr;
    CBdd* free = nullptr;
    std::vector<CBdd*> squareSides;
    std::vector<CBdd*> triangleSides;

    Profiles()
    {
        free = Add(Segment({50, 50}, {60, 50}));
        // A braced list is evaluated from left to right, so the sides get their keys in the order
        // written: 2 to 5 for the square, 6 to 8 for the triangle, after the free segment with key
        // 1.
        squareSides = {Add(Segment({0, 10}, {0, 0})), Add(Segment({0, 10}, {10, 10})), Add(Segment({10, 10}, {10, 0})),
                       Add(Segment({10, 0}, {0, 0}))};
        triangleSides = {Add(Segment({20, 0}, {30, 0})), Add(Segment({25, 8}, {30, 0})),
                         Add(Segment({25, 8}, {20, 0}))};
        square = static_cast<CBddProfil*>(Add(new CBddProfil));
        triangle = static_cast<CBddProfil*>(Add(new CBddProfil));
        for (CBdd* side : squareSides)
        {
            // Profile and side refer to each other, and both directions must be found again
            // between the copies.
            square->GetAssoList().Add(1, side);
            side->GetAssoList().Add(1, square);
        }
        for (CBdd* side : triangleSides)
        {
            triangle->GetAssoList().Add(1, side);
            side->GetAssoList().Add(1, triangle);
        }
    }
};

TEST(ChainOptimisation, ByProfileJoinsMembersHeadToTail)
{
    for (int32_t freeLast : {0, 1})
    {
        Profiles drawing;
        COptimisationRequest request;
        request.criterionKind = 0;
        request.freeLast = freeLast;
        std::unique_ptr<CSuperBase> result = Optimise(drawing.List(), request);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->GetCount(), 10);
        // A profile's copy follows its members, so the square takes four places plus one and the
        // triangle starts five later. With the free segment first, the sides are at 2 to 5 and 7
        // to 9 and the profiles at 6 and 10; with it last, everything moves down by one and the
        // segment is at 10.
        const int32_t first = freeLast ? 1 : 2;
        EXPECT_NEAR(EndsOf(result->GetEntityAt(freeLast ? 10 : 1)).first.x, 50.0f, 1e-4);
        for (const auto& [from, count] : std::vector<std::pair<int32_t, int32_t>>{{first, 4}, {first + 5, 3}})
        {
            for (int32_t k = 0; k + 1 < count; ++k)
                EXPECT_LT(
                    Gap(EndsOf(result->GetEntityAt(from + k)).second, EndsOf(result->GetEntityAt(from + k + 1)).first),
                    0.1f)
                    << "member " << k << " of the profile at " << from;
            CBdd* profile = result->GetEntityAt(from + count);
            ASSERT_EQ(profile->GetType(), des99::kTypeProfile);
            ASSERT_EQ(profile->GetAssoList().GetCount(), count);
            for (int32_t k = 0; k < count; ++k)
            {
                // Association indices start at 1, and the profile must list its members in the
                // order in which they were chained.
                EXPECT_EQ(profile->GetAssoList().GetTargetAt(k + 1), result->GetEntityAt(from + k));
                EXPECT_EQ(result->GetEntityAt(from + k)->GetAssoList().GetTargetAt(1), profile);
            }
        }
        // The square's first side turned to meet the second, the rest unchanged.
        EXPECT_NEAR(EndsOf(result->GetEntityAt(first)).first.y, 0.0f, 1e-4);
        EXPECT_NEAR(EndsOf(result->GetEntityAt(first + 2)).first.x, 10.0f, 1e-4);
    }
}

TEST(ChainOptimisation, AnEntityInTwoProfilesFailsWithItsMessage)
{
    TestSupport::MessageRecorder boxes;
    Profiles drawing;
    // The first side of the square now names both profiles, and the run must fail because of it.
    // The failure itself does not depend on the progress flag; only the message does.
    drawing.squareSides[0]->GetAssoList().Add(1, drawing.triangle);
    COptimisationRequest request;
    EXPECT_FALSE(Optimise(drawing.List(), request, false));
    EXPECT_TRUE(boxes.boxes.empty()) << "no dialog, no message";
    EXPECT_FALSE(Optimise(drawing.List(), request, true));
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{LanguageLibrary::GetText(222)});
}

// A window that reports Cancel at its n-th question and counts how many stay open.
struct CancellingWindow : CProgressDlg
{
    // The optimiser creates and destroys the window itself, so the test cannot reach the object.
    // The counters and the title are static to remain readable after the window is gone.
    static inline int open = 0;
    static inline int cancelAt = 0;
    static inline int asked = 0;
    static inline int steps = 0;
    static inline std::string title;
    CancellingWindow() { ++open; }
    ~CancellingWindow() override { --open; }
    void Refresh() override { title = GetTitle(); }
    void PumpEvents() override { ++steps; }
    // Answers yes from the cancelAt-th question onwards: 1 cancels at the first question, 3 after
    // two refusals. 1000 is more than these small drawings ask, so that run completes.
    bool CancelPressed() override { return ++asked >= cancelAt; }
    static std::unique_ptr<CProgressDlg> Make() { return std::make_unique<CancellingWindow>(); }
};

TEST(ChainOptimisation, CancelLeavesNothing)
{
    // The maker is shared by the whole process and is reset at the end of this test;
    // ProgressDialog below expects that no window can be made.
    CProgressDlg::SetWindowMaker(&CancellingWindow::Make);
    for (int32_t kind : {0, 1})
        for (int cancelAt : {1, 3, 1000})
        {
            // The counters start afresh for each run, but open does not, so a window left behind
            // by an earlier run would still show.
            CancellingWindow::asked = 0;
            CancellingWindow::steps = 0;
            CancellingWindow::cancelAt = cancelAt;
            Profiles drawing;
            drawing.Add(Text(LineTypes::Cut));
            COptimisationRequest request;
            request.criterionKind = kind;
            request.criterionValues = {LineTypes::Cut};
            // The optimiser is used directly, not through Optimise, because GetResult is compared
            // with the returned pointer afterwards. Both are null after a cancelled run.
            COptimisation optimisation(true);
            optimisation.SetSource(drawing.List());
            std::unique_ptr<CSuperBase> result(optimisation.Run(request));
            EXPECT_EQ(result != nullptr, cancelAt == 1000) << kind << " " << cancelAt;
            EXPECT_EQ(optimisation.GetResult(), result.get());
            EXPECT_EQ(CancellingWindow::open, 0) << "the dialog is closed";
            if (result)
            {
                EXPECT_EQ(CancellingWindow::title, LanguageLibrary::GetText(216));
                EXPECT_GT(CancellingWindow::steps, 0);
            }
        }
    CProgressDlg::SetWindowMaker(nullptr);
}

TEST(ProgressDialog, WithoutAWindowNothingIsShownAndCancelIsNeverPressed)
{
    CProgressDlg progress;
    progress.SetTitle("t");
    progress.SetRange(10, 20);
    progress.SetStep(4);
    EXPECT_FALSE(progress.Create());
    EXPECT_FALSE(progress.IsShown());
    // Steps of 4 from 10 give 14 and 18; the next would be 22 and is held at the upper limit of
    // 20, where further steps change nothing.
    for (int32_t expected : {14, 18, 20, 20})
    {
        progress.StepIt();
        EXPECT_EQ(progress.GetPosition(), expected);
    }
    EXPECT_EQ(progress.GetPercent(), 100);
    EXPECT_FALSE(progress.CheckCancelButton());
    // An upper limit below the lower one is raised to it, giving the empty range 5 to 5, which
    // must report 100 percent.
    progress.SetRange(5, 1);
    EXPECT_EQ(progress.GetHigh(), 5);
    EXPECT_EQ(progress.GetPercent(), 100);
}
} // namespace
