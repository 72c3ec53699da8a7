/*
 * Turns the formulas written on dimensions into a parameter table and gives access to its values.
 * Prepare feeds the program's interpreter in a fixed order: definitions, formula text, distance
 * dimensions, outer-radius dimensions; the free names are then collected into m_table. That
 * interpreter state and m_distanceFormulas outlive the call, because the regeneration evaluates
 * the same formulas later. The dialogs take the table out as items and put edited values back by
 * name.
 */
#include <Formulas/Parametrage.h>

#include <Formulas/ParameterTexts.h>

#include <Compound/CBddCote.h>
#include <Database/CBddTextCartouche.h>
#include <Output/LineType.h>
#include <Services/MessageBox.h>

#include "DatabaseWalk.h"

#include <memory>

namespace
{
constexpr EntityTypeCode kDistanceDimension = 25;
constexpr EntityTypeCode kOuterRadiusDimension = 21;

std::unique_ptr<Parametrage>& Instance()
{
    static std::unique_ptr<Parametrage> instance;
    return instance;
}

// Registers the formula of every dimension of that kind on CONSTRUCTION that is not erased, in
// database order, with its measured value: a distance dimension its length (twice its half
// length), an outer-radius dimension its radius. False at the first refused formula, with the
// message refusedText makes of it.
bool RegisterDimensions(CExpr_IntrpWrapper& interpreter, EntityTypeCode type, int32_t refusedText, std::string& message)
{
    bool refused = false;
    WalkCurrentBase([&](CBdd* entity) {
        if (entity->GetType() != type || entity->GetLineType() != LineTypes::Construction || entity->IsErased())
            return true;
        const auto* dimension = dynamic_cast<const CBddCote*>(entity);
        if (!dimension)
            return true;
        const double radius = dimension->GetRadius();
        const double value = type == kDistanceDimension ? 2.0 * radius : radius;
        // The measured value goes along with the formula: a half length of 25 is passed as 50,
        // while a radius of 25 is passed as 25.
        if (interpreter.AddDimensionFormula(dimension->GetText(), &value))
            return true;
        message = FormulaText(refusedText, {dimension->GetText(), interpreter.GetLastErrorText()});
        refused = true;
        return false;
    });
    return !refused;
}
} // namespace

Parametrage* Parametrage::GetInstance(CSuperBase* database)
{
    // The database counts only for the call that creates the instance; later calls return the
    // existing object whatever they pass.
    std::unique_ptr<Parametrage>& instance = Instance();
    if (!instance)
        instance.reset(new Parametrage(database));
    return instance.get();
}

// Pointers obtained from GetInstance dangle after this, and the next GetInstance starts with a new
// object.
void Parametrage::DeleteInstance() { Instance().reset(); }

bool Parametrage::Prepare()
{
    CExpr_IntrpWrapper& interpreter = FormulaInterpreter();
    // The reset comes first so that nothing from an earlier design remains when the definitions
    // and the formula text are read.
    interpreter.Reset();
    interpreter.ParseDefinitions(GetDefinitionText());
    if (!interpreter.CheckFormulaText(GetFormulaText()))
    {
        ShowMessageBox(FormulaText(FormulaTextRefused, {interpreter.GetLastErrorText()}));
        return false;
    }
    // The count restarts here so that it covers the dimension formulas alone, which the split
    // below relies on.
    interpreter.SetFormulaCount(0);
    std::string message;
    if (!RegisterDimensions(interpreter, kDistanceDimension, DistanceFormulaRefused, message))
    {
        ShowMessageBox(message);
        return false;
    }
    // The count at this point marks where the radius formulas begin. With 3 here and 5 at the end,
    // results 0 to 2 are lengths and results 3 and 4 are radii.
    m_distanceFormulas = interpreter.GetFormulaCount();
    if (!RegisterDimensions(interpreter, kOuterRadiusDimension, OuterRadiusFormulaRefused, message))
    {
        ShowMessageBox(message);
        return false;
    }
    if (interpreter.GetFormulaCount() == 0)
    {
        ShowMessageBox(FormulaText(NoDimensionFormula, {}));
        return false;
    }
    if (interpreter.CollectParameters(m_table))
        return true;
    // No free name is no error; a design the table cannot hold is.
    if (interpreter.GetLastError())
        ShowMessageBox(interpreter.GetLastErrorText());
    return false;
}

void Parametrage::ToParamItems(CParamItemArray& items) const
{
    items.clear();
    // Slot 0 is not handed out, so a table with a count of 1 gives an empty list.
    for (int32_t i = 1; i < m_table.count; ++i)
    {
        CParamItem item;
        // The name also serves as description; a merge with the parsed definitions follows in the
        // dialog commands.
        item.SetName(m_table.names[i]);
        item.SetDescription(m_table.names[i]);
        const float value = static_cast<float>(m_table.values[i]);
        item.SetDefaultValue(value);
        item.SetCurrentValue(value);
        items.push_back(item);
    }
}

void Parametrage::SetValues(const CParamItemArray& items)
{
    // Matching is by name: an item unknown to the table is ignored, and of two items with the same
    // name the later one wins.
    for (const CParamItem& item : items)
        for (int32_t i = 1; i < m_table.count; ++i)
            if (m_table.names[i] == item.GetName())
                m_table.values[i] = item.GetCurrentValue();
}

std::string Parametrage::GetFormulaText() const
{
    const CBddTextCartouche* entity = FindFormulaTextEntity();
    return entity ? entity->GetText() : std::string();
}

std::string Parametrage::GetDefinitionText() const
{
    const CBddTextCartouche* entity = FindDefinitionEntity();
    return entity ? entity->GetText() : std::string();
}

bool Parametrage::HasDefinitionText() const { return FindDefinitionEntity() != nullptr; }

bool Parametrage::CheckFormulaText() const { return FormulaInterpreter().CheckFormulaText(GetFormulaText()); }

bool Parametrage::HasDimensionFormulas() const
{
    // Registered into an interpreter of its own: the program's keeps the formulas of the last
    // Prepare, which the regeneration evaluates.
    CExpr_IntrpWrapper scratch;
    std::string message;
    // The radius pass runs only if the distance pass succeeded. A refused formula gives false
    // without a message box, since the message is dropped here.
    return RegisterDimensions(scratch, kDistanceDimension, DistanceFormulaRefused, message) &&
           RegisterDimensions(scratch, kOuterRadiusDimension, OuterRadiusFormulaRefused, message) &&
           scratch.GetFormulaCount() > 0;
}

std::string Parametrage::GetParameterName(int32_t index) const
{
    return InRange(index) ? m_table.names[static_cast<std::size_t>(index)] : std::string();
}

float Parametrage::GetParameterValue(int32_t index) const
{
    // An index out of range reads as 0, which a caller cannot tell from a parameter whose value is
    // 0.
    return InRange(index) ? static_cast<float>(m_table.values[static_cast<std::size_t>(index)]) : 0.0f;
}

void Parametrage::SetParameterValue(int32_t index, float value)
{
    if (InRange(index))
        m_table.values[static_cast<std::size_t>(index)] = value;
}
