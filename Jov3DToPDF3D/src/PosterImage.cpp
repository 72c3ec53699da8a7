/*
 * Draws a still picture of a scene on the CPU and works out where a camera must stand to see the
 * whole scene. RenderPoster turns models into world matrices, projects their vertices into sample
 * coordinates, fills depth-tested triangles in a Rasteriser and averages the samples into the
 * returned image. FitCamera walks the same models through the same matrices, so what it frames
 * matches what is drawn when both get the same pose. Matrices hold twelve numbers, three columns
 * of three followed by the translation.
 */
#include <Jov3DToPDF3D/PosterImage.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <PDF3D/PDF3DMaterial.h>
#include <PDF3D/PDF3DRigidAnimation.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PDF3DExport
{
namespace
{
// Limits the requested picture, not the sample buffers: with two samples per side, a 4096 pixel
// side becomes 8192 samples.
constexpr int kMaxSide = 4096;
// Drawn at this many samples per pixel side, then averaged: smooth edges without a GL context.
constexpr int kSamples = 2;
// Points closer to the camera than this (in model units) are not drawn.
constexpr double kNear = 1e-3;

typedef std::array<double, 3> Vec;

// A vertex after projection. Where depth is not beyond kNear, x and y are only placeholders, and
// the triangle must not be drawn.
struct Vertex
{
    double x, y;  // sample coordinates
    double depth; // distance along the view
    double shade; // light reaching the vertex, 0 to 1
    double u, v;  // texture coordinates
};

double Clamp01(double value) { return std::min(1.0, std::max(0.0, value)); }

// A colour buffer with a depth test. Fill has to come before the triangles because it overwrites
// every colour; triangles may then come in any order, as the nearest one wins; Reduce reads the
// result.
class Rasteriser
{
public:
    Rasteriser(int width, int height) : m_width(width), m_height(height)
    {
        m_colour.assign(static_cast<std::size_t>(width) * height * 3, 0.0);
        // Infinity lets the first triangle at a sample pass the depth test, whatever its distance.
        m_depth.assign(static_cast<std::size_t>(width) * height, std::numeric_limits<double>::infinity());
        m_hit.assign(static_cast<std::size_t>(width) * height, 0);
    }

    // The first three background values colour the top row and the last three the bottom row, with
    // a linear blend between. Depth and hit flags stay untouched, so the background never hides a
    // model or counts as covered.
    void Fill(const std::array<double, 6>& background)
    {
        for (int y = 0; y < m_height; ++y)
        {
            // Of three rows the middle one gets t = 0.5, an even mix; a single row takes the top
            // colour, which avoids dividing by zero.
            const double t = m_height > 1 ? static_cast<double>(y) / (m_height - 1) : 0.0;
            for (int x = 0; x < m_width; ++x)
                for (int c = 0; c < 3; ++c)
                    m_colour[Index(x, y) * 3 + c] = Clamp01(background[c] * (1 - t) + background[3 + c] * t);
        }
    }

    // One triangle; colour is the flat colour, or null with texture for a textured one.
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const std::array<double, 3>& colour,
                  const PDF3DTexture* texture)
    {
        // Twice the signed area. Dividing the weights by it cancels the sign, so both windings are
        // drawn. For a (0,0), b (4,0), c (0,4) it is 16, and the sample centre (0.5,0.5) gets
        // weights 12/16, 2/16 and 2/16, which add up to 1.
        const double area = Edge(a, b, c.x, c.y);
        // The negated test also turns away NaN, which a plain "less than" would let through.
        if (!(std::fabs(area) > 1e-12))
            return;
        // The bounding box is cut to the buffer, so a triangle wholly outside gives an empty loop
        // and Index never sees a bad coordinate.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const double px = x + 0.5, py = y + 0.5;
                double wa = Edge(b, c, px, py) / area;
                double wb = Edge(c, a, px, py) / area;
                double wc = Edge(a, b, px, py) / area;
                // A weight of exactly zero counts as inside, so triangles sharing an edge leave no
                // gap along it.
                if (wa < 0 || wb < 0 || wc < 0)
                    continue;
                // Perspective-correct weights: interpolate over 1 / depth.
                const double ia = wa / a.depth, ib = wb / b.depth, ic = wc / c.depth;
                // 1 / depth, unlike depth, varies linearly across the screen. Halfway between
                // depths 1 and 3 the sum is 0.5 + 0.1667, so the depth is 1.5 and the weights
                // become 0.75 and 0.25. The divisions rely on the caller passing only depths above
                // zero.
                const double sum = ia + ib + ic;
                const double depth = 1.0 / sum;
                const std::size_t at = Index(x, y);
                // At equal depth the triangle drawn first stays.
                if (!(depth < m_depth[at]))
                    continue;
                wa = ia / sum;
                wb = ib / sum;
                wc = ic / sum;
                m_depth[at] = depth;
                m_hit[at] = 1;
                const double shade = wa * a.shade + wb * b.shade + wc * c.shade;
                std::array<double, 3> base = colour;
                // The texture replaces the flat colour instead of tinting it.
                if (texture != nullptr)
                    base = Sample(*texture, wa * a.u + wb * b.u + wc * c.u, wa * a.v + wb * b.v + wc * c.v);
                for (int k = 0; k < 3; ++k)
                    m_colour[at * 3 + k] = Clamp01(base[k] * shade);
            }
    }

    // Averages each block of factor by factor samples into one pixel. The buffer sides should be
    // multiples of factor, since leftover samples are dropped.
    PosterImage Reduce(int factor) const
    {
        PosterImage image;
        image.width = m_width / factor;
        image.height = m_height / factor;
        image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
            {
                double sum[3] = {0, 0, 0};
                bool hit = false;
                for (int sy = 0; sy < factor; ++sy)
                    for (int sx = 0; sx < factor; ++sx)
                    {
                        const std::size_t at = Index(x * factor + sx, y * factor + sy);
                        hit = hit || m_hit[at] != 0;
                        for (int k = 0; k < 3; ++k)
                            sum[k] += m_colour[at * 3 + k];
                    }
                // One hit sample is enough to count the pixel as covered, even if the rest of its
                // block is background.
                if (hit)
                    ++image.covered;
                // Colours were clamped to 0..1 when stored, so the result fits a byte. One white
                // sample among three black ones gives 63.75, rounded to 64.
                for (int k = 0; k < 3; ++k)
                    image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3 + k] =
                        static_cast<uint8_t>(std::lround(255.0 * sum[k] / (factor * factor)));
            }
        return image;
    }

private:
    // Twice the signed area of the triangle a, b, (x, y): zero on the line through a and b, with
    // opposite signs on its two sides.
    static double Edge(const Vertex& a, const Vertex& b, double x, double y)
    {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    }

    // Takes the nearest texel without filtering; v = 0 is the first stored row. Missing or too
    // short pixel data gives mid grey instead of a read past the end.
    static std::array<double, 3> Sample(const PDF3DTexture& texture, double u, double v)
    {
        const std::vector<unsigned char>& pixels = texture.GetPixels();
        const int w = static_cast<int>(texture.GetWidth()), h = static_cast<int>(texture.GetHeight());
        const int n = texture.GetComponents();
        if (w == 0 || h == 0 || pixels.size() < static_cast<std::size_t>(w) * h * n)
            return {0.5, 0.5, 0.5};
        // Repeat outside 0..1, as the viewer's default wrap does.
        u -= std::floor(u);
        v -= std::floor(v);
        // The subtraction above can round up to exactly 1 for a tiny negative u, which would give
        // column w; the minimum keeps it on the last one.
        const int x = std::min(w - 1, static_cast<int>(u * w));
        const int y = std::min(h - 1, static_cast<int>(v * h));
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * w + x) * n];
        // With fewer than three components the first one serves as a grey level.
        if (n < 3)
            return {p[0] / 255.0, p[0] / 255.0, p[0] / 255.0};
        // Blue, green, red.
        return {p[2] / 255.0, p[1] / 255.0, p[0] / 255.0};
    }

    std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * m_width + x; }

    int m_width, m_height;
    // Three values per sample, red, green, blue, each from 0 to 1.
    std::vector<double> m_colour;
    std::vector<double> m_depth;
    // Set to 1 once a triangle has coloured the sample, which tells models from background in
    // Reduce.
    std::vector<uint8_t> m_hit;
};

// The key frame's transform as a matrix: the scale, the turn about its centre, then the translation.
PDF3DModel::Matrix KeyMatrix(const PDF3DNodeTransform& t)
{
    const Vec& axis = t.GetAxis();
    const double length = std::sqrt(axis[0] * axis[0] + axis[1] * axis[1] + axis[2] * axis[2]);
    // Starts as the identity, which remains the rotation when the axis has no length or the angle
    // is not finite.
    PDF3DModel::Matrix m{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    if (length > 0 && std::isfinite(length) && std::isfinite(t.GetAngle()))
    {
        // The axis is brought to unit length because the rotation formula needs it. A quarter turn
        // about z has c = 0 and s = 1, so the first column becomes (0, 1, 0) and x turns into y.
        const double x = axis[0] / length, y = axis[1] / length, z = axis[2] / length;
        const double c = std::cos(t.GetAngle()), s = std::sin(t.GetAngle()), k = 1 - c;
        // Columns of the rotation.
        m = {c + x * x * k,
             y * x * k + z * s,
             z * x * k - y * s,
             x * y * k - z * s,
             c + y * y * k,
             z * y * k + x * s,
             x * z * k + y * s,
             y * z * k - x * s,
             c + z * z * k,
             0,
             0,
             0};
    }
    Vec d = t.GetTranslation();
    if (t.HasCenterOfRotation())
    {
        // Adds o minus the rotated o, so that the turn leaves the centre in place. With o =
        // (1,0,0) and a quarter turn about z, the rotated o is (0,1,0) and the offset is (1,-1,0).
        const Vec& o = t.GetCenterOfRotation();
        for (int r = 0; r < 3; ++r)
            d[r] += o[r] - (m[r] * o[0] + m[3 + r] * o[1] + m[6 + r] * o[2]);
    }
    // Scaling the columns applies the scale before the turn. It must follow the centre's offset,
    // which needs the unscaled rotation.
    for (int column = 0; column < 3; ++column)
        for (int r = 0; r < 3; ++r)
            m[3 * column + r] *= t.GetScale()[column];
    m[9] = d[0];
    m[10] = d[1];
    m[11] = d[2];
    return m;
}

// Larger than any real frame number, so WorldMatrices cuts it down to each movement's last key
// frame.
constexpr std::size_t kLastFrame = std::numeric_limits<std::size_t>::max();

// Every model's matrix in the world, a moved model's own matrix replaced by its key frame of that
// number (its last one when it has fewer).
std::vector<PDF3DModel::Matrix> WorldMatrices(const PDF3DIntermediateScene& scene, const PDF3DRigidAnimation* pose,
                                              std::size_t frame = kLastFrame)
{
    std::vector<PDF3DModel::Matrix> local(scene.GetNoModels());
    for (std::size_t i = 0; i < local.size(); ++i)
        local[i] = scene.GetModel(static_cast<int>(i)).GetMatrix();
    if (pose != nullptr)
        for (const PDF3DRANodeMovementData& movement : pose->GetNodeMovements())
        {
            const int index = scene.FindModel(movement.GetName());
            // Movements that match no model or have no key frames leave the model's own matrix.
            // The emptiness test also protects size() - 1. Frame 5 of a movement with three key
            // frames uses index 2.
            if (index >= 0 && !movement.GetKeyFrames().empty())
                local[static_cast<std::size_t>(index)] = KeyMatrix(
                    movement.GetKeyFrames()[std::min(frame, movement.GetKeyFrames().size() - 1)].GetTransform());
        }
    // Parents come before their children.
    std::vector<PDF3DModel::Matrix> world(local.size());
    for (std::size_t i = 0; i < local.size(); ++i)
    {
        // A parent is used only if its index is lower, because world is filled in order and later
        // entries are not ready yet. Other models use their local matrix as it is.
        const int parent = scene.GetModel(static_cast<int>(i)).GetParentIndex();
        world[i] = parent >= 0 && static_cast<std::size_t>(parent) < i
                       ? PDF3DMultiply(world[static_cast<std::size_t>(parent)], local[i])
                       : local[i];
    }
    return world;
}

// With point false the translation is left out, as needed for directions such as normals.
Vec Apply(const PDF3DModel::Matrix& m, const double* p, bool point)
{
    Vec out;
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * p[0] + m[3 + r] * p[1] + m[6 + r] * p[2] + (point ? m[9 + r] : 0.0);
    return out;
}
} // namespace

// Returns a default PosterImage when a side is not positive or exceeds kMaxSide. Without a pose
// the models stand at their own matrices; with one, at their last key frames.
PosterImage RenderPoster(const PDF3DIntermediateScene& scene, const AnnotationView& view, int width, int height,
                         const std::array<double, 6>& background, const PDF3DRigidAnimation* pose)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return PosterImage();
    const int sw = width * kSamples, sh = height * kSamples;
    Rasteriser raster(sw, sh);
    raster.Fill(background);

    // The camera's axes are the matrix's columns: x to the right, y down, z along the view.
    const Matrix12& c2w = view.cameraToWorld;
    const Vec axes[3] = {{c2w[0], c2w[1], c2w[2]}, {c2w[3], c2w[4], c2w[5]}, {c2w[6], c2w[7], c2w[8]}};
    const Vec eye{c2w[9], c2w[10], c2w[11]};
    const double angle = std::clamp(view.viewAngle, 1.0, 179.0) * 3.14159265358979323846 / 180.0;
    // The distance, in samples, at which the smaller side spans the view angle. For 500 by 500
    // pixels and 90 degrees it is 500, so a point as far right as it is deep lands on x = 1000,
    // the right edge.
    const double focal = 0.5 * std::min(sw, sh) / std::tan(angle / 2);

    const std::vector<PDF3DModel::Matrix> worlds = WorldMatrices(scene, pose);
    for (std::size_t i = 0; i < scene.GetNoModels(); ++i)
    {
        const PDF3DModel& model = scene.GetModel(static_cast<int>(i));
        // Has to come before the loops below, which use the triangle indices without checking
        // their range.
        if (!model.HasGeometry() || !model.CheckGeometry().empty())
            continue;
        const PDF3DModel::Matrix& world = worlds[i];
        const std::vector<double>& positions = model.GetPositions();
        const std::vector<double>& normals = model.GetNormals();
        const std::vector<double>& uv = model.GetTextureCoordinates();
        const std::vector<int32_t>& uvIndex = model.GetTextureCoordinateIndices();
        // Texturing needs one coordinate index per vertex; otherwise the model falls back to its
        // flat colour.
        const bool textured =
            model.HasTexture() && !model.GetTexture().IsEmpty() && uvIndex.size() == model.GetNoVertices();
        std::array<double, 3> colour{0.8, 0.8, 0.8};
        if (model.GetMaterial() != nullptr)
        {
            const PDF3DMaterial::Colour& d = model.GetMaterial()->GetDiffuse();
            colour = {Clamp01(d[0]), Clamp01(d[1]), Clamp01(d[2])};
        }
        std::vector<Vertex> vertices(model.GetNoVertices());
        std::vector<bool> visible(vertices.size(), false);
        for (std::size_t v = 0; v < vertices.size(); ++v)
        {
            const Vec p = Apply(world, &positions[3 * v], true);
            const Vec rel{p[0] - eye[0], p[1] - eye[1], p[2] - eye[2]};
            double cam[3];
            for (int k = 0; k < 3; ++k)
                cam[k] = rel[0] * axes[k][0] + rel[1] * axes[k][1] + rel[2] * axes[k][2];
            Vertex& out = vertices[v];
            out.depth = cam[2];
            // Guards the division by depth below and later decides which triangles are drawn.
            visible[v] = cam[2] > kNear;
            out.x = visible[v] ? 0.5 * sw + focal * cam[0] / cam[2] : 0.0;
            out.y = visible[v] ? 0.5 * sh + focal * cam[1] / cam[2] : 0.0;
            // A lamp at the camera lights both sides alike.
            double shade = 0.85;
            // A vertex without a full normal keeps the fixed shade.
            if (normals.size() >= 3 * (v + 1))
            {
                const Vec n = Apply(world, &normals[3 * v], false);
                const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
                const double distance = std::sqrt(rel[0] * rel[0] + rel[1] * rel[1] + rel[2] * rel[2]);
                // The absolute cosine between normal and line of sight gives 1.0 face on, 0.675 at
                // 60 degrees and 0.35 edge on, so no surface turns black.
                if (length > 0 && distance > 0)
                    shade =
                        0.35 + 0.65 * std::fabs((n[0] * rel[0] + n[1] * rel[1] + n[2] * rel[2]) / (length * distance));
            }
            out.shade = shade;
            out.u = out.v = 0;
            if (textured)
            {
                const std::size_t t = static_cast<std::size_t>(uvIndex[v]);
                // An index beyond the coordinate list leaves u and v at zero.
                if (2 * t + 1 < uv.size())
                {
                    out.u = uv[2 * t];
                    out.v = uv[2 * t + 1];
                }
            }
        }
        const std::vector<int32_t>& triangles = model.GetTriangles();
        for (std::size_t t = 0; t + 2 < triangles.size(); t += 3)
        {
            const std::size_t a = static_cast<std::size_t>(triangles[t]),
                              b = static_cast<std::size_t>(triangles[t + 1]),
                              c = static_cast<std::size_t>(triangles[t + 2]);
            // A triangle reaching behind the camera is left out rather than clipped.
            if (!visible[a] || !visible[b] || !visible[c])
                continue;
            raster.Triangle(vertices[a], vertices[b], vertices[c], colour, textured ? &model.GetTexture() : nullptr);
        }
    }
    return raster.Reduce(kSamples);
}

// Finds the camera position for a given direction in two passes over the points: the first
// measures their box, the second the distance needed. Returns false, leaving camera untouched,
// when there is no point to frame.
bool FitCamera(const PDF3DIntermediateScene& scene, const PDF3DRigidAnimation* pose, bool lastFrameOnly,
               const std::array<double, 3>& look, const std::array<double, 3>& up, double viewAngle, double width,
               double height, FittedCamera& camera)
{
    // The eye is at the origin because only the directions are needed here; the position is the
    // result.
    const Matrix12 c2w = CameraToWorld({0, 0, 0}, look, up);
    const Vec axes[3] = {{c2w[0], c2w[1], c2w[2]}, {c2w[3], c2w[4], c2w[5]}, {c2w[6], c2w[7], c2w[8]}};
    // The longest movement sets the number of frames; shorter ones hold their last key frame.
    std::size_t frames = 0;
    if (pose != nullptr)
        for (const PDF3DRANodeMovementData& movement : pose->GetNodeMovements())
            frames = std::max(frames, movement.GetKeyFrames().size());
    // Every point of every model at every pose that counts, in the camera's axes.
    const auto visit = [&](const auto& seen) {
        const auto take = [&](const std::vector<PDF3DModel::Matrix>& worlds) {
            for (std::size_t i = 0; i < scene.GetNoModels(); ++i)
            {
                const PDF3DModel& model = scene.GetModel(static_cast<int>(i));
                if (!model.HasGeometry() || !model.CheckGeometry().empty())
                    continue;
                const std::vector<double>& positions = model.GetPositions();
                for (std::size_t v = 0; v + 2 < positions.size(); v += 3)
                {
                    const Vec p = Apply(worlds[i], &positions[v], true);
                    Vec along;
                    for (std::size_t k = 0; k < 3; ++k)
                        along[k] = p[0] * axes[k][0] + p[1] * axes[k][1] + p[2] * axes[k][2];
                    seen(along);
                }
            }
        };
        // When all frames count, the models' own matrices are included alongside the key frames.
        if (pose == nullptr || !lastFrameOnly)
            take(WorldMatrices(scene, nullptr));
        if (pose != nullptr && lastFrameOnly)
            take(WorldMatrices(scene, pose));
        for (std::size_t frame = 0; pose != nullptr && !lastFrameOnly && frame < frames; ++frame)
            take(WorldMatrices(scene, pose, frame));
    };
    // The box in the camera's axes: tighter than the world's box seen at a slant.
    double low[3], high[3];
    // The box starts inside out, so low stays above high if no point arrives, which the test after
    // the first pass relies on.
    for (int k = 0; k < 3; ++k)
    {
        low[k] = std::numeric_limits<double>::max();
        high[k] = -std::numeric_limits<double>::max();
    }
    visit([&](const Vec& p) {
        for (std::size_t k = 0; k < 3; ++k)
        {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    });
    if (!(low[0] <= high[0]) || !std::isfinite(low[0]) || !std::isfinite(high[0]))
        return false;

    // The smaller side spans the angle. Each point, seen from the camera on the box's axis, lies
    // inside the view with 2 % to spare: the model fills the view, not the box's corners, which
    // a slanted view leaves empty.
    constexpr double kMargin = 1.02;
    const double angle = std::clamp(viewAngle, 1.0, 179.0) * 3.14159265358979323846 / 180.0;
    const double side = std::min(width, height);
    // Half the view's width and height at distance 1. For 500 by 464 and 90 degrees these are
    // about 1.078 and 1.
    const double slopes[2] = {std::tan(angle / 2) * std::max(width, 1e-9) / side,
                              std::tan(angle / 2) * std::max(height, 1e-9) / side};
    const double mid[3] = {0.5 * (low[0] + high[0]), 0.5 * (low[1] + high[1]), 0.5 * (low[2] + high[2])};
    const double halfDepth = 0.5 * (high[2] - low[2]);
    // A model without extent across the view still keeps the camera outside it.
    double distance = halfDepth + 1.0;
    visit([&](const Vec& p) {
        // Solves for the distance at which the point's sideways offset, with margin, just fits the
        // view at its depth. An offset of 2 with slope 1, on a point 1 nearer than the middle,
        // needs 2.04 + 1 = 3.04. The largest demand wins.
        for (std::size_t k = 0; k < 2; ++k)
            distance = std::max(distance, kMargin * std::fabs(p[k] - mid[k]) / slopes[k] - (p[2] - mid[2]));
    });
    for (int r = 0; r < 3; ++r)
    {
        // Turns the box's middle back into world coordinates by summing along the axes; the camera
        // then steps back from it against the view direction.
        double centre = 0.0;
        for (int k = 0; k < 3; ++k)
            centre += mid[k] * axes[k][r];
        camera.centre[static_cast<std::size_t>(r)] = centre;
        camera.position[static_cast<std::size_t>(r)] = centre - distance * axes[2][r];
    }
    return true;
}

// Two opposite corners, x and y of each. The animated view gives up 36 units at the low y end,
// leaving 500 by 464.
std::array<double, 4> ViewRectangle(bool animated)
{
    return animated ? std::array<double, 4>{0, 36, 500, 500} : std::array<double, 4>{0, 0, 500, 500};
}

// Frames only the last key frames, the same pose RenderPoster draws, using the default view angle
// of AnnotationView and the proportions of ViewRectangle. The animated flag must therefore match
// the rectangle actually shown.
bool FitPosterCamera(const PDF3DIntermediateScene& scene, const PDF3DRigidAnimation& pose, bool animated,
                     const std::array<double, 3>& look, const std::array<double, 3>& up, FittedCamera& camera)
{
    const std::array<double, 4> view = ViewRectangle(animated);
    return FitCamera(scene, &pose, true, look, up, AnnotationView().viewAngle, view[2] - view[0], view[3] - view[1],
                     camera);
}
} // namespace PDF3DExport
