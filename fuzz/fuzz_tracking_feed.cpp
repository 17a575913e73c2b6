// Fuzz target: the smart tracking feed's readings of outside input. The first input byte picks
// the input; the rest is its bytes:
//   0  a history answer ("/stareChange/list" JSON): a first page, then the same as a further page
//   1  push 30 (StareNotify wire bytes) against a market, a board and a group scope
//   2  a stored condition configuration text (the card's "settingInfo"), written back and read
//      again, and its request values
#include "fuzz/FuzzSupport.h"
#include "analysis/model/tracking/QVSmartMarketTrackingListModel.h"
#include "proto/push.pb.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace qvtracking;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QByteArray body = qvfuzz::bytes(data + 1, size - 1);
    QVSmarMaketTrackingSettings settings;
    settings.setupSettingData(QVariant());
    QVSmartMarketTrackingListModel feed;
    auto& s = feed.services();
    s.post = [](const QString&, const QJsonObject&, auto, auto) {};
    s.subscription = [](bool, const QVariantMap&, const QString&, const QObject*) {};
    s.security = [](const QString& code) -> std::optional<QVTrackingSecurity> {
        if (code.isEmpty())
            return std::nullopt;
        return QVTrackingSecurity{code, code, code.endsWith(u".HK") ? 0 : 2, code.startsWith(u"BK") ? 7 : 0};
    };
    s.groupContains = [](const QString&, const QString& code) { return code.size() % 2 == 0; };
    s.canReadLv2 = [] { return true; };
    s.displayUSMarket = [] { return true; };
    s.later = [](int, std::function<void()>) {};
    feed.setLocSettingConfigs(settings.locSettingConfigs());
    switch (data[0] % 3) {
    case 0: {
        feed.configListVcWithTrackType(0, {{kAllMarketIsCustomType, false}, {kMarketTypeKey, 0}}, false);
        const QJsonObject answer = QJsonDocument::fromJson(body).object();
        feed.handleResponseWithDict(answer, false);
        feed.handleResponseWithDict(answer, true);
        feed.requestMoreData();
        break;
    }
    case 1: {
        StareNotify n;
        if (!n.ParseFromArray(body.constData(), int(body.size())))
            return 0;
        for (const auto& [type, info] : QList<QPair<quint64, QVariantMap>>{
                 {0, {{kAllMarketIsCustomType, false}, {kMarketTypeKey, 0}}},
                 {2, {{kStockCodeKey, QStringLiteral("BK1001.HK")}}},
                 {1, {{kGroupIdKey, QStringLiteral("7")}}}}) {
            feed.configListVcWithTrackType(type, info, false);
            for (int i = 0; i < 3; ++i)
                feed.subscribeCallback(n);
        }
        break;
    }
    default: {
        QVSmarMaketTrackingSettings stored;
        stored.setupSettingData(QVariantMap{{QStringLiteral("settingInfo"), QString::fromUtf8(body)}});
        const QString text = stored.getLocationSettingJsonStr();
        QVSmarMaketTrackingSettings again;
        again.setupSettingData(QVariantMap{{QStringLiteral("settingInfo"), text}});
        (void)QVSmarMaketTrackingSettings::requestValues(QVSmarMaketTrackingSettings::enabledSet(again.locSettingConfigs()));
        feed.setLocSettingConfigs(again.locSettingConfigs());
        feed.configListVcWithTrackType(2, {{kStockCodeKey, QStringLiteral("00700.HK")}}, true);
        break;
    }
    }
    return 0;
}
