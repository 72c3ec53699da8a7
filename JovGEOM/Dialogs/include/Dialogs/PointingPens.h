#pragma once

#include <array>
#include <cstdint>

class CSuperBase;

// The pointing numbers of line kinds 1 to 8 (1 to 16), kept in "POINTAGES" ("Stylo1" to
// "Stylo8"), where the pointing output also reads them. A choice is the number minus 1; -1 is no
// choice. A line kind never stored has number 1, as the pointing output reads it.
using PointingChoices = std::array<int32_t, 8>;

PointingChoices LoadPointages();
// Writes choice + 1 for each line kind; false when the profile refused one.
bool StorePointages(const PointingChoices& choices);
// Puts every visible, live entity of line kind 1 to 8 on layer choice + 1 (layer 0 for a line kind
// without a choice); other entities keep their layer.
void ApplyPointingLayers(CSuperBase* database, const PointingChoices& choices);
