#pragma once

#include "data/session/QVSessionServices.h"

// The makers of the user session's per-user helpers, from the layers that own them. The
// application installs one instance into the session at start-up.
class QVAppSessionServices : public QVSessionServices {
public:
    std::unique_ptr<QVSessionHelper> makeOptionalStocksManager() override;
};
