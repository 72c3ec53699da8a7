/*
 * Exercises the exchange between a drawing and the XML mapping file beside it. The fixture opens a
 * new drawing under the path box.des, so imports read box.xml and exports write it in the test's
 * own folder. Import tests write the XML by hand, then look at the questionnaire's answers, the
 * document's mapping and archive formats, and the texts added for the bill of materials. Export
 * tests go the other way and read the file back, once with a second XML reader. Questions and
 * attributes meet through QuestionKey, whose rules are tested on their own at the end.
 */
#include <DocumentFixture.h>

#include <Compound/CBddQuestionnaire.h>
#include <Database/CBddText.h>
#include <Shell/XmlMapping.h>
#include <TestSupport/XmlLint.h>
#include <XmlDom/CXmlDocumentWrapper.h>
#include <XmlDom/CXmlNodeListWrapper.h>
#include <XmlDom/CXmlNodeWrapper.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace
{
class XmlMappingTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, which matters because the helpers
        // use the database without a null check.
        ASSERT_TRUE(doc->OnNewDocument());
        doc->SetPath(PathOf("box.des"));
    }

    // Questions are numbered from 1. The returned pointer is the entity held by the database, so a
    // test can read through it what an import has changed.
    CBddQuestionnaire* AddQuestionnaire(std::initializer_list<const char*> questions)
    {
        auto* questionnaire = new CBddQuestionnaire();
        questionnaire->SetCount(static_cast<int32_t>(questions.size()));
        int32_t i = 1;
        for (const char* question : questions)
            questionnaire->SetQuestion(i++, question, -1);
        doc->GetDatabase()->AddEntity(questionnaire);
        return questionnaire;
    }

    // The texts differ only in wording and y, the two things that the bill of materials tests
    // depend on.
    CBddText* AddText(const std::string& text, float y)
    {
        auto* entity =
            new CBddText(0.0f, y, 0.0f, 3.0f, 0, CListAsso(), 0, 2, 0, 0.0f, 0, 0, text, "Courier New", 400, 0);
        doc->GetDatabase()->AddEntity(entity);
        return entity;
    }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the import opens it.
    void WriteMapping(const std::string& xml) { std::ofstream(PathOf("box.xml"), std::ios::binary) << xml; }

    // The texts of the drawing, in key order.
    std::vector<std::pair<std::string, float>> Texts()
    {
        std::vector<std::pair<std::string, float>> texts;
        CSuperBase* base = doc->GetDatabase();
        // Keys run from 1 up to and including the count. The type is tested before the
        // static_cast, which checks nothing by itself.
        for (int32_t key = 1; key <= base->GetCount(); ++key)
            if (CBdd* entity = base->GetEntityAt(key); entity->GetType() == 34)
                texts.emplace_back(static_cast<CBddText*>(entity)->GetText(), entity->GetY());
        return texts;
    }
};

// A question is reduced to its key while an attribute's name is only lower-cased. "Length ?"
// becomes "length" and meets LENGTH, whereas the attribute "Width ?" stays "width ?" and misses
// the key "width".
TEST_F(XmlMappingTest, ImportMatchesKeysWithoutCaseAndKeepsTheValuesAsWritten)
{
    CBddQuestionnaire* questionnaire = AddQuestionnaire({"Length ?", "Width", "Colour ? ", "Board"});
    // An answer set beforehand makes the clearing visible: an answer still empty would look the
    // same whether cleared or skipped.
    questionnaire->SetAnswer(3, "old");
    WriteMapping(R"(<?xml version="1.0"?>
<any>
  <mapping>
    <attribute name="LENGTH" value="Red Box" readonly="TRUE"/>
    <attribute name="Width ?" value="12"/>
    <attribute name="colour" readonly="false"/>
    <attribute name="board" value="first"/>
    <attribute name="Board" VALUE="Kraft 350"/>
  </mapping>
  <archiving><format fileExtension="dxf"/><format fileExtension=""/><format fileExtension="pdf"/></archiving>
</any>)");
    EXPECT_TRUE(doc->ImportXmlMapping());
    EXPECT_EQ(questionnaire->GetAnswer(1), "Red Box"); // the case of the value is kept
    EXPECT_EQ(questionnaire->IsAnswerLocked(1), 1);
    EXPECT_EQ(questionnaire->GetAnswer(2), "") << "the name is only lower-cased, never cut at its '?'";
    EXPECT_EQ(questionnaire->GetAnswer(3), "") << "an attribute without a value clears the answer";
    EXPECT_EQ(questionnaire->IsAnswerLocked(3), 0);
    EXPECT_EQ(questionnaire->GetAnswer(4), "Kraft 350") << "a later attribute replaces, its value named in any case";
    const MappingMap& map = doc->GetMapping();
    // Asserted first because at() throws for a missing key. The entry exists although it has no
    // value, and that is what tells "clear the answer" from "not mentioned".
    ASSERT_EQ(map.count("colour"), 1u);
    EXPECT_FALSE(map.at("colour").hasValue);
    // The format with an empty extension is dropped and the others keep the order of the file.
    EXPECT_EQ(doc->GetArchiveFormats(), (std::vector<std::string>{"dxf", "pdf"}));
}

// The result tells whether a questionnaire could be filled, not whether the file was read: the
// mapping and the formats are there even when it is false.
TEST_F(XmlMappingTest, ImportWithoutQuestionnaireKeepsTheFileButAnswersFalse)
{
    WriteMapping(R"(<r><mapping><attribute name="a" value="1"/></mapping>
        <archiving><format fileExtension="cf2"/></archiving></r>)");
    EXPECT_FALSE(doc->ImportXmlMapping());
    EXPECT_EQ(doc->GetMapping().size(), 1u);
    EXPECT_EQ(doc->GetArchiveFormats(), std::vector<std::string>{"cf2"});
}

TEST_F(XmlMappingTest, MissingOrBrokenFileEmptiesTheMapping)
{
    // Old content is planted so that the test can see it go. The import empties the mapping before
    // it knows whether the file can be read.
    doc->GetMapping()["stale"] = MappingValue{"x", true, false};
    doc->GetArchiveFormats().push_back("dxf");
    EXPECT_FALSE(doc->ImportXmlMapping());
    EXPECT_TRUE(boxes.boxes.empty()) << "a missing file is no error";
    EXPECT_TRUE(doc->GetMapping().empty());

    doc->GetMapping()["stale"] = MappingValue{"x", true, false};
    WriteMapping("<r><mapping><attribute name='a'</mapping></r>");
    EXPECT_FALSE(doc->ImportXmlMapping());
    // Asserted because the next lines index the first box. The count also shows that the missing
    // file before added none.
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(PathOf("box.xml")), std::string::npos);
    // The style holds the buttons as well, so the icon bits are masked out before the comparison.
    EXPECT_EQ(boxes.boxes[0].style & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_TRUE(doc->GetMapping().empty());
    EXPECT_TRUE(doc->GetArchiveFormats().empty());
}

// An id already in the drawing is skipped even under another name. Heights advance by 10 for the
// lines really added: Tray at 0, Sleeve at 10 and the nameless one at 20, with no gap for the
// skipped lid.
TEST_F(XmlMappingTest, BillOfMaterialsAddsOnlyNewIdsOneUnderTheOther)
{
    AddText("0123456789/LID", 40.0f);
    WriteMapping(R"(<r><bomlist>
        <bomline id="1111111111" name="Tray"/>
        <bomline id="0123456789" name="Other lid"/>
        <bomline id="2222222222" name="Sleeve"/>
        <bomline id="3333333333" name=""/>
    </bomlist></r>)");
    // The result is not checked: without a questionnaire it is false, yet the texts are added.
    doc->ImportXmlMapping();
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[1], (std::pair<std::string, float>{"1111111111/Tray", 0.0f}));
    EXPECT_EQ(texts[2], (std::pair<std::string, float>{"2222222222/Sleeve", 10.0f}));
    EXPECT_EQ(texts[3], (std::pair<std::string, float>{"3333333333/", 20.0f}));
    // The lid drawn first has key 1, so key 2 is the first text added by the import.
    auto* added = static_cast<CBddText*>(doc->GetDatabase()->GetEntityAt(2));
    EXPECT_EQ(added->GetFontName(), "Courier New");
    EXPECT_FLOAT_EQ(added->GetRadius(), 3.0f);
    EXPECT_EQ(added->GetLineType(), 2);
}

// A text counts when it begins with ten digits; the name is what follows the slash, empty without
// one. The order is by rising y, so BASE at 10 comes before 5555555555 at 20 and LID at 30. Two
// rows may share an id.
TEST_F(XmlMappingTest, CollectTakesTenDigitTextsSortedByHeight)
{
    AddText("0123456789/LID", 30.0f);
    AddText("012345678X/Name", 0.0f);
    AddText("0123456789/BASE", 10.0f);
    AddText("5555555555", 20.0f);
    AddText("123456789", 5.0f);
    // At height 1 it would be the first row if erased entities were taken.
    AddText("9999999999/gone", 1.0f)->SetErased(1);
    // The row already present must vanish: the rows are replaced, not appended to.
    std::vector<BOMLine> rows{BOMLine("x", "y", 0)};
    doc->CollectBomTexts(rows);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].id, "0123456789");
    EXPECT_EQ(rows[0].name, "BASE");
    EXPECT_EQ(rows[1].id, "5555555555");
    EXPECT_EQ(rows[1].name, "");
    EXPECT_EQ(rows[2].name, "LID");
}

// Both lists are written last to first. The row given with 20 opens the file with sequence 30, and
// the row given with 0 closes it with 10.
TEST_F(XmlMappingTest, ExportWritesQuestionsAndRowsInReverseOrder)
{
    CBddQuestionnaire* questionnaire = AddQuestionnaire({"Length ?", "Width"});
    questionnaire->SetAnswer(1, "120");
    questionnaire->SetAnswer(2, "Kraft");
    const std::vector<BOMLine> rows{BOMLine("1111111111", "a", 0), BOMLine("2222222222", "b", 10),
                                    BOMLine("3333333333", "c", 20)};
    // Asserted, since without a written file there would be nothing to load below.
    ASSERT_TRUE(doc->ExportXmlMapping(rows));

    CXmlDocumentWrapper written;
    ASSERT_TRUE(written.Load(PathOf("box.xml")));
    const CXmlNodeWrapper root(written.GetRootElement());
    EXPECT_EQ(root.GetName(), "jovalen");
    CXmlNodeListWrapper attributes(root.SelectNodes("mapping/attribute"));
    ASSERT_EQ(attributes.GetCount(), 2);
    EXPECT_EQ(CXmlNodeWrapper(attributes.GetItem(0)).GetValue("name"), "Width");
    EXPECT_EQ(CXmlNodeWrapper(attributes.GetItem(0)).GetValue("value"), "Kraft");
    EXPECT_EQ(CXmlNodeWrapper(attributes.GetItem(1)).GetValue("name"), "Length ?");
    CXmlNodeListWrapper lines(root.SelectNodes("bomlist/bomline"));
    ASSERT_EQ(lines.GetCount(), 3);
    EXPECT_EQ(CXmlNodeWrapper(lines.GetItem(0)).GetValue("id"), "3333333333");
    EXPECT_EQ(CXmlNodeWrapper(lines.GetItem(0)).GetValue("sequence"), "30");
    EXPECT_EQ(CXmlNodeWrapper(lines.GetItem(2)).GetValue("sequence"), "10");
    std::ifstream in(PathOf("box.xml"), std::ios::binary);
    // Filled with zeros first, so a file shorter than three bytes fails the comparison. The
    // expected bytes are the UTF-8 byte order mark.
    std::string start(3, '\0');
    in.read(start.data(), 3);
    EXPECT_EQ(start, "\xEF\xBB\xBF");
    // Read by another XML reader too.
    const auto lint = TestSupport::XmlLintXPath(PathOf("box.xml"), "string(/jovalen/bomlist/bomline[1]/@sequence)");
    EXPECT_EQ(lint.status, 0) << lint.output;
    EXPECT_EQ(lint.output, "30");
}

// Export writes the question as it stands, not its key. "Colour" therefore finds its way back,
// while "Length ?" returns as "length ?" and does not meet the key "length".
TEST_F(XmlMappingTest, ExportRoundTripsThroughImport)
{
    CBddQuestionnaire* questionnaire = AddQuestionnaire({"Length ?", "Colour"});
    questionnaire->SetAnswer(1, "120");
    questionnaire->SetAnswer(2, "Deep Blue");
    ASSERT_TRUE(doc->ExportXmlMapping({}));
    // Emptied so that any answer found after the import can only have come from the file.
    questionnaire->SetAnswer(1, "");
    questionnaire->SetAnswer(2, "");
    EXPECT_TRUE(doc->ImportXmlMapping());
    EXPECT_EQ(questionnaire->GetAnswer(1), "") << "the file's name keeps its '?', which no key has";
    EXPECT_EQ(questionnaire->GetAnswer(2), "Deep Blue");
}

TEST_F(XmlMappingTest, FailedExportKeepsWhatWasThereAndSaysSo)
{
    // A directory under the file's name makes the export fail; it must still be there afterwards,
    // and the message must name the path.
    std::filesystem::create_directory(PathOf("box.xml"));
    EXPECT_FALSE(doc->ExportXmlMapping({}));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find(PathOf("box.xml")), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(PathOf("box.xml")));

    std::filesystem::remove(PathOf("box.xml"));
    WriteMapping("<old/>");
    std::filesystem::create_directory(PathOf("sub"));
    // The folder "missing" does not exist and the export does not create it, so the write fails
    // there too.
    doc->SetPath(PathOf("sub/missing/box.des"));
    EXPECT_FALSE(doc->ExportXmlMapping({}));
}

// The extension is looked for after the last separator, where slash and backslash both count. An
// empty path stays empty instead of becoming ".xml".
TEST_F(XmlMappingTest, MappingFileLiesBesideTheDrawing)
{
    const std::pair<const char*, const char*> cases[] = {
        {"/jobs/box.des", "/jobs/box.xml"},
        {"C:\\x.y\\box", "C:\\x.y\\box.xml"}, // a folder's dot is no extension
        {"/jobs/box", "/jobs/box.xml"},
        {"", ""},
    };
    for (const auto& [path, expected] : cases)
    {
        doc->SetPath(path);
        EXPECT_EQ(doc->GetMappingFilePath(), expected) << path;
    }
}

// The cut comes before the trimming, so the blank in front of the mark goes too: "  Why? Really ?
// " loses its last mark and what follows, then the outer blanks, and keeps the inner mark.
// Lower-casing reaches accented letters, and a lone mark gives an empty key.
TEST(QuestionKey, CutsAtTheLastQuestionMarkTrimsAndLowerCases)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Length of box ?", "length of box"},
        {"  Why? Really ?  ", "why? really"},
        {"ÉPAISSEUR", "épaisseur"},
        {"?", ""},
        {"No mark ", "no mark"},
    };
    for (const auto& [question, key] : cases)
        EXPECT_EQ(QuestionKey(question), key) << question;
}
} // namespace
