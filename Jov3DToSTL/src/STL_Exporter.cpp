#include <Jov3DToSTL/STL_Exporter.h>

#include <Jov3DToSTL/JovAssemblyVisitor_STL.h>

#include <Interchange/STL_Writer_A.h>

#include <JovMFCUtilities/JovImageStoreGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperFactoryGdiplus.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovTextureWrapperBase.h>

#include <JovBasics/JovMesh3D.h>

#include <utility>

namespace STL
{
namespace
{
// Lives as long as the process, as the exporter that hands it to every loaded design.
JovEntities::JovImageStore* ProcessImageStore()
{
    static JovImageStoreGdiplus store;
    return &store;
}
} // namespace

STL_Exporter* STL_Exporter::GetInstance()
{
    static std::unique_ptr<STL_Exporter> instance(new STL_Exporter());
    return instance.get();
}

STL_Exporter::STL_Exporter() : JovTools::JovGenericExporter(ProcessImageStore())
{
    JovEntities::JovTextureWrapperBase::SetInstanceFactory(new JovTextureWrapperFactoryGdiplus());
}

STL_Exporter::~STL_Exporter() = default;

bool STL_Exporter::ProcessFactory(const JovEntities::JovFactory& factory)
{
    JovEntities::JovAssembly* assembly = GetAssembly(const_cast<JovEntities::JovFactory*>(&factory));

    // Destroyed without Close when something throws: the target then keeps what it had.
    _writer = std::make_unique<stllib::STL_Writer_A>();
    bool ok = _writer->Open(GetOutputPath());
    if (ok)
    {
        JovAssemblyVisitor_STL visitor(GetListener());
        assembly->ProcessVisitor(&visitor);
        for (const std::string& shape : visitor.Unwritten())
        {
            writeError(__FILE__, __LINE__, "STL::STL_Exporter::ProcessFactory", "Cannot write shape " + shape);
            ok = false;
        }
        // A file that lacks a shape is not left in place of the one before.
        ok = ok && _writer->Close();
    }
    if (!ok)
    {
        // The writer's reason, when a write failed; a missing shape was reported above.
        const std::string& why = _writer->GetError();
        writeError(__FILE__, __LINE__, "STL::STL_Exporter::ProcessFactory",
                   "Cannot write " + GetOutputPath() + (why.empty() ? std::string() : ": " + why));
    }
    _writer.reset();
    return ok;
}

bool STL_Exporter::WriteMeshFacets(const JovBasics::JovMesh3D& mesh)
{
    if (!_writer)
        return false;
    Point_3 p[3];
    Vector_3 n[3];
    Point_2 t[3];
    bool ok = true;
    for (unsigned int i = 0; i < mesh.GetNoTriangles(); ++i)
    {
        mesh.GetTriangle(i, p, n, t);
        // The corners' mean normal says which side is out; the corners are given in the order
        // that winds around it, so that the facet normal (the writer takes it from the winding
        // when given none) and the winding agree, as STL readers expect.
        const Vector_3 mean = (n[0] + n[1] + n[2]) * 0.3333333333333333;
        const Vector_3 winding = CGAL::cross_product(p[1] - p[0], p[2] - p[0]);
        if (winding * mean < 0)
            std::swap(p[1], p[2]);
        const double v[3][3] = {
            {p[0].x(), p[0].y(), p[0].z()}, {p[1].x(), p[1].y(), p[1].z()}, {p[2].x(), p[2].y(), p[2].z()}};
        const double normal[3] = {0.0, 0.0, 0.0};
        ok = _writer->WriteFacet(v, normal) && ok;
    }
    return ok;
}
} // namespace STL
