/*
 * Models a sheet made of faces joined by folds, and answers for its drawing, boxes, triangles,
 * intersections and fold steps. The shape owns its faces, folds and texture wrappers. Geometric
 * answers come from a visitor sent on a walk that starts at the anchored face, so SetAnchoredFace
 * or Initialize has to run first; without an anchor the walk throws. Changes to faces, folds or
 * anchor are announced through TopologyChanged, so that the cached map from face id to hanging
 * fold can tell when it is stale.
 */
#include <JovFactory/JovShapeFoldable.h>

#include "FaceWalkHelpers.h"

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFaceVisitorDrawingNonOptimized.h>
#include <JovFactory/JovFaceVisitorDrawingOptimized.h>
#include <JovFactory/JovFaceVisitor.h>
#include <JovFactory/JovFaceVisitorCollectTriangles.h>
#include <JovFactory/JovFaceVisitorComputeIntersection.h>
#include <JovFactory/JovFaceVisitorCoord.h>
#include <JovFactory/JovFaceVisitorGetBoundingBox.h>
#include <JovFactory/JovFaceVisitorGetFlatBoundingBox.h>
#include <JovFactory/JovFaceVisitorGetMaxStep.h>
#include <JovFactory/JovFaceVisitorRayIntersect.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovFoldingStrategy.h>
#include <JovFactory/JovPointAdditionalData.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <JovBasics/JovJob.h>
#include <JovBasics/JovLoop.h>

#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace JovEntities
{
namespace
{
const Aff_transformation_3 IDENTITY_T(CGAL::IDENTITY);
// Slot 2 belongs to the edge of the board and starts with a single texture wrapper; slots 0 and 1,
// for the two sides, start with multi wrappers.
const std::size_t EDGE_INDEX = 2;
// The fold steps are saved with the shape: a change of them is a change of the design, told to
// its factory (and so to the document) only when something did change.
void TellDesignChanged(JovFactoryBase* factory, bool changed)
{
    if (changed && factory != nullptr)
        factory->NotifyModifications();
}
} // namespace

JovShapeFoldable::JovShapeFoldable(const unsigned int& id, JovFactoryBase* factory) : JovShape(id, factory)
{
    _textureWrappers[0].reset(JovTextureWrapperMulti::Instantiate());
    _textureWrappers[1].reset(JovTextureWrapperMulti::Instantiate());
    _textureWrappers[EDGE_INDEX].reset(JovTextureWrapperSingle::Instantiate());
    for (auto& wrapper : _textureWrappers)
        if (wrapper != nullptr)
            wrapper->SetParent(this);
}

// Faces and folds are plain pointers, owned by the shape from AddFace and AddFold on; the wrappers
// free themselves.
JovShapeFoldable::~JovShapeFoldable()
{
    for (JovFace* face : _faces)
        delete face;
    for (JovFold* fold : _folds)
        delete fold;
}

// Faces go first because the folds, the fold rules and the anchor are rewired by looking up face
// ids in the clone. The ids are kept, so the lookup finds the counterpart of a source face.
JovEntity* JovShapeFoldable::Clone(JovFactory* target) const
{
    auto clone = std::make_unique<JovShapeFoldable>(target->GetNewTypeId(), target);
    clone->SetName(GetName());
    clone->SetGuid(GetGuid());
    clone->_offsetPosition = _offsetPosition;

    for (const JovFace* face : _faces)
    {
        auto copy = std::make_unique<JovFace>(face->GetId());
        for (std::size_t i = 0; i < face->GetNoLoops(); ++i)
            copy->AddLoop(new JovBasics::JovLoop(*face->GetLoop(i)));
        clone->AddFace(copy.release());
    }
    for (const JovFold* fold : _folds)
    {
        auto copy = std::make_unique<JovFold>(fold->GetId());
        if (fold->GetFace1() != nullptr)
            copy->SetFace1(clone->GetFaceById(fold->GetFace1()->GetId()));
        if (fold->GetFace2() != nullptr)
            copy->SetFace2(clone->GetFaceById(fold->GetFace2()->GetId()));
        for (const JovFoldCurve& curve : fold->GetFoldCurves())
            copy->AddFoldCurve(curve);
        // The table is copied as it stands: tables read from files need not be valid yet.
        JovFold* raw = copy.get();
        // AddFold takes the ownership, so raw is the handle left for finishing the fold inside the
        // clone.
        clone->AddFold(copy.release());
        raw->CopyAngleSteps(*fold);
        if (const JovFoldRule* rule = fold->GetFoldRule())
        {
            // The loop is rebuilt from face ids; one that cannot be rebuilt stays empty, which
            // the rule answers as driving nothing.
            const JovFaceLoop& loop = rule->GetFaceLoop();
            std::vector<const JovFace*> faces;
            for (unsigned int k = 0; k < loop.GetNoFaces(); ++k)
                if (const JovFace* face = clone->GetFaceById(loop[k]->GetId()))
                    faces.push_back(face);
            // A loop of 4 faces of which 3 are found in the clone is not rebuilt, since the
            // shorter loop would no longer be the one the rule was made for.
            const bool rebuilt = loop.IsValid() && faces.size() == loop.GetNoFaces();
            raw->SetFoldRule(rule->Clone(rebuilt ? JovFaceLoop(faces) : JovFaceLoop(), raw));
        }
    }
    // Set directly instead of through SetAnchoredFace, which would also recompute the viewing
    // offset that is copied below.
    if (_pAnchoredFace != nullptr)
        clone->_pAnchoredFace = clone->GetFaceById(_pAnchoredFace->GetId());
    clone->_thickness = _thickness;
    clone->_foldRelativePosition = _foldRelativePosition;
    clone->_viewingOffset = _viewingOffset;
    clone->_materials = _materials;
    for (std::size_t i = 0; i < _textureWrappers.size(); ++i)
    {
        if (_textureWrappers[i] == nullptr)
            continue;
        clone->_textureWrappers[i].reset(_textureWrappers[i]->Clone(target));
        if (clone->_textureWrappers[i] != nullptr)
            clone->_textureWrappers[i]->SetParent(clone.get());
    }
    clone->_fluteDir = _fluteDir;
    return clone.release();
}

JovEntity::enuCode JovShapeFoldable::GetCode() const { return CODE_SHAPE_FOLDABLE; }
bool JovShapeFoldable::IsFoldable() const { return true; }

void JovShapeFoldable::AddFace(JovFace* face)
{
    _faces.push_back(face);
    FaceWalkHelpers::TopologyChanged();
}

void JovShapeFoldable::AddFold(JovFold* fold)
{
    _folds.push_back(fold);
    // The shape's fold order decides between folds joining the same two faces.
    FaceWalkHelpers::TopologyChanged();
}

// Unhooks the fold from the faces and from _folds without freeing it. The destructor no longer
// reaches it, so it is up to the caller from then on. A fold that is not in the list is tolerated.
void JovShapeFoldable::RemoveFold(JovFold* fold)
{
    FaceWalkHelpers::TopologyChanged();
    for (JovFace* face : _faces)
        face->RemoveFold(fold);
    auto it = std::find(_folds.begin(), _folds.end(), fold);
    if (it != _folds.end())
        _folds.erase(it);
}

JovFace* JovShapeFoldable::GetFaceById(const unsigned int& id) const
{
    for (JovFace* face : _faces)
        if (face->GetId() == id)
            return face;
    return nullptr;
}

JovFold* JovShapeFoldable::GetFoldById(const unsigned int& id) const
{
    for (JovFold* fold : _folds)
        if (fold->GetId() == id)
            return fold;
    return nullptr;
}

JovFold* JovShapeFoldable::GetFoldByFaceIds(const unsigned int& id1, const unsigned int& id2)
{
    // The cast to const selects the const overload; without it this method would call itself
    // without end.
    return const_cast<JovFold*>(static_cast<const JovShapeFoldable*>(this)->GetFoldByFaceIds(id1, id2));
}

const JovFold* JovShapeFoldable::GetFoldByFaceIds(const unsigned int& id1, const unsigned int& id2) const
{
    for (const JovFold* fold : _folds)
    {
        if (fold->GetFace1() == nullptr || fold->GetFace2() == nullptr)
            continue;
        // The pair matches in either order: ids 2 and 5 find the fold that joins 5 and 2. With
        // several such folds the first in _folds wins.
        const unsigned int a = fold->GetFaceId1();
        const unsigned int b = fold->GetFaceId2();
        if ((a == id1 && b == id2) || (a == id2 && b == id1))
            return fold;
    }
    return nullptr;
}

// Compares pointers rather than ids, so the faces must be those of this shape and not of a clone.
JovFold* JovShapeFoldable::GetFoldFromFaces(const JovFace* a, const JovFace* b) const
{
    for (JovFold* fold : _folds)
        if ((fold->GetFace1() == a && fold->GetFace2() == b) || (fold->GetFace1() == b && fold->GetFace2() == a))
            return fold;
    return nullptr;
}

namespace
{
// Every face's hanging fold, the last visit of an id winning as the single-face search did.
class HangingFoldIndexer : public JovFaceVisitor
{
public:
    explicit HangingFoldIndexer(std::unordered_map<unsigned int, JovFold*>& index) : _index(index) {}
    void Initialize(const JovShapeFoldable*) override { _index.clear(); }
    void ProcessFace(const JovFace* face, const JovFace* from, const Aff_transformation_3&) override
    {
        _index[face->GetId()] = FaceWalkHelpers::Joining(*_pShape, face, from);
    }
    void Finish() override {}

private:
    std::unordered_map<unsigned int, JovFold*>& _index;
};
} // namespace

// Finds the fold through which the walk from the anchored face reaches faceId. The map is built
// for the whole shape in one walk and kept until the topology generation moves. Ids up to 1 are
// refused with invalid_argument; a higher id that the walk did not reach, or that has no joining
// fold, throws runtime_error.
JovFold* JovShapeFoldable::FindHangingFold(const unsigned int& faceId) const
{
    if (faceId <= 1)
        throw std::invalid_argument("Cannot retrieve fold for face with id <= 1");
    const std::uint64_t generation = FaceWalkHelpers::TopologyGeneration();
    if (!_hangingFoldsBuilt || _hangingFoldsGeneration != generation)
    {
        // The flag drops first and the map is filled in a local: if the walk throws, the next call
        // builds again instead of using a partial map.
        _hangingFoldsBuilt = false;
        std::unordered_map<unsigned int, JovFold*> index;
        HangingFoldIndexer indexer(index);
        // A const method picks the const overload, so this walk does not advance a fold that is
        // moving.
        ProcessFaceVisitor(&indexer, IDENTITY_T, nullptr, nullptr, nullptr);
        _hangingFolds = std::move(index);
        _hangingFoldsGeneration = generation;
        _hangingFoldsBuilt = true;
    }
    const auto found = _hangingFolds.find(faceId);
    if (found == _hangingFolds.end() || found->second == nullptr)
        throw std::runtime_error("Failed to retrieve fold from face id = " + std::to_string(faceId));
    return found->second;
}

JovFold* JovShapeFoldable::GetFoldFromSingleFaceId(const unsigned int& faceId)
{
    return const_cast<JovFold*>(static_cast<const JovShapeFoldable*>(this)->GetFoldFromSingleFaceId(faceId));
}

const JovFold* JovShapeFoldable::GetFoldFromSingleFaceId(const unsigned int& faceId) const
{
    return FindHangingFold(faceId);
}

// A null face means the first one, and a shape without faces is left as it is. The anchor decides
// from which side the other faces hang, so the cached fold map must be outdated here too. The
// viewing offset becomes the centroid of the anchor's loop 0; without loops the old offset stays.
void JovShapeFoldable::SetAnchoredFace(JovFace* face)
{
    if (_faces.empty())
        return;
    _pAnchoredFace = face != nullptr ? face : _faces.front();
    FaceWalkHelpers::TopologyChanged();
    if (_pAnchoredFace->HasLoops())
    {
        const Point_2 c = _pAnchoredFace->GetLoop(0)->GetCentroid();
        _viewingOffset = Vector_3(c.x(), c.y(), 0.0);
    }
}

bool JovShapeFoldable::HasFolds() const { return _pAnchoredFace != nullptr && _pAnchoredFace->HasFolds(); }

Vector_3 JovShapeFoldable::GetViewingOffset() const { return _viewingOffset; }

void JovShapeFoldable::Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                            const JovEntity3D* entity) const
{
    const Aff_transformation_3 identity(CGAL::IDENTITY);
    // The frame's own drawing moves a clicked fold one step; shadows and picks draw it where it is.
    const bool advance = renderer->IsRenderingMode(JovGraphics::RenderingNormal);
    if (renderer->IsRenderingMode(JovGraphics::RenderingShadow))
    {
        JovFaceVisitorDrawingNonOptimized visitor(renderer, strategy, identity, entity);
        WalkFaces(&visitor, T, strategy, entity, nullptr, advance);
    }
    else
    {
        JovFaceVisitorDrawingOptimized visitor(renderer, strategy, identity, entity);
        // A modified shape forces the optimized visitor to redraw. The mark is cleared after the
        // walk, so an exception during it leaves the mark set for the next draw.
        visitor.SetForceRedraw(IsModified());
        WalkFaces(&visitor, T, strategy, entity, nullptr, advance);
    }
    SetModified(false);
    DrawDecorations(renderer, strategy, T, entity);
}

// Common start of the walks. The visitor gets its shape before the first face arrives, since
// ProcessFace may need it, as in HangingFoldIndexer. The returned placement applies the shape's
// offset first and T after it.
Aff_transformation_3 JovShapeFoldable::BeginWalk(JovFaceVisitor* visitor, const Aff_transformation_3& T,
                                                 JovBasics::JovJob* job) const
{
    if (_pAnchoredFace == nullptr)
        throw std::runtime_error("Can not process visitor while no anchored face is defined");
    ++_walks;
    visitor->SetShape(this);
    visitor->Initialize(this);
    if (job != nullptr)
        job->OnBegin(static_cast<int>(_faces.size()), "");
    return T * GetOffsetTransformation();
}

void JovShapeFoldable::ProcessFaceVisitor(JovFaceVisitor* visitor, const Aff_transformation_3& T,
                                          const JovFoldingStrategy* strategy, const JovEntity3D* entity,
                                          JovBasics::JovJob* job)
{
    const Aff_transformation_3 M = BeginWalk(visitor, T, job);
    std::vector<const JovFace*> visited;
    _pAnchoredFace->ProcessVisitor(visitor, nullptr, this, visited, strategy, M, entity, job);
    visitor->Finish();
}

void JovShapeFoldable::ProcessFaceVisitor(JovFaceVisitor* visitor, const Aff_transformation_3& T,
                                          const JovFoldingStrategy* strategy, const JovEntity3D* entity,
                                          JovBasics::JovJob* job) const
{
    WalkFaces(visitor, T, strategy, entity, job, false);
}

// Draw is the one caller that can ask for advance; the const ProcessFaceVisitor passes false, so
// measuring the shape does not move a fold.
void JovShapeFoldable::WalkFaces(JovFaceVisitor* visitor, const Aff_transformation_3& T,
                                 const JovFoldingStrategy* strategy, const JovEntity3D* entity, JovBasics::JovJob* job,
                                 bool advance) const
{
    const Aff_transformation_3 M = BeginWalk(visitor, T, job);
    std::vector<const JovFace*> visited;
    const JovFace* anchored = _pAnchoredFace;
    try
    {
        if (advance)
            anchored->ProcessVisitorAdvancing(visitor, nullptr, this, visited, strategy, M, entity, job);
        else
            anchored->ProcessVisitor(visitor, nullptr, this, visited, strategy, M, entity, job);
    }
    catch (const std::exception& e)
    {
        // A partial walk would pass for the whole board: tell the log and the caller.
        JOV_LOG(nsCLog::ERROR, "JovShapeFoldable::ProcessFaceVisitor",
                std::string("Exception (JovShapeFoldable::ProcessFaceVisitor()): ") + e.what());
        throw;
    }
    // After an abort the visitor may have seen just some of the faces, so Finish is withheld and
    // its result must not be taken as complete.
    if (job != nullptr && job->IsAbortRequested())
        return;
    visitor->Finish();
}

// Sets the angle of the fold that carries faceId. A fold bound to a rule is not set itself: the
// rule names an associated fold to turn in its place, and without one the call logs and changes
// nothing. An id above 1 that is unknown makes FindHangingFold throw.
void JovShapeFoldable::SetFoldAngle(const unsigned int& faceId, const int& step, const double& angle)
{
    if (faceId <= 1)
    {
        JOV_LOG(nsCLog::ERROR, "JovShapeFoldable::SetFoldAngle", "Cannot set fold angle for face with id <= 1");
        return;
    }
    JovFold* fold = FindHangingFold(faceId);
    if (fold->IsObeyingFoldRule())
    {
        const JovFoldRule* rule = fold->GetMasterFoldRule();
        JovFold* associated = rule != nullptr ? rule->GetAssociatedFold(fold) : nullptr;
        if (associated == nullptr)
        {
            JOV_LOG(nsCLog::ERROR, "JovShapeFoldable::SetFoldAngle",
                    "Fold is " + std::to_string(fold->GetId()) + " obeying fold rule -> Cannot set angle...");
            return;
        }
        fold = associated;
    }
    // This copy is compared with the table afterwards; a call that leaves the table as it was
    // sends no notice to the factory.
    const JovFold::StepAngles before = fold->GetAngleSteps();
    fold->SetAngleAtStep(step, angle, this);
    TellDesignChanged(_pFactory, fold->GetAngleSteps() != before);
}

void JovShapeFoldable::SetFoldAngles(const unsigned int& faceId, const std::vector<StepAngle>& pairs)
{
    if (faceId <= 1)
    {
        JOV_LOG(nsCLog::ERROR, "JovShapeFoldable::SetFoldAngles", "Cannot set fold angle for face with id <= 1");
        return;
    }
    // Measured before the table is replaced, so the limit handed to SetAngleSteps comes from the
    // old state.
    const int maxStep = GetMaxStep();
    JovFold* fold = FindHangingFold(faceId);
    const JovFold::StepAngles before = fold->GetAngleSteps();
    fold->SetAngleSteps(pairs, static_cast<unsigned int>(maxStep));
    TellDesignChanged(_pFactory, fold->GetAngleSteps() != before);
}

// Answers 0.0 and logs for ids up to 1, where GetFoldAngles throws, because a returned reference
// needs a real table behind it.
double JovShapeFoldable::GetFoldAngle(const unsigned int& faceId, const int& step) const
{
    if (faceId <= 1)
    {
        JOV_LOG(nsCLog::ERROR, "JovShapeFoldable::GetFoldAngle", "Cannot get fold angle from face with id <= 1");
        return 0.0;
    }
    return FindHangingFold(faceId)->GetAngleAtStep(step);
}

const std::vector<JovShapeFoldable::StepAngle>& JovShapeFoldable::GetFoldAngles(const unsigned int& faceId) const
{
    if (faceId <= 1)
        throw std::invalid_argument("Cannot get fold angles from face with id <= 1");
    return FindHangingFold(faceId)->GetAngleSteps();
}

// The locks have to follow the renumbering: after an insertion behind step 3, locks on 2 and 5
// become 2 and 6. Folds driven by a rule are passed over.
void JovShapeFoldable::InsertStepAfter(const int& step)
{
    for (JovFold* fold : _folds)
        if (!fold->IsObeyingFoldRule())
            fold->InsertStepAfter(step);
    for (int& locked : _lockedSteps)
        if (locked > step)
            ++locked;
    TellDesignChanged(_pFactory, true);
}

void JovShapeFoldable::RemoveStep(const int& step)
{
    for (JovFold* fold : _folds)
        fold->RemoveStep(step);
    // Locks above the removed step move down with their steps: removing step 3 turns a lock on 5
    // into one on 4.
    for (int& locked : _lockedSteps)
        if (locked > step)
            --locked;
    TellDesignChanged(_pFactory, true);
}

int JovShapeFoldable::GetMaxStep() const
{
    JovFaceVisitorGetMaxStep visitor;
    ProcessFaceVisitor(&visitor, IDENTITY_T, nullptr, nullptr, nullptr);
    return visitor.GetMaxStep();
}

// Keeps _lockedSteps free of duplicates; a repeated lock or unlock returns before the factory is
// told.
void JovShapeFoldable::SetStepLocked(const int& step, const bool& locked)
{
    auto it = std::find(_lockedSteps.begin(), _lockedSteps.end(), step);
    if (locked && it == _lockedSteps.end())
        _lockedSteps.push_back(step);
    else if (!locked && it != _lockedSteps.end())
        _lockedSteps.erase(it);
    else
        return;
    TellDesignChanged(_pFactory, true);
}

bool JovShapeFoldable::IsStepLocked(const int& step) const
{
    return std::find(_lockedSteps.begin(), _lockedSteps.end(), step) != _lockedSteps.end();
}

// Mirrors the test in SetFoldAngle: true when there is a fold to turn, either the one that carries
// the face or the one its rule associates with it. Ids up to 1 give false, while an unknown higher
// id throws.
bool JovShapeFoldable::CanPickFace(const unsigned int& faceId) const
{
    if (faceId <= 1)
        return false;
    const JovFold* fold = FindHangingFold(faceId);
    if (!fold->IsObeyingFoldRule())
        return true;
    const JovFoldRule* rule = fold->GetMasterFoldRule();
    return rule != nullptr && rule->GetAssociatedFold(fold) != nullptr;
}

// Anchors the shape to its first face, replacing an earlier anchor, and lets the faces spread the
// angle and step from there. Folds still without a step afterwards are logged, except those that
// obey a rule, which need no table of their own.
void JovShapeFoldable::Initialize(const int& step, const double& angle)
{
    if (_faces.empty())
        return;
    SetAnchoredFace(nullptr);
    unsigned int counter = 0;
    std::vector<JovFace*> visited;
    _pAnchoredFace->InitializeAngles(nullptr, angle, step, counter, visited);
    for (const JovFold* fold : _folds)
    {
        if (fold->IsObeyingFoldRule() || !fold->GetAngleSteps().empty())
            continue;
        const auto id = [](const JovFace* face) { return face != nullptr ? std::to_string(face->GetId()) : "?"; };
        JOV_LOG(nsCLog::ERROR, "JovShapeFoldable::Initialize",
                "Fold " + std::to_string(fold->GetId()) + " connecting faces " + id(fold->GetFace1()) + " and " +
                    id(fold->GetFace2()) + " has no angle/step pair.");
    }
}

void JovShapeFoldable::SetFolded(const bool& folded)
{
    for (const JovFold* fold : _folds)
    {
        fold->SetTransitionState(folded ? 0 : 1);
        fold->SetTransitionPosition(folded ? 1.0 : 0.0);
    }
    SetModified(true);
}

// Gathers the fold entries starting from the anchored face; without faces or anchor the result is
// empty. An entry whose parent key is # may have no steps and is not logged.
void JovShapeFoldable::GetFoldData(std::vector<JovFoldData>& out) const
{
    out.clear();
    if (!_faces.empty() && _pAnchoredFace != nullptr)
    {
        std::vector<const JovFace*> visited;
        _pAnchoredFace->GetFoldData(nullptr, nullptr, {}, out, visited);
    }
    for (const JovFoldData& data : out)
        if (data._steps.empty() && data._parentFaceKey != "#")
            JOV_LOG(nsCLog::ERROR, "JovShapeFoldable::GetFoldData",
                    "GetFoldData : no angle step pair for fold " + data._parentFaceKey + "/" + data._faceKey);
}

// Looks at the last step of each entry, so the steps must be in ascending order. Entries ending at
// 4 and 2 give 4; no steps at all give 0.
int JovShapeFoldable::GetMaxStep(const std::vector<JovFoldData>& data)
{
    int result = 0;
    for (const JovFoldData& entry : data)
        if (!entry._steps.empty())
            result = std::max(result, entry._steps.back().first);
    return result;
}

namespace
{
// Keys are face ids written as text, and the two sides may be swapped: a fold of faces 2 and 5
// matches face key 5 with parent key 2 and the reverse.
bool SameFaces(const JovFold* fold, const JovFoldData& data)
{
    if (fold->GetFace1() == nullptr || fold->GetFace2() == nullptr)
        return false;
    const std::string a = std::to_string(fold->GetFaceId1());
    const std::string b = std::to_string(fold->GetFaceId2());
    return (a == data._faceKey && b == data._parentFaceKey) || (a == data._parentFaceKey && b == data._faceKey);
}
} // namespace

// Sets one fold. The limit covers both the new data and the steps the shape already has: own steps
// up to 6 and new ones up to 4 give 6. The first fold that matches is taken; without a match
// nothing happens.
void JovShapeFoldable::SetFoldData(const JovFoldData& data)
{
    std::vector<JovFoldData> own;
    GetFoldData(own);
    const int m = std::max(data.GetMaxStep(), GetMaxStep(own));
    for (JovFold* fold : _folds)
    {
        if (SameFaces(fold, data))
        {
            fold->SetAngleSteps(data._steps, static_cast<unsigned int>(m));
            return;
        }
    }
}

// Replaces the tables in bulk, with the limit taken from the given data alone. Folds without an
// entry keep theirs. A difference between matched folds and entries is logged, for instance 2!=3,
// but what did match stays applied.
void JovShapeFoldable::SetFoldData(const std::vector<JovFoldData>& data)
{
    const int m = GetMaxStep(data);
    std::size_t matches = 0;
    for (JovFold* fold : _folds)
    {
        auto entry = std::find_if(data.begin(), data.end(),
                                  [fold](const JovFoldData& candidate) { return SameFaces(fold, candidate); });
        if (entry == data.end())
            continue;
        fold->SetAngleSteps(entry->_steps, static_cast<unsigned int>(m));
        fold->SetTransitionState(entry->_folded ? 0 : 1);
        ++matches;
    }
    if (matches != data.size())
        JOV_LOG(nsCLog::ERROR, "JovShapeFoldable::SetFoldData",
                "Failure in fold data : " + std::to_string(matches) + "!=" + std::to_string(data.size()));
    SetModified(true);
}

void JovShapeFoldable::SetThickness(const double& thickness)
{
    _thickness = thickness;
    // The mark is what makes the next optimized draw redo its work; without it the old thickness
    // could stay on screen.
    SetModified(true);
}

void JovShapeFoldable::SetFoldRelativePosition(const double& position)
{
    _foldRelativePosition = position;
    SetModified(true);
}

void JovShapeFoldable::SetFluteDir(const enuFluteDir& direction)
{
    _fluteDir = direction;
    SetModified(true);
}

// Turns a side into an array index, accepting 0 to 2. Other values give false and leave index
// untouched, so callers test the result first.
bool JovShapeFoldable::SideIndex(const CGAL::eSide& side, std::size_t& index)
{
    const int value = static_cast<int>(side);
    if (value < 0 || value > 2)
        return false;
    index = static_cast<std::size_t>(value);
    return true;
}

JovMaterial JovShapeFoldable::GetMaterial(const CGAL::eSide& side) const
{
    std::size_t index = 0;
    return SideIndex(side, index) ? _materials[index] : JovMaterial();
}

void JovShapeFoldable::SetMaterial(const CGAL::eSide& side, const JovMaterial& material)
{
    std::size_t index = 0;
    if (SideIndex(side, index))
        _materials[index] = material;
    SetModified(true);
}

JovTextureWrapperBase::enuTextureType JovShapeFoldable::GetTextureType(const CGAL::eSide& side) const
{
    const JovTextureWrapperBase* wrapper = GetTextureWrapper(side);
    if (wrapper == nullptr)
        throw std::out_of_range("No texture wrapper for side " + std::to_string(static_cast<int>(side)));
    return wrapper->GetTextureType();
}

// Accepts the three slots, the edge included, and gives nullptr for other values. A multi wrapper
// has ComputeMinMaxItems run on it at each call, before the caller reads it. The pointer stays
// owned by the shape.
const JovTextureWrapperBase* JovShapeFoldable::GetTextureWrapper(const CGAL::eSide& side) const
{
    std::size_t index = 0;
    if (!SideIndex(side, index))
        return nullptr;
    JovTextureWrapperBase* wrapper = _textureWrappers[index].get();
    if (auto* multi = dynamic_cast<JovTextureWrapperMulti*>(wrapper))
        multi->ComputeMinMaxItems();
    return wrapper;
}

// For editing the two sides: the edge has its own getter, so asking for it here throws. An unknown
// side, or a slot whose wrapper is not a multi one, gives nullptr.
JovTextureWrapperMulti* JovShapeFoldable::GetTextureWrapper(const CGAL::eSide& side)
{
    std::size_t index = 0;
    if (SideIndex(side, index) && index == EDGE_INDEX)
        throw std::invalid_argument("Use JovShapeFoldable::GetTextureWrapperEdge() instead!");
    if (!SideIndex(side, index))
        return nullptr;
    auto* multi = dynamic_cast<JovTextureWrapperMulti*>(_textureWrappers[index].get());
    if (multi != nullptr)
        multi->InitializeMaxDimensions(this);
    return multi;
}

JovTextureWrapperSingle* JovShapeFoldable::GetTextureWrapperEdge() const
{
    return dynamic_cast<JovTextureWrapperSingle*>(_textureWrappers[EDGE_INDEX].get());
}

// Takes ownership of wrapper whatever the side: an unknown side deletes it, and a valid one
// destroys the wrapper it replaces. Null is ignored, so a slot cannot be emptied this way.
void JovShapeFoldable::SetTexture(const CGAL::eSide& side, JovTextureWrapperBase* wrapper)
{
    std::size_t index = 0;
    if (wrapper == nullptr)
        return;
    if (!SideIndex(side, index))
    {
        delete wrapper;
        return;
    }
    _textureWrappers[index].reset(wrapper);
    wrapper->SetParent(this);
}

// This and the queries below work alike: build a visitor, send it through the const walk, read its
// result. The walk adds the shape's offset, so T must not contain it already.
std::vector<Triangle_3> JovShapeFoldable::GetTriangles(const JovFoldingStrategy* strategy,
                                                       const Aff_transformation_3& T) const
{
    JovFaceVisitorCollectTriangles visitor;
    ProcessFaceVisitor(&visitor, T, strategy, nullptr, nullptr);
    return visitor.GetTriangles();
}

Bbox_3 JovShapeFoldable::Bbox(const JovFoldingStrategy* strategy, const Aff_transformation_3& T,
                              const JovEntity3D* parent) const
{
    JovFaceVisitorGetBoundingBox visitor;
    ProcessFaceVisitor(&visitor, T, strategy, parent, nullptr);
    return visitor.GetBoundingBox();
}

Bbox_2 JovShapeFoldable::GetFlatBoundingBox() const
{
    JovFaceVisitorGetFlatBoundingBox visitor;
    ProcessFaceVisitor(&visitor, IDENTITY_T, nullptr, nullptr, nullptr);
    return visitor.GetFlatBoundingBox();
}

// The strategy supplies the placement of the solid, so null is refused before it is used. The
// visitor writes the segments into the caller's vector.
bool JovShapeFoldable::ComputeIntersection(const std::vector<Triangle_3>& triangles, const JovSolid* solid,
                                           const JovFoldingStrategy* strategy, std::vector<Segment_2>& segments,
                                           JovBasics::JovJob* job) const
{
    if (strategy == nullptr)
        throw std::invalid_argument("JovShapeFoldable::ComputeIntersection() needs a folding strategy");
    JovFaceVisitorComputeIntersection visitor(triangles, &segments);
    ProcessFaceVisitor(&visitor, strategy->GetTransformation(solid), strategy, solid, job);
    return !segments.empty();
}

// Both contact points are overwritten even when nothing was hit; they mean something only if the
// return value is true.
bool JovShapeFoldable::GetRayIntersection(const JovEntity3D* entity, const Aff_transformation_3& T,
                                          const JovFoldingStrategy* strategy, const int& selector,
                                          const JovBasics::JovRay& ray, JovBasics::JovContactPoint& first,
                                          JovBasics::JovContactPoint& second) const
{
    JovFaceVisitorRayIntersect visitor(selector, ray);
    ProcessFaceVisitor(&visitor, T, strategy, entity, nullptr);
    first = visitor.GetFirstContact();
    second = visitor.GetSecondContact();
    return visitor.HasContact();
}

// Maps a point of the flat board to its place on the placed solid. The z of the given point is
// ignored and taken from the side instead.
Point_3 JovShapeFoldable::GetPointCoord(const JovEntity3D* entity, const JovFoldingStrategy* strategy,
                                        const Point_3& point, const JovPointAdditionalData& data) const
{
    const auto* solid = dynamic_cast<const JovSolid*>(entity);
    if (solid == nullptr)
        throw std::invalid_argument("JovShapeFoldable::GetPointCoord() expects a solid");
    // The two surfaces lie one thickness apart around z = 0: thickness 4 and relative position
    // 0.25 give 3 for the exterior and -1 otherwise.
    const double z = data.Side() == CGAL::eSide::EXTERIOR ? _thickness * (1.0 - _foldRelativePosition)
                                                          : -_thickness * _foldRelativePosition;
    JovFaceVisitorCoord visitor(Point_3(point.x(), point.y(), z), data.FaceId());
    ProcessFaceVisitor(&visitor, solid->GetTransformation(strategy), strategy, entity, nullptr);
    return visitor.GetResult();
}
} // namespace JovEntities
