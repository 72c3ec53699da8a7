#include <Dialogs/BoardFormatForm.h>

#include <Compound/CBddBoisImpose.h>
#include <Compound/CBddCartImpose.h>
#include <Database/CListAsso.h>
#include <Database/CSuperBase.h>
#include <Des99Format/Des99Format.h>
#include <Services/ProgramProfile.h>
#include <Geometry/MathFunctions.h>
#include <Database/CSelect.h>
#include <Output/CEG.h>
#include <Profile/CProfile.h>
#include <Services/LanguageLibrary.h>
#include <Services/MessageBox.h>

#include <cfloat>

namespace
{
constexpr const char* kSection = "Preferences";
constexpr int32_t kSheetNarrowerMessage = 124;
constexpr int32_t kSheetLowerMessage = 123;
constexpr int32_t kNegativeMarginMessage = 125;
constexpr int32_t kAreaLineType = 13;
constexpr uint8_t kAreaFormatLayer = CBddCartImpose::kCornerMarkLayer;

float R(float value) { return RoundToDecimals(-1, value); }

const char* PenKey(int32_t carton) { return carton ? "StyloFormatCarton" : "StyloFormatBois"; }

bool UserGoesOn(int32_t message)
{
    return AskMessageBox({LanguageLibrary::GetText(message), "Message", MB_OKCANCEL | MB_ICONQUESTION}) == IDOK;
}
} // namespace

BoardFormatWritable GetBoardFormatWritable(const BoardFormatFields& f)
{
    const bool fourMargins = f.marginMode == 1;
    BoardFormatWritable w;
    w.size = f.imposedSize != 0;
    w.leftBottom = fourMargins;
    w.rightTop = fourMargins && f.imposedSize == 0;
    w.uniformMargin = !fourMargins;
    return w;
}

void ComputeBoardFormat(BoardFormatFields& f, float dx, float dy)
{
    if (f.imposedSize != 0)
    {
        if (f.marginMode == 1)
        {
            f.uniformMargin = R(f.bottomMargin);
            f.topMargin = R(f.sheetHeight - f.bottomMargin - dy);
            f.rightMargin = R(f.sheetWidth - f.leftMargin - dx);
        }
        else
        {
            f.leftMargin = f.rightMargin = R((f.sheetWidth - dx) * 0.5f);
            f.bottomMargin = R(f.uniformMargin);
            f.topMargin = R(f.sheetHeight - f.uniformMargin - dy);
        }
    }
    else if (f.marginMode == 1)
    {
        f.uniformMargin = R(f.bottomMargin);
        f.sheetWidth = R(dx + f.rightMargin + f.leftMargin);
        f.sheetHeight = R(dy + f.topMargin + f.bottomMargin);
    }
    else
    {
        f.sheetWidth = R(2.0f * f.uniformMargin + dx);
        f.sheetHeight = R(2.0f * f.uniformMargin + dy);
        f.leftMargin = f.rightMargin = f.topMargin = f.bottomMargin = R(f.uniformMargin);
    }
}

int32_t BoardFormatForm::GetCaptionNumber() const { return m_cartonMode ? 3068 : 3067; }

void BoardFormatForm::Initialise()
{
    Profile::CProfile& profile = GetProgramProfile();
    if (m_cartonMode)
    {
        fields.penIndex = profile.GetProfileInt(kSection, PenKey(1), 5) - 1;
        fields.orderYX = profile.GetProfileInt(kSection, "FmtCartonYX", 0);
    }
    else
    {
        fields.penIndex = profile.GetProfileInt(kSection, PenKey(0), 1) - 1;
        fields.orderYX = 0;
    }
    if (m_database == nullptr)
        return;

    fields.sheetWidth = fields.sheetHeight = 0.0f;
    fields.imposedSize = 1;
    fields.marginMode = 0;
    fields.uniformMargin = 0.0f;
    m_existing = nullptr;
    for (float& bound : m_extents)
        bound = 0.0f;
    if (m_database->GetCount() > 0)
    {
        float box[4] = {FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX};
        m_database->GetGeometryExtents(m_engine, box);
        // Only texts, dimensions and the like give no extents: the drawing then counts as empty
        // rather than sizing the sheet from infinities.
        if (box[0] <= box[2] && box[1] <= box[3])
        {
            for (int i = 0; i < 4; ++i)
                m_extents[i] = box[i];
            fields.sheetWidth = R(Dx() * 1.2f);
            fields.sheetHeight = R(Dy() * 1.2f);
            fields.uniformMargin = R((fields.sheetHeight - Dy()) * 0.5f);
        }
    }

    const EntityTypeCode type = m_cartonMode ? des99::kTypeBoardSheetFormat : des99::kTypeDieBoardFormat;
    for (int32_t key = 1; key <= m_database->GetCount(); ++key)
    {
        CBdd* entity = m_database->GetEntityAt(key);
        if (entity == nullptr || entity->IsErased() || entity->GetType() != type)
            continue;
        m_existing = static_cast<CBddImposedFormat*>(entity);
        fields.sheetWidth = R(m_existing->GetSizeX());
        fields.sheetHeight = R(m_existing->GetSizeY());
        fields.imposedSize = 1;
        fields.marginMode = 1;
        fields.leftMargin = R(m_extents[0] - m_existing->GetX());
        fields.bottomMargin = R(m_extents[1] - m_existing->GetY());
        fields.uniformMargin = fields.bottomMargin;
        fields.rightMargin = R(m_existing->GetX() + fields.sheetWidth - m_extents[2]);
        fields.topMargin = R(m_existing->GetY() + fields.sheetHeight - m_extents[3]);
        fields.penIndex = m_existing->GetLineType() - 1;
        break;
    }
}

void BoardFormatForm::LeaveHeight()
{
    if (fields.imposedSize != 0 && fields.marginMode == 0)
        fields.uniformMargin = R((fields.sheetHeight - Dy()) * 0.5f);
    ComputeFormat();
}

void BoardFormatForm::SetOrderYX(int32_t checked)
{
    fields.orderYX = checked;
    GetProgramProfile().WriteProfileInt(kSection, "FmtCartonYX", checked);
}

bool BoardFormatForm::Accept(CWnd* parent)
{
    const float xmin = m_extents[0];
    const float ymin = m_extents[1];
    const float dx = Dx();
    const float dy = Dy();
    ComputeFormat();
    if (dx > fields.sheetWidth && !UserGoesOn(kSheetNarrowerMessage))
        return false;
    if (dy > fields.sheetHeight && !UserGoesOn(kSheetLowerMessage))
        return false;
    const float x = xmin - fields.leftMargin;
    const float y = ymin - fields.bottomMargin;
    if ((fields.bottomMargin < 0.0f || fields.topMargin < 0.0f || fields.leftMargin < 0.0f ||
         fields.rightMargin < 0.0f) &&
        !UserGoesOn(kNegativeMarginMessage))
        return false;

    const auto lineType = static_cast<LineType>(fields.penIndex + 1);
    if (m_existing != nullptr)
    {
        DrawOnView(parent, m_existing, m_engine, 3);
        m_existing->SetSizeX(fields.sheetWidth);
        m_existing->SetSizeY(fields.sheetHeight);
        m_existing->SetContentSizeX(dx);
        m_existing->SetContentSizeY(dy);
        m_existing->SetX(x);
        m_existing->SetY(y);
        m_existing->SetLineType(lineType);
        DrawOnView(parent, m_existing, m_engine, 0);
    }
    else if (m_database != nullptr)
    {
        auto layer = static_cast<uint8_t>(m_engine != nullptr ? m_engine->GetCurrentLayer() : 0);
        CBddImposedFormat* format = nullptr;
        if (m_cartonMode)
        {
            if (m_engine != nullptr && m_engine->GetCurrentLineType() == kAreaLineType)
                layer = kAreaFormatLayer;
            format = new CBddCartImpose(x, y, fields.sheetWidth, fields.sheetHeight, dx, dy, 0.0f, 0.0f, 0.0f, 0,
                                        CListAsso(), layer, lineType, uint8_t{0});
        }
        else
        {
            format = new CBddBoisImpose(x, y, fields.sheetWidth, fields.sheetHeight, dx, dy, 0.0f, 0.0f, 0.0f, 0,
                                        CListAsso(), layer, lineType, uint8_t{0});
        }
        m_database->AddEntity(format);
        DrawOnView(parent, format, m_engine, 0);
    }
    GetProgramProfile().WriteProfileInt(kSection, PenKey(m_cartonMode), fields.penIndex + 1);
    m_engine = nullptr;
    m_database = nullptr;
    m_existing = nullptr;
    return true;
}
