#pragma once

#include "tests/support/TestEnvironment.h"

#include "core/base/QVSingleton.h"
#include "core/env/CryptoPrimitives.h"
// Only the test mains include this file: the process-start fix below is defined once per program.
#include "core/base/QVThreadSanitizerProcessStart.h"
#include "core/theme/QVAppFont.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <type_traits>

#include <gtest/gtest.h>

namespace qvtest {

// The body of every test program: headless platform, isolated user folders, one application
// object of the given kind, fresh services around every test.
template <class Application>
int runAllTests(int argc, char** argv)
{
    // Before any TLS: the cipher library's state outlives the network threads that end at exit.
    qv::CryptoPrimitives::keepLibraryStateUntilExit();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    isolateUserFolders();
    int rc = 0;
    {
        Application app(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("terminal"));
        QCoreApplication::setApplicationName(QStringLiteral("terminal-tests"));
        // The terminal's own font, so that texts measure the same in every locale.
        if constexpr (std::is_base_of_v<QGuiApplication, Application>)
            qv::installApplicationFont();
        ::testing::InitGoogleTest(&argc, argv);
        installPerTestReset();
        rc = RUN_ALL_TESTS();
        qv::SingletonRegistry::resetAll();
    }
    endTestProgram(rc);
}

} // namespace qvtest
