#pragma once

#include <JovFactory/JovFactoryVisitor.h>
#include <JovFactory/JovLoopCollector.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShape.h>

#include <JovBasics/JovJob.h>
#include <JovBasics/JovKernel.h>
#include <JovBasics/JovTree.h>

#include <memory>
#include <string>
#include <vector>

namespace JovEntities
{
class JovFace;
class JovFaceLoop;
class JovFactory;
class JovFold;
class JovShapeFoldable;
} // namespace JovEntities

namespace JovTools
{
class JovFaceLoopPattern;

// Turns the cut and crease lines of a flat drawing into the faces and folds of a foldable
// board. As a visitor it collects the segments of pen codes 1 (cut) and 2, 4, 5, 6 (folds);
// Finish cleans them and runs the build as a job: the exact planar subdivision of the segments
// gives one face per bounded region and one fold per crease shared by two faces; ill-paired
// folds and the scrap filling cut-out holes are removed. A click then picks the faces connected
// to the face under it (FindConnectedSetOfFaces), which become a foldable shape of the document
// (CreateShapeFoldable). The builder owns every face and fold it made until a shape takes them.
class JovVisitorTopologyBuilder : public JovEntities::JovFactoryVisitor, public JovBasics::JovJob
{
public:
    explicit JovVisitorTopologyBuilder(const double& tolDistance = 1.0, const double& tolAngle = 0.01);
    JovVisitorTopologyBuilder(const JovVisitorTopologyBuilder&) = delete;
    JovVisitorTopologyBuilder& operator=(const JovVisitorTopologyBuilder&) = delete;
    ~JovVisitorTopologyBuilder() override;

    void SetTolDistance(const double& tolerance) { _tolDistance = tolerance; }
    const double& GetTolDistance() const { return _tolDistance; }
    // Radians.
    void SetTolAngle(const double& tolerance) { _tolAngle = tolerance; }
    const double& GetTolAngle() const { return _tolAngle; }
    void SetDefaultMaterials(const JovEntities::JovMaterial& exterior, const JovEntities::JovMaterial& interior,
                             const JovEntities::JovMaterial& edge);
    void SetDefaultFoldPosition(const double& thickness, const double& foldRelativePosition);
    void SetInitialReferential(const JovEntities::JovShape::enuOffset& referential)
    {
        _initialReferential = referential;
    }
    void SetAllowFaceLoopDetection(const bool& allow) { _allowFaceLoopDetection = allow; }
    const bool& AllowFaceLoopDetection() const { return _allowFaceLoopDetection; }

    // Debug dumps are off unless asked for: they write files. With an empty file path they go
    // to a private folder made for this builder under the system's temporary folder.
    void SetDebug(const bool& debug) { _debug = debug; }
    const bool& IsDebug() const { return _debug; }
    void SetDebugFilePath(const std::string& path) { _debugFilePath = path; }
    // The path, "_", the counter and ".des"; each call moves the counter on.
    std::string GetNewDebugFilePath();

    // Faces and folds made by the last run, deleted ones included.
    int GetNoFaces() const { return _faceCounter; }
    int GetNoFolds() const { return _foldCounter; }
    const std::vector<JovEntities::JovFace*>& GetFaces() const { return _faces; }
    const std::vector<JovEntities::JovFold*>& GetFolds() const { return _folds; }
    const std::vector<JovEntities::JovFace*>& GetShapeFaces() const { return _shapeFaces; }
    const std::vector<JovEntities::JovFold*>& GetShapeFolds() const { return _shapeFolds; }
    const JovBasics::JovTree& GetSegmentGraph() const { return _tree; }

    // A factory base that is no design gives no shape later.
    void Initialize(JovEntities::JovFactoryBase* factory) override;
    bool Process(JovEntities::JovEntity* entity) override;
    // Runs the whole build; failed CGAL checks are logged and thrown only while it runs.
    void Finish() override;

    // Deletes every fold and face the builder still owns and forgets the chosen set.
    void Clear();
    bool DeleteFold(JovEntities::JovFold* fold, const bool& log);
    bool DeleteFace(JovEntities::JovFace* face);
    // Whether a non-cut segment of the graph lies on segment (within 0.05).
    bool SegmentIsFold(const Segment_2& segment) const;

    // Chooses the first face strictly inside which point lies and every face and fold
    // connected to it through folds; false, with the choice unchanged, when no face holds it.
    bool FindConnectedSetOfFaces(const Point_2& point);
    // Gives the face loops of the chosen faces their fold rules, one pattern match at a time.
    void UpdateFaceLoopCollector();
    bool HasFoldLoops() const;
    // Throws std::runtime_error when no loop was collected.
    const JovEntities::JovFaceLoop& GetFirstFaceLoop() const;
    // Hands the chosen faces and folds to a new foldable shape of the document, anchored at the
    // clicked face, and forgets the choice. Null, with nothing created, when nothing is chosen
    // or the visited document is no design. unused is kept for callers' argument lists.
    JovEntities::JovShapeFoldable* CreateShapeFoldable(const int& step, const double& angle, const double& unused,
                                                       const std::string& name);

protected:
    // 0 when the build ran to its end, 1 when a listener aborted it (nothing is kept then).
    unsigned int DoWork() override;

private:
    struct FoldIndex;
    struct CreaseIndex;

    JovEntities::JovFold* AddFold(std::vector<JovEntities::JovFold*>& folds, JovEntities::JovFace* face,
                                  const Segment_2& segment);
    void RemoveIllPairedFolds();
    void MergeSplitFolds();
    void RemoveInnerLoopFaces();
    void WriteSegmentTreeToFile();
    void WriteFacesAndFoldsDumps();

    JovBasics::JovTree _tree;
    std::vector<JovEntities::JovFace*> _faces;
    std::vector<JovEntities::JovFace*> _shapeFaces;
    std::vector<JovEntities::JovFold*> _folds;
    std::vector<JovEntities::JovFold*> _shapeFolds;
    int _faceCounter = 0;
    int _foldCounter = 0;
    double _tolDistance;
    double _tolAngle;
    JovEntities::JovFactory* _pFactory = nullptr;
    JovEntities::JovMaterial _exteriorMaterial;
    JovEntities::JovMaterial _interiorMaterial;
    JovEntities::JovMaterial _edgeMaterial;
    JovEntities::JovShape::enuOffset _initialReferential = static_cast<JovEntities::JovShape::enuOffset>(0);
    double _thickness = 0.0;
    double _foldRelativePosition = 0.0;
    bool _debug = false;
    std::string _debugFilePath;
    std::string _privateDebugFolder;
    int _debugFileCounter = 0;
    std::vector<std::unique_ptr<JovFaceLoopPattern>> _patterns;
    JovEntities::JovLoopCollector _loopCollector;
    bool _allowFaceLoopDetection = false;
    // Finds the folds AddFold may match while the faces are made.
    std::unique_ptr<FoldIndex> _pFoldIndex;
    // The graph's non-cut segments by their boxes for SegmentIsFold, made on its first call
    // after the graph changed.
    mutable std::unique_ptr<CreaseIndex> _pCreaseIndex;
};
} // namespace JovTools
