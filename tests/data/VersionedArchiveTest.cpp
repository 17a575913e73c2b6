#include "data/storage/VersionedArchive.h"

#include <QDataStream>
#include <QEasingCurve>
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

// Blobs a damaged or foreign file may hold: each is refused before the stream library reads it
// (it would size a container by its stored count, read any registered type and recurse without
// bound). Found by the stored-files fuzz target.
TEST(VersionedArchiveTest, RefusesCountsBeyondTheDataForeignTypesAndDeepNesting)
{
    const auto blob = [](const QByteArray& body) { return QByteArray("QVAR\x01", 5) + body; };
    const auto be32 = [](quint32 v) {
        const char b[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(b, 4);
    };
    QByteArray easing;
    {
        QDataStream out(&easing, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << QVariant::fromValue(QEasingCurve(QEasingCurve::InOutQuad));
    }
    QByteArray deep;
    for (int i = 0; i < 100; ++i)
        deep += be32(QMetaType::QVariantList) + QByteArray(1, 0) + be32(1);
    deep += be32(QMetaType::Int) + QByteArray(1, 0) + be32(7);
    const QList<QByteArray> refused = {
        blob(be32(QMetaType::QVariantList) + QByteArray(1, 0) + be32(0x7FFFFFFF)),  // 2^31 elements
        blob(be32(QMetaType::QVariantMap) + QByteArray(1, 0) + be32(3) + be32(0)),   // 3 pairs, no data
        blob(be32(QMetaType::QString) + QByteArray(1, 0) + be32(1000) + "ab"),       // text beyond the end
        blob(easing),                                                                  // a type this format never holds
        blob(deep),                                                                    // 100 levels
    };
    for (const QByteArray& bytes : refused)
        EXPECT_FALSE(VersionedArchive::unarchive(bytes).has_value()) << bytes.left(40).toHex().toStdString();

    // What it does hold still reads back: nulls, text lists, hashes, 64 levels.
    QVariant nested = 1;
    for (int i = 0; i < 63; ++i)
        nested = QVariantList{nested};
    const QVariantList kept{QVariant(), QVariant::fromValue(nullptr), QStringList{QStringLiteral("a"), QString()},
                            QVariantHash{{QStringLiteral("k"), 2.5f}}, QChar(u'x'), qint64(-1), nested};
    const auto back = VersionedArchive::unarchive(VersionedArchive::archive(kept));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->toList().size(), kept.size());
    EXPECT_EQ(back->toList().at(2).toStringList(), kept.at(2).toStringList());
}
