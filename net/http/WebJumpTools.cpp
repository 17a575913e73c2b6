/*
 * Asks the broker's service for a logged-in page address and reports to a delegate. send() posts
 * the parameters and ends in webJumpSucess when the answer carries the success code and an
 * address, or in webJumpFailureURL with the fallback after a refusal, a missing address or a
 * request error. A QObject delegate that has died meanwhile is passed over silently.
 * jumpToTarget() wraps this into one call with a callback.
 */
#include "net/http/WebJumpTools.h"

#include "core/base/QVLogging.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "net/http/QVNetworking.h"

#include <QJsonValue>

WebJumpTools::WebJumpTools() = default;
WebJumpTools::~WebJumpTools() = default;

void WebJumpTools::setWebDelegate(WebJumpVCDelegate* delegate)
{
    m_webDelegate = delegate;
    // A delegate that is also a QObject is watched through this pointer, which turns null when the
    // object dies. Any other delegate is held as a plain pointer and must live until the answer
    // has come.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    m_delegateTracked = m_delegateObject != nullptr;
}

WebJumpVCDelegate* WebJumpTools::webDelegate() const
{
    // The flag tells "was a QObject and is gone" from "never was one"; a null m_delegateObject
    // alone would fit both.
    return (m_delegateTracked && !m_delegateObject) ? nullptr : m_webDelegate;
}

bool WebJumpTools::isSuccessReply(const QJsonObject& reply)
{
    // The code must be text: a number 0 is no success. A missing "ro" reads as an empty object and
    // fails as well.
    const QJsonValue code = reply.value(u"ro").toObject().value(u"respCode");
    return code.isString() && code.toString() == u"0000";
}

QString WebJumpTools::addressForReply(const QJsonObject& reply, bool success, const QString& fallback)
{
    if (!success)
        return fallback;
    // The address is a member of the answer; some services put it under "data".
    QJsonValue url = reply.value(u"url");
    // An absent, empty or non-text "url" leads to "data": {"url":"","data":{"url":"p"}} gives "p".
    if (!url.isString() || url.toString().isEmpty())
        url = reply.value(u"data").toObject().value(u"url");
    return url.isString() && !url.toString().isEmpty() ? url.toString() : fallback;
}

void WebJumpTools::webJumpAction(const QString& target, const QString& fileJumpURL)
{
    send({{QStringLiteral("target"), target},
          {QStringLiteral("_lang"), QVClientConfig::shareClientConfig().languageString()},
          {QStringLiteral("agentId"), QString()}},
         fileJumpURL);
}

void WebJumpTools::webJumpActionWithParams(const QVariantMap& params, const QString& fileJumpURL)
{
    send(params, fileJumpURL);
}

void WebJumpTools::send(const QVariantMap& params, const QString& fallback)
{
    // The completion blocks carry the delegate link, so the tool object itself may go away.
    struct Link {
        WebJumpVCDelegate* delegate;
        QPointer<QObject> object;
        bool tracked;
        WebJumpVCDelegate* get() const { return (tracked && !object) ? nullptr : delegate; }
    };
    const Link link{m_webDelegate, m_delegateObject, m_delegateTracked};
    QVNetworking& client = m_networking ? *m_networking : QVNetworking::sharedRequest();
    const QString host = QVDebuger::shared().hostUrl();
    client.getDataWithHost(
        host, kExLoginPath, qv::HttpParameters(params),
        [link, fallback](const QJsonValue& answer) {
            const QJsonObject reply = answer.toObject();
            WebJumpVCDelegate* d = link.get();
            if (!d)
                return;
            // A success without an address to open is of no use: the fallback is opened instead.
            if (isSuccessReply(reply) && addressForReply(reply, true, QString()).size() > 0) {
                d->webJumpSucess(reply);
            } else {
                qCInfo(lcNet) << "logged-in page jump refused:" << reply.value(u"ro").toObject().value(u"respCode");
                d->webJumpFailureURL(fallback);
            }
        },
        [link, fallback](const qv::HttpError& error) {
            qCInfo(lcNet) << "logged-in page jump failed:" << error.networkError << error.httpStatus;
            if (WebJumpVCDelegate* d = link.get())
                d->webJumpFailureURL(fallback);
        });
}

namespace {

// The delegate of a one-call jump: owns itself until the answer came.
class OpenOnceDelegate : public WebJumpVCDelegate {
public:
    explicit OpenOnceDelegate(WebJumpTools::OpenBlock open) : m_open(std::move(open)) {}
    void webJumpSucess(const QJsonObject& reply) override
    {
        finish(WebJumpTools::addressForReply(reply, true, QString()), true);
    }
    void webJumpFailureURL(const QString& fallbackUrl) override { finish(fallbackUrl, false); }

private:
    // Runs the callback, then deletes the object, so the delegate must come from new and may be
    // told one outcome only.
    void finish(const QString& address, bool loggedIn)
    {
        if (m_open)
            m_open(address, loggedIn);
        delete this;
    }
    WebJumpTools::OpenBlock m_open;
};

} // namespace

void WebJumpTools::jumpToTarget(const QString& target, const QString& fallback, OpenBlock open, QVNetworking* networking)
{
    // The tool is gone when this function returns; the request goes on because its blocks copied
    // the link. The delegate is no QObject, so it is untracked and ends itself in finish().
    WebJumpTools tool;
    tool.setNetworking(networking);
    tool.setWebDelegate(new OpenOnceDelegate(std::move(open)));
    tool.webJumpAction(target, fallback);
}
