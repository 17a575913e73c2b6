// Fuzz target: URL handling.
//
// The first input byte picks what the rest (UTF-8 text) is:
//   0  an error description: HttpError must cut the query and fragment off every address in it
//   1  an address a web window or the web view loads: the three web encodings
//   2  the back end's announcement given with --backend (JSON), alone and on a command line
//   3  a command line (arguments separated by NUL bytes)
//   4  a page-jump reply and two addresses compared by origin (agreement pages)
#include "fuzz/FuzzSupport.h"
#include "core/base/QVLaunchSettings.h"
#include "net/http/HttpError.h"
#include "net/http/WebJumpTools.h"
#include "trade/model/gates/QVOrderGateRules.h"
#include "ui/web/WebUrlEncoding.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

namespace {

// Every address left in a text ends before its query or fragment: after a scheme (a letter, then
// letters, digits, "+", "." or "-") and "://", up to the next blank, quote or angle bracket, no
// "?" or "#" remains, whatever stands before the scheme.
bool keepsNoQuery(const QString& text)
{
    static const QRegularExpression address(QStringLiteral("[A-Za-z][A-Za-z0-9+.-]*://[^\\s\"'<>]*"));
    auto it = address.globalMatch(text);
    while (it.hasNext()) {
        const QString t = it.next().captured(0);
        const QString rest = t.mid(t.indexOf(u"://") + 3);
        if (rest.contains(u'?') || rest.contains(u'#'))
            return false;
    }
    return true;
}

bool isAscii(const QString& s)
{
    for (QChar c : s) {
        if (c.unicode() > 0x7f)
            return false;
    }
    return true;
}

void checkSettings(const QVLaunchSettings& s, bool ok)
{
    if (!ok)
        return;
    for (int port : {s.platformPort, s.quotePort, s.pushPort}) {
        if (port <= 0 || port > 65535)
            __builtin_trap(); // an accepted announcement names real ports
    }
    if (s.controlPort < 0 || s.controlPort > 65535)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QByteArray raw = qvfuzz::bytes(data + 1, size - 1);
    const QString text = QString::fromUtf8(raw);

    switch (data[0] % 5) {
    case 0: {
        const QString cut = qv::HttpError::withoutQueries(text);
        if (!keepsNoQuery(cut))
            __builtin_trap(); // a query survived
        if (qv::HttpError::withoutQueries(cut) != cut)
            __builtin_trap(); // cutting twice changes nothing
        const qv::HttpError error(QNetworkReply::HostNotFoundError, text, 404);
        if (error.description() != cut)
            __builtin_trap();
        break;
    }
    case 1: {
        const QString query = qv::webQueryEncode(text);
        const QString address = qv::webAddressEncode(text);
        const QString parameter = qv::webParameterEncode(text);
        if (!isAscii(address) || !isAscii(parameter))
            __builtin_trap(); // every character outside 7-bit ASCII is escaped
        if (qv::webQueryEncode(query) != query || qv::webAddressEncode(address) != address)
            __builtin_trap(); // an encoded address is never encoded twice
        if (parameter.contains(u'&'))
            __builtin_trap(); // a whole address as one parameter carries no separator
        (void)QUrl(query);
        (void)QUrl(address).isValid();
        break;
    }
    case 2: {
        QVLaunchSettings settings;
        QString error;
        const bool ok = settings.loadBackendJson(raw, &error);
        if (ok == !error.isEmpty())
            __builtin_trap(); // a reason is given exactly when the announcement is refused
        checkSettings(settings, ok);
        if (ok && !QUrl(settings.httpsBaseUrl).isValid())
            __builtin_trap(); // the HTTPS address made from it is an address
        QVLaunchSettings line;
        error.clear();
        const bool lineOk = line.parseArguments({QStringLiteral("terminal"), QStringLiteral("--backend"), text}, &error);
        checkSettings(line, lineOk);
        break;
    }
    case 3: {
        QStringList arguments{QStringLiteral("terminal")};
        for (const QByteArray& a : raw.split('\0')) {
            const QString arg = QString::fromUtf8(a);
            // No file is read here: a settings file is read by loadFile, not by the command line.
            if (arg.startsWith(u"--config"))
                return 0;
            arguments << arg;
        }
        QVLaunchSettings settings;
        QString error;
        const bool ok = settings.parseArguments(arguments, &error);
        if (ok == !error.isEmpty())
            __builtin_trap();
        break;
    }
    default: {
        const QList<QByteArray> parts = raw.split('\n');
        const QJsonObject reply = QJsonDocument::fromJson(parts.value(0)).object();
        const QString fallback = QString::fromUtf8(parts.value(1));
        const bool success = WebJumpTools::isSuccessReply(reply);
        const QString target = WebJumpTools::addressForReply(reply, success, fallback);
        if (!success && target != fallback)
            __builtin_trap(); // a failed jump leads to the fallback
        const QString page = QString::fromUtf8(parts.value(2)), link = QString::fromUtf8(parts.value(3));
        if (QVOvernightAgreementRules::sameOrigin(page, link) != QVOvernightAgreementRules::sameOrigin(link, page))
            __builtin_trap(); // the same origin either way round
        (void)QVOvernightAgreementRules::linkUsable(link);
        break;
    }
    }
    return 0;
}
