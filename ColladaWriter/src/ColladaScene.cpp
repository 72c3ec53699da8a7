/*
 * Places the camera and the solids in the visual scene of a document that already holds the
 * skeleton. InsertCamera writes the camera's optics to its library and a scene node that carries
 * the placement and refers to it. InsertSolidNode adds a node with the solid's transformation
 * under the Model node. A missing library, scene or Model node ends in std::logic_error.
 */
#include <ColladaWriter/ColladaScene.h>
#include <ColladaWriter/ColladaText.h>

#include "ColladaNodes.h"

#include <XmlDom/CXmlNodeListWrapper.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Collada
{
namespace
{
bool EqualIgnoringCase(const std::string& a, const std::string& b)
{
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast is needed because tolower is undefined for negative values, which a
               // plain char above 127 may have.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

Aff_transformation_3 CameraPlacement(const JovEntities::JovLookPosition& look)
{
    // The values are the view matrix column by column: value 4c + r is row r, column c. Its
    // third row is the viewing direction, so the view looks along its +Z.
    float m[16];
    look.GetMatrix16(m);
    // The constructor takes three rows of four, the last of each being the translation. The fourth
    // row, m[3], m[7], m[11] and m[15], is not passed on, since an affine transformation implies
    // it.
    const Aff_transformation_3 view(m[0], m[4], m[8], m[12], m[1], m[5], m[9], m[13], m[2], m[6], m[10], m[14]);
    // A COLLADA camera looks along -Z: keep Y (the view's up), turn X and Z round.
    const Aff_transformation_3 turn(-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0);
    // The turn applies first, then the inverse view leads from camera to world space. The camera's
    // direction (0, 0, -1) becomes (0, 0, 1), the view's own direction, and is then placed in the
    // world.
    return view.inverse() * turn;
}

CXmlNodeWrapper InsertCamera(const CXmlNodeWrapper& root, const std::string& cameraId,
                             const JovEntities::JovLookPosition& look)
{
    CXmlNodeWrapper cameras = FindChild(root, "library_cameras");
    CXmlNodeWrapper camera = InsertAt(cameras, 0, "camera");
    camera.SetAttribute("id", cameraId);
    camera.SetAttribute("name", cameraId);
    CXmlNodeWrapper optics = InsertAt(camera, 0, "optics");
    CXmlNodeWrapper technique = InsertAt(optics, 0, "technique_common");
    CXmlNodeWrapper orthographic = InsertAt(technique, 0, "orthographic");
    InsertText(orthographic, 0, "xmag", "1.0");
    InsertText(orthographic, 1, "ymag", "1.0");
    InsertText(orthographic, 2, "znear", "-1000.0");
    InsertText(orthographic, 3, "zfar", "1000.0");

    CXmlNodeWrapper scenes = FindChild(root, "library_visual_scenes");
    CXmlNodeWrapper scene = FindChild(scenes, "visual_scene");
    // Takes the first place in the scene, ahead of the Model node, which is why InsertSolidNode
    // looks for Model by id and not by position.
    CXmlNodeWrapper node = InsertAt(scene, 0, "node");
    node.SetAttribute("id", "Camera");
    node.SetAttribute("name", "Camera");
    InsertText(node, 0, "matrix", MatrixToString(CameraPlacement(look)));
    InsertAt(node, 1, "instance_camera").SetAttribute("url", "#" + cameraId);
    return camera;
}

CXmlNodeWrapper InsertSolidNode(const CXmlNodeWrapper& root, const std::string& id, const std::string& name,
                                const JovEntities::JovPosition& position)
{
    CXmlNodeWrapper scenes = FindChild(root, "library_visual_scenes");
    CXmlNodeWrapper scene = FindChild(scenes, "visual_scene");
    const CXmlNodeListWrapper nodes(scene.SelectNodes("node"));
    CXmlNodeWrapper model;
    bool found = false;
    for (int i = 0; i < nodes.GetCount(); ++i)
    {
        CXmlNodeWrapper candidate(nodes.GetItem(i));
        if (EqualIgnoringCase(candidate.GetAttribute("id"), "Model"))
        {
            model = candidate;
            found = true;
            break;
        }
    }
    if (!found)
        throw std::logic_error("The COLLADA document has no node Model");
    CXmlNodeWrapper node = Append(model, "node");
    node.SetAttribute("id", "n_" + id);
    node.SetAttribute("name", name);
    // The matrix is the first child, so whatever the caller adds to the returned node belongs at
    // position 1 or later.
    CXmlNodeWrapper matrix = InsertAt(node, 0, "matrix");
    matrix.SetAttribute("sid", "transform");
    matrix.SetText(MatrixToString(position.ToTransformation()));
    return node;
}
} // namespace Collada
