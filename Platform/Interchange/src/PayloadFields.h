#pragma once

// The fields of the records that only ".des3" files carry, listed once per record and walked by
// both directions: PayloadOut writes them, PayloadIn reads them back in the same order, so the
// two can never drift apart. Strings here are UTF-8 as held in memory.

#include "ByteSink.h"
#include "ByteSource.h"

#include <Interchange/DES_CreationAdapter.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace deslib
{
// The bytes an element of a list takes in the file, where it is known ahead (0: not known). A face
// counts as a triangle, its usual size: its count and three indexes.
template <class T>
constexpr std::size_t kElementBytes = std::is_arithmetic_v<T> ? sizeof(T) : 0;
template <>
inline constexpr std::size_t kElementBytes<DES_Vertex2D> = 2 * sizeof(double);
template <>
inline constexpr std::size_t kElementBytes<DES_Vertex3D> = 3 * sizeof(double);
template <>
inline constexpr std::size_t kElementBytes<DES_Face3D> = 4 * sizeof(uint32_t);

// Elements whose bytes in memory are their bytes in the file (little-endian numbers, points of
// doubles): a list of them is copied as one block.
template <class T>
constexpr bool kWireIdentical = std::is_arithmetic_v<T> && !std::is_same_v<T, bool>;
template <>
inline constexpr bool kWireIdentical<DES_Vertex2D> = sizeof(DES_Vertex2D) == 2 * sizeof(double);
template <>
inline constexpr bool kWireIdentical<DES_Vertex3D> = sizeof(DES_Vertex3D) == 3 * sizeof(double);
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the file is little-endian, as this machine");

class PayloadOut
{
public:
    explicit PayloadOut(ByteSink& sink) : m_sink(sink) {}

    void operator()(const uint8_t& v) { m_sink.U8(v); }
    void operator()(const bool& v) { m_sink.U8(v ? 1 : 0); }
    void operator()(const int32_t& v) { m_sink.I32(v); }
    void operator()(const uint32_t& v) { m_sink.U32(v); }
    void operator()(const float& v) { m_sink.F32(v); }
    void operator()(const double& v) { m_sink.F64(v); }
    void operator()(const std::string& v)
    {
        m_sink.U32(static_cast<uint32_t>(v.size()));
        m_sink.Bytes(v.data(), v.size());
    }
    template <class T, std::size_t N>
    void operator()(const T (&a)[N])
    {
        for (const T& e : a)
            (*this)(e);
    }
    template <class T, std::size_t N>
    void operator()(const std::array<T, N>& a)
    {
        for (const T& e : a)
            (*this)(e);
    }
    template <class A, class B>
    void operator()(const std::pair<A, B>& p)
    {
        (*this)(p.first);
        (*this)(p.second);
    }
    template <class T>
    void operator()(const std::vector<T>& v)
    {
        m_sink.U32(static_cast<uint32_t>(v.size()));
        if constexpr (kWireIdentical<T>)
        {
            m_sink.Bytes(v.data(), v.size() * sizeof(T));
            return;
        }
        // At least a byte an element; other small records take about their own size.
        constexpr std::size_t known = kElementBytes<T>;
        constexpr std::size_t each = known > 0 ? known : std::max<std::size_t>(1, std::min<std::size_t>(sizeof(T), 64));
        m_sink.Reserve(v.size() * each);
        for (const auto& e : v)
            (*this)(static_cast<const T&>(e));
    }
    // The fields of a mesh in their order below, each lent list in place of its vector.
    void operator()(const DES_AssetMesh& m)
    {
        LentOr(m.lent.vertices, m.lent.count, m.vertices);
        LentOr(m.lent.normals, m.lent.count, m.normals);
        (*this)(m.faces);
        (*this)(m.channelKinds);
        for (int c = 0; c < DES_AssetMesh::kChannels; ++c)
            LentOr(m.lent.channels[c], m.lent.count, m.channels[c]);
        (*this)(m.materialIndex);
    }
    void operator()(const std::vector<DES_Face3D>& v)
    {
        m_sink.U32(static_cast<uint32_t>(v.size()));
        for (const DES_Face3D& f : v)
            (*this)(f.indexes);
    }
    // The same bytes as a vector of indexes: the count, then the indexes.
    void operator()(const DES_FaceIndexes& v)
    {
        m_sink.U32(static_cast<uint32_t>(v.size()));
        m_sink.Bytes(v.data(), v.size() * sizeof(uint32_t));
    }
    void operator()(const std::vector<bool>& v)
    {
        m_sink.U32(static_cast<uint32_t>(v.size()));
        for (bool b : v)
            m_sink.U8(b ? 1 : 0);
    }
    void operator()(const DES_Block::Member& m)
    {
        m_sink.U8(static_cast<uint8_t>(m.index()));
        std::visit([this](const auto& r) { (*this)(r); }, m);
    }
    // Records: Fields only reads through the reference here.
    template <class R>
    std::enable_if_t<std::is_class_v<R>> operator()(const R& r)
    {
        Fields(*this, const_cast<R&>(r));
    }

private:
    template <class T>
    void LentOr(const void* lent, uint32_t count, const std::vector<T>& own)
    {
        static_assert(kWireIdentical<T>);
        if (lent == nullptr)
            return (*this)(own);
        m_sink.U32(count);
        m_sink.Bytes(lent, std::size_t(count) * sizeof(T));
    }

    ByteSink& m_sink;
};

template <class IO>
void Fields(IO& io, DES_AssetMesh& r);

class PayloadIn
{
public:
    // lendMeshPoints: a mesh's lists of points are lent from the source's bytes (see
    // DES_AssetMesh::lent) rather than copied.
    explicit PayloadIn(ByteSource& source, bool lendMeshPoints = false) : m_src(source), m_lend(lendMeshPoints) {}

    bool Ok() const { return m_ok; }

    void operator()(uint8_t& v) { m_ok = m_ok && m_src.U8(v); }
    void operator()(bool& v)
    {
        uint8_t b = 0;
        (*this)(b);
        v = b != 0;
    }
    void operator()(int32_t& v) { m_ok = m_ok && m_src.I32(v); }
    void operator()(uint32_t& v) { m_ok = m_ok && m_src.U32(v); }
    void operator()(float& v) { m_ok = m_ok && m_src.F32(v); }
    void operator()(double& v) { m_ok = m_ok && m_src.F64(v); }
    void operator()(std::string& v)
    {
        uint32_t n = 0;
        (*this)(n);
        m_ok = m_ok && m_src.Bytes(v, n);
    }
    template <class T, std::size_t N>
    void operator()(T (&a)[N])
    {
        for (T& e : a)
            (*this)(e);
    }
    template <class T, std::size_t N>
    void operator()(std::array<T, N>& a)
    {
        for (T& e : a)
            (*this)(e);
    }
    template <class A, class B>
    void operator()(std::pair<A, B>& p)
    {
        (*this)(p.first);
        (*this)(p.second);
    }
    // Elements are appended one by one as they are read, so a forged count cannot allocate more
    // than the bytes that are really there (every element takes at least one byte). Numbers,
    // points and faces take a known number of bytes, so room for as many as the bytes left can
    // hold is made at once (a few times those bytes at most): a large mesh is read without
    // growing its lists step by step.
    template <class T>
    void operator()(std::vector<T>& v)
    {
        uint32_t n = 0;
        (*this)(n);
        v.clear();
        if constexpr (kWireIdentical<T>)
        {
            m_ok = m_ok && n <= m_src.Remaining() / sizeof(T);
            if (m_ok && n > 0)
            {
                v.resize(n);
                m_src.Copy(v.data(), n * sizeof(T));
            }
            return;
        }
        constexpr std::size_t each = kElementBytes<T>;
        if constexpr (each > 0)
            if (m_ok)
                v.reserve(std::min<std::size_t>(n, m_src.Remaining() / each));
        for (uint32_t i = 0; m_ok && i < n; ++i)
        {
            v.emplace_back();
            (*this)(v.back());
        }
    }
    // The fields of a mesh in their order below; lists of points lent when asked.
    void operator()(DES_AssetMesh& m)
    {
        if (!m_lend)
            return Fields(*this, m);
        LendOr(m.lent.vertices, m.vertices, m.lent.count, true);
        LendOr(m.lent.normals, m.normals, m.lent.count, false);
        (*this)(m.faces);
        (*this)(m.channelKinds);
        for (int c = 0; c < DES_AssetMesh::kChannels; ++c)
            LendOr(m.lent.channels[c], m.channels[c], m.lent.count, false);
        (*this)(m.materialIndex);
    }
    // A mesh's faces: each read straight from the bytes, without a pass per index.
    void operator()(std::vector<DES_Face3D>& v)
    {
        uint32_t n = 0;
        (*this)(n);
        v.clear();
        if (!m_ok)
            return;
        v.reserve(std::min<std::size_t>(n, m_src.Remaining() / kElementBytes<DES_Face3D>));
        for (uint32_t i = 0; m_ok && i < n; ++i)
        {
            uint32_t count = 0;
            m_ok = m_src.U32(count) && count <= m_src.Remaining() / sizeof(uint32_t);
            if (!m_ok)
                break;
            v.emplace_back().indexes.AssignBytes(m_src.Here(), count);
            m_src.Skip(std::size_t(count) * sizeof(uint32_t));
        }
    }
    void operator()(DES_FaceIndexes& v)
    {
        uint32_t n = 0;
        (*this)(n);
        m_ok = m_ok && n <= m_src.Remaining() / sizeof(uint32_t);
        v.resize(m_ok ? n : 0);
        for (uint32_t& i : v)
            (*this)(i);
    }
    void operator()(std::vector<bool>& v)
    {
        uint32_t n = 0;
        (*this)(n);
        m_ok = m_ok && n <= m_src.Remaining();
        v.clear();
        for (uint32_t i = 0; m_ok && i < n; ++i)
        {
            bool b = false;
            (*this)(b);
            v.push_back(b);
        }
    }
    void operator()(DES_Block::Member& m)
    {
        uint8_t kind = 0;
        (*this)(kind);
        if (kind == 0)
            m = DES_Segment();
        else if (kind == 1)
            m = DES_Arc();
        else
            m_ok = false;
        if (m_ok)
            std::visit([this](auto& r) { (*this)(r); }, m);
    }
    template <class R>
    std::enable_if_t<std::is_class_v<R>> operator()(R& r)
    {
        Fields(*this, r);
    }

private:
    // The list at the source lent (the first one sets the count), or read into own when it has
    // another count.
    template <class T>
    void LendOr(const void*& lent, std::vector<T>& own, uint32_t& count, bool first)
    {
        static_assert(kWireIdentical<T>);
        const std::size_t at = m_src.Pos();
        uint32_t n = 0;
        (*this)(n);
        if (!m_ok)
            return;
        if ((first || n == count) && n <= m_src.Remaining() / sizeof(T))
        {
            count = n;
            lent = m_src.Here();
            own.clear();
            m_src.Skip(std::size_t(n) * sizeof(T));
            return;
        }
        m_src.Seek(at);
        (*this)(own);
    }

    ByteSource& m_src;
    bool m_lend = false;
    bool m_ok = true;
};

// ---- Field lists, in record order ----
template <class IO>
void Fields(IO& io, DES_Vertex2D& r)
{
    io(r.x);
    io(r.y);
}
template <class IO>
void Fields(IO& io, DES_Vertex2DT& r)
{
    io(r.x);
    io(r.y);
    io(r.fold);
}
template <class IO>
void Fields(IO& io, DES_Vertex3D& r)
{
    io(r.x);
    io(r.y);
    io(r.z);
}
template <class IO>
void Fields(IO& io, DES_Segment& r)
{
    io(r.x);
    io(r.y);
    io(r.halfLength);
    io(r.direction);
    io(r.penCode);
    io(r.layer);
    io(r.group);
    io(r.lock);
}
template <class IO>
void Fields(IO& io, DES_Arc& r)
{
    io(r.x);
    io(r.y);
    io(r.radius);
    io(r.startAngle);
    io(r.penCode);
    io(r.layer);
    io(r.group);
    io(r.lock);
    io(r.sweep);
}
template <class IO>
void Fields(IO& io, DES_Block& r)
{
    io(r.name);
    io(r.x);
    io(r.y);
    io(r.flags);
    io(r.members);
}
template <class IO>
void Fields(IO& io, DES_BlockRef& r)
{
    io(r.blockName);
    io(r.x);
    io(r.y);
    io(r.angle);
    io(r.scaleX);
    io(r.scaleY);
    io(r.rows);
    io(r.columns);
    io(r.rowSpacing);
    io(r.columnSpacing);
    io(r.layer);
    io(r.group);
    io(r.lock);
}
template <class IO>
void Fields(IO& io, DES_Material& r)
{
    io(r.ambient);
    io(r.diffuse);
    io(r.specular);
    io(r.emissive);
    io(r.fifth);
    io(r.shininess);
    io(r.transparency);
    io(r.reflectivity);
    io(r.values);
    io(r.bytes);
}
template <class IO>
void Fields(IO& io, DES_Position& r)
{
    io(r.oldPoint);
    io(r.oldEuler);
    io(r.point);
    io(r.rotation);
    io(r.visibility);
    io(r.foldStatus);
    io(r.form);
    io(r.linkBaseSolid);
    io(r.linkBaseFace);
    io(r.linkAttachedSolid);
    io(r.linkAttachedFace);
}
template <class IO>
void Fields(IO& io, DES_Loop& r)
{
    io(r.vertices);
}
template <class IO>
void Fields(IO& io, DES_FFace& r)
{
    io(r.id);
    io(r.loops);
}
template <class IO>
void Fields(IO& io, DES_FFoldCurve& r)
{
    io(r.points);
}
template <class IO>
void Fields(IO& io, DES_FFoldRule& r)
{
    io(r.present);
    io(r.type);
    io(r.mode);
    io(r.defaultAngle);
    io(r.faceIds);
}
template <class IO>
void Fields(IO& io, DES_FFold& r)
{
    io(r.id);
    io(r.curves);
    io(r.firstFaceId);
    io(r.secondFaceId);
    io(r.angles);
    io(r.rule);
}
template <class IO>
void Fields(IO& io, DES_TextureItem& r)
{
    io(r.guid);
    io(r.position);
    io(r.angle);
    io(r.width);
    io(r.height);
    io(r.mirroredX);
    io(r.mirroredY);
    io(r.fixedProportion);
}
template <class IO>
void Fields(IO& io, DES_SideImage& r)
{
    io(r.x);
    io(r.y);
    io(r.width);
    io(r.height);
    io(r.angle);
    io(r.path);
    io(r.sourceKind);
    io(r.pixelWidth);
    io(r.pixelHeight);
    io(r.pixels);
}
template <class IO>
void Fields(IO& io, DES_SideTexture& r)
{
    io(r.textureType);
    io(r.pixelWidth);
    io(r.pixelHeight);
    io(r.originX);
    io(r.originY);
    io(r.width);
    io(r.height);
    io(r.background);
    io(r.items);
}
// currentForm is not stored: every record this library writes has current-form textures.
template <class IO>
void Fields(IO& io, DES_ShapeFoldable& r)
{
    io(r.id);
    io(r.name);
    io(r.materials);
    io(r.olderTextureTypes);
    io(r.olderImages);
    io(r.textures);
    io(r.edgeImageGuid);
    io(r.faces);
    io(r.folds);
    io(r.lockedSteps);
    io(r.thickness);
    io(r.foldRelativePosition);
    io(r.anchoredFaceId);
    io(r.fluteDirection);
    io(r.offset);
}
template <class IO>
void Fields(IO& io, DES_ShapeTessellated& r)
{
    io(r.id);
    io(r.name);
    io(r.material);
    io(r.vertices);
    io(r.facets);
    io(r.offset);
}
template <class IO>
void Fields(IO& io, DES_Face3D& r)
{
    io(r.indexes);
}
// PayloadOut writes a mesh by its own operator, in this order, to take lent lists.
template <class IO>
void Fields(IO& io, DES_AssetMesh& r)
{
    io(r.vertices);
    io(r.normals);
    io(r.faces);
    io(r.channelKinds);
    io(r.channels);
    io(r.materialIndex);
}
template <class IO>
void Fields(IO& io, DES_AssetMaterial& r)
{
    io(r.material);
    io(r.textureGuids);
    io(r.useTextures);
    io(r.mirroredX);
    io(r.mirroredY);
}
template <class IO>
void Fields(IO& io, DES_AssetNode& r)
{
    io(r.id);
    io(r.parentId);
    io(r.meshIds);
    io(r.matrix);
}
template <class IO>
void Fields(IO& io, DES_ShapeAsset& r)
{
    io(r.id);
    io(r.name);
    io(r.normalsInverted);
    io(r.scale);
    io(r.dimX);
    io(r.dimY);
    io(r.dimZ);
    io(r.meshes);
    io(r.materials);
    io(r.nodes);
    io(r.offset);
}
template <class IO>
void Fields(IO& io, DES_ProfileSegment& r)
{
    io(r.start);
    io(r.end);
}
template <class IO>
void Fields(IO& io, DES_ShapeRevolution& r)
{
    io(r.id);
    io(r.name);
    io(r.material);
    io(r.axisPoint);
    io(r.axisDirection);
    io(r.segments);
    io(r.angle);
    io(r.steps);
    io(r.offset);
}
template <class IO>
void Fields(IO& io, DES_ShapeExtrusion& r)
{
    io(r.id);
    io(r.name);
    io(r.material);
    io(r.length);
    io(r.steps);
    io(r.extremitiesClosed);
    io(r.segments);
    io(r.triangles);
    io(r.loopSets);
    io(r.offset);
}
template <class IO>
void Fields(IO& io, DES_ShapeRepetition& r)
{
    io(r.id);
    io(r.name);
    io(r.numbers);
    io(r.spacing);
    io(r.offsetDirection);
    io(r.offsetVector);
    io(r.innerShapeId);
    io(r.fixedFolding);
    io(r.fixedFoldingPercentage);
    io(r.offset);
}
template <class IO>
void Fields(IO& io, DES_CompositeItem& r)
{
    io(r.shapeId);
    io(r.position);
}
template <class IO>
void Fields(IO& io, DES_ShapeComposite& r)
{
    io(r.id);
    io(r.name);
    io(r.items);
    io(r.fixedFolding);
    io(r.fixedFoldingPercentage);
    io(r.offset);
}
template <class IO>
void Fields(IO& io, DES_ShapeAssembly& r)
{
    io(r.shapeId);
    io(r.assemblyId);
    io(r.offset);
}
template <class IO>
void Fields(IO& io, DES_Assembly& r)
{
    io(r.id);
    io(r.name);
}
template <class IO>
void Fields(IO& io, DES_StepPosition& r)
{
    io(r.step);
    io(r.position);
}
template <class IO>
void Fields(IO& io, DES_Solid& r)
{
    io(r.solidId);
    io(r.shapeId);
    io(r.assemblyId);
    io(r.name);
    io(r.positions);
    io(r.folded);
}
template <class IO>
void Fields(IO& io, DES_DimensionPoint& r)
{
    io(r.solidId);
    io(r.firstValue);
    io(r.faceId);
    io(r.side);
    io(r.coord);
}
template <class IO>
void Fields(IO& io, DES_Dimension& r)
{
    io(r.id);
    io(r.name);
    io(r.points);
    io(r.type);
    io(r.colour);
    io(r.textOffsetX);
    io(r.textOffsetY);
    io(r.visibility);
    io(r.textType);
    io(r.decimals);
}
template <class IO>
void Fields(IO& io, DES_CameraPosition& r)
{
    io(r.centreX);
    io(r.centreY);
    io(r.width);
    io(r.rotation);
}
template <class IO>
void Fields(IO& io, DES_CameraPositions& r)
{
    io(r.assemblyId);
    io(r.cameras);
}
template <class IO>
void Fields(IO& io, DES_ImageStoreItem& r)
{
    io(r.key);
    io(r.width);
    io(r.height);
    io(r.pixels);
}
template <class IO>
void Fields(IO& io, DES_ImageStore& r)
{
    io(r.items);
}
} // namespace deslib
