#include "core/base/QVSingleton.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <mutex>
#include <vector>

namespace qv {

namespace {
struct Entry {
    const void* key = nullptr;  // null: a lasting reset (add)
    std::function<void()> reset;
    unsigned long long serial = 0;
};

// Services are registered on first use, which may be on a worker thread (a pool task reading the
// security table, a timer thread): the list is kept under a lock.
struct Resets {
    std::mutex mutex;
    std::vector<std::function<void()>> drains;
    std::vector<Entry> list;
    unsigned long long nextSerial = 0;
    // The application object whose destruction runs the teardown (at most one routine each).
    QPointer<QCoreApplication> hookedApp;
    bool hookedAny = false;
};

// Never destroyed: a registration or reset during the program's end finds it.
Resets& resets()
{
    static auto* r = new Resets;
    return *r;
}

void resetAtApplicationEnd()
{
    SingletonRegistry::resetAll();
}

// Called under the lock: makes sure the application object now alive tears the services down
// while it is being destroyed, in case the program's main does not.
void hookApplicationEnd(Resets& r)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || (r.hookedAny && r.hookedApp == app))
        return;
    r.hookedApp = app;
    r.hookedAny = true;
    qAddPostRoutine(&resetAtApplicationEnd);
}
} // namespace

void SingletonRegistry::add(std::function<void()> reset)
{
    Resets& r = resets();
    std::lock_guard lock(r.mutex);
    r.list.push_back(Entry{nullptr, std::move(reset), r.nextSerial++});
    hookApplicationEnd(r);
}

void SingletonRegistry::created(const void* key, std::function<void()> reset)
{
    Resets& r = resets();
    std::lock_guard lock(r.mutex);
    std::erase_if(r.list, [key](const Entry& e) { return e.key == key; });
    r.list.push_back(Entry{key, std::move(reset), r.nextSerial++});
    hookApplicationEnd(r);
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
    // registers itself (for the next pass). The instances' entries are taken out now; the lasting
    // ones stay.
    std::vector<Entry> list;
    {
        Resets& r = resets();
        std::lock_guard lock(r.mutex);
        list = r.list;
        std::erase_if(r.list, [last = r.nextSerial](const Entry& e) { return e.key && e.serial < last; });
    }
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        it->reset();
}

} // namespace qv
