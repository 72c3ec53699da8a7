#pragma once

#include <typeindex>
#include <typeinfo>

// The most derived type of an object, for comparing a copy's type with its original's:
// `typeid(*pointer)` would evaluate its operand, which the compiler rightly warns of.
template <class T>
std::type_index DynamicType(const T& object)
{
    return std::type_index(typeid(object));
}
