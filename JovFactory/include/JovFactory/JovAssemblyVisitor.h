#pragma once

#include <JovBasics/JovKernel.h>

#include <string>

namespace JovEntities
{
class JovAssembly;
class JovDimension;
class JovFactory;
class JovLogListener;
class JovSolid;

// A walk over an assembly, driven by JovAssembly::ProcessVisitor: Initialize, ProcessSolid for
// every solid, ProcessDimension for every dimension, Finalize. The assembly and the listener
// are not owned; copies share them and the transformation.
class JovAssemblyVisitor
{
public:
    explicit JovAssemblyVisitor(const Aff_transformation_3& transformation = Aff_transformation_3(CGAL::IDENTITY));
    JovAssemblyVisitor(const Aff_transformation_3& transformation, JovLogListener* listener);
    JovAssemblyVisitor(const JovAssemblyVisitor&) = default;
    JovAssemblyVisitor& operator=(const JovAssemblyVisitor&) = default;
    virtual ~JovAssemblyVisitor() = default;

    // Records the assembly.
    virtual bool Initialize(JovAssembly* assembly);
    // Says "Using default version?" to the listener, when there is one.
    virtual void ProcessSolid(JovSolid* solid);
    virtual void ProcessDimension(JovDimension* dimension);
    virtual bool Finalize(JovAssembly* assembly);

    JovAssembly* GetAssembly() { return _pAssembly; }
    // The recorded assembly's document; only after Initialize recorded one.
    JovFactory* GetFactory();
    const Aff_transformation_3& GetTransformation() const { return _transformation; }
    void setListener(JovLogListener* listener) { _pListener = listener; }
    JovLogListener* getListener() { return _pListener; }
    void writeError(const std::string& file, const long& line, const std::string& function, const std::string& message);
    void writeInfo(const std::string& message);

protected:
    JovAssembly* _pAssembly;
    JovLogListener* _pListener;
    Aff_transformation_3 _transformation;
};
} // namespace JovEntities
