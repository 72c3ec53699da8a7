/*
 * Checks and suggests names for shapes and solids so that they do not clash with existing ones.
 * Shape names are compared by walking the factory, which calls back into Consider for each shape.
 * Solid names are looked up in the assembly's name index without a walk. Consider has two modes,
 * chosen by _collecting: counting clashes with one name, or gathering the numbers already used
 * after a stem. The entity being named is left out in both cases.
 */
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovConditionIsType.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovNameValidator.h>
#include <JovFactory/JovShape.h>
#include <JovFactory/JovSolid.h>

#include "NameRules.h"

#include <stdexcept>

namespace JovEntities
{
namespace
{
// Null when the entity is not a solid or the factory is not a JovFactory; asking for solid names
// then throws in SolidNames.
const JovAssembly* AssemblyOf(const JovFactoryBase* factory, const JovEntity3D* entity)
{
    const auto* solid = dynamic_cast<const JovSolid*>(entity);
    if (solid == nullptr)
        return nullptr;
    const auto* document = dynamic_cast<const JovFactory*>(factory);
    if (document == nullptr)
        return nullptr;
    return document->GetAssemblyById(solid->GetAssemblyId());
}
} // namespace

JovNameValidator::JovNameValidator(const JovFactoryBase* factory, const JovEntity3D* entity)
    : _pFactory(factory), _pAssembly(AssemblyOf(factory, entity)), _pEntity(entity), _clashes(0), _collecting(false),
      _stemTaken(false), _walked(0)
{
}

// Leaves _pFactory null, so a validator built this way can serve only the solid name methods.
JovNameValidator::JovNameValidator(const JovAssembly* assembly, const JovEntity3D* entity)
    : _pFactory(nullptr), _pAssembly(assembly), _pEntity(entity), _clashes(0), _collecting(false), _stemTaken(false),
      _walked(0)
{
}

// Starts each walk from zero, because IsValidShapeName does not clear the count itself.
void JovNameValidator::Initialize(const JovFactoryBase*) { _clashes = 0; }

bool JovNameValidator::Process(const JovEntity* entity)
{
    // The walk visits shapes only, and every shape is a 3D entity.
    if (entity->IsType())
        Consider(entity, static_cast<const JovEntity3D*>(entity)->GetName());
    return true;
}

void JovNameValidator::Finish() {}

bool JovNameValidator::Initialize(JovAssembly*)
{
    _clashes = 0;
    return true;
}

void JovNameValidator::ProcessSolid(JovSolid* solid) { Consider(solid, solid->GetName()); }

void JovNameValidator::Consider(const JovEntity* entity, const std::string& name)
{
    if (entity == _pEntity)
        return;
    if (!_collecting)
    {
        if (NameRules::Clash(name, _name))
            ++_clashes;
        return;
    }
    // Counts every other entity met, whether or not its name matters; FirstFreeSuffix uses the
    // total as an upper bound on the numbers taken.
    ++_walked;
    // Only the stem itself and the stem with "_" and a number in its decimal form can clash
    // with a candidate; file the numbers so the candidates need no further walk.
    if (NameRules::Clash(name, _name))
    {
        _stemTaken = true;
        return;
    }
    // Room for an underscore and one to nine digits. With the stem "Box", "Box_12" passes and
    // files 12, while "Box_" is too short. Nine digits also keep k below the 32-bit limit.
    const size_t stem = _name.size();
    if (name.size() < stem + 2 || name.size() > stem + 10 || name[stem] != '_' || !NameRules::StartsWith(name, _name))
        return;
    // The decimal form of k has no leading zero: "Box_01" never clashes with a candidate.
    if (name[stem + 1] == '0' && name.size() > stem + 2)
        return;
    size_t k = 0;
    for (size_t i = stem + 1; i < name.size(); ++i)
    {
        if (name[i] < '0' || name[i] > '9')
            return;
        k = 10 * k + static_cast<size_t>(name[i] - '0');
    }
    // Duplicates may be filed, since FirstFreeSuffix only marks each number as taken.
    _takenSuffixes.push_back(k);
}

void JovNameValidator::WalkShapes()
{
    _pFactory->ProcessVisitor(static_cast<JovFactoryVisitorConst*>(this), JovFilter(new JovConditionIsType));
}

const JovNameIndex& JovNameValidator::SolidNames() const
{
    if (_pAssembly == nullptr)
        throw std::logic_error("JovNameValidator::_pAssembly is null!");
    return _pAssembly->GetSolidNames();
}

const JovSolid* JovNameValidator::OwnSolid() const
{
    // The entity being named never clashes with itself, where it is one of the assembly's solids.
    const auto* solid = dynamic_cast<const JovSolid*>(_pEntity);
    return solid != nullptr && _pAssembly != nullptr && _pAssembly->HasSolid(solid) ? solid : nullptr;
}

bool JovNameValidator::IsValidShapeName(const std::string& name)
{
    _name = NameRules::Trim(name);
    if (_name.empty())
        return false;
    WalkShapes();
    return _clashes == 0;
}

bool JovNameValidator::IsValidSolidName(const std::string& name)
{
    _name = NameRules::Trim(name);
    if (_name.empty())
        return false;
    const JovNameIndex& names = SolidNames();
    // The count includes the solid being named, so its own entry is taken off below. A solid that
    // keeps its unique name counts 1, minus 1, and is valid.
    std::size_t clashes = names.Count(_name);
    if (const JovSolid* own = OwnSolid(); own != nullptr && NameRules::Clash(own->GetName(), _name))
        --clashes;
    return clashes == 0;
}

void JovNameValidator::Collect(const std::string& stem, void (JovNameValidator::*walk)())
{
    _name = stem;
    _stemTaken = false;
    _takenSuffixes.clear();
    _walked = 0;
    _collecting = true;
    try
    {
        (this->*walk)();
    }
    catch (...)
    {
        // Reset even when the walk throws; otherwise the next validity check would gather numbers
        // and count no clashes.
        _collecting = false;
        throw;
    }
    _collecting = false;
}

unsigned int JovNameValidator::FirstFreeSuffix(unsigned int k) const
{
    // n names leave one of the suffixes k .. k + n free, so larger numbers never matter.
    std::vector<bool> taken(k + _walked + 1, false);
    // With k = 1, three names walked and 1, 2 and 50 taken, the vector covers 0 to 4, 50 is
    // ignored and the result is 3.
    for (size_t suffix : _takenSuffixes)
        if (suffix < taken.size())
            taken[suffix] = true;
    // Needs no bound check: the range from k has one more slot than there are names, so a free one
    // is always reached.
    while (taken[k])
        ++k;
    return k;
}

std::string JovNameValidator::GetSuggestedShapeName(std::string nameTemplate)
{
    const std::string stem = NameRules::Trim(nameTemplate);
    if (stem.empty())
        throw std::invalid_argument("Invalid name template!");
    Collect(stem, &JovNameValidator::WalkShapes);
    // The plain stem is preferred while it is free; otherwise numbering starts at 1, as in
    // "Box_1".
    if (!_stemTaken)
        return stem;
    unsigned int k = FirstFreeSuffix(1);
    return GetShapeName(stem, k);
}

std::string JovNameValidator::GetSuggestedSolidName(const std::string& base)
{
    const JovNameIndex& names = SolidNames();
    const JovSolid* own = OwnSolid();
    // Always adds a number, even if the base itself is free. Passing the solid's own name lets it
    // keep its number when that is the lowest one available.
    return base + "_" + std::to_string(names.FirstFreeNumber(base, own != nullptr ? &own->GetName() : nullptr));
}

std::string JovNameValidator::GetSuggestedSolidName(const JovShape* shape)
{
    if (shape == nullptr)
        return "";
    return GetSuggestedSolidName(shape->GetName());
}

std::string JovNameValidator::GetShapeName(const std::string& stem, unsigned int& k) const
{
    return stem + "_" + std::to_string(k);
}

} // namespace JovEntities
