#pragma once

// The member-service back end with the three socket connections already up when a test starts.
// Widget-free, so that the model tests and the pane tests both build on it.
#include "tests/data/MemberBackendFixture.h"

namespace membertest {

class ConnectedBackendFixture : public BackendFixture {
protected:
    void SetUp() override
    {
        BackendFixture::SetUp();
        if (HasFatalFailure())
            return;
        connectSockets();
    }
};

} // namespace membertest
