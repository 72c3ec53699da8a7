// The text dialog's rules: numbered series, the default text list and the placement of its texts.
#include "DrawingCommandFixture.h"

#include <Database/CBddSeg.h>
#include <Database/CBddText.h>
#include <Database/CBddTextCartouche.h>
#include <Database/CListAsso.h>
#include <Operations/RecentTexts.h>
#include <Operations/TextNumbering.h>
#include <Operations/DialogTextPlacement.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace
{
// Collects the texts in the order they are produced. The callback's result decides whether the
// series goes on, so it returns true to get all of them.
std::vector<std::string> Series(const std::string& text, const TextNumbering& numbering)
{
    std::vector<std::string> texts;
    ForEachNumberedText(text, numbering, [&](const std::string& t) {
        texts.push_back(t);
        return true;
    });
    return texts;
}

// Switches numbering on and leaves repetition at its default, with which the series runs once.
TextNumbering Numbered(int32_t first, int32_t last, int32_t step, NumberFormat format = NumberFormat::Decimal)
{
    TextNumbering n;
    n.numbering = 1;
    n.firstNumber = first;
    n.lastNumber = last;
    n.step = step;
    n.format = format;
    return n;
}

using Texts = std::vector<std::string>;
} // namespace

TEST(TextNumbering, SeriesCountAndDirection)
{
    // The direction comes from comparing the first and last numbers, not from the sign of the
    // step: 1 to 4 by -2 gives 1 and 3, and stops because 5 would pass 4. A step of 0 counts as 1.
    // The last number is included when the step lands on it. With numbering off the text comes out
    // once, unchanged.
    struct Case
    {
        TextNumbering numbering;
        Texts expected;
    } cases[] = {
        {Numbered(1, 3, 1), {"A-1", "A-2", "A-3"}},
        {Numbered(9, 11, 1, NumberFormat::Hexadecimal), {"A-9", "A-A", "A-B"}},
        {Numbered(0, 3, 1, NumberFormat::Letters), {"A-A", "A-B", "A-C", "A-D"}},
        // The last number is reached and a series downwards counts down.
        {Numbered(1, 9, 2), {"A-1", "A-3", "A-5", "A-7", "A-9"}},
        {Numbered(3, 1, 1), {"A-3", "A-2", "A-1"}},
        {Numbered(1, 4, -2), {"A-1", "A-3"}},
        {Numbered(1, 2, 0), {"A-1", "A-2"}},
        {Numbered(5, 5, 3), {"A-5"}},
        {TextNumbering(), {"A-"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Series("A-", c.numbering), c.expected) << c.numbering.firstNumber << ".." << c.numbering.lastNumber;

    // Repetition runs the whole series again, giving 1, 2, 1, 2, and does not repeat each number
    // in place.
    TextNumbering repeated = Numbered(1, 2, 1);
    repeated.repetition = 1;
    repeated.repetitionCount = 3;
    EXPECT_EQ(Series("", repeated), (Texts{"1", "2", "1", "2", "1", "2"}));
    repeated.repetitionCount = 0; // at least once
    EXPECT_EQ(Series("", repeated), (Texts{"1", "2"}));
    repeated.repetition = 0;
    repeated.repetitionCount = 3; // the count counts only with repetition on
    EXPECT_EQ(Series("", repeated), (Texts{"1", "2"}));

    // Stopping ends every round.
    repeated.repetition = 1;
    // The callback accepts two texts and refuses the third, which is the first of the second
    // round. The result counts the accepted ones, 2, while calls is 3; a further round would have
    // raised it.
    int32_t calls = 0;
    EXPECT_EQ(ForEachNumberedText("", repeated, [&](const std::string&) { return ++calls < 3; }), 2);
    EXPECT_EQ(calls, 3);
}

TEST(TextNumbering, LettersAndHexadecimal)
{
    // Letters are digits in base 26 with A as 0, so BA is 1 * 26 + 0 = 26 and ZZZZ is 26^4 - 1 =
    // 456975. Letters and hexadecimal take either case and refuse a foreign character. Decimal is
    // lenient: it reads the leading digits, and text without any gives 0 and still succeeds.
    // Leading zeros do not count towards the hexadecimal limit.
    struct Parse
    {
        const char* text;
        NumberFormat format;
        bool ok;
        int32_t value;
    } parses[] = {
        {"AB", NumberFormat::Letters, true, 1},
        {"BA", NumberFormat::Letters, true, 26},
        {"ab", NumberFormat::Letters, true, 1},
        {"ZZZZ", NumberFormat::Letters, true, 456975},
        {"", NumberFormat::Letters, true, 0},
        {"A1", NumberFormat::Letters, false, -1},
        {"FF", NumberFormat::Hexadecimal, true, 255},
        {"ff", NumberFormat::Hexadecimal, true, 255},
        {"1g", NumberFormat::Hexadecimal, false, -1},
        {"7FFFFFFF", NumberFormat::Hexadecimal, true, 0x7FFFFFFF},
        {"80000000", NumberFormat::Hexadecimal, false, -1}, // beyond 32 bits
        {"000000000001", NumberFormat::Hexadecimal, true, 1},
        {"12x", NumberFormat::Decimal, true, 12},
        {"x", NumberFormat::Decimal, true, 0},
        {"-7", NumberFormat::Decimal, true, -7},
    };
    for (const Parse& p : parses)
    {
        // Starts at -1 so that a refused text shows that the output was left untouched.
        int32_t value = -1;
        EXPECT_EQ(ParseTextNumber(p.text, p.format, value), p.ok) << p.text;
        EXPECT_EQ(value, p.value) << p.text;
    }
    // A is the zero digit, so Z is followed by BA and not by AA as in spreadsheet columns; 676 =
    // 26 * 26 is the first number with three letters. Each value must also survive the way back.
    struct Write
    {
        int32_t number;
        const char* letters;
    } writes[] = {{0, "A"}, {25, "Z"}, {26, "BA"}, {27, "BB"}, {675, "ZZ"}, {676, "BAA"}, {456975, "ZZZZ"}};
    for (const Write& w : writes)
    {
        EXPECT_EQ(NumberToLetters(w.number), w.letters);
        int32_t back = -1;
        EXPECT_TRUE(LettersToNumber(w.letters, back));
        EXPECT_EQ(back, w.number);
    }
    // 171 is 10 * 16 + 11, hence AB. The same characters read as letters mean 1, so a text has a
    // value only together with its format.
    EXPECT_EQ(FormatTextNumber(171, NumberFormat::Hexadecimal), "AB");
    EXPECT_EQ(FormatTextNumber(-3, NumberFormat::Decimal), "-3");
    EXPECT_EQ(AppendChar("A-", '1'), "A-1");
}

TEST(SegmentTextPlacement, AngleWithinAHalfTurnAndTheSideOfLargerY)
{
    // The text angle is brought into the range from 0 up to but not including 180, so 180 becomes
    // 0 and 270 becomes 90. The shift is at right angles to the segment: at 30 degrees it goes
    // along 120, which gives 2 * cos 120 = -1 and 2 * sin 120 = 1.73205. For an upright segment
    // neither side has the larger y, and the text goes towards smaller x.
    struct Case
    {
        float segmentAngle, angle, dx, dy;
    } cases[] = {
        {135, 135, 1.41421f, 1.41421f}, // moved along 45 degrees
        {30, 30, -1, 1.73205f},         // along 120
        {180, 0, 0, 2},
        {90, 90, -2, 0},
        {270, 90, -2, 0},
        {315, 135, 1.41421f, 1.41421f},
        {-45, 135, 1.41421f, 1.41421f},
    };
    for (const Case& c : cases)
    {
        // The position is read and written: the function moves the point it is given, so only the
        // difference from (5, 6) is compared.
        float x = 5, y = 6, angle = -1;
        SegmentTextPlacement(c.segmentAngle, -2.0f, x, y, angle);
        EXPECT_NEAR(angle, c.angle, 1e-4) << c.segmentAngle;
        EXPECT_NEAR(x - 5, c.dx, 1e-4) << c.segmentAngle;
        EXPECT_NEAR(y - 6, c.dy, 1e-4) << c.segmentAngle;
    }
}

class DefaultTextList : public ProgramProfileTest
{
public:
    // The recent texts are one list shared by the whole program, so it is emptied before and after
    // each test to keep tests independent of their order.
    DefaultTextList() { RecentTexts().clear(); }
    ~DefaultTextList() override { RecentTexts().clear(); }
    std::vector<std::string> Shown()
    {
        std::vector<std::string> shown;
        for (const DefaultTextChoice& c : DefaultTextChoices())
            shown.push_back(std::to_string(c.index) + ":" + c.shown);
        return shown;
    }
};

TEST_F(DefaultTextList, RecentTextsShownByTheirFirstLine)
{
    EXPECT_EQ(Shown(), (Texts{"0:"})); // the first entry is always offered
    // A new text goes to the front and pushes the others back, whereas one already in the list is
    // neither doubled nor moved: the second X leaves Y first.
    for (const char* t : {"X", "Y", "X"})
        AddRecentText(t);
    EXPECT_EQ(RecentTexts(), (Texts{"Y", "X"}));
    AddRecentText("two\r\nlines");
    EXPECT_EQ(Shown(), (Texts{"0:two ...", "1:Y", "2:X"}));
}

TEST_F(DefaultTextList, ProfileEntriesKeepTheirPlaces)
{
    // Entry 2 is deliberately not written. It loads as an empty text and keeps its place, so the
    // list has four items: place 0 for a recent text, then entries 1 to 3. A bar in the profile
    // stands for a line break.
    profile.WriteProfileInt("ListeDefautTextes", "Nb DefautTextes", 3);
    profile.WriteProfileString("ListeDefautTextes", "DefTexte 1", "one|two");
    profile.WriteProfileString("ListeDefautTextes", "DefTexte 3", "three");
    LoadDefaultTexts();
    EXPECT_EQ(RecentTexts(), (Texts{"", "one\r\ntwo", "", "three"}));
    // An empty entry is left out, not the first.
    EXPECT_EQ(Shown(), (Texts{"0:", "1:one ...", "3:three"}));
    // With loaded entries a new text takes place 0 instead of shifting the list, so the second one
    // replaces the first and entries 1 to 3 keep their indexes.
    AddRecentText("new");
    AddRecentText("newer");
    EXPECT_EQ(RecentTexts(), (Texts{"newer", "one\r\ntwo", "", "three"}));

    // A list file: its entries into the program's profile, its empty ones included.
    const std::filesystem::path file = dir.Path() / "list.ini";
    EXPECT_FALSE(LoadDefaultTextFile(file.string())); // missing: nothing changes
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // it is loaded. The count of 2 makes entry 3 ignored, so "three" stays in the list, while
    // entry 2, absent from the file, is taken as empty.
    std::ofstream(file) << "[ListeDefautTextes]\nNb DefautTextes=2\nDefTexte 1=a|b\nDefTexte 3=ignored\n";
    EXPECT_TRUE(LoadDefaultTextFile(file.string()));
    EXPECT_EQ(RecentTexts(), (Texts{"newer", "a\r\nb", "", "three"}));
    EXPECT_EQ(profile.GetProfileString("ListeDefautTextes", "Nb DefautTextes"), "2 ");
    EXPECT_EQ(profile.GetProfileString("ListeDefautTextes", "DefTexte 1"), "a|b");
    // The default "x" tells an empty stored value from a missing key: getting "" shows that the
    // entry was written.
    EXPECT_EQ(profile.GetProfileString("ListeDefautTextes", "DefTexte 2", "x"), "");
}

namespace
{
class DialogTexts : public DrawingCommandTest
{
public:
    // The settings are given distinctive values so that the tests can see them arrive in the
    // texts. The recent list is cleared because placing a text adds to it.
    DialogTexts()
    {
        RecentTexts().clear();
        request.settings.size = 2.5f;
        request.settings.useWindowsFont = 1;
        request.settings.orientation = 10.0f;
        request.settings.labelOrigin = 1;
        request.settings.faceName = "Arial";
        request.settings.fontWeight = 700;
        request.settings.underline = 1;
        request.settings.lineDistance = 3.0f;
        engine.SetCurrentLayer(4);
        engine.SetCurrentGroup(2);
    }
    ~DialogTexts() override { RecentTexts().clear(); }
    // The clicks are all the points the command will get; once they run out, the placement in
    // progress counts as abandoned.
    int32_t Place(const std::vector<WorldPoint>& clicks)
    {
        return Drive(clicks, [&] { return PlaceDialogTexts(view.get(), &engine, &drawing, &undo, request); });
    }
    template <class T>
    std::vector<T*> Of()
    {
        std::vector<T*> out;
        for (CBdd* e : From(1))
            if (auto* t = dynamic_cast<T*>(e))
                out.push_back(t);
        return out;
    }
    DialogTextRequest request;
};
} // namespace

TEST_F(DialogTexts, FreeSeriesEndsWhereAPlacementIsAbandoned)
{
    request.text = "A-";
    // Three rounds of two numbers make six texts, but there are only three clicks. The fourth
    // placement is abandoned, which ends the series and keeps the three texts already placed.
    request.numbering = Numbered(1, 2, 1);
    request.numbering.repetition = 1;
    request.numbering.repetitionCount = 3;
    const int32_t states = undo.GetStateCount();
    EXPECT_EQ(Place({{-50, 40}, {10, 10}, {60, -20}}), 3);
    const std::vector<CBddText*> texts = Of<CBddText>();
    ASSERT_EQ(texts.size(), 3u);
    const char* names[] = {"A-1", "A-2", "A-1"};
    const float at[3][2] = {{-50, 40}, {10, 10}, {60, -20}};
    for (std::size_t i = 0; i < texts.size(); ++i)
    {
        EXPECT_EQ(texts[i]->GetText(), names[i]);
        EXPECT_NEAR(texts[i]->GetX(), at[i][0], 1.0f);
        EXPECT_NEAR(texts[i]->GetY(), at[i][1], 1.0f);
        EXPECT_EQ(texts[i]->GetRadius(), 2.5f);
        EXPECT_EQ(texts[i]->GetOption1(), 2);
        EXPECT_EQ(texts[i]->GetFontName(), "Arial");
        EXPECT_EQ(texts[i]->GetLayer(), 4);
        EXPECT_EQ(texts[i]->GetGroup(), 2);
    }
    // Each text is an undo state of its own, so they can be undone one by one. The recent list
    // gets the text as typed, once, without its numbers.
    EXPECT_EQ(undo.GetStateCount(), states + 3);
    EXPECT_EQ(undo.GetLabel(undo.GetStateCount() - 1), "Text");
    EXPECT_EQ(RecentTexts(), (Texts{"A-"}));

    // An empty text places nothing only because numbering is off as well; with numbering the
    // numbers alone would make texts.
    request.numbering = TextNumbering();
    request.text.clear();
    EXPECT_EQ(Place({{0, 0}}), 0); // nothing to place
    EXPECT_EQ(drawing.GetCount(), 3);
}

TEST_F(DialogTexts, AlongASegmentAndOnALeader)
{
    request.text = "S";
    request.settings.alignOnLine = 1;
    // The segment runs through the origin at 135 degrees with a half length of 40, so its ends are
    // about 28.3 from the origin in x and y. The point (10, -10) lies on it; (100, -100) is on the
    // same line but far past its end.
    Add(new CBddSeg(0, 0, 135, 40, 0, CListAsso(), 1, 1, 0, 0, 0));
    // A click beside any segment abandons the placement.
    EXPECT_EQ(Place({{100, -100}}), 0);
    EXPECT_EQ(drawing.GetCount(), 1);
    EXPECT_EQ(Place({{10, -10}}), 1);
    std::vector<CBddText*> texts = Of<CBddText>();
    ASSERT_EQ(texts.size(), 1u);
    // The angle is that of the segment; the orientation of 10 in the settings is not used here.
    EXPECT_NEAR(texts[0]->GetAngle(), 135.0f, 1e-3);
    // The foot (10, -10) moved by 3 along 45 degrees.
    EXPECT_NEAR(texts[0]->GetX(), 10 + 3 * 0.70711f, 1e-3);
    EXPECT_NEAR(texts[0]->GetY(), -10 + 3 * 0.70711f, 1e-3);

    // A leader from right to left: the text at its end runs to the left, with blanks round it.
    request.settings.alignOnLine = 0;
    // A leader takes two clicks, its start and its end, and becomes an entity of its own. The
    // result still counts only the text, hence 1 although the drawing grows by two.
    request.numbering.leaderLine = 1;
    request.titleBlock = 1;
    request.variable = "V";
    request.secondMarker = 1;
    request.text = "T";
    EXPECT_EQ(Place({{80, 50}, {40, 60}}), 1);
    const std::vector<CBddTextCartouche*> titles = Of<CBddTextCartouche>();
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0]->GetText(), " T|V|P ");
    EXPECT_EQ(titles[0]->GetOption1(), 3);
    EXPECT_NEAR(titles[0]->GetX(), 40, 1.0f);
    EXPECT_NEAR(titles[0]->GetY(), 60, 1.0f);
    EXPECT_EQ(drawing.GetCount(), 4); // the segment, the text, the leader and the title-block text
    EXPECT_EQ(Place({{-80, 50}, {-40, 60}}), 1);
    // This leader runs from left to right, so the option is 1 instead of 3 and the text continues
    // away from the line.
    EXPECT_EQ(Of<CBddTextCartouche>().back()->GetOption1(), 1);
}

TEST_F(DialogTexts, OlderFormatHasNoOutlineFont)
{
    // This profile entry overrides the request: the fixture asks for Arial, weight 700 and
    // underlining, but the text gets no font name, the weight 400 and no underline.
    profile.WriteProfileInt("Preferences", "FichiersForcerV8", 1);
    request.text = "V8";
    request.settings.useWindowsFont = 1;
    EXPECT_EQ(Place({{0, 0}}), 1);
    const std::vector<CBddText*> texts = Of<CBddText>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->GetFontName(), "");
    EXPECT_EQ(texts[0]->GetFontWeight(), 400);
    EXPECT_EQ(texts[0]->GetUnderline(), 0);
}

TEST_F(DialogTexts, MissingArguments)
{
    request.text = "X";
    // The request has a text, so the 0 comes from the missing argument and not from having nothing
    // to place.
    EXPECT_EQ(PlaceDialogTexts(nullptr, &engine, &drawing, &undo, request), 0);
    EXPECT_EQ(PlaceDialogTexts(view.get(), nullptr, &drawing, &undo, request), 0);
    EXPECT_EQ(PlaceDialogTexts(view.get(), &engine, nullptr, &undo, request), 0);
}

TEST(TextNumbering, ValidationOfTheNumberingDialog)
{
    // The repetition count is checked only with repetition on, where 32767 passes and 32768 and -1
    // do not. The numbers are read only with numbering on, by the rules of their format: decimal
    // "y" gives 0 and passes, while hexadecimal "1g" is refused. The refusal does not restore the
    // old numbers: the first is already 255 and the last is 0.
    struct Case
    {
        int32_t repetition, count, numbering;
        NumberFormat format;
        const char *first, *last;
        bool ok;
        int32_t firstNumber, lastNumber;
    } cases[] = {
        {1, 32767, 0, NumberFormat::Decimal, "", "", true, 5, 6}, // numbers untouched
        {1, 32768, 0, NumberFormat::Decimal, "", "", false, 5, 6},
        {1, -1, 0, NumberFormat::Decimal, "", "", false, 5, 6},
        {0, -1, 1, NumberFormat::Decimal, "12x", "y", true, 12, 0},
        {0, 0, 1, NumberFormat::Hexadecimal, "FF", "1g", false, 255, 0},
        {0, 0, 1, NumberFormat::Letters, "ab", "BA", true, 1, 26},
    };
    for (const Case& c : cases)
    {
        TextNumbering n;
        n.repetition = c.repetition;
        n.repetitionCount = c.count;
        n.numbering = c.numbering;
        n.format = c.format;
        // 5 and 6 match no parsed value in the table, so finding them afterwards means the numbers
        // were not touched.
        n.firstNumber = 5;
        n.lastNumber = 6;
        EXPECT_EQ(ValidateTextNumbering(n, c.first, c.last), c.ok) << c.first;
        EXPECT_EQ(n.firstNumber, c.firstNumber) << c.first;
        EXPECT_EQ(n.lastNumber, c.lastNumber) << c.first;
    }
}
