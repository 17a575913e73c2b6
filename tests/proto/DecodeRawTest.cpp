// An encoded request envelope read back by protoc's schema-less decoder.

#include <gtest/gtest.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"

// The decoder knows only field numbers and wire types. A renumbered field would still survive a
// round trip through our own classes, but it shows up here.
TEST(DecodeRaw, EncodedRequestShowsItsFields)
{
    // An empty result means protoc is not on the PATH; the test is then skipped, not failed.
    const QString protoc = QStandardPaths::findExecutable(QStringLiteral("protoc"));
    if (protoc.isEmpty())
        GTEST_SKIP() << "protoc not found";

    HqRealTimeQueryDetailRequest detail;
    detail.set_securitycodes("00700.HK");
    detail.set_apiversion("5");

    PBRequest request;
    request.set_requestmsgtype(HqRealTimeQueryDetailRequestMsgType); // 66
    request.set_requestid("owner_1700000000000_7");
    request.set_requesttime(1700000000123);
    qv::QVAnyPacking::pack(detail, request.mutable_payload());
    request.set_sid("sid-xyz");
    const std::string bytes = request.SerializeAsString();

    QProcess process;
    process.start(protoc, {QStringLiteral("--decode_raw")});
    ASSERT_TRUE(process.waitForStarted(qvtest::deadlineMs(10000)));
    // The length is passed explicitly because serialised bytes may contain zeros, which would end
    // a C string early.
    process.write(bytes.data(), static_cast<qint64>(bytes.size()));
    // protoc reads standard input to its end, so without this it would keep waiting and
    // waitForFinished() would time out.
    process.closeWriteChannel();
    ASSERT_TRUE(process.waitForFinished(qvtest::deadlineMs(30000)));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString text = QString::fromUtf8(process.readAllStandardOutput());

    // Top-level lines (no indentation) are the envelope's own fields.
    QStringList topLevel;
    for (const QString &line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // A scalar prints as "1: 66" and a nested message as "4 {", closed by a lone brace.
        // Cutting at the colon and then at the space leaves "1" and "4".
        if (!line.startsWith(QLatin1Char(' ')) && !line.startsWith(QLatin1Char('}')))
            topLevel << line.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 0, 0);
    }
    // Comparing the whole list also catches an extra, repeated or reordered field.
    EXPECT_EQ(topLevel, (QStringList{"1", "2", "3", "4", "5"})) << text.toStdString();

    EXPECT_TRUE(text.contains(QStringLiteral("1: 66"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2: \"owner_1700000000000_7\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("3: 1700000000123"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1: \"type.googleapis.com/HqRealTimeQueryDetailRequest\"")))
        << text.toStdString();
    // Each nesting level indents by two spaces. Four spaces mean field 1 inside the Any's value,
    // itself inside payload; the decoder shows those bytes as a message because they parse as one.
    EXPECT_TRUE(text.contains(QStringLiteral("    1: \"00700.HK\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("    9: \"5\""))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("5: \"sid-xyz\""))) << text.toStdString();
}
