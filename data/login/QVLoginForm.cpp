#include "data/login/QVLoginForm.h"

#include "core/common/CommonTools.h"
#include "core/env/QVDeviceInfo.h"
#include "net/http/HttpError.h"

#include <QHash>

namespace qv {

QString LoginForm::transportErrorText(const HttpError& error)
{
    if (error.untrustedCertificate)
        return kUntrustedCertificate;
    const bool busy = error.networkError == QNetworkReply::ConnectionRefusedError
                   || error.networkError == QNetworkReply::RemoteHostClosedError || error.httpStatus == 503
                   || error.httpStatus == 429;
    return busy ? kServerBusy : kNetworkError;
}

QString LoginForm::stripBlanks(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out;
}

LoginRequest LoginForm::build(const LoginFields& fields)
{
    return build(fields, CommonTools::imeiString(), CommonTools::deviceModelNumber(),
                 QVDeviceInfo::macOSSystemName() + QVDeviceInfo::macOSSystemVersion());
}

LoginRequest LoginForm::build(const LoginFields& fields, const QString& deviceNo, const QString& deviceType,
                              const QString& systemVersion)
{
    LoginRequest r;
    r.account = stripBlanks(fields.account);
    if (r.account.isEmpty()) {
        r.error = kEmptyAccount;
        return r;
    }
    if (fields.password.isEmpty()) {
        r.error = kEmptyPassword;
        return r;
    }
    QString cipher = CommonTools::rsaEncryptWithPubKey(fields.password);
    auto text = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    r.parameters = QJsonObject{
        {QStringLiteral("account"), r.account},
        {QStringLiteral("password"), text(cipher)},
        {QStringLiteral("autoLogin"), fields.autoLogin ? 1 : 0},
        {QStringLiteral("deviceNo"), text(deviceNo)},
        {QStringLiteral("deviceType"), text(deviceType)},
        {QStringLiteral("systemVersion"), text(systemVersion)},
        {QStringLiteral("apiVersion"), QStringLiteral("2")},
    };
    if (fields.mode == kLoginPhoneMode)
        r.parameters.insert(QStringLiteral("countryCode"),
                            fields.region ? fields.region->alpha3Code() : QStringLiteral("0086"));
    return r;
}

QString LoginForm::telCodeOfTitle(const QString& code)
{
    QString out = code;
    out.remove(QStringLiteral("+0"));
    if (out.contains(QLatin1Char('+'))) {
        out = code;
        out.remove(QLatin1Char('+'));
    }
    return out;
}

int LoginForm::regionIndexForCode(const QList<QVRegionObj>& regions, const QString& code)
{
    const QString tel = telCodeOfTitle(code);
    for (int i = 0; i < regions.size(); ++i)
        if (regions.at(i).telCode() == tel)
            return i;
    return -1;
}

int LoginForm::mobileDigits(const QString& telCode)
{
    // Mobile numbers as their regions write them: a leading trunk 0 counts where it is dialled
    // at home (Taiwan 09xx xxx xxx, the United Kingdom 07xxx xxxxxx ...).
    static const QHash<QString, int> digits{
        {QStringLiteral("86"), 11},  {QStringLiteral("852"), 8},  {QStringLiteral("853"), 8},
        {QStringLiteral("886"), 10}, {QStringLiteral("355"), 10}, {QStringLiteral("994"), 10},
        {QStringLiteral("20"), 11},  {QStringLiteral("1268"), 7}, {QStringLiteral("61"), 10},
        {QStringLiteral("82"), 11},  {QStringLiteral("1"), 10},   {QStringLiteral("65"), 8},
        {QStringLiteral("64"), 11},  {QStringLiteral("44"), 11},
    };
    return digits.value(telCode, 15);
}

bool LoginForm::acceptsMobileEntry(const QString& text, const QString& telCode)
{
    int count = 0;
    for (const QChar c : text) {
        if (c == u' ')
            continue;
        if (c < u'0' || c > u'9')
            return false;
        ++count;
    }
    return count <= mobileDigits(telCode);
}

double LoginForm::pushIntervalForFrequency(int frequency)
{
    switch (frequency) {
    case 0: return 1.0;
    case 1: return 0.5;
    case 2: return 0.33;
    case 3: return 0.25;
    default: return 0.2;
    }
}

const QStringList& LoginForm::mailDomains()
{
    static const QStringList domains{QStringLiteral("qq.com"), QStringLiteral("163.com"),
                                     QStringLiteral("gmail.com"), QStringLiteral("outlook.com"),
                                     QStringLiteral("hotmail.com")};
    return domains;
}

QStringList LoginForm::emailCompletions(const QString& typedUpToAt)
{
    QStringList out;
    for (const QString& d : mailDomains())
        out << typedUpToAt + d;
    return out;
}

} // namespace qv
