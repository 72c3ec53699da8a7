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
    : _pFactory(factory), _pAssembly(AssemblyOf(factory, entity)), _pEntity(entity), _clashes(0), _collecting(false)
{
}

JovNameValidator::JovNameValidator(const JovAssembly* assembly, const JovEntity3D* entity)
    : _pFactory(nullptr), _pAssembly(assembly), _pEntity(entity), _clashes(0), _collecting(false)
{
}

void JovNameValidator::Initialize(const JovFactoryBase*) { _clashes = 0; }

bool JovNameValidator::Process(const JovEntity* entity)
{
    if (const auto* named = dynamic_cast<const JovEntity3D*>(entity))
        Consider(entity, named->GetName());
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
    if (_collecting)
        _taken.insert(NameRules::FoldCase(name));
    else if (NameRules::Clash(name, _name))
        ++_clashes;
}

void JovNameValidator::WalkShapes()
{
    _pFactory->ProcessVisitor(static_cast<JovFactoryVisitorConst*>(this), JovFilter(new JovConditionIsType));
}

void JovNameValidator::WalkSolids()
{
    if (_pAssembly == nullptr)
        throw std::logic_error("JovNameValidator::_pAssembly is null!");
    // The walk only reads the solids' names.
    const_cast<JovAssembly*>(_pAssembly)->ProcessVisitor(this);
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
    WalkSolids();
    return _clashes == 0;
}

void JovNameValidator::Collect(void (JovNameValidator::*walk)())
{
    _taken.clear();
    _collecting = true;
    try
    {
        (this->*walk)();
    }
    catch (...)
    {
        _collecting = false;
        throw;
    }
    _collecting = false;
}

template <class Candidate> std::string JovNameValidator::FirstFree(unsigned int k, Candidate candidate)
{
    for (;; ++k)
    {
        const std::string name = candidate(k);
        const std::string trimmed = NameRules::Trim(name);
        if (!trimmed.empty() && _taken.count(NameRules::FoldCase(trimmed)) == 0)
            return name;
    }
}

std::string JovNameValidator::GetSuggestedShapeName(std::string nameTemplate)
{
    const std::string stem = NameRules::Trim(nameTemplate);
    if (stem.empty())
        throw std::invalid_argument("Invalid name template!");
    Collect(&JovNameValidator::WalkShapes);
    if (_taken.count(NameRules::FoldCase(stem)) == 0)
        return stem;
    return FirstFree(1, [&](unsigned int& k) { return GetShapeName(stem, k); });
}

std::string JovNameValidator::GetSuggestedSolidName(const std::string& base)
{
    Collect(&JovNameValidator::WalkSolids);
    return FirstFree(0, [&](unsigned int& k) { return base + "_" + std::to_string(k); });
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
