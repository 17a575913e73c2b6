#pragma once

#include <functional>
#include <memory>
#include <mutex>

namespace qv {

// Keeps the reset functions of every process-wide service so that tests can start each case
// from fresh instances, and so that the application can tear them down before Qt goes away.
class SingletonRegistry {
public:
    static void add(std::function<void()> reset);
    // Background work that uses the services and must end before any of them goes: each drain
    // waits for its work, before the resets, in the order added.
    static void addDrain(std::function<void()> drain);
    // Waits for the drains, then destroys every instance made so far, newest first.
    static void resetAll();
};

// Lazily created process-wide instance of T, reached through T's own accessor
// (`static QVFoo& shareFoo() { return qv::Singleton<QVFoo>::instance(); }`).
// Instances are made and used on the main thread.
template <class T>
class Singleton {
public:
    static T& instance()
    {
        auto& p = slot();
        if (!p) {
            p.reset(new T());
            registerReset();
        }
        return *p;
    }

    static bool exists() { return slot() != nullptr; }

    static void resetForTesting() { slot().reset(); }

    // Replaces the instance (a fake, or one built with test settings).
    static void setInstanceForTesting(std::unique_ptr<T> instance)
    {
        slot() = std::move(instance);
        registerReset();
    }

private:
    static std::unique_ptr<T>& slot()
    {
        static std::unique_ptr<T> p;
        return p;
    }
    static void registerReset()
    {
        static std::once_flag once;
        std::call_once(once, [] { SingletonRegistry::add([] { slot().reset(); }); });
    }
};

} // namespace qv
