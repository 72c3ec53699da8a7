#include <SampleCarton/CartonSample.h>
#include <JovBasics/AngleMath.h>

#include <JovFactory/JovAssembly.h>
#include <JovFactory/JovFace.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovFold.h>
#include <JovFactory/JovLookPosition.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovPositionLink.h>
#include <JovFactory/JovSegment.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovSolid.h>

#include <JovTools/JovVisitorDesSerializer.h>
#include <JovTools/JovVisitorTopologyBuilder.h>

#include <JovMFCUtilities/JovImageStoreGdiplus.h>

#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <functional>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace SampleCarton
{
namespace
{
constexpr unsigned char kCut = 1;
constexpr unsigned char kCrease = 6;
constexpr double kDegree = JovBasics::AngleMath::kPi / 180.0;

enum PanelKind
{
    SIDE,
    GLUE_FLAP,
    BOTTOM_FLAP,
    TOP_FLAP
};

struct Panel
{
    PanelKind kind;
    std::vector<Point_2> outline; // counter-clockwise
};

// The panels in folding order from the anchored side panel outwards.
std::vector<Panel> Panels()
{
    using C = CartonSample;
    const double xs[5] = {0, C::A, C::A + C::B, 2 * C::A + C::B, 2 * C::A + 2 * C::B};
    std::vector<Panel> panels;
    for (int i = 0; i < 4; ++i)
        panels.push_back({SIDE, {{xs[i], 0}, {xs[i + 1], 0}, {xs[i + 1], C::H}, {xs[i], C::H}}});
    panels.push_back({GLUE_FLAP, {{-C::GLUE, 5}, {0, 0}, {0, C::H}, {-C::GLUE, C::H - 5}}});
    for (int i = 0; i < 4; ++i)
    {
        panels.push_back(
            {BOTTOM_FLAP,
             {{xs[i] + C::TAPER, -C::FLAP}, {xs[i + 1] - C::TAPER, -C::FLAP}, {xs[i + 1], 0}, {xs[i], 0}}});
        panels.push_back({TOP_FLAP,
                          {{xs[i], C::H},
                           {xs[i + 1], C::H},
                           {xs[i + 1] - C::TAPER, C::H + C::FLAP},
                           {xs[i] + C::TAPER, C::H + C::FLAP}}});
    }
    return panels;
}

bool Same(const Point_2& a, const Point_2& b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// The panel (other than self) that has the edge b -> a, -1 when none.
int SharedBy(const std::vector<Panel>& panels, std::size_t self, const Point_2& a, const Point_2& b)
{
    for (std::size_t p = 0; p < panels.size(); ++p)
    {
        if (p == self)
            continue;
        const auto& o = panels[p].outline;
        for (std::size_t i = 0; i < o.size(); ++i)
            if (Same(o[i], b) && Same(o[(i + 1) % o.size()], a))
                return static_cast<int>(p);
    }
    return -1;
}

// Every edge a -> b of every panel p, with the panel that shares it (-1 when none).
void ForEachEdge(const std::vector<Panel>& panels,
                 const std::function<void(std::size_t, const Point_2&, const Point_2&, int)>& action)
{
    for (std::size_t p = 0; p < panels.size(); ++p)
    {
        const auto& o = panels[p].outline;
        for (std::size_t i = 0; i < o.size(); ++i)
            action(p, o[i], o[(i + 1) % o.size()], SharedBy(panels, p, o[i], o[(i + 1) % o.size()]));
    }
}

Point_2 Centroid(const std::vector<Point_2>& outline)
{
    double x = 0, y = 0;
    for (const Point_2& p : outline)
    {
        x += p.x();
        y += p.y();
    }
    return Point_2(x / static_cast<double>(outline.size()), y / static_cast<double>(outline.size()));
}

// Whether segment runs a -> b or b -> a, within a thousandth of a millimetre.
bool OnHinge(const Segment_2& segment, const Point_2& a, const Point_2& b)
{
    const auto near = [](const Point_2& p, const Point_2& q) { return CGAL::squared_distance(p, q) < 1e-6; };
    return (near(segment.source(), a) && near(segment.target(), b)) ||
           (near(segment.source(), b) && near(segment.target(), a));
}

std::string ToText(const Point_2& p)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "(" << p.x() << ", " << p.y() << ")";
    return out.str();
}

// The fold steps of a panel's hinge: (step, angle) pairs.
std::vector<std::pair<int, double>> HingeSteps(PanelKind kind)
{
    const int closesAt = kind == TOP_FLAP ? 3 : kind == BOTTOM_FLAP ? 2 : 1;
    std::vector<std::pair<int, double>> steps;
    for (int s = 0; s <= CartonSample::STEPS; ++s)
        steps.emplace_back(s, s >= closesAt ? 90.0 : 0.0);
    return steps;
}
} // namespace

std::vector<DieLineStroke> CartonSample::DieLine()
{
    const std::vector<Panel> panels = Panels();
    std::vector<DieLineStroke> strokes;
    ForEachEdge(panels, [&](std::size_t p, const Point_2& a, const Point_2& b, int other) {
        // A shared edge is drawn once, by the earlier panel.
        if (other < 0 || static_cast<std::size_t>(other) > p)
            strokes.push_back({a.x(), a.y(), b.x(), b.y(), other >= 0 ? kCrease : kCut});
    });
    return strokes;
}

std::unique_ptr<JovEntities::JovFactory> CartonSample::BuildDieLineDocument()
{
    auto document = std::make_unique<JovEntities::JovFactory>();
    for (const DieLineStroke& s : DieLine())
        document->CreateNewSegment(s.type, nullptr, Point_2(s.x1, s.y1), Point_2(s.x2, s.y2));
    return document;
}

std::unique_ptr<JovEntities::JovFactory> CartonSample::BuildDocument()
{
    // The flat die-line stays in the design as its 2D drawing; the board is made from it as the
    // 3D program makes a user's: the topology builder turns its lines into faces and folds, and a
    // click inside the anchored side panel picks the blank.
    auto document = BuildDieLineDocument();
    const std::vector<Panel> panels = Panels();
    JovTools::JovVisitorTopologyBuilder builder(0.3, 0.5 * kDegree);
    builder.SetInitialReferential(JovEntities::JovShape::enuOffset(0));
    builder.SetAllowFaceLoopDetection(true);
    document->ProcessVisitor(&builder, JovEntities::JovFilter());
    const Point_2 click = Centroid(panels.front().outline);
    if (!builder.FindConnectedSetOfFaces(click))
        throw std::runtime_error("The carton's die-line gives no face under its base panel.");
    using Material = JovEntities::JovMaterial;
    builder.SetDefaultMaterials(Material(static_cast<Material::DefaultMaterial>(7)),
                                Material(static_cast<Material::DefaultMaterial>(4)),
                                Material(static_cast<Material::DefaultMaterial>(2)));
    builder.SetDefaultFoldPosition(THICKNESS, 0.5);
    JovEntities::JovShapeFoldable* board = builder.CreateShapeFoldable(1, 90.0, 0.0, "carton");
    if (board == nullptr)
        throw std::runtime_error("The carton's die-line gives no foldable board.");

    // Each hinge of the panel table names its fold by the fold's line; the board must have one
    // fold per hinge and no other, or the steps below would not close the box.
    std::vector<const JovEntities::JovFold*> matched;
    ForEachEdge(panels, [&](std::size_t p, const Point_2& a, const Point_2& b, int other) {
        if (other < 0 || static_cast<std::size_t>(other) > p)
            return;
        std::vector<JovEntities::JovFold*> onHinge;
        for (JovEntities::JovFold* fold : board->GetFolds())
            if (OnHinge(fold->ToSegment(), a, b))
                onHinge.push_back(fold);
        if (onHinge.size() != 1)
            throw std::runtime_error("The crease " + ToText(a) + " - " + ToText(b) + " gives " +
                                     std::to_string(onHinge.size()) + " folds of the board, not one.");
        JovEntities::JovFold* fold = onHinge.front();
        if (fold->HasFoldRule())
            throw std::runtime_error("The crease " + ToText(a) + " - " + ToText(b) + " carries a fold rule.");
        // The walk from the anchored face turns the outer panel about the fold's line run from
        // the inner panel's side; a positive angle folds the same way for every hinge when the
        // inner panel lies on the left of that line.
        const Point_2 inner = Centroid(panels[static_cast<std::size_t>(other)].outline);
        JovEntities::JovFace* innerFace = nullptr;
        for (JovEntities::JovFace* face : {fold->GetFace1(), fold->GetFace2()})
            if (face != nullptr && face->IsPointInside(inner))
                innerFace = face;
        if (innerFace == nullptr)
            throw std::runtime_error("The fold on the crease " + ToText(a) + " - " + ToText(b) +
                                     " does not join its panels.");
        const Point_2 start = fold->Pt0();
        const double sign =
            CGAL::orientation(start, start + fold->direction(innerFace), inner) == CGAL::LEFT_TURN ? 1.0 : -1.0;
        std::vector<std::pair<int, double>> steps = HingeSteps(panels[p].kind);
        for (auto& step : steps)
            step.second *= sign;
        fold->SetAngleSteps(steps, STEPS);
        matched.push_back(fold);
    });
    if (matched.size() != board->GetFolds().size())
        throw std::runtime_error("The board has " + std::to_string(board->GetFolds().size()) + " folds for " +
                                 std::to_string(matched.size()) + " creases of the carton.");
    if (board->GetAnchoredFace() == nullptr || !board->GetAnchoredFace()->IsPointInside(click))
        throw std::runtime_error("The board is not anchored at the carton's base panel.");

    // One position per step; the fold status runs with the steps.
    JovEntities::JovAssembly* assembly = document->GetAssemblyById(0);
    JovEntities::JovSolid* solid = assembly->GetSolids().front();
    std::vector<JovEntities::JovPositionLink> positions;
    for (int s = 0; s <= STEPS; ++s)
        positions.emplace_back(Aff_transformation_3(CGAL::IDENTITY), static_cast<double>(s) / STEPS);
    solid->SetPositions(positions);
    return document;
}

bool CartonSample::WritePrint(const std::string& path)
{
    // A band of colour per side panel and a frame, so that the folded box shows where each
    // panel went.
    QImage print(512, 256, QImage::Format_ARGB32);
    print.fill(QColor(245, 240, 225));
    QPainter painter(&print);
    const QColor bands[4] = {QColor(200, 60, 40), QColor(40, 110, 180), QColor(230, 170, 30), QColor(60, 150, 80)};
    for (int i = 0; i < 4; ++i)
        painter.fillRect(i * 128, 96, 128, 64, bands[i]);
    painter.setPen(QColor(30, 30, 30));
    painter.drawRect(4, 4, 503, 247);
    painter.end();
    return print.save(QString::fromStdString(path), "PNG");
}

bool CartonSample::ApplyPrint(JovEntities::JovFactory& document, const std::string& path)
{
    JovEntities::JovShapeFoldable* board = Board(document);
    if (board == nullptr)
        return false;
    if (document.GetImageStore() == nullptr)
        document.SetImageStore(new JovImageStoreGdiplus());
    JovEntities::JovTextureWrapperMulti* outside = board->GetTextureWrapper(CGAL::eSide::EXTERIOR);
    // The texture item takes the image's handle.
    const JovEntities::JovImage* image = outside ? document.GetImageStore()->LoadFromFile(path) : nullptr;
    if (image == nullptr)
        return false;
    outside->SetPixelSize(512, 512);
    outside->AddTextureItem(image);
    // The fill type sets the layout's origin and extent; the fit takes them, so it comes after.
    outside->SetTextureType(JovEntities::JovTextureWrapperBase::TEXTURE_FILL);
    if (JovEntities::JovTextureItem* item = outside->GetItemAtIndex(0))
        item->Autofit();
    return true;
}

bool CartonSample::StorePointOfView(JovEntities::JovFactory& document)
{
    JovEntities::JovAssembly* assembly = document.GetAssemblyById(0);
    if (assembly == nullptr)
        return false;
    // What the 3D view stores for its first step: a quarter of the view's width (here 240 mm,
    // the folded box with room around it), the point of the plane z = 0 it is centred on (the
    // middle of the base panel) and the turn of a three-quarter view from above.
    JovEntities::JovLookPosition look;
    look.width = 240.0 / 4;
    look.centre = Point_2(A / 2, H / 2);
    const _3dmath::unitquaternion tilt(-60.0 * kDegree, _3dmath::vector(1, 0, 0));
    _3dmath::unitquaternion turn(30.0 * kDegree, _3dmath::vector(0, 1, 0));
    turn *= tilt;
    look.rotation = turn;
    assembly->RemoveLookPosition(0);
    assembly->AddLookPosition(0, look);
    return true;
}

bool CartonSample::Save(const JovEntities::JovFactory& document, const std::string& path, std::string& error)
{
    return JovTools::JovVisitorDesSerializer::SaveDocument(document, path, error);
}

JovEntities::JovShapeFoldable* CartonSample::Board(JovEntities::JovFactory& document)
{
    JovEntities::JovAssembly* assembly = document.GetAssemblyById(0);
    if (assembly == nullptr || assembly->GetSolids().empty())
        return nullptr;
    return const_cast<JovEntities::JovShapeFoldable*>(
        dynamic_cast<const JovEntities::JovShapeFoldable*>(assembly->GetSolids().front()->GetShape()));
}
} // namespace SampleCarton
