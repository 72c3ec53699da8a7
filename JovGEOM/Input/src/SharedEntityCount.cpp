#include <Input/SharedEntityCount.h>

int32_t SharedEntityCount = 0;
