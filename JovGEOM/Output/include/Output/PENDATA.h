#pragma once

#include <cstdint>
#include <string>

// One pen of the pen tables. Its colour is its own: pens that name the same colour-table entry
// keep different colours, and a colour index outside the table (the grid pen's 16) is kept as
// it was read.
class PENDATA
{
public:
    PENDATA() = default;
    PENDATA(const PENDATA&) = default;
    PENDATA& operator=(const PENDATA&) = default;
    virtual ~PENDATA() = default;

    int16_t style = 0;       // PenStyle: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    int32_t width = 0;       // pixels; 0 draws one pixel
    int32_t colourIndex = 0; // entry 0..15 of the colour table that names the colour
    int32_t auxValue = 0;    // kept, loaded and saved; nothing draws with it
    int32_t colour = 0;      // 0x00BBGGRR
    std::string name;
};
