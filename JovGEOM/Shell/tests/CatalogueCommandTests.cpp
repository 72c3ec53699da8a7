/*
 * Runs the document's add-to-catalogue command with recording dialogs and a fixed-answer value
 * prompt, then checks what reached them. Both doubles install themselves in a program-wide slot on
 * construction and reset it to null on destruction, so the document finds them without being
 * handed them. The fixture keeps the dialogs for the whole test, while a test creates the prompt
 * shortly before the command. Entities travel from the database, by way of the global selection
 * when there is one, into a list that the dialogs copy out.
 */
#include <DocumentFixture.h>

#include <Compound/CBddCote.h>
#include <Database/CCurrentSelect.h>
#include <Database/CListe.h>
#include <Shell/CatalogueCommand.h>
#include <Services/ValuePrompt.h>

#include <gtest/gtest.h>

namespace
{
// The catalogue dialogs: record what they are given and answer OK.
class RecordingCatalogueDialogs : public CatalogueDialogs
{
public:
    // The slot holds a raw pointer to this object, which is why copying is deleted: a copy's
    // destructor would empty the slot while the original still expects calls.
    RecordingCatalogueDialogs() { SetCatalogueDialogs(this); }
    ~RecordingCatalogueDialogs() override { SetCatalogueDialogs(nullptr); }
    RecordingCatalogueDialogs(const RecordingCatalogueDialogs&) = delete;
    RecordingCatalogueDialogs& operator=(const RecordingCatalogueDialogs&) = delete;
    bool AskLineChoice(CWnd*, float& choice) override
    {
        // The incoming value is kept before it is overwritten, so a test can check both the
        // command's preset and that the answer 2 travels on to AddToCatalogue.
        presetChoice = choice;
        choice = 2.0f;
        return true;
    }
    bool AddToCatalogue(CWnd*, const CatalogueAddition& addition) override
    {
        ++shown;
        referenceLength = addition.referenceLength;
        choice = addition.choice;
        // The list is read through its own cursor, so First must come before the loop and MoveNext
        // after each read. Only pointers are copied, which lets a test compare them with the
        // drawing's entities by identity.
        addition.entities->First();
        for (int32_t i = 0; i < addition.entities->GetCount(); ++i)
        {
            entities.push_back(addition.entities->GetCurrent());
            addition.entities->MoveNext();
        }
        return true;
    }
    float presetChoice = 0.0f;
    int shown = 0;
    float referenceLength = 0.0f;
    float choice = 0.0f;
    std::vector<CBdd*> entities;
};

// Answers the value dialog with a fixed text, counting the questions.
class FixedAnswerPrompt : public ValuePromptProvider
{
public:
    explicit FixedAnswerPrompt(std::string text) : m_text(std::move(text)) { SetValuePromptProvider(this); }
    ~FixedAnswerPrompt() override { SetValuePromptProvider(nullptr); }
    FixedAnswerPrompt(const FixedAnswerPrompt&) = delete;
    FixedAnswerPrompt& operator=(const FixedAnswerPrompt&) = delete;
    bool AskValue(CWnd*, const std::string& prompt, std::string& answer, const PromptAnswerCheck& check) override
    {
        prompts.push_back(prompt);
        answer = m_text;
        // Without a check the text is accepted. Otherwise the check's verdict becomes the dialog's
        // result, so a refused text ends the question as a cancel would instead of asking again.
        return !check || check(answer);
    }
    bool AskTwoValues(CWnd*, std::string&, std::string&, const PromptAnswerCheck&) override { return false; }
    bool AskGroup(CWnd*, CSuperBase*, uint8_t&) override { return false; }
    std::vector<std::string> prompts;

private:
    std::string m_text;
};

CBddCoteDistance* NewDistanceDimension(float radius)
{
    return new CBddCoteDistance(0.0f, 0.0f, 0.0f, radius, 0, CListAsso(), 1, 1, 0, 0.0f, 1.0f, 0.0f, 0.0f, 0, 0, 0, 0,
                                2, "", 0);
}

class CatalogueCommandTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc->OnNewDocument());
        // The selection is global and outlives a test. TearDown clears it again while the document
        // still exists, so no pointer to a freed entity is carried into the next test.
        CurSel.Clear();
    }
    void TearDown() override { CurSel.Clear(); }
    CBdd* Add(CBdd* entity)
    {
        doc->GetDatabase()->AddEntity(entity);
        return entity;
    }
    RecordingCatalogueDialogs dialogs;
};
} // namespace

TEST_F(CatalogueCommandTest, FirstDistanceDimensionOfTheSelectionGivesTheLengthAndStaysOut)
{
    Add(NewSegment(50.0f, 0.0f)); // not selected
    CBdd* first = Add(NewDistanceDimension(60.0f));
    CBdd* second = Add(NewDistanceDimension(5.0f));
    std::vector<CBdd*> segments{Add(NewSegment(0.0f, 0.0f)), Add(NewSegment(10.0f, 0.0f)),
                                Add(NewSegment(20.0f, 0.0f))};
    // Toggling order matters here: of the two selected dimensions, the first toggled gives the
    // length. Its radius of 60 reaches the dialog as 120, while the other, with radius 5, is
    // listed last.
    CurSel.Toggle(first, 1);
    for (CBdd* segment : segments)
        CurSel.Toggle(segment, 1);
    CurSel.Toggle(second, 1);
    FixedAnswerPrompt prompt("7");
    doc->SetModifiedFlag(true);

    ASSERT_TRUE(doc->OnCommand(CJovGEOMDoc::ID_CATALOGUE_ADD));
    EXPECT_TRUE(prompt.prompts.empty());
    ASSERT_EQ(dialogs.shown, 1);
    EXPECT_FLOAT_EQ(dialogs.referenceLength, 120.0f);
    EXPECT_FLOAT_EQ(dialogs.presetChoice, -1.0f);
    EXPECT_FLOAT_EQ(dialogs.choice, 2.0f);
    std::vector<CBdd*> expected = segments;
    expected.push_back(second); // a later dimension is stored like any entity
    EXPECT_EQ(dialogs.entities, expected);
    // The drawing was not saved by storing it in a catalogue.
    EXPECT_TRUE(doc->IsModified());
    // The list only referred to the entities: they are still the drawing's.
    EXPECT_EQ(doc->GetDatabase()->GetCount(), 6);
}

TEST_F(CatalogueCommandTest, WithoutSelectionOrDimensionTheLengthIsAskedAndLiveEntitiesListed)
{
    // Of four segments, the second is erased and the third hidden, so the list must hold just the
    // first and the last, in drawing order.
    CBdd* kept = Add(NewSegment(0.0f, 0.0f));
    Add(NewSegment(10.0f, 0.0f))->SetErased(1, 0);
    Add(NewSegment(20.0f, 0.0f))->SetHidden(1);
    CBdd* last = Add(NewSegment(30.0f, 0.0f));
    FixedAnswerPrompt prompt("250");

    doc->OnAddToCatalogue();
    EXPECT_EQ(prompt.prompts.size(), 1u);
    EXPECT_FLOAT_EQ(dialogs.referenceLength, 250.0f);
    EXPECT_EQ(dialogs.entities, (std::vector<CBdd*>{kept, last}));
    EXPECT_FALSE(doc->IsModified());
}
