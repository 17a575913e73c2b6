/*
 * Keeps the context in force in one shared slot; current() fills an empty slot with the default,
 * so installing null or resetting brings a new default on the next read.
 */
#include "net/http/QVRequestContext.h"

#include "net/http/QVDefaultRequestContext.h"
#include "core/base/QVSingleton.h"

namespace {
std::shared_ptr<QVRequestContext>& installed()
{
    static std::shared_ptr<QVRequestContext> context;
    static std::once_flag once;
    std::call_once(once, [] { qv::SingletonRegistry::add([] { installed().reset(); }); });
    return context;
}
} // namespace

QVRequestContext::~QVRequestContext() = default;

QVRequestContext& QVRequestContext::current()
{
    auto& context = installed();
    if (!context) {
        context = std::make_shared<QVDefaultRequestContext>();
    }
    return *context;
}

void QVRequestContext::install(std::shared_ptr<QVRequestContext> context)
{
    // References from current() must not be kept past this: the old context loses the slot's share
    // of ownership.
    installed() = std::move(context);
}

void QVRequestContext::resetForTesting()
{
    installed().reset();
}
