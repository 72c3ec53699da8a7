#pragma once

#include <cstdint>

// The program-wide output device: 0 draws on the device context (screen, printer); the plot
// and file exports set the code of their format for the time of their drawing, so that the
// drawing primitives send every figure to that format's writer instead.
extern uint16_t OutputDeviceCode;
