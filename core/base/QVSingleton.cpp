#include "core/base/QVSingleton.h"

#include <mutex>
#include <vector>

namespace qv {

namespace {
// Services are registered on first use, which may be on a worker thread (a pool task reading the
// security table, a timer thread): the list is kept under a lock.
struct Resets {
    std::mutex mutex;
    std::vector<std::function<void()>> drains;
    std::vector<std::function<void()>> list;
};

// Never destroyed, like the slots: a registration or reset during the program's end finds it.
Resets& resets()
{
    static auto* r = new Resets;
    return *r;
}
} // namespace

void SingletonRegistry::add(std::function<void()> reset)
{
    Resets& r = resets();
    std::lock_guard lock(r.mutex);
    r.list.push_back(std::move(reset));
}

void SingletonRegistry::addDrain(std::function<void()> drain)
{
    Resets& r = resets();
    std::lock_guard lock(r.mutex);
    r.drains.push_back(std::move(drain));
}

void SingletonRegistry::resetAll()
{
    std::vector<std::function<void()>> drains;
    {
        Resets& r = resets();
        std::lock_guard lock(r.mutex);
        drains = r.drains;
    }
    for (const auto& drain : drains)
        drain();
    // Run outside the lock: a reset may destroy a service whose end reaches another one, which
    // registers itself (for the next pass).
    std::vector<std::function<void()>> list;
    {
        Resets& r = resets();
        std::lock_guard lock(r.mutex);
        list = r.list;
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)();
}

} // namespace qv
