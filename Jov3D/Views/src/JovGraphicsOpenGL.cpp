/*
 * Draws the model with OpenGL's fixed pipeline: meshes, lines, text, materials, textures, shadows
 * and the names used for picking. Callers first set the state through SetMaterial, SetPen or
 * StartShadow and then send geometry, which can be recorded in a display list held by a cache
 * object. Matrix and name pushes are counted, and the destructor logs a count that has not
 * returned to zero. Textures are uploaded on first use and registered per renderer in their
 * wrapper, from where ReleaseTextures takes them back. The calls expect a current GL context.
 */
#include <Jov3DViews/JovGraphicsOpenGL.h>

#include <Jov3DViews/GLEnabledView.h>

#include "SquareTexture.h"

#include <JovBasics/JovMesh3D.h>
#include <JovBasics/TransformationHelpers.h>
#include <JovFactory/JovAssetFace.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovPosition.h>
#include <JovFactory/JovTextureWrapperBase.h>
#include <JovMFCUtilities/JovTextureWrapperMultiGdiplus.h>
#include <JovMFCUtilities/JovTextureWrapperSingleGdiplus.h>

#include <Journal/CGlobalLog.h>

#include <QImage>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <memory>

#ifndef GL_BGRA
// The gl.h of the Windows SDK stops at OpenGL 1.1 and does not define this name.
#define GL_BGRA 0x80E1
#endif

int CJovCacheOpenGL::_liveCount = 0;

// glGenLists needs a current context and returns 0 when it fails. The other methods test for 0, so
// such a cache records and draws nothing instead of raising GL errors.
CJovCacheOpenGL::CJovCacheOpenGL(CGLEnabledView* view) : _pView(view), _list(glGenLists(1)) { ++_liveCount; }

CJovCacheOpenGL::~CJovCacheOpenGL()
{
    if (_list != 0)
    {
        // List names belong to a context. With another view's context current, the delete would
        // hit whatever list has the same number there.
        if (_pView != nullptr)
            _pView->MakeCurrentGL();
        glDeleteLists(_list, 1);
    }
    --_liveCount;
}

void CJovCacheOpenGL::BeginList()
{
    // GL_COMPILE records without drawing, so nothing appears until CallList. Lists cannot be
    // nested: EndList must come before another BeginList.
    if (_list != 0)
        glNewList(_list, GL_COMPILE);
}

void CJovCacheOpenGL::EndList()
{
    if (_list != 0)
        glEndList();
}

void CJovCacheOpenGL::CallList()
{
    if (_list != 0)
        glCallList(_list);
}

namespace
{
const char* const kSource = "JovGraphicsOpenGL";

void Vertex(const Point_3& p) { glVertex3d(CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z())); }

// A sign of -1 turns the normal round for meshes drawn with reversed normals; the vertex order
// stays as it is.
void Normal(const Vector_3& n, double sign = 1.0)
{
    glNormal3d(sign * CGAL::to_double(n.x()), sign * CGAL::to_double(n.y()), sign * CGAL::to_double(n.z()));
}

void TexCoord(const Point_2& t) { glTexCoord2d(CGAL::to_double(t.x()), CGAL::to_double(t.y())); }

// A triangle's three edges, inside a GL_LINES batch.
void OutlineVertices(const Point_3& a, const Point_3& b, const Point_3& c)
{
    // GL_LINES takes its vertices in pairs, so three edges need six vertices: ab, bc, ca.
    Vertex(a);
    Vertex(b);
    Vertex(b);
    Vertex(c);
    Vertex(c);
    Vertex(a);
}

void Outline(const Point_3& a, const Point_3& b, const Point_3& c)
{
    glBegin(GL_LINES);
    OutlineVertices(a, b, c);
    glEnd();
}

// Red sits in the lowest byte, then green, then blue. 0xFF8000 therefore gives red 0, green 128 /
// 256 = 0.5 and blue 255 / 256, just under 1.
void ColourFromBytes(unsigned long colour, float alpha)
{
    glColor4f((colour & 0xFF) / 256.0f, ((colour >> 8) & 0xFF) / 256.0f, ((colour >> 16) & 0xFF) / 256.0f, alpha);
}

void Ring(int name, float r, float g, float b, double radius, int plane)
{
    // Pushed straight to GL and popped below, so the renderer's own name stack and level counter
    // do not see the rings.
    glPushName(name);
    glColor3f(r, g, b);
    glBegin(GL_LINE_STRIP);
    // The step is 360 / 99 degrees: point 99 falls on point 0 and closes the ring, and point 100
    // runs over the first segment again. Plane 0 leaves x at zero, 1 leaves y, and other values
    // leave z.
    const double step = 3.6363636363636362 * M_PI / 180.0;
    for (int i = 0; i <= 100; ++i)
    {
        const double c = radius * std::cos(i * step);
        const double s = radius * std::sin(i * step);
        if (plane == 0)
            glVertex3d(0, c, s);
        else if (plane == 1)
            glVertex3d(c, 0, s);
        else
            glVertex3d(c, s, 0);
    }
    glEnd();
    glPopName();
}

// The wrapper's picture as 32-bit pixels, bytes B, G, R, A; null without one.
std::unique_ptr<QImage> TempBitmap(const JovEntities::JovTextureWrapperBase* texture)
{
    if (const auto* multi = dynamic_cast<const JovTextureWrapperMultiGdiplus*>(texture))
        return std::unique_ptr<QImage>(multi->GetTempBitmap(false, false));
    if (const auto* single = dynamic_cast<const JovTextureWrapperSingleGdiplus*>(texture))
        return std::unique_ptr<QImage>(single->GetTempBitmap(false, false));
    return nullptr;
}
} // namespace

CJovGraphicsOpenGL::CJovGraphicsOpenGL() = default;

CJovGraphicsOpenGL::~CJovGraphicsOpenGL()
{
    // A positive level means a push without its pop, a negative one a pop too many. It is only
    // logged, since the matrices can no longer be repaired here.
    if (_matrixLevel != 0)
        Journal::CGlobalLog::writeLog(kSource, __LINE__, "CJovGraphicsOpenGL::~CJovGraphicsOpenGL", nsCLog::ERROR,
                                      "======> _matrixLevel != 0");
    if (_nameLevel != 0)
        Journal::CGlobalLog::writeLog(kSource, __LINE__, "CJovGraphicsOpenGL::~CJovGraphicsOpenGL", nsCLog::ERROR,
                                      "======> _nameLevel != 0");
    // The base destructor then deletes the caches; the context stays current for them.
    if (_pView != nullptr)
        _pView->MakeCurrentGL();
    ReleaseTextures();
}

// Takes back the ids registered for this renderer only; other renderers showing the same texture
// keep theirs. The context must be current already. Without a view there is none to delete from,
// but the shared counter still goes down.
void CJovGraphicsOpenGL::ReleaseTextures()
{
    for (const unsigned int name : JovEntities::JovTextureWrapperBase::TakeTextureIds(this))
    {
        if (_pView != nullptr)
            glDeleteTextures(1, &name);
        --JovEntities::JovTextureWrapperBase::_textureCounter;
    }
}

void CJovGraphicsOpenGL::OnTimerTick()
{
    if (_pView != nullptr)
        _pView->update();
}

void CJovGraphicsOpenGL::PushTransformation(const Aff_transformation_3& transformation)
{
    double m[16];
    JovBasics::TransformationHelpers::ComputeGLMatrix(transformation, m);
    // Set explicitly so that the push lands on the modelview stack. PopTransformation does not set
    // the mode, so code in between has to leave modelview selected.
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    ++_matrixLevel;
    // Multiplies onto the current matrix, so nested transformations work in the frame of the one
    // outside them.
    glMultMatrixd(m);
}

void CJovGraphicsOpenGL::PopTransformation()
{
    glPopMatrix();
    --_matrixLevel;
}

void CJovGraphicsOpenGL::DrawBoundingBox3D(const unsigned long& colour, const Bbox_3& box, const bool& withSizes)
{
    if (_pView != nullptr && IsBoundingBoxShown())
        _pView->DrawBoundingBox(colour, box, withSizes);
}

void CJovGraphicsOpenGL::DrawTrihedron(const double& size, const JovEntities::JovPosition& position)
{
    // Drawn when there is a view or the trihedron is asked for.
    if (_pView == nullptr && !IsTrihedronShown())
        return;
    double m[16];
    position.getOpenGlArray(m);
    glPushMatrix();
    ++_matrixLevel;
    glMultMatrixd(m);
    DrawTrihedron(size);
    glPopMatrix();
    --_matrixLevel;
}

void CJovGraphicsOpenGL::DrawTrihedron(const double& size)
{
    const float s = static_cast<float>(size);
    // Saves the lighting switch, which is turned off so that the axes keep their plain colours.
    // Line width is not in this group and is put back by hand at the end.
    glPushAttrib(GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    // Ends just short of 1, which brings the lines slightly nearer than surfaces drawn over the
    // full range; an axis lying in a face stays visible.
    glDepthRange(0, 0.999999);
    glLineWidth(1);
    glColor3f(1.0f, 0.75f, 0.75f);
    glBegin(GL_LINES);
    glVertex3d(-size, 0, 0);
    glVertex3d(size, 0, 0);
    glEnd();
    // The label needs glRasterPos, which is not allowed between glBegin and glEnd, so each axis
    // has a batch of its own.
    DrawTextAt(s, 0, 0, "X");
    glBegin(GL_LINES);
    glVertex3d(0, -size, 0);
    glVertex3d(0, size, 0);
    glEnd();
    DrawTextAt(0, s, 0, "Y");
    glBegin(GL_LINES);
    glVertex3d(0, 0, -size);
    glVertex3d(0, 0, size);
    glEnd();
    DrawTextAt(0, 0, s, "Z");
    glLineWidth(1);
    glPopAttrib();
}

// Draws the handles for moving and turning: three axes and three rings, each under its own pick
// name. Only the position's point is used, so the handles keep to the surrounding axes however the
// position is rotated.
void CJovGraphicsOpenGL::DrawAlignedTrihedron(const double& size, const JovEntities::JovPosition& position)
{
    const float s = static_cast<float>(size);
    const int handle = GetHighlightHandle();
    // Gives 1 for the highlighted part and 0 for the others. It fills the two colour components
    // that are not the part's own, so the X axis is red (1, 0, 0) normally and white (1, 1, 1)
    // when the handle is 0.
    auto h = [handle](int part) { return handle == part ? 1.0f : 0.0f; };
    glPushMatrix();
    ++_matrixLevel;
    const Point_3& p = position.Point();
    glTranslated(CGAL::to_double(p.x()), CGAL::to_double(p.y()), CGAL::to_double(p.z()));
    glPushAttrib(GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glDepthRange(0, 0.999999);
    glLineWidth(2);
    const struct
    {
        // Pick names are the handle number plus 1000: axes 1000 to 1002, rings 1003 to 1005. Code
        // that reads a pick relies on these numbers, and the same order serves h().
        int name;
        float x, y, z;
        const char* letter;
    } axes[3] = {{1000, s, 0, 0, "X"}, {1001, 0, s, 0, "Y"}, {1002, 0, 0, s, "Z"}};
    for (int i = 0; i < 3; ++i)
    {
        PushName(axes[i].name);
        glColor3f(i == 0 ? 1.0f : h(i), i == 1 ? 1.0f : h(i), i == 2 ? 1.0f : h(i));
        glBegin(GL_LINES);
        glVertex3f(0, 0, 0);
        glVertex3f(axes[i].x, axes[i].y, axes[i].z);
        glEnd();
        DrawTextAt(axes[i].x, axes[i].y, axes[i].z, axes[i].letter);
        PopName();
    }
    // Half the axis length, so the axis tips reach beyond the rings: size 10 gives axes of 10 and
    // rings of radius 5.
    const double r = size * 0.5;
    Ring(1003, 1.0f, h(3), h(3), r, 0);
    Ring(1004, h(4), 1.0f, h(4), r, 1);
    Ring(1005, h(5), h(5), 1.0f, r, 2);
    glLineWidth(1);
    glPopAttrib();
    glPopMatrix();
    --_matrixLevel;
}

void CJovGraphicsOpenGL::DrawSegment3D(const Point_3& a, const Point_3& b) const
{
    glBegin(GL_LINES);
    Vertex(a);
    Vertex(b);
    glEnd();
}

void CJovGraphicsOpenGL::DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_2& t0, const Point_3& p1,
                                      const Vector_3& n1, const Point_2& t1, const Point_3& p2, const Vector_3& n2,
                                      const Point_2& t2) const
{
    // The textured version follows the drawing mode and falls back to an outline, where normals
    // and texture coordinates are not needed.
    if (!ModeIs3DSolid() && !ModeIs3DSolidWEdges())
    {
        Outline(p0, p1, p2);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_TRIANGLES);
    // Texture coordinate and normal are current state that glVertex picks up, so both must be set
    // before the vertex they belong to.
    TexCoord(t0);
    Normal(n0);
    Vertex(p0);
    TexCoord(t1);
    Normal(n1);
    Vertex(p1);
    TexCoord(t2);
    Normal(n2);
    Vertex(p2);
    glEnd();
}

// Unlike the textured version this one fills the triangle in each drawing mode, and it leaves
// texturing switched off.
void CJovGraphicsOpenGL::DrawTriangle(const Point_3& p0, const Vector_3& n0, const Point_3& p1, const Vector_3& n1,
                                      const Point_3& p2, const Vector_3& n2) const
{
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_TRIANGLES);
    Normal(n0);
    Vertex(p0);
    Normal(n1);
    Vertex(p1);
    Normal(n2);
    Vertex(p2);
    glEnd();
}

void CJovGraphicsOpenGL::DrawMeshSolid(const unsigned int& faceCount, const JovEntities::JovAssetFace* faces,
                                       const Point_3* points, const Vector_3* normals, const bool& reverseNormals)
{
    DrawMeshSolidWTexture(faceCount, faces, points, normals, reverseNormals, nullptr);
}

void CJovGraphicsOpenGL::DrawMeshSolidWTexture(const unsigned int& faceCount, const JovEntities::JovAssetFace* faces,
                                               const Point_3* points, const Vector_3* normals,
                                               const bool& reverseNormals, const Point_2* textureCoordinates)
{
    if (textureCoordinates != nullptr)
        glEnable(GL_TEXTURE_2D);
    const bool solid = ModeIs3DSolid() || ModeIs3DSolidWEdges();
    const double sign = reverseNormals ? -1.0 : 1.0;
    // One batch for the whole mesh: the same primitives as one batch per face, without the
    // driver's cost of a draw per triangle (a pick pass pays it the most).
    glBegin(solid ? GL_TRIANGLES : GL_LINES);
    for (unsigned int f = 0; f < faceCount; ++f)
    {
        // Faces with fewer than three indices are passed over. The loop reads the first three
        // indices of the rest, so it draws one triangle per face.
        if (faces[f].GetCount() < 3)
            continue;
        const uint32_t* index = faces[f].GetIndices();
        if (!solid)
        {
            OutlineVertices(points[index[0]], points[index[1]], points[index[2]]);
            continue;
        }
        for (int c = 0; c < 3; ++c)
        {
            // One index serves points, normals and texture coordinates, so the arrays must run in
            // parallel and reach as far as the highest index.
            if (textureCoordinates != nullptr)
                TexCoord(textureCoordinates[index[c]]);
            Normal(normals[index[c]], sign);
            Vertex(points[index[c]]);
        }
    }
    glEnd();
}

void CJovGraphicsOpenGL::DrawMesh(const JovBasics::JovMesh3D& mesh, const bool& textured, const bool& reverseNormals)
{
    const double sign = reverseNormals ? -1.0 : 1.0;
    const bool solid = ModeIs3DSolid() || ModeIs3DSolidWEdges();
    // Texturing is switched outside the batch, because glEnable and glDisable are not allowed
    // between glBegin and glEnd.
    if (solid && textured)
        glEnable(GL_TEXTURE_2D);
    glBegin(solid ? GL_TRIANGLES : GL_LINES);
    for (unsigned int i = 0; i < mesh.GetNoTriangles(); ++i)
    {
        Point_3 p[3];
        Vector_3 n[3];
        Point_2 t[3];
        mesh.GetTriangle(i, p, n, t);
        if (!solid)
        {
            OutlineVertices(p[0], p[1], p[2]);
            continue;
        }
        for (int c = 0; c < 3; ++c)
        {
            if (textured)
                TexCoord(t[c]);
            Normal(n[c], sign);
            Vertex(p[c]);
        }
    }
    glEnd();
    if (solid && textured)
        glDisable(GL_TEXTURE_2D);
}

// Outlines whole faces whatever their number of corners, and does so in each drawing mode, without
// normals.
void CJovGraphicsOpenGL::DrawMeshWireframe(const unsigned int& faceCount, const JovEntities::JovAssetFace* faces,
                                           const Point_3* points)
{
    glBegin(GL_LINES);
    for (unsigned int f = 0; f < faceCount; ++f)
    {
        const uint32_t count = faces[f].GetCount();
        if (count < 3)
            continue;
        const uint32_t* index = faces[f].GetIndices();
        for (uint32_t c = 0; c < count; ++c)
        {
            Vertex(points[index[c]]);
            // The remainder leads the last corner back to the first: with four corners the edges
            // are 0-1, 1-2, 2-3 and 3-0.
            Vertex(points[index[(c + 1) % count]]);
        }
    }
    glEnd();
}

// Draws only the faces that IsFlatFace accepts for the given vertex count, filled and untextured
// whatever the drawing mode.
void CJovGraphicsOpenGL::DrawMeshFlat(const unsigned int& faceCount, const JovEntities::JovAssetFace* faces,
                                      const Point_3* points, const Vector_3* normals, const uint32_t& vertexCount,
                                      const bool& reverseNormals)
{
    // The triangles DrawTriangle would draw one batch each, in one batch.
    const double sign = reverseNormals ? -1.0 : 1.0;
    glDisable(GL_TEXTURE_2D);
    glBegin(GL_TRIANGLES);
    for (unsigned int f = 0; f < faceCount; ++f)
    {
        if (!IsFlatFace(faces[f], vertexCount))
            continue;
        const uint32_t* index = faces[f].GetIndices();
        for (int c = 0; c < 3; ++c)
        {
            Normal(normals[index[c]], sign);
            Vertex(points[index[c]]);
        }
    }
    glEnd();
}

// This renderer draws in 3D only: flat segments, arcs, texts and images sent to it are dropped
// without a message.
void CJovGraphicsOpenGL::DrawSegment2D(const Point_2&, const Point_2&) {}

void CJovGraphicsOpenGL::DrawArc(const Point_2&, const double&, const double&, const double&) {}

void CJovGraphicsOpenGL::DrawTextA(const Point_2&, const std::string&, const unsigned int&) {}

void CJovGraphicsOpenGL::DrawImage(const JovEntities::JovImage*, const Point_2&, const float&, const float&) {}

void CJovGraphicsOpenGL::DrawText(const std::string& text) const
{
    if (_pView == nullptr || _pView->GetFontBase() == 0 || text.empty())
        return;
    // The font is a run of display lists, one per byte value: 'A' is 65 and calls list base + 65.
    // A character stored in several bytes therefore calls several lists. A base of 0 means that
    // there is no font.
    glListBase(_pView->GetFontBase());
    glCallLists(static_cast<GLsizei>(text.size()), GL_UNSIGNED_BYTE, text.data());
}

void CJovGraphicsOpenGL::DrawTextA(const Point_3& position, const std::string& text)
{
    glRasterPos3d(CGAL::to_double(position.x()), CGAL::to_double(position.y()), CGAL::to_double(position.z()));
    DrawText(text);
}

void CJovGraphicsOpenGL::DrawTextAt(const float& x, const float& y, const float& z, const std::string& text) const
{
    // The position goes through the current matrices, so the label sits at its 3D point. If that
    // point is clipped, GL draws none of the text, even the part that would be in view.
    glRasterPos3f(x, y, z);
    DrawText(text);
}

void CJovGraphicsOpenGL::DrawMessage(const std::string& text)
{
    glRasterPos2f(2, 98);
    glColor3f(1, 1, 1);
    DrawText(text);
}

void CJovGraphicsOpenGL::SetMaterial(const JovEntities::JovMaterial& material,
                                     const JovEntities::JovTextureWrapperBase* texture)
{
    glEnable(GL_DEPTH_TEST);
    // Surfaces are pushed back and SetPen's lines pulled forward by the same offset. With 0.01, a
    // depth z becomes 0.01 + 0.99z for a face and 0.99z for a line, so an edge lying in its face
    // wins the depth test.
    glDepthRange(_depthOffset, 1);
    // Lights back faces with the normal turned round, so that the inside of an open shape is not
    // left dark.
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glShadeModel(GL_SMOOTH);
    glEnable(GL_AUTO_NORMAL);
    // Brings normals back to unit length after the modelview matrix, without which a scaled part
    // would be lit too brightly or too weakly.
    glEnable(GL_NORMALIZE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
    // With colour material on, this white becomes the ambient and diffuse material colour, so the
    // tint comes from the light colours set below.
    glColor3f(1, 1, 1);
    const bool textured =
        texture != nullptr && texture->GetTextureType() != JovEntities::JovTextureWrapperBase::TEXTURE_NONE;
    if (textured)
    {
        // A printed board shows its own colours: the texture is lit by a neutral light, full
        // strength on a face turned to it, and no highlight whitens the print.
        const GLfloat ambient[4] = {0.35f, 0.35f, 0.35f, 1};
        // Ambient and diffuse add up to 1 on a face turned to the light; a face turned away keeps
        // the 0.35.
        const GLfloat diffuse[4] = {0.65f, 0.65f, 0.65f, 1};
        const GLfloat none[4] = {0, 0, 0, 1};
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_SPECULAR, none);
    }
    else
    {
        glLightfv(GL_LIGHT0, GL_AMBIENT, material.ambiMat);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, material.diffMat);
        glLightfv(GL_LIGHT0, GL_SPECULAR, material.specMat);
    }
    const GLfloat white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT, GL_AMBIENT, textured ? white : material.ambiMat);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, textured ? white : material.diffMat);
    glMaterialfv(GL_FRONT, GL_SPECULAR, white);
    glMaterialf(GL_FRONT, GL_SHININESS, material.shininess);
    // Only binds the texture. Switching GL_TEXTURE_2D on is left to the methods that send texture
    // coordinates.
    if (textured)
        BindTexture(texture);
}

// Takes only the colour; width and style are ignored. Lighting goes off so that the line shows
// this colour as given, and the depth range is the counterpart of the one in SetMaterial.
void CJovGraphicsOpenGL::SetPen(const unsigned long& colour, const float&, const enuPenStyle&)
{
    glEnable(GL_DEPTH_TEST);
    glDepthRange(0, 1 - _depthOffset);
    glDisable(GL_LIGHTING);
    ColourFromBytes(colour, 1.0f);
}

JovEntities::JovCache* CJovGraphicsOpenGL::CreateNewCache() { return new CJovCacheOpenGL(_pView); }

void CJovGraphicsOpenGL::PushName(const int& name)
{
    // A copy kept beside GL's name stack, which ignores pushes outside selection mode.
    _nameStack.push_back(name);
    glPushName(static_cast<GLuint>(name));
    ++_nameLevel;
}

void CJovGraphicsOpenGL::PopName()
{
    // Guards the copy against an unmatched pop. The level still goes down, so one push and two
    // pops end at -1 and show up in the destructor's log.
    if (!_nameStack.empty())
        _nameStack.pop_back();
    glPopName();
    --_nameLevel;
}

// Flattens what is drawn next onto a plane along the light direction, until EndShadow. The matrix
// stays pushed in between, so each call needs its EndShadow. Plane and light are meant in the
// coordinates current at the time of the call.
void CJovGraphicsOpenGL::StartShadow(const Vector_3& planeNormal, const double& planeOffset,
                                     const Vector_3& lightDirection, const unsigned long& colour, const bool& blending)
{
    SetRenderingMode(RenderingShadow);
    if (blending)
    {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDisable(GL_LIGHTING);
    float m[4][4];
    JovBasics::TransformationHelpers::ComputeShadowProjectionMatrix(planeNormal, planeOffset, lightDirection, m);
    glPushMatrix();
    ++_matrixLevel;
    glMultMatrixf(&m[0][0]);
    // Half transparent, which shows only while blending is on.
    ColourFromBytes(colour, 0.5f);
}

void CJovGraphicsOpenGL::EndShadow()
{
    glPopMatrix();
    --_matrixLevel;
    // Goes off whether or not StartShadow switched it on, and lighting stays off as well;
    // SetMaterial sets both again for the next lit surface.
    glDisable(GL_BLEND);
    SetRenderingMode(RenderingNormal);
}

// Moves filled polygons slightly away from the eye so that edges drawn on them do not flicker
// through. Colour material is off meanwhile, so glColor calls leave the material alone. Call it
// with false afterwards to restore both.
void CJovGraphicsOpenGL::EnableOffsetFill(const bool& on)
{
    if (on)
    {
        glDisable(GL_COLOR_MATERIAL);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(1, 2);
    }
    else
    {
        glEnable(GL_COLOR_MATERIAL);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
}

void CJovGraphicsOpenGL::BindTexture(const JovEntities::JovTextureWrapperBase* texture)
{
    if (texture == nullptr || texture->GetTextureType() == JovEntities::JovTextureWrapperBase::TEXTURE_NONE)
        return;
    // The first use of a texture uploads it here, so even a plain bind needs the right context to
    // be current.
    const unsigned int id = GetTextureId(texture);
    if (id != 0)
        glBindTexture(GL_TEXTURE_2D, id);
}

// Returns the GL name this renderer has for the texture, uploading the picture if there is none
// yet. The id is kept in the wrapper under the renderer, because texture names belong to a context
// and each renderer needs its own. A result of 0 is not stored, so a texture without pixels or
// picture is tried again on the next call.
unsigned int CJovGraphicsOpenGL::GetTextureId(const JovEntities::JovTextureWrapperBase* texture) const
{
    unsigned int id = 0;
    if (texture == nullptr)
        return 0;
    if (texture->FindTextureId(this, id))
        return id;
    const int width = static_cast<int>(texture->GetPixelWidth());
    const int height = static_cast<int>(texture->GetPixelHeight());
    // Tested before the picture is fetched, so a texture without area costs no bitmap.
    if (width < 1 || height < 1)
        return 0;
    std::unique_ptr<QImage> bitmap = TempBitmap(texture);
    if (bitmap == nullptr || bitmap->isNull())
        return 0;
    int side = 0;
    // The temporary picture is needed only for the upload and is freed on return. The lambda just
    // logs that the picture had to be halved to fit the size limit.
    const GLuint name = Jov3DViews::UploadSquareTexture(*bitmap, width, height, _textureSizeLimit, side, [] {
        Journal::CGlobalLog::writeLog(kSource, __LINE__, "CJovGraphicsOpenGL::GetTextureId", nsCLog::DEBUG,
                                      "Bitmap size is greater than maximum texture size: dividing by 2");
    });
    ++JovEntities::JovTextureWrapperBase::_textureCounter;
    Journal::CGlobalLog::writeLog(kSource, __LINE__, "CJovGraphicsOpenGL::GetTextureId", nsCLog::INFO,
                                  "Created GL texture : " + std::to_string(name) + " - Number of textures : " +
                                      std::to_string(JovEntities::JovTextureWrapperBase::_textureCounter));
    // Multiplies the picture by the lit colour, so a textured face still shows shading.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // From now on FindTextureId succeeds for this renderer, and ReleaseTextures can find the name
    // to delete it and lower the counter raised above.
    texture->SetTextureId(this, name);
    return name;
}
