#include <JovFactory/JovStrategyAnimationBase.h>

#include <JovFactory/JovFaceVisitorTransformation.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovLinkage.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovStrategyFoldStatus.h>

#include <algorithm>
#include <stdexcept>

namespace JovEntities
{
namespace
{
const char* const NO_INTERPOLATION = "Error : Cannot interpolate value (JovStrategyAnimation::GetPosition())";

const JovSolid* AsSolid(const JovEntity3D* entity)
{
    if (entity == nullptr || entity->IsType() || entity->GetCode() != JovEntity::CODE_SOLID)
        return nullptr;
    return static_cast<const JovSolid*>(entity);
}

// A loaded design may hold fewer positions than steps: reads past the end take the last one.
const JovPositionLink& At(const std::vector<JovPositionLink>& positions, int index)
{
    const int last = static_cast<int>(positions.size()) - 1;
    return positions[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

double Lerp(double a, double b, double u) { return a + (b - a) * u; }
} // namespace

double JovStrategyAnimationBase::GetFoldAngle(const JovEntity3D* entity, const JovFold* fold, const bool&) const
{
    double x = 0.0;
    if (!ContainerFoldStatus(entity, x))
        x = entity != nullptr ? GetFoldStatus(entity) : GetTime();
    return fold->GetInterpAngle(x);
}

JovFactory* JovStrategyAnimationBase::GetFactory(const JovEntity3D* entity)
{
    const JovSolid* solid = AsSolid(entity);
    return solid != nullptr ? solid->GetDocument() : nullptr;
}

const int& JovStrategyAnimationBase::GetMaxStep() const
{
    if (_maxStep == -1)
        ComputeMaxStep();
    return _maxStep;
}

void JovStrategyAnimationBase::ResetMaxStep()
{
    _maxStep = -1;
    GetMaxStep();
}

double JovStrategyAnimationBase::GetStepTime(const int& step) const
{
    const int m = GetMaxStep();
    return m <= 0 ? 0.0 : static_cast<double>(step) / m;
}

int JovStrategyAnimationBase::StepBefore(const std::vector<JovPositionLink>& positions, const double& t) const
{
    int j = -1;
    for (int k = 0; k < static_cast<int>(positions.size()) && GetStepTime(k) <= t; ++k)
        j = k;
    return j;
}

double JovStrategyAnimationBase::GetFoldStatus(const JovEntity3D* entity) const
{
    const double t = GetTime();
    const JovSolid* solid = AsSolid(entity);
    if (solid == nullptr || solid->GetNoPositions() == 0)
        return t;
    const std::vector<JovPositionLink>& P = solid->StepPositions();
    if (P.size() == 1)
        return P[0].GetFoldStatus();
    const int m = GetMaxStep();
    if (t <= GetStepTime(0))
        return P[0].GetFoldStatus();
    if (t >= GetStepTime(m))
        return At(P, m).GetFoldStatus();
    const int j = StepBefore(P, t);
    if (j < 0)
        throw std::runtime_error(NO_INTERPOLATION);
    const double u = (t - GetStepTime(j)) / (GetStepTime(j + 1) - GetStepTime(j));
    return Lerp(At(P, j).GetFoldStatus(), At(P, j + 1).GetFoldStatus(), u);
}

Aff_transformation_3 JovStrategyAnimationBase::TransfToSubEntity(const JovShape* shape, const int& faceId,
                                                                 const double& foldStatus) const
{
    const auto* foldable = dynamic_cast<const JovShapeFoldable*>(shape);
    if (foldable == nullptr)
        return Aff_transformation_3(CGAL::IDENTITY);
    const JovStrategyFoldStatus status(foldStatus);
    JovFaceVisitorTransformation visitor(faceId);
    foldable->ProcessFaceVisitor(&visitor, Aff_transformation_3(CGAL::IDENTITY), &status, nullptr, nullptr);
    return visitor.GetTransformation();
}

Aff_transformation_3 JovStrategyAnimationBase::FacePlacement(const JovPosition& position, const JovSolid* solid,
                                                             const int& faceId) const
{
    return position.ToTransformation() * TransfToSubEntity(solid->GetShape(), faceId, position.GetFoldStatus());
}

JovPositionLink JovStrategyAnimationBase::GetPositionAtStep(const int& step, const JovEntity3D* entity) const
{
    const JovSolid* solid = AsSolid(entity);
    if (solid == nullptr || solid->GetNoPositions() == 0)
        return JovPositionLink(GetPosition(nullptr));
    const std::vector<JovPositionLink>& P = solid->StepPositions();
    if (P.size() == 1)
        return P[0];
    JovFactory* document = solid->GetDocument();
    const JovPositionLink& before = At(P, step - 1);
    if (step == 0 || !before.Linked(document))
        return At(P, step);
    const JovLinkage& link = *before.GetLink();
    const JovSolid* base = link.GetSolidBase(document);
    if (base == nullptr)
        return At(P, step);
    const int fa = link.GetAttachedFaceId();
    const int fb = link.GetBaseFaceId();
    const JovPositionLink previous = GetPositionAtStep(step - 1, solid);
    const Aff_transformation_3 A = FacePlacement(previous, solid, fa);
    const Aff_transformation_3 Bp = FacePlacement(GetPositionAtStep(step - 1, base), base, fb);
    const Aff_transformation_3 Bn = FacePlacement(GetPositionAtStep(step, base), base, fb);
    const double foldStatus = At(P, step).GetFoldStatus();
    const Aff_transformation_3 S = TransfToSubEntity(solid->GetShape(), fa, foldStatus);
    JovPositionLink result(JovPosition::FromTransformation(Bn * Bp.inverse() * A * S.inverse(), foldStatus));
    result.SetVisibilityStatus(JovPosition::VISIBLE);
    result.SetLink(link.Clone());
    return result;
}

JovPosition JovStrategyAnimationBase::GetPosition(const JovEntity3D* entity) const
{
    const JovSolid* solid = AsSolid(entity);
    if (solid == nullptr || solid->GetNoPositions() == 0)
    {
        JovPosition position;
        position.SetVisibilityStatus(JovPosition::VISIBLE);
        position.SetFoldStatus(GetTime());
        return position;
    }
    const std::vector<JovPositionLink>& P = solid->StepPositions();
    if (P.size() == 1)
        return P[0];
    const double t = GetTime();
    const int m = GetMaxStep();
    if (t <= GetStepTime(0))
        return GetPositionAtStep(0, solid);
    if (t >= GetStepTime(m))
        return GetPositionAtStep(m, solid);
    const int j = StepBefore(P, t);
    if (j < 0)
        throw std::runtime_error(NO_INTERPOLATION);
    const double u = (t - GetStepTime(j)) / (GetStepTime(j + 1) - GetStepTime(j));
    const JovPositionLink P0 = GetPositionAtStep(j, solid);
    JovFactory* document = solid->GetDocument();
    const JovLinkage* link = P0.GetLink();
    const JovSolid* base =
        link != nullptr && document != nullptr && link->IsValid(document) ? link->GetSolidBase(document) : nullptr;
    if (base == nullptr)
        return JovPosition::interpolate(P0, GetPositionAtStep(j + 1, solid), u);
    const int fa = link->GetAttachedFaceId();
    const int fb = link->GetBaseFaceId();
    const double foldStatus = Lerp(At(P, j).GetFoldStatus(), At(P, j + 1).GetFoldStatus(), u);
    const Aff_transformation_3 A = FacePlacement(P0, solid, fa);
    const Aff_transformation_3 Bp = FacePlacement(GetPositionAtStep(j, base), base, fb);
    const Aff_transformation_3 Bt = FacePlacement(GetPosition(base), base, fb);
    const Aff_transformation_3 S = TransfToSubEntity(solid->GetShape(), fa, foldStatus);
    JovPosition result = JovPosition::FromTransformation(Bt * Bp.inverse() * A * S.inverse(), foldStatus);
    result.SetVisibilityStatus(JovPosition::VISIBLE);
    return result;
}
} // namespace JovEntities
