/*
 * Holds one shape of an assembly together with a placement per step, and draws, measures and
 * intersects that shape where a folding strategy puts it. Step placements may link to other
 * solids; setters that take links store them first and then drop those that would close a cycle.
 * Changes in the number of steps are reported through PositionsResized, and edits that go through
 * SetModified also clear the cached bounding box. Queries ask the strategy for the placement and
 * hand the real work to the shape. The assembly is found by id through the document, so solids
 * without a document have none.
 */
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovGraphics.h>
#include <JovFactory/JovLinkage.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovPointAdditionalData.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyAnimationAssembly.h>

#include <JovBasics/BboxHelpers.h>

#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace JovEntities
{
using JovBasics::BboxHelpers;

namespace
{
const char* const kOutOfRange = "Out of range";

// Whether the links of from, at any step, lead through base solids to the solid with id target.
bool LinksLeadTo(const JovSolid* from, unsigned int target, JovFactory* document, std::vector<unsigned int>& seen)
{
    // A link whose base solid cannot be found ends this branch of the search without a cycle.
    if (from == nullptr)
        return false;
    // Tested before the seen list, so a solid linked directly to itself is caught at the first
    // call. Longer chains work too: if 1 links to 2 and 2 to 3, a new link from 3 to 1 walks 1, 2,
    // 3 and returns true.
    if (from->GetId() == target)
        return true;
    // Solids already visited are not walked again, which ends the recursion even when the links
    // hold a loop that does not contain target.
    if (std::find(seen.begin(), seen.end(), from->GetId()) != seen.end())
        return false;
    seen.push_back(from->GetId());
    for (const JovPositionLink& position : from->StepPositions())
        if (const JovLinkage* link = position.GetLink())
            if (LinksLeadTo(link->GetSolidBase(document), target, document, seen))
                return true;
    return false;
}

// Rigid shapes: their box is the placed box of fixed geometry.
bool BoxFollowsPlacementOnly(const JovShape* shape)
{
    switch (shape->GetCode())
    {
    case JovEntity::CODE_SHAPE_TESSELLATED:
    case JovEntity::CODE_SHAPE_ASSET:
    case JovEntity::CODE_SHAPE_REVOLUTION:
    case JovEntity::CODE_SHAPE_EXTRUSION:
        return true;
    // Unlisted shapes count as not rigid, which costs time but never gives an outdated box. Add a
    // code above only if nothing but the placement can change the shape's box.
    default:
        return false;
    }
}

// The cache key compares exactly: a placement that moved by any amount is another placement.
bool SamePlacement(const JovPosition& a, const JovPosition& b)
{
    const _3dmath::unitquaternion& qa = a.Quaternion();
    const _3dmath::unitquaternion& qb = b.Quaternion();
    // Fold and visibility status are part of the key as well, so a change of status alone also
    // forces a new box.
    return a.Point().x() == b.Point().x() && a.Point().y() == b.Point().y() && a.Point().z() == b.Point().z() &&
           qa.w() == qb.w() && qa.x() == qb.x() && qa.y() == qb.y() && qa.z() == qb.z() &&
           a.GetFoldStatus() == b.GetFoldStatus() && a.GetVisibilityStatus() == b.GetVisibilityStatus();
}

bool SameTransformation(const Aff_transformation_3& a, const Aff_transformation_3& b)
{
    // Twelve coefficients, three rows of four, describe an affine transformation completely; its
    // last row is fixed.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column)
            if (a.m(row, column) != b.m(row, column))
                return false;
    return true;
}

// A copy of the placement without its link.
JovPositionLink Unlinked(const JovPosition& position) { return JovPositionLink(JovPosition(position)); }
} // namespace

JovSolid::JovSolid(const unsigned int& id, const JovShape* shape, const unsigned int& assemblyId,
                   JovFactoryBase* factory)
    : JovEntity3D(id, factory), _pShape(shape), _assemblyId(assemblyId), _bboxCacheTransformation(CGAL::IDENTITY)
{
    // Marks the box as not yet computed, so the first call of Bbox for a rigid shape fills the
    // cache whatever the initial key holds.
    BboxHelpers::Initialize(_bboxCache);
    if (_pShape != nullptr)
        _pShape->AddChild(this);
}

JovSolid::~JovSolid()
{
    // The shape keeps a pointer to this solid from the constructor on, and it must be gone before
    // the solid is.
    if (_pShape != nullptr)
        _pShape->RemoveChild(this);
}

JovSolid& JovSolid::operator=(const JovSolid& other)
{
    if (this == &other)
        return *this;
    JovEntity3D::operator=(other);
    _pShape = other._pShape;
    // PositionsResized compares the old count with the new one, so the old one is saved before the
    // copy overwrites it.
    const std::size_t before = _positions.size();
    _positions = other._positions;
    PositionsResized(before);
    _assemblyId = other._assemblyId;
    // The box and its two key members go together: a box with another solid's key would be
    // returned for the wrong placement.
    _bboxCache = other._bboxCache;
    _bboxCachePosition = other._bboxCachePosition;
    _bboxCacheTransformation = other._bboxCacheTransformation;
    return *this;
}

// A solid gives no copy of itself here: the result is null for any document, and callers must
// expect that.
JovEntity* JovSolid::Clone(JovFactory*) const { return nullptr; }
JovEntity::enuCode JovSolid::GetCode() const { return CODE_SOLID; }
JovSolid* JovSolid::asSolid() { return this; }

void JovSolid::SetDeleted(JovFactoryBase*, const bool&)
{
    if (_pShape != nullptr)
        _pShape->RemoveChild(this);
}

void JovSolid::SetModified(const bool& modified) const
{
    JovEntity3D::SetModified(modified);
    // The cache key knows the placement and the transformation but not the shape's geometry, so
    // this reset is what makes a change of geometry show up in Bbox. It happens for false as well
    // as for true.
    BboxHelpers::Initialize(_bboxCache);
}

void JovSolid::SetName(const std::string& name)
{
    JovNameValidator validator(_pFactory, this);
    // Checked before anything changes, so a refused name leaves the solid, the assembly and the
    // factory as they were.
    if (!validator.IsValidSolidName(name))
        throw std::invalid_argument("Can not set invalid solid name");
    // The assembly is told after the solid already bears the new name, so the old one has to be
    // passed along.
    const std::string oldName = std::exchange(_name, name);
    if (JovAssembly* assembly = GetAssembly())
        assembly->OnSolidRenamed(this, oldName);
    if (_pFactory != nullptr)
        _pFactory->NotifyNameChanged(this);
}

// Null when there is no factory or when the factory is not a JovFactory; callers test for it.
JovFactory* JovSolid::GetDocument() const { return dynamic_cast<JovFactory*>(_pFactory); }

JovAssembly* JovSolid::GetAssembly() const
{
    JovFactory* document = GetDocument();
    // Looked up by id on each call instead of being stored, so no assembly pointer can become
    // outdated here.
    return document == nullptr ? nullptr : document->GetAssemblyById(_assemblyId);
}

void JovSolid::RemoveChildrens() { RemoveChildrens(GetAssembly()); }

void JovSolid::RemoveChildrens(JovAssembly* assembly)
{
    while (!_dependents.Empty())
    {
        // The front is read afresh in each round, because removing a dependent from the assembly
        // may already have taken it off the list. An iterator kept across the rounds could become
        // invalid.
        JovEntity3D* dependent = _dependents.Front();
        if (assembly != nullptr)
        {
            if (JovSolid* solid = dependent->asSolid())
                assembly->RemoveSolid(solid);
            else if (auto* dimension = dynamic_cast<JovDimension*>(dependent))
                assembly->RemoveDimension(dimension);
        }
        // Whatever the assembly did not take away goes off the list here, so the loop ends.
        RemoveChild(dependent);
    }
}

// ---- step positions

JovPositionLink JovSolid::GetPosition(const unsigned int& step) const
{
    if (step >= _positions.size())
        throw std::out_of_range(kOutOfRange);
    return _positions[step];
}

void JovSolid::SetPosition(const unsigned int& step, const JovPositionLink& position)
{
    if (step >= _positions.size())
        throw std::out_of_range(kOutOfRange);
    _positions[step] = position;
    // The link is stored first because the check reads it from _positions; a cyclic one is cleared
    // again before the change is announced.
    DropCyclicLink(step);
    SetModified(true);
}

void JovSolid::SetPositions(const std::vector<JovPositionLink>& positions)
{
    const std::size_t before = _positions.size();
    // A caller may pass this solid's own list, in which case there is nothing to copy.
    if (&positions != &_positions)
        _positions = positions;
    PositionsResized(before);
    for (std::size_t step = 0; step < _positions.size(); ++step)
        DropCyclicLink(step);
    SetModified(true);
}

void JovSolid::PositionsResized(const std::size_t& before)
{
    // The listing hears about a changed count only. Replacing three positions by three others does
    // not reach it.
    if (_pListing != nullptr && _positions.size() != before)
        _pListing->OnSolidPositionsResized(before, _positions.size());
}

void JovSolid::DropCyclicLink(const std::size_t& step)
{
    const JovLinkage* link = _positions[step].GetLink();
    JovFactory* document = GetDocument();
    // Without a document the base solid cannot be looked up, so the link is left unchecked.
    if (link == nullptr || document == nullptr)
        return;
    std::vector<unsigned int> seen;
    // The search starts at the base solid of the link and asks whether it leads back to this one.
    if (!LinksLeadTo(link->GetSolidBase(document), GetId(), document, seen))
        return;
    JOV_LOG(nsCLog::ERROR, "JovSolid::DropCyclicLink",
            "Link of solid " + std::to_string(GetId()) + " at step " + std::to_string(step) + " to solid " +
                std::to_string(link->GetBaseSolidId()) + " forms a cycle of linked solids: link dropped");
    _positions[step].ClearLink();
}

void JovSolid::ApplyTransformation(const unsigned int& step, const Aff_transformation_3& T)
{
    if (step >= _positions.size())
        throw std::out_of_range(kOutOfRange);
    // T stands on the left, so it acts after the stored placement, in the coordinates the
    // placement leads to and not in the solid's own.
    _positions[step].FromTransformationSelf(T * _positions[step].ToTransformation());
    SetModified(true);
}

void JovSolid::ApplyTransformationAllSteps(const Aff_transformation_3& T)
{
    for (JovPositionLink& position : _positions)
        position.FromTransformationSelf(T * position.ToTransformation());
    SetModified(true);
}

bool JovSolid::AddPosition()
{
    // With no position there is nothing to repeat; the list stays empty and the result is still
    // true.
    if (!_positions.empty())
    {
        _positions.push_back(JovPositionLink(_positions.back()));
        PositionsResized(_positions.size() - 1);
    }
    return true;
}

bool JovSolid::AddPosition(const JovPosition& position)
{
    _positions.push_back(JovPositionLink(position));
    // The size less one is the count before the push.
    PositionsResized(_positions.size() - 1);
    return true;
}

bool JovSolid::InsertPositionBefore(const unsigned int& step)
{
    if (step >= _positions.size())
        return false;
    // The copy is of the position before step, or of the first one for step 0. With [A, B, C] and
    // step 2, k is 1 and the result is [A, B, B, C]. The first B is the unlinked copy, while the
    // original moves up with its link.
    const size_t k = step == 0 ? 0 : step - 1;
    const JovPositionLink copy = Unlinked(_positions[k]);
    _positions.insert(_positions.begin() + static_cast<std::ptrdiff_t>(k), copy);
    PositionsResized(_positions.size() - 1);
    return true;
}

bool JovSolid::InsertPositionAfter(const unsigned int& step)
{
    if (step > _positions.size())
        return false;
    // Taken before the list is touched, since an empty list grows by two here: a default position,
    // then its copy for step 0.
    const std::size_t before = _positions.size();
    if (_positions.empty())
        _positions.push_back(JovPositionLink());
    // A step equal to the size passes the test above but has no position to copy, so the result is
    // false. The exception is step 0 on an empty list, which has just received one.
    const bool inserted = step < _positions.size();
    if (inserted)
    {
        // A plain copy that keeps the link, unlike the one in InsertPositionBefore. It is equal to
        // its source, so inserting at step gives the same list as inserting behind it.
        const JovPositionLink copy = _positions[step];
        _positions.insert(_positions.begin() + static_cast<std::ptrdiff_t>(step), copy);
    }
    PositionsResized(before);
    return inserted;
}

void JovSolid::RemovePosition(const unsigned int& step)
{
    // The last remaining position is never removed; such a call, or one with a step out of range,
    // does nothing.
    if (_positions.size() < 2 || step >= _positions.size())
        return;
    _positions.erase(_positions.begin() + static_cast<std::ptrdiff_t>(step));
    PositionsResized(_positions.size() + 1);
}

void JovSolid::ReverseStepPositionsOrder()
{
    std::reverse(_positions.begin(), _positions.end());
    SetModified(true);
}

void JovSolid::InsertSymetricStepPositions()
{
    const size_t n = _positions.size();
    if (n < 2)
        return;
    // Appends the steps backwards without repeating the last one: [A, B, C] becomes [A, B, C, B,
    // A], as i runs from 1 down to 0. The appended copies carry no links.
    for (size_t i = n - 1; i-- > 0;)
        _positions.push_back(Unlinked(_positions[i]));
    PositionsResized(n);
    SetModified(true);
}

void JovSolid::SetVisibleAllSteps(const bool& visible)
{
    for (JovPositionLink& position : _positions)
    {
        // Going through a JovPosition leaves the link behind, so after this call the placements
        // are the solid's own.
        JovPosition placement(position);
        placement.SetVisibilityStatus(visible ? JovPosition::VISIBLE : JovPosition::HIDDEN);
        position = JovPositionLink(placement);
    }
    SetModified(true);
}

void JovSolid::ChangeReference(const int& axis1, const int& axis2)
{
    for (JovPositionLink& position : _positions)
    {
        // The link is dropped before the axes change, so the new reference applies to the solid's
        // own placement.
        JovPositionLink copy = Unlinked(position);
        copy.ChangeReference(axis1, axis2);
        position = copy;
    }
    SetModified(true);
}

// ---- positions over time

JovPositionLink JovSolid::GetPositionAtTime(const float& t)
{
    JovStrategyAnimationAssembly strategy(GetAssembly());
    strategy.SetTime(t);
    // The result belongs to a moment that may lie between two steps, so it is handed out without a
    // link.
    return Unlinked(strategy.GetPosition(this));
}

std::vector<std::pair<float, JovPositionLink>>
JovSolid::GetTimePositions(const float& outStart, const float& outEnd, const float& windowStart, const float& windowEnd)
{
    // The margin and the step times are single precision, as the stored animations were made.
    const double margin = 0.01f;
    std::vector<std::pair<float, JovPositionLink>> keys;
    keys.emplace_back(outStart, GetPositionAtTime(windowStart));
    const size_t n = _positions.size();
    const float e = 1.0f / (static_cast<float>(n) - 1.0f);
    float s = 0.0f;
    for (size_t i = 0; i < n; ++i, s += e)
    {
        const double time = s;
        // Steps within the margin of a window edge are left out, because the edges get keys of
        // their own. With five steps and a window from 0.25 to 0.75, the step times are 0, 0.25,
        // 0.5, 0.75 and 1, and only 0.5 passes.
        if (windowStart + margin < time && windowEnd - margin > time)
        {
            // Maps the window linearly onto the output range: 0.5 in a window from 0.25 to 0.75
            // becomes 5 for an output from 0 to 10.
            const float key = outStart + (outEnd - outStart) * (s - windowStart) / (windowEnd - windowStart);
            keys.emplace_back(key, _positions[i]);
        }
    }
    keys.emplace_back(outEnd, GetPositionAtTime(windowEnd));
    return keys;
}

std::vector<std::pair<float, JovPosition>> JovSolid::GetInterpolatedPositions()
{
    std::vector<std::pair<float, JovPosition>> keys;
    const size_t n = _positions.size();
    // Step e lies at e / (n - 1), as the animation strategies place it.
    const float f = n > 1 ? 1.0f / static_cast<float>(n - 1) : 0.0f;
    JovFactory* document = GetDocument();
    // Made for the first linked step only: it reads every solid of the assembly, and a writer
    // asks this of each solid in turn.
    std::optional<JovStrategyAnimationAssembly> strategy;
    bool previousLinked = false;
    for (size_t e = 0; e < n; ++e)
    {
        const bool linked = _positions[e].Linked(document);
        if (linked)
        {
            if (!strategy)
                strategy.emplace(GetAssembly());
            // A linked step is sampled at quarters up to the next step, since its motion follows
            // another solid and need not be a straight blend. With three steps and only step 1
            // linked, the keys are 0, then 0.5, 0.625, 0.75, 0.875 and 1. After another linked
            // step the sample at 0 is skipped, being the last one already written.
            for (int i = previousLinked ? 1 : 0; i <= 4; ++i)
            {
                const float g = (static_cast<float>(i) * 0.25f + static_cast<float>(e)) * f;
                strategy->SetTime(g);
                keys.emplace_back(g, strategy->GetPosition(this));
            }
            previousLinked = true;
        }
        else if (previousLinked)
            previousLinked = false;
        else
            keys.emplace_back(static_cast<float>(e) * f, JovPosition(_positions[e]));
    }
    return keys;
}

// ---- showing and measuring

bool JovSolid::IsVisible(const JovFoldingStrategy* strategy) const
{
    // Without a strategy there is no placement to ask, and the solid counts as visible.
    return strategy == nullptr || strategy->GetPosition(this).IsVisible();
}

Aff_transformation_3 JovSolid::GetTransformation(const JovFoldingStrategy* strategy) const
{
    if (strategy == nullptr)
    {
        std::ostringstream message;
        message << "Exception in method JovSolid::GetTransformation() : File " << __FILE__ << "(" << __LINE__ << ") :"
                << "->pFoldingStrategy == 0";
        throw std::invalid_argument(message.str());
    }
    const JovPosition placement = strategy->GetPosition(this);
    // The rotation acts first, about the solid's own origin, and the translation then moves the
    // result.
    return placement.Translation() * placement.Rotation();
}

void JovSolid::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                    const JovEntity3D* parent) const
{
    if (!IsVisible(strategy))
        return;
    const JovPosition placement = strategy->GetPosition(this);
    const bool picking = renderer->IsRenderingMode(JovGraphics::RenderingPickEntities) ||
                         renderer->IsRenderingMode(JovGraphics::RenderingPickBoth);
    // The name must surround the shape's drawing so that hits are reported under this solid's id.
    // The pop below has to match it, or later entities would be picked under this id too.
    if (picking)
        renderer->PushName(static_cast<int>(GetId()));
    _pShape->Draw(renderer, strategy, T * placement.ToTransformation(), this);
    if (picking)
        renderer->PopName();
    // The helpers below use the solid's own placement without T.
    const Aff_transformation_3 identity(CGAL::IDENTITY);
    if (renderer->IsTrihedronShown())
        renderer->DrawTrihedron(BboxHelpers::Max(Bbox(strategy, identity)), placement);
    // A solid drawn on behalf of a parent gets no selection trihedron.
    if (IsSelected() && parent == nullptr)
        renderer->DrawAlignedTrihedron(BboxHelpers::Max(Bbox(strategy, identity)), placement);
    if (renderer->IsBoundingBoxShown())
        renderer->DrawBoundingBox3D(255, Bbox(strategy, identity), false);
}

std::vector<Triangle_3> JovSolid::GetTriangles(const JovFoldingStrategy* strategy) const
{
    return _pShape->GetTriangles(strategy, strategy->GetPosition(this).ToTransformation());
}

Bbox_3 JovSolid::Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T) const
{
    const JovPosition placement = strategy->GetPosition(this);
    // A board's faces, and a container's boards, move with the strategy's fold angles, which the
    // placement does not carry: their box is computed every time.
    if (!BoxFollowsPlacementOnly(_pShape))
        return _pShape->Bbox(strategy, T * (placement.Translation() * placement.Rotation()), this);
    // One box is kept, not one per step: asking again with the same placement and T returns it,
    // while a move to a step with another placement computes and replaces it.
    if (BboxHelpers::IsValid(_bboxCache) && SamePlacement(placement, _bboxCachePosition) &&
        SameTransformation(T, _bboxCacheTransformation))
        return _bboxCache;
    _bboxCachePosition = placement;
    _bboxCacheTransformation = T;
    _bboxCache = _pShape->Bbox(strategy, T * (placement.Translation() * placement.Rotation()), this);
    return _bboxCache;
}

bool JovSolid::GetRayIntersection(const JovFoldingStrategy* strategy, const int& value, const JovBasics::JovRay& ray,
                                  JovBasics::JovContactPoint& first, JovBasics::JovContactPoint& second) const
{
    // GetTransformation throws on a null strategy, so the shape is not reached in that case.
    return _pShape->GetRayIntersection(this, GetTransformation(strategy), strategy, value, ray, first, second);
}

Point_3 JovSolid::GetPointCoord(const JovFoldingStrategy* strategy, const Point_3& point,
                                const JovPointAdditionalData& data) const
{
    return _pShape->GetPointCoord(this, strategy, point, data);
}
bool JovSolid::ComputeIntersection(const JovSolid* first, const JovSolid* second, const JovFoldingStrategy* strategy,
                                   std::vector<Segment_2>& segments, JovBasics::JovJob* job)
{
    const auto foldableOf = [](const JovSolid* solid) -> const JovShapeFoldable* {
        if (solid == nullptr || solid->GetShape() == nullptr || solid->GetShape()->GetCode() != CODE_SHAPE_FOLDABLE)
            return nullptr;
        return dynamic_cast<const JovShapeFoldable*>(solid->GetShape());
    };
    const JovShapeFoldable* firstBoard = foldableOf(first);
    const JovShapeFoldable* secondBoard = foldableOf(second);
    // The two null tests are equal when both solids are foldable or neither is. Exactly one board
    // is accepted, and its partner must exist.
    if ((firstBoard == nullptr) == (secondBoard == nullptr) || first == nullptr || second == nullptr)
        throw std::runtime_error("Cannot handle this kind of intersection");
    const JovSolid* boardSolid = firstBoard ? first : second;
    const JovSolid* other = firstBoard ? second : first;
    // The result is not used; the call matters because it throws on a null strategy before
    // GetTriangles dereferences it.
    other->GetTransformation(strategy);
    // The triangles are taken with the other solid's placement applied, while the board solid is
    // passed on for the shape to place itself.
    const std::vector<Triangle_3> triangles = other->GetTriangles(strategy);
    return (firstBoard ? firstBoard : secondBoard)->ComputeIntersection(triangles, boardSolid, strategy, segments, job);
}
} // namespace JovEntities
