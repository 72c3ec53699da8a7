#pragma once

#include <cstdint>
#include <string>

class CEG;
class CSuperBase;
class CWnd;

// What the step-and-repeat dialog gives after OK. The board sizes are the dialog's two pairs of
// edits: one for filling a board, one for filling it with a picked row pitch.
struct StepAndRepeatSettings
{
    // 1 counts given, 2 fill a board, 3 fill a board with a picked row pitch.
    int32_t mode = 1;
    int32_t group = 1;
    // Every second row turned by 180 degrees and nested against the row before.
    bool headToTail = false;
    // Adds the horizontal spacing to the turned rows' offset.
    bool extraGapOnTurnedRows = false;
    int32_t columns = 0;
    int32_t rows = 0;
    float spacingX = 0.0f;
    float spacingY = 0.0f;
    float fillWidth = 0.0f;
    float fillHeight = 0.0f;
    float pitchWidth = 0.0f;
    float pitchHeight = 0.0f;
};

// What the overlap parameters dialog shows and gives back: the board, the spacings, the number of
// poses already placed (shown only) and the group.
struct OverlapParameters
{
    float boardWidth = 2000.0f;
    float boardHeight = 2000.0f;
    float spacingX = 5.0f;
    float spacingY = 5.0f;
    int32_t poseCount = 0;
    int32_t group = 0;
};

// The imposition dialogs, shown by the program's dialog layer; tests install their own. Without
// one installed every dialog is cancelled.
class ImpositionDialogs
{
public:
    virtual ~ImpositionDialogs() = default;
    // The step-and-repeat dialog, preset from settings: true on OK with the user's values.
    virtual bool AskStepAndRepeat(CWnd* parent, StepAndRepeatSettings& settings) = 0;
    // The imposition summary with the preview on screen: true on OK (apply the layout).
    virtual bool ConfirmImposition(CWnd* parent, const std::string& summary) = 0;
    // The overlap parameters dialog, preset from parameters (it shows its stored values in their
    // place): true on OK with the user's values. Cancelled where not provided.
    virtual bool AskOverlapParameters(CWnd* /*parent*/, OverlapParameters& /*parameters*/) { return false; }
};

// Installs the dialogs (not owned; null removes them).
void SetImpositionDialogs(ImpositionDialogs* dialogs);
ImpositionDialogs* GetImpositionDialogs();

// The counts and steps of a step-and-repeat layout. Rows advance by rowAdvance after an even row;
// with head-to-tail an odd row is turned, starts at oddRowX, and the pair of rows advances by
// stepY.
struct StepAndRepeatLayout
{
    int32_t columns = 0;
    int32_t rows = 0;
    float stepX = 0.0f;
    float stepY = 0.0f;
    float rowAdvance = 0.0f;
    float oddRowX = 0.0f;
};

// The most poses one imposition makes: beyond it the layout is refused, not built.
constexpr int64_t MaxImposedPoses = 100000;

// Fills a board of boardWidth x boardHeight with copies of a design of width x height (already
// rounded) spaced by at least spacingX, spacingY: the counts and steps. With head-to-tail the
// layout's rowAdvance and oddRowX are those of the picked points, and pairOffset is the height
// difference of the two points. False when a count would exceed MaxImposedPoses.
bool FillBoardLayout(float boardWidth, float boardHeight, float width, float height, float spacingX, float spacingY,
                     bool headToTail, float pairOffset, StepAndRepeatLayout& layout);
// The same with a picked row pitch: design width and (unrounded) height, the side excess of a
// turned row (0 without head-to-tail).
bool FillBoardWithPitchLayout(float boardWidth, float boardHeight, float width, float height, float pitch,
                              float sideExcess, float spacingX, float spacingY, bool headToTail, float pairOffset,
                              StepAndRepeatLayout& layout);

// The step-and-repeat tool: asks the layout, previews it with a summary and on confirmation adds
// the poses (and, when a board was filled, a board frame centred on them) to database. 1 when
// the user confirmed; 0 otherwise, with the drawing unchanged.
int32_t StepAndRepeatPoses(CEG* engine, CWnd* view, CSuperBase* database);

// The imposition by overlap: the poses of the engine's current group placed by hand are repeated,
// with the group's own design, as a pattern over the board of the overlap parameters; with two
// poses the user picks the reference pose, with more the two references whose positions step the
// pattern. Preview, summary and confirmation as for the step-and-repeat; on confirmation the
// poses and a board frame centred on them are added. 1 when confirmed, else 0.
int32_t ImposeFromExistingPoses(CEG* engine, CWnd* view, CSuperBase* database);

// Texts of the imposition.
constexpr int32_t NoEntityInGroupMessage = 182;
constexpr int32_t ImpositionTitleText = 3061;
constexpr int32_t ImpositionGroupText = 3062;
constexpr int32_t ImpositionCountsText = 3063;
constexpr int32_t ImpositionBoardText = 3064;
constexpr int32_t ImpositionSizeText = 3065;
constexpr int32_t HeadToTailFirstPointPrompt = 41481;
constexpr int32_t HeadToTailSecondPointPrompt = 41482;
constexpr int32_t ColumnStepFirstPrompt = 41483;
constexpr int32_t ColumnStepSecondPrompt = 41484;
constexpr int32_t RowStepFirstPrompt = 41485;
constexpr int32_t RowStepSecondPrompt = 41486;
constexpr int32_t RowPitchFirstPrompt = 41487;
constexpr int32_t RowPitchSecondPrompt = 41488;
constexpr int32_t OverlapCopiesText = 59402;
constexpr int32_t FirstReferencePosePrompt = 59405;
constexpr int32_t ReferencePosePrompt = 59406;
constexpr int32_t NothingToRepeatMessage = 61493;
// The group has no width or no height to fill a board with, or no row pitch was picked.
constexpr int32_t FlatDesignMessage = 59391;
// The layout would make more than MaxImposedPoses poses.
constexpr int32_t TooManyPosesMessage = 59392;
