#include "core/base/QVSingleton.h"

#include <vector>

namespace qv {

namespace {
std::vector<std::function<void()>>& resets()
{
    static std::vector<std::function<void()>> list;
    return list;
}
} // namespace

void SingletonRegistry::add(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

void SingletonRegistry::resetAll()
{
    auto& list = resets();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        (*it)();
}

} // namespace qv
