#pragma once

#include <memory>
#include <utility>
#include <vector>

namespace JovTools
{
// Keeps objects replaced during an event dispatch alive until the outermost dispatch returns,
// so that a handler which replaces its own object may still finish.
template <class T>
class DeferredDeletion
{
public:
    class Scope
    {
    public:
        explicit Scope(DeferredDeletion& owner) : _owner(owner) { ++_owner._depth; }
        ~Scope()
        {
            if (--_owner._depth == 0)
                _owner._retired.clear();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        DeferredDeletion& _owner;
    };

    // Destroys the object now outside a dispatch, at the end of the dispatch inside one.
    void Retire(std::unique_ptr<T> object)
    {
        if (object && _depth > 0)
            _retired.push_back(std::move(object));
    }

private:
    int _depth = 0;
    std::vector<std::unique_ptr<T>> _retired;
};
} // namespace JovTools
