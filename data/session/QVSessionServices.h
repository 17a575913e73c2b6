#pragma once

#include "data/session/QVSessionHelper.h"

#include <memory>

// What the user session needs of the layers above it: the makers of its per-user helpers and
// two logout steps. The application installs an implementation; each default does nothing.
class QVSessionServices {
public:
    virtual ~QVSessionServices() = default;
    virtual std::unique_ptr<QVSessionHelper> makeOptionalStocksManager() { return nullptr; }
    virtual std::unique_ptr<QVSessionHelper> makeShortcutDataCenter() { return nullptr; }
    virtual std::unique_ptr<QVSessionHelper> makeStockRemarkCache() { return nullptr; }
    // Stores the technical-indicator settings under the account that is still current.
    virtual void saveTechPreferences() {}
    // Removes every delivered desktop notification of the application.
    virtual void removeDeliveredNotifications() {}
};
