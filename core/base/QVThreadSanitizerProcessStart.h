#pragma once

// Include in exactly one source file of each program that starts child processes (its main):
// in thread-sanitizer builds it defines the program's `clone`; elsewhere it is empty.
//
// Qt starts a child process with clone(CLONE_VM | CLONE_VFORK): the child runs in the parent's
// memory, on the calling thread's thread-local data, until it executes the new program. The
// sanitizer's own clone wrapper does its after-fork bookkeeping for the child there, that is in
// the parent's tables and in the calling thread's sanitizer state. From then on the sanitizer no
// longer follows that thread's locks and atomics (a QProcess started on the main thread turns
// every later hand-over from the main thread into a reported race), and it takes the parent for
// a process that forked with threads running. Such a start therefore becomes a plain fork here
// (the child gets its own copy of memory, which the sanitizer handles like any fork); the child
// only sets up its descriptors and executes the program, so Qt sees the same outcome.

#if defined(__SANITIZE_THREAD__)
#define QV_PROCESS_START_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define QV_PROCESS_START_THREAD_SANITIZER 1
#endif
#endif

#ifdef QV_PROCESS_START_THREAD_SANITIZER
#include <dlfcn.h>
#include <sched.h>
#include <sys/types.h>

#include <cstdarg>

extern "C" int clone(int (*fn)(void*), void* stack, int flags, void* arg, ...)
{
    va_list rest;
    va_start(rest, arg);
    pid_t* parentTid = va_arg(rest, pid_t*);
    void* tls = va_arg(rest, void*);
    pid_t* childTid = va_arg(rest, pid_t*);
    va_end(rest);
    using Clone = int (*)(int (*)(void*), void*, int, void*, ...);
    // The next definition after the program's: the sanitizer's wrapper (which calls the C library's).
    static const Clone next = reinterpret_cast<Clone>(dlsym(RTLD_NEXT, "clone"));
    if ((flags & CLONE_VM) && (flags & CLONE_VFORK) && !(flags & CLONE_THREAD))
        flags &= ~(CLONE_VM | CLONE_VFORK);
    return next(fn, stack, flags, arg, parentTid, tls, childTid);
}
#endif
