#include "data/storage/VersionedArchive.h"

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

using qv::VersionedArchive;

TEST(VersionedArchiveTest, ReadsBackWhatItWrote)
{
    const QVariantMap value{{QStringLiteral("3"), QVariantList{QVariantMap{{QStringLiteral("securityCode"), QStringLiteral("00700.HK")},
                                                                          {QStringLiteral("dataType"), QStringLiteral("10000")}},
                                                              QByteArray("raw\0bytes", 9)}},
                            {QStringLiteral("flag"), true},
                            {QStringLiteral("n"), 1.5}};
    const QByteArray blob = VersionedArchive::archive(value);
    EXPECT_TRUE(blob.startsWith("QVAR"));
    const auto back = VersionedArchive::unarchive(blob);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->toMap(), value);
}

TEST(VersionedArchiveTest, UnreadableDataGivesNoValue)
{
    const QByteArray good = VersionedArchive::archive(QVariantList{1, 2, 3});
    QByteArray newer = good;
    newer[4] = char(VersionedArchive::kVersion + 1);
    const QList<QByteArray> cases = {
        QByteArray(),
        QByteArray("bplist00\xd4\x01\x02"),   // a binary property list, not this format
        good.left(good.size() - 3),            // truncated
        good + QByteArray("tail"),             // trailing bytes
        newer,                                 // written by a newer format
    };
    for (const QByteArray& bytes : cases)
        EXPECT_FALSE(VersionedArchive::unarchive(bytes).has_value()) << bytes.toHex().toStdString();
}
