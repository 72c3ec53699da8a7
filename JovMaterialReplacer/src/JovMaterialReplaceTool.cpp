/*
 * Turns a task's XML into an edited copy of a design. ProcessTask first checks the task and its
 * paths, then loads the design, and writes nothing before its last statement. Pictures are loaded
 * ahead of the shapes, because the textures name them by task id and find them through the table
 * of ids and store GUIDs filled in that step. Each Type element is then matched to one foldable
 * shape, and ApplyMaterial changes that shape side by side. A picture or shape that cannot be used
 * is skipped and the rest of the task still applies.
 */
#include <JovMaterialReplacer/JovMaterialReplaceTool.h>

#include <JovMaterialReplacer/MaterialTaskText.h>

#include <JovMFCUtilities/CPath.h>
#include <JovMFCUtilities/JovFactoryHelpers.h>

#include <JovFactory/JovConditionId.h>
#include <JovFactory/JovConditionIsType.h>
#include <JovFactory/JovFactory.h>
#include <JovFactory/JovFilter.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>
#include <JovFactory/JovVisitorSelect.h>

#include <JovBasics/eSide.h>

#include <pugixml.hpp>

#include <filesystem>
#include <iostream>
#include <memory>

namespace fs = std::filesystem;
using namespace MaterialTask;

namespace
{
// A path of the task on this machine: literal text, no expansion; empty when it has no meaning here.
fs::path TaskPath(const pugi::xml_attribute& attribute)
{
    return nsPath::CPath::FromStoredText(attribute.value()).ToNative();
}

// The text comparison comes first because it also works for files that do not exist:
// "out/../carton.des3" and "carton.des3" count as one place. The second test asks the file system,
// which catches two names for one file, such as a link.
bool SamePlace(const fs::path& a, const fs::path& b)
{
    if (a.lexically_normal() == b.lexically_normal())
        return true;
    // With an error code the call returns false instead of throwing when it fails, as it may for
    // an output that has not been written yet.
    std::error_code error;
    return fs::equivalent(a, b, error);
}

void Refuse(const std::string& message) { std::cerr << "ERROR : " << message << std::endl; }

// The handle of the picture filed under the id, owned by the caller; null when there is none.
const JovEntities::JovImage* ImageOf(const std::map<uint32_t, std::string>& table, uint32_t id,
                                     const JovEntities::JovImageStore& store)
{
    const auto found = table.find(id);
    return found == table.end() ? nullptr : store.GetByGuid(found->second);
}

// The result points into the given material, so the caller writes the colour straight into it and
// must not use the pointer after the material is gone. An unknown component gives null, which the
// caller skips.
float* ColourOf(JovEntities::JovMaterial& material, const std::string& component)
{
    if (SameWord(component, "AMBIENT"))
        return material.ambiMat;
    if (SameWord(component, "DIFFUSE"))
        return material.diffMat;
    if (SameWord(component, "SPECULAR"))
        return material.specMat;
    if (SameWord(component, "EMISSIVE"))
        return material.emisMat;
    return nullptr;
}

JovEntities::JovTextureWrapperMulti* MultiTexture(const pugi::xml_node& element,
                                                  const std::map<uint32_t, std::string>& table,
                                                  const JovEntities::JovImageStore& store)
{
    // Held here while the attributes are read, so an exception frees it; the release at the end
    // makes the caller the owner.
    std::unique_ptr<JovEntities::JovTextureWrapperMulti> wrapper(JovEntities::JovTextureWrapperMulti::Instantiate());
    // The zeros stand when the attribute is missing or too short: an origin of "12.5" has one part
    // of the two needed, so both coordinates stay 0. The other number lists below work the same
    // way.
    float origin[2] = {0, 0};
    ReadFloats(element.attribute("origin").value(), 2, origin);
    wrapper->SetOrigin(Point_2(origin[0], origin[1]));
    float size[2] = {0, 0};
    ReadFloats(element.attribute("size").value(), 2, size);
    wrapper->SetGlobalWidth(size[0]);
    int32_t pixels[2] = {0, 0};
    ReadInts(element.attribute("pixelSize").value(), 2, pixels);
    wrapper->SetPixelSize(pixels[0], pixels[1]);
    wrapper->SetTextureType(JovEntities::JovTextureWrapperBase::StringToTextureType(element.attribute("mode").value()));
    float background[4] = {0, 0, 0, 0};
    ReadFloats(element.attribute("backgroundColor").value(), 4, background);
    wrapper->SetBackgroundColor(background);
    for (const pugi::xml_node& e : element.children("TextureItem"))
    {
        auto item = std::make_unique<JovEntities::JovTextureItem>();
        float position[2] = {0, 0};
        ReadFloats(e.attribute("position").value(), 2, position);
        item->SetPosition(Point_2(position[0], position[1]), LeadingReal(e.attribute("angle").value()));
        float dimensions[2] = {0, 0};
        ReadFloats(e.attribute("size").value(), 2, dimensions);
        item->SetDimensions(dimensions[0], dimensions[1]);
        const std::vector<std::string> inversed = SplitAtBlanks(e.attribute("inversed").value());
        // Both flags count only as a pair: "true" alone inverts neither axis. Two blanks in a row
        // shift the parts, so "false  true" is cut into "false", an empty part and "true", and the
        // second flag reads as false.
        const bool twoFlags = inversed.size() >= 2;
        item->SetInversed(twoFlags && SameWord(inversed[0], "true"), twoFlags && SameWord(inversed[1], "true"));
        item->SetProportionFixed(SameWord(e.attribute("proportionFixed").value(), "true"));
        const uint32_t id = e.attribute("imageFileId").as_uint();
        // An item whose picture was not loaded is dropped and freed by its unique_ptr; the wrapper
        // keeps its other items.
        if (const JovEntities::JovImage* image = ImageOf(table, id, store))
        {
            item->SetImage(image);
            wrapper->AddTextureItem(item.release());
        }
        else
            std::cout << "Failed to retrieve image file with index = " << id;
    }
    return wrapper.release();
}

void ApplyMaterial(const pugi::xml_node& element, JovEntities::JovShapeFoldable& shape,
                   const std::map<uint32_t, std::string>& table, const JovEntities::JovImageStore& store)
{
    const CGAL::eSide side = JovBasics::StringToESide(element.attribute("side").value());
    // Any other side ends here, before the shape is touched.
    if (side != CGAL::eSide::INTERIOR && side != CGAL::eSide::EXTERIOR && side != CGAL::eSide::EDGE)
        return;
    const std::string sideName = JovBasics::SideToString(side);
    // A copy of the side's present material is edited and then set back. Components the task does
    // not name, or gives with fewer than four numbers, therefore keep their colours.
    JovEntities::JovMaterial material = shape.GetMaterial(side);
    for (const pugi::xml_node& light : element.child("LightComponents").children("LightComponent"))
        if (float* colour = ColourOf(material, light.attribute("comp").value()))
            ReadFloats(light.attribute("value").value(), 4, colour);
    std::cout << "Setting material (" << sideName << ")" << std::endl;
    shape.SetMaterial(side, material);

    // With no TextureComponents, or an empty one, the side keeps the texture it has.
    const pugi::xml_node textures = element.child("TextureComponents");
    if (!textures)
        return;
    for (const pugi::xml_node& multi : textures.children("TextureMulti"))
    {
        if (!SameWord(multi.attribute("comp").value(), "DIFFUSE"))
            continue;
        JovEntities::JovTextureWrapperMulti* wrapper = MultiTexture(multi, table, store);
        std::cout << "Setting texture (" << sideName << ")" << std::endl;
        shape.SetTexture(side, wrapper);
    }
    // Handled after the TextureMulti elements, so when a side has both kinds the linear texture is
    // the last one set.
    for (const pugi::xml_node& linear : textures.children("textureLinear"))
    {
        std::unique_ptr<JovEntities::JovTextureWrapperSingle> wrapper(
            JovEntities::JovTextureWrapperSingle::Instantiate());
        wrapper->SetImage(ImageOf(table, linear.attribute("imageFileId").as_uint(), store));
        std::cout << "Setting texture (" << sideName << ")" << std::endl;
        shape.SetTexture(side, wrapper.release());
    }
}
} // namespace

bool JovMaterialReplaceTool::ProcessTask(const std::string& taskPath, const std::string& outputOverride)
{
    pugi::xml_document document;
    // The path's own c_str has the platform's character type, so on Windows pugixml's
    // wide-character overload opens the file.
    const pugi::xml_parse_result parsed = document.load_file(fs::path(taskPath).c_str());
    if (parsed)
        std::cout << "Read task file " << taskPath << std::endl;
    // What the parser kept of a broken task is no task: a design written from it would lose
    // the materials of everything after the break.
    if (!parsed)
    {
        Refuse("The task file " + taskPath + " could not be read : " + parsed.description());
        return false;
    }
    const pugi::xml_node root = document.child("ReplaceTask");
    if (!root)
    {
        Refuse("The task file " + taskPath + " holds no ReplaceTask");
        return false;
    }
    const pugi::xml_attribute inputAttribute = root.attribute("inputFile");
    const pugi::xml_attribute outputAttribute = root.attribute("outputFile");
    const pugi::xml_attribute folderAttribute = root.attribute("textureDirectory");
    // This tests presence alone. An empty inputFile or outputFile is refused further down, while
    // an empty textureDirectory means that no pictures are loaded.
    if (!inputAttribute || !outputAttribute || !folderAttribute)
    {
        Refuse("The task file " + taskPath + " lacks inputFile, outputFile or textureDirectory");
        return false;
    }
    const fs::path input = TaskPath(inputAttribute);
    // The override replaces the value, not the attribute: a task without outputFile has already
    // been refused. It is used as given, without the conversion applied to stored paths.
    const fs::path output = outputOverride.empty() ? TaskPath(outputAttribute) : fs::path(outputOverride);
    const fs::path folder = TaskPath(folderAttribute);
    if (input.empty() || output.empty())
    {
        Refuse("The task's inputFile or outputFile names no place on this machine");
        return false;
    }
    // Tested after the override is chosen, so an override that names the input is refused as well.
    if (SamePlace(input, output))
    {
        Refuse("The task's outputFile is its inputFile: the design is not overwritten");
        return false;
    }

    JovEntities::JovFactory factory;
    if (!JovFactoryHelpers::LoadFile(input.string(), factory))
        return false;
    // Refers to the store inside factory, so it is usable no longer than factory itself.
    JovEntities::JovImageStore& store = *factory.GetImageStore();

    for (const pugi::xml_node& image : root.child("imageFiles").children("ImageFile"))
    {
        // A missing or unreadable id becomes 0. When two pictures share an id, the one loaded
        // later takes its place in the table.
        const uint32_t id = image.attribute("id").as_uint();
        const std::string fileName = image.attribute("fileName").value();
        // Only pictures inside the texture folder are read.
        if (!IsPlainFileName(fileName))
        {
            Refuse("Image file name \"" + fileName + "\" is no plain file name: image " + std::to_string(id) +
                   " not loaded");
            continue;
        }
        const fs::path path = folder / fileName;
        std::error_code error;
        if (folder.empty() || !fs::exists(path, error))
            continue;
        std::unique_ptr<const JovEntities::JovImage> loaded(store.LoadFromFile(path.string()));
        if (!loaded)
            continue;
        // The handle is freed at the end of this pass; the table keeps the GUID, with which
        // ImageOf asks the store for a new handle.
        _imageIds[id] = loaded->GetGuid();
        std::cout << "Loaded image file " << fileName << std::endl;
    }

    for (const pugi::xml_node& type : root.child("types").children("Type"))
    {
        const uint32_t typeId = type.attribute("typeId").as_uint();
        JovEntities::JovVisitorSelect select;
        factory.ProcessVisitor(&select, JovEntities::JovFilter(new JovEntities::JovConditionIsType()) &&
                                            JovEntities::JovFilter(new JovEntities::JovConditionId(typeId)));
        // The id must match exactly one entity, and that entity must be a foldable shape. No
        // match, several matches or another kind of entity all give null, and this Type is
        // skipped.
        auto* shape = select.GetEntities().size() == 1
                          ? dynamic_cast<JovEntities::JovShapeFoldable*>(select.GetEntities().front())
                          : nullptr;
        if (shape == nullptr)
        {
            std::cout << "Failed to load shape with id = " << typeId << std::endl;
            continue;
        }
        std::cout << "Processing type " << shape->GetName() << "..." << std::endl;
        for (const pugi::xml_node& material : type.child("Materials").children("Material"))
            ApplyMaterial(material, *shape, _imageIds, store);
    }
    // The result depends on the write alone: pictures and shapes skipped above do not turn it into
    // false.
    return JovFactoryHelpers::WriteFile(output.string(), factory);
}
