#pragma once

#include <JovFactory/JovFoldCurve.h>

#include <JovBasics/JovInterpolation.h>
#include <JovBasics/JovMesh3D.h>
#include <JovBasics/JovKernel.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace JovEntities
{
class JovEntity3D;
class JovFace;
class JovFoldingStrategy;
class JovFoldRule;
class JovGraphics;
class JovShapeFoldable;

// A crease joining two faces of a foldable shape: its curves in the flat plane, its angle per
// animation step with the interpolation over normalised time, and the rule it may carry.
// Owned by its shape; refers to its faces, which list it. Not copyable: it owns its rule and
// unregisters from its faces when destroyed; the shape's Clone rebuilds folds.
class JovFold
{
public:
    typedef std::pair<int, double> StepAngle;
    typedef std::vector<StepAngle> StepAngles;

    // Steps of a table lie in 0..MAX_STEP: a larger or negative step (from a file) is refused
    // before it could expand the dense table.
    static constexpr int MAX_STEP = 10000;
    // Slices of the drawn and meshed bend.
    static const int _noDrawingSteps;

    explicit JovFold(const unsigned int& id);
    JovFold(const JovFold&) = delete;
    JovFold& operator=(const JovFold&) = delete;
    virtual ~JovFold();

    const unsigned int& GetId() const { return _id; }

    // Faces
    void SetFace1(JovFace* face);
    void SetFace2(JovFace* face);
    JovFace* GetFace1() const { return _pFace1; }
    JovFace* GetFace2() const { return _pFace2; }
    const unsigned int& GetFaceId1() const;
    const unsigned int& GetFaceId2() const;
    JovFace* GetOtherFace(const JovFace* face) const;
    bool HasFace(const JovFace* face) const;
    bool HasSameFaces(const JovFold* other) const;
    bool IsValidTopo() const;
    // Afterwards face is face 1 exactly when master is true.
    void setMasterFace(const JovFace* face, const bool& master);
    bool isMasterFace(const JovFace* face) const;
    void swap();

    // Geometry; each throws "JovFoldCurve is invalid!" when the curve it reads is invalid.
    Point_2 Pt0() const;
    Point_2 Pt1() const;
    Vector_2 ToVector() const;
    Segment_2 ToSegment() const;
    Vector_2 UnitVector2() const;
    Vector_2 direction() const;
    Vector_3 UnitVector3() const;
    // Oriented for face: Pt0 to Pt1 for face 1, the opposite for any other face.
    Vector_2 direction(const JovFace* face) const;
    Vector_3 direction3(const JovFace* face) const;
    // The axis about which face turns: the opposite of direction3(face).
    Vector_3 GetRotationVector(const JovFace* face) const;
    // Pt0 lifted to the hinge height of the shape.
    Vector_3 GetTranslationVector(const JovShapeFoldable* shape) const;
    // The hinge the folding walk turns the next face about at that angle (its height follows the
    // angle's sign, as the walk's).
    Vector_3 GetTranslationVector(const JovShapeFoldable* shape, const double& angle) const;
    // Rotation of face by angle degrees about the hinge line.
    Aff_transformation_3 GetTransformation(const JovShapeFoldable* shape, const JovFace* face,
                                           const double& angle) const;
    bool IsPtOn(const Point_2& point, const double& tolerance) const;
    bool IsSegment() const;
    bool IsCurvedCrease() const;

    // Curves
    // Joins curve to the first curve it touches, or appends it; keeps the curves sorted.
    void AddFoldCurve(const JovFoldCurve& curve);
    const std::vector<JovFoldCurve>& GetFoldCurves() const { return _foldCurves; }
    // Adds second's curves to first; second is left as it was.
    static void MergeFolds(JovFold* first, const JovFold* second);

    // Comparisons
    static bool AreParallel(const JovFold* a, const JovFold* b, const double& tolerance);
    static bool AreAligned(const JovFold* a, const JovFold* b, const double& tolerance);
    // Distance from b's Pt0 to the line of a; the folds must be parallel within 0.01.
    static double Distance(const JovFold* a, const JovFold* b);

    virtual std::string ToString() const;

    // The bent band of board along the fold, swept about the hinge from face's plane towards the
    // other face in _noDrawingSteps slices, with its end caps and, when the renderer shows
    // folds, the flat fold lines on both sides of the board.
    void Draw(JovGraphics* renderer, const JovFoldingStrategy* strategy, const JovFace* face,
              const JovShapeFoldable* shape, const JovEntity3D* entity) const;
    // The same band at angle as a mesh in face's frame; empty when the bend has no radius.
    // Offset mode 1 lowers it so that the hinge plane of the board lies at z = 0.
    JovBasics::JovMesh3D BuildMesh(const JovShapeFoldable* shape, const JovFace* face, const JovEntity3D* entity,
                                   const double& angle, const int& offsetMode) const;

    // Walk points, written by the face walk
    void SetWalkPoints(const Point_3& start, const Point_3& end) const;
    const Point_3& GetWalkStartPoint() const { return _walkStart; }
    const Point_3& GetWalkEndPoint() const { return _walkEnd; }

    // Angles and steps
    // Rebuilds a dense table for steps 0..maxStep. Throws std::invalid_argument for a negative
    // step or one above MAX_STEP (given or maximum).
    void SetAngleSteps(const StepAngles& pairs, const unsigned int& maxStep);
    const StepAngles& GetAngleSteps() const { return _angleSteps; }
    void SetAngleInterpolator(const JovBasics::JovInterpolation& interpolation);
    // Takes other's table and interpolation as they stand (for clones).
    void CopyAngleSteps(const JovFold& other);
    const JovBasics::JovInterpolation& GetAngleInterpolator() const { return _angleInterp; }
    double GetAngleAtStep(const int& step) const;
    // 0 for an empty table.
    double GetLastAngle() const;
    int GetMaxStep() const;
    bool IsValid() const;
    // Sets angle from step on, up to the first locked step of shape after it.
    void SetAngleAtStep(int step, double angle, const JovShapeFoldable* shape);
    void InsertStepAfter(const int& step);
    void RemoveStep(const int& step);
    // The angle now: through the master rule when one drives this fold, else the strategy.
    // Never throws for a standard exception: logs it and answers 0.
    double GetAngle(const JovFoldingStrategy* strategy, const JovEntity3D* entity, const bool& readOnly) const;
    double GetInterpAngle(const double& time) const;
    unsigned int GetInterpSize() const;
    std::pair<double, double> GetInterpPairAt(const int& index) const;
    // (time, angle) key points of the angle curve for entity: a shape gives one sample.
    std::vector<std::pair<double, double>> GetTimeValueVector(const JovEntity3D* entity) const;
    // The same for the fold statuses of a solid's step positions, in step order.
    std::vector<std::pair<double, double>> GetTimeValueVector(const std::vector<double>& foldStatuses) const;
    const double& GetPreviousAngle() const { return _previousAngle; }

    // Rules: the fold takes ownership unless it already carries one (then it logs and keeps its own).
    void SetFoldRule(JovFoldRule* rule);
    JovFoldRule* GetFoldRule() { return _pFoldRule.get(); }
    const JovFoldRule* GetFoldRule() const { return _pFoldRule.get(); }
    bool HasFoldRule() const { return _pFoldRule != nullptr; }
    bool IsObeyingFoldRule() const;
    // The carried rule, else the first rule of another fold of face 1, then face 2, driving this one.
    const JovFoldRule* GetMasterFoldRule() const;

    // Transition of the click-driven strategies: 0 at rest at the end, 1 at rest at the start,
    // 2 running forward, 3 running backward.
    const unsigned int& GetTransitionState() const { return _transitionState; }
    void SetTransitionState(const unsigned int& state) const { _transitionState = state; }
    const double& GetTransitionPosition() const { return _transitionPosition; }
    void SetTransitionPosition(const double& position) const { _transitionPosition = position; }

private:
    void RecomputeInterp();
    double RuleAwareInterp(const double& time) const;

    unsigned int _id;
    std::vector<JovFoldCurve> _foldCurves;
    mutable Point_3 _walkStart = CGAL::ORIGIN;
    mutable Point_3 _walkEnd = CGAL::ORIGIN;
    JovBasics::JovInterpolation _angleInterp;
    StepAngles _angleSteps;
    std::unique_ptr<JovFoldRule> _pFoldRule;
    mutable unsigned int _transitionState = 1;
    mutable double _transitionPosition = 1.0;
    double _previousAngle = 0.0;
    JovFace* _pFace1 = nullptr;
    JovFace* _pFace2 = nullptr;
};
} // namespace JovEntities
