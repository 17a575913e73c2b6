/*
 * Supplies the device, program and user facts for reports and the signed upload parameters, taking
 * each from an installed source or else a default. One non-recursive mutex guards the sources and
 * the values cached from them. Sources run while it is held, so a source must not call back into a
 * method here that locks. Methods that need several facts therefore either read the sources
 * directly under one lock or call the locking getters after releasing it.
 */
#include "core/diagnostics/QVAnalysisExtraData.h"

#include "core/common/CommonTools.h"
#include "core/common/CountStringCodec.h"
#include "core/env/QVDeviceInfo.h"
#include "core/diagnostics/QVReportSettings.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QSysInfo>

namespace {
QMutex g_mutex;
// A function-local static is built on first use, so it is ready even when called during static
// initialisation.
QVAnalysisExtraData::Sources& sources()
{
    static QVAnalysisExtraData::Sources s;
    return s;
}
QVariantMap& onceValues()
{
    static QVariantMap m;
    return m;
}

QString call(const std::function<QString()>& f, const QString& fallback = QString())
{
    return f ? f() : fallback;
}

QString systemHardwareModel()
{
    return CommonTools::deviceModelNumber();
}
} // namespace

void QVAnalysisExtraData::setSources(const Sources& s)
{
    QMutexLocker lock(&g_mutex);
    sources() = s;
    // Drops the values taken from the previous sources; the next qv_analysisExtraData() fills them
    // from the new ones.
    onceValues().clear();
}

void QVAnalysisExtraData::resetForTesting()
{
    setSources({});
}

QString QVAnalysisExtraData::hardwareModel()
{
    QMutexLocker lock(&g_mutex);
    return sources().hardwareModel ? sources().hardwareModel() : systemHardwareModel();
}

QString QVAnalysisExtraData::systemVersion()
{
    QMutexLocker lock(&g_mutex);
    return sources().systemVersion ? sources().systemVersion() : CommonTools::systemVersion();
}

QString QVAnalysisExtraData::deviceImei()
{
    QMutexLocker lock(&g_mutex);
    if (sources().imei)
        return sources().imei();
    // The fallback runs with the lock released, unlike an installed source, so it may itself use
    // the locking methods.
    lock.unlock();
    return CommonTools::imeiString();
}

QDateTime QVAnalysisExtraData::now()
{
    QMutexLocker lock(&g_mutex);
    return sources().now ? sources().now() : QDateTime::currentDateTime();
}

QVAnalysisSessionInfo QVAnalysisExtraData::session()
{
    QMutexLocker lock(&g_mutex);
    return sources().session ? sources().session() : QVAnalysisSessionInfo();
}

QVariantMap QVAnalysisExtraData::qv_analysisExtraData()
{
    QVariantMap extra;
    {
        QMutexLocker lock(&g_mutex);
        const Sources& s = sources();
        // An empty map means not yet filled; the inserts below always leave it non-empty, even if
        // a source returns an empty text. They read `s` directly, because systemVersion() or
        // hardwareModel() would lock g_mutex a second time and deadlock.
        if (onceValues().isEmpty()) {
            QVariantMap& once = onceValues();
            once.insert(QStringLiteral("sysVersion"), s.systemVersion ? s.systemVersion() : CommonTools::systemVersion());
            once.insert(QStringLiteral("appVersion"), QCoreApplication::applicationVersion());
            once.insert(QStringLiteral("mobileModel"), s.hardwareModel ? s.hardwareModel() : systemHardwareModel());
            once.insert(QStringLiteral("netEnv"), s.macAddress ? s.macAddress() : CommonTools::currentEnthernetMACAddress());
            once.insert(QStringLiteral("agentID"), call(s.agentID));
        }
        extra = onceValues();
        extra.insert(QStringLiteral("ip"), s.ipAddress ? s.ipAddress() : QVDeviceInfo::deviceIpAddress());
    }
    // Called outside the block above because session(), and now() behind the time stamp, take
    // g_mutex themselves.
    const QVAnalysisSessionInfo user = session();
    if (!user.memberId.isEmpty())
        extra.insert(QStringLiteral("memberId"), user.memberId);
    extra.insert(QStringLiteral("errTime"), applicationTimestampString());
    extra.insert(QStringLiteral("qvNo"), user.qvNo);
    return extra;
}

QString QVAnalysisExtraData::applicationTimestampString()
{
    return now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

double QVAnalysisExtraData::applicationLaunchedCurrentTimestamp()
{
    // Whole milliseconds of present-day times are far below 2^53, so the double holds them
    // exactly.
    return static_cast<double>(now().toMSecsSinceEpoch());
}

QString QVAnalysisExtraData::hmacSha1Base64(const QString& key, const QString& text)
{
    // The codec takes the text first and the key second, the reverse of this method's parameters.
    return qv::CountStringCodec::SHA1(text, key);
}

QVariantMap QVAnalysisExtraData::qv_generateUploadParameters()
{
    return qv_generateUploadParameters(QVReportSettings::current().signingKey);
}

QVariantMap QVAnalysisExtraData::qv_generateUploadParameters(const QString& signingKey)
{
    // The cast makes the number print as plain digits: 1700000000000 stays as it is, while the
    // double would by default be written as "1.7e+12".
    const QString t = QString::number(static_cast<qint64>(applicationLaunchedCurrentTimestamp()));
    const QString imei = deviceImei();
    const QString client = QStringLiteral("8");
    // Time and device id are read once, so the signed text contains exactly the values that are
    // returned beside the signature.
    const QString text = QStringLiteral("client=%1&imei=%2&timestamp=%3").arg(client, imei, t);
    return {{QStringLiteral("timestamp"), t},
            {QStringLiteral("imei"), imei},
            {QStringLiteral("client"), client},
            {QStringLiteral("sign"), hmacSha1Base64(signingKey, text)}};
}
