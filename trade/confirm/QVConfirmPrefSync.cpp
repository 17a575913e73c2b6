#include "trade/confirm/QVConfirmPrefSync.h"

#include "data/prefs/QVPreferenceManager.h"

#include <QJsonObject>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcConfirmPref, "qv.trade.confirm.pref")

QVConfirmPrefSync& QVConfirmPrefSync::instance()
{
    static QVConfirmPrefSync* sync = new QVConfirmPrefSync;
    return *sync;
}

QVConfirmPrefSync::QVConfirmPrefSync() = default;

QVariantMap QVConfirmPrefSync::pending()
{
    return QVPreferenceManager::getPreferenceValueByKey(kPendingKey).toMap();
}

void QVConfirmPrefSync::save(const QString& prefType, const QString& prefValue)
{
    const QVariantMap record{{QStringLiteral("prefType"), prefType}, {QStringLiteral("prefValue"), prefValue}};
    // Remembered until the server said yes, so that a save cut short by a crash is sent again too.
    QVPreferenceManager::setPreferenceValue(record, kPendingKey);
    auto failed = [prefType](const QString& reason) {
        qCWarning(lcConfirmPref).noquote() << "member preference" << prefType << "not saved:" << reason
                                           << "- sent again at the next login";
    };
    sendHttp(
        QStringLiteral("/memberpref/setPref"),
        {{QStringLiteral("prefType"), prefType}, {QStringLiteral("prefValue"), prefValue}},
        [record, failed](const QJsonObject&, const QJsonObject& ro, bool ok) {
            if (!ok) {
                failed(ro.value(u"respCode").toString() + u' ' + ro.value(u"respMsg").toString());
                return;
            }
            if (pending() == record)
                QVPreferenceManager::removePreferenceValueByKey(kPendingKey);
            // The login's preference query may have brought the server's older value into the
            // local mirror meanwhile: the value just saved is the one that holds.
            if (record.value(QStringLiteral("prefType")).toString() == u"93")
                QVPreferenceManager::setPreferenceValue(record.value(QStringLiteral("prefValue")).toString() == u"1",
                                                        QStringLiteral("OrderConfirmation"));
        },
        {}, failed);
}

void QVConfirmPrefSync::resendPending()
{
    const QVariantMap record = pending();
    if (record.isEmpty())
        return;
    save(record.value(QStringLiteral("prefType")).toString(), record.value(QStringLiteral("prefValue")).toString());
}
