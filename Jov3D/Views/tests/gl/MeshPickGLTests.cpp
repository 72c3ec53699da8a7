// The renderer's mesh calls draw a whole mesh as one batch; a pick through them must name what a
// pick through one batch per face names. The oracle below is the per-face drawing they replaced.
#include <Jov3DViews/Jov3DView.h>
#include <Jov3DViews/JovGraphicsOpenGL.h>
#include <Jov3DViews/JovStateManager3D.h>

#include <JovFactory/JovAssetFace.h>

#include <QApplication>

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace
{
using G = JovEntities::JovGraphics;

enum class Call
{
    SolidMesh,   // DrawMeshSolid, shaded
    OutlineMesh, // DrawMeshSolid in wireframe: each triangle's edges
    Wireframe    // DrawMeshWireframe: each polygon's loop
};

// The indices of a face refer to points, and normals runs parallel to points: index i names the
// position and the normal of the same corner. Both have to grow together.
struct Mesh
{
    std::vector<JovEntities::JovAssetFace> faces;
    std::vector<Point_3> points;
    std::vector<Vector_3> normals;
};

void Vertex(const Point_3& p) { glVertex3d(p.x(), p.y(), p.z()); }

// One batch per face, as the renderer drew meshes before.
void DrawPerFace(const Mesh& mesh, Call call)
{
    for (const JovEntities::JovAssetFace& face : mesh.faces)
    {
        const uint32_t count = face.GetCount();
        // Fewer than three indices make no triangle; skipping them here sets what the batched
        // calls have to match.
        if (count < 3)
            continue;
        const uint32_t* index = face.GetIndices();
        if (call == Call::SolidMesh)
        {
            glBegin(GL_TRIANGLES);
            // Takes the first three indices whatever the count, so a quad contributes one triangle
            // in this mode.
            for (int c = 0; c < 3; ++c)
            {
                const Vector_3& n = mesh.normals[index[c]];
                glNormal3d(n.x(), n.y(), n.z());
                Vertex(mesh.points[index[c]]);
            }
            glEnd();
            continue;
        }
        // For a quad with corners 0, 1, 2, 3 the outline gives 0-1, 1-2, 2-0, while the wireframe
        // gives 0-1, 1-2, 2-3, 3-0. The modulus below closes the loop in both cases.
        const uint32_t loop = call == Call::OutlineMesh ? 3 : count;
        glBegin(GL_LINES);
        for (uint32_t c = 0; c < loop; ++c)
        {
            Vertex(mesh.points[index[c]]);
            Vertex(mesh.points[index[(c + 1) % loop]]);
        }
        glEnd();
    }
}

// Seeded meshes under their own names, overlapping in depth over a 100 x 100 square: triangles
// and quads, thin slivers, and faces of fewer than three indices that draw nothing.
class MeshView : public CJov3DView
{
public:
    explicit MeshView(unsigned seed) : CJov3DView(nullptr)
    {
        // A fixed seed repeats the same meshes on a given standard library, so a failure can be
        // replayed from the seed in its message.
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> xy(-50, 50), z(0, 40), spread(1, 30);
        std::uniform_int_distribution<int> kind(0, 9);
        for (int m = 0; m < 6; ++m)
        {
            Mesh mesh;
            for (int f = 0; f < 150; ++f)
            {
                const int k = kind(random);
                // Of the ten equally likely kinds, 0 gives two indices, 1 and 2 give a quad, and 3
                // to 9 a triangle. Kind 9 is also flat in z, as its corners take no random height.
                const uint32_t count = k == 0 ? 2 : (k < 3 ? 4 : 3);
                const double cx = xy(random), cy = xy(random), cz = z(random), r = spread(random);
                std::vector<uint32_t> index;
                for (uint32_t c = 0; c < count; ++c)
                {
                    // Taken before the point is appended, so the current size is the index the new
                    // point will get. No point is shared between faces.
                    index.push_back(static_cast<uint32_t>(mesh.points.size()));
                    // Corners lie 2.1 radians apart on a circle of radius r, turned by f from face
                    // to face. A quad's fourth corner, at 6.3 radians, comes round almost onto its
                    // first in x and y.
                    mesh.points.emplace_back(cx + r * std::cos(c * 2.1 + f), cy + r * std::sin(c * 2.1 + f),
                                             cz + (k == 9 ? 0.0 : z(random) / 4));
                    mesh.normals.emplace_back(0, 0, 1);
                }
                mesh.faces.emplace_back(count, index.data());
            }
            meshes.push_back(std::move(mesh));
        }
    }
    // Fixed bounds that hold all the points: centres reach 50 and radii 30, giving 80 in x and y,
    // and heights stay within 40 + 10, under 60. Bits 0, 1 and 2 of i choose x, y and z, so i = 5
    // is (80, -80, 60). Wider random ranges need a wider box.
    bool Bbox(double corners[8][3]) override
    {
        for (int i = 0; i < 8; ++i)
        {
            corners[i][0] = (i & 1) ? 80 : -80;
            corners[i][1] = (i & 2) ? 80 : -80;
            corners[i][2] = (i & 4) ? 60 : 0;
        }
        return true;
    }
    void DrawModel(CJovGraphicsOpenGL* renderer) override
    {
        // Saved and put back at the end, so that one draw does not change the mode the next one
        // starts with.
        const G::enuDrawingMode mode = renderer->GetDrawingMode();
        renderer->SetDrawingMode(call == Call::OutlineMesh ? G::Mode3DWireframe : G::Mode3DSolid);
        for (size_t m = 0; m < meshes.size(); ++m)
        {
            const Mesh& mesh = meshes[m];
            // Names run from 1 to 6 and are pushed the same way for both kinds of drawing, so a
            // difference in the picked names comes from the mesh calls. Popping after each mesh
            // keeps the names from nesting.
            renderer->PushName(static_cast<int>(m + 1));
            if (perFace)
                DrawPerFace(mesh, call);
            else if (call == Call::Wireframe)
                renderer->DrawMeshWireframe(static_cast<unsigned int>(mesh.faces.size()), mesh.faces.data(),
                                            mesh.points.data());
            else
                renderer->DrawMeshSolid(static_cast<unsigned int>(mesh.faces.size()), mesh.faces.data(),
                                        mesh.points.data(), mesh.normals.data(), false);
            renderer->PopName();
        }
        renderer->SetDrawingMode(mode);
    }
    JovStateManager3D* CreateStateManager() override { return new JovStateManager3D(); }

    std::vector<Mesh> meshes;
    // This and perFace are read anew on each draw, so the test can switch the drawing between two
    // picks on one view and keep the meshes and the camera unchanged.
    Call call = Call::SolidMesh;
    bool perFace = false;
};

struct PickResult
{
    bool found;
    std::vector<unsigned int> names;
    // Names are compared even when nothing was found, so both ways must also leave the same names
    // behind after a miss.
    bool operator==(const PickResult& other) const { return found == other.found && names == other.names; }
};
} // namespace

TEST(MeshPick, APickThroughTheBatchedMeshCallsNamesWhatThePerFaceDrawingNames)
{
    const struct
    {
        const char* name;
        Call call;
    } cases[] = {{"shaded mesh", Call::SolidMesh},
                 {"mesh outlined in wireframe", Call::OutlineMesh},
                 {"polygon loops", Call::Wireframe}};
    for (const unsigned seed : {1u, 17u, 4242u})
        for (const auto& c : cases)
        {
            MeshView view(seed);
            view.call = c.call;
            view.resize(240, 200);
            view.OnInitialUpdate();
            view.show();
            // Lets the shown window be set up before the camera is fitted and picks are made.
            QApplication::processEvents();
            view.FitWidthCenter();
            // Tilted, so that depth orders the meshes differently across the view.
            view.GetTrackBall().StartDrag(120, 100);
            // The drag covers 30 pixels in each direction from where it started, which tilts the
            // view about both screen axes.
            view.GetTrackBall().MouseMove(150, 130);
            view.GetTrackBall().MouseUp();
            (void)view.grabFramebuffer();
            std::set<unsigned int> picked;
            // Counts both depths apart: 22 rows by 27 columns by 2 make 1188 picks per view at
            // most.
            int hits = 0;
            for (int y = 4; y < 200; y += 9)
                for (int x = 4; x < 240; x += 9)
                    for (const int depth : {-1, 1})
                    {
                        PickResult results[2];
                        // Slot 0 holds the batched drawing and slot 1 the per-face one, both
                        // picked at the same point and depth.
                        for (int perFace = 0; perFace < 2; ++perFace)
                        {
                            view.perFace = perFace == 1;
                            results[perFace].found = view.Pick(2, QPoint(x, y), depth, results[perFace].names);
                        }
                        // Stops the whole test at the first mismatch, which also avoids a flood of
                        // messages from the neighbouring points.
                        ASSERT_EQ(results[0], results[1]) << c.name << ", seed " << seed << " at " << x << ", " << y;
                        if (results[0].found)
                        {
                            ++hits;
                            // The last name is that of the mesh, the innermost one pushed while
                            // drawing.
                            picked.insert(results[0].names.back());
                        }
                    }
            // The comparison means something: most points hit, and every mesh is nearest somewhere.
            EXPECT_GT(hits, 300) << c.name << ", seed " << seed;
            // Six is the number of meshes that MeshView builds; the two have to change together.
            EXPECT_EQ(picked.size(), 6u) << c.name << ", seed " << seed;
        }
}
