/*
 * Imports CF2 and DDES2 files through one shared path. The file's bytes go to the matching parser,
 * which reports each element to ModelBufferSink; the sink converts it and writes it to the import
 * buffer. The Convert functions end there, while the Open functions then read the finished buffer
 * back in as a drawing. Extents go to the shared import state, and group names are held back until
 * the buffer is finished. Because that state is reset at the start of each conversion, two
 * conversions must not overlap.
 */
#include <Files/TextImporters.h>

#include "TextImportCommon.h"

#include <Cf2Format/Cf2Parser.h>
#include <Cf2Format/DdesParser.h>
#include <Database/CSuperBase.h>
#include <Files/GestFic.h>
#include <Files/ImportBuffer.h>
#include <Database/CurrentBase.h>
#include <Services/TraceLog.h>
#include <TextCodec/Cp1252Codec.h>

#include <map>
#include <sstream>
#include <string>

namespace
{
using textimport::ToFloat;

// Hands every record of the shared CF2 and DDES2 parsers to the import buffer: line type + 32 ×
// group in word 1, 1 in word 2, texts and names from Windows-1252 to UTF-8.
class ModelBufferSink : public cf2::Cf2RecordSink
{
public:
    // Both arguments are kept by address, so the buffer and the format name must outlive the sink.
    ModelBufferSink(ImportBuffer& buffer, const char* format) : m_buffer(buffer), m_format(format) {}

    // A negative bridge count marks a plain line. Zero or more selects the bridged form, so a line
    // that has bridge data with a count of 0 is still written as bridged.
    void Segment(double x1, double y1, double x2, double y2, int lineType, int group, int bridges,
                 double bridgeWidth) override
    {
        if (bridges < 0)
            ImpBufWriteSegment(m_buffer, ToFloat(x1), ToFloat(y1), ToFloat(x2), ToFloat(y2), Attribute(lineType, group),
                               1);
        else
            ImpBufWriteBridgedSegment(m_buffer, ToFloat(x1), ToFloat(y1), ToFloat(x2), ToFloat(y2),
                                      Attribute(lineType, group), 1, bridges, ToFloat(bridgeWidth));
    }

    // Follows the same bridge rule as Segment. The parser hands over start, end and centre, and
    // the direction is fixed at 1.
    void Arc(double startX, double startY, double endX, double endY, double centreX, double centreY, int lineType,
             int group, int bridges, double bridgeWidth) override
    {
        if (bridges < 0)
            ImpBufWriteArc(m_buffer, 1, ToFloat(startX), ToFloat(startY), ToFloat(endX), ToFloat(endY),
                           ToFloat(centreX), ToFloat(centreY), Attribute(lineType, group), 1);
        else
            ImpBufWriteBridgedArc(m_buffer, 1, ToFloat(startX), ToFloat(startY), ToFloat(endX), ToFloat(endY),
                                  ToFloat(centreX), ToFloat(centreY), Attribute(lineType, group), 1, bridges,
                                  ToFloat(bridgeWidth));
    }

    void Text(double x, double y, double angle, double height, int lineType, int group,
              const std::string& text) override
    {
        // The buffer takes height before angle, the reverse of the order in which this method
        // receives them.
        ImpBufWriteText(m_buffer, ToFloat(x), ToFloat(y), ToFloat(height), ToFloat(angle), 1,
                        Attribute(lineType, group), 1, TextCodec::Cp1252Codec::ToUtf8(text));
    }

    void Pose(double dx, double dy, double angle, double u, double v, int group) override
    {
        // Unlike the other elements, a pose carries the bare group number and not the combined
        // attribute, as it places a group and has no line type.
        ImpBufWritePose(m_buffer, ToFloat(dx), ToFloat(dy), ToFloat(angle), ToFloat(u), ToFloat(v), group, 1);
    }

    // Kept until the buffer stands whole, so that a failed import leaves the profile as it was.
    void ModelName(int group, const std::string& name) override
    {
        // Group 0 and numbers beyond the table are ignored. If a group is named twice, the later
        // name replaces the earlier one.
        if (group > 0 && group <= kCf2ModelGroups)
            m_names[group] = TextCodec::Cp1252Codec::ToUtf8(name);
    }

    // The profile refuses, with a log line, a name it cannot hold; the group keeps its default.
    void StoreNames() const
    {
        for (const auto& [group, name] : m_names)
            BddSupprGetBase()->StoreGroupName(static_cast<uint8_t>(group), name);
    }

    void UncalledModel(int /*group*/, const std::string& name) override
    {
        TraceLog("Pb modele non trouvé " + TextCodec::Cp1252Codec::ToUtf8(name));
    }

    void ModelBeyondTable(const std::string& name) override
    {
        TraceLog(std::string("Modele ") + m_format +
                 " hors table, dessin principal : " + TextCodec::Cp1252Codec::ToUtf8(name));
    }

    void GridRefused(const std::string& name, long long copies) override
    {
        TraceLog("Placement de " + std::to_string(copies) + " copies refuse : " + TextCodec::Cp1252Codec::ToUtf8(name));
    }

    // The extents bypass the buffer and go straight into the shared state, so the state must have
    // been reset before parsing starts, not after.
    void ExtentsMin(double x, double y) override
    {
        ImportBufferState().minX = ToFloat(x);
        ImportBufferState().minY = ToFloat(y);
    }

    void ExtentsMax(double x, double y) override
    {
        ImportBufferState().maxX = ToFloat(x);
        ImportBufferState().maxY = ToFloat(y);
    }

private:
    // Line type 5 in group 2 gives 69. The two can be told apart again only while the line type
    // stays below 32.
    static int32_t Attribute(int lineType, int group) { return lineType + 32 * group; }

    ImportBuffer& m_buffer;
    const char* m_format;
    std::map<int, std::string> m_names;
};

using Parse = void (*)(std::istream&, cf2::Cf2RecordSink&, int);

// One conversion: the buffer from a reset state, the parser's own model table and level.
int32_t ConvertModels(std::string_view bytes, Parse parse, const char* format)
{
    // The reset must come before Start and the parser, since both the record writing and the
    // extents work on this shared state.
    ImportBufferState().Reset(1.0f);
    ImportBuffer buffer;
    if (!buffer.Start(true))
        return 0;
    std::istringstream in{std::string(bytes)};
    ModelBufferSink sink(buffer, format);
    // The parser returns nothing, so whether the conversion succeeded is known only from Finish.
    parse(in, sink, kCf2ModelGroups);
    if (!buffer.Finish())
        return 0;
    // Reached only after a successful Finish; the early returns above leave the names already in
    // the profile alone.
    sink.StoreNames();
    return 1;
}

// Loads the file that the last conversion left at the import buffer's path, so it makes sense only
// directly after a conversion that returned 1.
int32_t ReadBufferBack() { return GestFicRead(ImportBufferPath(), nullptr) ? 1 : 0; }
} // namespace

int32_t ConvertCf2Bytes(std::string_view bytes) { return ConvertModels(bytes, cf2::ParseCf2, "CF2"); }

int32_t Cf2Convert(const std::string& path)
{
    TraceLog("Convertir fichier CF2 " + path);
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
        return 0;
    return ConvertCf2Bytes(bytes);
}

int32_t Cf2Open(const std::string& path)
{
    TraceLog("Ouverture fichier CF2 : " + path);
    // The drawing is touched only if the conversion succeeded; otherwise no read takes place and
    // the result is 0.
    return Cf2Convert(path) ? ReadBufferBack() : 0;
}

int32_t ConvertDdesBytes(std::string_view bytes) { return ConvertModels(bytes, cf2::ParseDdes, "DDES"); }

int32_t DdesConvert(const std::string& path)
{
    TraceLog("Convertir fichier DDES " + path);
    std::string bytes;
    if (!textimport::ReadWholeFile(path, bytes))
        return 0;
    return ConvertDdesBytes(bytes);
}

int32_t DdesOpen(const std::string& path)
{
    TraceLog("Ouverture fichier DDES : " + path);
    return DdesConvert(path) ? ReadBufferBack() : 0;
}
