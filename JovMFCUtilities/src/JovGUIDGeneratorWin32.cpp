#include <JovMFCUtilities/JovGUIDGeneratorWin32.h>

// Out of line so that the class has one home for its virtual table in this library.
JovGUIDGeneratorWin32::~JovGUIDGeneratorWin32() = default;
