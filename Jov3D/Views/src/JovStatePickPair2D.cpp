/*
 * Collects two entities by clicks and hands them to OnPair, where each derived state builds its
 * command: cut, connect, chamfer or rounding. The base class owns the two phases, the marking and
 * the selection; the style passed to its constructor sets what may be picked and which prompts
 * appear. OnPair gets the entities in click order, so the derived states sort out the types
 * themselves. Chamfer and rounding share a step that asks for a value and remembers it in the
 * settings.
 */
#include <Jov3DViews/JovStatePickPair2D.h>

#include <Jov3DViews/Jov2DView.h>
#include <Jov3DViews/JovStateManager2D.h>

#include <Jov3D/CommandChamfer.h>
#include <Jov3D/CommandConnect.h>
#include <Jov3D/CommandCutEntities.h>
#include <Jov3D/Jov3DStrings.h>
#include <Jov3DWidgets/Dlg2DDefineValue.h>

#include <JovFactory/JovArc.h>
#include <JovFactory/JovSegment.h>

#include <Journal/CGlobalLog.h>

#include <CGAL/intersections.h>

#include <QDialog>
#include <QSettings>

#include <cmath>
#include <cstdio>

namespace
{
JovStateManager2D* Manager2D(JovTools::JovStateManager* manager) { return dynamic_cast<JovStateManager2D*>(manager); }

bool IsSegment(const JovEntities::JovEntity2D* e) { return e->GetCode() == JovEntities::JovEntity::CODE_SEGMENT; }
bool IsArc(const JovEntities::JovEntity2D* e) { return e->GetCode() == JovEntities::JovEntity::CODE_ARC; }

QString Text(int number) { return QString::fromStdString(LoadJov3DString(number).value_or(std::string())); }
} // namespace

JovStatePickPair2D::JovStatePickPair2D(const int& stateId, const Style& style)
    : JovStateDefault2D(stateId), _style(style)
{
    _selectionMode = style.idleMode;
}

// Null means nothing was picked, so callers needn't test for it themselves.
bool JovStatePickPair2D::Takes(const JovEntities::JovEntity2D* entity) const
{
    return entity != nullptr && (!_style.segmentsOnly || IsSegment(entity));
}

void JovStatePickPair2D::OnMouseMove(JovTools::JovStateManager* manager, unsigned int flags, unsigned int x,
                                     unsigned int y)
{
    const bool over = Takes(PickEntity2D(this, manager, x, y));
    SetSelectionMarking(over, over ? _style.hoverMode : _style.idleMode);
    // Only a selection to clear costs a redraw.
    if (_phase == 0 && _style.deselectInPhase0 && !IsSelectionEmpty2D(manager))
        DeselectAll2D(this, manager);
    JovStateDefault2D::OnMouseMove(manager, flags, x, y);
}

void JovStatePickPair2D::OnLButtonDown(JovTools::JovStateManager* manager, unsigned int, unsigned int x, unsigned int y)
{
    JovEntities::JovEntity2D* entity = PickEntity2D(this, manager, x, y);
    // A click on nothing, or on an entity the style refuses, leaves the phase as it is, so a
    // missed second click doesn't lose the first pick.
    if (Takes(entity))
    {
        if (_phase == 0)
        {
            _pFirst = entity;
            entity->SetSelected(true);
            _phase = 1;
            ShowStatusMessage(manager);
        }
        else if (entity != _pFirst)
        {
            _pSecond = entity;
            entity->SetSelected(true);
            // Asks for a redraw before OnPair, which may open a dialog, so that both picks can
            // show as selected.
            UpdateView(manager);
            // The state is reset before OnPair runs. A command may replace the entities, and an
            // exception from it would otherwise leave old pointers and the wrong phase for the
            // next click.
            _phase = 0;
            JovEntities::JovEntity2D* first = _pFirst;
            _pFirst = nullptr;
            _pSecond = nullptr;
            OnPair(manager, first, entity);
            ShowStatusMessage(manager);
        }
    }
    UpdateView(manager);
}

std::string JovStatePickPair2D::GetStatusText() const
{
    return LoadJov3DString(_phase == 0 ? _style.firstText : _style.secondText).value_or(std::string());
}

// Cut.

JovStateCutEntities2D::JovStateCutEntities2D(const int& stateId)
    : JovStatePickPair2D(stateId, Style{0, 5, true, false, 230, 231})
{
}

void JovStateCutEntities2D::OnPair(JovTools::JovStateManager* manager, JovEntities::JovEntity2D* first,
                                   JovEntities::JovEntity2D* second)
{
    JovEntities::JovFactoryBase* factory = Manager2D(manager) != nullptr ? Manager2D(manager)->GetFactory() : nullptr;
    // Stays null for a pair that has anything but segments and arcs, and then nothing runs.
    UNDO::Command* command = nullptr;
    if (IsSegment(first) && IsSegment(second))
        command = new UNDO::CommandCutSegments(kStateId, factory, static_cast<JovEntities::JovSegment*>(first),
                                               static_cast<JovEntities::JovSegment*>(second));
    else if (IsSegment(first) && IsArc(second))
        command = new UNDO::CommandCutArcSegment(kStateId, factory, static_cast<JovEntities::JovSegment*>(first),
                                                 static_cast<JovEntities::JovArc*>(second));
    else if (IsArc(first) && IsSegment(second))
        command = new UNDO::CommandCutArcSegment(kStateId, factory, static_cast<JovEntities::JovSegment*>(second),
                                                 static_cast<JovEntities::JovArc*>(first));
    else if (IsArc(first) && IsArc(second))
        command = new UNDO::CommandCutArcs(kStateId, factory, static_cast<JovEntities::JovArc*>(first),
                                           static_cast<JovEntities::JovArc*>(second));
    if (command != nullptr)
        RunCommand2D(manager, command);
}

// Connect.

JovStateConnectEntities2D::JovStateConnectEntities2D(const int& stateId)
    : JovStatePickPair2D(stateId, Style{5, 5, true, false, 230, 231})
{
}

void JovStateConnectEntities2D::OnPair(JovTools::JovStateManager* manager, JovEntities::JovEntity2D* first,
                                       JovEntities::JovEntity2D* second)
{
    JovStateManager2D* m = Manager2D(manager);
    if (m == nullptr)
        return;
    if (IsSegment(first) && IsSegment(second))
    {
        auto* s1 = static_cast<JovEntities::JovSegment*>(first);
        auto* s2 = static_cast<JovEntities::JovSegment*>(second);
        const Line_2 l1 = s1->ToLine_2();
        const Line_2 l2 = s2->ToLine_2();
        // A segment whose ends coincide gives a line without direction, which can't be crossed.
        if (l1.is_degenerate() || l2.is_degenerate())
            return;
        const auto result = CGAL::intersection(l1, l2);
        // CGAL gives no result for parallel lines and a line for coinciding ones; boost::get then
        // returns null. Only a single crossing point goes on, and the finite test drops
        // coordinates that overflowed on nearly parallel lines.
        const Point_2* crossing = result ? boost::get<Point_2>(&*result) : nullptr;
        if (crossing == nullptr || !std::isfinite(crossing->x()) || !std::isfinite(crossing->y()))
            return;
        // The end nearer to the crossing moves; on a tie the second point.
        const auto end = [&](const JovEntities::JovSegment* s) {
            // The crossing is that of the endless lines, so it may lie beyond both segments. For a
            // segment from (0, 0) to (4, 0) and a crossing at (10, 0) the squared distances are
            // 100 and 36, so point 1 moves.
            return CGAL::squared_distance(s->Pt1(), *crossing) <= CGAL::squared_distance(s->Pt0(), *crossing) ? 1 : 0;
        };
        RunCommand2D(manager,
                     new UNDO::CommandConnect2Segments(kStateId, m->GetFactory(), s1, end(s1), s2, end(s2), *crossing));
        return;
    }
    JovEntities::JovSegment* segment = nullptr;
    // The arc is only read: the command receives the segment, the end to move and the arc's end
    // point.
    const JovEntities::JovArc* arc = nullptr;
    if (IsSegment(first) && IsArc(second))
    {
        segment = static_cast<JovEntities::JovSegment*>(first);
        arc = static_cast<const JovEntities::JovArc*>(second);
    }
    else if (IsArc(first) && IsSegment(second))
    {
        segment = static_cast<JovEntities::JovSegment*>(second);
        arc = static_cast<const JovEntities::JovArc*>(first);
    }
    // Pairs other than a segment with an arc, such as two arcs, end here without a command.
    if (segment == nullptr)
        return;
    const Point_2 arcEnds[2] = {arc->Pt0(), arc->Pt1()};
    // In this order the first pair no farther than any other wins.
    int bestEnd = 0;
    Point_2 bestPoint = arcEnds[0];
    // Negative means no distance yet, as squared distances can't be below 0. With arc ends (0, 0)
    // and (10, 0) and a segment from (9, 1) to (20, 0), end 0 gives 82 and 2, end 1 gives 400 and
    // 100, so end 0 moves to (10, 0).
    double best = -1;
    for (int end = 0; end < 2; ++end)
        for (const Point_2& p : arcEnds)
        {
            const double d = CGAL::squared_distance(p, segment->GetPoint(end));
            if (best < 0 || d < best)
            {
                best = d;
                bestEnd = end;
                bestPoint = p;
            }
        }
    RunCommand2D(manager, new UNDO::CommandConnect1Segment(kStateId, m->GetFactory(), segment, bestEnd, bestPoint));
}

// Chamfer and rounding.

JovStateCorner2D::JovStateCorner2D(const int& stateId, const Style& style, const Texts& texts)
    : JovStatePickPair2D(stateId, style), _texts(texts)
{
}

void JovStateCorner2D::OnPair(JovTools::JovStateManager* manager, JovEntities::JovEntity2D* first,
                              JovEntities::JovEntity2D* second)
{
    JovStateManager2D* m = Manager2D(manager);
    if (m == nullptr || m->GetView() == nullptr)
        return;
    QSettings settings;
    const QString key = QString("Settings/") + _texts.setting;
    // This stays the value when the stored text doesn't start with a number, because sscanf then
    // writes nothing.
    double value = 10.0;
    std::sscanf(settings.value(key, "10.").toString().toStdString().c_str(), "%lf", &value);
    CDlg2DDefineValue dialog(m->GetView());
    dialog.m_title = Text(_texts.title);
    dialog.m_label = Text(_texts.label);
    dialog.m_value = value;
    if (dialog.exec() == QDialog::Accepted)
    {
        // The comparison refuses NaN, zero and negative values; infinity passes it and is stopped
        // by the finite test.
        if (dialog.m_value > 0 && std::isfinite(dialog.m_value))
        {
            try
            {
                // The casts are unchecked and rely on a style with segmentsOnly, by which Takes
                // refuses other entities. A corner state without it would pass wrong types to the
                // command.
                RunCommand2D(manager, MakeCommand(manager, static_cast<JovEntities::JovSegment*>(first),
                                                  static_cast<JovEntities::JovSegment*>(second), dialog.m_value));
            }
            catch (const UNDO::DeadlyCommandError& e)
            {
                Journal::CGlobalLog::writeLog("JovStatePickPair2D", __LINE__, "JovStateCorner2D::OnPair", nsCLog::ERROR,
                                              e.what());
            }
            char text[64];
            // Runs after a caught command failure too, so the next dialog offers the value entered
            // last. 2.5 is stored as "2.500000".
            std::snprintf(text, sizeof text, "%lf", dialog.m_value);
            settings.setValue(key, QString(text));
        }
        else
            Journal::CGlobalLog::writeLog("JovStatePickPair2D", __LINE__, "JovStateCorner2D::OnPair", nsCLog::WARNING,
                                          "A value above 0 is needed");
    }
    // Reached after success, cancelling, a refused value and a caught failure alike, so the pair
    // doesn't stay selected.
    DeselectAll2D(this, manager);
}

JovStateCreateChamfer2D::JovStateCreateChamfer2D(const int& stateId)
    : JovStateCorner2D(stateId, Style{5, 5, false, true, 230, 231}, Texts{237, 238, "Chamfer"})
{
}

// The manager must be a 2D manager, since the cast result is used directly; OnPair has tested this
// before it calls.
UNDO::Command* JovStateCreateChamfer2D::MakeCommand(JovTools::JovStateManager* manager, JovEntities::JovSegment* first,
                                                    JovEntities::JovSegment* second, const double& value) const
{
    return new UNDO::CommandChamfer(kStateId, Manager2D(manager)->GetFactory(), first, second, value);
}

// Differs from the chamfer only in its style, its texts, the settings key and the command it
// makes; asking for the value and storing it are shared.
JovStateCreateRounding2D::JovStateCreateRounding2D(const int& stateId)
    : JovStateCorner2D(stateId, Style{0, 0, false, true, 267, 268}, Texts{235, 256, "Rounding"})
{
}

UNDO::Command* JovStateCreateRounding2D::MakeCommand(JovTools::JovStateManager* manager, JovEntities::JovSegment* first,
                                                     JovEntities::JovSegment* second, const double& value) const
{
    return new UNDO::CommandRounding(kStateId, Manager2D(manager)->GetFactory(), first, second, value);
}
