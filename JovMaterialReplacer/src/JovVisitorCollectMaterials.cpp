/*
 * Builds a design's material task as an XML tree in memory while the design is walked. Initialize
 * must run first: it resets the state, writes the pictures and records their keys in an order that
 * defines the picture ids. Process then appends one Type per foldable shape, and WriteMaterial
 * turns each texture's picture into its id through those keys. Finish writes the tree to disk at
 * the end. Failures gather over the whole run and are cleared by the next Initialize, so they
 * should be read in between.
 */
#include <JovMaterialReplacer/JovVisitorCollectMaterials.h>

#include <JovMaterialReplacer/MaterialTaskText.h>

#include <JovTools/JovConverterFrame.h>

#include <JovFactory/JovFactoryBase.h>
#include <JovFactory/JovImage.h>
#include <JovFactory/JovImageStore.h>
#include <JovFactory/JovImageStoreItem.h>
#include <JovFactory/JovMaterial.h>
#include <JovFactory/JovShapeFoldable.h>
#include <JovFactory/JovTextureItem.h>
#include <JovFactory/JovTextureWrapperMulti.h>
#include <JovFactory/JovTextureWrapperSingle.h>

#include <SafeSave/SafeSaveFile.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;
using namespace MaterialTask;

namespace
{
// WriteMaterial indexes this with the numeric value of the side, so the order must follow the
// values 0, 1 and 2 of eSide.
const char* const kSideNames[] = {"INTERIOR", "EXTERIOR", "EDGE"};

// Both lists are in the skeleton from the start, so a design without pictures or foldable shapes
// still yields empty imageFiles and types elements, in that order. The schemaLocation value is a
// pair: the namespace, a blank, then the schema's relative path.
std::string TaskTemplate()
{
    const std::string n = kNamespace;
    return "<ReplaceTask xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns=\"" + n + "\" xmlns:mrt=\"" + n +
           "\" xsi:schemaLocation=\"" + n + " ./" + kSchemaFile + "\"><imageFiles/><types/></ReplaceTask>";
}

// A value outside 0 to 2 gives an empty text, and the fluteDir attribute is still written.
const char* FluteDirName(int direction)
{
    switch (direction)
    {
    case 0:
        return "FLUTEDIR_NONE";
    case 1:
        return "FLUTEDIR_X";
    case 2:
        return "FLUTEDIR_Y";
    default:
        return "";
    }
}

// WriteMaterial asks for a name only after ruling out TEXTURE_NONE, so that type does not reach
// the default case from there.
const char* ModeName(JovEntities::JovTextureWrapperBase::enuTextureType type)
{
    switch (type)
    {
    case JovEntities::JovTextureWrapperBase::TEXTURE_FILL:
        return "TEXTURE_FILL";
    case JovEntities::JovTextureWrapperBase::TEXTURE_REPEAT:
        return "TEXTURE_REPEAT";
    default:
        return "";
    }
}

// A double quote or an ampersand of the name is preceded by an ampersand.
std::string Quoted(const std::string& name)
{
    // The name a"b&c comes out as "a&"b&&c". This form is for console lines; the task file gets
    // the names without it.
    std::string out = "\"";
    for (const char c : name)
    {
        if (c == '"' || c == '&')
            out += '&';
        out += c;
    }
    return out + "\"";
}
} // namespace

// Stores the settings and nothing else; the disk is first touched in Initialize.
JovVisitorCollectMaterials::JovVisitorCollectMaterials(const std::string& inputPath, const std::string& taskPath,
                                                       const std::string& outputPath, const std::string& imageExtension)
    : JovFactoryVisitorConst(nullptr), _inputPath(inputPath), _taskPath(taskPath), _outputPath(outputPath),
      _imageExtension(imageExtension)
{
}

JovVisitorCollectMaterials::~JovVisitorCollectMaterials() = default;

std::string JovVisitorCollectMaterials::TextureFolder(const std::string& taskPath)
{
    // "work/many.xml" gives "work/textures_many". Only the last extension is cut, so "a.b.xml"
    // gives "textures_a.b", and a task path without a folder gives a relative name.
    const fs::path task(taskPath);
    return (task.parent_path() / ("textures_" + task.stem().string())).string();
}

// Records and reports without stopping the run. A single entry is enough to make Succeeded false.
void JovVisitorCollectMaterials::Fail(const std::string& message)
{
    _failures.push_back(message);
    std::cerr << "ERROR : " << message << std::endl;
}

// Must run before the new pictures are written, since their names can match the same pattern and
// they would be removed too.
void JovVisitorCollectMaterials::EmptyTextureFolder(const std::string& folder)
{
    std::error_code error;
    fs::directory_iterator entries(fs::path(folder), error);
    // An unreadable listing is recorded and the collecting goes on with the old files in place.
    if (error)
        return Fail("Could not list the texture folder " + folder + " : " + error.message());
    for (const fs::directory_entry& entry : entries)
    {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        // symlink_status looks at the entry itself, so a link to a file is not a regular file here
        // and stays. If the status cannot be read, the entry is kept as well.
        if (fs::is_regular_file(entry.symlink_status(kind)) && IsCollectedImageName(name))
        {
            std::error_code removed;
            // A false result without an error means the file was already gone, which is no
            // failure.
            if (!fs::remove(entry.path(), removed) && removed)
                Fail("Could not remove the earlier image file " + entry.path().string() + " : " + removed.message());
        }
        else
            std::cout << "Keeping " << Quoted(name) << " in the texture folder: no image file of a collect run"
                      << std::endl;
    }
}

void JovVisitorCollectMaterials::Initialize(const JovEntities::JovFactoryBase* factory)
{
    // Clears what an earlier walk left, so that one visitor can be used again without mixing ids,
    // shapes or failures of two designs.
    _document.reset();
    _imageKeys.clear();
    _failures.clear();
    _document.load_string(TaskTemplate().c_str());
    pugi::xml_node root = _document.child("ReplaceTask");
    root.append_attribute("inputFile") = _inputPath.c_str();
    root.append_attribute("outputFile") = _outputPath.c_str();
    const std::string folder = TextureFolder(_taskPath);
    root.append_attribute("textureDirectory") = folder.c_str();

    // Only the pictures an earlier run wrote go; whatever else stands there is the user's.
    std::error_code error;
    // The link itself is examined, not its target; otherwise a linked folder would look like an
    // ordinary one and be emptied.
    const fs::file_status status = fs::symlink_status(fs::path(folder), error);
    if (!fs::exists(status))
        fs::create_directory(fs::path(folder));
    else if (fs::is_symlink(status))
        std::cout << "The texture folder " << folder << " is a link: nothing in it is removed" << std::endl;
    else if (fs::is_directory(status))
        EmptyTextureFolder(folder);
    else
        Fail("The texture folder " + folder + " is not a folder");

    // Without a store the task lists no pictures, and a shape with a single-picture texture then
    // fails in GetImageIndex.
    const JovEntities::JovImageStore* store = factory ? factory->GetImageStore() : nullptr;
    if (store == nullptr)
        return;
    pugi::xml_node imageFiles = root.child("imageFiles");
    std::set<std::string> names;
    int n = 0;
    for (const auto& [key, item] : store->GetUsedImages())
    {
        // Keys come from the design file: one that is no plain name is made one, so that every
        // picture lands inside the folder.
        const std::string base = IsPlainFileName(key) ? key : JovTools::JovConverterFrame::SanitizedFileName(key);
        const std::string fileName = base + "." + _imageExtension;
        // Keys are added in step with n, even for a picture whose writing fails, so a key's
        // position is its id: the third key has id 2. The original key is stored, not the cleaned
        // name, because GetImageIndex compares it with the picture's GUID.
        _imageKeys.push_back(key);
        pugi::xml_node image = imageFiles.append_child("ImageFile");
        image.append_attribute("id") = n++;
        image.append_attribute("fileName") = fileName.c_str();
        image.append_attribute("size") = FormatPair(item->GetWidth(), item->GetHeight()).c_str();
        const std::string path = (fs::path(folder) / fileName).string();
        // Different keys can become the same name once cleaned. The first picture keeps the file
        // and the second is listed as a failure instead of overwriting it.
        if (!names.insert(fileName).second)
            Fail("Two images of the design would both be written as " + path);
        else if (!item->Write(path))
            Fail("Failed to write image file " + path);
        std::cout << "Writing image file " << Quoted(fileName) << std::endl;
    }
}

// Entities that are not foldable shapes are passed over with true, so they do not count as
// failures.
bool JovVisitorCollectMaterials::Process(const JovEntities::JovEntity* entity)
{
    const auto* shape = dynamic_cast<const JovEntities::JovShapeFoldable*>(entity);
    if (shape == nullptr)
        return true;
    std::cout << "Processing type " << shape->GetName() << std::endl;
    pugi::xml_node types = _document.child("ReplaceTask").child("types");
    // Appended before it is filled, so both handlers below have to take it out again when a step
    // throws, for instance when GetImageIndex does not find a picture.
    pugi::xml_node type = types.append_child("Type");
    try
    {
        type.append_attribute("typeId") = std::to_string(shape->GetId()).c_str();
        type.append_attribute("typeName") = shape->GetName().c_str();
        type.append_attribute("fluteDir") = FluteDirName(static_cast<int>(shape->GetFluteDir()));
        pugi::xml_node materials = type.append_child("Materials");
        for (const CGAL::eSide side : {CGAL::eSide::INTERIOR, CGAL::eSide::EXTERIOR, CGAL::eSide::EDGE})
            WriteMaterial(materials, side, shape->GetMaterial(side), shape->GetTextureWrapper(side));
    }
    catch (const std::exception& e)
    {
        // Half a Type would later be applied as if it were the shape's whole description.
        types.remove_child(type);
        Fail("Type " + shape->GetName() + " (id " + std::to_string(shape->GetId()) +
             ") left out of the task : " + e.what());
        throw;
    }
    catch (...)
    {
        types.remove_child(type);
        Fail("Type " + shape->GetName() + " (id " + std::to_string(shape->GetId()) +
             ") left out of the task : Unknown error...");
        throw;
    }
    return true;
}

// A side without a texture still gets its four colours and an empty TextureComponents element. The
// picture lookups can throw midway; Process then removes the whole Type, so no cleanup is done
// here.
void JovVisitorCollectMaterials::WriteMaterial(pugi::xml_node materials, const CGAL::eSide& side,
                                               const JovEntities::JovMaterial& material,
                                               const JovEntities::JovTextureWrapperBase* wrapper)
{
    const int index = static_cast<int>(side);
    const bool useTexture =
        wrapper != nullptr && wrapper->GetTextureType() != JovEntities::JovTextureWrapperBase::TEXTURE_NONE;
    pugi::xml_node element = materials.append_child("Material");
    // The range test guards the array: a side outside 0 to 2 is written with an empty name.
    element.append_attribute("side") = index >= 0 && index <= 2 ? kSideNames[index] : "";
    element.append_attribute("useTexture") = FormatFlag(useTexture);
    pugi::xml_node light = element.append_child("LightComponents");
    WriteLightComponent(light, "AMBIENT", material.ambiMat);
    WriteLightComponent(light, "DIFFUSE", material.diffMat);
    WriteLightComponent(light, "SPECULAR", material.specMat);
    WriteLightComponent(light, "EMISSIVE", material.emisMat);
    pugi::xml_node textures = element.append_child("TextureComponents");
    if (!useTexture)
        return;
    if (const auto* multi = dynamic_cast<const JovEntities::JovTextureWrapperMulti*>(wrapper))
    {
        pugi::xml_node t = textures.append_child("TextureMulti");
        t.append_attribute("comp") = "DIFFUSE";
        t.append_attribute("origin") = FormatPair(multi->GetOrigin().x(), multi->GetOrigin().y()).c_str();
        t.append_attribute("size") = FormatPair(multi->GetWidth(), multi->GetHeight()).c_str();
        t.append_attribute("pixelSize") = FormatPair(multi->GetPixelWidth(), multi->GetPixelHeight()).c_str();
        float background[4] = {0, 0, 0, 0};
        multi->GetBackgroundColor(background);
        t.append_attribute("backgroundColor") = ColorToString(background).c_str();
        t.append_attribute("mode") = ModeName(multi->GetTextureType());
        for (unsigned int i = 0; i < multi->GetItemCount(); ++i)
        {
            const JovEntities::JovTextureItem* item = multi->GetItemAtIndex(i);
            pugi::xml_node e = t.append_child("TextureItem");
            e.append_attribute("position") = FormatPair(item->GetPosition().x(), item->GetPosition().y()).c_str();
            // Six significant digits are kept: 123.45678 is written as 123.457.
            e.append_attribute("angle") = FormatReal(item->GetAngle()).c_str();
            e.append_attribute("size") = FormatPair(item->GetWidth(), item->GetHeight()).c_str();
            e.append_attribute("proportionFixed") = FormatFlag(item->UseProportionFixed());
            // One blank between the flags matters, because the reader cuts at every single blank
            // and takes the first two parts.
            e.append_attribute("inversed") =
                (std::string(FormatFlag(item->InversedX())) + " " + FormatFlag(item->InversedY())).c_str();
            e.append_attribute("imageFileId") = GetImageIndex(item->GetImage());
        }
    }
    else if (const auto* single = dynamic_cast<const JovEntities::JovTextureWrapperSingle*>(wrapper))
    {
        pugi::xml_node t = textures.append_child("textureLinear");
        t.append_attribute("comp") = "DIFFUSE";
        t.append_attribute("imageFileId") = GetImageIndex(single->GetImage());
    }
}

void JovVisitorCollectMaterials::WriteLightComponent(pugi::xml_node lightComponents, const char* component,
                                                     const float* rgba)
{
    pugi::xml_node light = lightComponents.append_child("LightComponent");
    light.append_attribute("comp") = component;
    // Reads four floats from rgba. pugixml copies the text on assignment, so the temporary string
    // may end with this statement.
    light.append_attribute("value") = ColorToString(rgba).c_str();
}

int JovVisitorCollectMaterials::GetImageIndex(const JovEntities::JovImage* image) const
{
    if (image != nullptr)
    {
        // Compares GUIDs, not pointers, so another handle of the same picture is found as well.
        // The search is linear and runs once for each texture item or single texture written.
        const auto found = std::find(_imageKeys.begin(), _imageKeys.end(), image->GetGuid());
        if (found != _imageKeys.end())
            return static_cast<int>(found - _imageKeys.begin());
    }
    throw std::runtime_error("Failed to retrieve image index");
}

void JovVisitorCollectMaterials::Finish()
{
    std::cout << "Saving material description : " << _taskPath << std::endl;
    // The whole text is produced in memory first, so the file is not opened for a half-formatted
    // document.
    std::ostringstream bytes;
    _document.save(bytes, "\t", pugi::format_default, pugi::encoding_utf8);
    std::string error;
    // A failed save is listed, not thrown, so a caller learns of it from Succeeded after the walk.
    if (!SafeSave::SaveFile(_taskPath, bytes.str(), &error))
        Fail("Failed to save material description " + _taskPath + " : " + error);
}
