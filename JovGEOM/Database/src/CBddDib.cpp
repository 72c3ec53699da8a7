#include <Database/CBddDib.h>
#include <Database/OutsideReads.h>

#include "EntityCopy.h"

#include <Database/CImage.h>
#include <Database/RecordReader.h>
#include <Database/RecordWriter.h>
#include <Des99Format/Des99Format.h>
#include <Framework/CDC.h>
#include <Framework/CFile.h>
#include <Services/ProgramProfile.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Output/SaturatingInt.h>
#include <Output/DrawPrimitives.h>
#include <Database/PickTests.h>
#include <Output/WhiteBackgroundFlag.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>
#include <Services/Pathes.h>

#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace
{
constexpr int kTextPictureNotFound = 174;
// Tag 255 inside a picture record ends it: the rest is not this record's.
constexpr uint8_t kTagEndOfPicture = 255;

// What follows the last '/' or '\' of a stored name (names written on either system).
std::string LastComponent(const std::string& name)
{
    const std::size_t separator = name.find_last_of("/\\");
    return separator == std::string::npos ? name : name.substr(separator + 1);
}

// The folder of path with its separator, or empty when path has none.
std::string FolderOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? std::string() : path.substr(0, separator + 1);
}

struct Side
{
    float x1, y1, x2, y2;
};

// The frame's sides in drawing order: TL-TR, TR-BR, BR-BL, BL-TL.
std::array<Side, 4> SidesOf(float x, float y, float width, float height)
{
    const float r = x + width;
    const float b = y - height;
    return {{{x, y, r, y}, {r, y, r, b}, {r, b, x, b}, {x, b, x, y}}};
}
} // namespace

CBddDib::CBddDib() : CBdd(des99::kTypePicture) { Initialise(nullptr, 0.0f, 0.0f, 0.0f, 0.0f, std::string()); }

CBddDib::CBddDib(CImage* image, float x1, float y1, float x2, float y2, int32_t hidden, const CListAsso& associations,
                 uint8_t layer, LineType lineType, uint8_t group, const std::string& fileName)
    : CBdd(des99::kTypePicture, hidden, associations, layer, lineType, group)
{
    Initialise(image, x1, y1, x2, y2, fileName);
}

CBddDib::CBddDib(CImage* image, float x1, float y1, float x2, float y2, int32_t hidden, const CAsso& association,
                 uint8_t layer, LineType lineType, uint8_t group, const std::string& fileName)
    : CBdd(des99::kTypePicture, hidden, association, layer, lineType, group)
{
    Initialise(image, x1, y1, x2, y2, fileName);
}

CBddDib::CBddDib(CImage* image, float x1, float y1, float x2, float y2, int32_t hidden, uint8_t kind, CBdd* target,
                 uint8_t layer, LineType lineType, uint8_t group, const std::string& fileName)
    : CBdd(des99::kTypePicture, hidden, kind, target, layer, lineType, group)
{
    Initialise(image, x1, y1, x2, y2, fileName);
}

CBddDib::~CBddDib() = default;

void CBddDib::Initialise(CImage* image, float x1, float y1, float x2, float y2, const std::string& fileName)
{
    m_image.reset(image);
    SetX(x1);
    SetY(y1);
    SetAngle(0.0f);
    SetRadius(0.0f);
    SetWidth(x2 - x1);
    SetHeight(y1 - y2);
    SetFinite(0);
    SetFileName(fileName);
}

CImage* CBddDib::SetImage(CImage* image)
{
    m_image.reset(image);
    return image;
}

void CBddDib::UpdateExtents(CEG* /*engine*/, float box[4])
{
    if (!m_image)
        return;
    const float x = GetX();
    const float y = GetY();
    box[0] = std::min(box[0], x);
    box[1] = std::min(box[1], y - m_height);
    box[2] = std::max(box[2], x + m_width);
    box[3] = std::max(box[3], y);
}

CBddDib* CBddDib::CopyFrom(CBddDib* other)
{
    if (!other)
        return this;
    SetLocks(other->GetLocks());
    if (other == this)
        return this;
    SetType(other->GetType());
    try
    {
        SetImage(other->m_image ? new CImage(*other->m_image) : nullptr);
    }
    catch (const std::bad_alloc&)
    {
        return this;
    }
    m_fileName = other->m_fileName;
    CopyEntityValues(*this, *other);
    m_height = other->m_height;
    m_width = other->m_width;
    SetFinite(0);
    return this;
}

int32_t CBddDib::DrawFrame(CDC* dc, CEG* engine, bool screenOnly)
{
    const float x = GetX();
    const float y = GetY();
    for (const Side& s : SidesOf(x, y, m_width, m_height))
    {
        if (screenOnly)
            DrawLineScreen(dc, engine, s.x1, s.y1, s.x2, s.y2);
        else
            DrawSegmentBridged(dc, engine, s.x1, s.y1, s.x2, s.y2, 0, 0.0f);
    }
    DrawSquareMark(dc, engine, x, y, 3);
    DrawSquareMark(dc, engine, x + m_width, y - m_height, 3);
    return 1;
}

int32_t CBddDib::SelectByWindow(int32_t mode, CSelect* selection)
{
    const std::array<Side, 4> sides = SidesOf(GetX(), GetY(), m_width, m_height);
    int32_t flag = 0;
    const auto all = [&](auto test) {
        return std::all_of(std::begin(sides), std::end(sides), [&](const Side& s) { return test(s) != 0; });
    };
    const auto crosses = [&](const Side& s) { return SegmentCrossesWindow(selection, s.x1, s.y1, s.x2, s.y2, &flag); };
    const auto inside = [&](const Side& s) { return BoxInsideWindow(selection, s.x1, s.y1, s.x2, s.y2, &flag); };
    bool selected = false;
    switch (mode)
    {
    case 11:
        selected = std::any_of(std::begin(sides), std::end(sides), [&](const Side& s) { return crosses(s) != 0; });
        break;
    case 12:
        selected = all(inside);
        break;
    case 13:
        selected = !all(inside);
        break;
    case 14:
        selected = std::none_of(std::begin(sides), std::end(sides), [&](const Side& s) { return crosses(s) != 0; });
        break;
    case 15:
        selected = all([&](const Side& s) { return SegmentAboveLine(selection, s.x1, s.y1, s.x2, s.y2); });
        break;
    case 16:
        selected = all([&](const Side& s) { return SegmentBelowLine(selection, s.x1, s.y1, s.x2, s.y2); });
        break;
    case 17:
        selected = all([&](const Side& s) { return SegmentLeftOfLine(selection, s.x1, s.y1, s.x2, s.y2); });
        break;
    default:
        selected = all([&](const Side& s) { return SegmentRightOfLine(selection, s.x1, s.y1, s.x2, s.y2); });
        break;
    }
    if (selected && selection)
        selection->AddEntity(this, 0);
    if (mode >= 14)
        return 1;
    return selected && selection ? 1 : 0;
}

int32_t CBddDib::Draw(CDC* dc, CEG* engine, int32_t mode, CSelect* selection)
{
    const int32_t contrast = WhiteBackgroundFlag ? R2_BLACK : R2_WHITE;
    for (;;)
    {
        switch (mode)
        {
        case 0:
            if (!m_image || !dc || !engine)
                return 0;
            dc->SetROP2(R2_COPYPEN);
            m_image->Render(dc, engine->WorldToDeviceX(GetX()), engine->WorldToDeviceY(GetY()),
                            engine->WorldToDeviceLength(m_width), engine->WorldToDeviceLength(m_height));
            return 1;
        case 2:
            if (!m_image || !dc)
                return 0;
            dc->SetROP2(contrast);
            return DrawFrame(dc, engine, false);
        case 3:
        {
            // Without an image the placing rectangle is erased all the same.
            if (!dc || !engine)
                return 1;
            const float x = GetX();
            const float y = GetY();
            const DeviceRect box{DeviceOffset(engine->WorldToDeviceX(x), -3),
                                 DeviceOffset(engine->WorldToDeviceY(y), -3),
                                 DeviceOffset(engine->WorldToDeviceX(x + m_width), 3),
                                 DeviceOffset(engine->WorldToDeviceY(y - m_height), 3)};
            const int32_t white = GetProgramProfile().GetProfileInt("Preferences", "Fond Ecran", 0);
            dc->FillSolidRect(box, white != 0 ? 0xFFFFFF : 0x000000);
            return 1;
        }
        case 4:
            if (!dc)
                return 0;
            dc->SetROP2(contrast);
            DrawFrame(dc, engine, false);
            if (IsMarked())
                return 1;
            mode = 2;
            break;
        case 5:
            if (!dc)
                return 0;
            dc->SetROP2(R2_COPYPEN);
            SelectPen(dc, GetLineType());
            DrawFrame(dc, engine, false);
            if (IsMarked())
                return 1;
            mode = 0;
            break;
        case 6:
            return DrawFrame(dc, engine, true);
        case 10:
        {
            const float x = GetX();
            const float y = GetY();
            int32_t distance = 0;
            bool hit = false;
            for (const Side& s : SidesOf(x, y, m_width, m_height))
                if (!hit && HitTestSegment(selection, s.x1, s.y1, s.x2, s.y2, &distance))
                    hit = true;
            if (!hit && HitTestPicture(selection, x, y, m_width, m_height, &distance))
                hit = true;
            if (!hit || !selection)
                return 0;
            selection->AddEntity(this, distance);
            return 1;
        }
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
            return SelectByWindow(mode, selection);
        default:
            return 1;
        }
    }
}

int32_t CBddDib::WriteOwnTags(CFile& file)
{
    RecordWriter out(file);
    out.WriteTagF32(des99::kTagPictureHeight, m_height);
    out.WriteTagF32(des99::kTagPictureWidth, m_width);
    out.WriteTagText(des99::kTagPicturePath, m_fileName);
    return 0;
}

bool CBddDib::ReadOwnTag(RecordReader& in, uint8_t tag, PendingAssociations& /*pending*/, int32_t& result)
{
    result = 0;
    switch (tag)
    {
    case des99::kTagPictureHeight:
    case des99::kTagPictureWidth:
    {
        float value = 0.0f;
        if (!in.ReadF32(value))
            result = des99::kResultShortRead;
        else if (tag == des99::kTagPictureHeight)
            m_height = value;
        else
            m_width = value;
        return true;
    }
    case des99::kTagPicturePath:
        // The length is bounded by what is left of the record, never trusted for an allocation.
        if (!in.ReadText(m_fileName))
            result = des99::kResultShortRead;
        return true;
    case kTagEndOfPicture:
        result = 1;
        return true;
    default:
        return false;
    }
}

int32_t CBddDib::ReadWriteDes(CFile* file, int32_t mode, uint32_t end, PendingAssociations* pending)
{
    const int32_t result = CBdd::ReadWriteDes(file, mode, end, pending);
    if (mode == 1 || !file)
        return result;
    SetFinite(0);
    if (result == 0 && end != 0)
        LoadAfterReading(file->GetFilePath());
    return result;
}

void CBddDib::LoadAfterReading(const std::string& drawingPath)
{
    outsidereads::Note(); // the image comes from a file of its own
    const std::string name = LastComponent(m_fileName);
    std::vector<std::string> places{m_fileName};
    if (!name.empty())
    {
        if (const std::string folder = FolderOf(drawingPath); !folder.empty())
            places.push_back(folder + name);
        places.push_back(Pathes::GetInstallDirectory() + name);
    }
    auto image = std::make_unique<CImage>();
    for (const std::string& place : places)
    {
        if (!place.empty() && image->Load(place) == 1)
        {
            SetImage(image.release());
            return;
        }
    }
    SetImage(nullptr);
    if (GetProgramProfile().GetProfileInt("Preferences", "FichiersAfficheMsgErr", 1) != 0)
    {
        MessageBoxRequest request;
        request.text = LanguageLibrary::GetText(kTextPictureNotFound) + m_fileName;
        request.caption = "Message";
        request.style = MB_OK;
        AskMessageBox(request);
    }
}
