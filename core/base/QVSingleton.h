#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace qv {

// The teardown of every process-wide service. Instances are destroyed newest first (a service
// made while another was being made, and used by it, goes before it), after the drains, and
// before the application object goes: the program's main and the test and benchmark mains call
// resetAll() while their application object lives, and a program that does not is covered by a
// routine that runs while the application object is being destroyed. The slots themselves are
// plain pointers that static destruction never touches, so no end of the program can reach a
// destroyed slot; services made after the application object went are left to the system.
class SingletonRegistry {
public:
    // A reset that stays registered for the program's life (a slot of its own kind, registered
    // once): it runs at every resetAll, in its place among the instances made so far.
    static void add(std::function<void()> reset);
    // An instance was just made: its reset runs once, at the next resetAll, before the resets of
    // everything made earlier. The key names the slot (one entry per slot: an earlier entry of
    // the same slot is dropped).
    static void created(const void* key, std::function<void()> reset);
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
        T*& p = slot();
        if (!p) {
            p = new T();
            SingletonRegistry::created(key(), &destroy);
        }
        return *p;
    }

    static bool exists() { return slot() != nullptr; }

    static void resetForTesting() { destroy(); }

    // Replaces the instance (a fake, or one built with test settings).
    static void setInstanceForTesting(std::unique_ptr<T> instance)
    {
        destroy();
        slot() = instance.release();
        if (slot())
            SingletonRegistry::created(key(), &destroy);
    }

private:
    // A plain pointer: never destroyed by the program's static teardown.
    static T*& slot()
    {
        static T* p = nullptr;
        return p;
    }
    static const void* key()
    {
        static const char k = 0;
        return &k;
    }
    static void destroy()
    {
        // Out of the slot first: a destructor that reaches the accessor makes no use of a half-gone
        // instance (it gets a fresh one, destroyed with the next reset).
        delete std::exchange(slot(), nullptr);
    }
};

} // namespace qv
