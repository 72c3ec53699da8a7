/*
 * Turns keyed values and per-point weights into the animation and controller elements of a COLLADA
 * document. Both animation writers format their values as one text, scale the key times by the
 * duration and hand over to InsertChannel, which adds five elements to the shared animation
 * "main". The only state between calls is the document itself: the child count of "main" tells
 * where the next channel's elements go. InsertSkin stands apart from "main" and adds a controller
 * to its own library, but builds its sources with the same array and accessor helpers.
 */
#include <ColladaWriter/ColladaAnimation.h>
#include <ColladaWriter/ColladaText.h>

#include "ColladaNodes.h"

#include <stdexcept>

namespace Collada
{
namespace
{
// What differs between the value sources of the two writers.
struct OutputLayout
{
    // Serves twice: as the accessor's stride and as the factor from keys to array length. Three
    // transform keys give an array count of 48, read by an accessor of count 3 and stride 16.
    std::size_t valuesPerKey;
    const char* paramName;
    const char* paramType;
};

// Goes in at index 1, behind the array, so InsertArray has to run on the source first. count is
// the number of strides a reader takes, not the number of values, and array is the bare id, to
// which the "#" of a local reference is added here.
CXmlNodeWrapper InsertAccessor(CXmlNodeWrapper& source, std::size_t count, const std::string& array, std::size_t stride,
                               const char* paramName, const char* paramType)
{
    CXmlNodeWrapper technique = InsertAt(source, 1, "technique_common");
    CXmlNodeWrapper accessor = InsertAt(technique, 0, "accessor");
    accessor.SetAttribute("count", std::to_string(count));
    accessor.SetAttribute("source", "#" + array);
    accessor.SetAttribute("stride", std::to_string(stride));
    CXmlNodeWrapper param = InsertAt(accessor, 0, "param");
    param.SetAttribute("name", paramName);
    param.SetAttribute("type", paramType);
    return accessor;
}

// count is the number of single values in text and must agree with it, since nothing here counts
// them again.
CXmlNodeWrapper InsertArray(CXmlNodeWrapper& source, const char* element, const std::string& id, std::size_t count,
                            const std::string& text)
{
    CXmlNodeWrapper array = InsertAt(source, 0, element);
    array.SetAttribute("id", id);
    array.SetAttribute("count", std::to_string(count));
    array.SetText(text);
    return array;
}

// Writes the three sources, the sampler and the channel of one channel. The channel count is
// the number of channels "main" already holds, so it belongs to this document alone.
CXmlNodeWrapper InsertChannel(const CXmlNodeWrapper& root, const std::string& name, const std::string& target,
                              const std::vector<double>& times, const std::string& valueText,
                              const OutputLayout& output)
{
    CXmlNodeWrapper animations = FindChild(root, "library_animations");
    CXmlNodeWrapper main = FindChild(animations, "animation");
    // main holds only what this writes: three sources, a sampler and a channel per channel, so
    // its count gives k without a search over all of them.
    const int children = main.GetChildCount();
    // Checked before the first insertion, so a throw leaves "main" as it was.
    if (children % 5 != 0)
        throw std::logic_error("The COLLADA animation holds more than its channels");
    const int k = children / 5;
    const std::size_t keys = times.size();

    std::string timeText;
    std::string interpolationText;
    for (double t : times)
    {
        timeText += FormatNumber(t) + ' ';
        interpolationText += interpolationText.empty() ? "LINEAR" : " LINEAR";
    }

    // "main" keeps all sources first, then all samplers, then all channels, the grouping the
    // schema asks for. The new sources therefore follow the 3k existing ones. With k = 2 they land
    // at 6, 7 and 8, the sampler at 11 and the channel at 14.
    CXmlNodeWrapper input = InsertAt(main, 3 * k, "source");
    input.SetAttribute("id", name + "_input");
    InsertArray(input, "float_array", name + "_input_floatArray", keys, Trimmed(timeText));
    InsertAccessor(input, keys, name + "_input_floatArray", 1, "TIME", "float");

    CXmlNodeWrapper interpolation = InsertAt(main, 3 * k + 1, "source");
    interpolation.SetAttribute("id", name + "_interpolation");
    InsertArray(interpolation, "Name_array", name + "_interpolation_nameArray", keys, interpolationText);
    InsertAccessor(interpolation, keys, name + "_interpolation_nameArray", 1, "INTERPOLATION", "name");

    CXmlNodeWrapper values = InsertAt(main, 3 * k + 2, "source");
    values.SetAttribute("id", name + "_output");
    values.SetAttribute("name", name + "_output");
    InsertArray(values, "float_array", name + "_output_floatArray", output.valuesPerKey * keys, valueText);
    InsertAccessor(values, keys, name + "_output_floatArray", output.valuesPerKey, output.paramName, output.paramType);

    // By now 3k + 3 sources and k samplers stand in front, hence 4k + 3; the new sampler in turn
    // moves the end of the channels to 5k + 4. Changing the order of these insertions would make
    // the indices wrong.
    CXmlNodeWrapper sampler = InsertAt(main, 4 * k + 3, "sampler");
    sampler.SetAttribute("id", name + "_sampler");
    // The suffixes must match the source ids set above, as the sampler finds its sources by these
    // ids alone.
    const char* semantics[3][2] = {{"INPUT", "_input"}, {"OUTPUT", "_output"}, {"INTERPOLATION", "_interpolation"}};
    for (int i = 0; i < 3; ++i)
    {
        CXmlNodeWrapper in = InsertAt(sampler, i, "input");
        in.SetAttribute("semantic", semantics[i][0]);
        in.SetAttribute("source", "#" + name + semantics[i][1]);
    }

    CXmlNodeWrapper channel = InsertAt(main, 5 * k + 4, "channel");
    channel.SetAttribute("source", "#" + name + "_sampler");
    // target already carries its member selector: "box/transform" becomes "n_box/transform", the
    // sid "transform" inside the node "n_box".
    channel.SetAttribute("target", "n_" + target);
    return channel;
}

// Key times are fractions of the duration: 0.25 with a duration of 10 becomes 2.5. The order of
// the keys is kept, not sorted.
template <typename Value>
std::vector<double> ScaledTimes(const std::vector<std::pair<double, Value>>& keys, double duration)
{
    std::vector<double> times;
    times.reserve(keys.size());
    for (const auto& key : keys)
        times.push_back(key.first * duration);
    return times;
}
} // namespace

CXmlNodeWrapper InsertAngleAnimation(const CXmlNodeWrapper& root, const std::string& name, const std::string& target,
                                     const std::vector<std::pair<double, double>>& keys, double duration)
{
    std::string text;
    for (const auto& key : keys)
        text += FormatNumber(key.second) + ' ';
    return InsertChannel(root, name, target, ScaledTimes(keys, duration), Trimmed(text), {1, "ANGLE", "float"});
}

// Each key adds 16 numbers, row by row, matching the stride of 16 given to the channel.
CXmlNodeWrapper InsertTransformAnimation(const CXmlNodeWrapper& root, const std::string& name,
                                         const std::string& target,
                                         const std::vector<std::pair<double, Aff_transformation_3>>& keys,
                                         double duration)
{
    std::string text;
    for (const auto& key : keys)
        text += MatrixToString(key.second) + ' ';
    return InsertChannel(root, name, target, ScaledTimes(keys, duration), Trimmed(text), {16, "TRANSFORM", "float4x4"});
}

void InsertSkin(const CXmlNodeWrapper& root, const std::string& id, const std::string& base,
                const std::vector<std::pair<std::string, Aff_transformation_3>>& joints,
                const std::vector<double>& firstWeights)
{
    // The weight indices below name joints 0 and 1 literally, so another number of joints cannot
    // be written. Throwing here also comes before the library is made, so no empty one is left
    // behind.
    if (joints.size() != 2)
        throw std::logic_error("A COLLADA skin here binds two joints");
    // The library comes with the first skin: the schema refuses an empty one.
    CXmlNodeWrapper document = root;
    CXmlNodeRef found = root.SelectNode("library_controllers");
    CXmlNodeWrapper library(found ? found
                                  : document.InsertAfter(FindChild(root, "library_geometries"), "library_controllers"));
    CXmlNodeWrapper controller = Append(library, "controller");
    controller.SetAttribute("id", id);
    CXmlNodeWrapper skin = InsertAt(controller, 0, "skin");
    skin.SetAttribute("source", "#mesh_" + base);

    std::string names;
    std::string inverses;
    // Names and matrices share one order, which defines the joint indices. The inverse takes a
    // point from the geometry's frame into the joint's: a joint moved by (5, 0, 0) gets -5 as the
    // fourth number of its first row. Node ids are written as given, without the "n_" that
    // channels add.
    for (const auto& [node, matrix] : joints)
    {
        names += (names.empty() ? "" : " ") + node;
        inverses += (inverses.empty() ? "" : " ") + MatrixToString(matrix.inverse());
    }
    CXmlNodeWrapper jointSource = InsertAt(skin, 0, "source");
    jointSource.SetAttribute("id", id + "-joints");
    InsertArray(jointSource, "IDREF_array", id + "-joints-array", joints.size(), names);
    InsertAccessor(jointSource, joints.size(), id + "-joints-array", 1, "JOINT", "IDREF");
    CXmlNodeWrapper bindSource = InsertAt(skin, 1, "source");
    bindSource.SetAttribute("id", id + "-bind_poses");
    InsertArray(bindSource, "float_array", id + "-bind_poses-array", 16 * joints.size(), inverses);
    InsertAccessor(bindSource, joints.size(), id + "-bind_poses-array", 16, "TRANSFORM", "float4x4");
    std::string weights;
    std::string counts;
    std::string indices;
    // Each point gets two influences, even when one weighs 0, so point v owns weights 2v and 2v +
    // 1. First weights 1 and 0.25 give the weights 1, 0, 0.25, 0.75, the counts "2 2" and the
    // index pairs "0 0 1 1 0 2 1 3". The order must be that of the geometry's positions.
    for (std::size_t v = 0; v < firstWeights.size(); ++v)
    {
        weights += FormatNumber(firstWeights[v]) + ' ' + FormatNumber(1.0 - firstWeights[v]) + ' ';
        counts += "2 ";
        indices += "0 " + std::to_string(2 * v) + " 1 " + std::to_string(2 * v + 1) + ' ';
    }
    CXmlNodeWrapper weightSource = InsertAt(skin, 2, "source");
    weightSource.SetAttribute("id", id + "-weights");
    InsertArray(weightSource, "float_array", id + "-weights-array", 2 * firstWeights.size(), Trimmed(weights));
    InsertAccessor(weightSource, 2 * firstWeights.size(), id + "-weights-array", 1, "WEIGHT", "float");

    CXmlNodeWrapper jointInputs = InsertAt(skin, 3, "joints");
    const char* jointSemantics[2][2] = {{"JOINT", "-joints"}, {"INV_BIND_MATRIX", "-bind_poses"}};
    for (int i = 0; i < 2; ++i)
    {
        CXmlNodeWrapper input = InsertAt(jointInputs, i, "input");
        input.SetAttribute("semantic", jointSemantics[i][0]);
        input.SetAttribute("source", "#" + id + jointSemantics[i][1]);
    }
    CXmlNodeWrapper vertexWeights = InsertAt(skin, 4, "vertex_weights");
    vertexWeights.SetAttribute("count", std::to_string(firstWeights.size()));
    const char* weightSemantics[2][2] = {{"JOINT", "-joints"}, {"WEIGHT", "-weights"}};
    for (int i = 0; i < 2; ++i)
    {
        CXmlNodeWrapper input = InsertAt(vertexWeights, i, "input");
        input.SetAttribute("semantic", weightSemantics[i][0]);
        input.SetAttribute("source", "#" + id + weightSemantics[i][1]);
        // The offsets tell a reader how to split the index pairs: joint at 0, weight at 1, the
        // order in which the loop above wrote them.
        input.SetAttribute("offset", std::to_string(i));
    }
    InsertText(vertexWeights, 2, "vcount", Trimmed(counts));
    InsertText(vertexWeights, 3, "v", Trimmed(indices));
}
} // namespace Collada
