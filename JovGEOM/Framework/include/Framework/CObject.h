#pragma once

// The common base of the 2D program's objects. Of the application framework's base object the
// program uses only the virtual destructor (objects are deleted through base pointers); run-time
// class information, archives and dumps are not used.
class CObject
{
public:
    virtual ~CObject() = default;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};
