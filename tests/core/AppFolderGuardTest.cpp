// Recursive deletes stay inside the application's data folder.
#include "core/env/AppFolderGuard.h"
#include "core/common/CommonTools.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}
} // namespace

TEST(AppFolderGuard, RemovesFoldersInsideTheDataFolder)
{
    const QString root = CommonTools::applicationSupportPath();
    touch(root + QStringLiteral("/Users/qvUser/cache/a.txt"));
    EXPECT_TRUE(qv::AppFolderGuard::removeRecursively(root + QStringLiteral("/Users/qvUser/cache")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Users/qvUser/cache")));
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("/Users/qvUser")).isDir());
    // Nothing there: nothing to do.
    EXPECT_TRUE(qv::AppFolderGuard::removeRecursively(root + QStringLiteral("/Users/none")));
}

TEST(AppFolderGuard, RefusesEverythingOutsideIt)
{
    const QString root = CommonTools::applicationSupportPath();
    const QString outside = qvtest::testHome() + QStringLiteral("/outside");
    touch(outside + QStringLiteral("/keep.txt"));

    const QStringList refused = {
        outside,
        root,                                                   // the data folder itself
        root + QStringLiteral("/../../../outside"),             // ".." leading out
        root + QStringLiteral("/Users/../../../../outside"),
        QString(),
    };
    for (const QString& p : refused) {
        EXPECT_FALSE(qv::AppFolderGuard::removeRecursively(p)) << p.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    EXPECT_TRUE(QFileInfo(root).isDir());
}

TEST(AppFolderGuard, SymbolicLinksNeverLeadOutside)
{
    const QString root = CommonTools::applicationSupportPath();
    const QString outside = qvtest::testHome() + QStringLiteral("/target");
    touch(outside + QStringLiteral("/keep.txt"));

    // A link inside the data folder to a folder outside: the link goes, the target stays.
    const QString link = root + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_TRUE(qv::AppFolderGuard::removeRecursively(link));
    EXPECT_FALSE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));

    // A path through a link that leads outside is refused.
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_FALSE(qv::AppFolderGuard::removeRecursively(link + QStringLiteral("/keep.txt")));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));

    // A folder inside that holds a link to the outside: removed without following the link.
    const QString folder = root + QStringLiteral("/holder");
    QDir().mkpath(folder);
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/inner")));
    EXPECT_TRUE(qv::AppFolderGuard::removeRecursively(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    QFile::remove(link);
}
