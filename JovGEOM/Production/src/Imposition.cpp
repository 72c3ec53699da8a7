/*
 * Repeats the design of one group over a sheet by adding poses to the drawing. One command builds
 * a regular grid from typed counts or from a board to fill; the other extends a pattern from poses
 * already placed. Both get their settings through the installed dialogs, build the new poses in a
 * temporary CSuperBase and hand them to a shared preview step. Only clones reach the caller's
 * database, and only after confirmation, so a refusal or cancellation earlier on adds nothing to
 * it. The commands return 1 when confirmed and 0 otherwise.
 */
#include <Production/Imposition.h>

#include <Compound/CBddCartImpose.h>
#include <Compound/CBddPose.h>
#include <Database/CBdd.h>
#include <Database/CSuperBase.h>
#include <Formulas/FormulaContext.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Input/CInputView.h>
#include <Database/CSelect.h>
#include <Input/PickOperations.h>
#include <Input/PointInput.h>
#include <Input/SharedEntityCount.h>
#include <Database/CurrentBase.h>
#include <Compound/EntityWalk.h>
#include <Services/NullArgumentTrace.h>
#include <Output/CEG.h>
#include <Compound/LineStatistics.h>
#include <Production/PoseGrids.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <Framework/CWnd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
// Null until SetImpositionDialogs is called. Both commands test it before doing any work that
// leads to PreviewAndApply, which uses it without a test of its own.
ImpositionDialogs* installedDialogs = nullptr;

// The rubber band of the second point of a vector: a line from the first.
constexpr int32_t kLineFromAnchor = 10;

// A start and an end point. Callers use the difference of the two for a step or pitch, but their
// sum for the head-to-tail offset.
struct Vector
{
    float x1, y1, x2, y2;
};

// Two points through the input loop; false when either is cancelled.
bool AskTwoPoints(CWnd* view, CEG* engine, int32_t firstPrompt, int32_t secondPrompt, Vector& v)
{
    // The first prompt starts from the engine's last point and the second from the point just
    // given. On a cancelled input v may already be partly written, so callers must drop it when
    // false comes back.
    v.x1 = engine->GetLastPointX();
    v.y1 = engine->GetLastPointY();
    if (GestBddGetPoint(view, engine, &v.x1, &v.y1, firstPrompt, 0) == 0)
        return false;
    v.x2 = v.x1;
    v.y2 = v.y1;
    return GestBddGetPoint(view, engine, &v.x2, &v.y2, secondPrompt, kLineFromAnchor) != 0;
}

bool IsDesignEntity(const CBdd* e, int32_t group)
{
    // Types 1 to 8 are the ones repeated as design. ImposeFromExistingPoses uses a wider test,
    // type below 20, when it decides whether the group holds anything at all.
    return !e->IsErased() && e->GetGroup() == group && e->GetType() >= 1 && e->GetType() <= 8;
}

std::vector<CBdd*> DesignEntities(CSuperBase* database, int32_t group)
{
    // The pointers still belong to database. The walk goes through First and MoveNext, so the loop
    // body must not start another walk on the same database. It stops at the count or at the first
    // null, whichever comes first.
    std::vector<CBdd*> found;
    const int32_t count = database->GetCount();
    CBdd* e = database->First();
    for (int32_t i = 0; i < count && e; ++i, e = database->MoveNext())
        if (IsDesignEntity(e, group))
            found.push_back(e);
    return found;
}

void Tell(const std::string& text)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = "Message";
    request.style = MB_OK | MB_ICONSTOP;
    AskMessageBox(request);
}

std::string Real(float value)
{
    // Even the largest float needs only 43 characters with sign and two decimals, so 64 bytes hold
    // any value.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

// A count from a quotient: 0 for nothing (or not a number), -1 when beyond MaxImposedPoses.
int32_t CountOf(float quotient)
{
    // Written as a negated comparison so that NaN also ends here; a plain "quotient <= 0" would
    // let it through to the cast.
    if (!(quotient > 0.0f))
        return 0;
    // Must come before the cast, because converting a float too large for int32_t is undefined
    // behaviour. It also catches infinity.
    if (quotient > static_cast<float>(MaxImposedPoses))
        return -1;
    // The cast cuts the fraction: 3.9 gives 3 and 0.9 gives 0. A caller that wants rounding must
    // do it beforehand.
    return static_cast<int32_t>(quotient);
}

// Whether the gap between n copies of size in avail falls short of spacing. One copy has no gap:
// it falls short only when it does not fit.
bool FallsShort(int32_t n, float avail, float size, float spacing)
{
    // Three copies of 30 in 100 leave 10, shared by two gaps of 5. A spacing of 5 is met, while a
    // spacing of 6 falls short. A negative rest means the copies overlap.
    const float rest = avail - static_cast<float>(n) * size;
    if (n == 1)
        return rest < 0.0f;
    return rest / static_cast<float>(n - 1) < spacing;
}

// Drops columns and rows until the gaps reach the spacings, or a count reaches 0.
void FitCounts(int32_t& nx, int32_t& ny, float availX, float sizeX, float availY, float sizeY, float sx, float sy)
{
    while (nx > 0 && ny > 0 && (nx > 1 || ny > 1))
    {
        // Both directions are judged on the counts of this round before either is lowered. Each
        // round that does not break lowers at least one count, so the loop ends.
        const bool shortX = FallsShort(nx, availX, sizeX, sx);
        const bool shortY = FallsShort(ny, availY, sizeY, sy);
        if (!shortX && !shortY)
            break;
        nx -= shortX ? 1 : 0;
        ny -= shortY ? 1 : 0;
    }
}

// The poses of a design are counted as its copies on a plane: a layout with more is refused.
bool WithinLimit(int32_t nx, int32_t ny)
{
    // The product is taken in 64 bits because two large typed counts could overflow 32 bits.
    // Negative counts are refused, but a zero count passes here and is stopped later by
    // StepAndRepeatPoses.
    return nx >= 0 && ny >= 0 && static_cast<int64_t>(nx) * ny <= MaxImposedPoses;
}

void FillSteps(StepAndRepeatLayout& layout, float width, float rowHeight, float sx, float sy, bool headToTail)
{
    // For head-to-tail layouts only stepX is set. The caller must already have filled oddRowX and
    // rowAdvance from the picked points, and sets stepY itself.
    layout.stepX = width + sx;
    if (!headToTail)
    {
        layout.stepY = layout.rowAdvance = rowHeight + sy;
        layout.oddRowX = 0.0f;
    }
}

void DrawPreview(CWnd* view, CEG* engine, CSuperBase* preview)
{
    // Ordered as left, bottom, right, top. The margin on each side is a twentieth of the size: a
    // preview from 0 to 200 is shown in a window from -10 to 210.
    float box[4];
    preview->GetExtents(engine, box);
    const float mx = RoundToDecimals(-3, box[2] - box[0]) / 20.0f;
    const float my = RoundToDecimals(-3, box[3] - box[1]) / 20.0f;
    engine->SetWindow(RoundToDecimals(-3, box[0] - mx), RoundToDecimals(-3, box[1] - my),
                      RoundToDecimals(-3, box[2] + mx), RoundToDecimals(-3, box[3] + my));
    auto* inputView = dynamic_cast<CInputView*>(view);
    // For another kind of view the engine window is already changed but nothing is drawn.
    // PreviewAndApply puts the view back through RedrawWhole in either case.
    if (!inputView)
        return;
    inputView->Redraw();
    // A DC obtained here must be released on the same path; without one, the preview is not drawn
    // but the confirmation still follows.
    if (CDC* dc = inputView->GetDrawingDC())
    {
        preview->DrawAll(dc, engine, 0, nullptr);
        inputView->ReleaseDC(dc);
    }
}

void RedrawWhole(CWnd* view, CEG* engine)
{
    BddRecadrer(engine);
    RedrawViewWindow(view);
}

// Shows the design and the new poses alone, zoomed to them, with the summary; on confirmation
// adds copies of the poses (and, when withBoard, the board frame centred on them) to database.
// The view goes back to the whole drawing in every case. 1 when confirmed.
int32_t PreviewAndApply(CEG* engine, CWnd* view, CSuperBase* database, int32_t group, const std::vector<CBdd*>& design,
                        const std::vector<CBdd*>& poses, const std::string& countsLine, bool withBoard,
                        float boardWidth, float boardHeight, bool countCreated)
{
    // Filled with clones, so that the preview base never shares an entity with database or with
    // the grid that holds poses. A clone that cannot be made is left out.
    CSuperBase preview;
    for (CBdd* e : design)
        if (CBdd* copy = GestBddCloneEntity(e))
            preview.AddEntity(copy);
    for (CBdd* p : poses)
        if (CBdd* copy = GestBddCloneEntity(p))
            preview.AddEntity(copy);
    DrawPreview(view, engine, &preview);
    float box[4];
    // The extents cover design and poses together. They are kept because the board frame below is
    // centred on this same box.
    preview.GetExtents(engine, box);
    const float previewWidth = box[2] - box[0];
    const float previewHeight = box[3] - box[1];

    std::string summary = LanguageLibrary::GetText(ImpositionTitleText);
    summary += "\n" + FormulaText(ImpositionGroupText, {std::to_string(group)});
    summary += "\n" + countsLine;
    if (withBoard)
        summary += "\n" + FormulaText(ImpositionBoardText, {Real(boardWidth), Real(boardHeight)});
    summary += "\n" + FormulaText(ImpositionSizeText, {Real(previewWidth), Real(previewHeight)});

    int32_t result = 0;
    if (installedDialogs->ConfirmImposition(view, summary))
    {
        if (countCreated)
            SharedEntityCount() = GestBddPel();
        // Cloned a second time: the first clones belong to the preview and the originals to the
        // caller's temporary grid, and neither outlives the command.
        for (CBdd* p : poses)
            if (CBdd* copy = GestBddCloneEntity(p))
                database->AddEntity(copy);
        if (withBoard)
        {
            const float wr = RoundToDecimals(-3, previewWidth);
            const float hr = RoundToDecimals(-3, previewHeight);
            const auto lineType = static_cast<LineType>(
                GetProgramProfile().GetProfileInt("Preferences", "StyloFormatCarton", LineTypes::Dimension));
            // Half of the difference goes on each side. With poses from 0 to 180 and a board of
            // 200, the frame starts at 0 - 20 / 2 = -10 and so ends at 190. When the poses are
            // larger than the board, the frame starts inside them.
            database->AddEntity(new CBddCartImpose(
                box[0] - (boardWidth - wr) / 2.0f, box[1] - (boardHeight - hr) / 2.0f, boardWidth, boardHeight, wr, hr,
                0, 0, 0, 0, CListAsso(), static_cast<uint8_t>(engine->GetCurrentLayer()), lineType, 0));
        }
        result = 1;
    }
    // Runs after a refusal as well, since DrawPreview has moved the engine's window.
    RedrawWhole(view, engine);
    return result;
}
} // namespace

// Keeps the bare pointer and never deletes it, so the object must stay alive while it is
// installed. Null uninstalls it, and both commands then return 0.
void SetImpositionDialogs(ImpositionDialogs* dialogs) { installedDialogs = dialogs; }
ImpositionDialogs* GetImpositionDialogs() { return installedDialogs; }

bool FillBoardLayout(float boardWidth, float boardHeight, float width, float height, float spacingX, float spacingY,
                     bool headToTail, float pairOffset, StepAndRepeatLayout& layout)
{
    // Rounding may give one copy too many, which FitCounts then takes away. For a board of 110 and
    // a width of 30, 3.67 rounds to 4, whose gaps would be negative, so 3 remain.
    int32_t nx = CountOf(std::round(boardWidth / width));
    int32_t ny = CountOf(std::round(boardHeight / height));
    // CountOf's -1 has to be caught here: FitCounts would take it for an empty layout and the user
    // would get no message.
    if (nx < 0 || ny < 0)
        return false;
    FitCounts(nx, ny, boardWidth, width, boardHeight, height, spacingX, spacingY);
    FillSteps(layout, width, height, spacingX, spacingY, headToTail);
    if (headToTail)
    {
        // stepY spans a pair of rows, one upright and one turned. With height 50, pair offset 10
        // and spacing 5 it is 100 - 10 + 10 = 100.
        layout.stepY = 2.0f * height - pairOffset + 2.0f * spacingY;
        // The row count from FitCounts assumes equal rows, so it is dropped and the rows are
        // stacked one by one instead.
        ny = 0;
        float h = height;
        // h is the height used once row k is in place, and a row counts only if spacingY is still
        // free above it. With height 50, stepY 100, rowAdvance 60, spacing 5 and a board of 120, h
        // runs 50, 90, 150, which gives two rows.
        for (int32_t k = 1; spacingY <= boardHeight - h; ++k)
        {
            // This limit also ends the loop when the picked points give steps that do not make h
            // grow.
            if (++ny > MaxImposedPoses)
                return false;
            // Odd k adds stepY - rowAdvance and even k adds rowAdvance, so two rows together add
            // exactly one stepY.
            h = k % 2 == 1 ? h - layout.rowAdvance + layout.stepY : h + layout.rowAdvance;
        }
    }
    layout.columns = nx;
    layout.rows = ny;
    return WithinLimit(nx, ny);
}

bool FillBoardWithPitchLayout(float boardWidth, float boardHeight, float width, float height, float pitch,
                              float sideExcess, float spacingX, float spacingY, bool headToTail, float pairOffset,
                              StepAndRepeatLayout& layout)
{
    // The last row needs its full height while the others need only the pitch, so n rows take n *
    // pitch + overlap. For height 50 and pitch 40 on a board of 210, (210 - 10) / 40 gives 5 rows.
    // StepAndRepeatPoses makes sure that width and pitch are above zero before these divisions.
    const float overlap = height - pitch;
    int32_t nx = CountOf((boardWidth - sideExcess) / width);
    int32_t ny = CountOf((boardHeight - overlap) / pitch);
    if (nx < 0 || ny < 0)
        return false;
    // The available sizes must be reduced in the same way as in the quotients above, and the row
    // size is the pitch, or the gaps would be measured against the wrong length.
    FitCounts(nx, ny, boardWidth - sideExcess, width, boardHeight - overlap, pitch, spacingX, spacingY);
    FillSteps(layout, width, pitch, spacingX, spacingY, headToTail);
    if (headToTail)
    {
        layout.stepY = 2.0f * pitch + 2.0f * spacingY;
        ny = spacingY <= boardHeight - height ? 1 : 0;
        // h is the height of the stack so far. With height 50, pitch 40, pair offset -10 and no
        // spacing it runs 50, 90, 130: the second row adds 50 - 10, and the third is worked out
        // afresh as 2 * 40 + 50.
        float h = height;
        for (int32_t k = 1;; ++k)
        {
            const int32_t next = k + 1;
            h = next % 2 == 0 ? h + height + pairOffset + spacingY
                              : static_cast<float>(k) * (pitch + spacingY) + height;
            if (boardHeight - h < 0.0f)
                break;
            if (++ny > MaxImposedPoses)
                return false;
        }
    }
    layout.columns = nx;
    layout.rows = ny;
    return WithinLimit(nx, ny);
}

// Runs in a fixed order: settings, design, picked points, layout, grid, preview. Mode 1 takes the
// counts as typed, mode 2 fills a board from the design's extents, and mode 3 fills it with a row
// pitch picked by the user. An unknown mode, a cancelled pick or an empty layout returns 0 without
// a message.
int32_t StepAndRepeatPoses(CEG* engine, CWnd* view, CSuperBase* database)
{
    if (!TraceFirstMissing("StepAndRepeatPoses", view, engine, database))
        return 0;
    StepAndRepeatSettings s;
    if (!installedDialogs || !installedDialogs->AskStepAndRepeat(view, s))
        return 0;
    const int32_t g = s.group;
    if (g < 0 || g > 255)
        return 0;
    const std::vector<CBdd*> design = DesignEntities(database, g);
    if (design.empty())
    {
        Tell(FormulaText(NoEntityInGroupMessage, {std::to_string(g)}));
        return 0;
    }

    StepAndRepeatLayout layout;
    Vector pair{};
    if (s.headToTail)
    {
        if (!AskTwoPoints(view, engine, HeadToTailFirstPointPrompt, HeadToTailSecondPointPrompt, pair))
            return 0;
        // The sum is the offset that brings the second point, after a half turn about the origin,
        // onto the first. For (10, 50) and (20, 0) the turned point is (-20, 0), and adding (30,
        // 50) gives (10, 50).
        layout.oddRowX = pair.x1 + pair.x2 + (s.extraGapOnTurnedRows ? s.spacingX : 0.0f);
        layout.rowAdvance = pair.y1 + pair.y2 + s.spacingY;
    }
    // Zero without head-to-tail, because pair was zero-initialised.
    const float pairOffset = pair.y2 - pair.y1;
    float boardWidth = 0.0f;
    float boardHeight = 0.0f;
    bool fits = true;
    if (s.mode == 1)
    {
        layout.columns = s.columns;
        layout.rows = s.rows;
        if (layout.columns <= 0 || layout.rows <= 0)
            return 0;
        // Tested before the points are asked for, so that nobody picks steps for a layout that
        // will be refused. The message comes from the common test further down.
        if (!WithinLimit(layout.columns, layout.rows))
            fits = false;
        Vector v{};
        if (fits && layout.columns > 1)
        {
            if (!AskTwoPoints(view, engine, ColumnStepFirstPrompt, ColumnStepSecondPrompt, v))
                return 0;
            layout.stepX = v.x2 - v.x1 + s.spacingX;
        }
        if (fits && layout.rows > 1)
        {
            if (!AskTwoPoints(view, engine, RowStepFirstPrompt, RowStepSecondPrompt, v))
                return 0;
            const float dy = v.y2 - v.y1;
            // For dy 50 and spacing 5 the step is 110 head to tail, covering two rows, and 55
            // otherwise, covering one.
            if (s.headToTail)
                layout.stepY = 2.0f * dy + 2.0f * s.spacingY;
            else
            {
                layout.stepY = layout.rowAdvance = dy + s.spacingY;
                layout.oddRowX = 0.0f;
            }
        }
    }
    else if (s.mode == 2 || s.mode == 3)
    {
        boardWidth = s.mode == 2 ? s.fillWidth : s.pitchWidth;
        boardHeight = s.mode == 2 ? s.fillHeight : s.pitchHeight;
        float pitch = 0.0f;
        if (s.mode == 3)
        {
            Vector v{};
            if (!AskTwoPoints(view, engine, RowPitchFirstPrompt, RowPitchSecondPrompt, v))
                return 0;
            // The absolute value lets the two points be picked in either order.
            pitch = std::fabs(v.y2 - v.y1);
        }
        float box[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        const bool extents = GetGroupExtents(engine, g, box) != 0;
        float width = box[2] - box[0];
        float height = box[3] - box[1];
        if (s.mode == 2)
        {
            width = RoundToDecimals(-3, width);
            height = RoundToDecimals(-3, height);
        }
        // A flat design (points only, or one horizontal line) would give endless counts.
        if (!extents || !(width > 0.0f) || !(height > 0.0f) || (s.mode == 3 && !(pitch > 0.0f)))
        {
            Tell(FormulaText(FlatDesignMessage, {std::to_string(g)}));
            return 0;
        }
        if (s.mode == 2)
            fits = FillBoardLayout(boardWidth, boardHeight, width, height, s.spacingX, s.spacingY, s.headToTail,
                                   pairOffset, layout);
        else
        {
            // The difference between the margins left and right of the picked points. For a box
            // from 0 to 100 with points at x 30 and 80, the margins are 30 and 20, so 10 is taken
            // off the board width.
            const float excess =
                s.headToTail ? std::fabs(std::fabs(pair.x1 - box[0]) - std::fabs(box[2] - pair.x2)) : 0.0f;
            fits = FillBoardWithPitchLayout(boardWidth, boardHeight, width, height, pitch, excess, s.spacingX,
                                            s.spacingY, s.headToTail, pairOffset, layout);
        }
    }
    else
        return 0;
    if (!fits)
    {
        Tell(FormulaText(TooManyPosesMessage, {std::to_string(MaxImposedPoses)}));
        return 0;
    }
    const int32_t nx = layout.columns;
    const int32_t ny = layout.rows;
    if (nx <= 0 || ny <= 0)
        return 0;

    // poses will point into this grid, so it has to live until PreviewAndApply returns.
    CSuperBase grid;
    PoseLayoutGrid(&grid, g, ny, nx, s.headToTail ? 3 : 0, layout.stepX, layout.stepY, layout.oddRowX,
                   layout.rowAdvance);
    // The grid makes one pose more than the layout needs: the group itself is the first copy.
    std::vector<CBdd*> poses;
    // A layout of 3 by 4 asks for 11 poses. The product cannot overflow, because a layout beyond
    // MaxImposedPoses has already returned.
    const int32_t wanted = nx * ny - 1;
    CBdd* pose = grid.First();
    for (int32_t i = 0; i < wanted && pose; ++i, pose = grid.MoveNext())
        poses.push_back(pose);

    const std::string counts =
        FormulaText(ImpositionCountsText, {std::to_string(nx), std::to_string(ny), std::to_string(int64_t{nx} * ny)});
    return PreviewAndApply(engine, view, database, g, design, poses, counts, s.mode != 1, boardWidth, boardHeight,
                           false);
}

// Works on the engine's current group. How many poses it already has decides how many reference
// poses the user must pick: none for zero or one, one for two, and two for three or more.
int32_t ImposeFromExistingPoses(CEG* engine, CWnd* view, CSuperBase* database)
{
    if (!TraceFirstMissing("ImposeFromExistingPoses", view, engine, database))
        return 0;
    const int32_t g = engine->GetCurrentGroup();
    std::vector<CBddPose*> existing;
    int32_t groupEntities = 0;
    const int32_t count = database->GetCount();
    CBdd* e = database->First();
    for (int32_t i = 0; i < count && e; ++i, e = database->MoveNext())
    {
        if (e->IsErased() || e->GetGroup() != g)
            continue;
        groupEntities += e->GetType() < 20 ? 1 : 0;
        if (auto* pose = dynamic_cast<CBddPose*>(e))
            existing.push_back(pose);
    }
    if (groupEntities == 0)
    {
        Tell(FormulaText(NothingToRepeatMessage, {std::to_string(g)}));
        return 0;
    }
    OverlapParameters parameters;
    parameters.poseCount = static_cast<int32_t>(existing.size());
    parameters.group = g;
    // The group shown to the dialog must come back unchanged: the entities and poses gathered
    // above belong to g, and another group would not match them.
    if (!installedDialogs || !installedDialogs->AskOverlapParameters(view, parameters) || parameters.group != g)
        return 0;

    const std::size_t b = existing.size();
    CBdd* first = nullptr;
    CBdd* second = nullptr;
    // Succeeds only with an entity in hand; a zero result, the cancel flag and a null entity all
    // count as cancelled.
    const auto pick = [&](int32_t prompt, CBdd*& out) {
        float x = 0.0f, y = 0.0f;
        int32_t cancelled = 0;
        return GestBddPickEntity(view, engine, des99::kTypePose, prompt, &out, &x, &y, nullptr, &cancelled) != 0 &&
               !cancelled && out != nullptr;
    };
    if (b == 2 && !pick(ReferencePosePrompt, first))
        return 0;
    if (b >= 3 && (!pick(FirstReferencePosePrompt, first) || !pick(ReferencePosePrompt, second)))
        return 0;
    // The picked references are passed by position instead, so they are left out here. Unpicked
    // ones are null and match nothing, so with a single existing pose that pose stays in the
    // pattern.
    std::vector<CBddPose*> pattern;
    for (CBddPose* pose : existing)
        if (pose != first && pose != second)
            pattern.push_back(pose);
    // A reference that was not picked gives 0. The capped count passed along with the positions
    // tells CreatePosePattern how many poses there were.
    const auto position = [](CBdd* reference, bool y) {
        auto* pose = dynamic_cast<CBddPose*>(reference);
        return pose ? (y ? pose->GetPositionY() : pose->GetPositionX()) : 0.0f;
    };

    CSuperBase grid;
    const int32_t k =
        CreatePosePattern(&grid, engine, g, parameters.boardWidth, parameters.boardHeight, parameters.spacingX,
                          parameters.spacingY, position(first, false), position(first, true), position(second, false),
                          position(second, true), static_cast<int32_t>(std::min<std::size_t>(b, 3)), pattern);
    if (k < 1)
        return 0;
    std::vector<CBdd*> poses;
    CBdd* pose = grid.First();
    // k counts the new poses only; the summary shows k + 1 because the design itself is the first
    // copy.
    for (int32_t i = 0; i < k && pose; ++i, pose = grid.MoveNext())
        poses.push_back(pose);
    return PreviewAndApply(engine, view, database, g, DesignEntities(database, g), poses,
                           FormulaText(OverlapCopiesText, {std::to_string(k + 1)}), true, parameters.boardWidth,
                           parameters.boardHeight, true);
}
