/*
 * Builds a document from the records of a DES file. The reader calls back with one record at a
 * time; entity records are checked for unusable numbers and built inside Guarded, so that a bad
 * one is logged and dropped while reading goes on. Shapes and solids are remembered under their
 * file ids, and a record naming an id not read yet finds nothing. Pictures missing from the image
 * store wait in pending lists. Complete closes the pass: it settles the pictures, renumbers the
 * links between solids and fills up missing step positions.
 */
#include <JovTools/JovDesLoader.h>
#include <JovBasics/AngleMath.h>

#include "DesMaterialFields.h"

#include <JovTools/JovFaceLoopPattern.h>

#include <Interchange/DES_FileReader.h>
#include <JovBasics/JovLoop.h>
#include <JovBasics/SegmentHelpers.h>
#include <JovBasics/TransformationHelpers.h>
#include <JovFactory/JovArc.h>
#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovBitmap.h>
#include <JovFactory/JovBlock.h>
#include <JovFactory/JovBlockRef.h>
#include <JovFactory/JovDimension.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovFaceLoop.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovFoldCurve.h>
#include <JovFactory/JovFoldRule.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovLinkage.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeAssembly.h>
#include <RationalBSpline/RationalBSpline.h>
#include <JovFactory/JovShapeAsset.h>
#include <JovFactory/JovAssetMesh.h>
#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovShapeExtrusion.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovShapeRepetition.h>
#include <JovFactory/JovShapeRevolution.h>
#include <JovFactory/JovShapeTessellated.h>
#include <JovFactory/JovSolid.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <Journal/CGlobalLog.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <iostream>
#include <memory>
#include <cstring>
#include <set>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace JovTools
{
namespace
{
// A position record has room for both forms, and this value tells which fields count: a point with
// Euler angles, or a point with a quaternion. Other values are not refused; the conversions answer
// them with a default position.
enum PositionForm : int32_t
{
    OLDER_FORM = 0,
    CURRENT_FORM = 1
};

Point_3 OlderPoint(const deslib::DES_Position& p) { return Point_3(p.oldPoint[0], p.oldPoint[1], p.oldPoint[2]); }
Vector_3 OlderAngles(const deslib::DES_Position& p) { return Vector_3(p.oldEuler[0], p.oldEuler[1], p.oldEuler[2]); }
Point_3 CurrentPoint(const deslib::DES_Position& p) { return Point_3(p.point[0], p.point[1], p.point[2]); }
// The four components are passed on in stored order. Camera records are read differently, with
// their last component first, so the two conversions cannot share this helper.
_3dmath::unitquaternion CurrentRotation(const deslib::DES_Position& p)
{
    return _3dmath::unitquaternion(_3dmath::quaternion(p.rotation[0], p.rotation[1], p.rotation[2], p.rotation[3]));
}
} // namespace

// The list of carried fields lives in ForEachCarriedMaterialField, which calls the lambda with
// each pair. Fields it does not carry keep the values of a freshly made material.
JovEntities::JovMaterial JovDesLoader::DES_Mat_2_JovMat(const deslib::DES_Material& record)
{
    JovEntities::JovMaterial material;
    ForEachCarriedMaterialField(material, record, [](auto& to, const auto& from) { CopyBits(to, from); });
    return material;
}

JovEntities::JovPositionBase JovDesLoader::DES_PositionToJovPositionBase(const deslib::DES_Position& position)
{
    switch (position.form)
    {
    case OLDER_FORM:
        return JovEntities::JovPositionBase(OlderPoint(position), OlderAngles(position));
    case CURRENT_FORM:
        return JovEntities::JovPositionBase(CurrentPoint(position), CurrentRotation(position));
    default:
        return JovEntities::JovPositionBase();
    }
}

// For shape offsets. The older form goes through a conversion of its own here, so an offset read
// with DES_PositionToJovPositionBase instead would take another path for older records. In the
// current form the two agree.
JovEntities::JovPositionBase JovDesLoader::DES_PositionToJovPositionBaseOffset(const deslib::DES_Position& position)
{
    if (position.form == OLDER_FORM)
        return JovEntities::JovPositionBase::PointEulerToPositionOffset(OlderPoint(position), OlderAngles(position));
    return DES_PositionToJovPositionBase(position);
}

// For the positions of solids, which also carry visibility, fold status and, in the current form,
// a link to other solids. A position of unknown form loses all of these and comes back as a
// default one.
JovEntities::JovPositionLink JovDesLoader::DES_PositionToJovPosition(const deslib::DES_Position& position)
{
    const auto visibility = static_cast<JovEntities::JovPosition::eVisibilityStatus>(position.visibility);
    switch (position.form)
    {
    case OLDER_FORM:
        return JovEntities::JovPositionLink(
            JovEntities::JovPosition(OlderPoint(position), OlderAngles(position), visibility, position.foldStatus));
    case CURRENT_FORM:
    {
        JovEntities::JovPositionLink result(JovEntities::JovPosition(CurrentPoint(position), CurrentRotation(position),
                                                                     visibility, position.foldStatus));
        // A value of -1 on either side means no link. The ids stored here are still those of the
        // DES file; Complete exchanges them for the ids of the solids made from it.
        if (position.linkAttachedSolid != -1 && position.linkBaseSolid != -1)
            result.SetLink(position.linkAttachedSolid, position.linkBaseSolid, position.linkAttachedFace,
                           position.linkBaseFace);
        return result;
    }
    default:
        return JovEntities::JovPositionLink();
    }
}

JovEntities::JovLookPosition JovDesLoader::DES_CameraPositionToJovLookPosition(const deslib::DES_CameraPosition& camera)
{
    JovEntities::JovLookPosition look;
    look.centre = Point_2(camera.centreX, camera.centreY);
    look.width = camera.width;
    // The camera record keeps its first quaternion argument at index 3, so the order here is 3, 0,
    // 1, 2. Taking the components straight through would give a different view.
    look.rotation = _3dmath::unitquaternion(
        _3dmath::quaternion(camera.rotation[3], camera.rotation[0], camera.rotation[1], camera.rotation[2]));
    return look;
}

void JovDesLoader::DES_GroupLayerSetToJovFactory(const deslib::DES_GroupLayerSet& set,
                                                 JovEntities::JovFactoryBase& document)
{
    // Group ids are narrowed to char here and again at each lookup by the entity records, so that
    // both sides arrive at the same key.
    for (const deslib::DES_NamedId& group : set.groups)
        document.CreateNewGroupWithId(static_cast<char>(group.id), group.name);
    for (const deslib::DES_NamedId& layer : set.layers)
        document.CreateNewLayerWithId(static_cast<char>(layer.id), layer.name);
}
} // namespace JovTools

// ---------------------------------------------------------------------------------------------
// The reading pass.

namespace JovTools
{
namespace
{
constexpr const char* kLoaderFunction = "JovDesLoader";
// Curves are approximated by this many pieces per Bezier piece, ellipse or NURBS span.
constexpr int kCurvePieces = 16;
// Each point of a curve costs its degree squared; no drawing needs more than this, and a forged
// degree of thousands would make a small file take hours. Higher degrees draw their polygon.
constexpr int kMaxNurbsDegree = 32;
// Largest number of faces, folds, vertices or pixels a record may bring; what lies beyond is a
// damaged size field, not a design.
constexpr std::size_t kMaxPixels = std::size_t(1) << 28;
// Copies a repetition makes, over its directions and its inner repetitions together.
constexpr uint64_t kMaxRepetitionCopies = 100000;
// A block reference's rows or columns: DXF stores array counts in 16 bits.
constexpr int32_t kMaxArrayCount = 32767;

void LogError(const std::string& text)
{
    Journal::CGlobalLog::writeLog(__FILE__, __LINE__, kLoaderFunction, nsCLog::ERROR, text);
}
void LogWarning(const std::string& text)
{
    Journal::CGlobalLog::writeLog(__FILE__, __LINE__, kLoaderFunction, nsCLog::WARNING, text);
}

// Ends the recursion of the variadic form below. It has to be declared before it, since the call
// there with plain doubles finds only what is already known at that point.
bool Finite(double v) { return std::isfinite(v); }
template <class... T>
bool Finite(double v, T... rest)
{
    return std::isfinite(v) && Finite(rest...);
}

// Tests the numbers of both forms, whichever is in use, so a non-finite value in an unused field
// refuses the position as well.
bool FinitePosition(const deslib::DES_Position& p)
{
    for (int i = 0; i < 3; ++i)
        if (!Finite(p.oldPoint[i], p.oldEuler[i], p.point[i]))
            return false;
    for (float r : p.rotation)
        if (!std::isfinite(r))
            return false;
    // A quaternion of four zeros has no direction and cannot be brought to unit length. It is
    // refused only in the current form, as the older one does not use these fields.
    if (p.form == 1 && p.rotation[0] == 0 && p.rotation[1] == 0 && p.rotation[2] == 0 && p.rotation[3] == 0)
        return false;
    return std::isfinite(p.foldStatus);
}

// Runs one callback's work: what it throws is logged and drops the record, so that a damaged
// record never stops the reader half-way through a record of its own.
template <class Work>
void Guarded(const char* record, Work&& work)
{
    // Code run in here refuses its record by throwing a std::runtime_error; the text ends up in
    // the log behind the record's name. Whatever the work had built by then must be cleared by its
    // own guards, which unwinding runs.
    try
    {
        work();
    }
    catch (const std::exception& e)
    {
        LogError(std::string(record) + " record dropped: " + e.what());
    }
}

void Prints(const char* name) { std::cout << name << std::endl; }

bool PixelsMatch(uint32_t width, uint32_t height, std::size_t count)
{
    // Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits. An empty image is
    // refused, as is one whose pixel count differs from width times height.
    const uint64_t n = uint64_t(width) * height;
    return n != 0 && n <= kMaxPixels && n == count;
}

// Gives a picture only for kind 2, which carries its pixels in the record, and only when these
// fill the stated size. A null result means there is no picture, and each caller decides what that
// does to its record.
const JovEntities::JovImage* LoadSideImage(JovEntities::JovImageStore& store, int32_t kind, const std::string& path,
                                           uint32_t width, uint32_t height, const std::vector<uint32_t>& pixels)
{
    if (kind == 2)
    {
        if (!PixelsMatch(width, height, pixels.size()))
            return nullptr;
        return store.LoadFromPixelBuffer(width, height, pixels.data());
    }
    // Paths named inside a shared design are not opened: they would let a file read any local
    // file into the image store and carry it off with the next save.
    if (kind == 0 && !path.empty())
        LogError("Image path in design not opened: " + path);
    return nullptr;
}

Point_2 P2(const deslib::DES_Vertex2D& v) { return Point_2(v.x, v.y); }

// The point of the cubic Bezier piece at t.
Point_2 BezierAt(const deslib::DES_BezierPiece& b, double t)
{
    const double u = 1 - t;
    // The four weights add up to 1. At t = 0 only the first is left and at t = 1 only the last, so
    // a piece begins and ends exactly on its end points and neighbouring pieces meet without a
    // gap.
    const double w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return Point_2(w0 * b.start.x + w1 * b.control1.x + w2 * b.control2.x + w3 * b.end.x,
                   w0 * b.start.y + w1 * b.control1.y + w2 * b.control2.y + w3 * b.end.y);
}

// The rational B-spline of the record at parameter u (de Boor on homogeneous points). The span
// search starts at span from (u lies at or past its knot), so walking a curve costs its length once.
bool IsDroppedPen(uint8_t pen) { return pen == 3 || pen == 7 || pen == 8; }

// Whether the rules of the shape's folds, with candidate on master, drive one another in a ring:
// such folds would take their angles from each other without end.
bool RulesFormCycle(const JovEntities::JovShapeFoldable& shape, const JovEntities::JovFoldRule& candidate,
                    const JovEntities::JovFold* master)
{
    const auto& folds = shape.GetFolds();
    std::map<const JovEntities::JovFold*, const JovEntities::JovFoldRule*> rules;
    for (const JovEntities::JovFold* f : folds)
        if (f->HasFoldRule())
            rules[f] = f->GetFoldRule();
    // The candidate is not attached to its fold yet, so it is put in by hand, taking the place of
    // a rule the master may already have. The master itself is added below if the shape does not
    // list it.
    rules[master] = &candidate;
    std::vector<const JovEntities::JovFold*> all(folds.begin(), folds.end());
    if (std::find(all.begin(), all.end(), master) == all.end())
        all.push_back(master);
    // Depth-first walk over "rule of a drives b"; a fold met again on the current path closes a ring.
    std::map<const JovEntities::JovFold*, int> state;
    // The states are 0 for not seen, 1 for on the current path and 2 for done. Example: a drives b
    // and the candidate on b drives a; from a the walk goes to b, meets a again in state 1 and
    // reports a ring. Done folds are not walked again, and a fold that is its own slave is passed
    // over.
    std::function<bool(const JovEntities::JovFold*)> visit = [&](const JovEntities::JovFold* f) {
        state[f] = 1;
        const auto rule = rules.find(f);
        if (rule != rules.end())
            for (const JovEntities::JovFold* g : all)
            {
                if (g == f || !rule->second->IsSlave(g))
                    continue;
                if (state[g] == 1 || (state[g] == 0 && visit(g)))
                    return true;
            }
        state[f] = 2;
        return false;
    };
    for (const JovEntities::JovFold* f : all)
        if (state[f] == 0 && visit(f))
            return true;
    return false;
}
} // namespace

JovDesLoader::JovDesLoader(JovEntities::JovFactoryBase* document) : m_document(document) {}

// Null when the document is only a JovFactoryBase. The records for shapes, assemblies and solids
// then do nothing, while the 2D records still work on the base.
JovEntities::JovFactory* JovDesLoader::Document() const { return dynamic_cast<JovEntities::JovFactory*>(m_document); }

bool JovDesLoader::Load(const std::string& path)
{
    deslib::DES_FileReader reader;
    const bool ok = reader.ReadFile(path, this);
    // The reader may stop on an error before it calls Finish. What was read up to then is still
    // completed, so that the document is usable even when the result is false.
    if (!m_completed)
        Complete();
    m_lastError = ok ? std::string() : reader.GetLastError();
    return ok;
}

// A forced texture size of 0 means that the sizes in the design are kept. The loader lives only
// for this call, so the file ids are forgotten afterwards and later access goes through the
// document's own ids.
bool JovDesLoader::LoadDocument(const std::string& path, JovEntities::JovFactory& document, std::string& error,
                                unsigned int forcedTextureSize)
{
    JovDesLoader loader(&document);
    if (forcedTextureSize > 0)
        loader.SetForcedTextureSize(forcedTextureSize);
    const bool ok = loader.Load(path);
    error = loader.GetLastError();
    return ok;
}

// Takes effect while texture records are read, so it has to be called before Load.
void JovDesLoader::SetForcedTextureSize(const unsigned int& size)
{
    m_forcedTexture = true;
    m_textureSize = size;
}

// Looks up by the id used in the DES file, which is what other records refer to. Null means that
// no shape of this id has been read so far, so the order of records in the file matters.
JovEntities::JovShape* JovDesLoader::GetShapeById(const uint32_t& fileId) const
{
    if (m_document == nullptr)
        return nullptr;
    const auto it = m_shapes.find(fileId);
    return it == m_shapes.end() ? nullptr : it->second;
}

JovEntities::JovSolid* JovDesLoader::GetSolidById(const uint32_t& fileId) const
{
    if (m_document == nullptr)
        return nullptr;
    const auto it = m_solids.find(fileId);
    return it == m_solids.end() ? nullptr : it->second;
}

// Takes off whole turns and snaps to 0, 90, 180 and 270 when within about a thousandth of a
// degree, so that rounded right angles compare equal. 450 gives 90 and 359.9995 gives 0. The
// remainder keeps the sign of the angle, so -90 stays -90.
double JovDesLoader::Mod360R(const double& angle)
{
    const double r = std::fmod(angle, 360.0);
    if (r >= 359.999 || (r > -0.001 && r < 0.001))
        return 0.0;
    if (r > 89.999 && r < 90.001)
        return 90.0;
    if (r >= 269.999 && r <= 270.001)
        return 270.0;
    if (r >= 179.999 && r <= 180.001)
        return 180.0;
    return r;
}

// emplace leaves an existing entry alone: if two shapes come with one file id, later records refer
// to the first.
void JovDesLoader::AddShape(const uint32_t& fileId, JovEntities::JovShape* shape) { m_shapes.emplace(fileId, shape); }

// The drawing that is read replaces the 2D entities already in the document instead of adding to
// them. Shapes and assemblies are not touched here.
void JovDesLoader::onBegin()
{
    if (m_document != nullptr)
        m_document->Remove2DEntities();
}

void JovDesLoader::AddSuperBaseHeader(const deslib::DES_SuperBaseHeader&) {}

void JovDesLoader::AddGroupLayerSet(const deslib::DES_GroupLayerSet& set)
{
    if (m_document != nullptr)
        Guarded("Group and layer", [&] { DES_GroupLayerSetToJovFactory(set, *m_document); });
}

void JovDesLoader::AddPoint(const deslib::DES_Point&) {}

void JovDesLoader::AddSegment(const deslib::DES_Segment& s)
{
    if (m_document != nullptr)
        CreateSegment(*m_document, s, "Segment");
}

// The new segment goes into the factory given by into and takes its group from there, but its
// layer always comes from the document, because a block uses the document's layers. The document
// must therefore not be null, which the callers check. The result is null for a dropped pen or a
// non-finite value.
JovEntities::JovSegment* JovDesLoader::CreateSegment(JovEntities::JovFactoryBase& into, const deslib::DES_Segment& s,
                                                     const char* what)
{
    if (IsDroppedPen(s.penCode))
        return nullptr;
    if (!Finite(s.x, s.y, s.halfLength, s.direction))
    {
        LogError(std::string(what) + " record with a non-finite value dropped");
        return nullptr;
    }
    JovEntities::JovSegment* segment = nullptr;
    Guarded(what, [&] {
        Point_2 a, b;
        JovBasics::SegmentHelpers::XYDimDirToPt2Pt2(s.x, s.y, s.halfLength, s.direction, a, b);
        segment = into.CreateNewSegment(s.penCode, into.GetGroupById(static_cast<char>(s.group)), a, b);
        segment->SetLayer(m_document->GetLayerById(s.layer));
    });
    return segment;
}

void JovDesLoader::AddArc(const deslib::DES_Arc& a)
{
    if (m_document != nullptr)
        CreateArc(*m_document, a, "Arc");
}

// Works like CreateSegment: group from the receiving factory, layer from the document, null when
// the record is refused. AddArc ignores the result, while AddBlock needs it to set the lock.
JovEntities::JovArc* JovDesLoader::CreateArc(JovEntities::JovFactoryBase& into, const deslib::DES_Arc& a,
                                             const char* what)
{
    if (IsDroppedPen(a.penCode))
        return nullptr;
    if (!Finite(a.x, a.y, a.radius, a.startAngle, a.sweep))
    {
        LogError(std::string(what) + " record with a non-finite value dropped");
        return nullptr;
    }
    JovEntities::JovArc* arc = nullptr;
    Guarded(what, [&] {
        double start = a.startAngle, end = double(a.startAngle) + a.sweep;
        // A sweep of 0 or less is turned round so that the arc always runs from start up to end. A
        // start of 30 with a sweep of -90 gives -60 to 30, and one turn added to both makes it 300
        // to 390. The end may thus lie beyond 360, and shifting only one of them would change the
        // sweep.
        if (a.sweep <= 0)
        {
            start = double(a.startAngle) + a.sweep;
            end = a.startAngle;
            // Brought to [0, 360) in one step: a loop adding 360 never ends on a huge angle.
            if (start < 0)
            {
                const double shift = 360.0 * std::ceil(-start / 360.0);
                start += shift;
                end += shift;
            }
        }
        arc = into.CreateNewArc(a.penCode, into.GetGroupById(static_cast<char>(a.group)), Point_2(a.x, a.y), a.radius,
                                start, end);
        arc->SetLayer(m_document->GetLayerById(a.layer));
    });
    return arc;
}

// Curves become ordinary segments by way of a segment record, so the pieces get the same pen and
// number checks as segments that come from the file. The coordinates are narrowed to float on the
// way.
void JovDesLoader::AddCurveSegment(const Point_2& a, const Point_2& b, const uint8_t& penCode, const uint8_t& layer,
                                   const uint8_t& group)
{
    AddSegment(deslib::DES_Segment(static_cast<float>(a.x()), static_cast<float>(a.y()), static_cast<float>(b.x()),
                                   static_cast<float>(b.y()), penCode, layer, group, 0));
}

// Joins neighbouring points and leaves out pieces of no length. A list of fewer than two points
// draws nothing.
void JovDesLoader::AddPolyline(const std::vector<Point_2>& points, const uint8_t& penCode, const uint8_t& layer,
                               const uint8_t& group)
{
    for (std::size_t i = 1; i < points.size(); ++i)
        if (points[i - 1] != points[i])
            AddCurveSegment(points[i - 1], points[i], penCode, layer, group);
}

void JovDesLoader::AddBezier(const deslib::DES_Bezier& b)
{
    if (m_document == nullptr || IsDroppedPen(b.penCode))
        return;
    // The pieces are judged one by one: a non-finite value costs only its own piece, and the rest
    // of the curve is still drawn.
    for (const deslib::DES_BezierPiece& piece : b.pieces)
    {
        if (!Finite(piece.start.x, piece.start.y, piece.end.x, piece.end.y, piece.control1.x, piece.control1.y,
                    piece.control2.x, piece.control2.y))
        {
            LogError("Bezier piece with a non-finite value dropped");
            continue;
        }
        // Both ends are included, so 17 points give 16 segments for each piece.
        std::vector<Point_2> points;
        for (int i = 0; i <= kCurvePieces; ++i)
            points.push_back(BezierAt(piece, double(i) / kCurvePieces));
        AddPolyline(points, b.penCode, b.layer, b.group);
    }
}

void JovDesLoader::AddEllipse(const deslib::DES_Ellipse& e)
{
    if (m_document == nullptr || IsDroppedPen(e.penCode))
        return;
    if (!Finite(e.x, e.y, e.radius, e.angle, e.startAngle, e.sweep, e.ratio))
    {
        LogError("Ellipse record with a non-finite value dropped");
        return;
    }
    // The major half-axis of length radius points along angle; the minor one is ratio times it.
    const double rot = e.angle * JovBasics::AngleMath::kPi / 180.0;
    // A sweep of 0 stands for the whole ellipse. Anything beyond one turn is cut to a turn, which
    // would otherwise only draw over itself.
    double sweep = e.sweep == 0 ? 360.0 : std::max(-360.0, std::min(360.0, double(e.sweep)));
    // Taking off whole turns first keeps the sum with the sweep exact even for a very large start
    // angle.
    const double start = std::fmod(double(e.startAngle), 360.0);
    const int pieces = kCurvePieces * 4;
    std::vector<Point_2> points;
    for (int i = 0; i <= pieces; ++i)
    {
        // The angle is the ellipse's parameter and not the direction seen from the centre; the two
        // agree only at the axes or for a ratio of 1. With radius 2, ratio 0.5 and no rotation, 90
        // degrees gives the point (0, 1) relative to the centre.
        const double t = (start + sweep * i / pieces) * JovBasics::AngleMath::kPi / 180.0;
        const double u = e.radius * std::cos(t), v = e.radius * e.ratio * std::sin(t);
        points.emplace_back(e.x + u * std::cos(rot) - v * std::sin(rot), e.y + u * std::sin(rot) + v * std::cos(rot));
    }
    AddPolyline(points, e.penCode, e.layer, e.group);
}

// The records from here to AddEnvelop leave the document as it is. Their names are only printed to
// standard output, which shows that the design held something that was not taken over.
void JovDesLoader::AddSurface(const deslib::DES_Surface&) { Prints("AddSurface"); }
void JovDesLoader::AddPose(const deslib::DES_Pose&) { Prints("AddPose"); }
void JovDesLoader::AddCartImpose() { Prints("AddCartImpose"); }
void JovDesLoader::AddCotRadiusInner() { Prints("AddCotRadiusInner"); }
void JovDesLoader::AddCotRadiusOuter() { Prints("AddCotRadiusOuter"); }
void JovDesLoader::AddCotDiameterInner() { Prints("AddCotDiameterInner"); }
void JovDesLoader::AddCotDiameterOuter() { Prints("AddCotDiameterOuter"); }
void JovDesLoader::AddCotCylinder() { Prints("AddCotCylinder"); }
void JovDesLoader::AddCotDistance() { Prints("AddCotDistance"); }
void JovDesLoader::AddCotAngle() { Prints("AddCotAngle"); }
void JovDesLoader::AddCotArrow() { Prints("AddCotArrow"); }
void JovDesLoader::AddText(const deslib::DES_Text&) { Prints("AddText"); }
void JovDesLoader::AddQuestion() { Prints("AddQuestion"); }
void JovDesLoader::AddHatchings() { Prints("AddHatchings"); }
void JovDesLoader::AddWoodImpose() { Prints("AddWoodImpose"); }
void JovDesLoader::AddProfil() { Prints("AddProfil"); }
void JovDesLoader::AddEffectiveSurface() { Prints("AddEffectiveSurface"); }
void JovDesLoader::AddBrise() { Prints("AddBrise"); }
void JovDesLoader::AddMember() { Prints("AddMember"); }
void JovDesLoader::AddElfacet() { Prints("AddElfacet"); }
void JovDesLoader::AddElpolydr() { Prints("AddElpolydr"); }
void JovDesLoader::AddSubDrawing() { Prints("AddSubDrawing"); }
void JovDesLoader::AddQuestionForm() { Prints("AddQuestionForm"); }
void JovDesLoader::AddEnvelop() { Prints("AddEnvelop"); }
// A block is a small factory of its own: its members take its groups, and the document's layers
// as the DXF import gave them.
void JovDesLoader::AddBlock(const deslib::DES_Block& b)
{
    if (m_document == nullptr)
        return;
    if (!Finite(b.x, b.y))
    {
        LogError("Block record with a non-finite value dropped");
        return;
    }
    JovEntities::JovBlock* block = nullptr;
    // The block is made in a guard of its own, and null afterwards means that it failed. Its
    // members are left out in that case, as they would have no factory to go to.
    Guarded("Block", [&] { block = m_document->CreateNewBlock(b.name, b.flags, Point_3(b.x, b.y, 0)); });
    if (block == nullptr)
        return;
    // Each member is guarded separately inside its create function, so a bad one is dropped and
    // the block keeps the others. Whatever is not a segment is taken for an arc here; a further
    // member type would need its own branch.
    for (const deslib::DES_Block::Member& member : b.members)
        std::visit(
            [&](const auto& record) {
                JovEntities::JovEntity2D* made = nullptr;
                if constexpr (std::is_same_v<std::decay_t<decltype(record)>, deslib::DES_Segment>)
                    made = CreateSegment(*block, record, "Block segment");
                else
                    made = CreateArc(*block, record, "Block arc");
                if (made != nullptr)
                    made->SetLock(record.lock);
            },
            member);
}

void JovDesLoader::AddBlockRef(const deslib::DES_BlockRef& r)
{
    if (m_document == nullptr)
        return;
    if (!Finite(r.x, r.y, r.angle, r.scaleX, r.scaleY, r.rowSpacing, r.columnSpacing))
    {
        LogError("Block reference record with a non-finite value dropped");
        return;
    }
    // The array counts of the DXF import, which made the references: anything else is damage.
    if (r.rows < 1 || r.columns < 1 || r.rows > kMaxArrayCount || r.columns > kMaxArrayCount)
    {
        LogError("Block reference record with a bad array count dropped");
        return;
    }
    // The reference names its block, and a null result is logged as an unknown block. A block's
    // record therefore has to come before the references to it.
    Guarded("Block reference", [&] {
        JovEntities::JovBlockRef* ref = m_document->CreateNewBlockRef(
            m_document->GetGroupById(static_cast<char>(r.group)), r.blockName, Point_3(r.x, r.y, 0),
            Vector_3(r.scaleX, r.scaleY, 1.0), r.angle, r.rows, r.columns, r.rowSpacing, r.columnSpacing);
        if (ref == nullptr)
        {
            LogError("Block reference to unknown block " + r.blockName + " dropped");
            return;
        }
        ref->SetLayer(m_document->GetLayerById(r.layer));
        ref->SetLock(r.lock);
    });
}
// These callbacks are accepted and ignored: associations, the 2D or 3D mode and the view window
// have no effect on the document.
void JovDesLoader::AddAssociation() {}
void JovDesLoader::Set2D() {}
void JovDesLoader::Set3D(const double*, const double*) {}
void JovDesLoader::SetViewWindow(double, double, double, double) {}

// Both bitmap forms: the record's y is the top edge. image gives the picture (null: none) from the
// store, or false to refuse the record; created is then told of the new bitmap.
template <class Record, class Image, class Created>
void JovDesLoader::AddBitmapRecord(const Record& b, Image&& image, Created&& created)
{
    if (m_document == nullptr)
        return;
    JovEntities::JovImageStore* store = m_document->GetImageStore();
    // Without an image store neither form can get a picture, so the bitmap is not made at all.
    if (store == nullptr)
    {
        LogError("No image store is defined -> bypassing bitmap creation");
        return;
    }
    if (!Finite(b.x, b.y, b.angle, b.width, b.height))
    {
        LogError("Bitmap record with a non-finite value dropped");
        return;
    }
    Guarded("Bitmap", [&] {
        const JovEntities::JovImage* picture = nullptr;
        if (!image(*store, picture))
            return;
        // The record gives the top edge, while the bitmap takes the lower one: a y of 100 and a
        // height of 30 give 70. The callback runs last, when the bitmap already has its layer.
        JovEntities::JovBitmap* bitmap =
            m_document->CreateNewBitmap(m_document->GetGroupById(static_cast<char>(b.group)),
                                        Point_2(b.x, double(b.y) - b.height), b.angle, b.width, b.height, picture);
        bitmap->SetLayer(m_document->GetLayerById(b.layer));
        created(bitmap);
    });
}

void JovDesLoader::AddBitmap(const deslib::DES_Bitmap2& b)
{
    // Created even when the GUID is not in the store; its picture is filled in once it is.
    AddBitmapRecord(
        b, [](JovEntities::JovImageStore&, const JovEntities::JovImage*&) { return true; },
        [&](JovEntities::JovBitmap* bitmap) {
            // Await looks in the store at once, so the picture is set here if the image records
            // came first; otherwise the bitmap waits for the end of the pass.
            Await(m_pendingBitmaps, PendingBitmap{bitmap, b.guid});
        });
}

// This form brings its pixels along, so there is nothing to wait for: if they cannot be used, no
// bitmap is made. That differs from the form above, which makes one even without a picture.
void JovDesLoader::AddBitmap(const deslib::DES_Bitmap& b)
{
    AddBitmapRecord(
        b,
        [&](JovEntities::JovImageStore& store, const JovEntities::JovImage*& picture) {
            picture = LoadSideImage(store, b.sourceKind, b.path, b.pixelWidth, b.pixelHeight, b.pixels);
            if (picture == nullptr)
                LogError("Failed to load image -> bypassing bitmap creation");
            return picture != nullptr;
        },
        [](JovEntities::JovBitmap*) {});
}

void JovDesLoader::AddNurbs(const deslib::DES_Nurb& n)
{
    if (m_document == nullptr || IsDroppedPen(n.penCode) || n.controlPoints.size() < 2)
        return;
    for (const auto& c : n.controlPoints)
        if (!Finite(c.x, c.y))
        {
            LogError("NURBS record with a non-finite control point dropped");
            return;
        }
    const int count = static_cast<int>(n.controlPoints.size());
    const int p = n.degree;
    std::vector<double> knots = n.knots;
    std::vector<double> weights = n.weights;
    // The knots must number points plus degree plus one and must not decrease: degree 3 over 4
    // points needs 8 knots. The degree is tested before the sum is used, and the loop over the
    // knots runs only as long as all tests hold.
    bool curve = p >= 1 && p <= kMaxNurbsDegree && p < count && knots.size() == std::size_t(count + p + 1);
    for (std::size_t i = 0; curve && i < knots.size(); ++i)
        curve = Finite(knots[i]) && (i == 0 || knots[i] >= knots[i - 1]);
    // A wrong number of weights is read as none given, which makes all points count alike. A
    // weight that is zero, negative or not finite is different: it rules the curve out and leaves
    // the control polygon.
    if (weights.size() != std::size_t(count))
        weights.assign(count, 1.0);
    for (double w : weights)
        curve = curve && Finite(w) && w > 0;
    std::vector<Point_2> points;
    // The curve is defined only between the knots at p and at count. If that stretch has no length
    // there is nothing to evaluate.
    if (!curve || !(knots[count] > knots[p]))
    {
        // Without a usable knot vector the control polygon is the best outline there is.
        for (const auto& c : n.controlPoints)
            points.push_back(P2(c));
    }
    else
    {
        std::vector<double> xy;
        xy.reserve(2 * n.controlPoints.size());
        for (const auto& c : n.controlPoints)
        {
            xy.push_back(c.x);
            xy.push_back(c.y);
        }
        const RationalBSpline::Curve spline = RationalBSpline::MakePlanarCurve(p, xy, knots, weights);
        // Walks the spans of the defined stretch and passes over those of no length, which come
        // from repeated knots.
        for (int k = p; k < count; ++k)
        {
            if (!(knots[k + 1] > knots[k]))
                continue;
            // The first span drawn gives 17 points. The following ones start at 1, because their
            // first point is the last one of the span before.
            for (int i = points.empty() ? 0 : 1; i <= kCurvePieces; ++i)
            {
                double at[2] = {};
                spline.EvPoint(knots[k] + (knots[k + 1] - knots[k]) * i / kCurvePieces, at);
                points.push_back(Point_2(at[0], at[1]));
            }
        }
    }
    AddPolyline(points, n.penCode, 0, 0);
}
} // namespace JovTools

// ---------------------------------------------------------------------------------------------
// Shape, assembly and scene records.

namespace JovTools
{
namespace
{
// Takes a shape back out of the document unless the record that made it was read to its end,
// so that a record failing half-way leaves nothing half-built behind.
class ShapeGuard
{
public:
    ShapeGuard(JovEntities::JovFactory& document, JovEntities::JovShape* shape) : m_document(document), m_shape(shape)
    {
    }
    // Two guards over one shape would take it out and delete it twice, so copying is forbidden.
    ShapeGuard(const ShapeGuard&) = delete;
    ShapeGuard& operator=(const ShapeGuard&) = delete;
    ~ShapeGuard()
    {
        if (m_shape == nullptr)
            return;
        // The shape leaves the document before it is deleted, so the document is at no time left
        // with a pointer to freed memory.
        m_document.RemoveActually(m_shape);
        delete m_shape;
    }
    // To be called when nothing can fail any more; from then on the shape belongs to the document
    // and the destructor does nothing.
    void Keep() { m_shape = nullptr; }

private:
    JovEntities::JovFactory& m_document;
    JovEntities::JovShape* m_shape;
};

Point_3 P3(const deslib::DES_Vertex3D& v) { return Point_3(v.x, v.y, v.z); }

bool FiniteLoop(const deslib::DES_Loop& loop)
{
    for (const auto& v : loop.vertices)
        if (!Finite(v.x, v.y))
            return false;
    return true;
}

// Throws on a bad value, so it may only be called inside Guarded. The revolution and extrusion
// records call it before their shape exists, so nothing has to be taken back.
std::vector<Segment_2> ProfileSegments(const std::vector<deslib::DES_ProfileSegment>& segments)
{
    std::vector<Segment_2> out;
    for (const auto& s : segments)
    {
        if (!Finite(s.start.x, s.start.y, s.end.x, s.end.y))
            throw std::runtime_error("profile segment with a non-finite value");
        out.emplace_back(P2(s.start), P2(s.end));
    }
    return out;
}

// Refuses steps outside 0 to kMaxStep. The largest step sets how many angles each fold gets, so a
// damaged number must be stopped before that.
void CheckSteps(const std::vector<std::pair<int32_t, double>>& angles)
{
    for (const auto& [step, angle] : angles)
        if (step < 0 || step > JovDesLoader::kMaxStep || !Finite(angle))
            throw std::runtime_error("fold step " + std::to_string(step) + " out of range");
}
} // namespace

void JovDesLoader::AddShapeFoldable(const deslib::DES_ShapeFoldable& record)
{
    if (Document() == nullptr)
        return;
    Guarded("Foldable shape", [&] { ReadFoldable(record); });
}

// Works in two halves. The first only reads the record and throws on anything inconsistent; the
// second builds the shape, and drops fold rules or textures one at a time with a log line. New
// checks that should refuse the whole record belong in the first half.
void JovDesLoader::ReadFoldable(const deslib::DES_ShapeFoldable& record)
{
    JovEntities::JovFactory* document = Document();
    // Everything the record names is checked before the shape exists, so that a refused record
    // leaves nothing behind.
    if (!Finite(record.thickness, record.foldRelativePosition) || !FinitePosition(record.offset))
        throw std::runtime_error("non-finite board parameter or position");
    // Folds, the anchored face and the fold rules all name faces by id, so an id given twice would
    // leave open which face is meant.
    std::set<uint32_t> faceIds;
    for (const auto& face : record.faces)
    {
        if (!faceIds.insert(face.id).second)
            throw std::runtime_error("face id " + std::to_string(face.id) + " given twice");
        for (const auto& loop : face.loops)
            if (!FiniteLoop(loop))
                throw std::runtime_error("face with a non-finite point");
    }
    // A shape without faces has nothing to anchor, so its anchored id is not looked at, neither
    // here nor when it is set below.
    if (!record.faces.empty() && faceIds.count(record.anchoredFaceId) == 0)
        throw std::runtime_error("anchored face " + std::to_string(record.anchoredFaceId) + " is not in the shape");
    // Taken over all folds of the shape, so that each gets angles up to the same last step. If one
    // fold ends at step 2 and another at step 5, both are set up to step 5.
    int maxStep = 0;
    for (const auto& fold : record.folds)
    {
        if (faceIds.count(fold.firstFaceId) == 0 || faceIds.count(fold.secondFaceId) == 0 ||
            fold.firstFaceId == fold.secondFaceId)
            throw std::runtime_error("fold " + std::to_string(fold.id) + " joins missing faces");
        CheckSteps(fold.angles);
        for (const auto& [step, angle] : fold.angles)
            maxStep = std::max(maxStep, step);
        if (fold.curves.empty())
            throw std::runtime_error("fold " + std::to_string(fold.id) + " has no fold line");
        for (const auto& curve : fold.curves)
        {
            if (curve.points.size() < 2)
                throw std::runtime_error("fold " + std::to_string(fold.id) + " has a fold line of one point");
            for (const auto& p : curve.points)
                if (!Finite(p.x, p.y))
                    throw std::runtime_error("fold curve with a non-finite point");
        }
    }
    for (int32_t step : record.lockedSteps)
        if (step < 0 || step > kMaxStep)
            throw std::runtime_error("locked step out of range");

    JovEntities::JovShapeFoldable* shape = document->CreateNewShapeFoldable(record.name, record.id, false);

    ShapeGuard guard(*document, shape);
    // From here on the shape is in the document; what could still fail is dropped piece by piece.
    shape->SetThickness(record.thickness);
    shape->SetFoldRelativePosition(record.foldRelativePosition);
    // Materials are stored in the order interior, exterior, edge. The side textures further down
    // start with the exterior, so an index means a different side in the two arrays.
    shape->SetMaterial(CGAL::eSide::INTERIOR, DES_Mat_2_JovMat(record.materials[0]));
    shape->SetMaterial(CGAL::eSide::EXTERIOR, DES_Mat_2_JovMat(record.materials[1]));
    shape->SetMaterial(CGAL::eSide::EDGE, DES_Mat_2_JovMat(record.materials[2]));
    for (const auto& faceRecord : record.faces)
    {
        auto* face = new JovEntities::JovFace(faceRecord.id);
        for (const auto& loopRecord : faceRecord.loops)
        {
            auto* loop = new JovBasics::JovLoop();
            for (const auto& v : loopRecord.vertices)
                loop->AddPoint(Point_2(v.x, v.y), v.fold);
            face->AddLoop(loop);
        }
        shape->AddFace(face);
    }
    if (!record.faces.empty())
        shape->SetAnchoredFace(shape->GetFaceById(record.anchoredFaceId));
    for (const auto& foldRecord : record.folds)
    {
        // The unique_ptr holds the fold until the shape takes it, so an exception while its curves
        // are read does not leak it. The plain pointer added stays valid after release, and the
        // rule needs it.
        auto fold = std::make_unique<JovEntities::JovFold>(foldRecord.id);
        fold->SetFace1(shape->GetFaceById(foldRecord.firstFaceId));
        fold->SetFace2(shape->GetFaceById(foldRecord.secondFaceId));
        for (const auto& curve : foldRecord.curves)
        {
            std::vector<Point_2> points;
            for (const auto& p : curve.points)
                points.push_back(P2(p));
            fold->AddFoldCurve(JovEntities::JovFoldCurve(points));
        }
        fold->SetAngleSteps(foldRecord.angles, static_cast<unsigned int>(maxStep));
        JovEntities::JovFold* added = fold.get();
        shape->AddFold(fold.release());
        if (!foldRecord.rule.present)
            continue;
        std::vector<const JovEntities::JovFace*> faces;
        // A missing face empties the list and leaves a null in front. Faces found later are put
        // behind that null, so the test of front below still sees the failure, however many
        // follow.
        for (uint32_t id : foldRecord.rule.faceIds)
            if (const JovEntities::JovFace* f = shape->GetFaceById(id))
                faces.push_back(f);
            else
                faces.clear(), faces.push_back(nullptr);
        // A loop needs at least three faces. The type is held to 0 to 3 because it is cast to an
        // enum, and a failed rule costs only the rule: its fold stays with the angles already set.
        if (faces.size() < 3 || faces.front() == nullptr || foldRecord.rule.type < 0 || foldRecord.rule.type > 3)
        {
            LogError("Fold rule of fold " + std::to_string(foldRecord.id) + " dropped: bad type or faces");
            continue;
        }
        std::unique_ptr<JovEntities::JovFoldRule> rule(JovFaceLoopPattern::InstantiateFoldRule(
            JovEntities::JovFaceLoop(faces), added,
            static_cast<JovEntities::JovFoldRule::FoldRuleType>(foldRecord.rule.type)));
        if (!rule)
        {
            LogError("Fold rule of fold " + std::to_string(foldRecord.id) + " dropped: no rule for its loop");
            continue;
        }
        rule->SetMode(static_cast<unsigned int>(std::max(0, foldRecord.rule.mode)));
        if (Finite(foldRecord.rule.defaultAngle))
            rule->SetDefaultAngle(foldRecord.rule.defaultAngle);
        // Tested while the unique_ptr still owns the rule, so a refused one is freed at once. Each
        // rule is checked against those already on the shape's folds, which means that the last
        // rule to close a ring is the one dropped.
        if (RulesFormCycle(*shape, *rule, added))
        {
            LogError("Fold rule of fold " + std::to_string(foldRecord.id) +
                     " dropped: it drives a fold whose rule drives it");
            continue;
        }
        // From here on the rule is no longer freed by this function; everything that could refuse
        // it must come before this line.
        rule.release()->Apply();
    }
    // Texture wrappers still waiting for a picture are collected locally first and not put
    // straight into the loader's lists.
    PendingTextures pending;
    ReadFoldableTextures(record, *shape, pending);
    shape->SetPositionOffset(DES_PositionToJovPositionBaseOffset(record.offset));
    for (int32_t step : record.lockedSteps)
        shape->SetStepLocked(step, true);
    // The order matters. Until Keep the guard may delete the shape, and waiting entries or a map
    // entry made earlier would then point to freed memory. Only a finished shape can be found by
    // other records.
    guard.Keep();
    AddShape(record.id, shape);
    Await(pending);
}

void JovDesLoader::ReadFoldableTextures(const deslib::DES_ShapeFoldable& record, JovEntities::JovShapeFoldable& shape,
                                        PendingTextures& pending)
{
    JovEntities::JovFactory* document = Document();
    JovEntities::JovImageStore* store = document->GetImageStore();
    // The textures of the record are stored exterior first, in the current form as well as in the
    // older one.
    const CGAL::eSide sides[2] = {CGAL::eSide::EXTERIOR, CGAL::eSide::INTERIOR};
    if (record.currentForm)
    {
        for (int i = 0; i < 2; ++i)
        {
            const deslib::DES_SideTexture& t = record.textures[i];
            // The height is not read: the wrapper derives it (an empty wrapper writes it undefined).
            if (t.textureType < 0 || t.textureType > 2 || !Finite(t.originX, t.originY, t.width))
            {
                LogError("Side texture of shape " + record.name + " dropped: bad type or size");
                continue;
            }
            std::unique_ptr<JovEntities::JovTextureWrapperMulti> wrapper(
                JovEntities::JovTextureWrapperMulti::Instantiate());
            wrapper->SetTextureType(static_cast<JovEntities::JovTextureWrapperBase::enuTextureType>(t.textureType));
            wrapper->SetBackgroundColor(t.background);
            wrapper->SetGlobalWidth(t.width);
            wrapper->SetOrigin(Point_2(t.originX, t.originY));
            // A forced size replaces width and height alike and makes the texture square.
            // Otherwise the sizes from the record are cut to 16384 each, so that a damaged value
            // cannot ask for a huge picture.
            const unsigned int w = m_forcedTexture ? m_textureSize : std::min<unsigned int>(t.pixelWidth, 16384);
            const unsigned int h = m_forcedTexture ? m_textureSize : std::min<unsigned int>(t.pixelHeight, 16384);
            wrapper->SetPixelSize(static_cast<int>(w), static_cast<int>(h));
            // Keeps the plain address of the wrapper, which remains the same when release hands it
            // to the shape below. Items with non-finite numbers are left out here, and a wrapper
            // without items has nothing to wait for.
            PendingItems items{wrapper.get(), {}};
            for (const deslib::DES_TextureItem& itemRecord : t.items)
                if (Finite(itemRecord.position.x, itemRecord.position.y, itemRecord.angle, itemRecord.width,
                           itemRecord.height))
                    items.items.push_back(itemRecord);
            shape.SetTexture(sides[i], wrapper.release());
            if (!items.items.empty())
                pending.items.push_back(std::move(items));
        }
        // In this form the edge always gets a wrapper, even without a picture; it waits for one
        // only when the record names a GUID.
        JovEntities::JovTextureWrapperSingle* edge = JovEntities::JovTextureWrapperSingle::Instantiate();
        shape.SetTexture(CGAL::eSide::EDGE, edge);
        if (!record.edgeImageGuid.empty())
            pending.singles.push_back(PendingSingle{edge, record.edgeImageGuid});
        // A direction outside 0 to 2 is ignored and the shape keeps the one it was made with.
        if (record.fluteDirection >= 0 && record.fluteDirection <= 2)
            shape.SetFluteDir(static_cast<JovEntities::JovShapeFoldable::enuFluteDir>(record.fluteDirection));
        return;
    }
    // Older form: the record's types are given exterior, interior, edge.
    static const char* const kSideWords[2] = {"exterior ", "interior "};
    for (int i = 0; i < 2; ++i)
    {
        const int32_t type = record.olderTextureTypes[i];
        // Only types 1 and 2 bring a texture in the older form. For any other type the side is
        // left without a wrapper.
        if ((type != 1 && type != 2) || store == nullptr)
            continue;
        const deslib::DES_SideImage& block = record.olderImages[i];
        const JovEntities::JovImage* image =
            Finite(block.x, block.y, block.width, block.height, block.angle)
                ? LoadSideImage(*store, block.sourceKind, block.path, block.pixelWidth, block.pixelHeight, block.pixels)
                : nullptr;
        if (image == nullptr)
        {
            LogError(std::string("Failed to load ") + kSideWords[i] + "image for shape " + record.name);
            continue;
        }
        std::unique_ptr<JovEntities::JovTextureWrapperMulti> wrapper(
            JovEntities::JovTextureWrapperMulti::Instantiate());
        wrapper->SetTextureType(static_cast<JovEntities::JovTextureWrapperBase::enuTextureType>(type));
        auto item = std::make_unique<JovEntities::JovTextureItem>();
        item->SetImage(image);
        item->SetDimensions(block.width, block.height);
        // As with bitmaps, the record gives the top edge and the item takes the lower one: the
        // height is subtracted from y.
        item->SetPosition(Point_2(block.x, double(block.y) - block.height), block.angle);
        wrapper->AddTextureItem(item.release());
        wrapper->SetOrigin(Point_2(block.x, block.y));
        wrapper->SetGlobalWidth(block.width);
        if (m_forcedTexture)
            wrapper->SetPixelSize(static_cast<int>(m_textureSize), static_cast<int>(m_textureSize));
        shape.SetTexture(sides[i], wrapper.release());
    }
    const int32_t edgeType = record.olderTextureTypes[2];
    // The older form has no picture for the edge; only its texture type is carried over.
    if ((edgeType == 1 || edgeType == 2) && store != nullptr)
    {
        JovEntities::JovTextureWrapperSingle* edge = JovEntities::JovTextureWrapperSingle::Instantiate();
        edge->SetTextureType(static_cast<JovEntities::JovTextureWrapperBase::enuTextureType>(edgeType));
        shape.SetTexture(CGAL::eSide::EDGE, edge);
    }
}

void JovDesLoader::AddShapeTessellated(const deslib::DES_ShapeTessellated& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    Guarded("Tessellated shape", [&] {
        for (const auto& v : record.vertices)
            if (!Finite(v.x, v.y, v.z))
                throw std::runtime_error("vertex with a non-finite value");
        // Facets name vertices by their position in the list, so every index is tested against its
        // length before a shape is made.
        for (const auto& f : record.facets)
            for (uint32_t i : f)
                if (i >= record.vertices.size())
                    throw std::runtime_error("facet names vertex " + std::to_string(i) + " of " +
                                             std::to_string(record.vertices.size()));
        if (!FinitePosition(record.offset))
            throw std::runtime_error("non-finite position");
        JovEntities::JovShapeTessellated* shape = document->CreateNewShapeTessellated(record.name, record.id, false);
        ShapeGuard guard(*document, shape);
        shape->SetMaterial(DES_Mat_2_JovMat(record.material));
        for (const auto& v : record.vertices)
            shape->GetVertexByPoint(P3(v));
        for (const auto& f : record.facets)
            shape->AddFacet(static_cast<int>(f[0]), static_cast<int>(f[1]), static_cast<int>(f[2]));
        // Comes after the last facet, since normals are worked out from the facets that are there.
        shape->buildNormals();
        shape->SetPositionOffset(DES_PositionToJovPositionBaseOffset(record.offset));
        guard.Keep();
        AddShape(record.id, shape);
    });
}

namespace
{
// A list of points of a mesh record: lent from the file's bytes or held in the record.
template <class T>
class MeshList
{
public:
    // Only a view: it owns neither kind of bytes, so it must not outlive the record. A null lent
    // pointer selects the record's own vector and its size, and the lent count is then ignored.
    MeshList(const void* lent, uint32_t count, const std::vector<T>& own)
        : m_bytes(lent != nullptr ? static_cast<const unsigned char*>(lent)
                                  : reinterpret_cast<const unsigned char*>(own.data())),
          m_size(lent != nullptr ? count : own.size())
    {
    }
    std::size_t size() const { return m_size; }
    // Copied out: lent bytes keep no alignment.
    T operator[](std::size_t i) const
    {
        T v;
        std::memcpy(&v, m_bytes + i * sizeof(T), sizeof(T));
        return v;
    }

private:
    const unsigned char* m_bytes;
    std::size_t m_size;
};

struct MeshLists
{
    // Each list chooses between lent and own bytes for itself, so a mesh may lend its vertices
    // while a channel it does not lend falls back to an own list, which may be empty.
    explicit MeshLists(const deslib::DES_AssetMesh& m)
        : vertices(m.lent.vertices, m.lent.count, m.vertices),
          normals(m.lent.normals, m.lent.count, m.normals), channels{{m.lent.channels[0], m.lent.count, m.channels[0]},
                                                                     {m.lent.channels[1], m.lent.count, m.channels[1]},
                                                                     {m.lent.channels[2], m.lent.count, m.channels[2]},
                                                                     {m.lent.channels[3], m.lent.count, m.channels[3]}}
    {
    }
    MeshList<deslib::DES_Vertex3D> vertices;
    MeshList<deslib::DES_Vertex3D> normals;
    MeshList<deslib::DES_Vertex2D> channels[deslib::DES_AssetMesh::kChannels];
};
// The constructor above spells out four channels by hand. If the number changes, this stops the
// build until the initialiser is changed with it.
static_assert(deslib::DES_AssetMesh::kChannels == 4);
} // namespace

void JovDesLoader::AddShapeAsset(const deslib::DES_ShapeAsset& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    Guarded("Imported mesh", [&] {
        if (!Finite(record.scale, record.dimX, record.dimY, record.dimZ) || !FinitePosition(record.offset))
            throw std::runtime_error("non-finite scale, size or position");
        for (const auto& mesh : record.meshes)
        {
            // All meshes and nodes are checked before the shape is made, through the same views
            // that are used to copy them later.
            const MeshLists lists(mesh);
            if (lists.normals.size() != lists.vertices.size())
                throw std::runtime_error("mesh normals do not match its vertices");
            for (const auto& face : mesh.faces)
                for (uint32_t i : face.indexes)
                    if (i >= lists.vertices.size())
                        throw std::runtime_error("mesh face names vertex " + std::to_string(i));
            // Only channels marked as having coordinates need one per vertex. The others are not
            // copied, so their length does not matter.
            for (int c = 0; c < deslib::DES_AssetMesh::kChannels; ++c)
                if (mesh.channelKinds[c] == deslib::DES_AssetMesh::kChannelWithCoordinates &&
                    lists.channels[c].size() != lists.vertices.size())
                    throw std::runtime_error("texture coordinates do not match the mesh's vertices");
            // A record without any materials may carry whatever index it likes; the test applies
            // only when there is a list to point into.
            if (!record.materials.empty() && mesh.materialIndex >= record.materials.size())
                throw std::runtime_error("mesh names material " + std::to_string(mesh.materialIndex));
        }
        // Parents have to come before their children, as AddNode below names the parent by id. 0
        // stands for no parent and is known from the start.
        std::set<uint32_t> nodeIds{0};
        for (const auto& node : record.nodes)
        {
            for (uint32_t m : node.meshIds)
                if (m >= record.meshes.size())
                    throw std::runtime_error("node names mesh " + std::to_string(m));
            for (float v : node.matrix)
                if (!std::isfinite(v))
                    throw std::runtime_error("node with a non-finite matrix");
            if (nodeIds.count(node.parentId) == 0 && node.parentId != 0)
                throw std::runtime_error("node " + std::to_string(node.id) + " before its parent");
            nodeIds.insert(node.id);
        }
        JovEntities::JovShapeAsset* shape = document->CreateNewShapeAsset(record.name, record.id, false);
        ShapeGuard guard(*document, shape);
        for (const auto& meshRecord : record.meshes)
        {
            auto mesh = std::make_unique<JovEntities::JovAssetMesh>(shape);
            uint32_t kinds[deslib::DES_AssetMesh::kChannels];
            // The mesh is told 2 for a channel with coordinates and 0 for an unused one. The loop
            // that copies the coordinates below asks for the same 2.
            for (int c = 0; c < deslib::DES_AssetMesh::kChannels; ++c)
                kinds[c] = meshRecord.channelKinds[c] == deslib::DES_AssetMesh::kChannelWithCoordinates ? 2 : 0;
            const MeshLists lists(meshRecord);
            const uint32_t vertexCount = static_cast<uint32_t>(lists.vertices.size());
            // Has to come first: the points, normals, faces and coordinates are then set by index
            // into what was allocated.
            mesh->Allocate(vertexCount, static_cast<uint32_t>(meshRecord.faces.size()), kinds);
            for (uint32_t i = 0; i < vertexCount; ++i)
            {
                mesh->SetPoint(i, P3(lists.vertices[i]));
                const deslib::DES_Vertex3D n = lists.normals[i];
                mesh->SetNormal(i, Vector_3(n.x, n.y, n.z));
            }
            for (uint32_t i = 0; i < meshRecord.faces.size(); ++i)
            {
                const auto& idx = meshRecord.faces[i].indexes;
                mesh->SetFace(i, JovEntities::JovAssetFace(static_cast<uint32_t>(idx.size()), idx.data()));
            }
            mesh->SetMaterialIndex(meshRecord.materialIndex);
            for (int c = 0; c < deslib::DES_AssetMesh::kChannels; ++c)
                if (kinds[c] == 2)
                    for (uint32_t i = 0; i < vertexCount; ++i)
                        mesh->SetTextureCoord(c, i, P2(lists.channels[c][i]));
            shape->AddMesh(mesh.release());
        }
        PendingTextures pending;
        for (const auto& m : record.materials)
        {
            // A slot whose GUID is empty stays null. The others get a wrapper at once and the
            // picture later, after the shape is kept.
            const JovEntities::JovTextureWrapperSingle* textures[4] = {};
            for (int i = 0; i < 4; ++i)
                if (!m.textureGuids[i].empty())
                {
                    JovEntities::JovTextureWrapperSingle* texture = JovEntities::JovTextureWrapperSingle::Instantiate();
                    pending.singles.push_back(PendingSingle{texture, m.textureGuids[i]});
                    textures[i] = texture;
                }
            shape->AddMaterial(DES_Mat_2_JovMat(m.material), textures, m.useTextures, m.mirroredX, m.mirroredY);
        }
        for (const auto& node : record.nodes)
            shape->AddNode(node.id, node.parentId, node.meshIds,
                           JovBasics::TransformationHelpers::GetTransformationFromArray(node.matrix));
        shape->SetPositionOffset(DES_PositionToJovPositionBaseOffset(record.offset));
        shape->SetInversedNormals(record.normalsInverted);
        // Sizes that add up to nothing mean that the record holds only a scale. The mesh then
        // takes the size it has by itself, and the scale is applied to its first dimension: 20
        // with a scale of 0.5 gives 10. A scale or width near 0 is ignored, leaving the natural
        // size.
        if (double(record.dimX) + record.dimY + record.dimZ <= 0.001)
        {
            shape->ResetDims(true);
            if (record.scale > 0.001 && shape->DimX() > 0.001)
                shape->SetDim(0, record.scale * shape->DimX(), true);
        }
        else
        {
            shape->SetDim(0, record.dimX, false);
            shape->SetDim(1, record.dimY, false);
            shape->SetDim(2, record.dimZ, false);
            shape->ResetDims(false);
        }
        guard.Keep();
        AddShape(record.id, shape);
        Await(pending);
    });
}

void JovDesLoader::AddShapeRevolution(const deslib::DES_ShapeRevolution& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    Guarded("Revolution shape", [&] {
        const std::vector<Segment_2> segments = ProfileSegments(record.segments);
        // The direction is held to 0 or 1 because it is cast to an enum below. Steps are unsigned
        // in this record, so only the upper bound needs a test.
        if (!Finite(record.angle, record.axisPoint[0], record.axisPoint[1]) || !FinitePosition(record.offset) ||
            record.steps > uint32_t(kMaxStep) || (record.axisDirection != 0 && record.axisDirection != 1))
            throw std::runtime_error("bad angle, axis, steps or position");
        JovEntities::JovShapeRevolution* shape = document->CreateNewShapeRevolution(record.name, record.id, false);
        ShapeGuard guard(*document, shape);
        shape->SetRevolution(record.angle, record.steps);
        shape->SetMaterial(DES_Mat_2_JovMat(record.material));
        shape->SetAxisRevolution(Point_2(record.axisPoint[0], record.axisPoint[1]),
                                 static_cast<JovEntities::JovShapeRevolution::enuRevAxis>(record.axisDirection));
        shape->AddSegments(segments);
        shape->SetPositionOffset(DES_PositionToJovPositionBaseOffset(record.offset));
        guard.Keep();
        AddShape(record.id, shape);
    });
}

void JovDesLoader::AddShapeExtrusion(const deslib::DES_ShapeExtrusion& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    Guarded("Extrusion shape", [&] {
        const std::vector<Segment_2> segments = ProfileSegments(record.segments);
        if (!Finite(record.length) || !FinitePosition(record.offset) || record.steps < 0 || record.steps > kMaxStep)
            throw std::runtime_error("bad length, steps or position");
        // Converted and checked before the shape exists, although they may not be needed in the
        // end.
        std::vector<Triangle_2> triangles;
        for (const auto& t : record.triangles)
        {
            for (const auto& p : t)
                if (!Finite(p.x, p.y))
                    throw std::runtime_error("triangle with a non-finite point");
            triangles.emplace_back(P2(t[0]), P2(t[1]), P2(t[2]));
        }
        for (const auto& set : record.loopSets)
            for (const auto& loop : set)
                if (!FiniteLoop(loop))
                    throw std::runtime_error("loop with a non-finite point");
        JovEntities::JovShapeExtrusion* shape = document->CreateNewShapeExtrusion(record.name, record.id, false);
        ShapeGuard guard(*document, shape);
        shape->SetLength(record.length);
        shape->SetMaterial(DES_Mat_2_JovMat(record.material));
        shape->SetNumberOfSteps(record.steps);
        shape->AddSegments(segments);
        shape->SetExtremitiesClosed(record.extremitiesClosed);
        for (const auto& set : record.loopSets)
        {
            // The shape takes the polygons over.
            std::vector<Polygon_2*> polygons;
            for (const auto& loop : set)
            {
                auto polygon = std::make_unique<Polygon_2>();
                for (const auto& v : loop.vertices)
                    polygon->push_back(Point_2(v.x, v.y));
                polygons.push_back(polygon.release());
            }
            shape->AddLoopSet(polygons);
        }
        // The triangles are only a fallback for closing the ends: as soon as the record has loop
        // sets, those are used and the triangles are ignored.
        if (record.loopSets.empty() && !triangles.empty())
            shape->CreateExtremityMeshFromTriangles(triangles);
        shape->SetPositionOffset(DES_PositionToJovPositionBaseOffset(record.offset));
        guard.Keep();
        AddShape(record.id, shape);
    });
}

void JovDesLoader::AddShapeRepetition(const deslib::DES_ShapeRepetition& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    // The inner shape must have been read already. This also keeps a repetition from containing
    // itself, since its own id is registered only after it is built.
    JovEntities::JovShape* inner = GetShapeById(record.innerShapeId);
    if (inner == nullptr)
        return;
    Guarded("Repetition shape", [&] {
        // The copies multiply over the three directions and through an inner repetition; every
        // user of the shape walks them all, so their total is held to the per-direction figure.
        uint64_t copies = 1;
        // Follows the chain of repetitions inside one another. An inner one of 10 copies repeated
        // 20 by 5 by 1 times comes to 1000, well below the limit.
        for (const auto* r = dynamic_cast<const JovEntities::JovShapeRepetition*>(inner); r != nullptr;
             r = dynamic_cast<const JovEntities::JovShapeRepetition*>(r->GetInnerShape()))
            copies *= r->GetNumberOfEquivalentShapes();
        for (int i = 0; i < 3; ++i)
        {
            if (!Finite(record.spacing[i], record.offsetVector[i]) || record.numbers[i] > kMaxRepetitionCopies)
                throw std::runtime_error("bad count, spacing or offset");
            // A count of 0 is taken as 1, so that it does not wipe out the product and hide a
            // large count in another direction. The total is tested after each direction, before
            // the next one multiplies it further.
            copies *= std::max<uint32_t>(record.numbers[i], 1);
            if (copies > kMaxRepetitionCopies)
                throw std::runtime_error("too many copies");
        }
        if (!Finite(record.fixedFoldingPercentage) || !FinitePosition(record.offset) || record.offsetDirection > 2)
            throw std::runtime_error("bad offset direction, folding percentage or position");
        JovEntities::JovShapeRepetition* shape = document->CreateNewShapeRepetition(record.name, record.id, false);
        ShapeGuard guard(*document, shape);
        for (unsigned int d = 0; d < 3; ++d)
            shape->SetNumberInDirection(d, record.numbers[d]);
        shape->SetSpacing(Vector_3(record.spacing[0], record.spacing[1], record.spacing[2]));
        shape->SetOffset(static_cast<int>(record.offsetDirection),
                         Vector_3(record.offsetVector[0], record.offsetVector[1], record.offsetVector[2]));
        shape->SetFixedFoldingPercentage(record.fixedFolding, record.fixedFoldingPercentage);
        shape->SetInnerShape(inner);
        shape->SetPositionOffset(DES_PositionToJovPositionBaseOffset(record.offset));
        guard.Keep();
        AddShape(record.id, shape);
    });
}

// Gives one more than the highest id in use, but at least 100: ids 0 and 3 give 100, and ids 0 and
// 120 give 121. It must be asked anew for each assembly, since nothing is reserved.
static unsigned int FreshAssemblyId(const JovEntities::JovFactory& document)
{
    unsigned int id = 100;
    for (const JovEntities::JovAssembly* a : document.GetAssemblies())
        if (a->GetId() >= id)
            id = a->GetId() + 1;
    return id;
}

// An assembly can be used like a shape through its wrapper. The wrapper is registered under the
// file id here, which lets later solids, composites and repetitions name it. Without a wrapper
// nothing is registered, and records naming the id are passed over.
void JovDesLoader::AddAssemblyShape(JovEntities::JovAssembly& assembly, const uint32_t& fileId,
                                    const deslib::DES_Position& offset)
{
    if (JovEntities::JovShapeAssembly* wrapper = assembly.GetShape())
    {
        wrapper->SetPositionOffset(DES_PositionToJovPositionBaseOffset(offset));
        AddShape(fileId, wrapper);
    }
}

void JovDesLoader::AddShapeComposite(const deslib::DES_ShapeComposite& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    Guarded("Composite shape", [&] {
        if (!FinitePosition(record.offset) || !Finite(record.fixedFoldingPercentage))
            throw std::runtime_error("non-finite position");
        // Each composite gets an assembly id of its own: a shared fixed id would make the second
        // composite resolve to the first one's assembly.
        JovEntities::JovAssembly* assembly =
            document->CreateNewAssembly(FreshAssemblyId(*document), record.id, record.name);
        for (const auto& item : record.items)
        {
            // Items naming an unknown shape, or with a bad position, are skipped without refusing
            // the composite. As its own id is registered only at the end, a composite does not
            // find itself here.
            JovEntities::JovShape* shape = GetShapeById(item.shapeId);
            if (shape == nullptr || !FinitePosition(item.position))
                continue;
            // Stored as a plain position, so a link in the record is not carried into the
            // composite.
            JovEntities::JovPosition position = DES_PositionToJovPosition(item.position);
            // Only status 2 is kept; every other value becomes 1.
            position.SetVisibilityStatus(item.position.visibility == 2
                                             ? static_cast<JovEntities::JovPosition::eVisibilityStatus>(2)
                                             : static_cast<JovEntities::JovPosition::eVisibilityStatus>(1));
            if (record.fixedFolding)
                position.SetFoldStatus(record.fixedFoldingPercentage);
            // A guard inside the guard: when a single item fails, the remaining ones are still
            // added.
            Guarded("Composite item", [&] {
                JovEntities::JovSolid* solid = assembly->CreateNewSolid(shape);
                solid->SetPosition(0, JovEntities::JovPositionLink(position));
            });
        }
        AddAssemblyShape(*assembly, record.id, record.offset);
    });
}

void JovDesLoader::AddShapeAssembly(const deslib::DES_ShapeAssembly& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    Guarded("Assembly shape", [&] {
        if (!FinitePosition(record.offset))
            throw std::runtime_error("non-finite position");
        // An assembly the document holds already is not made twice: two assemblies of one id
        // would resolve to the first one anyway.
        JovEntities::JovAssembly* assembly = nullptr;
        // Looked for by hand and not with GetAssemblyById, because here only an exact match of the
        // id will do.
        for (JovEntities::JovAssembly* a : document->GetAssemblies())
            if (a->GetId() == record.assemblyId)
                assembly = a;
        if (assembly == nullptr)
            assembly = document->CreateNewAssembly(record.assemblyId, record.shapeId, "");
        AddAssemblyShape(*assembly, record.shapeId, record.offset);
    });
}

void JovDesLoader::AddAssembly(const deslib::DES_Assembly& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    Guarded("Assembly", [&] {
        // Only the first assembly of a document is made here. With assemblies present the record
        // just names the one that its id leads to, and a null result is ignored.
        JovEntities::JovAssembly* assembly = document->GetAssemblies().empty()
                                                 ? document->CreateNewAssembly(record.id, 0, "")
                                                 : document->GetAssemblyById(record.id);
        if (assembly != nullptr)
            assembly->SetName(record.name);
    });
}

void JovDesLoader::AddSolid(const deslib::DES_Solid& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    // A solid whose shape was refused or not read is dropped without a log line; the shape's own
    // record has reported its failure if it was there.
    JovEntities::JovShape* shape = GetShapeById(record.shapeId);
    if (shape == nullptr)
        return;
    Guarded("Solid", [&] {
        // Steps count from 0 to kMaxStep, which makes one position more than the highest step.
        if (record.positions.size() > std::size_t(kMaxStep) + 1)
            throw std::runtime_error("more positions than steps");
        std::vector<JovEntities::JovPositionLink> positions;
        for (const auto& step : record.positions)
        {
            if (!FinitePosition(step.position))
                throw std::runtime_error("non-finite position");
            positions.push_back(DES_PositionToJovPosition(step.position));
        }
        // A design may bring solids without any assembly record before them; they then get an
        // assembly with id 0.
        if (document->GetAssemblies().empty())
            document->CreateNewAssembly(0, 0, "");
        const JovEntities::JovAssembly* first = document->GetAssemblyById(0);
        const std::size_t steps = first ? std::min<std::size_t>(first->GetNoAnimationSteps(), kMaxStep + 1) : 0;
        // Missing steps repeat the last known position with visibility 1 and fold status 1. Only a
        // solid that has no positions at all and is marked as not folded begins with 0: for three
        // steps it gets 0, 1, 1.
        while (positions.size() < steps)
        {
            JovEntities::JovPositionLink next = positions.empty() ? JovEntities::JovPositionLink() : positions.back();
            next.SetVisibilityStatus(static_cast<JovEntities::JovPosition::eVisibilityStatus>(1));
            next.SetFoldStatus(positions.empty() && record.folded == 0 ? 0.0 : 1.0);
            positions.push_back(next);
        }
        JovEntities::JovAssembly* assembly = document->GetAssemblyById(record.assemblyId);
        if (assembly == nullptr)
            throw std::runtime_error("no assembly");
        // Refused by the assembly when the shape shows this assembly: it would draw itself forever.
        JovEntities::JovSolid* solid = assembly->CreateNewSolid(shape, record.name, positions);
        // Registered only after the assembly has accepted the solid, so dimensions and links
        // cannot reach one that was refused.
        m_solids.emplace(record.solidId, solid);
    });
}

void JovDesLoader::AddDimension(const deslib::DES_Dimension& record)
{
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    // Both solids have to be read before the dimension. They are looked up by file id, and if
    // either is missing the dimension is left out.
    JovEntities::JovSolid* first = GetSolidById(record.points[0].solidId);
    JovEntities::JovSolid* second = GetSolidById(record.points[1].solidId);
    if (first == nullptr || second == nullptr)
        return;
    Guarded("Dimension", [&] {
        // Side, type and text type are cast to enums below, so numbers outside their ranges are
        // refused here.
        for (const auto& p : record.points)
            if (!Finite(p.coord[0], p.coord[1], p.coord[2]) || p.side < 0 || p.side > 2)
                throw std::runtime_error("bad point or side");
        if (record.type < 0 || record.type > 3 || record.textType < 0 || record.textType > 2 ||
            !Finite(record.textOffsetX, record.textOffsetY) || record.visibility.size() > std::size_t(kMaxStep) + 1)
            throw std::runtime_error("bad type, text type, offset or visibility");
        // The dimension goes to the assembly of its first solid; that of the second is not asked.
        JovEntities::JovAssembly* assembly = document->GetAssemblyById(first->GetAssemblyId());
        if (assembly == nullptr)
            throw std::runtime_error("no assembly");
        const auto& a = record.points[0];
        const auto& b = record.points[1];
        JovEntities::JovDimension* dimension = assembly->CreateNewDimension(
            static_cast<JovEntities::JovDimension::enuDimType>(record.type),
            static_cast<JovEntities::JovDimension::enuTextType>(record.textType), first, a.faceId,
            Point_3(a.coord[0], a.coord[1], a.coord[2]), static_cast<CGAL::eSide>(a.side), second, b.faceId,
            Point_3(b.coord[0], b.coord[1], b.coord[2]), static_cast<CGAL::eSide>(b.side),
            Vector_2(record.textOffsetX, record.textOffsetY));
        dimension->SetName(record.name);
        dimension->SetColor(record.colour);
        dimension->SetVisibility(record.visibility);
        dimension->ShowDecimals() = record.decimals > 0;
    });
}

void JovDesLoader::AddCameraPositions(const deslib::DES_CameraPositions& record)
{
    JovEntities::JovFactory* document = Document();
    // Points of view belong to an assembly, so this record has no effect unless the assembly is
    // already there.
    if (document == nullptr || document->GetAssemblies().empty())
        return;
    JovEntities::JovAssembly* assembly = document->GetAssemblyById(record.assemblyId);
    if (assembly == nullptr)
        return;
    for (const auto& [step, camera] : record.cameras)
    {
        bool finite = step >= 0 && step <= kMaxStep && Finite(camera.centreX, camera.centreY, camera.width);
        for (float r : camera.rotation)
            finite = finite && std::isfinite(r);
        // Four zeros are no rotation and are refused as in FinitePosition. A bad entry is left out
        // by itself and the other steps keep theirs.
        if (!finite ||
            (camera.rotation[0] == 0 && camera.rotation[1] == 0 && camera.rotation[2] == 0 && camera.rotation[3] == 0))
        {
            LogError("Point of view of step " + std::to_string(step) + " dropped");
            continue;
        }
        assembly->AddLookPosition(step, DES_CameraPositionToJovLookPosition(camera));
    }
}

void JovDesLoader::LoadImageStore(const deslib::DES_ImageStore& record)
{
    if (m_document == nullptr || m_document->GetImageStore() == nullptr)
        return;
    for (const deslib::DES_ImageStoreItem& item : record.items)
    {
        // An empty image is passed over without a message, unlike one whose pixels do not match
        // its size. Anything waiting for it ends up without a picture.
        if (item.width == 0 || item.height == 0)
            continue;
        if (!PixelsMatch(item.width, item.height, item.pixels.size()))
        {
            LogError("Image " + item.key + " dropped: its pixels do not fill its size");
            continue;
        }
        // Guarded for each image, so one that the store refuses does not cost the rest. Waiting
        // bitmaps and textures are not served here but in ResolveImages.
        Guarded("Image", [&] {
            m_document->GetImageStore()->LoadItemFromPixelBuffer(item.key, item.width, item.height, item.pixels.data());
        });
    }
}

// Reads the document without a null check, so it may be used only where one is known to exist.
// Null means that there is no store or that it gave no picture for the GUID.
const JovEntities::JovImage* JovDesLoader::Picture(const std::string& guid) const
{
    JovEntities::JovImageStore* store = m_document->GetImageStore();
    return store != nullptr ? store->GetByGuid(guid) : nullptr;
}

// A bitmap or edge whose picture never comes stays without one.
template <class Target>
bool JovDesLoader::Resolve(PendingPicture<Target>& pending, bool last) const
{
    // False means that the entry should go on waiting. With last set the result is always true,
    // and a target whose picture is missing is given null.
    const JovEntities::JovImage* image = Picture(pending.guid);
    if (image == nullptr && !last)
        return false;
    pending.target->SetImage(image);
    return true;
}

// All or nothing until the last call: items are added only when every picture is there, so that a
// wrapper is not filled in part and the same items are not added again on the next try.
bool JovDesLoader::Resolve(PendingItems& pending, bool last) const
{
    // Owns the pictures fetched so far. When one is missing, the early return frees the others,
    // and the final call fetches them afresh.
    std::vector<std::unique_ptr<const JovEntities::JovImage>> images;
    for (const deslib::DES_TextureItem& record : pending.items)
    {
        images.emplace_back(Picture(record.guid));
        if (images.back() == nullptr && !last)
            return false;
    }
    // An item whose picture never comes is dropped; the others keep the file's order.
    for (std::size_t i = 0; i < pending.items.size(); ++i)
    {
        if (images[i] == nullptr)
            continue;
        const deslib::DES_TextureItem& record = pending.items[i];
        auto item = std::make_unique<JovEntities::JovTextureItem>();
        item->SetPosition(P2(record.position), record.angle);
        item->SetInversed(record.mirroredX, record.mirroredY);
        item->SetDimensions(record.width, record.height);
        item->SetProportionFixed(record.fixedProportion);
        item->SetImage(images[i].release());
        pending.wrapper->AddTextureItem(item.release());
    }
    return true;
}

// Filled in at once when the store holds the picture already, else kept for later.
template <class Pending>
void JovDesLoader::Await(std::vector<Pending>& list, Pending pending)
{
    if (!Resolve(pending, false))
        list.push_back(std::move(pending));
}

// Moves the entries out, so the collection is used up afterwards. To be called only once the shape
// that owns the wrappers is kept.
void JovDesLoader::Await(PendingTextures& pending)
{
    for (PendingItems& items : pending.items)
        Await(m_pendingItems, std::move(items));
    for (PendingSingle& single : pending.singles)
        Await(m_pendingSingles, std::move(single));
}

void JovDesLoader::ResolveImages()
{
    // Once, at the end: looking again at every image store record would cost the square of a
    // damaged file's size.
    const auto resolve = [&](auto& list) {
        for (auto& pending : list)
            Resolve(pending, true);
        // Emptied, so that a further call would not fill the same targets a second time.
        list.clear();
    };
    resolve(m_pendingBitmaps);
    resolve(m_pendingSingles);
    resolve(m_pendingItems);
}

void JovDesLoader::Finish()
{
    if (m_document != nullptr)
        Complete();
}

void JovDesLoader::Complete()
{
    // Set before anything else, so that Load does not run this again after Finish did. The
    // renumbering below must happen only once: a second run would take the new solid ids for file
    // ids and join the wrong solids.
    m_completed = true;
    if (m_document == nullptr)
        return;
    // Pictures come first because bitmaps need them even when the document is only a
    // JovFactoryBase, for which the rest is skipped.
    ResolveImages();
    JovEntities::JovFactory* document = Document();
    if (document == nullptr)
        return;
    // The file's links name the file's solid ids; the solids were given new ones.
    for (const auto& [fileId, solid] : m_solids)
    {
        // Works on a copy of the positions and gives it back only if a link was changed.
        std::vector<JovEntities::JovPositionLink> positions = solid->GetStepPositions();
        bool changed = false;
        for (JovEntities::JovPositionLink& p : positions)
        {
            const JovEntities::JovLinkage* link = p.GetLink();
            if (link == nullptr)
                continue;
            // Solids with file ids 7 and 9 may have become 0 and 1 in the document, so both ends
            // are looked up and exchanged. A negative id turns into a large number in the cast;
            // the test below refuses it whatever the lookup found.
            JovEntities::JovSolid* attached = GetSolidById(static_cast<uint32_t>(link->GetAttachedSolidId()));
            JovEntities::JovSolid* base = GetSolidById(static_cast<uint32_t>(link->GetBaseSolidId()));
            if (link->GetAttachedSolidId() < 0 || link->GetBaseSolidId() < 0 || attached == nullptr || base == nullptr)
            {
                LogWarning("Link of solid " + solid->GetName() + " to a solid not in the file dropped");
                p.ClearLink();
            }
            else
                p.SetLink(static_cast<int>(attached->GetId()), static_cast<int>(base->GetId()),
                          link->GetAttachedFaceId(), link->GetBaseFaceId());
            changed = true;
        }
        if (changed)
            solid->SetPositions(positions);
    }
    // Every solid of an assembly answers for every step of it.
    for (JovEntities::JovAssembly* assembly : document->GetAssemblies())
    {
        // Runs after all solids are in, because a solid read late may have more steps than those
        // before it. The cap keeps the filling within kMaxStep + 1 positions.
        const std::size_t steps = std::min<std::size_t>(assembly->GetNoAnimationSteps(), kMaxStep + 1);
        for (JovEntities::JovSolid* solid : assembly->GetSolids())
        {
            std::vector<JovEntities::JovPositionLink> positions = solid->GetStepPositions();
            if (positions.size() >= steps)
                continue;
            // With 5 steps and 2 positions the second one is repeated three times, with visibility
            // 1 and fold status 1. A solid without positions is filled with default ones, and one
            // with enough has already been skipped.
            while (positions.size() < steps)
            {
                JovEntities::JovPositionLink next =
                    positions.empty() ? JovEntities::JovPositionLink() : positions.back();
                next.SetVisibilityStatus(static_cast<JovEntities::JovPosition::eVisibilityStatus>(1));
                next.SetFoldStatus(1.0);
                positions.push_back(next);
            }
            solid->SetPositions(positions);
        }
    }
}
} // namespace JovTools
