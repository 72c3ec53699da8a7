/*
 * Creates dimension entities from their geometry, the shared CurrentCoteSettings and the answers a
 * user gives to prompts. The CreateCote functions for each kind pass a small builder to one common
 * template, which checks its arguments, settles the attributes, asks the questions, and only then
 * builds the entity and adds it to the database. Distance dimensions also have their offset
 * computed from the chosen position. MakeCoteDistance takes a shorter path, with no prompts and no
 * adding, and leaves the new entity to its caller.
 */
#include <Formulas/DimensionCreation.h>

#include <Compound/CBddCote.h>
#include <Database/CListAsso.h>
#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/FormulaContext.h>
#include <Formulas/Parametrage.h>
#include <Services/StringHelpers.h>
#include <Geometry/MathFunctions.h>
#include <Database/ValuePrompts.h>
#include <Services/MessageBox.h>

#include <Input/ToolSupport.h>

#include <new>
#include <string>

using namespace tool_support;

// Read by every creation here, direction included, so it has to be set before one is started.
CoteSettings CurrentCoteSettings;
std::array<float, 5> CotePreviewData{};

// Only returns the settings; they take effect once the caller stores them in CurrentCoteSettings.
// Text is asked for and tolerances are not, so AskAnswers stops at the text prompt.
CoteSettings ParametricCoteSettings(int32_t direction)
{
    CoteSettings s;
    s.TextMode = 1;
    s.AskText = 1;
    s.AskTolerances = 0;
    s.Decimals = 1;
    s.Scale = 1.0f;
    s.Option1 = 0;
    s.ListChoice = 0;
    s.ReflexAngle = 0;
    s.Direction = direction;
    return s;
}

// Scale, text mode, decimals and the ask flags come from CurrentCoteSettings, but the direction
// comes from the argument. The caller owns the entity returned.
CBddCoteDistance* NewCoteDistance(float x, float y, float angle, float halfLength, float offset, int32_t direction,
                                  uint8_t layer, LineType lineType, uint8_t group, const std::string& text,
                                  float floatOption1, float floatOption2)
{
    const CoteSettings& s = CurrentCoteSettings;
    return new CBddCoteDistance(x, y, angle, halfLength, 0, CListAsso(), layer, lineType, group, offset, s.Scale,
                                floatOption1, floatOption2, s.Option1, s.AskText, s.AskTolerances, s.TextMode,
                                static_cast<int16_t>(s.Decimals), text, static_cast<uint8_t>(direction));
}

// The signed distance from the measured points to the dimension line; how it is measured depends
// on the direction.
float CoteDistanceOffset(float x1, float y1, float x2, float y2, float xPos, float yPos, int32_t direction)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    const float half = length / 2.0f;
    const float midX = (x1 + x2) / 2.0f;
    const float midY = (y1 + y2) / 2.0f;
    // Sine times half is half the rise from the first end to the second, so this comes to yPos -
    // y1. For (0,1) to (10,5) with yPos 9 it is 2 + 9 - 3 = 8.
    if (direction == 0)
        return SinDegF(angle) * half + yPos - midY;
    // In the same way this comes to x1 - xPos, positive when the position lies left of the first
    // end.
    if (direction == 1)
        return midX - CosDegF(angle) * half - xPos;
    // Any other direction measures at right angles to the segment. For (0,0) to (10,0) and
    // position (7,3), the middle is (5,0) and the result 3; a position on the other side gives a
    // negative value.
    float toPosition = 0.0f;
    float distance = 0.0f;
    GetSegmentAngleLength(midX, midY, xPos, yPos, &toPosition, &distance);
    return SinDegF(toPosition - angle) * distance;
}

namespace
{
// What the prompts are allowed to hand to a dimension: a text of at most this many characters.
constexpr std::size_t MaxCoteTextLength = 80;

// The text cut to its first MaxCoteTextLength characters, never inside a character.
std::string Bounded(std::string text)
{
    std::size_t characters = 0;
    // Counts only bytes that are not UTF-8 continuation bytes, which means one per character. The
    // cut falls on the first byte of character 81: 81 two-byte characters are 162 bytes and are
    // cut to 160.
    for (std::size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > MaxCoteTextLength)
        {
            text.resize(i);
            break;
        }
    return text;
}

// The answers a creation hands to its entity: the text and the two tolerances (the first in float
// option 2, the second in float option 1).
struct CoteAnswers
{
    std::string text;
    float floatOption1 = 0.0f;
    float floatOption2 = 0.0f;
};

// A parametric distance's text: asked until the formula reads, or a blank answer while none was
// refused. False when cancelled.
bool AskFormulaText(CWnd* view, std::string& text)
{
    bool refused = false;
    for (;;)
    {
        std::string answer;
        if (AskTextRes(view, CoteTextPrompt, answer, "") == 0)
            return false;
        // Shortened before the check, so the formula that is tested is the very text that is
        // stored.
        answer = Bounded(answer);
        if (strings::IsEmptyOrOnly(answer, strings::kSpacesTabsAndLineEnds))
        {
            // After a refusal a blank answer just asks again, so only a readable formula or a
            // cancel leaves the loop.
            if (refused)
                continue;
            text = answer;
            return true;
        }
        // A scratch interpreter: checking must not register the formula with the design's.
        CExpr_IntrpWrapper check;
        if (check.AddDimensionFormula(answer, nullptr) != 0)
        {
            text = answer;
            return true;
        }
        refused = true;
        ShowMessageBox(FormulaText(DistanceFormulaRefused, {answer, check.GetLastErrorText()}));
    }
}

// Decides what AskAnswers may ask: a distance may need a formula and can be cancelled at its text,
// and an arrow has no tolerances.
enum class CoteKind
{
    Distance,
    Other,
    Arrow
};

// Steps 4 and 5 of a creation: false when a distance's text prompt was cancelled.
bool AskAnswers(CWnd* view, CoteKind kind, LineType lineType, CoteAnswers& out)
{
    const CoteSettings& s = CurrentCoteSettings;
    if (s.AskText != 0)
    {
        if (kind != CoteKind::Distance)
        {
            std::string answer;
            // Cancelling here does not stop the creation; the text stays empty and the entity is
            // still made.
            if (AskTextRes(view, CoteTextPrompt, answer, " ") != 0)
                out.text = Bounded(answer);
        }
        else if (lineType != LineTypes::Dimension)
        {
            if (!AskFormulaText(view, out.text))
                return false;
        }
        else
        {
            std::string answer;
            if (AskTextRes(view, CoteTextPrompt, answer, "") == 0)
                return false;
            out.text = Bounded(answer);
        }
    }
    if (s.AskTolerances != 0 && kind != CoteKind::Arrow)
    {
        // A cancelled prompt leaves its default, 0.
        AskFloatRes(view, CoteFirstTolerancePrompt, out.floatOption2, 0.0f);
        AskFloatRes(view, CoteSecondTolerancePrompt, out.floatOption1, 0.0f);
    }
    return true;
}

NewAttributes CoteAttributes(CEG* engine, int32_t layer, int32_t group, int32_t lineType)
{
    // Line type 0 means none was chosen and becomes Dimension, so such a distance is asked for
    // free text and not for a formula.
    return NewAttributes(engine, layer, group, lineType != 0 ? lineType : LineTypes::Dimension);
}

// The frame every creation shares; build makes the entity from the attributes, the answers and the
// settings.
template <typename Build>
int32_t CreateCote(CWnd* view, CEG* engine, CSuperBase* database, int32_t layer, int32_t group, int32_t lineType,
                   CoteKind kind, Build build)
{
    // Tested before any prompt, so nobody is asked for answers that could not be used. The result
    // is 0 here and after a cancel, and 1 once the entity has been added.
    if (engine == nullptr || database == nullptr)
        return 0;
    const NewAttributes a = CoteAttributes(engine, layer, group, lineType);
    CoteAnswers answers;
    if (!AskAnswers(view, kind, a.lineType, answers))
        return 0;
    // build runs only after the prompts have been answered, so a cancelled creation leaves no
    // entity behind. The temporary drawing context lives until the end of this statement and so
    // outlasts the AddCounted call that uses its pointer.
    AddCounted(build(a, answers, CurrentCoteSettings), DrawingContext(view).get(), engine, database);
    return 1;
}

int16_t Decimals(const CoteSettings& s) { return static_cast<int16_t>(s.Decimals); }

CBddCoteDistance* NewDistance(float x1, float y1, float x2, float y2, float xPos, float yPos, uint8_t layer,
                              LineType lineType, uint8_t group, const CoteAnswers& answers, const CoteSettings& s)
{
    float angle = 0.0f;
    float length = 0.0f;
    GetSegmentAngleLength(x1, y1, x2, y2, &angle, &length);
    // Turns the two ends into the middle, angle and half length the entity is made from: (0,0) to
    // (10,0) gives middle (5,0), angle 0 and half length 5.
    return NewCoteDistance((x1 + x2) / 2.0f, (y1 + y2) / 2.0f, angle, length / 2.0f,
                           CoteDistanceOffset(x1, y1, x2, y2, xPos, yPos, s.Direction), s.Direction, layer, lineType,
                           group, answers.text, answers.floatOption1, answers.floatOption2);
}
} // namespace

int32_t CreateCoteDistance(float x1, float y1, float x2, float y2, float xPos, float yPos, CWnd* view, CEG* engine,
                           CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    // The builder captures the coordinates by reference, which holds because CreateCote calls it
    // before returning and does not keep it.
    return CreateCote(view, engine, database, layer, group, lineType, CoteKind::Distance,
                      [&](const NewAttributes& a, const CoteAnswers& t, const CoteSettings& s) {
                          return NewDistance(x1, y1, x2, y2, xPos, yPos, a.layer, a.lineType, a.group, t, s);
                      });
}

namespace
{
// The inner radius and diameter: no offset.
template <class Kind>
int32_t CreateInnerCote(float cx, float cy, float angle, float radius, CWnd* view, CEG* engine, CSuperBase* database,
                        int32_t layer, int32_t group, int32_t lineType)
{
    return CreateCote(view, engine, database, layer, group, lineType, CoteKind::Other,
                      [&](const NewAttributes& a, const CoteAnswers& t, const CoteSettings& s) {
                          // Kind must have a constructor with exactly this order of arguments;
                          // unlike the one in CreateOffsetCote, it takes no offset between the
                          // group and the scale.
                          return new Kind(cx, cy, angle, radius, 0, CListAsso(), a.layer, a.lineType, a.group, s.Scale,
                                          t.floatOption1, t.floatOption2, s.AskText, s.AskTolerances, s.TextMode,
                                          Decimals(s), t.text);
                      });
}

// The outer radius and diameter, and the angle (whose offset is its sweep).
template <class Kind>
int32_t CreateOffsetCote(float x, float y, float angle, float radius, float offset, CWnd* view, CEG* engine,
                         CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return CreateCote(view, engine, database, layer, group, lineType, CoteKind::Other,
                      [&](const NewAttributes& a, const CoteAnswers& t, const CoteSettings& s) {
                          return new Kind(x, y, angle, radius, 0, CListAsso(), a.layer, a.lineType, a.group, offset,
                                          s.Scale, t.floatOption1, t.floatOption2, s.AskText, s.AskTolerances,
                                          s.TextMode, Decimals(s), t.text);
                      });
}
} // namespace

int32_t CreateCoteRayInt(float cx, float cy, float angle, float radius, CWnd* view, CEG* engine, CSuperBase* database,
                         int32_t layer, int32_t group, int32_t lineType)
{
    return CreateInnerCote<CBddCoteRayInt>(cx, cy, angle, radius, view, engine, database, layer, group, lineType);
}

int32_t CreateCoteDiaInt(float cx, float cy, float angle, float radius, CWnd* view, CEG* engine, CSuperBase* database,
                         int32_t layer, int32_t group, int32_t lineType)
{
    return CreateInnerCote<CBddCoteDiaInt>(cx, cy, angle, radius, view, engine, database, layer, group, lineType);
}

int32_t CreateCoteRayExt(float cx, float cy, float angle, float radius, float offset, CWnd* view, CEG* engine,
                         CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return CreateOffsetCote<CBddCoteRayExt>(cx, cy, angle, radius, offset, view, engine, database, layer, group,
                                            lineType);
}

int32_t CreateCoteDiaExt(float cx, float cy, float angle, float radius, float offset, CWnd* view, CEG* engine,
                         CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return CreateOffsetCote<CBddCoteDiaExt>(cx, cy, angle, radius, offset, view, engine, database, layer, group,
                                            lineType);
}

int32_t CreateCoteAngle(float vx, float vy, float startAngle, float radius, float sweep, CWnd* view, CEG* engine,
                        CSuperBase* database, int32_t layer, int32_t group, int32_t lineType)
{
    return CreateOffsetCote<CBddCoteAngle>(vx, vy, startAngle, radius, sweep, view, engine, database, layer, group,
                                           lineType);
}

int32_t CreateCoteFleche(float x, float y, float angle, float length, float offset, CWnd* view, CEG* engine,
                         CSuperBase* database, int32_t layer, int32_t group, int32_t lineType, int32_t style)
{
    return CreateCote(view, engine, database, layer, group, lineType, CoteKind::Arrow,
                      [&](const NewAttributes& a, const CoteAnswers& t, const CoteSettings& s) {
                          // Neither tolerance is passed on, which is why the Arrow kind keeps
                          // AskAnswers from asking for them.
                          return new CBddCoteFleche(x, y, angle, length, 0, CListAsso(), a.layer, a.lineType, a.group,
                                                    offset, s.Scale, s.AskText, s.TextMode, Decimals(s), t.text, style);
                      });
}

// Gives an entity with empty text and zero tolerances, on the Dimension line type but with the
// current settings. Layer and group are cut to 8 bits, so they should lie within 0 to 255. The
// caller owns the result and must be ready for null when memory runs out.
CBddCoteDistance* MakeCoteDistance(float x1, float y1, float x2, float y2, float xPos, float yPos, int32_t layer,
                                   int32_t group)
{
    try
    {
        return NewDistance(x1, y1, x2, y2, xPos, yPos, static_cast<uint8_t>(layer), LineTypes::Dimension,
                           static_cast<uint8_t>(group), CoteAnswers{}, CurrentCoteSettings);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}
