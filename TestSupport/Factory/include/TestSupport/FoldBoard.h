#pragma once

#include <JovFactory/JovFace.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldingStrategy.h>

#include <JovBasics/JovKernel.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace TestSupport
{
// Faces and folds made by hand, without a shape, for loop searches, fold rules and walks.
// Face 1 of every fold is the face whose centroid lies on the left of the fold's Pt0 -> Pt1,
// so an angle means the same turn on every fold.
class FoldBoard
{
public:
    JovEntities::JovFace* AddFace(unsigned int id, const std::vector<Point_2>& outline);
    JovEntities::JovFold* AddFold(unsigned int id, JovEntities::JovFace* a, JovEntities::JovFace* b, const Point_2& p0,
                                  const Point_2& p1);
    // Null when absent.
    JovEntities::JovFace* Face(unsigned int id) const;
    JovEntities::JovFold* Fold(unsigned int id) const;
    const std::vector<std::unique_ptr<JovEntities::JovFace>>& Faces() const { return _faces; }
    const std::vector<std::unique_ptr<JovEntities::JovFold>>& Folds() const { return _folds; }

    // The transformation of every face reached by the folding walk from anchor, by face id.
    std::map<unsigned int, Aff_transformation_3> Place(JovEntities::JovFace* anchor,
                                                       const JovEntities::JovFoldingStrategy* strategy) const;

    // n x n crossings of straight creases 10 apart: (n + 1)^2 square faces, ids 1 + i + (n + 1) j
    // for column i and row j; folds join side neighbours.
    static std::unique_ptr<FoldBoard> CreaseGrid(int n);

private:
    // Folds go first: each unregisters from its faces.
    std::vector<std::unique_ptr<JovEntities::JovFace>> _faces;
    std::vector<std::unique_ptr<JovEntities::JovFold>> _folds;
};

// Answers each fold's angle by fold id (0 for folds not listed).
class FoldAnglesById : public JovEntities::JovFoldingStrategy
{
public:
    explicit FoldAnglesById(std::map<unsigned int, double> angles = {}) : _angles(std::move(angles)) {}
    void Set(unsigned int id, double angle) { _angles[id] = angle; }
    double GetFoldAngle(const JovEntities::JovEntity3D* entity, const JovEntities::JovFold* fold,
                        const bool& readOnly) const override;
    JovEntities::JovPosition GetPosition(const JovEntities::JovEntity3D* entity) const override;
    bool IsCompleted() const override { return true; }
    enuType GetType() const override { return ANGLE_STEP_DEFINITION; }

private:
    std::map<unsigned int, double> _angles;
};
} // namespace TestSupport
