#include "core/env/Keyring.h"

#include "core/base/QVSingleton.h"
#include "core/env/SystemKeyring.h"

#include <mutex>

namespace qv {

namespace {
std::unique_ptr<Keyring>& slot()
{
    static std::unique_ptr<Keyring> p;
    return p;
}

void registerReset()
{
    static std::once_flag once;
    std::call_once(once, [] { SingletonRegistry::add([] { slot().reset(); }); });
}
} // namespace

Keyring::~Keyring() = default;

Keyring& Keyring::shared()
{
    if (!slot()) {
        slot() = std::make_unique<SystemKeyring>();
        registerReset();
    }
    return *slot();
}

void Keyring::setSharedForTesting(std::unique_ptr<Keyring> keyring)
{
    slot() = std::move(keyring);
    registerReset();
}

void Keyring::resetForTesting()
{
    slot().reset();
}

const char* Keyring::statusName(Status status)
{
    switch (status) {
    case Status::Ok: return "ok";
    case Status::NotFound: return "not found";
    case Status::Unavailable: return "unavailable";
    case Status::Error: return "error";
    }
    return "?";
}

} // namespace qv
