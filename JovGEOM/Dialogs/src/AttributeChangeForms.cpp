#include <Dialogs/AttributeChangeForms.h>

#include <Database/CPerfo.h>
#include <Database/CSuperBase.h>
#include <Geometry/ArithmeticString.h>
#include <Database/JovGroup.h>
#include <Database/JovLayer.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace
{
template <typename Count, typename At>
int32_t RowOf(uint8_t id, Count count, At at)
{
    for (int32_t i = 0; i < count(); ++i)
        if (at(i)->GetId() == id)
            return i;
    return -1;
}
} // namespace

int32_t LayerRow(const CSuperBase* database, uint8_t id)
{
    if (!database)
        return -1;
    return RowOf(
        id, [database] { return database->GetLayerCount(); },
        [database](int32_t i) { return database->GetLayerAt(i); });
}

int32_t GroupRow(const CSuperBase* database, uint8_t id)
{
    if (!database)
        return -1;
    return RowOf(
        id, [database] { return database->GetGroupCount(); },
        [database](int32_t i) { return database->GetGroupAt(i); });
}

void AttributeForm::Load(const AttributeChoice& choice, const CSuperBase* database)
{
    const bool knownPen = choice.lineTypeIndex >= 0 && choice.lineTypeIndex < kPenRows;
    rows = {std::max(0, LayerRow(database, choice.layer)), std::max(0, GroupRow(database, choice.group)),
            knownPen ? choice.lineTypeIndex : 0};
    checks = {choice.changeLayer, choice.changeGroup, choice.changeLineType};
    m_lastRows = {-1, -1, -1};
    perfoSkip = DefaultPerfo().GetSkip();
    perfoCut = DefaultPerfo().GetCut();
}

void AttributeForm::SelectRow(List list, int32_t row)
{
    rows[list] = row;
    if (row >= 0)
    {
        checks[list] = true;
        m_lastRows[list] = row;
    }
}

void AttributeForm::SetChecked(List list, bool checked)
{
    checks[list] = checked;
    rows[list] = checked && m_lastRows[list] > 0 ? m_lastRows[list] : 0;
}

bool AttributeForm::PerforationEnabled() const { return rows[Pen] == 1 || rows[Pen] == 3; }

AttributeChoice AttributeForm::Choice(const CSuperBase* database) const
{
    AttributeChoice choice;
    choice.perfoSkip = perfoSkip;
    choice.perfoCut = perfoCut;
    if (rows[Pen] >= 0 && rows[Pen] < kPenRows)
    {
        choice.lineTypeIndex = rows[Pen];
        choice.changeLineType = checks[Pen];
    }
    if (database && rows[Layer] >= 0 && rows[Layer] < database->GetLayerCount())
    {
        choice.layer = database->GetLayerAt(rows[Layer])->GetId();
        choice.changeLayer = checks[Layer];
    }
    if (database && rows[Group] >= 0 && rows[Group] < database->GetGroupCount())
    {
        choice.group = database->GetGroupAt(rows[Group])->GetId();
        choice.changeGroup = checks[Group];
    }
    return choice;
}

namespace DimensionChangeForm
{
std::string ScaleText(float scale)
{
    char text[64];
    std::snprintf(text, sizeof text, "%5.3f", 1.0 / static_cast<double>(scale));
    return text;
}

bool ReadScale(const std::string& text, float& scale)
{
    double value = 0.0;
    if (!TryEvalArithmeticString(text, value) || value == 0.0)
        return false;
    scale = static_cast<float>(1.0 / value);
    return true;
}

bool ReadDecimals(const std::string& text, int16_t& decimals)
{
    int32_t value = 0;
    size_t used = 0;
    try
    {
        value = std::stoi(text, &used);
    }
    catch (const std::exception&)
    {
        return false;
    }
    while (used < text.size() && (text[used] == ' ' || text[used] == '\t'))
        ++used;
    if (used != text.size() || value < 0 || value > kMaxDecimals)
        return false;
    decimals = static_cast<int16_t>(value);
    return true;
}

DimensionChangeSettings Defaults(const DimensionChangeSettings& current)
{
    DimensionChangeSettings defaults;
    defaults.decimals = 3;
    defaults.scale = 1.0f;
    defaults.direction = 2;
    defaults.complementaryAngle = current.complementaryAngle;
    return defaults;
}
} // namespace DimensionChangeForm
