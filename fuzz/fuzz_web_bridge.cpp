// Fuzz target: messages of web pages to the JavaScript bridge.
//
// Pages reach the native bridge object ("QVBridge") through the web channel, whose messages are
// JSON objects. The first input byte sets the gate (bit 0: the page may use the bridge) and
// whether the program has called a page handler first (bit 1); the rest holds one web-channel
// message per line, delivered the way the web view's transport delivers them. The bridge carries
// the handlers the program registers on its pages: the close and configuration handlers and the
// overnight agreement's message handler, which reads the page's message.
#include "fuzz/FuzzSupport.h"
#include "trade/model/gates/QVOrderGateRules.h"
#include "ui/web/WebBridge.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QWebChannel>
#include <QWebChannelAbstractTransport>

namespace {

// The page's end of the channel: messages of the native side are only counted.
class PageTransport : public QWebChannelAbstractTransport {
public:
    void sendMessage(const QJsonObject& message) override
    {
        (void)QJsonDocument(message).toJson(QJsonDocument::Compact);
        ++sent;
    }
    void deliver(const QJsonObject& message) { emit messageReceived(message, this); }
    int sent = 0;
};

const QString kAgreementLink = QStringLiteral("https://agreement.example.com/overnight?lang=zh");
const QString kAgreementPage = QStringLiteral("https://agreement.example.com/overnight/sign");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const bool open = data[0] & 1;
    int nativeRan = 0;

    qv::WebBridge bridge;
    bridge.setGate([&open] { return open; });
    bridge.registerHandler(QStringLiteral("QV:JSBRIDGE:CLOSE"), [&](const QVariant&) { ++nativeRan; });
    bridge.registerResponder(QStringLiteral("QV:JSBRIDGE:CONFIG"), [&](const QVariant& d) {
        ++nativeRan;
        return QVariant(QVariantMap{{QStringLiteral("lang"), QStringLiteral("zh_CN")}, {QStringLiteral("echo"), d}});
    });
    bridge.registerHandler(QStringLiteral("QV:JSBRIDGE:TO:NATIVE"), [&](const QVariant& message) {
        ++nativeRan;
        (void)QVOvernightAgreementRules::bridgeMessage(message, kAgreementPage, kAgreementLink);
        (void)QVOvernightAgreementRules::bridgeMessage(message, QStringLiteral("https://other.example/x"), kAgreementLink);
    });
    if (data[0] & 2) {
        const bool called = bridge.callPage(QStringLiteral("QV:JSBRIDGE:SETF10THEME"), QStringLiteral("dark"),
                                            [&](const QVariant& answer) { (void)answer.toString(); ++nativeRan; });
        if (called != open)
            __builtin_trap(); // the program calls only pages that may use the bridge
    }

    QWebChannel channel;
    channel.registerObject(QStringLiteral("QVBridge"), &bridge);
    PageTransport transport;
    channel.connectTo(&transport);

    const QList<QByteArray> lines = qvfuzz::bytes(data + 1, size - 1).split('\n');
    for (const QByteArray& line : lines) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        // A debug message (type 5) is only printed by the channel, on the standard error.
        if (doc.isObject() && doc.object().value(u"type").toInt() != 5)
            transport.deliver(doc.object());
        else if (doc.isObject())
            continue;
        // The page may also call the bridge's operations directly with any value.
        else if (!line.isEmpty())
            (void)bridge.callHandler(QString::fromUtf8(line), QVariant(QString::fromUtf8(line)));
    }
    if (!open && nativeRan)
        __builtin_trap(); // a page that may not use the bridge runs no native code
    channel.disconnectFrom(&transport);
    QCoreApplication::sendPostedEvents();
    return 0;
}
