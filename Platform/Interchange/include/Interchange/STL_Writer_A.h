#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace stllib
{
// Writes triangles as an STL file: Open, then per solid WriteSolidHeader, WriteFacet per
// triangle and WriteSolidEnd, then Close. ASCII files keep one named solid per
// WriteSolidHeader; a binary file has no solids of its own, so their facets follow each other
// and the names go into the 80-byte header as far as they fit.
// The file is built beside the target and renamed over it by Close only when all of it was
// written; a writer destroyed without Close leaves the target untouched. Every operation returns
// false (and logs why) when it failed; after a failure the writes do nothing and Close fails.
// A solid still open at Close or at the next WriteSolidHeader is ended first, so no solid is
// left unterminated.
class STL_Writer_A
{
public:
    enum enuEncoding
    {
        ASCII = 0,
        BINARY = 1
    };

    explicit STL_Writer_A(enuEncoding encoding = ASCII);
    ~STL_Writer_A();
    STL_Writer_A(const STL_Writer_A&) = delete;
    STL_Writer_A& operator=(const STL_Writer_A&) = delete;

    bool Open(const std::string& path);
    bool WriteSolidHeader(const std::string& name);
    // vertices: x, y, z of each corner in the triangle's order. The normal is written with unit
    // length; one that has none (zero, not finite) is taken from the corners' winding instead.
    // A facet outside a solid is refused.
    bool WriteFacet(const double vertices[3][3], const double normal[3]);
    bool WriteSolidEnd();
    bool Close();

    bool IsOpen() const;
    // False once any operation on the open file failed.
    bool IsGood() const;
    // Facets written since Open.
    std::uint32_t GetFacetCount() const;
    // Why the last failed operation failed (the system's reason); empty when none failed.
    const std::string& GetError() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};
} // namespace stllib
