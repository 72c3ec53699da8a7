// Merge, paste, the technical sheet's fitting and removal, and the questions of title-block texts;
// the moves are answered by scripted clicks on an offscreen view.
#include "InputLoopFixture.h"
#include "NativeDrawingFixture.h"

#include <Compound/CBddQuestionnaire.h>
#include <Compound/CBddSousDessin.h>
#include <Compound/CBddSurfUtile.h>
#include <Edit/TechnicalSheetRemoval.h>
#include <Files/DrawingInsertion.h>
#include <Compound/TextVariables.h>
#include <Services/LanguageLibrary.h>
#include <Services/Pathes.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include <set>

namespace
{
const CListAsso kNone;

CBddSeg* Seg(float x, float y, float angle, float half)
{
    return new CBddSeg(x, y, angle, half, 0, kNone, 1, LineTypes::Cut, 2, -1, -1);
}

// A technical sheet at the origin, scale 1, whose useful area is width by height from (ux, uy).
CBddSousDessin* Sheet(float ux, float uy, float width, float height)
{
    auto* contents = new CSuperBase;
    contents->AddEntity(new CBddSurfUtile(ux, uy, width, height, 1, kNone, 1, LineTypes::Axis, 0));
    contents->AddEntity(Seg(ux + width / 2, uy, 0, width / 2));
    auto* sheet = new CBddSousDessin(0, 0, 0, 1, 1, "sheet.des", contents, 0, kNone, 1, LineTypes::Cut, 0);
    sheet->SetTechnicalSheet(1);
    return sheet;
}

class DrawingInsertion : public InputLoopFixture, public NativeDrawingTest
{
protected:
    // A drawing of every kind the merge and the paste choose among, saved under path.
    void SaveMixedDrawing(const std::string& path)
    {
        CSuperBase db;
        db.AddEntity(Seg(10, 10, 0, 5));                                                                   // 1
        db.AddEntity(new CBddPoint(20, 20, 0, 1, 0, kNone, 1, LineTypes::Cut, 0));                         // 2
        db.AddEntity(new CBddArc(30, 30, 0, 5, 0, kNone, 1, LineTypes::Cut, 0, -1, -1, 90));               // 5
        db.AddEntity(new CBddEllipse(90, 0, 0.5f, 40, 40, 0, 6, 0, kNone, 1, LineTypes::Cut, 0));          // 8
        db.AddEntity(new CBddText(5, 5, 0, 3, 0, kNone, 1, LineTypes::Cut, 0, 0, 1, 0, "t", "", 400, 0));  // 34
        db.AddEntity(new CBddTextCartouche(5, 9, 0, 3, 0, kNone, 1, 1, 0, 0, 1, 0, "Client", "", 400, 0)); // 35
        db.AddEntity(SampleEntity(des99::kTypeBezier).release());                                          // 7
        db.AddEntity(SampleEntity(des99::kTypeDimDistance).release());                                     // 25
        db.AddEntity(SampleEntity(des99::kTypeHatch).release());                                           // 49
        db.AddEntity(SampleEntity(des99::kTypeSubDrawing).release());                                      // 1001
        ASSERT_EQ(Save(db, path), 1);
    }

    std::multiset<int32_t> TypesOf(CSuperBase& db)
    {
        std::multiset<int32_t> types;
        for (int32_t key = 1; key <= db.GetCount(); ++key)
            types.insert(db.GetEntityAt(key)->GetType());
        return types;
    }

    CSuperBase drawing;
};
} // namespace

// The question is what stands before the first "|"; the default answer follows it, its text
// variables replaced, unless "|P" keeps it as written.
TEST_F(DrawingInsertion, QuestionsAndDefaultAnswers)
{
    GetTextVariableContext().userName = "Marie";
    struct Case
    {
        const char* text;
        const char* question;
        const char* answer;
    };
    const Case cases[] = {
        {"Designer|&u", "Designer", "Marie"},
        {"Designer|&u|P", "Designer", "&u"},
        {"Designer|P", "Designer", ""},
        {"Designer", "Designer", ""},
        {"|&u", "", "Marie"},
    };
    for (const Case& c : cases)
    {
        const QuestionText q = SplitQuestionText(c.text);
        EXPECT_EQ(q.question, c.question) << c.text;
        EXPECT_EQ(q.defaultAnswer, c.answer) << c.text;
    }
    GetTextVariableContext().userName.clear();
}

// A useful area of 100 by 50 around a drawing of 300 by 100 scales the sheet by 3, the corners
// aligned or the middles.
TEST_F(DrawingInsertion, FitsTheTechnicalSheet)
{
    struct Case
    {
        const char* mode;
        float x, y; // where the sheet's insertion point lands
    };
    // The drawing spans (0, 0) - (300, 100); the useful area starts at (10, 20) in the sheet.
    // Mode "1": the middle of the drawing (150, 50) less the middle of the area (60, 45) times 3.
    const Case cases[] = {{"0", -30, -60}, {"1", -30, -85}};
    for (const Case& c : cases)
    {
        profile.WriteProfileString("FILES", "CadrageFT", c.mode);
        CSuperBase db;
        db.AddEntity(Seg(150, 0, 0, 150));
        db.AddEntity(Seg(0, 50, 90, 50));
        auto* sheet = Sheet(10, 20, 100, 50);
        db.AddEntity(sheet);
        ASSERT_EQ(FitTechnicalSheet(&engine, &db), 1);
        EXPECT_FLOAT_EQ(sheet->GetScale(), 3.0f) << c.mode;
        EXPECT_NEAR(sheet->GetX(), c.x, 1e-3) << c.mode;
        EXPECT_NEAR(sheet->GetY(), c.y, 1e-3) << c.mode;
    }
}

// A sheet without a useful surface, or with one of no size, is refused with message 150 and its
// path.
TEST_F(DrawingInsertion, SheetWithoutUsableAreaIsRefused)
{
    const float sizes[][2] = {{0, 50}, {100, 0}};
    for (const auto& size : sizes)
    {
        CSuperBase db;
        db.AddEntity(Seg(150, 0, 0, 150));
        db.AddEntity(Sheet(0, 0, size[0], size[1]));
        boxes.boxes.clear();
        EXPECT_EQ(FitTechnicalSheet(&engine, &db), 0);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, LanguageLibrary::GetText(150) + "sheet.des");
    }
}

// Removing the technical sheet: the questionnaire with its linked texts, then the title-block texts
// and the sheets; with ask, No to message 177 keeps all of them.
TEST_F(DrawingInsertion, RemovesTheTechnicalSheet)
{
    for (bool decline : {false, true})
    {
        CSuperBase db;
        auto* answer = new CBddText(0, 0, 0, 3, 0, kNone, 1, 1, 0, 0, 1, 0, "42", "", 400, 0);
        auto* questionnaire = new CBddQuestionnaire();
        CListAsso links;
        links.Add(1, answer);
        questionnaire->SetAssoList(links);
        auto* titleBlock = new CBddTextCartouche(0, 0, 0, 3, 0, kNone, 1, 1, 0, 0, 1, 0, "Q", "", 400, 0);
        auto* sheet = Sheet(0, 0, 10, 10);
        auto* plain = Seg(0, 0, 0, 1);
        for (CBdd* e : std::initializer_list<CBdd*>{answer, questionnaire, titleBlock, sheet, plain})
            db.AddEntity(e);
        int32_t result = 0;
        if (decline)
        {
            TestSupport::MessageRecorder no(IDNO);
            result = RefreshQuestionnaires(view.get(), &engine, &db, 1);
        }
        else
            result = RefreshQuestionnaires(view.get(), &engine, &db, 0);
        EXPECT_EQ(result, decline ? 0 : 1);
        for (CBdd* e : std::initializer_list<CBdd*>{answer, questionnaire, titleBlock, sheet})
            EXPECT_EQ(e->IsErased() != 0, !decline) << e->GetType();
        EXPECT_FALSE(plain->IsErased());
    }
}

// A merge brings the segments, points, arcs, Bezier chains and elliptic arcs only, in the chosen group, moved from
// the origin to the click; a paste brings its own list of kinds.
TEST_F(DrawingInsertion, MergeAndPasteKeepTheirKinds)
{
    const std::string path = PathOf("mixed.des");
    SaveMixedDrawing(path);
    Click(100, 150);
    ASSERT_EQ(MergeDrawingFile(view.get(), &engine, &drawing, 0, path, 7), 1);
    EXPECT_EQ(TypesOf(drawing), (std::multiset<int32_t>{1, 2, 5, 7, 8}));
    for (int32_t key = 1; key <= drawing.GetCount(); ++key)
        EXPECT_EQ(drawing.GetEntityAt(key)->GetGroup(), 7);
    const float tx = engine.DeviceToWorldX(100);
    EXPECT_NEAR(drawing.GetEntityAt(1)->GetX(), 10 + tx, 1e-3);

    const std::string folder = Pathes::GetTempDirectory();
    ASSERT_FALSE(folder.empty());
    SaveMixedDrawing(folder + "$Paste.des");
    CSuperBase pasted;
    Click(100, 150);
    ASSERT_EQ(PasteDrawing(view.get(), &engine, &pasted), 1);
    EXPECT_EQ(TypesOf(pasted), (std::multiset<int32_t>{1, 2, 5, 7, 8, 25, 34}));
    std::filesystem::remove(folder + "$Paste.des");

    // Cancelled, nothing is added.
    CSuperBase cancelled;
    Key(Qt::Key_Escape);
    EXPECT_EQ(MergeDrawingFile(view.get(), &engine, &cancelled, 0, path, 7), 0);
    EXPECT_EQ(cancelled.GetCount(), 0);
}

// A technical sheet inserted without the dialog: No to message 228 keeps the old questionnaire and
// its texts but still erases the old sheet and title-block texts; Yes takes over the old answers.
// The questions lose their "|" part, the answers are linked texts, and the sheet is fitted.
TEST_F(DrawingInsertion, InsertsATechnicalSheet)
{
    GetTextVariableContext().userName = "Marie";
    CSuperBase sheetDrawing;
    sheetDrawing.AddEntity(new CBddSurfUtile(10, 20, 100, 50, 0, kNone, 1, LineTypes::Axis, 0));
    sheetDrawing.AddEntity(new CBddTextCartouche(0, 0, 0, 3, 0, kNone, 1, 1, 0, 0, 1, 0, "Client|&u", "", 400, 0));
    sheetDrawing.AddEntity(new CBddTextCartouche(0, 5, 0, 3, 0, kNone, 1, 1, 0, 0, 1, 0, "Ref|&u|P", "", 400, 0));
    const std::string path = PathOf("sheet.des");
    ASSERT_EQ(Save(sheetDrawing, path), 1);

    for (bool reuse : {false, true})
    {
        CSuperBase target;
        target.AddEntity(Seg(150, 0, 0, 150));
        target.AddEntity(Seg(0, 50, 90, 50));
        auto* oldSheet = Sheet(0, 0, 10, 10);
        auto* oldTitle = new CBddTextCartouche(0, 0, 0, 3, 0, kNone, 1, 1, 0, 0, 1, 0, "T", "", 400, 0);
        auto* oldAnswer = new CBddText(0, 0, 0, 3, 0, kNone, 1, 1, 0, 0, 1, 0, "ACME", "", 400, 0);
        auto* oldQuestions = new CBddQuestionnaire();
        oldQuestions->SetCount(1);
        oldQuestions->SetQuestion(1, "client|x", -1);
        oldQuestions->SetAnswer(1, "ACME");
        CListAsso links;
        links.Add(1, oldAnswer);
        oldQuestions->SetAssoList(links);
        for (CBdd* e : std::initializer_list<CBdd*>{oldSheet, oldTitle, oldAnswer, oldQuestions})
            target.AddEntity(e);
        const int32_t before = target.GetCount();
        boxes.boxes.clear();
        if (reuse)
            ASSERT_EQ(InsertDrawingFile(view.get(), &engine, &target, -2, path, ""), 1);
        else
        {
            TestSupport::MessageRecorder no(IDNO);
            ASSERT_EQ(InsertDrawingFile(view.get(), &engine, &target, -2, path, ""), 1);
        }
        EXPECT_TRUE(oldSheet->IsErased());
        EXPECT_TRUE(oldTitle->IsErased());
        EXPECT_EQ(oldQuestions->IsErased() != 0, reuse);
        EXPECT_EQ(oldAnswer->IsErased() != 0, reuse);
        // The sheet, its questionnaire and two answer texts.
        ASSERT_EQ(target.GetCount(), before + 4);
        auto* sheet = dynamic_cast<CBddSousDessin*>(target.GetEntityAt(before + 1));
        auto* questions = dynamic_cast<CBddQuestionnaire*>(target.GetEntityAt(before + 2));
        ASSERT_NE(sheet, nullptr);
        ASSERT_NE(questions, nullptr);
        EXPECT_TRUE(sheet->IsTechnicalSheet());
        EXPECT_FLOAT_EQ(sheet->GetScale(), 3.0f);
        ASSERT_EQ(questions->GetCount(), 2);
        EXPECT_EQ(questions->GetQuestion(1), "Client");
        EXPECT_EQ(questions->GetQuestion(2), "Ref");
        EXPECT_EQ(questions->GetAnswer(1), reuse ? "ACME" : "Marie");
        EXPECT_EQ(questions->GetAnswer(2), "&u");
        EXPECT_EQ(target.GetEntityAt(before + 3)->GetType(), des99::kTypeText);
        EXPECT_EQ(target.GetEntityAt(before + 3)->GetGroup(), 0);
    }
    GetTextVariableContext().userName.clear();
}

namespace
{
// The questionnaire dialog as a test gives it: records the questions and answers in turn.
class QuestionnaireAnswers : public ScriptedPrompts
{
public:
    bool AskQuestionnaire(CWnd*, CBddQuestionnaire& questionnaire) override
    {
        for (int32_t i = 1; i <= questionnaire.GetCount(); ++i)
        {
            shown.push_back(questionnaire.GetQuestion(i));
            questionnaire.SetAnswer(i, "A" + std::to_string(i));
        }
        return true;
    }
    bool AskOpenFile(CWnd*, const std::string& filter, const std::string& folder, const std::string& extension,
                     std::string& path) override
    {
        asked.push_back({filter, folder, extension});
        if (file.empty())
            return false;
        path = file;
        return true;
    }
    std::vector<std::string> shown;
    std::string file;
    std::vector<std::vector<std::string>> asked;
};
} // namespace

// A drawing (no technical sheet) with three title-block texts shows the dialog with the three
// questions alone; its texts become plain texts holding the answers, and the sub-drawing follows
// the move to the click.
TEST_F(DrawingInsertion, InsertsADrawingWithItsQuestions)
{
    CSuperBase part;
    part.AddEntity(Seg(10, 0, 0, 10));
    for (const char* text : {"Width|100", "Height|&u", "Colour"})
        part.AddEntity(new CBddTextCartouche(0, 0, 0, 3, 0, kNone, 1, 1, 0, 0, 1, 0, text, "", 400, 0));
    const std::string path = PathOf("part.des");
    ASSERT_EQ(Save(part, path), 1);
    QuestionnaireAnswers answers;
    Click(100, 150);
    ASSERT_EQ(InsertDrawingFile(view.get(), &engine, &drawing, 2, path, ""), 1);
    EXPECT_EQ(answers.shown, (std::vector<std::string>{"Width", "Height", "Colour"}));
    ASSERT_EQ(drawing.GetCount(), 1);
    auto* sub = dynamic_cast<CBddSousDessin*>(drawing.GetEntityAt(1));
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->IsTechnicalSheet());
    EXPECT_NEAR(sub->GetX(), engine.DeviceToWorldX(100), 1e-3);
    CSuperBase* contents = sub->GetBase();
    // (10, 0) at scale 2, then moved with the sub-drawing.
    EXPECT_NEAR(contents->GetEntityAt(1)->GetX(), 20 + engine.DeviceToWorldX(100), 1e-3);
    for (int32_t i = 1; i <= 3; ++i)
    {
        auto* text = dynamic_cast<CBddTextCartouche*>(contents->GetEntityAt(1 + i));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->GetType(), des99::kTypeText);
        EXPECT_EQ(text->GetText(), "A" + std::to_string(i));
    }
    // Cancelled, nothing is inserted.
    CSuperBase cancelled;
    Key(Qt::Key_Escape);
    EXPECT_EQ(InsertDrawingFile(view.get(), &engine, &cancelled, 1, path, ""), 0);
    EXPECT_EQ(cancelled.GetCount(), 0);
}

// The dialogs ask for the file in the work folder (for a network folder, in the home folder), then
// for the group of a merge or the scale of an insertion; cancelling any of them inserts nothing.
TEST_F(DrawingInsertion, DialogsAskFileGroupAndScale)
{
    const std::string path = PathOf("mixed.des");
    SaveMixedDrawing(path);
    QuestionnaireAnswers prompts;
    profile.WriteProfileString("FILES", "REP TRAVAUX", "\\\\server\\work");
    EXPECT_EQ(MergeDrawingDialog(view.get(), &engine, &drawing, 0), 0); // no file chosen
    ASSERT_EQ(prompts.asked.size(), 1u);
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(prompts.asked[0], (std::vector<std::string>{LanguageLibrary::GetText(214), home, "des"}));
    profile.WriteProfileString("FILES", "REP TRAVAUX", dir.Path().string());
    prompts.file = path;
    prompts.values = {"4"};
    Click(100, 150);
    ASSERT_EQ(MergeDrawingDialog(view.get(), &engine, &drawing, 0), 1);
    EXPECT_EQ(prompts.asked[1][1], dir.Path().string());
    EXPECT_EQ(drawing.GetCount(), 5);
    EXPECT_EQ(drawing.GetEntityAt(1)->GetGroup(), 4);
    prompts.values = {"300"}; // no such group
    EXPECT_EQ(MergeDrawingDialog(view.get(), &engine, &drawing, 0), 0);

    CSuperBase inserted;
    prompts.values = {"2"};
    Click(100, 150);
    ASSERT_EQ(InsertDrawingDialog(view.get(), &engine, &inserted, 0, ""), 1);
    auto* sub = dynamic_cast<CBddSousDessin*>(inserted.GetEntityAt(1));
    ASSERT_NE(sub, nullptr);
    EXPECT_FLOAT_EQ(sub->GetScale(), 2.0f);
    prompts.values.clear(); // the scale is cancelled
    EXPECT_EQ(InsertDrawingDialog(view.get(), &engine, &inserted, 0, ""), 0);
    EXPECT_EQ(inserted.GetCount(), 1);
}
