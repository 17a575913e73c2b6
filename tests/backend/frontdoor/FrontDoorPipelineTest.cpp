// Requests pipelined on one HTTPS keep-alive connection (HTTP/1.1 lets a client send several
// before the first answer) are each answered, in order, however many came in one write and
// however the bytes fell into reads; a request the back end refuses from its header is still
// refused when it comes behind others. Raw TLS clients against a back end in its own process.
#include "tests/support/BackendProcess.h"
#include "tests/support/HttpsForms.h"
#include "tests/support/RawSocketFrames.h"
#include "tests/support/TestEnvironment.h"

#include <QSslSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The answers of the connection until `count` came or it closed.
std::vector<qvtest::HttpAnswer> pipelineAnswers(QSslSocket& s, size_t count)
{
    QByteArray got;
    std::vector<qvtest::HttpAnswer> answers;
    (void)QTest::qWaitFor(
        [&] {
            got += s.readAll();
            for (qvtest::HttpAnswer& a : qvtest::takeHttpAnswers(got))
                answers.push_back(std::move(a));
            return answers.size() >= count || s.state() != QAbstractSocket::ConnectedState;
        },
        qvtest::deadlineMs(30000));
    got += s.readAll();
    for (qvtest::HttpAnswer& a : qvtest::takeHttpAnswers(got))
        answers.push_back(std::move(a));
    return answers;
}

// Which request of the alternating pair an answer belongs to (0 or 1; -1: neither).
int pipelineKind(const qvtest::HttpAnswer& a, bool forms)
{
    if (forms) {
        if (a.status == 200 && a.body.contains("\"systemCurrentTime\""))
            return 0;
        if (a.status == 200 && a.body.contains("\"allCountry\""))
            return 1;
        return -1;
    }
    if (a.status == 200 && a.body.contains("\"ok\":true"))
        return 0;
    return a.status == 404 ? 1 : -1;
}

} // namespace

// With the strangers' share of the loop off, and on (a stranger's forms then wait for it, and
// the connection is read on only as its answers go out).
class FrontDoorPipeline : public ::testing::TestWithParam<const char*> {};

TEST_P(FrontDoorPipeline, RequestsSentTogetherAreAllAnsweredInOrder)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start({QStringLiteral("--stranger-loop-share"), QString::fromLatin1(GetParam())}))
        << backend.reason().toStdString();
    qvtest::HttpsFormSigner signer(backend);
    ASSERT_TRUE(signer.ready());
    const struct {
        int count;
        bool forms;
    } cases[] = {{8, false}, {64, false}, {8, true}, {64, true}, {300, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.forms ? " forms" : " GETs"));
        auto s = qvtest::connectFrom(QStringLiteral("127.0.0.2"), backend.httpsPort());
        ASSERT_TRUE(s);
        QByteArray all;
        for (int i = 0; i < c.count; ++i) {
            if (c.forms)
                all += signer.post(i % 2 ? "/dict/country/getTelCodeListV2" : "/app/config/systemCurrentTime");
            else
                all += i % 2 ? QByteArray("GET /no/such/page HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")
                             : QByteArray("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        }
        s->write(all);
        const std::vector<qvtest::HttpAnswer> answers = pipelineAnswers(*s, size_t(c.count));
        ASSERT_EQ(answers.size(), size_t(c.count)) << "connection state " << int(s->state());
        for (int i = 0; i < c.count; ++i)
            ASSERT_EQ(pipelineKind(answers[size_t(i)], c.forms), i % 2) << "answer " << i << ": " << answers[size_t(i)].head.toStdString();
        // The connection stays open for more.
        s->write("GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const auto more = pipelineAnswers(*s, 1);
        ASSERT_EQ(more.size(), 1u);
        EXPECT_EQ(more[0].status, 200);
    }
}

INSTANTIATE_TEST_SUITE_P(StrangersShare, FrontDoorPipeline, ::testing::Values("0", "150"));

TEST(FrontDoorPipelineRefusal, ARefusedRequestBehindOthersIsStillRefused)
{
    qvtest::BackendProcess backend;
    ASSERT_TRUE(backend.start()) << backend.reason().toStdString();
    qvtest::HttpsFormSigner signer(backend);
    ASSERT_TRUE(signer.ready());
    const struct {
        const char* name;
        QByteArray request;
        int status;
    } cases[] = {
        {"body past the limit", "POST /app/config/systemCurrentTime HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 104857600\r\n\r\n", 413},
        {"no length", "POST /app/config/systemCurrentTime HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n", 411},
        {"header block too large", "GET /health HTTP/1.1\r\nX-Pad: " + QByteArray(70 * 1024, 'a') + "\r\n\r\n", 431},
        {"no HTTP request", "HELLO THERE\r\n\r\n", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto s = qvtest::connectFrom(QStringLiteral("127.0.0.2"), backend.httpsPort());
        ASSERT_TRUE(s);
        // Forms enough that the bytes fall into several reads, then the one refused.
        QByteArray all;
        for (int i = 0; i < 40; ++i)
            all += signer.post("/app/config/systemCurrentTime");
        s->write(all + c.request);
        const std::vector<qvtest::HttpAnswer> answers = pipelineAnswers(*s, 41);
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.back().status, c.status);
        EXPECT_TRUE(qvtest::closedByPeer(*s));
        // None of the forms before it is answered wrongly (the refusal may come before some of
        // their answers: it is written as soon as the guard sees its header).
        for (size_t i = 0; i + 1 < answers.size(); ++i)
            EXPECT_EQ(pipelineKind(answers[i], true), 0) << "answer " << i;
    }
}
