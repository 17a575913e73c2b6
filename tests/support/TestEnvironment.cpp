#include "tests/support/TestEnvironment.h"

#include "tests/support/BuildPaths.h"
#include "core/base/QVLaunchSettings.h"

#include "core/base/QVNotificationCenter.h"
#include "core/base/QVSingleton.h"
#include "core/base/QVUserDefaults.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace qvtest {

namespace {
std::unique_ptr<QTemporaryDir>& home()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}
int g_testIndex = 0;

class ResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { resetPerTestState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { qv::SingletonRegistry::resetAll(); }
};
} // namespace

void isolateUserFolders()
{
    home() = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/qvtest-XXXXXX"));
    const QString h = home()->path();
    for (const char* sub : {"config", "data", "cache", "state", "runtime"})
        QDir().mkpath(h + u'/' + QLatin1String(sub));
    qputenv("HOME", h.toUtf8());
    qputenv("XDG_CONFIG_HOME", (h + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (h + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (h + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_STATE_HOME", (h + QStringLiteral("/state")).toUtf8());
    QFile::setPermissions(h + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (h + QStringLiteral("/runtime")).toUtf8());
}

QString testHome()
{
    return home() ? home()->path() : QDir::tempPath();
}

void resetPerTestState()
{
    qv::SingletonRegistry::resetAll();
    ++g_testIndex;
    QVUserDefaults::setStorageFileForTesting(
        testHome() + QStringLiteral("/config/UserDefaults-%1.ini").arg(g_testIndex));
    // The local back end speaks TLS on every port: its test CA is trusted unless a test says
    // otherwise (verification itself is never switched off).
    if (QVLaunchSettings::current().caFile.isEmpty())
        QVLaunchSettings::current().caFile = tlsDir() + QStringLiteral("/ca.pem");
}

void installPerTestReset()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetListener);
}

} // namespace qvtest
