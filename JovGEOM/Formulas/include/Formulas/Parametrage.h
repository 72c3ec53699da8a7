#pragma once

#include <Formulas/CExpr_IntrpWrapper.h>
#include <Formulas/CParamItem.h>

#include <cstdint>
#include <string>
#include <vector>

class CSuperBase;

// The numbered texts of the table's failures.
constexpr int32_t DistanceFormulaRefused = 61453;    // "%1": the formula, "%2": why
constexpr int32_t OuterRadiusFormulaRefused = 61454; // "%1": the formula, "%2": why
constexpr int32_t FormulaTextRefused = 61455;        // "%1": why
constexpr int32_t NoDimensionFormula = 61456;
constexpr int32_t XAxisName = 61458;
constexpr int32_t YAxisName = 61459;
constexpr int32_t AxisConflict = 61461;             // "%1": the axis name, "%2": the coordinate
constexpr int32_t DimensionFormulasChanged = 61462; // the drawing no longer matches the last Prepare

// The parameter table of the parametric design in the current base: the free names of its
// dimension formulas (distance and outer-radius dimensions on CONSTRUCTION) with their values,
// read through the program's formula interpreter (FormulaInterpreter). Entries 1 to count-1
// are the parameters; entry count is "pi", which is never shown, set from items or written back.
class Parametrage
{
public:
    // The single table, created on first use; later calls return it whatever they pass. The
    // operations work on the current base, never on the database given here.
    static Parametrage* GetInstance(CSuperBase* database);
    static void DeleteInstance();
    virtual ~Parametrage() = default;

    // Fills the table from the drawing: true when it has at least one parameter. A refused
    // formula text or dimension formula, or no dimension formula at all, is shown in a message
    // box and leaves the table as it was.
    bool Prepare();
    // Entries 1 to count-1 as items: name and description the name, both values the value.
    void ToParamItems(CParamItemArray& items) const;
    // Every entry named as an item (exactly, case included) takes the item's current value.
    void SetValues(const CParamItemArray& items);

    std::string GetFormulaText() const;
    std::string GetDefinitionText() const;
    bool HasDefinitionText() const;
    // The formula text read by FormulaInterpreter.
    bool CheckFormulaText() const;
    // Whether the drawing has a dimension formula that reads; the program's interpreter is
    // not touched.
    bool HasDimensionFormulas() const;

    // Entry index (1 to count): its name, its value; outside: an empty name, 0, no change.
    std::string GetParameterName(int32_t index) const;
    float GetParameterValue(int32_t index) const;
    void SetParameterValue(int32_t index, float value);

    // Moves and stretches the drawing to the table's values: every distance dimension formula
    // gives its dimension a new length on its axis (x for a horizontal one, y for the others),
    // coordinates follow the nearest dimension end, outer-radius formulas give new radii, arcs
    // between tangent segments are rebuilt as fillets, and the CONSTRUCTION entities are
    // hidden. 0, nothing changed, when the interpreter holds no formula; 1 when done. Throws
    // CParamException (a conflict of the lengths, a formula that cannot be evaluated, a drawing
    // whose formulas changed since Prepare) before any entity changes.
    int32_t Regenerate();
    // A stable insertion sort of the rows by start (a row goes after every row whose start is
    // not greater), the three values of a row moving together.
    static void SortByStart(const double* start, const double* end, const double* length, double* sortedStart,
                            double* sortedEnd, double* sortedLength, int32_t count);
    // New start and end of every row so that each takes its new length and ends that coincided
    // (within 0.4) stay together; each group of connected rows is anchored at its first row's
    // start in sorted order. Throws CParamException (AxisConflict with the axis name) when two
    // coinciding ends cannot stay together.
    static void SolveAxis(double* newStart, double* newEnd, const double* oldStart, const double* oldEnd,
                          const double* length, int32_t count, const std::string& axisName);

    // Writes the design in the current base as the C# source of a component at path: the
    // parameters of names (the definition text's item names, in order) first, the segments, arcs
    // and drawn dimensions with their coordinates over the parameters. 1 when the file was written
    // whole; 0 with the reason in error otherwise (a text that cannot go into the source, a file
    // that cannot be written), the file then as it was.
    int32_t GenerateComponentSource(const std::string& path, const std::vector<std::string>& names,
                                    std::string* error = nullptr) const;

    const FormulaParameterTable& GetTable() const { return m_table; }
    // The number of distance dimension formulas of the last Prepare: formulas 1 to it are the
    // distance dimensions', the rest the outer-radius dimensions'.
    int32_t GetDistanceFormulaCount() const { return m_distanceFormulas; }

private:
    explicit Parametrage(CSuperBase* database) : m_database(database) {}
    bool InRange(int32_t index) const { return index >= 1 && index <= m_table.count; }

    CSuperBase* m_database; // not owned, not used
    FormulaParameterTable m_table;
    int32_t m_distanceFormulas = 0;
};
