#include <Output/OutputDeviceCode.h>

uint16_t OutputDeviceCode = 0;
