// Die-board formats turned into their frames of cut segments, asked one by one or all at once,
// and the refresh of sub-drawings and technical sheets from their files.
#include "InputLoopFixture.h"
#include "NativeDrawingFixture.h"

#include <Operations/DieBoardFrames.h>
#include <Operations/SubDrawingRefresh.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Database/CBddSeg.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Framework/CWnd.h>
#include <Output/CEG.h>
#include <TestSupport/MessageRecorder.h>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
CBddBoisImpose* Format(float x, float y, float width, float height)
{
    return new CBddBoisImpose(x, y, width, height, 0, 0, 0, 0, 0, 0, CListAsso(), 1, LineTypes::Crease, 3);
}

std::vector<const CBdd*> Segments(CSuperBase& base)
{
    std::vector<const CBdd*> segments;
    for (int32_t i = 1; i <= base.GetCount(); ++i)
        if (const CBdd* e = base.GetEntityAt(i); e && e->GetType() == 1)
            segments.push_back(e);
    return segments;
}

bool HasPiece(const std::vector<const CBdd*>& segments, float angle, float fixed, float from, float to)
{
    for (const CBdd* s : segments)
    {
        const bool horizontal = angle == 0.0f || angle == 180.0f;
        const float along = horizontal ? s->GetX() : s->GetY();
        const float across = horizontal ? s->GetY() : s->GetX();
        if (std::fabs(s->GetAngle() - angle) < 1e-3f && std::fabs(across - fixed) < 1e-3f &&
            std::fabs(along - s->GetRadius() - from) < 1e-3f && std::fabs(along + s->GetRadius() - to) < 1e-3f)
            return true;
    }
    return false;
}
} // namespace

// A format 400 by 300 at (0, 0): 40 segments on layer 255, group 1 and the format's line type,
// notches at a quarter, a half and three quarters of each side; the format erased and hidden.
TEST(DieBoardFrames, AutomaticConversionBuildsTheNotchedFrame)
{
    CSuperBase base;
    CBddBoisImpose* format = Format(0, 0, 400, 300);
    base.AddEntity(format);
    EXPECT_EQ(GestBddBoisVersCoupesAuto(&base), 1);
    EXPECT_TRUE(format->IsErased());
    EXPECT_TRUE(format->IsHidden());
    const std::vector<const CBdd*> segments = Segments(base);
    ASSERT_EQ(segments.size(), 40u);
    for (const CBdd* s : segments)
    {
        EXPECT_EQ(s->GetLayer(), 255);
        EXPECT_EQ(s->GetGroup(), 1);
        EXPECT_EQ(s->GetLineType(), LineTypes::Crease);
    }
    EXPECT_TRUE(HasPiece(segments, 0, 0, 0, 98.75f));
    EXPECT_TRUE(HasPiece(segments, 0, 0, 301.25f, 400));
    EXPECT_TRUE(HasPiece(segments, 0, 0, 101.25f, 198.75f));
    // The right side's notches at 75, 150 and 225: the pieces stop 1.25 short of them.
    EXPECT_TRUE(HasPiece(segments, 90, 400, 76.25f, 148.75f));
    EXPECT_TRUE(HasPiece(segments, 90, 400, 151.25f, 223.75f));
    // Converted formats are passed over the next time.
    EXPECT_EQ(GestBddBoisVersCoupesAuto(&base), 0);
    EXPECT_EQ(Segments(base).size(), 40u);
}

// Each format is asked about: No leaves it, Yes replaces it in the engine's current group.
TEST(DieBoardFrames, EachFormatIsAskedAbout)
{
    CSuperBase base;
    CBddBoisImpose* kept = Format(0, 0, 100, 100);
    CBddBoisImpose* replaced = Format(200, 0, 100, 100);
    base.AddEntity(kept);
    base.AddEntity(replaced);
    CWnd view;
    CEG engine;
    engine.SetCurrentGroup(7);
    TestSupport::MessageRecorder answers({IDNO, IDYES}, IDNO);
    EXPECT_EQ(GestBddBoisVersCoupes(&view, &engine, &base), 1);
    EXPECT_EQ(answers.Texts().size(), 2u);
    EXPECT_FALSE(kept->IsErased());
    EXPECT_TRUE(replaced->IsErased());
    const std::vector<const CBdd*> segments = Segments(base);
    ASSERT_EQ(segments.size(), 40u);
    EXPECT_EQ(segments.front()->GetGroup(), 7);
    EXPECT_TRUE(HasPiece(segments, 0, 0, 200, 223.75f));
    TestSupport::MessageRecorder none({IDNO}, IDNO);
    EXPECT_EQ(GestBddBoisVersCoupes(&view, &engine, &base), 0);
    EXPECT_EQ(GestBddBoisVersCoupes(nullptr, &engine, &base), 0);
    EXPECT_EQ(GestBddBoisVersCoupes(&view, nullptr, &base), 0);
    EXPECT_EQ(GestBddBoisVersCoupesAuto(nullptr), 0);
}

namespace
{
class SubDrawingRefresh : public NativeDrawingTest
{
protected:
    // A drawing of one segment saved under name, and a sub-drawing referring to it, still empty.
    CBddSousDessin* Referring(const std::string& name, bool sheet)
    {
        CSuperBase part;
        part.AddEntity(new CBddSeg(10, 5, 0, 5, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1));
        const std::string path = PathOf(name);
        EXPECT_EQ(Save(part, path), 1);
        auto* sub = new CBddSousDessin(0, 0, 0, 1, 1, path, new CSuperBase, 0, CListAsso(), 1, LineTypes::Cut, 0);
        sub->SetTechnicalSheet(sheet ? 1 : 0);
        base.AddEntity(sub);
        return sub;
    }
    CBddQuestionnaire* LinkedQuestionnaire(CBddSousDessin* sheet)
    {
        auto* questionnaire = new CBddQuestionnaire();
        base.AddEntity(questionnaire);
        sheet->GetAssoList().Add(5, questionnaire);
        return questionnaire;
    }

    CSuperBase base;
    CWnd view;
    CEG engine;
};
} // namespace

// The sheet with a questionnaire is regenerated after Yes; No or no such sheet changes nothing.
TEST_F(SubDrawingRefresh, TechnicalSheetIsReloadedAfterTheQuestion)
{
    CBddSousDessin* lone = Referring("lone.des", true);
    {
        TestSupport::MessageRecorder answers({IDYES}, IDNO);
        EXPECT_EQ(GestBddRegenereFT(&view, &engine, &base), 0) << "a sheet without questionnaire";
        EXPECT_TRUE(answers.Texts().empty());
    }
    CBddSousDessin* sheet = Referring("sheet.des", true);
    LinkedQuestionnaire(sheet);
    {
        TestSupport::MessageRecorder answers({IDNO}, IDNO);
        EXPECT_EQ(GestBddRegenereFT(&view, &engine, &base), 0);
        EXPECT_EQ(sheet->GetBase()->GetCount(), 0);
    }
    TestSupport::MessageRecorder answers({IDYES}, IDNO);
    EXPECT_EQ(GestBddRegenereFT(&view, &engine, &base), 1);
    EXPECT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(sheet->GetBase()->GetCount(), 1);
    EXPECT_EQ(lone->GetBase()->GetCount(), 0);
    EXPECT_EQ(GestBddRegenereFT(nullptr, &engine, &base), 0);
}

// Regenerating all reloads plain sub-drawings, regenerates the sheets with a questionnaire that
// the user accepts and leaves the other sheets; it answers 0.
TEST_F(SubDrawingRefresh, RegeneratingAllReloadsEverySubDrawing)
{
    CBddSousDessin* plain = Referring("plain.des", false);
    CBddSousDessin* lone = Referring("lone.des", true);
    CBddSousDessin* sheet = Referring("sheet.des", true);
    LinkedQuestionnaire(sheet);
    CBddSousDessin* erased = Referring("erased.des", false);
    erased->SetErased(1, 0);
    TestSupport::MessageRecorder answers({IDYES}, IDNO);
    EXPECT_EQ(GestBddRegenereTout(&view, &engine, &base), 0);
    EXPECT_EQ(answers.Texts().size(), 1u);
    EXPECT_EQ(plain->GetBase()->GetCount(), 1);
    EXPECT_EQ(sheet->GetBase()->GetCount(), 1);
    EXPECT_EQ(lone->GetBase()->GetCount(), 0);
    EXPECT_EQ(erased->GetBase()->GetCount(), 0);
}

namespace
{
class SubDrawingReload : public SubDrawingRefresh, public InputLoopFixture
{
protected:
    SelectionSettingsGuard attached{&base};
};
} // namespace

// A picked sub-drawing takes what its file now holds; the picks go on until a cancel, which
// answers 1; picking a technical sheet ends with 0 and reloads nothing.
TEST_F(SubDrawingReload, PickedSubDrawingsTakeTheirFileAnew)
{
    CBddSousDessin* sub = Referring("part.des", false);
    ASSERT_EQ(sub->LoadContents(1), 1);
    CSuperBase changed;
    changed.AddEntity(new CBddSeg(60, 50, 0, 5, 0, CListAsso(), 1, LineTypes::Cut, 0, -1, -1));
    ASSERT_EQ(Save(changed, PathOf("part.des")), 1);
    const auto reload = [&] {
        return GestBddRechargeSsDessins(InputLoopFixture::view.get(), &(InputLoopFixture::engine), &base);
    };
    EXPECT_EQ(Drive({{10, 5}}, reload), 1);
    ASSERT_EQ(sub->GetBase()->GetCount(), 1);
    EXPECT_FLOAT_EQ(sub->GetBase()->GetEntityAt(1)->GetX(), 60.0f);
    sub->SetTechnicalSheet(1);
    ASSERT_EQ(Save(changed, PathOf("part.des")), 1);
    EXPECT_EQ(Drive({{60, 50}}, reload), 0);
    EXPECT_EQ(GestBddRechargeSsDessins(InputLoopFixture::view.get(), nullptr, &base), 0);
}
