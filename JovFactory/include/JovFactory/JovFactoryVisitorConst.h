/*
 * Base for walks that inspect a design through pointers to const, with hooks before and after the
 * visits and an optional log listener.
 */
#pragma once

#include <string>

namespace JovEntities
{
class JovAssembly;
class JovEntity;
class JovFactoryBase;
class JovLogListener;

// A read-only walk over a design. The log listener is not owned; copies share it.
class JovFactoryVisitorConst
{
public:
    // Without an argument the listener is null, so getListener() may return null.
    explicit JovFactoryVisitorConst(JovLogListener* listener = nullptr) : _pListener(listener) {}
    JovFactoryVisitorConst(const JovFactoryVisitorConst&) = default;
    JovFactoryVisitorConst& operator=(const JovFactoryVisitorConst&) = default;
    virtual ~JovFactoryVisitorConst() = default;

    virtual void Initialize(const JovFactoryBase* factory) = 0;
    virtual bool Process(const JovEntity* entity) = 0;
    // Not pure, unlike Process: a derived class that leaves it out inherits the base behaviour.
    virtual bool ProcessAssembly(const JovAssembly* assembly);
    virtual void Finish() = 0;

    JovLogListener* getListener() { return _pListener; }
    void setListener(JovLogListener* listener) { _pListener = listener; }
    void writeInfo(const std::string& message);
    void writeError(const std::string& file, const long& line, const std::string& function, const std::string& message);

private:
    // The defaulted destructor does not delete it, so the listener must outlive its use by every
    // copy.
    JovLogListener* _pListener;
};
} // namespace JovEntities
