#pragma once

#include <Cf2Format/Cf2Parser.h>

#include <istream>

namespace cf2
{
// Most copies the placement grids of one DDES2 file may ask for together; a grid that would go
// beyond is refused (Cf2RecordSink::GridRefused) and places nothing.
constexpr long long kMaxGridCopies = 10000;

// The drawing's line type for a DDES2 line code.
int DdesLineType(int code);

// Reads a DDES2 file twice to its end (in must be able to go back to its start): the first pass
// collects each model's first placement, the second hands every record to sink. Records carry
// the model's number as their group (0 for the main drawing); a model's first placement places
// its entities, every other copy of the placement grids is a pose. Coordinates, lengths and
// bridge widths are millimetres (files in inches are converted). Lines and fields of any
// length are read; the work is linear in the input. An exception from the sink propagates.
void ParseDdes(std::istream& in, Cf2RecordSink& sink, int maxModels = kMaxModels);
} // namespace cf2
