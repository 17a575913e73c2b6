// The smart tracking events read in the asker's language: a list in its request's, a push in its
// connection's. The kinds' names and the volumes and multiples among the figures change; prices and
// percentages read alike in every language.
#include "backend/BackendServer.h"
#include "backend/https/HttpsService.h"
#include "backend/market/LiveMarket.h"
#include "backend/tracking/TrackingEvents.h"
#include "proto/envelope.pb.h"
#include "proto/push.pb.h"
#include "tests/backend/TrackingMorningFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Characters a text in traditional Chinese never holds: the simplified forms of those the names
// and units use.
const QString kSimplifiedOnly = QStringLiteral("买卖笔单冲区涨马弹撑杆万亿盘开");

// The texts of one event as the asker got them, filled from a list answer's JSON or from a push
// message, so that both tests go through the same check.
struct Shown {
    QString name, data1, data2;
};

// What a reader of the language sees of an event, checked against the event as the back end keeps
// it (simplified Chinese).
void expectIn(int language, const Shown& shown, const backend::TrackingEvent& kept)
{
    SCOPED_TRACE(shown.name.toStdString() + " " + shown.data1.toStdString() + " / " + shown.data2.toStdString());
    // A failed ASSERT leaves only this function: the caller's loop goes on with its next event.
    ASSERT_FALSE(shown.name.isEmpty());
    const QString all = shown.name + shown.data1 + shown.data2;
    // 0 is simplified Chinese and must match the kept texts exactly, 1 is traditional Chinese, and
    // anything else is taken as English.
    if (language == 0) {
        EXPECT_EQ(shown.name, kept.changeName());
        EXPECT_EQ(shown.data1, kept.data1());
        EXPECT_EQ(shown.data2, kept.data2());
    } else if (language == 1) {
        // Looks only for the characters of kSimplifiedOnly, so a new name or unit with another
        // simplified form is checked only once that form is added there.
        EXPECT_FALSE(std::any_of(all.cbegin(), all.cend(), [](QChar c) { return kSimplifiedOnly.contains(c); }));
    } else {
        // One Chinese character anywhere in the three texts fails English, whether in the name or
        // in a figure's unit.
        EXPECT_FALSE(all.contains(QRegularExpression(QStringLiteral("\\p{Han}"))));
    }
    // A figure that is no volume or multiple reads as kept.
    for (const auto& [text, figure] : {std::pair{shown.data1, kept.figure1}, std::pair{shown.data2, kept.figure2}})
        if (figure.writtenAlike())
            EXPECT_EQ(text, figure.in(0));
}

class TrackingLanguage : public qvtest::TrackingMorningFixture {
protected:
    // Finds the event by a walk over the service's list and returns a pointer into that list, to
    // be used before the market adds further events. An unknown id gives null, which both tests
    // assert against.
    const backend::TrackingEvent* kept(const QString& id) const
    {
        for (const backend::TrackingEvent& e : tracking->events())
            if (e.id() == id)
                return &e;
        return nullptr;
    }
};

} // namespace

TEST_F(TrackingLanguage, AListReadsInItsRequestsLanguage)
{
    const backend::HttpsService::SignedHandler list = server->https().signedEndpoint(QStringLiteral("/stareChange/list"));
    ASSERT_TRUE(bool(list));
    // An empty language reads as simplified Chinese, the same as zh_CN.
    const struct {
        const char* lang;
        int language;
    } cases[] = {{"", 0}, {"zh_CN", 0}, {"zh_HK", 1}, {"en_US", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        backend::SignedRequest r;
        r.path = QStringLiteral("/stareChange/list");
        r.base = {{QStringLiteral("sid"), QStringLiteral("sid-1")}, {QStringLiteral("lang"), QString::fromLatin1(c.lang)}};
        // Kinds 1 to 18 go as texts, not numbers.
        QJsonArray everyKind;
        for (int kind = 1; kind <= 18; ++kind)
            everyKind.append(QString::number(kind));
        r.buzz = {{QStringLiteral("marketType"), QStringLiteral("HK")},
                  {QStringLiteral("limit"), 500},
                  {QStringLiteral("changeTypeList"), everyKind}};
        const QJsonObject answer = backend::HttpsService::envelope(list(r));
        const QJsonArray data = answer.value(u"data").toArray();
        // Too short an answer stops the test here and prints its first 300 bytes, which show an
        // error reply if there was one.
        ASSERT_GE(data.size(), 20) << QJsonDocument(answer).toJson().left(300).toStdString();
        int volumes = 0;
        for (const QJsonValue& v : data) {
            const QJsonObject o = v.toObject();
            const backend::TrackingEvent* e = kept(o.value(u"id").toString());
            ASSERT_NE(e, nullptr);
            const Shown shown{o.value(u"changeName").toString(), o.value(u"data1").toString(), o.value(u"data2").toString()};
            expectIn(c.language, shown, *e);
            // From 10,000 on, a volume carries a unit in each of the three languages; a smaller
            // one, such as 9,999, has not reached the first Chinese unit and is left out of this
            // check.
            if (e->figure1.kind == backend::TrackingFigure::Volume && e->figure1.value >= 10000) {
                ++volumes;
                // 62,000 shares: "6.2万", "6.2萬", "62.0K".
                const char* unit = c.language == 2 ? "[KMB]$" : c.language == 1 ? "[萬億]$" : "[万亿]$";
                EXPECT_TRUE(shown.data1.contains(QRegularExpression(QString::fromUtf8(unit)))) << shown.data1.toStdString();
            }
        }
        // Without a volume of that size the unit check would pass having looked at nothing.
        EXPECT_GT(volumes, 0) << "no big trade among the events";
    }
}

TEST_F(TrackingLanguage, APushReadsInItsConnectionsLanguage)
{
    // The three connections are open together, so the same market's events go out in three
    // languages at once; a text made for one connection and reused for another would fail.
    const struct {
        const char* lang;
        int language;
    } cases[] = {{"zh_HK", 1}, {"en_US", 2}, {"zh_CN", 0}};
    std::vector<std::unique_ptr<QSslSocket>> sockets;
    // Made at full size before the loop, one reader for each connection. sockets.size() is the
    // index of the connection being opened, so the socket is added to the list only after its
    // subscription is answered.
    std::vector<qv::SocketFrameReader> readers(std::size(cases));
    for (const auto& c : cases) {
        auto s = connectInLanguage(c.lang, readers[sockets.size()]);
        // The subscription names no language: only the connection does.
        PushsubscribeRequest sub;
        sub.set_topicid("4");
        sub.set_relatedparam(R"({"stareType":1,"marketType":"HK"})");
        ASSERT_EQ(exchange(*s, readers[sockets.size()], request(PushsubscribeRequestMsgType, "sub", "", &sub)).responsecode(), 0);
        sockets.push_back(std::move(s));
    }
    // The market runs on: each connection gets pushes of the new events.
    live()->setSpeed(30);
    std::vector<std::vector<StareNotify>> pushed(std::size(cases));
    auto everyOneGotSome = [&] {
        // Runs again at each poll of the wait. The same reader takes a connection's bytes from the
        // subscription on, since one read may end in the middle of a frame.
        for (size_t i = 0; i < sockets.size(); ++i)
            readers[i].append(sockets[i]->readAll(), [&](qv::SocketFrameReader::Frame&& f) {
                if (f.header.messageType != qv::socketframe::kPush)
                    return;
                // The body is compressed unless its header says otherwise, and has to be inflated
                // before it can be parsed.
                QByteArray body = f.body;
                if (!f.header.uncompressed && !body.isEmpty())
                    body = qv::socketframe::zlibInflate(body).value_or(QByteArray());
                PBNotify notify;
                if (!notify.ParseFromArray(body.constData(), int(body.size())) || notify.notifymsgtype() != StareNotifyMsgType)
                    return;
                if (const auto n = qv::QVAnyPacking::unpackAs<StareNotify>(notify.payload()))
                    pushed[i].push_back(*n);
            });
        // Three pushes on every connection, not three in all, end the wait.
        return std::all_of(pushed.cbegin(), pushed.cend(), [](const auto& p) { return p.size() >= 3; });
    };
    ASSERT_TRUE(QTest::qWaitFor(everyOneGotSome, qvtest::deadlineMs(60000)));
    // Slows the market to almost nothing, so the kept events hardly change while the pushes are
    // compared with them.
    live()->setSpeed(0.0001);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].lang);
        for (const StareNotify& n : pushed[i]) {
            // A push carries its event's id as dataid, which leads back to the kept event.
            const backend::TrackingEvent* e = kept(QString::fromStdString(n.dataid()));
            ASSERT_NE(e, nullptr);
            expectIn(cases[i].language, {QString::fromStdString(n.changename()), QString::fromStdString(n.data1()),
                                         QString::fromStdString(n.data2())},
                     *e);
        }
    }
}
