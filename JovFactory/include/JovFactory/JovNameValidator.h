#pragma once

#include <JovFactory/JovAssemblyVisitor.h>
#include <JovFactory/JovFactoryVisitorConst.h>

#include <string>
#include <vector>

namespace JovEntities
{
class JovAssembly;
class JovEntity3D;
class JovFactoryBase;
class JovNameIndex;
class JovSolid;
class JovShape;

// Shape names are unique among the shapes of a design, solid names among the solids of an
// assembly, both regardless of ASCII letter case and after trimming blanks and tabs. The
// entity being named never clashes with itself. As a document visitor it walks the shapes,
// as an assembly visitor the solids (the checks of solid names look them up in the assembly's
// index of names instead).
class JovNameValidator : public JovFactoryVisitorConst, public JovAssemblyVisitor
{
public:
    // For a solid, the assembly is the factory's assembly with the solid's assembly id
    // ("Failed to find assembly <id>\n" when there is none).
    JovNameValidator(const JovFactoryBase* factory, const JovEntity3D* entity);
    JovNameValidator(const JovAssembly* assembly, const JovEntity3D* entity);
    JovNameValidator(const JovNameValidator& other) = default;
    JovNameValidator& operator=(const JovNameValidator& other) = default;
    ~JovNameValidator() override = default;

    void Initialize(const JovFactoryBase* factory) override;
    bool Process(const JovEntity* entity) override;
    void Finish() override;
    bool Initialize(JovAssembly* assembly) override;
    void ProcessSolid(JovSolid* solid) override;

    // Needs a validator built on a factory.
    bool IsValidShapeName(const std::string& name);
    // Throws "JovNameValidator::_pAssembly is null!" when no assembly is known.
    bool IsValidSolidName(const std::string& name);
    // The trimmed template, or it followed by "_1", "_2", ...; "Invalid name template!" when blank.
    std::string GetSuggestedShapeName(std::string nameTemplate);
    // The shape's name followed by "_0", "_1", ...: the first valid solid name; "" for no shape.
    std::string GetSuggestedSolidName(const JovShape* shape);
    // base followed by "_0", "_1", ...: the first valid solid name.
    std::string GetSuggestedSolidName(const std::string& base);

private:
    std::string GetShapeName(const std::string& stem, unsigned int& k) const;
    // Counts a clash with the name under test, or, while collecting, files the name.
    void Consider(const JovEntity* entity, const std::string& name);
    void WalkShapes();
    // The assembly's solid names; throws when no assembly is known.
    const JovNameIndex& SolidNames() const;
    // The entity being named, where it is one of the assembly's solids.
    const JovSolid* OwnSolid() const;
    void Collect(const std::string& stem, void (JovNameValidator::*walk)());
    unsigned int FirstFreeSuffix(unsigned int k) const;

    const JovFactoryBase* _pFactory;
    const JovAssembly* _pAssembly;
    const JovEntity3D* _pEntity;
    int _clashes;
    std::string _name;
    // While a suggestion walks once: whether the stem is taken, and which "_k" suffixes are,
    // so a suggestion costs one walk however many suffixes it tries.
    bool _collecting;
    bool _stemTaken;
    std::vector<size_t> _takenSuffixes;
    size_t _walked;
};
} // namespace JovEntities
