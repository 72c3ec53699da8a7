/*
 * Manages the solids and dimensions of an assembly, its animation steps and the points of view
 * attached to them. Changes to the content go through creation and removal methods that keep the
 * lists, the name index and the tally of position counts in line, then tell the listeners and the
 * factory. The number of steps is not stored: it is the largest number of positions any solid has,
 * read from the tally. Work over all elements goes through ProcessVisitor, where a failing element
 * is logged and the rest still get their turn.
 */
#include <JovFactory/JovAVisitorBoundingBox.h>
#include <JovFactory/JovAVisitorMaxStep.h>
#include <JovFactory/JovAVisitorSolidPositionStep.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovAssemblyListener.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

#include <Journal/CGlobalLog.h>

#include "ListenerWalk.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

namespace JovEntities
{
namespace
{
// Solids, dimensions, steps, points of view and the name are saved with the assembly: each
// change of them is a change of the design, told to its factory (and so to the document).
void TellDesignChanged(JovFactory* factory)
{
    if (factory != nullptr)
        factory->NotifyModifications();
}

const char* const kSelfPlacing = "JovAssembly cannot place a shape that shows the assembly itself!";

// Runs one step of a walk or a notification; a failure is logged under function and the
// caller goes on with the next element.
template <class Step>
void Guarded(const char* function, Step&& step)
{
    try
    {
        step();
    }
    catch (const std::exception& e)
    {
        JOV_LOG(nsCLog::ERROR, function, e.what());
    }
    catch (...)
    {
        JOV_LOG(nsCLog::ERROR, function, "Unknown exception");
    }
}

template <class Call>
void NotifyAll(const std::vector<JovAssemblyListener*>& live, const char* function, Call&& call)
{
    // The guard sits around each single call, so a listener that throws does not keep the later
    // ones from being told.
    NotifyOverCopy(live, false, [&](JovAssemblyListener* listener) { Guarded(function, [&] { call(listener); }); });
}
} // namespace

JovAssembly::JovAssembly(const unsigned int& id, const std::string& name, JovFactory* document)
    : _id(id), _name(name), _pDocument(document), _pShape(nullptr)
{
}

JovAssembly::JovAssembly(const JovAssembly& other) = default;
JovAssembly& JovAssembly::operator=(const JovAssembly& other) = default;
JovAssembly::~JovAssembly() = default;

void JovAssembly::SetName(std::string name)
{
    // The name stored is the one the factory suggests, which may differ from the one passed in.
    // The factory must exist here, whereas TellDesignChanged tolerates null.
    _name = _pDocument->GetSuggestedAssemblyName(name, this);
    TellDesignChanged(_pDocument);
}

// ---- solids

JovSolid* JovAssembly::CreateNewSolid(const JovShape* shape)
{
    // At least 1, so back() below is valid. The new solid gets one position per existing step, and
    // just the last is set to the identity: with 3 steps that is index 2, while 0 and 1 keep
    // default links.
    const unsigned int n = GetNoAnimationSteps();
    std::vector<JovPositionLink> positions(n);
    positions.back() = JovPositionLink(Aff_transformation_3(CGAL::IDENTITY), 1.0);
    return CreateNewSolid(shape, GetSuggestedSolidName(shape->GetName()), positions);
}

JovSolid* JovAssembly::CreateNewSolid(const JovShape* shape, const std::string& name,
                                      const std::vector<JovPositionLink>& positions)
{
    // Drawing or measuring an assembly that shows itself would never end.
    if (shape->IsReferringToAssemblyDownward(this))
        throw std::invalid_argument(kSelfPlacing);
    const unsigned int id = _pDocument->GetNewEntityId();
    std::unique_ptr<JovSolid> solid = std::make_unique<JovSolid>(id, shape, _id, _pDocument);
    // A refused name leaves nothing behind: the destructor takes the solid off the shape.
    solid->SetName(name);
    solid->SetPositions(positions);
    // From here on the assembly holds the raw pointer; RemoveSolid or DestroyContent deletes it.
    JovSolid* added = solid.release();
    _solids.Add(added);
    // Taken from the solid and not from the argument, so that the index matches what RemoveSolid
    // will look up later.
    _solidNames.Add(added->GetName());
    added->_pListing = this;
    // Counted after SetPositions, so the tally receives the final number. This must come before
    // the notification, because listeners may ask for the number of steps.
    CountPositions(added->GetNoPositions(), true);
    NotifySolidAdded(added);
    return added;
}

// Keeps the name index in step with the solid, which already carries its new name; hence the old
// one is passed in. Solids not in the list are ignored, as their names are not in the index.
void JovAssembly::OnSolidRenamed(const JovSolid* solid, const std::string& oldName)
{
    if (!_solids.Contains(solid))
        return;
    _solidNames.Remove(oldName);
    _solidNames.Add(solid->GetName());
}

int JovAssembly::GetNewSolidId() const { return static_cast<int>(_pDocument->GetNewEntityId()); }

std::string JovAssembly::GetSuggestedSolidName(std::string base)
{
    return JovNameValidator(this, nullptr).GetSuggestedSolidName(base);
}

bool JovAssembly::IsValidSolidName(std::string name) const
{
    return JovNameValidator(this, nullptr).IsValidSolidName(name);
}

void JovAssembly::RemoveSolid(JovSolid* solid)
{
    // A solid that is not listed here is left alone and not deleted.
    if (!_solids.Contains(solid))
        return;
    // Listeners hear of the removal while the solid is still listed and alive.
    NotifySolidRemoved(solid);
    solid->RemoveChildrens(this);
    _solids.Remove(solid);
    // Name and number of positions are read from the solid, so the index and the tally must be
    // corrected before the delete.
    _solidNames.Remove(solid->GetName());
    solid->_pListing = nullptr;
    CountPositions(solid->GetNoPositions(), false);
    solid->SetDeleted(_pDocument, true);
    delete solid;
    // Without solids the number of steps falls back to 1, which listeners are told here.
    if (_solids.Empty())
        NotifyStepRemoved(GetNoAnimationSteps(), 1);
}

void JovAssembly::ApplyTransformation(const Aff_transformation_3& T)
{
    for (JovSolid* solid : _solids.Items())
        solid->ApplyTransformationAllSteps(T);
}

// Asks each solid's shape whether it leads to other; the first hit ends the search. CreateNewSolid
// relies on the same question to refuse a shape that would close a loop.
bool JovAssembly::IsReferringToAssemblyDownward(const JovAssembly* other) const
{
    for (const JovSolid* solid : _solids.Items())
        if (solid->GetShape() != nullptr && solid->GetShape()->IsReferringToAssemblyDownward(other))
            return true;
    return false;
}

// ---- dimensions

JovDimension* JovAssembly::CreateNewDimension(const JovDimension::enuDimType& type,
                                              const JovDimension::enuTextType& textType, const JovSolid* solid1,
                                              const int& faceId1, const Point_3& point1, const CGAL::eSide& side1,
                                              const JovSolid* solid2, const int& faceId2, const Point_3& point2,
                                              const CGAL::eSide& side2, const Vector_2& textOffset)
{
    // A dimension hooks itself onto its solids; one of another assembly would outlive them when the
    // assemblies are destroyed one after the other.
    for (const JovSolid* solid : {solid1, solid2})
        if (solid != nullptr && !_solids.Contains(solid))
            throw std::invalid_argument("A dimension can only join solids of its own assembly!");
    const unsigned int id = _pDocument->GetNewEntityId();
    const JovDimensionPoint pt0(solid1, point1, JovPointAdditionalData(faceId1, -1, side1));
    const JovDimensionPoint pt1(solid2, point2, JovPointAdditionalData(faceId2, -1, side2));
    auto dimension = std::make_unique<JovDimension>(id, _id, _pDocument, type, textType, pt0, pt1, textOffset);
    // Cannot wrap below zero, as there is always at least one step. With 3 steps it is 2.
    const unsigned int lastStep = GetNoAnimationSteps() - 1;
    dimension->SetStepShown(static_cast<int>(lastStep), lastStep);
    // Dimensions borrow the naming rule of solids, but the name is not entered in _solidNames.
    dimension->SetName(GetSuggestedSolidName("Dim"));
    JovDimension* added = dimension.release();
    _dimensions.Add(added);
    NotifyDimensionAdded(added);
    return added;
}

void JovAssembly::RemoveDimension(JovDimension* dimension)
{
    if (!_dimensions.Contains(dimension))
        return;
    // Told first, while the dimension is still listed and alive; the pointer is dangling once this
    // method returns.
    NotifyDimensionRemoved(dimension);
    _dimensions.Remove(dimension);
    dimension->SetDeleted(_pDocument, true);
    delete dimension;
}

// Empties the assembly without telling listeners or the factory.
void JovAssembly::DestroyContent()
{
    // Dimensions depend on solids, and solids on shapes: each leaves what it depends on.
    for (JovDimension* dimension : _dimensions.Items())
        delete dimension;
    _dimensions.Clear();
    // Two passes, so that no solid is already deleted while another is still dropping its
    // children.
    for (JovSolid* solid : _solids.Items())
        solid->RemoveChildrens(nullptr);
    for (JovSolid* solid : _solids.Items())
        delete solid;
    _solids.Clear();
    _solidNames.Clear();
    _solidsByPositions.clear();
}

// Maps a number of positions to how many solids have it. Solids with 3, 3 and 5 positions give {3:
// 2, 5: 1}; taking out the 5 leaves {3: 2}, and the assembly goes from 5 steps to 3. Entries that
// reach zero must be erased, because GetNoAnimationSteps trusts the largest key.
void JovAssembly::CountPositions(const std::size_t& count, bool listed)
{
    if (listed)
    {
        ++_solidsByPositions[count];
        return;
    }
    const auto it = _solidsByPositions.find(count);
    if (it != _solidsByPositions.end() && --it->second == 0)
        _solidsByPositions.erase(it);
}

// Must be told of every change in a listed solid's number of positions, or the number of steps
// goes stale.
void JovAssembly::OnSolidPositionsResized(const std::size_t& before, const std::size_t& after)
{
    CountPositions(before, false);
    CountPositions(after, true);
}

// ---- steps

unsigned int JovAssembly::RunStepVisitor(const int& mode, const int& step)
{
    JovAVisitorSolidPositionStep visitor(static_cast<JovAVisitorSolidPositionStep::enuMode>(mode), step);
    ProcessVisitor(&visitor);
    return visitor.GetNoSteps();
}

int JovAssembly::AddNewStep()
{
    const unsigned int n = RunStepVisitor(JovAVisitorSolidPositionStep::ModeAdd, -1);
    // n is the number after the addition: going from 3 steps to 4 reports and returns index 3.
    NotifyStepAdded(n, n - 1);
    return static_cast<int>(n) - 1;
}

int JovAssembly::InsertStepBefore(const unsigned int& step)
{
    const unsigned int n = RunStepVisitor(JovAVisitorSolidPositionStep::ModeInsertBefore, static_cast<int>(step));
    NotifyStepAdded(n, step + 1);
    return static_cast<int>(step);
}

// Inserting after step 2 reports and returns index 3.
int JovAssembly::InsertStepAfter(const unsigned int& step)
{
    const unsigned int n = RunStepVisitor(JovAVisitorSolidPositionStep::ModeInsertAfter, static_cast<int>(step));
    NotifyStepAdded(n, step + 1);
    return static_cast<int>(step) + 1;
}

int JovAssembly::RemoveStep(const unsigned int& step)
{
    const unsigned int n = RunStepVisitor(JovAVisitorSolidPositionStep::ModeRemove, static_cast<int>(step));
    NotifyStepRemoved(n, step);
    // The step before the removed one: removing 2 returns 1, removing 0 returns -1.
    return static_cast<int>(step) - 1;
}

int JovAssembly::GetMaxStep() const { return static_cast<int>(GetNoAnimationSteps()) - 1; }

unsigned int JovAssembly::GetNoAnimationSteps() const
{
    if (_solidsByPositions.empty())
        return 1;
    // The keys are sorted, so the last is the largest and no walk over the solids is needed. The
    // lower bound of 1 covers solids that have no positions at all.
    return std::max(1u, static_cast<unsigned int>(_solidsByPositions.rbegin()->first));
}

unsigned int JovAssembly::GetNoAnimationSteps(const double& start, const double& end) const
{
    const unsigned int n = GetNoAnimationSteps();
    // Also keeps n - 1 from being a zero divisor below.
    if (n == 1)
        return 1;
    const double margin = 0.01f;
    unsigned int inside = 0;
    for (unsigned int i = 0; i < n; ++i)
    {
        const double time = static_cast<double>(i) / static_cast<double>(n - 1);
        if (start + margin < time && time < end - margin)
            ++inside;
    }
    return 2 + inside;
}

// Spreads the steps evenly over 0 to 1: step 1 of 5 is at 0.25. A single step, or an index past
// the last, counts as the end, 1.0.
double JovAssembly::GetTimeAtStep(const unsigned int& step) const
{
    const unsigned int n = GetNoAnimationSteps();
    if (n > 1 && step < n)
        return static_cast<double>(step) / static_cast<double>(n - 1);
    return 1.0;
}

// ---- look positions

void JovAssembly::AddLookPosition(const int& step, const JovLookPosition& position)
{
    // Keeps at most one point of view per step: a new one replaces the old.
    RemoveLookPosition(step);
    _lookPositions.emplace_back(step, position);
    std::stable_sort(_lookPositions.begin(), _lookPositions.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    TellDesignChanged(_pDocument);
}

void JovAssembly::RemoveLookPosition(const int& step)
{
    const auto removed = std::remove_if(_lookPositions.begin(), _lookPositions.end(),
                                        [&](const auto& entry) { return entry.first == step; });
    // Nothing was stored for this step, so no change is reported.
    if (removed == _lookPositions.end())
        return;
    _lookPositions.erase(removed, _lookPositions.end());
    TellDesignChanged(_pDocument);
}

// Replaces all points of view by the same one at each step, 0 to the highest included. An assembly
// without solids still gets one, at step 0.
void JovAssembly::SetAllLookPositions(const JovLookPosition& position)
{
    JovAVisitorMaxStep visitor;
    ProcessVisitor(&visitor);
    _lookPositions.clear();
    for (int step = 0; step <= visitor.GetMaxStep(); ++step)
        _lookPositions.emplace_back(step, position);
    TellDesignChanged(_pDocument);
}

// ---- walking, drawing, bounding

void JovAssembly::ProcessVisitor(JovAssemblyVisitor* visitor)
{
    const char* const function = "JovEntities::JovAssembly::ProcessVisitor";
    visitor->Initialize(this);
    for (JovSolid* solid : _solids.Items())
        Guarded(function, [&] { visitor->ProcessSolid(solid); });
    for (JovDimension* dimension : _dimensions.Items())
        Guarded(function, [&] { visitor->ProcessDimension(dimension); });
    visitor->Finalize(this);
}

// Draws the solids alone; dimensions are drawn through JovAVisitorDrawing.
void JovAssembly::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                       const JovEntity3D* parent) const
{
    for (const JovSolid* solid : _solids.Items())
        Guarded("JovEntities::JovAssembly::Draw", [&] { solid->Draw(renderer, strategy, T, parent); });
}

// Without solids the result is the box just as the visitor's Initialize leaves it.
Bbox_3 JovAssembly::Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T, const JovEntity3D*)
{
    JovAVisitorBoundingBox visitor(strategy, T);
    ProcessVisitor(&visitor);
    return visitor.getBox();
}

// ---- listeners

void JovAssembly::AttachListener(JovAssemblyListener* listener) const
{
    if (std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void JovAssembly::DetachListener(JovAssemblyListener* listener) const
{
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

void JovAssembly::NotifySolidAdded(JovSolid* solid)
{
    NotifyAll(_listeners, "JovEntities::JovAssembly::NotifySolidAdded", [&](auto* l) { l->OnSolidAdded(this, solid); });
    // Reached even when a listener throws, since NotifyAll logs the failure.
    TellDesignChanged(_pDocument);
}

void JovAssembly::NotifySolidRemoved(JovSolid* solid)
{
    NotifyAll(_listeners, "JovEntities::JovAssembly::NotifySolidRemoved",
              [&](auto* l) { l->OnSolidRemoved(this, solid); });
    TellDesignChanged(_pDocument);
}

void JovAssembly::NotifyDimensionAdded(JovDimension* dimension)
{
    NotifyAll(_listeners, "JovEntities::JovAssembly::NotifyDimensionAdded",
              [&](auto* l) { l->OnDimensionAdded(dimension); });
    TellDesignChanged(_pDocument);
}

void JovAssembly::NotifyDimensionRemoved(JovDimension* dimension)
{
    NotifyAll(_listeners, "JovEntities::JovAssembly::NotifyDimensionRemoved",
              [&](auto* l) { l->OnDimensionRemoved(dimension); });
    TellDesignChanged(_pDocument);
}

// noSteps is the number after the change, step the index it concerns.
void JovAssembly::NotifyStepAdded(const unsigned int& noSteps, const unsigned int& step)
{
    NotifyAll(_listeners, "JovEntities::JovAssembly::NotifyStepAdded", [&](auto* l) { l->OnStepAdded(noSteps, step); });
    TellDesignChanged(_pDocument);
}

void JovAssembly::NotifyStepRemoved(const unsigned int& noSteps, const unsigned int& step)
{
    NotifyAll(_listeners, "JovEntities::JovAssembly::NotifyStepRemoved",
              [&](auto* l) { l->OnStepRemoved(noSteps, step); });
    TellDesignChanged(_pDocument);
}
} // namespace JovEntities
