#include <Output/WhiteBackgroundFlag.h>

int32_t WhiteBackgroundFlag = 0;
