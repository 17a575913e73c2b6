// Test main of the layers without widgets.
#include "TestEnvironment.h"

#include "QVSingleton.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qvtest::isolateUserFolders();
    QGuiApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("terminal"));
    QCoreApplication::setApplicationName(QStringLiteral("terminal-tests"));
    ::testing::InitGoogleTest(&argc, argv);
    qvtest::installPerTestReset();
    const int rc = RUN_ALL_TESTS();
    qv::SingletonRegistry::resetAll();
    return rc;
}
