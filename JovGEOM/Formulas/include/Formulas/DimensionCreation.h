#pragma once

#include <Output/LineType.h>

#include <array>
#include <cstdint>
#include <string>

class CBddCoteDistance;
class CEG;
class CSuperBase;
class CWnd;

// The current dimension settings: what every dimension creation, every preview of the dimension
// tools and the automatic dimensioning build with. The dimension settings dialog edits them.
struct CoteSettings
{
    int32_t TextMode = 0;
    int32_t AskText = 0;       // the creation asks the text; stored as option 2
    int32_t AskTolerances = 0; // the creation asks two tolerances; stored as option 3
    int32_t Option1 = 0;       // option 1 of distance dimensions
    int32_t ListChoice = 0;    // the dialog's list entry (0 to 15); no dimension reads it
    int32_t Decimals = 1;
    float Scale = 1.0f; // shown lengths are divided by it
    // 0 horizontal, 1 vertical, 2 aligned with the two points (distance dimensions).
    int32_t Direction = 2;
    int32_t ReflexAngle = 0; // the angle tool measures 360 less the angle between the lines
};
extern CoteSettings CurrentCoteSettings;

// What a parametric dimension is made with for one creation: its formula is asked, no tolerance,
// whole values at scale 1, measured along direction.
CoteSettings ParametricCoteSettings(int32_t direction);

// Puts the current settings back as they were when this object was made.
class SavedCoteSettings
{
public:
    SavedCoteSettings() : m_saved(CurrentCoteSettings) {}
    ~SavedCoteSettings() { CurrentCoteSettings = m_saved; }
    SavedCoteSettings(const SavedCoteSettings&) = delete;
    SavedCoteSettings& operator=(const SavedCoteSettings&) = delete;
    const CoteSettings& Saved() const { return m_saved; }

private:
    CoteSettings m_saved;
};

// What a dimension tool hands to its rubber-band callback: element 0 the count of values (as a
// float), then the values (two points; a centre and a radius; a vertex and two angles).
extern std::array<float, 5> CotePreviewData;

// The prompts of the creation.
constexpr int32_t CoteTextPrompt = 41526;
constexpr int32_t CoteFirstTolerancePrompt = 41527;
constexpr int32_t CoteSecondTolerancePrompt = 41528;

// The creation of one dimension from measured geometry with the current settings: the text and
// the tolerances asked as the settings say, the entity added at the end of the database, drawn on
// the view (when there is one) and counted among the created entities. A layer or group of 0 is
// the engine's current one, a line type of 0 DIMENSION; any other line type makes a parametric
// dimension, whose distance text is a formula checked before it is taken. 1 when created; 0 for a
// null engine or database and, for a distance, when its text prompt was cancelled. Coordinates are
// world units, angles degrees.

// Between two points, its dimension line through the position point.
int32_t CreateCoteDistance(float x1, float y1, float x2, float y2, float xPos, float yPos, CWnd* view, CEG* engine,
                           CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
int32_t CreateCoteRayInt(float cx, float cy, float angle, float radius, CWnd* view, CEG* engine, CSuperBase* database,
                         int32_t layer, int32_t group, int32_t lineType);
int32_t CreateCoteDiaInt(float cx, float cy, float angle, float radius, CWnd* view, CEG* engine, CSuperBase* database,
                         int32_t layer, int32_t group, int32_t lineType);
// offset: the leader's length outside the circle.
int32_t CreateCoteRayExt(float cx, float cy, float angle, float radius, float offset, CWnd* view, CEG* engine,
                         CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
int32_t CreateCoteDiaExt(float cx, float cy, float angle, float radius, float offset, CWnd* view, CEG* engine,
                         CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
// The arc of the dimension from startAngle over sweep degrees, radius from the vertex.
int32_t CreateCoteAngle(float vx, float vy, float startAngle, float radius, float sweep, CWnd* view, CEG* engine,
                        CSuperBase* database, int32_t layer, int32_t group, int32_t lineType);
// An arrow dimension of style 1 (a straight arrow through the point) or 2 (from the point); no
// tolerances.
int32_t CreateCoteFleche(float x, float y, float angle, float length, float offset, CWnd* view, CEG* engine,
                         CSuperBase* database, int32_t layer, int32_t group, int32_t lineType, int32_t style);

// A distance dimension on DIMENSION, on the layer and group exactly as given, with the current
// settings, an empty text and no tolerance, neither added nor drawn: the caller owns it. Null
// when memory runs out.
CBddCoteDistance* MakeCoteDistance(float x1, float y1, float x2, float y2, float xPos, float yPos, int32_t layer,
                                   int32_t group);

// A distance dimension from its stored values, with the current settings: reference point (x, y),
// angle, half length, offset and direction; the text and tolerances as given. Neither added nor
// drawn: the caller owns it.
CBddCoteDistance* NewCoteDistance(float x, float y, float angle, float halfLength, float offset, int32_t direction,
                                  uint8_t layer, LineType lineType, uint8_t group, const std::string& text = {},
                                  float floatOption1 = 0.0f, float floatOption2 = 0.0f);

// The offset of a distance dimension from the two points to the position point, measured along
// direction (0 horizontal, 1 vertical, else aligned: the signed distance from the line through
// the points, positive on its left). What the creation and the tools' previews share.
float CoteDistanceOffset(float x1, float y1, float x2, float y2, float xPos, float yPos, int32_t direction);
