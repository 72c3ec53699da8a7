/*
 * Holds the COLLADA document that every export starts from and loads it into a document object.
 * Its libraries are empty elements that the writers look up by name and fill, so removing or
 * renaming one makes their lookup throw. The MainScene id is repeated in the instance_visual_scene
 * url, and the Model node is the parent of the solids' nodes. The unit makes one length a
 * millimetre, 0.001 of a metre.
 */
#include <ColladaWriter/ColladaSkeleton.h>

#include <XmlDom/CXmlDocumentWrapper.h>

namespace Collada
{
// The designs stand along Y (a box's height is its panels' Y), as the FBX writer declares too.
const char* const SKELETON_TEXT = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                                  "<COLLADA xmlns=\"http://www.collada.org/2005/11/COLLADASchema\" version=\"1.4.1\">\n"
                                  "\t<asset>\n"
                                  "\t\t<contributor/>\n"
                                  "\t\t<unit name=\"millimeters\" meter=\"0.001\"/>\n"
                                  "\t\t<up_axis>Y_UP</up_axis>\n"
                                  "\t</asset>\n"
                                  "\t<library_images/>\n"
                                  "\t<library_materials/>\n"
                                  "\t<library_effects/>\n"
                                  "\t<library_geometries/>\n"
                                  "\t<library_cameras/>\n"
                                  "\t<library_animations>\n"
                                  "\t\t<animation id=\"main\" name=\"main\"/>\n"
                                  "\t</library_animations>\n"
                                  "\t<library_visual_scenes>\n"
                                  "\t\t<visual_scene id=\"MainScene\" name=\"MainScene\">\n"
                                  "\t\t\t<node id=\"Model\" name=\"Model\"/>\n"
                                  "\t\t</visual_scene>\n"
                                  "\t</library_visual_scenes>\n"
                                  "\t<scene>\n"
                                  "\t\t<instance_visual_scene url=\"#MainScene\"/>\n"
                                  "\t</scene>\n"
                                  "</COLLADA>\n";

// Has to run before any writer looks for an element. The result of the parse is passed on, so the
// caller must stop on false.
bool LoadSkeleton(CXmlDocumentWrapper& document) { return document.LoadFromText(SKELETON_TEXT); }
} // namespace Collada
