/*
 * Checks what QVDeviceInfo and CommonTools report about the machine. Byte-count texts and
 * os-release values come from fixed input and are compared exactly. Memory, disk, address and
 * version values come from the host that runs the test, so there only ranges, shapes and the
 * agreement of two sources are checked.
 */
#include "core/common/CommonTools.h"
#include "core/env/QVDeviceInfo.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(DeviceInfo, ByteCountTexts)
{
    // The rows sit on both sides of each unit boundary. The unit follows from the raw count before
    // rounding: 1048575 is one byte short of a megabyte, so it stays in KB, and 1023.999 rounds to
    // "1024.0 KB".
    const struct { quint64 n; const char* text; } cases[] = {
        {0, "0 B"}, {9, "0 B"}, {10, "< 1 KB"}, {1023, "< 1 KB"}, {1024, "1.0 KB"}, {1536, "1.5 KB"},
        {1048575, "1024.0 KB"}, {1048576, "1.0 MB"}, {1073741823, "1024.0 MB"}, {1073741824, "1.0 GB"},
        {quint64(-1), "17179869184.0 GB"},  // a failed query (-1) reads as the largest count
    };
    for (const auto& c : cases)
        EXPECT_EQ(QVDeviceInfo::fileSizeToString(c.n), QLatin1String(c.text)) << c.n;
}

TEST(DeviceInfo, OsReleaseValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("os-release"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("NAME=\"Example Linux\"\nVERSION_ID='12.4'\nID=example\nPRETTY_NAME=\"Example Linux 12\"\n");
    // Closing flushes the buffered bytes, so the lookups by path below read the whole text.
    f.close();
    EXPECT_EQ(QVDeviceInfo::osReleaseValue(QStringLiteral("NAME"), path), QStringLiteral("Example Linux"));
    EXPECT_EQ(QVDeviceInfo::osReleaseValue(QStringLiteral("VERSION_ID"), path), QStringLiteral("12.4"));
    EXPECT_EQ(QVDeviceInfo::osReleaseValue(QStringLiteral("ID"), path), QStringLiteral("example"));
    // VERSION is only the start of VERSION_ID, so a lookup has to match the whole name; a name
    // that is absent gives an empty text.
    EXPECT_EQ(QVDeviceInfo::osReleaseValue(QStringLiteral("VERSION"), path), QString());
}

TEST(DeviceInfo, MachineValuesHaveTheirForms)
{
    EXPECT_GT(QVDeviceInfo::totalMemorySize(), 0);
    EXPECT_GT(QVDeviceInfo::availableMemorySize(), 0);
    EXPECT_GT(QVDeviceInfo::totalDiskSize(), 0);
    EXPECT_GE(QVDeviceInfo::availableDiskSize(), 0);
    EXPECT_LE(QVDeviceInfo::availableDiskSize(), QVDeviceInfo::totalDiskSize());
    EXPECT_TRUE(QVDeviceInfo::totalMemorySizeString().endsWith(QLatin1String("B")));

    const QRegularExpression ipv4(QStringLiteral("^(\\d{1,3}\\.){3}\\d{1,3}$"));
    const QString ip = QVDeviceInfo::deviceIpAddress();
    EXPECT_TRUE(ip.isEmpty() || ipv4.match(ip).hasMatch()) << ip.toStdString();
    const QString wifi = QVDeviceInfo::localWifiIpAddress();
    EXPECT_TRUE(wifi.isEmpty() || ipv4.match(wifi).hasMatch());

    const QRegularExpression mac(QStringLiteral("^([0-9a-f]{2}:){5}[0-9a-f]{2}$"));
    // A missing address has to be a null string: an empty but non-null one fails both conditions.
    for (const QString& m : {CommonTools::currentEnthernetMACAddress(), CommonTools::currentWiFiMACAddress()})
        EXPECT_TRUE(m.isNull() || mac.match(m).hasMatch()) << m.toStdString();

    EXPECT_TRUE(QStringList({QStringLiteral("unknown network"), QStringLiteral("no network"), QStringLiteral("Wifi"), QString()})
                    .contains(QVDeviceInfo::networkType()));
    EXPECT_FALSE(QVDeviceInfo::jailbrokenDevice());
    EXPECT_EQ(QVDeviceInfo::applicationTimestampString().size(), 19);
    EXPECT_EQ(CommonTools::systemVersion(), QVDeviceInfo::macOSSystemVersion());
}
