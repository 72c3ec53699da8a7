/*
 * Implements filters as value objects around a tree of conditions. Each filter owns its tree, so
 * copying or combining filters clones conditions and no two filters share one. A filter without a
 * condition accepts every entity, and the operators rely on that meaning.
 */
#include <JovFactory/JovConditionAnd.h>
#include <JovFactory/JovConditionCode.h>
#include <JovFactory/JovConditionIs2D.h>
#include <JovFactory/JovConditionNot.h>
#include <JovFactory/JovConditionOr.h>
#include <JovFactory/JovFilter.h>

namespace JovEntities
{
namespace
{
JovCondition* CloneOf(const JovCondition* condition) { return condition != nullptr ? condition->Clone() : nullptr; }

JovCondition* AnyShapeKind()
{
    const JovEntity::enuCode codes[] = {JovEntity::CODE_SHAPE_ASSEMBLY,   JovEntity::CODE_SHAPE_ASSET,
                                        JovEntity::CODE_SHAPE_COMPOSITE,  JovEntity::CODE_SHAPE_REPETITION,
                                        JovEntity::CODE_SHAPE_REVOLUTION, JovEntity::CODE_SHAPE_TESSELLATED,
                                        JovEntity::CODE_SHAPE_EXTRUSION,  JovEntity::CODE_SHAPE_FOLDABLE};
    // Builds a left-leaning chain, ((c0 or c1) or c2) and so on, so a further code only needs
    // adding to the array.
    JovCondition* tree = new JovConditionCode(codes[0]);
    for (size_t i = 1; i < sizeof(codes) / sizeof(codes[0]); ++i)
        tree = new JovConditionOr(tree, new JovConditionCode(codes[i]));
    return tree;
}
} // namespace

const JovFilter JovFilter::FilterType(AnyShapeKind());
const JovFilter JovFilter::FilterSolid(new JovConditionCode(JovEntity::CODE_SOLID));
const JovFilter JovFilter::FilterDim(new JovConditionCode(JovEntity::CODE_DIMENSION));
const JovFilter JovFilter::Filter2D(new JovConditionIs2D());

JovFilter::JovFilter(JovCondition* condition) : _pCondition(condition) {}

JovFilter::JovFilter(const JovFilter& other) : _pCondition(CloneOf(other._pCondition)) {}

JovFilter& JovFilter::operator=(const JovFilter& other)
{
    if (&other == this)
        return *this;
    // Cloning before the delete keeps the old condition intact if the clone throws.
    JovCondition* copy = CloneOf(other._pCondition);
    delete _pCondition;
    _pCondition = copy;
    return *this;
}

JovFilter::~JovFilter() { delete _pCondition; }

bool JovFilter::Accept(const JovEntity* entity) const { return _pCondition == nullptr || _pCondition->Accept(entity); }

JovFilter JovFilter::operator!() const { return JovFilter(new JovConditionNot(CloneOf(_pCondition))); }

JovFilter operator&&(const JovFilter& a, const JovFilter& b)
{
    const JovCondition* ca = a._pCondition;
    const JovCondition* cb = b._pCondition;
    if (ca != nullptr && cb != nullptr)
        return JovFilter(new JovConditionAnd(ca->Clone(), cb->Clone()));
    // A missing condition accepts everything, so the other one alone decides; if both are missing,
    // the result accepts everything too.
    return JovFilter(CloneOf(ca != nullptr ? ca : cb));
}

JovFilter operator||(const JovFilter& a, const JovFilter& b)
{
    const JovCondition* ca = a._pCondition;
    const JovCondition* cb = b._pCondition;
    if (ca != nullptr && cb != nullptr)
        return JovFilter(new JovConditionOr(ca->Clone(), cb->Clone()));
    // One side already accepts everything, so the result needs no condition.
    return JovFilter();
}
} // namespace JovEntities
