/*
 * Hands out the program context's GeometricCommandList part as a CListe reference.
 */
#include <Production/GeometricCommandList.h>

#include <Services/ProgramContextReset.h>

CListe& GeometricCommandList() { return ProgramContextPart<GeometricCommandList>(); }
