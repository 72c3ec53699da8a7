/*
 * Defines a base constructor that ignores its argument, and the destructor.
 */
#include <JovBasics/JovSegSerializerAbstract.h>

namespace JovBasics
{
JovSegSerializerAbstract::JovSegSerializerAbstract(const std::string& /*fileName*/) {}

JovSegSerializerAbstract::~JovSegSerializerAbstract() = default;
} // namespace JovBasics
