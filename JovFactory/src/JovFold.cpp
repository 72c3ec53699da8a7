/*
 * Models a fold between two faces of a foldable board: its crease curves, its table of angles per
 * step and the geometry of the bent band. The curves give the end points, from which directions,
 * hinge transformations and distances follow. Editing the step table rebuilds an interpolation
 * over 0 to 1, which the time-based queries read. A fold rule, held by this fold or by a
 * neighbouring one, takes the place of that interpolation. Draw and BuildMesh sweep the same
 * crease segments about the hinge, one into a renderer, the other into a mesh.
 */
#include <JovFactory/JovFold.h>

#include "BoardTextures.h"
#include "FaceWalkHelpers.h"

#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovSolid.h>

#include <JovFactory/JovEntity3D.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <JovBasics/PointHelpers.h>
#include <JovBasics/TransformationHelpers.h>
#include <JovBasics/VectorHelpers.h>

#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace JovEntities
{
using JovBasics::PointHelpers;
using JovBasics::VectorHelpers;

// Number of slices a bend is cut into, which makes six rings: at 90 degrees they stand at 0, 18,
// 36, 54, 72 and 90.
const int JovFold::_noDrawingSteps = 5;

JovFold::JovFold(const unsigned int& id) : _id(id) {}

// The faces are not owned here but list this fold by pointer, so it takes itself off both lists;
// otherwise GetMasterFoldRule on a sibling fold would read a dead one.
JovFold::~JovFold()
{
    if (_pFace1 != nullptr)
        _pFace1->RemoveFold(this);
    if (_pFace2 != nullptr)
        _pFace2->RemoveFold(this);
}

// Links both ways: the face also gets this fold in its own list, which IsValidTopo checks and
// GetMasterFoldRule searches. Null is accepted and leaves this side unset.
void JovFold::SetFace1(JovFace* face)
{
    FaceWalkHelpers::TopologyChanged();
    _pFace1 = face;
    if (face != nullptr)
        face->AddFold(this);
}

void JovFold::SetFace2(JovFace* face)
{
    FaceWalkHelpers::TopologyChanged();
    _pFace2 = face;
    if (face != nullptr)
        face->AddFold(this);
}

// Both id getters need their face to be set; ToString tests for null before it asks for an id.
const unsigned int& JovFold::GetFaceId1() const { return _pFace1->GetId(); }
const unsigned int& JovFold::GetFaceId2() const { return _pFace2->GetId(); }

JovFace* JovFold::GetOtherFace(const JovFace* face) const
{
    if (face == _pFace1)
        return _pFace2;
    if (face == _pFace2)
        return _pFace1;
    return nullptr;
}

bool JovFold::HasFace(const JovFace* face) const { return face == _pFace1 || face == _pFace2; }

bool JovFold::HasSameFaces(const JovFold* other) const
{
    if (other == this)
        return true;
    // Two folds that lack the same face would otherwise compare equal. This fold needs no such
    // test, as its null cannot match a face that is set.
    if (other->_pFace1 == nullptr || other->_pFace2 == nullptr)
        return false;
    return (_pFace1 == other->_pFace1 && _pFace2 == other->_pFace2) ||
           (_pFace1 == other->_pFace2 && _pFace2 == other->_pFace1);
}

bool JovFold::IsValidTopo() const
{
    return _pFace1 != nullptr && _pFace2 != nullptr && _pFace1->HasFold(this) && _pFace2->HasFold(this);
}

// The master face is the one held in _pFace1, so the faces swap when the present role of face
// differs from the wanted one. The curves keep their order, so a swap also reverses
// direction(face) and GetRotationVector for both faces.
void JovFold::setMasterFace(const JovFace* face, const bool& master)
{
    if ((face == _pFace1) != master)
        swap();
}

bool JovFold::isMasterFace(const JovFace* face) const { return face == _pFace1; }

void JovFold::swap() { std::swap(_pFace1, _pFace2); }

// Pt0 and Pt1 come from the first and last curve in the order kept by AddFoldCurve, so the vector
// between them also spans gaps between curves. Both throw on a fold without curves, and so do the
// directions, Distance and ToString, which are built on them.
Point_2 JovFold::Pt0() const
{
    if (_foldCurves.empty())
        throw std::runtime_error("JovFoldCurve is invalid!");
    return _foldCurves.front().GetExtremity0();
}

Point_2 JovFold::Pt1() const
{
    if (_foldCurves.empty())
        throw std::runtime_error("JovFoldCurve is invalid!");
    return _foldCurves.back().GetExtremity1();
}

Vector_2 JovFold::ToVector() const { return Pt1() - Pt0(); }
Segment_2 JovFold::ToSegment() const { return Segment_2(Pt0(), Pt1()); }
Vector_2 JovFold::UnitVector2() const { return VectorHelpers::Normalize(ToVector()); }
Vector_2 JovFold::direction() const { return UnitVector2(); }

Vector_3 JovFold::UnitVector3() const
{
    const Vector_2 v = UnitVector2();
    return Vector_3(v.x(), v.y(), 0.0);
}

// The crease runs forward for _pFace1 and backward for the other face, so the same angle turns
// about opposite axes for the two.
Vector_2 JovFold::direction(const JovFace* face) const { return face == _pFace1 ? UnitVector2() : -UnitVector2(); }

Vector_3 JovFold::direction3(const JovFace* face) const
{
    const Vector_2 v = direction(face);
    return Vector_3(v.x(), v.y(), 0.0);
}

Vector_3 JovFold::GetRotationVector(const JovFace* face) const { return -direction3(face); }

// A point on the hinge line: the start of the crease, raised to the fold's relative position in
// the board. Thickness 4 and position 0.25 give height 1.
Vector_3 JovFold::GetTranslationVector(const JovShapeFoldable* shape) const
{
    const Point_2 p = Pt0();
    return Vector_3(p.x(), p.y(), shape->GetThickness() * shape->GetFoldRelativePosition());
}

Vector_3 JovFold::GetTranslationVector(const JovShapeFoldable* shape, const double& angle) const
{
    const Point_2 p = Pt0();
    return Vector_3(p.x(), p.y(), FaceWalkHelpers::HingeHeight(*shape, angle, true));
}

Aff_transformation_3 JovFold::GetTransformation(const JovShapeFoldable* shape, const JovFace* face,
                                                const double& angle) const
{
    const Vector_3 P = GetTranslationVector(shape);
    const Vector_3 axis = GetRotationVector(face);
    const Aff_transformation_3 R =
        JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(angle, axis, CGAL::ORIGIN);
    // The product applies from right to left: the hinge point moves to the origin, the turn is
    // made there, and the point moves back. Without the translations the board would turn about an
    // axis through the origin instead of its crease.
    return Aff_transformation_3(CGAL::TRANSLATION, P) * R * Aff_transformation_3(CGAL::TRANSLATION, -P);
}

bool JovFold::IsPtOn(const Point_2& point, const double& tolerance) const
{
    for (const JovFoldCurve& curve : _foldCurves)
        if (curve.IsPtOn(point, tolerance))
            return true;
    return false;
}

// A fold without curves counts as straight, since all_of holds on an empty list.
bool JovFold::IsSegment() const
{
    return std::all_of(_foldCurves.begin(), _foldCurves.end(),
                       [](const JovFoldCurve& curve) { return curve.IsSegment(); });
}

bool JovFold::IsCurvedCrease() const { return !IsSegment(); }

// Keeps the curves sorted, and merges a curve that touches an existing one into it. All four
// pairings of ends are tried because the new curve may run either way. The curve must have points.
// The new list is built aside and swapped in last, so a throw on the way leaves the fold as it
// was.
void JovFold::AddFoldCurve(const JovFoldCurve& curve)
{
    if (_foldCurves.empty())
    {
        _foldCurves.push_back(curve);
        return;
    }
    const double tolerance = JovFoldCurve::CONNECT_TOLERANCE;
    const Point_2& first = curve.GetPoints().front();
    const Point_2& last = curve.GetPoints().back();
    std::vector<JovFoldCurve> curves;
    curves.reserve(_foldCurves.size() + 1);
    bool joined = false;
    for (const JovFoldCurve& existing : _foldCurves)
    {
        curves.push_back(existing);
        // After the first match the rest are only copied, so the new points enter the fold a
        // single time.
        if (joined)
            continue;
        const Point_2& eFirst = existing.GetPoints().front();
        const Point_2& eLast = existing.GetPoints().back();
        if (PointHelpers::AreEqual(eFirst, first, tolerance) || PointHelpers::AreEqual(eFirst, last, tolerance) ||
            PointHelpers::AreEqual(eLast, first, tolerance) || PointHelpers::AreEqual(eLast, last, tolerance))
        {
            curves.back().Connect(curve);
            joined = true;
        }
    }
    if (!joined)
        curves.push_back(curve);
    // A merge can move the ends of a curve, so the order is set anew; Pt0 and Pt1 depend on it.
    std::sort(curves.begin(), curves.end(), &JovFoldCurve::Compare);
    _foldCurves.swap(curves);
}

// Takes over the curves alone: second is left unchanged, and its faces, angles and rule are not
// carried across. The two must be different folds, because AddFoldCurve replaces the list of first
// while that of second is being walked.
void JovFold::MergeFolds(JovFold* first, const JovFold* second)
{
    for (const JovFoldCurve& curve : second->_foldCurves)
        first->AddFoldCurve(curve);
    const Point_2 p0 = first->Pt0();
    const Point_2 p1 = first->Pt1();
    std::ostringstream text;
    text << "Merging folds " << first->_id << " and " << second->_id << " : "
         << "((" << p0.x() << "," << p0.y() << "),(" << p1.x() << "," << p1.y() << "))";
    JOV_LOG(nsCLog::DEBUG, "JovFold::MergeFolds", text.str());
}

bool JovFold::AreParallel(const JovFold* a, const JovFold* b, const double& tolerance)
{
    return VectorHelpers::AreColinear(a->UnitVector2(), b->UnitVector2(), tolerance);
}

// Tests both ends of b against the line through the ends of a, so parallel folds lying side by
// side fail here although AreParallel accepts them.
bool JovFold::AreAligned(const JovFold* a, const JovFold* b, const double& tolerance)
{
    const Point_2 p0 = a->Pt0();
    const Point_2 p1 = a->Pt1();
    return PointHelpers::PointsAligned(p0, p1, b->Pt0(), tolerance) &&
           PointHelpers::PointsAligned(p0, p1, b->Pt1(), tolerance);
}

// Perpendicular distance from the start of b to the line through a. With a from (0, 0) to (10, 0)
// and b starting at (3, 5) it is 5. Folds that are not parallel throw, as the result would depend
// on the point chosen.
double JovFold::Distance(const JovFold* a, const JovFold* b)
{
    if (!AreParallel(a, b, 0.01))
        throw std::runtime_error("Not parallel folds -> Can not use method JovFold::Distance()");
    const Line_2 line(a->Pt0(), a->Pt1());
    const Point_2 p = b->Pt0();
    // The coefficients of a Line_2 are not normalised, hence the division by the length of (a, b).
    return std::fabs(line.a() * p.x() + line.b() * p.y() + line.c()) /
           std::sqrt(line.a() * line.a() + line.b() * line.b());
}

std::string JovFold::ToString() const
{
    const Point_2 p0 = Pt0();
    const Point_2 p1 = Pt1();
    std::ostringstream text;
    text << " Id = " << _id << " Faces = {";
    if (_pFace1 != nullptr)
        text << _pFace1->GetId();
    else
        text << "not_set";
    text << ", ";
    if (_pFace2 != nullptr)
        text << _pFace2->GetId();
    else
        text << "not_set";
    text << "}"
         << " Points = { (" << p0.x() << ", " << p0.y() << ") (" << p1.x() << ", " << p1.y() << ") }" << std::endl;
    return text.str();
}

void JovFold::SetWalkPoints(const Point_3& start, const Point_3& end) const
{
    _walkStart = start;
    _walkEnd = end;
}

// Expands sparse pairs into one entry per step, from 0 to maxStep or to the last pair if that is
// higher. Gaps are filled linearly and the ends hold the nearest given angle: pairs (1, 0) and (3,
// 90) with maxStep 4 give 0, 0, 45, 90, 90. Pairs are expected in ascending step order, and a
// table of fewer than two steps makes RecomputeInterp throw.
void JovFold::SetAngleSteps(const StepAngles& pairs, const unsigned int& maxStep)
{
    if (IsObeyingFoldRule())
    {
        JOV_LOG(nsCLog::ERROR, "JovFold::SetAngleSteps",
                "Fold " + std::to_string(_id) + " obeys fold rule. Cannot set angle step pair!");
        return;
    }
    // Takes a long long so that an unsigned maxStep beyond the int range is reported with its true
    // value.
    const auto refuse = [this](long long step) {
        throw std::invalid_argument("Fold " + std::to_string(_id) + " : step " + std::to_string(step) +
                                    " outside 0 to " + std::to_string(MAX_STEP));
    };
    // The limits are checked before the old table is cleared, so a refused call changes nothing.
    if (maxStep > static_cast<unsigned int>(MAX_STEP))
        refuse(maxStep);
    for (const StepAngle& pair : pairs)
        if (pair.first < 0 || pair.first > MAX_STEP)
            refuse(pair.first);

    _angleSteps.clear();
    const int last = static_cast<int>(maxStep);
    // One entry per step: a long table is built without growing.
    _angleSteps.reserve(static_cast<std::size_t>(std::max(last, pairs.empty() ? 0 : pairs.back().first)) + 1);
    if (pairs.empty())
    {
        for (int i = 0; i <= last; ++i)
            _angleSteps.emplace_back(i, 0.0);
    }
    else
    {
        int s0 = pairs.front().first;
        double a0 = pairs.front().second;
        for (int i = 0; i <= s0; ++i)
            _angleSteps.emplace_back(i, a0);
        for (std::size_t k = 1; k < pairs.size(); ++k)
        {
            const int s1 = pairs[k].first;
            const double a1 = pairs[k].second;
            // If two pairs share a step this loop does not run, so s1 - s0 is never a zero
            // divisor. The first pair then keeps the step, and the second angle starts the next
            // stretch.
            for (int i = s0 + 1; i <= s1; ++i)
                _angleSteps.emplace_back(i, a0 + (i - s0) * (a1 - a0) / (s1 - s0));
            s0 = s1;
            a0 = a1;
        }
        for (int i = s0 + 1; i <= last; ++i)
            _angleSteps.emplace_back(i, a0);
    }
    RecomputeInterp();
}

// Leaves the step table alone, so a later edit of the steps overwrites the interpolation set here.
void JovFold::SetAngleInterpolator(const JovBasics::JovInterpolation& interpolation)
{
    if (&interpolation != &_angleInterp)
        _angleInterp = interpolation;
}

// The interpolation is copied along with the table, so the two match just as they do in other,
// without a rebuild.
void JovFold::CopyAngleSteps(const JovFold& other)
{
    _angleSteps = other._angleSteps;
    _angleInterp = other._angleInterp;
}

// Scales the steps to 0 to 1 by the highest one: steps 0, 1, 2 and 4 land at 0, 0.25, 0.5 and 1. A
// fold without a rule needs two or more steps in strictly rising order, otherwise this throws. A
// ruled fold skips that check, as its angles come from the rule.
void JovFold::RecomputeInterp()
{
    if (!IsObeyingFoldRule())
    {
        bool increasing = _angleSteps.size() >= 2;
        for (std::size_t i = 1; increasing && i < _angleSteps.size(); ++i)
            increasing = _angleSteps[i].first > _angleSteps[i - 1].first;
        if (!increasing)
            throw std::runtime_error("Fold " + std::to_string(_id) + " has invalid list of step/angle.\n");
    }
    if (_angleSteps.empty())
        return;
    const int m = GetMaxStep();
    // The scaling below would divide by zero, so the old interpolation stays.
    if (m == 0)
        return;
    _angleInterp = JovBasics::JovInterpolation();
    _angleInterp.Reserve(_angleSteps.size());
    for (const StepAngle& entry : _angleSteps)
        _angleInterp.AddPoint(static_cast<double>(entry.first) / m, entry.second);
}

// Returns the angle of the last entry at or before step, without interpolating: entries (0, 0) and
// (2, 90) give 0 for step 1. The result is also 0 before the first entry and on an empty table.
// Stopping at the first larger step relies on ascending order.
double JovFold::GetAngleAtStep(const int& step) const
{
    double angle = 0.0;
    for (const StepAngle& entry : _angleSteps)
    {
        if (entry.first > step)
            break;
        angle = entry.second;
    }
    return angle;
}

double JovFold::GetLastAngle() const { return _angleSteps.empty() ? 0.0 : _angleSteps.back().second; }

int JovFold::GetMaxStep() const
{
    int result = 0;
    for (const StepAngle& entry : _angleSteps)
        result = std::max(result, entry.first);
    return result;
}

// Applies the same conditions as RecomputeInterp, but answers false instead of throwing.
bool JovFold::IsValid() const
{
    if (IsObeyingFoldRule())
        return true;
    if (_angleSteps.size() < 2)
        return false;
    for (std::size_t i = 1; i < _angleSteps.size(); ++i)
        if (_angleSteps[i].first <= _angleSteps[i - 1].first)
            return false;
    return true;
}

// Sets the angle at step and carries it to the later steps up to the first locked one, from which
// the old angles stay. With 0, 30, 60, 90 at steps 0 to 3 and step 3 locked, setting 45 at step 1
// gives 0, 45, 45, 90. A null shape means that no step is locked. If step itself is locked,
// nothing gets set and the call throws.
void JovFold::SetAngleAtStep(int step, double angle, const JovShapeFoldable* shape)
{
    if (IsObeyingFoldRule())
        return;
    const int maxStep = GetMaxStep();
    if (step < 0 || step > maxStep)
    {
        std::ostringstream text;
        text << "Can not set angle at step " << step << " in fold " << _id << "as maximum step is " << maxStep
             << std::endl;
        throw std::runtime_error(text.str());
    }
    StepAngles table;
    table.reserve(_angleSteps.size() + 1);
    bool stop = false;
    bool set = false;
    // Starting at -1 makes a negative first step fail the rising-order test below as well.
    int previous = -1;
    double previousAngle = _previousAngle;
    for (const StepAngle& entry : _angleSteps)
    {
        if (entry.first <= previous)
            throw std::runtime_error("Invalid fold steps in fold " + std::to_string(_id));
        previous = entry.first;
        if (entry.first < step || stop)
            table.push_back(entry);
        else if (shape != nullptr && shape->IsStepLocked(entry.first))
        {
            stop = true;
            table.push_back(entry);
        }
        else if (entry.first > step)
        {
            // Still unset at a later entry means the table has no entry for step, so one is added
            // in front.
            if (!set)
            {
                table.emplace_back(step, angle);
                set = true;
            }
            table.emplace_back(entry.first, angle);
        }
        else
        {
            previousAngle = entry.second;
            table.emplace_back(step, angle);
            set = true;
        }
    }
    if (!set)
    {
        std::ostringstream text;
        text << "Failed to set angle to " << angle << " at step " << step << " for fold " << _id;
        throw std::runtime_error(text.str());
    }
    // The members change only from here on, so the throws above leave the old table in place.
    _previousAngle = previousAngle;
    _angleSteps.swap(table);
    RecomputeInterp();
}

// The new step repeats the angle of step and later ones move up: 0, 30, 60 with an insertion after
// step 1 becomes 0, 30, 30, 60. If no entry has this step, the new one goes to the end with the
// last angle; that works only for a step beyond the table, since RecomputeInterp rejects a list
// that does not rise.
void JovFold::InsertStepAfter(const int& step)
{
    if (IsObeyingFoldRule() || _angleSteps.empty())
        return;
    StepAngles table;
    table.reserve(_angleSteps.size() + 1);
    bool inserted = false;
    for (const StepAngle& entry : _angleSteps)
    {
        table.emplace_back(inserted ? entry.first + 1 : entry.first, entry.second);
        if (!inserted && entry.first == step)
        {
            table.emplace_back(step + 1, entry.second);
            inserted = true;
        }
    }
    if (!inserted)
        table.emplace_back(step + 1, _angleSteps.back().second);
    _angleSteps.swap(table);
    RecomputeInterp();
}

// Deletes the entry and closes the gap: removing step 1 from angles 0, 30, 60 leaves 0 and 60 at
// steps 0 and 1. A fold without a rule must keep at least two steps, or RecomputeInterp throws.
void JovFold::RemoveStep(const int& step)
{
    auto found = std::find_if(_angleSteps.begin(), _angleSteps.end(),
                              [&step](const StepAngle& entry) { return entry.first == step; });
    if (found != _angleSteps.end())
        _angleSteps.erase(found);
    for (StepAngle& entry : _angleSteps)
        if (entry.first > step)
            --entry.first;
    RecomputeInterp();
}

// A rule decides before the strategy does. A standard exception is logged and turned into 0, which
// the caller cannot tell from a real angle of 0.
double JovFold::GetAngle(const JovFoldingStrategy* strategy, const JovEntity3D* entity, const bool& readOnly) const
{
    if (strategy == nullptr)
        return 0.0;
    try
    {
        if (const JovFoldRule* rule = GetMasterFoldRule())
            return rule->GetAngle(this, strategy, entity);
        return strategy->GetFoldAngle(entity, this, readOnly);
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, "JovFold::GetAngle", std::string("Failed to compute angle : ") + e.what());
        return 0.0;
    }
}

double JovFold::GetInterpAngle(const double& time) const { return RuleAwareInterp(time); }

// The rule is asked first because RecomputeInterp does not check the table of a ruled fold. For
// other folds, time 1 is the highest step.
double JovFold::RuleAwareInterp(const double& time) const
{
    if (const JovFoldRule* rule = GetMasterFoldRule())
        return rule->GetInterpAngle(this, time);
    return _angleInterp.GetValue(time);
}

unsigned int JovFold::GetInterpSize() const
{
    if (const JovFoldRule* rule = GetMasterFoldRule())
        return rule->GetInterpSize(this);
    return _angleInterp.GetSize();
}

std::pair<double, double> JovFold::GetInterpPairAt(const int& index) const
{
    if (const JovFoldRule* rule = GetMasterFoldRule())
        return rule->GetPairAt(this, index);
    return _angleInterp.GetPairAt(index);
}

// The cast to JovSolid is unchecked, so an entity that is neither a type nor a solid must not be
// passed. Null gives an empty list.
std::vector<std::pair<double, double>> JovFold::GetTimeValueVector(const JovEntity3D* entity) const
{
    // Shapes have no animation of their own: one sample of the folded state.
    if (entity != nullptr && entity->IsType())
        return {std::make_pair(0.0, RuleAwareInterp(1.0))};
    if (entity == nullptr)
        return {};
    // Anything else is a solid: sampled over the fold statuses of its step positions.
    std::vector<double> statuses;
    for (const JovPositionLink& position : static_cast<const JovSolid*>(entity)->StepPositions())
        statuses.push_back(position.GetFoldStatus());
    return GetTimeValueVector(statuses);
}

// Spreads the statuses evenly over time 0 to 1, so three of them lie at 0, 0.5 and 1, and returns
// time/angle samples. Each stretch between two statuses gets inner samples and then its end
// sample; a stretch with equal statuses gets the end sample alone. A single status gives one
// sample at time 0.
std::vector<std::pair<double, double>> JovFold::GetTimeValueVector(const std::vector<double>& foldStatuses) const
{
    std::vector<std::pair<double, double>> samples;
    if (foldStatuses.empty())
        return samples;
    const std::size_t n = foldStatuses.size();
    const double d = n > 1 ? 1.0 / static_cast<double>(n - 1) : 0.0;
    const bool ruled = IsObeyingFoldRule();
    samples.emplace_back(0.0, RuleAwareInterp(foldStatuses.front()));
    for (std::size_t k = 1; k < n; ++k)
    {
        const double f = foldStatuses[k - 1];
        const double e = foldStatuses[k];
        const double t0 = static_cast<double>(k - 1) * d;
        if (e != f && ruled)
        {
            // Under a rule the stretch is tried in hundredths, and a sample is kept only once the
            // status has moved more than 0.001 since the last kept one. From 0 to 0.04 each
            // hundredth moves 0.0004, so every third is kept.
            double g = f;
            for (int i = 0; i < 100; ++i)
            {
                const double h = f + (e - f) * i / 100.0;
                if (std::fabs(h - g) > 0.001)
                {
                    samples.emplace_back(t0 + d * i / 100.0, RuleAwareInterp(h));
                    g = h;
                }
            }
        }
        else if (e != f)
        {
            const double low = std::min(f, e);
            const double high = std::max(f, e);
            const unsigned int size = _angleInterp.GetSize();
            for (unsigned int j = 0; j < size; ++j)
            {
                // For a falling status the points are walked backwards, so that the times still
                // rise.
                const int index = static_cast<int>(f <= e ? j : size - 1 - j);
                const std::pair<double, double>& pair = _angleInterp.GetPairAt(index);
                // Points at or outside the two statuses are skipped; the end samples already cover
                // the limits.
                if (pair.first <= low || pair.first >= high)
                    continue;
                // Maps the status to time within the stretch: going from 0.2 to 0.6 with t0 0 and
                // d 0.5, a point at 0.5 lands at 0.5 * 0.3 / 0.4 = 0.375. When falling, both
                // differences are negative and the ratio stays positive.
                const double t = t0 + d * (pair.first - f) / (e - f);
                if (samples.size() >= 2 && samples.back().first > t)
                    throw std::runtime_error("Diminishing time?");
                samples.emplace_back(t, pair.second);
            }
        }
        samples.emplace_back(t0 + d, RuleAwareInterp(e));
    }
    std::vector<std::pair<double, double>> result;
    result.reserve(samples.size() * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        if (i > 0)
        {
            const double t1 = samples[i - 1].first, a1 = samples[i - 1].second;
            const double t2 = samples[i].first, a2 = samples[i].second;
            // Adds a sample of angle 0 where the sign changes, which is where Bend switches side
            // and hinge. Samples (0, -30) and (1, 90) cross at 30 / 120 = 0.25. The signs are
            // strictly opposite, so the divisor is not zero.
            if ((a1 < 0.0 && a2 > 0.0) || (a1 > 0.0 && a2 < 0.0))
                result.emplace_back((t1 * a2 - a1 * t2) / (a2 - a1), 0.0);
        }
        result.push_back(samples[i]);
    }
    return result;
}

// Takes ownership of rule if the fold has none yet. A rule cannot be replaced: a second call is
// logged and refused, and that object stays with the caller.
void JovFold::SetFoldRule(JovFoldRule* rule)
{
    if (_pFoldRule != nullptr)
    {
        JOV_LOG(nsCLog::ERROR, "JovFold::SetFoldRule",
                "Fold " + std::to_string(_id) + " already has fold rule -> exiting without setting");
        return;
    }
    _pFoldRule.reset(rule);
    // A fold with a rule is no longer crossed by the walks.
    FaceWalkHelpers::TopologyChanged();
}

bool JovFold::IsObeyingFoldRule() const { return GetMasterFoldRule() != nullptr; }

// The fold's own rule wins; otherwise the first fold on either face whose rule names this one as
// its slave supplies it. Nothing is cached, so changes of faces or rules take effect at once, at
// the price of a walk over both faces' folds.
const JovFoldRule* JovFold::GetMasterFoldRule() const
{
    if (_pFoldRule != nullptr)
        return _pFoldRule.get();
    for (const JovFace* face : {static_cast<const JovFace*>(_pFace1), static_cast<const JovFace*>(_pFace2)})
    {
        if (face == nullptr)
            continue;
        for (const JovFold* other : face->GetFolds())
            if (other != this && other->_pFoldRule != nullptr && other->_pFoldRule->IsSlave(this))
                return other->_pFoldRule.get();
    }
    return nullptr;
}

namespace
{
// Where the band of a fold at angle a lies in the board: the hinge height and the height of the
// board's surface on the outer side of the bend.
struct Bend
{
    // The two signs mirror each other through the board, and 0 counts as negative. With thickness
    // 4 and position 0.25, 90 degrees gives outer 4 and hinge 1, -90 gives outer 0 and hinge 3, so
    // the radius is 3 in both.
    Bend(const JovShapeFoldable& shape, double a, double flatThreshold)
        : angle(a), positive(a > 0.0), side(a > 0.0 ? CGAL::eSide::EXTERIOR : CGAL::eSide::INTERIOR)
    {
        const double t = shape.GetThickness();
        // Near a full fold-over the hinge moves to the surface opposite outer: height 0 at 180
        // degrees, the full thickness at -180.
        position = std::fabs(a - 180.0) < flatThreshold || std::fabs(a + 180.0) < flatThreshold
                       ? 0.0
                       : shape.GetFoldRelativePosition();
        outer = positive ? t : 0.0;
        hinge = positive ? position * t : (1.0 - position) * t;
    }

    double angle;
    bool positive;
    CGAL::eSide side;
    double position = 0.0;
    double outer = 0.0;
    double hinge = 0.0;
};

// One segment of a fold curve swept about its hinge: ring k holds the ends turned by a k / n.
struct SweptSegment
{
    // Both ends turn about one axis through centreA, which also passes through centreB, as the two
    // lie at the same height. The points a and b must differ, since the axis is divided by their
    // distance, and n must be at least 1.
    SweptSegment(const Point_2& a, const Point_2& b, const Bend& bend, int n)
        : flatA(a), flatB(b), centreA(a.x(), a.y(), bend.hinge), centreB(b.x(), b.y(), bend.hinge)
    {
        const Vector_3 d(b.x() - a.x(), b.y() - a.y(), 0.0);
        axis = d / std::sqrt(d.squared_length());
        const Point_3 a0(a.x(), a.y(), bend.outer);
        const Point_3 b0(b.x(), b.y(), bend.outer);
        const Vector_3 n0(0.0, 0.0, 1.0);
        for (int k = 0; k <= n; ++k)
        {
            const Aff_transformation_3 R =
                JovBasics::TransformationHelpers::ComputeAngleAxisRotationDeg(bend.angle * k / n, axis, centreA);
            ringA.push_back(R(a0));
            ringB.push_back(R(b0));
            const Vector_3 normal = R(n0);
            // For a negative bend the outer side is the lower surface, so the upward normal is
            // reversed.
            normals.push_back(bend.positive ? normal : -normal);
        }
    }

    Point_2 flatA, flatB;
    Point_3 centreA, centreB;
    Vector_3 axis;
    std::vector<Point_3> ringA, ringB;
    std::vector<Vector_3> normals;
};

// The segments of the fold's curves, each oriented for face.
std::vector<std::pair<Point_2, Point_2>> SegmentsFor(const JovFold& fold, const JovFace* face)
{
    std::vector<std::pair<Point_2, Point_2>> segments;
    // For the other face each segment is reversed, which turns its sweep axis round just as
    // direction(face) does.
    const bool first = fold.GetFace1() == face;
    for (const JovFoldCurve& curve : fold.GetFoldCurves())
    {
        const std::vector<Point_2>& points = curve.GetPoints();
        for (std::size_t i = 1; i < points.size(); ++i)
            segments.push_back(first ? std::make_pair(points[i - 1], points[i])
                                     : std::make_pair(points[i], points[i - 1]));
    }
    return segments;
}

} // namespace

// Sweeps each crease segment into a band, adds end caps when the edge has no texture, and finally
// draws the crease lines if the renderer shows them. An angle that GetAngle fails to compute is
// drawn as 0.
void JovFold::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const JovFace* face,
                   const JovShapeFoldable* shape, const JovEntity3D* entity) const
{
    const Bend bend(*shape, GetAngle(strategy, entity, true), 0.1);
    const JovMaterial sideMaterial = shape->GetMaterial(bend.side);
    const JovMaterial edgeMaterial = shape->GetMaterial(CGAL::eSide::EDGE);
    const JovTextureWrapperBase* sideWrapper = shape->GetTextureWrapper(bend.side);
    const JovTextureWrapperMulti* sideMulti = BoardTextures::RefreshedMulti(*shape, bend.side);
    const JovTextureWrapperSingle* edgeWrapper = shape->GetTextureWrapperEdge();
    const bool sideTextured = BoardTextures::HasTexture(sideWrapper);
    const int n = _noDrawingSteps;
    for (const auto& ends : SegmentsFor(*this, face))
    {
        const SweptSegment band(ends.first, ends.second, bend, n);
        // Every ring reuses the texture point of the flat crease, which has no width on the
        // unfolded board.
        const Point_2 ta = sideTextured ? BoardTextures::TexCoordOf(sideMulti, band.flatA, bend.side) : Point_2(0, 0);
        const Point_2 tb = sideTextured ? BoardTextures::TexCoordOf(sideMulti, band.flatB, bend.side) : Point_2(0, 0);
        // A corner is picked by a flag, true for end A and false for end B, and a ring number that
        // also selects its normal.
        const auto triangle = [&](bool aFirst, int k0, bool aSecond, int k1, bool aThird, int k2) {
            const Point_3& p0 = aFirst ? band.ringA[k0] : band.ringB[k0];
            const Point_3& p1 = aSecond ? band.ringA[k1] : band.ringB[k1];
            const Point_3& p2 = aThird ? band.ringA[k2] : band.ringB[k2];
            if (sideTextured)
                renderer->DrawTriangle(p0, band.normals[k0], aFirst ? ta : tb, p1, band.normals[k1], aSecond ? ta : tb,
                                       p2, band.normals[k2], aThird ? ta : tb);
            else
                renderer->DrawTriangle(p0, band.normals[k0], p1, band.normals[k1], p2, band.normals[k2]);
        };
        // Set again for each segment, because the one before it ended with the edge material.
        renderer->SetMaterial(sideMaterial, sideWrapper);
        for (int k = 1; k <= n; ++k)
        {
            // A negative bend sweeps the other way about the axis, so the corner order changes to
            // keep the triangles facing outwards.
            if (bend.positive)
            {
                triangle(true, k - 1, true, k, false, k - 1);
                triangle(true, k, false, k, false, k - 1);
            }
            else
            {
                triangle(true, k - 1, false, k - 1, true, k);
                triangle(true, k, false, k - 1, false, k);
            }
        }
        renderer->SetMaterial(edgeMaterial, edgeWrapper);
        if (BoardTextures::HasTexture(edgeWrapper))
            continue;
        // The caps are fans around the hinge. The one at A faces against the axis and the one at B
        // along it, hence their opposite corner orders.
        const Vector_3 out = -band.axis;
        for (int k = 1; k <= n; ++k)
        {
            const Point_3& a0 = band.ringA[k - 1];
            const Point_3& a1 = band.ringA[k];
            const Point_3& b0 = band.ringB[k - 1];
            const Point_3& b1 = band.ringB[k];
            if (bend.positive)
            {
                renderer->DrawTriangle(band.centreA, out, a1, out, a0, out);
                renderer->DrawTriangle(band.centreB, band.axis, b0, band.axis, b1, band.axis);
            }
            else
            {
                renderer->DrawTriangle(band.centreA, out, a0, out, a1, out);
                renderer->DrawTriangle(band.centreB, band.axis, b1, band.axis, b0, band.axis);
            }
        }
    }
    if (!renderer->IsFoldShown())
        return;
    // The lines mark the crease at its flat position on both surfaces, whatever the angle.
    renderer->SetPen(0, 1.0f, JovGraphics::PenStyleSolid);
    const double t = shape->GetThickness();
    for (const JovFoldCurve& curve : _foldCurves)
    {
        const std::vector<Point_2>& points = curve.GetPoints();
        for (std::size_t i = 1; i < points.size(); ++i)
        {
            const Point_2& a = points[i - 1];
            const Point_2& b = points[i];
            renderer->DrawSegment3D(Point_3(a.x(), a.y(), 0.0), Point_3(b.x(), b.y(), 0.0));
            renderer->DrawSegment3D(Point_3(a.x(), a.y(), t), Point_3(b.x(), b.y(), t));
        }
    }
}

// Builds the same band as Draw, but for an angle passed in, and without caps or crease lines.
// Neighbouring slices share the two points of their common ring, while segments share none. An
// offsetMode of 1 lowers the points by the relative position times the thickness; other values
// leave them in place.
JovBasics::JovMesh3D JovFold::BuildMesh(const JovShapeFoldable* shape, const JovFace* face, const JovEntity3D*,
                                        const double& angle, const int& offsetMode) const
{
    const Bend bend(*shape, angle, 1.0);
    const Vector_3 offset(0.0, 0.0, offsetMode == 1 ? bend.position * shape->GetThickness() : 0.0);
    // With the hinge almost on the outer surface the band has hardly any radius, so the mesh is
    // empty: thickness 4 and position 0.99 leave 0.04 for a positive bend.
    if (std::fabs(bend.outer - bend.hinge) < 0.1)
        return JovBasics::JovMesh3D();
    const JovTextureWrapperMulti* sideWrapper = BoardTextures::RefreshedMulti(*shape, bend.side);
    const bool textured = BoardTextures::HasTexture(shape->GetTextureWrapper(bend.side));
    const std::vector<std::pair<Point_2, Point_2>> segments = SegmentsFor(*this, face);
    const unsigned int n = static_cast<unsigned int>(_noDrawingSteps);
    const unsigned int S = static_cast<unsigned int>(segments.size());
    // The sizes must match what the loop fills in: one segment with five slices takes 12 points
    // and 10 triangles.
    JovBasics::JovMesh3D mesh(2 * S * (n + 1), 2 * S * n);
    unsigned int point = 0, triangle = 0;
    for (const auto& ends : segments)
    {
        const SweptSegment band(ends.first, ends.second, bend, static_cast<int>(n));
        const Point_2 ta = textured ? BoardTextures::TexCoordOf(sideWrapper, band.flatA, bend.side) : Point_2(0, 0);
        const Point_2 tb = textured ? BoardTextures::TexCoordOf(sideWrapper, band.flatB, bend.side) : Point_2(0, 0);
        for (unsigned int k = 0; k <= n; ++k)
        {
            mesh.SetPoint(point, band.ringA[k] - offset);
            mesh.SetNormal(point, band.normals[k]);
            mesh.SetPoint(point + 1, band.ringB[k] - offset);
            mesh.SetNormal(point + 1, band.normals[k]);
            if (textured)
            {
                mesh.SetTextureCoord(point, ta);
                mesh.SetTextureCoord(point + 1, tb);
            }
            if (k > 0)
            {
                // Ring k - 1 starts two points before ring k.
                const unsigned int a1 = point, b1 = point + 1, a0 = point - 2, b0 = point - 1;
                // Since k is above 0 here, the sign is that of the angle, and the corner orders
                // are those of Draw.
                if (angle * k / n > 0.0)
                {
                    mesh.SetTriangle(triangle++, JovBasics::Tri_(a0, a1, b0));
                    mesh.SetTriangle(triangle++, JovBasics::Tri_(a1, b1, b0));
                }
                else
                {
                    mesh.SetTriangle(triangle++, JovBasics::Tri_(a0, b0, a1));
                    mesh.SetTriangle(triangle++, JovBasics::Tri_(a1, b0, b1));
                }
            }
            point += 2;
        }
    }
    return mesh;
}
} // namespace JovEntities
