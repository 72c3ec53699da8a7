/*
 * Shared base code for face visitors: it builds face names and texture file names from the current
 * shape and forwards messages to a listener. Both the shape and the listener may be null; names
 * then come back empty and messages are dropped.
 */
#include <JovFactory/JovFaceVisitor.h>

#include <JovFactory/JovFace.h>
#include <JovFactory/JovLogListener.h>
#include <JovFactory/JovShapeFoldable.h>

namespace JovEntities
{
std::string JovFaceVisitor::GetFaceName(const JovFace* face) const
{
    if (_pShape == nullptr || face == nullptr)
        return "";
    return "f_" + _pShape->GetNameExt() + "_" + std::to_string(face->GetId());
}

// Gives, for a shape whose GetNameExt() is "A" and the interior side, "A_INT.png". An empty string
// means there is no texture to refer to, so callers must test for it.
std::string JovFaceVisitor::GetTexturePath(const CGAL::eSide& side) const
{
    // The shape keeps textures for the interior, exterior and edge sides only.
    if (_pShape == nullptr || _pShape->GetTextureWrapper(side) == nullptr)
        return "";
    if (_pShape->GetTextureType(side) == JovTextureWrapperBase::TEXTURE_NONE)
        return "";
    return _pShape->GetNameExt() + "_" + GetExt(side) + ".png";
}

void JovFaceVisitor::writeInfo(const std::string& message) const
{
    if (_pListener != nullptr)
        _pListener->writeInfo(message);
}

void JovFaceVisitor::writeError(const std::string& file, const long& line, const std::string& function,
                                const std::string& message) const
{
    if (_pListener != nullptr)
        _pListener->writeError(file, line, function, message);
}

std::string JovFaceVisitor::GetExt(const CGAL::eSide& side)
{
    switch (side)
    {
    case CGAL::eSide::INTERIOR:
        return "INT";
    case CGAL::eSide::EXTERIOR:
        return "EXT";
    case CGAL::eSide::EDGE:
        return "EDGE";
    case CGAL::eSide::ALL:
        return "ALL";
    }
    // Reached just for a value outside the enumerators. With no default case, compilers can warn
    // when a new side is left out above.
    return "";
}
} // namespace JovEntities
