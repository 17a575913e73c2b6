/*
 * Checks that session ids are replaced before text or JSON is served: first a single id, then
 * texts carrying one as a cookie, a JSON member or a query parameter, and last a nested record.
 * The replacement computed at the start is the expected value of the later checks, so they must
 * all use the same id.
 */
#include "backend/control/ServedSid.h"

#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

using backend::servedSid;
using backend::withServedSids;

TEST(ServedSid, SessionIdsInTheServedLogAreStandIns)
{
    const QString stand = servedSid(QStringLiteral("s3cr3t-sid"));
    EXPECT_TRUE(stand.startsWith(QStringLiteral("sid:")));
    // The prefix takes 4 characters, which leaves 16 for the part derived from this 10-character
    // id.
    EXPECT_EQ(stand.size(), 20);
    EXPECT_EQ(stand, servedSid(QStringLiteral("s3cr3t-sid")));   // comparable by a test that knows the id
    // The ids differ only in a last added character, so a result built from a leading part would
    // fail here.
    EXPECT_NE(stand, servedSid(QStringLiteral("s3cr3t-sid2")));
    EXPECT_EQ(servedSid(QString()), QString());                  // "no session" stays visible

    const struct {
        const char* in;
        const char* secretPart;
    } texts[] = {
        {"QVWEB_SID=s3cr3t-sid; qv_h5_colorType=0", "s3cr3t-sid"},
        {"{\"sid\":\"s3cr3t-sid\",\"version\":\"1\"}", "s3cr3t-sid"},
        {"/x?sid=s3cr3t-sid&code=7", "s3cr3t-sid"},
    };
    for (const auto& t : texts) {
        const QString out = withServedSids(QString::fromUtf8(t.in));
        // Both checks are needed: simply deleting the id would pass this one, and adding the
        // replacement beside it would pass the next.
        EXPECT_FALSE(out.contains(QString::fromUtf8(t.secretPart))) << t.in;
        EXPECT_TRUE(out.contains(stand)) << out.toStdString();
    }
    // An empty id gets no replacement, and "side" keeps its value because the key must match
    // whole.
    EXPECT_EQ(withServedSids(QStringLiteral("{\"sid\":\"\",\"side\":\"1\"}")),
              QStringLiteral("{\"sid\":\"\",\"side\":\"1\"}"));

    // Records at any depth: the "sid" member and texts; other members unchanged.
    const QJsonObject record{{QStringLiteral("sid"), QStringLiteral("s3cr3t-sid")},
                             {QStringLiteral("requestId"), QStringLiteral("r1")},
                             {QStringLiteral("base"), QJsonObject{{QStringLiteral("sid"), QStringLiteral("s3cr3t-sid")}}},
                             {QStringLiteral("cookie"), QStringLiteral("QVWEB_SID=s3cr3t-sid")},
                             {QStringLiteral("list"), QJsonArray{QJsonObject{{QStringLiteral("sid"), QStringLiteral("s3cr3t-sid")}}}}};
    const QJsonObject served = withServedSids(record);
    EXPECT_EQ(served.value(u"sid").toString(), stand);
    EXPECT_EQ(served.value(u"requestId").toString(), QStringLiteral("r1"));
    EXPECT_EQ(served.value(u"base").toObject().value(u"sid").toString(), stand);
    // Here the id sits inside a longer text, and only the part after the equals sign may change.
    EXPECT_EQ(served.value(u"cookie").toString(), QStringLiteral("QVWEB_SID=") + stand);
    EXPECT_EQ(served.value(u"list").toArray().at(0).toObject().value(u"sid").toString(), stand);
}
