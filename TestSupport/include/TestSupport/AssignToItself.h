#pragma once

// Assigns a value to itself through a reference, as code meets it (a container's element
// assigned from the same container): written as `v = v` the compiler rightly warns.
template <class T>
void AssignToItself(T& value)
{
    const T& same = value;
    value = same;
}
