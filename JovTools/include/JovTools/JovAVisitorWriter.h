#pragma once

#include <JovFactory/JovAssemblyVisitor.h>

namespace JovTools
{
class JovVisitorDesSerializer;

// Hands each solid and dimension of an assembly's walk to the serializer, in the walk's order.
class JovAVisitorWriter : public JovEntities::JovAssemblyVisitor
{
public:
    explicit JovAVisitorWriter(JovVisitorDesSerializer* serializer);

    bool Initialize(JovEntities::JovAssembly* assembly) override;
    void ProcessSolid(JovEntities::JovSolid* solid) override;
    void ProcessDimension(JovEntities::JovDimension* dimension) override;
    bool Finalize(JovEntities::JovAssembly* assembly) override;

private:
    JovVisitorDesSerializer* m_serializer;
};
} // namespace JovTools
