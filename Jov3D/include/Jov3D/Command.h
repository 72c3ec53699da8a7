#pragma once

#include <stdexcept>
#include <string>

namespace JovEntities
{
class JovFactoryBase;
}

namespace UNDO
{
// Thrown by a command's constructor when its arguments are unusable; the issuing state catches it.
class DeadlyCommandError : public std::runtime_error
{
public:
    explicit DeadlyCommandError(const std::string& message) : std::runtime_error(message) {}
};

// One undoable edit of the flat drawing. Execute does it, Unexecute takes it back; both report
// failure by returning false. The history owns a command from the moment it is handed over.
class Command
{
public:
    // id: the menu command that made the edit. The factory is not owned.
    Command(const int& id, JovEntities::JovFactoryBase* factory) : _id(id), _pFactory(factory) {}
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;
    virtual ~Command() = default;

    virtual bool Execute() = 0;
    virtual bool Unexecute() = 0;
    virtual std::string GetName() const = 0;
    [[noreturn]] virtual void ThrowDeadlyError(const std::string& message) const { throw DeadlyCommandError(message); }

    const int& GetId() const { return _id; }
    JovEntities::JovFactoryBase* GetFactory() const { return _pFactory; }

protected:
    // Runs edit; false when it throws a standard exception (the drawing keeps what was done).
    template <class Edit>
    static bool Guarded(Edit edit)
    {
        try
        {
            edit();
            return true;
        }
        catch (const std::exception&)
        {
            return false;
        }
    }

    int _id;
    JovEntities::JovFactoryBase* _pFactory;
};
} // namespace UNDO
