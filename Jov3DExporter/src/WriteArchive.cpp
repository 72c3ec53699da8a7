// ZAE and ZIP archives through libzip, which writes a temporary file beside the archive and
// renames it only when the archive is complete.
#include "RunnerParts.h"

#include <pugixml.hpp>

#include <zip.h>

#include <fstream>
#include <iterator>
#include <vector>
#include <system_error>

namespace Jov3DExporter
{
namespace
{
std::string ZipProblem(zip_t* archive) { return zip_strerror(archive); }

bool AddFile(zip_t* archive, const std::filesystem::path& file, const std::string& name, std::string& problem)
{
    zip_source_t* source = zip_source_file(archive, file.c_str(), 0, -1);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0)
    {
        problem = "cannot add " + file.string() + " to the archive: " + ZipProblem(archive);
        if (source)
            zip_source_free(source);
        return false;
    }
    return true;
}
// The model's bytes, where its image names are looked for (text in a COLLADA document, raw
// strings in an FBX file of either encoding).
bool ReadModel(const std::filesystem::path& model, std::string& bytes, std::string& problem)
{
    std::ifstream in(model, std::ios::binary);
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in && !in.bad())
        return true;
    problem = "cannot read " + model.string();
    return false;
}
// The text of a URI reference with its %XX escapes decoded and a "file://" scheme taken off.
std::string LocalReference(std::string text)
{
    if (text.rfind("file://", 0) == 0)
        text.erase(0, 7);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto hex = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        if (text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) >= 0 && hex(text[i + 2]) >= 0)
        {
            out += static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2]));
            i += 2;
        }
        else
            out += text[i];
    }
    return out;
}

// The images a COLLADA document names (the <init_from> of its <image> elements, or their <ref>),
// as paths beside the document; a reference to another machine is left out.
std::vector<std::filesystem::path> NamedImages(const std::string& bytes, const std::filesystem::path& model)
{
    std::vector<std::filesystem::path> images;
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size()))
        return images;
    for (const pugi::xpath_node& found : document.select_nodes("//*[local-name()='image']/*[local-name()='init_from']"))
    {
        const pugi::xml_node ref = found.node().find_child([](const pugi::xml_node& n) {
            const std::string name = n.name();
            return name == "ref" || (name.size() > 4 && name.compare(name.size() - 4, 4, ":ref") == 0);
        });
        const std::string text = LocalReference((ref ? ref : found.node()).child_value());
        if (text.empty() || text.find("://") != std::string::npos)
            continue;
        const std::filesystem::path path(text);
        images.push_back((path.is_absolute() ? path : model.parent_path() / path).lexically_normal());
    }
    return images;
}

// Why an image the document names is not in the archive; empty when it is packed.
std::string NotPacked(const std::filesystem::path& image, const std::filesystem::path& folder)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(image, ec);
    if (!fs::exists(status))
        return "it is missing";
    if (fs::is_symlink(status))
        return "it is a link, not followed";
    if (!fs::is_regular_file(status))
        return "it is no file";
    const fs::path relative = image.lexically_relative(folder.lexically_normal());
    if (relative.empty() || *relative.begin() == "..")
        return "it lies outside the image folder " + folder.string();
    return {};
}
} // namespace

bool WriteArchive(const std::filesystem::path& model, bool zae, const std::filesystem::path& archive,
                  std::string& problem, std::string& warning)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_regular_file(model, ec))
    {
        problem = model.string() + " is no file";
        return false;
    }
    // libzip names a folder in the archive's place only as an operation it does not support.
    if (fs::is_directory(fs::symlink_status(archive, ec)))
    {
        problem =
            "cannot create " + archive.string() + ": " + std::make_error_code(std::errc::is_a_directory).message();
        return false;
    }
    int error = 0;
    zip_t* z = zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
    {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        problem = "cannot create " + archive.string() + ": " + zip_error_strerror(&e);
        zip_error_fini(&e);
        return false;
    }
    const std::string modelName = model.filename().string();
    // The manifest names the document inside the archive; it must outlive zip_close.
    const std::string manifest =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<dae_root>./" + modelName + "</dae_root>\n";
    bool ok = AddFile(z, model, modelName, problem);
    if (ok && zae)
    {
        zip_source_t* source = zip_source_buffer(z, manifest.data(), manifest.size(), 0);
        if (!source || zip_file_add(z, "manifest.xml", source, ZIP_FL_ENC_UTF_8) < 0)
        {
            problem = "cannot add the manifest: " + ZipProblem(z);
            if (source)
                zip_source_free(source);
            ok = false;
        }
    }
    // The images beside the model, in the folder named after it, that the model names; links are
    // not followed. Models of two formats written side by side share that folder, and each
    // archive carries only its own model's images.
    const fs::path images = model.parent_path() / model.stem();
    std::string modelBytes;
    if (ok && (zae || fs::is_directory(fs::symlink_status(images, ec))) && !ReadModel(model, modelBytes, problem))
        ok = false;
    // An image the document names that the archive will not hold leaves the archive incomplete:
    // the archive is still written, and the warning names each such image and why.
    if (ok && zae)
        for (const fs::path& image : NamedImages(modelBytes, model))
            if (const std::string why = NotPacked(image, images); !why.empty())
                warning += (warning.empty() ? "" : "; ") + ("the image " + image.string() + " that " + modelName +
                                                            " names is not in the archive: " + why);
    if (ok && fs::is_directory(fs::symlink_status(images, ec)))
    {
        fs::recursive_directory_iterator it(images, ec), end;
        for (; ok && !ec && it != end; it.increment(ec))
        {
            if (!fs::is_regular_file(it->symlink_status(ec)) ||
                modelBytes.find(it->path().filename().string()) == std::string::npos)
                continue;
            const std::string name = (model.stem() / it->path().lexically_relative(images)).generic_string();
            ok = AddFile(z, it->path(), name, problem);
        }
        if (ok && ec)
        {
            problem = "cannot read the image folder " + images.string() + ": " + ec.message();
            ok = false;
        }
    }
    if (!ok)
    {
        zip_discard(z);
        return false;
    }
    if (zip_close(z) != 0)
    {
        problem = "cannot write " + archive.string() + ": " + ZipProblem(z);
        zip_discard(z);
        return false;
    }
    return true;
}
} // namespace Jov3DExporter
