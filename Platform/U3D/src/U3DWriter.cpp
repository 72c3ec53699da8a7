/*
 * Turns an intermediate scene into the bytes of a U3D file and saves them. Encode first settles
 * the names, collects the materials, textures and shaders in use and codes the motions; then it
 * builds the nodes, meshes, resources and view, and puts a header with the sizes in front. Blocks
 * gather in two lists, and the declarations precede the continuations in the file. Blocks refer to
 * each other by name, so the names have to be fixed before the first block that mentions them.
 */
#include <U3D/U3DWriter.h>

#include <PDF3D/PDF3DIntermediateScene.h>
#include <SafeSave/SafeSaveFile.h>
#include <U3D/U3DBitWriter.h>

#include "U3DMotion.h"

#include <QBuffer>
#include <QImage>

#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

namespace
{
// Block types, the first word of a block.
enum : uint32_t
{
    FILE_HEADER = 0x00443355,
    MODIFIER_CHAIN = 0xFFFFFF14,
    GROUP_NODE = 0xFFFFFF21,
    MODEL_NODE = 0xFFFFFF22,
    VIEW_NODE = 0xFFFFFF24,
    MESH_DECLARATION = 0xFFFFFF31,
    ANIMATION_MODIFIER = 0xFFFFFF43,
    SHADING_MODIFIER = 0xFFFFFF45,
    BASE_MESH = 0xFFFFFF3B,
    VIEW_RESOURCE = 0xFFFFFF52,
    LIT_TEXTURE_SHADER = 0xFFFFFF53,
    MATERIAL_RESOURCE = 0xFFFFFF54,
    TEXTURE_DECLARATION = 0xFFFFFF55,
    MOTION_RESOURCE = 0xFFFFFF56,
    TEXTURE_CONTINUATION = 0xFFFFFF5C,
};
// Kinds of modifier chain. A node and its mesh carry the same name, and the kind tells their
// chains apart.
enum : uint32_t
{
    CHAIN_NODE = 0,
    CHAIN_MODEL = 1,
    CHAIN_TEXTURE = 2
};
constexpr uint32_t SHADING_CONTEXT = 1; // the dynamic context of the faces' shading numbers
// The registered character set number of UTF-8; the header states it for the strings of the file.
constexpr uint32_t UTF8 = 106;

// 13 bytes grow to 16, while 16 stay 16.
void Pad4(std::vector<uint8_t>& bytes)
{
    while (bytes.size() % 4)
        bytes.push_back(0);
}

// Low byte first on any machine, the order in which U3DBitWriter writes a plain U32: 0x00443355
// becomes 55 33 44 00.
void AppendU32(std::vector<uint8_t>& bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Throws rather than cutting off the high bits, which would leave a count that does not match its
// data.
uint32_t Count(std::size_t n)
{
    if (n > std::numeric_limits<uint32_t>::max())
        throw std::invalid_argument("U3DWriter: more than a file can count");
    return static_cast<uint32_t>(n);
}

// A block: type, data size, meta data size (none), the data padded to four bytes.
std::vector<uint8_t> Block(uint32_t type, const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> block;
    // Twelve bytes of header and up to three of padding fit into the extra 16, so the block is
    // allocated once.
    block.reserve(data.size() + 16);
    AppendU32(block, type);
    // The size leaves out the padding: 13 bytes of data are stated as 13, yet the block takes 12 +
    // 16 = 28.
    AppendU32(block, Count(data.size()));
    AppendU32(block, 0);
    block.insert(block.end(), data.begin(), data.end());
    Pad4(block);
    return block;
}

// Finishes the writer, so everything has to be in it by now and it cannot be used again.
std::vector<uint8_t> Block(uint32_t type, U3DBitWriter& bits) { return Block(type, bits.Finish()); }

// A modifier chain of the given kind holding the given blocks.
std::vector<uint8_t> Chain(const std::string& name, uint32_t kind, const std::vector<std::vector<uint8_t>>& blocks)
{
    U3DBitWriter head;
    head.WriteString(name);
    head.WriteU32(kind);
    head.WriteU32(0); // no bounds, no ordering
    std::vector<uint8_t> data = head.Finish();
    // The name gives the head any length, so it is padded before the count. A name of three bytes
    // makes 2 + 3 + 4 + 4 = 13, padded to 16. This padding counts as data of the chain, unlike the
    // one Block adds at its end.
    Pad4(data);
    AppendU32(data, Count(blocks.size()));
    for (const auto& block : blocks)
        data.insert(data.end(), block.begin(), block.end());
    return Block(MODIFIER_CHAIN, data);
}

// Takes twelve values, three per column, with the translation as the last column: its x is m[9].
// Writes sixteen.
void WriteMatrix(U3DBitWriter& bits, const PDF3DModel::Matrix& m)
{
    // Column by column, each column closed by its homogeneous value.
    for (int column = 0; column < 4; ++column)
    {
        for (int row = 0; row < 3; ++row)
            bits.WriteF32(static_cast<float>(m[static_cast<std::size_t>(column * 3 + row)]));
        bits.WriteF32(column == 3 ? 1.0f : 0.0f);
    }
}

// The part that group, model and view nodes share after their name: the number of parents, here
// one, then its name and the node's matrix relative to it.
void WriteParent(U3DBitWriter& bits, const std::string& parent, const PDF3DModel::Matrix& matrix)
{
    bits.WriteU32(1);
    bits.WriteString(parent); // "" is the world
    WriteMatrix(bits, matrix);
}

float Channel(double value) { return static_cast<float>(value); }

// An even number of components means that the last one is alpha: 2 is grey with alpha, 4 is colour
// with alpha. The pixels are read without gaps between rows, so at a width of 4 with 3 components
// the pixel x 1, y 2 starts at (2 * 4 + 1) * 3 = 27.
QImage ToImage(const PDF3DTexture& texture)
{
    const int w = static_cast<int>(texture.GetWidth());
    const int h = static_cast<int>(texture.GetHeight());
    const int components = texture.GetComponents();
    const auto& pixels = texture.GetPixels();
    QImage image(w, h, components % 2 == 0 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // QImage comes back null if the size overflows or the memory cannot be had.
    if (image.isNull())
        throw std::invalid_argument("U3DWriter: texture too large for an image");
    std::size_t at = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, at += static_cast<std::size_t>(components))
        {
            const unsigned char* p = &pixels[at];
            QRgb rgb = 0;
            switch (components)
            {
            case 1:
                rgb = qRgb(p[0], p[0], p[0]);
                break;
            case 2:
                rgb = qRgba(p[0], p[0], p[0], p[1]);
                break;
            case 3:
                // Colours are stored blue first, so red is the third byte.
                rgb = qRgb(p[2], p[1], p[0]);
                break;
            default:
                rgb = qRgba(p[2], p[1], p[0], p[3]);
                break;
            }
            image.setPixel(x, y, rgb);
        }
    return image;
}

// Returns the wanted name or the first free numbered one, and marks it as used. Three requests for
// "Part" give "Part", "Part-2" and "Part-3".
std::string UniqueName(const std::string& wanted, std::set<std::string>& used)
{
    std::string name = wanted;
    for (int n = 2; !used.insert(name).second; ++n)
        name = wanted + "-" + std::to_string(n);
    return name;
}

// A texture to be written, with its resource name. It only points into the scene, which has to
// outlive it.
struct Texture
{
    const PDF3DTexture* texture;
    std::string name;
};
} // namespace

// One name per model, in the order of the scene, so that a model's index is also the index of its
// name. An unchanged scene gives the same names on each call.
std::vector<std::string> U3DWriter::NodeNames(const PDF3DIntermediateScene& scene)
{
    std::set<std::string> used;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scene.GetNoModels(); ++i)
        names.push_back(UniqueName(scene.GetModel(static_cast<int>(i)).GetName(), used));
    return names;
}

std::vector<uint8_t> U3DWriter::Encode(const PDF3DIntermediateScene& scene)
{
    // Comes before all else, since the loops below use parent indices and the results of FindModel
    // as they are.
    const std::string problem = scene.Check();
    if (!problem.empty())
        throw std::invalid_argument("U3DWriter: " + problem);
    const std::vector<std::string> nodeNames = NodeNames(scene);
    // Shared by materials, textures, shaders and motions, so no two of these have the same name.
    // Nodes have a set of their own, and a mesh takes the name of its node.
    std::set<std::string> resourceNames;

    // Materials and non-empty textures in the order models first use them; one shader per
    // pair of them, as a texture is a layer of the shader over its material.
    std::map<const PDF3DMaterial*, std::string> materials;
    // The map is sorted by address, which can differ from run to run; this list keeps the order of
    // first use and so the order in the file.
    std::vector<const PDF3DMaterial*> materialOrder;
    std::vector<Texture> textures;
    std::map<std::pair<const PDF3DMaterial*, int>, std::string> shaders;
    std::vector<std::pair<const PDF3DMaterial*, int>> shaderOrder;
    std::vector<std::string> modelShader(scene.GetNoModels());
    // Stands in for every model without a material. The maps hold its address, so it has to live
    // until the end of the function.
    PDF3DMaterial fallback;
    for (std::size_t i = 0; i < scene.GetNoModels(); ++i)
    {
        const PDF3DModel& model = scene.GetModel(static_cast<int>(i));
        // No geometry, no shader: such a model becomes a group node below, and its entry in
        // modelShader stays empty.
        if (!model.HasGeometry())
            continue;
        const PDF3DMaterial* material = model.GetMaterial() ? model.GetMaterial() : &fallback;
        if (!materials.count(material))
        {
            const std::string wanted = material->GetName().empty() ? "Material" : material->GetName();
            materials[material] = UniqueName(wanted, resourceNames);
            materialOrder.push_back(material);
        }
        // -1 stands for no texture and is a valid part of the shader key.
        int textureIndex = -1;
        if (model.HasTexture() && !model.GetTexture().IsEmpty())
        {
            // Textures that share their pixels are written once, under the name of the first.
            for (std::size_t t = 0; t < textures.size() && textureIndex < 0; ++t)
                if (textures[t].texture->SharesPixelsWith(model.GetTexture()))
                    textureIndex = static_cast<int>(t);
            if (textureIndex < 0)
            {
                textureIndex = static_cast<int>(textures.size());
                textures.push_back({&model.GetTexture(), UniqueName("Texture", resourceNames)});
            }
        }
        // Models with the same material and texture share a shader. A material "Steel" used with
        // two textures gets "Steel-Shader" and "Steel-Shader-2".
        const auto key = std::make_pair(material, textureIndex);
        if (!shaders.count(key))
        {
            shaders[key] = UniqueName(materials[material] + "-Shader", resourceNames);
            shaderOrder.push_back(key);
        }
        modelShader[i] = shaders[key];
    }

    // One motion per node movement with key frames, played by an animation modifier on the
    // chain of the node it names.
    std::vector<std::vector<std::string>> nodeMotions(scene.GetNoModels());
    // Built here but added after the textures; the nodes need only the names, kept per node in the
    // order of the movements.
    std::vector<std::vector<uint8_t>> motions;
    for (const PDF3DRigidAnimation& animation : scene.GetRigidAnimations())
        for (const PDF3DRANodeMovementData& movement : animation.GetNodeMovements())
        {
            if (movement.GetKeyFrames().empty())
                continue;
            // The result serves as an index at once, so a movement with key frames has to name a
            // model of the scene.
            const auto node = static_cast<std::size_t>(scene.FindModel(movement.GetName()));
            const std::string name = UniqueName(nodeNames[node] + "-Motion", resourceNames);
            U3DBitWriter bits;
            U3DMotion::WriteMotionResource(bits, name, nodeNames[node], U3DMotion::KeysOf(movement));
            motions.push_back(Block(MOTION_RESOURCE, bits));
            nodeMotions[node].push_back(name);
        }
    // Adds the animation modifier at the end of a node's blocks. Its chain index is the number of
    // blocks before it: 1 after a group node, 2 after a model node and its shading modifier. A
    // node without motions keeps its blocks as they are.
    const auto withAnimation = [&](std::size_t node, std::vector<std::vector<uint8_t>> blocks) {
        if (!nodeMotions[node].empty())
        {
            U3DBitWriter bits;
            U3DMotion::WriteAnimationModifier(bits, nodeNames[node], Count(blocks.size()), nodeMotions[node]);
            blocks.push_back(Block(ANIMATION_MODIFIER, bits));
        }
        return blocks;
    };

    // Declarations say what exists, continuations carry the bulk data of meshes and textures. They
    // stay apart because the header states the size of the declarations alone.
    std::vector<std::vector<uint8_t>> declarations;
    std::vector<std::vector<uint8_t>> continuations;

    for (std::size_t i = 0; i < scene.GetNoModels(); ++i)
    {
        const PDF3DModel& model = scene.GetModel(static_cast<int>(i));
        const std::string& name = nodeNames[i];
        // All names are known already, so a parent may come later in the scene than its child.
        const std::string parent = model.GetParentIndex() == PDF3DModel::NO_PARENT
                                       ? std::string()
                                       : nodeNames[static_cast<std::size_t>(model.GetParentIndex())];
        U3DBitWriter node;
        node.WriteString(name);
        WriteParent(node, parent, model.GetMatrix());
        if (!model.HasGeometry())
        {
            declarations.push_back(Chain(name, CHAIN_NODE, withAnimation(i, {Block(GROUP_NODE, node)})));
            continue;
        }
        node.WriteString(name); // its mesh resource carries its name
        node.WriteU32(3);       // visible from both sides
        U3DBitWriter shading;
        shading.WriteString(name);
        shading.WriteU32(1);  // chain index: after the node
        shading.WriteU32(15); // shades meshes, lines, points and glyphs
        // One list with one shader in it, which the shading number 0 of each face selects.
        shading.WriteU32(1);
        shading.WriteU32(1);
        shading.WriteString(modelShader[i]);
        declarations.push_back(
            Chain(name, CHAIN_NODE, withAnimation(i, {Block(MODEL_NODE, node), Block(SHADING_MODIFIER, shading)})));

        // These counts go into the declaration and the base mesh alike, and they also bound the
        // indices of the corners. The arrays below are written whole, so their lengths have to
        // agree with them.
        const uint32_t faces = Count(model.GetTriangles().size() / 3);
        const uint32_t positions = Count(model.GetNoVertices());
        const uint32_t normals = Count(model.GetNormals().size() / 3);
        // A texture without coordinates leaves the mesh untextured: uvs is 0, and the layer and
        // its indices are left out.
        const bool textured =
            model.HasTexture() && !model.GetTexture().IsEmpty() && !model.GetTextureCoordinates().empty();
        const uint32_t uvs = textured ? Count(model.GetTextureCoordinates().size() / 2) : 0;

        U3DBitWriter decl;
        decl.WriteString(name);
        decl.WriteU32(0);               // chain index
        decl.WriteU32(normals ? 0 : 1); // without normals: the reader makes them
        decl.WriteU32(faces);
        decl.WriteU32(positions);
        decl.WriteU32(normals);
        decl.WriteU32(0); // diffuse colours
        decl.WriteU32(0); // specular colours
        decl.WriteU32(uvs);
        decl.WriteU32(1); // one shading
        decl.WriteU32(0); // no vertex colours
        decl.WriteU32(textured ? 1 : 0);
        // The number of coordinates, u and v, follows only for a layer that exists.
        if (textured)
            decl.WriteU32(2);
        decl.WriteU32(0);         // original shading number
        decl.WriteU32(positions); // resolutions: the whole base mesh, no refinement
        decl.WriteU32(positions);
        for (int q = 0; q < 3; ++q)
            decl.WriteU32(1000); // qualities
        for (int q = 0; q < 5; ++q)
            decl.WriteF32(1.0f); // inverse quantisations (the base mesh is not quantised)
        decl.WriteF32(0.9f);     // normal crease
        decl.WriteF32(0.5f);     // normal update
        decl.WriteF32(0.985f);   // normal tolerance
        decl.WriteU32(0);        // no bones
        declarations.push_back(Chain(name, CHAIN_MODEL, {Block(MESH_DECLARATION, decl)}));

        // Repeats the name and the counts of the declaration, then gives positions, normals,
        // texture coordinates and faces in this order.
        U3DBitWriter mesh;
        mesh.WriteString(name);
        mesh.WriteU32(0);
        mesh.WriteU32(faces);
        mesh.WriteU32(positions);
        mesh.WriteU32(normals);
        mesh.WriteU32(0);
        mesh.WriteU32(0);
        mesh.WriteU32(uvs);
        for (double v : model.GetPositions())
            mesh.WriteF32(static_cast<float>(v));
        for (double v : model.GetNormals())
            mesh.WriteF32(static_cast<float>(v));
        const auto& uv = model.GetTextureCoordinates();
        for (uint32_t t = 0; t < uvs; ++t)
        {
            mesh.WriteF32(static_cast<float>(uv[2 * t]));
            mesh.WriteF32(static_cast<float>(uv[2 * t + 1]));
            // A texture coordinate takes four numbers in the file, so the unused two are zero.
            mesh.WriteF32(0.0f);
            mesh.WriteF32(0.0f);
        }
        // An index below n costs about log2(n) bits: with 8 positions, vertex 5 is symbol 6 of 8
        // and takes three bits. A count too large for a static context gives 0, and its indices
        // are written plain.
        const uint32_t positionContext = U3DBitWriter::StaticContext(positions);
        const uint32_t normalContext = U3DBitWriter::StaticContext(normals);
        const uint32_t uvContext = U3DBitWriter::StaticContext(uvs);
        const auto& triangles = model.GetTriangles();
        const auto& uvIndices = model.GetTextureCoordinateIndices();
        for (uint32_t f = 0; f < faces; ++f)
        {
            // The same number for every face: once the dynamic context has learnt it, it takes
            // less and less space.
            mesh.WriteCompressedU32(SHADING_CONTEXT, 0);
            for (int corner = 0; corner < 3; ++corner)
            {
                const uint32_t vertex = static_cast<uint32_t>(triangles[3 * f + static_cast<uint32_t>(corner)]);
                mesh.WriteCompressedU32(positionContext, vertex);
                // A normal has the index of its vertex. One beyond the normals falls back to the
                // first, as WriteCompressed throws on a value outside its static context.
                if (normals)
                    mesh.WriteCompressedU32(normalContext, vertex < normals ? vertex : 0);
                if (uvs)
                {
                    // The index list maps a vertex to its coordinate; past its end the vertex
                    // number itself serves. With 4 coordinates and no list, vertex 3 takes
                    // coordinate 3 and vertex 6 takes coordinate 0.
                    uint32_t t = vertex < uvIndices.size() ? static_cast<uint32_t>(uvIndices[vertex]) : vertex;
                    mesh.WriteCompressedU32(uvContext, t < uvs ? t : 0);
                }
            }
        }
        continuations.push_back(Block(BASE_MESH, mesh));
    }

    // A shader finds its material and its texture by name, so both may follow later in the file.
    for (const auto& key : shaderOrder)
    {
        U3DBitWriter shader;
        shader.WriteString(shaders[key]);
        shader.WriteU32(1);                       // lit
        shader.WriteF32(0.0f);                    // alpha test reference
        shader.WriteU32(0x617);                   // alpha test: always passes
        shader.WriteU32(0x606);                   // colour blend: alpha
        shader.WriteU32(1);                       // render pass 0
        // A mask with one bit per layer. The fields of a layer follow only if its bit is set, so
        // this test and the one below have to agree.
        shader.WriteU32(key.second >= 0 ? 1 : 0); // texture layers in use
        shader.WriteU32(0);                       // none of them as alpha
        shader.WriteString(materials[key.first]);
        if (key.second >= 0)
        {
            shader.WriteString(textures[static_cast<std::size_t>(key.second)].name);
            shader.WriteF32(1.0f); // intensity
            shader.WriteU8(0);     // blend: multiply
            shader.WriteU8(1);     // blend source: the texture's alpha
            shader.WriteF32(1.0f); // blend constant
            shader.WriteU8(0);     // mode: the mesh's coordinates
            // Both matrices leave the mesh's texture coordinates as they are.
            const PDF3DModel::Matrix identity{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
            WriteMatrix(shader, identity);
            WriteMatrix(shader, identity);
            shader.WriteU8(3); // repeats in both directions
        }
        declarations.push_back(Block(LIT_TEXTURE_SHADER, shader));
    }
    for (const PDF3DMaterial* material : materialOrder)
    {
        U3DBitWriter bits;
        bits.WriteString(materials[material]);
        // One bit each for the four colours, the shininess and the opacity.
        bits.WriteU32(0x3F); // every value below is used
        for (const auto* colour :
             {&material->GetAmbient(), &material->GetDiffuse(), &material->GetSpecular(), &material->GetEmissive()})
            for (int c = 0; c < 3; ++c)
                bits.WriteF32(Channel((*colour)[static_cast<std::size_t>(c)]));
        bits.WriteF32(static_cast<float>(material->GetShininess()));
        // The opacity is the fourth value of the diffuse colour; the loop above writes just the
        // first three of each.
        bits.WriteF32(Channel(material->GetDiffuse()[3]));
        declarations.push_back(Block(MATERIAL_RESOURCE, bits));
    }
    for (const Texture& texture : textures)
    {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Coded in memory first, because the declaration has to state the length of the PNG.
        const QImage image = ToImage(*texture.texture);
        if (!image.save(&buffer, "PNG"))
            throw std::invalid_argument("U3DWriter: texture could not be coded as PNG");
        // The same test as in ToImage, so the channels stated here match the format of the coded
        // image.
        const bool alpha = texture.texture->GetComponents() % 2 == 0;
        U3DBitWriter decl;
        decl.WriteString(texture.name);
        // Height comes before width.
        decl.WriteU32(texture.texture->GetHeight());
        decl.WriteU32(texture.texture->GetWidth());
        decl.WriteU8(alpha ? 0x0F : 0x0E); // RGBA or RGB
        decl.WriteU32(1);                  // one image
        decl.WriteU8(2);                   // PNG
        decl.WriteU8(alpha ? 0x0F : 0x0E); // its channels
        decl.WriteU16(0);                  // held in the file
        decl.WriteU32(Count(static_cast<std::size_t>(png.size())));
        declarations.push_back(Chain(texture.name, CHAIN_TEXTURE, {Block(TEXTURE_DECLARATION, decl)}));
        U3DBitWriter data;
        data.WriteString(texture.name);
        // The index of the image within the texture; there is only one.
        data.WriteU32(0);
        for (char c : png)
            data.WriteU8(static_cast<uint8_t>(c));
        continuations.push_back(Block(TEXTURE_CONTINUATION, data));
    }
    // The animation modifiers above already name these motions.
    declarations.insert(declarations.end(), motions.begin(), motions.end());
    if (scene.HasView())
    {
        const PDF3DView& view = scene.GetView();
        // Unique among the nodes as well as the resources: it names both.
        std::set<std::string> taken(nodeNames.begin(), nodeNames.end());
        taken.insert(resourceNames.begin(), resourceNames.end());
        const std::string name = UniqueName(view.GetName().empty() ? "View" : view.GetName(), taken);
        U3DBitWriter node;
        node.WriteString(name);
        // The camera hangs directly under the world, so its matrix is not affected by any node.
        WriteParent(node, std::string(), view.GetCameraMatrix());
        node.WriteString(name);
        node.WriteU32(0); // perspective
        // Without planes of its own the view shows what lies between 1 and 1000000 units from the
        // camera.
        node.WriteF32(static_cast<float>(view.GetUseNearFar() ? view.GetNear() : 1.0));
        node.WriteF32(static_cast<float>(view.GetUseNearFar() ? view.GetFar() : 1.0e6));
        node.WriteF32(static_cast<float>(view.GetViewAngle()));
        for (float v : {1.0f, 1.0f, 0.0f, 0.0f}) // port: the whole window
            node.WriteF32(v);
        node.WriteU32(0); // no backdrops
        node.WriteU32(0); // no overlays
        declarations.push_back(Chain(name, CHAIN_NODE, {Block(VIEW_NODE, node)}));
        // The view node refers to this resource by the name they share.
        U3DBitWriter resource;
        resource.WriteString(name);
        resource.WriteU32(1);
        resource.WriteString(std::string()); // renders from the world
        resource.WriteU32(0);
        resource.WriteU32(0);
        for (float v : {0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1000.0f})
            resource.WriteF32(v);
        declarations.push_back(Block(VIEW_RESOURCE, resource));
    }

    // Summed in 64 bits, so that a total beyond 32 bits shows up in the check below instead of
    // wrapping.
    uint64_t declarationSize = 0;
    uint64_t fileSize = 0;
    for (const auto& block : declarations)
        declarationSize += block.size();
    for (const auto& block : continuations)
        fileSize += block.size();
    // The 24 bytes are 2 + 2 for the version, 4 for the profile, 4 and 8 for the sizes and 4 for
    // the character set. Blocks of 1000 bytes in the declarations and 500 in the continuations
    // give sizes of 1036 and 1536.
    const uint64_t headerSize = 12 + 24; // block header, then its data (a multiple of four)
    declarationSize += headerSize;
    fileSize += declarationSize;
    U3DBitWriter header;
    header.WriteU16(0); // version 0.0
    header.WriteU16(0);
    header.WriteU32(0); // base profile
    // The cap only keeps the cast exact; a size that needs it makes the function throw below.
    header.WriteU32(static_cast<uint32_t>(std::min<uint64_t>(declarationSize, 0xFFFFFFFFu)));
    header.WriteU64(fileSize);
    header.WriteU32(UTF8);
    std::vector<uint8_t> file = Block(FILE_HEADER, header);
    // The second test ties headerSize to the header as built: a field added there without changing
    // the sum would make both sizes wrong.
    if (declarationSize > 0xFFFFFFFFu || file.size() != headerSize)
        throw std::invalid_argument("U3DWriter: declarations larger than a file can count");
    file.reserve(static_cast<std::size_t>(fileSize));
    for (const auto* group : {&declarations, &continuations})
        for (const auto& block : *group)
            file.insert(file.end(), block.begin(), block.end());
    return file;
}

// Returns false on failure and puts the reason into error, which may be null if Encode fails. The
// scene is coded completely before the target is touched, so a scene that cannot be coded leaves
// an existing file as it was.
bool U3DWriter::WriteFile(const PDF3DIntermediateScene& scene, const std::string& target, std::string* error)
{
    std::vector<uint8_t> bytes;
    try
    {
        bytes = Encode(scene);
    }
    catch (const std::exception& e)
    {
        if (error)
            *error = e.what();
        return false;
    }
    return SafeSave::SaveFile(target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                              error);
}
