#pragma once

#include <string>

namespace JovEntities
{
class JovAssembly;
class JovEntity;
class JovFactoryBase;
class JovLogListener;

// A walk over a design (writers, exporters, counters, selectors), driven by
// JovFactoryBase::ProcessVisitor. The log listener is not owned; copies share it.
class JovFactoryVisitor
{
public:
    JovFactoryVisitor() = default;
    JovFactoryVisitor(const JovFactoryVisitor&) = default;
    JovFactoryVisitor& operator=(const JovFactoryVisitor&) = default;
    virtual ~JovFactoryVisitor() = default;

    virtual void Initialize(JovFactoryBase* factory) = 0;
    virtual bool Process(JovEntity* entity) = 0;
    virtual bool ProcessAssembly(JovAssembly* assembly);
    virtual void Finish() = 0;

    JovLogListener* getListener() { return _pListener; }
    void setListener(JovLogListener* listener) { _pListener = listener; }
    void writeInfo(const std::string& message);
    void writeError(const std::string& file, const long& line, const std::string& function, const std::string& message);

private:
    JovLogListener* _pListener = nullptr;
};
} // namespace JovEntities
