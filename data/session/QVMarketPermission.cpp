#include "data/session/QVMarketPermission.h"

#include "data/entitlement/EntitlementServices.h"
#include "core/base/QVLogging.h"
#include "net/http/QVNetworking.h"
#include "net/socket/QVSocketManager.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/TextNumber.h"

#include <QJsonArray>
#include <QJsonObject>

QVMarketPermission::QVMarketPermission() = default;
QVMarketPermission::~QVMarketPermission() = default;

// A copy carries the values; it gets its own liveness token, so answers meant for the original
// never reach it.
QVMarketPermission::QVMarketPermission(const QVMarketPermission& other)
{
    *this = other;
}

QVMarketPermission& QVMarketPermission::operator=(const QVMarketPermission& other)
{
    if (this == &other)
        return *this;
    std::shared_ptr<int> alive = m_alive;
#define QV_COPY(f) f = other.f;
    QV_COPY(hkPermission) QV_COPY(hkHavePermission) QV_COPY(ASharePermission) QV_COPY(usOptionOrgPermission)
    QV_COPY(usOptionPermission) QV_COPY(hkFuturesPermission) QV_COPY(globalFuturesPermission)
    QV_COPY(SGPFuturesPermission) QV_COPY(usCodeIndicesPermission) QV_COPY(usOptionDeclaration)
    QV_COPY(usAllDeclaration) QV_COPY(depthOrderBookPermission) QV_COPY(depthOrderBookActivedState)
    QV_COPY(usRealHqPermission) QV_COPY(usHqPermission) QV_COPY(displayUSMarket) QV_COPY(usNightPermission)
    QV_COPY(m_hkLevelTold)
#undef QV_COPY
    m_alive = alive ? alive : std::make_shared<int>(0);
    return *this;
}

bool QVMarketPermission::takeToldHkLevel(const QString& level)
{
    ++m_hkLevelTold;
    if (level == hkPermission)
        return false;
    hkPermission = level;
    return true;
}

void QVMarketPermission::aggregationQueryHqPermission()
{
    std::weak_ptr<int> alive = m_alive;
    const quint64 askedAt = m_hkLevelTold;
    QVNetworking::sharedRequest().getDataWithHost(
        qv::entitlementServices().hostUrl(), kAggregationPath, {},
        [this, alive, askedAt](const QJsonValue& answer) {
            if (alive.lock())
                applyAggregationAnswer(answer, askedAt);
        },
        [](const qv::HttpError& error) {
            qCInfo(lcData).noquote() << "quote permission query failed:" << error.description();
        });
}

void QVMarketPermission::checkDepthBookActivedState()
{
    std::weak_ptr<int> alive = m_alive;
    QVNetworking::sharedRequest().getDataWithHost(
        qv::entitlementServices().smartTrackingHostUrl(), kKeypointQueryPath,
        QJsonObject{{QStringLiteral("types"), QStringLiteral("6")}},
        [this, alive](const QJsonValue& answer) {
            if (alive.lock())
                applyKeypointAnswer(answer);
        },
        [](const qv::HttpError& error) {
            qCInfo(lcData).noquote() << "depth-book trial query failed:" << error.description();
        });
}

void QVMarketPermission::applyAggregationAnswer(const QJsonValue& answer, std::optional<quint64> askedAt)
{
    const QJsonObject whole = answer.toObject();
    if (whole.value(u"ro").toObject().value(u"respCode").toString() != u"0000")
        return;
    const QJsonValue dataValue = whole.value(u"data");
    if (!dataValue.isObject() || dataValue.toObject().isEmpty())
        return;
    const QJsonObject data = dataValue.toObject();
    const QJsonObject statement = data.value(u"npuHqStm").toObject();
    usOptionDeclaration = statement.value(u"option").toBool(false);
    usAllDeclaration = statement.value(u"allUS").toBool(false);
    applyOriginal(data.value(u"original"));
    applyReal(data.value(u"real"), levelCurrent(askedAt));
}

void QVMarketPermission::applyOriginal(const QJsonValue& original)
{
    if (!original.isArray() || original.toArray().isEmpty())
        return;
    bool allUS = false, level2 = false, level1 = false;
    for (const QJsonValue& v : original.toArray()) {
        const QJsonObject entry = v.toObject();
        if (entry.value(u"status").toInt() != 1)
            continue;
        switch (entry.value(u"type").toInt()) {
        case 3:
            usRealHqPermission = 101;
            allUS = true;
            break;
        case 2:
            if (!allUS)
                usRealHqPermission = 100;
            break;
        case 4:
            usOptionOrgPermission = true;
            break;
        case 1:
            level2 = true;
            break;
        case 11:
            level1 = true;
            break;
        default:
            break;
        }
    }
    hkHavePermission = level2 ? QStringLiteral("LV2") : level1 ? QStringLiteral("LV1") : QStringLiteral("BMP");
    QVNotificationCenter::defaultCenter().postNotification(kHqRealPermissionSwitchNotification);
}

namespace {
// A member read as text whatever its JSON kind (numbers as their decimal form).
} // namespace

void QVMarketPermission::applyReal(const QJsonValue& realValue, bool levelCurrent)
{
    if (!realValue.isObject() || realValue.toObject().isEmpty())
        return;
    const QJsonObject real = realValue.toObject();
    const QVMarketPermission before = *this;

    const QJsonValue us = real.value(u"USPermission");
    const QString usText = us.toString();
    usHqPermission = usText == u"BASIC" ? 100 : usText == u"ALLUS" ? 101 : 103;
    if (usHqPermission == 101)
        usRealHqPermission = 101;
    displayUSMarket = !us.isUndefined() && !us.isNull() && usHqPermission != 103;

    if (levelCurrent)
        hkPermission = real.value(u"newHKPermission").toString();
    else
        qCInfo(lcData) << "quote permission answer asked before a newer Hong Kong level: the level is kept";
    ASharePermission = real.value(u"ASharePermission").toBool();
    hkFuturesPermission = real.value(u"HKFuturesPermission").toBool();
    globalFuturesPermission = real.value(u"GlobalFuturesPermission").toBool();
    SGPFuturesPermission = real.value(u"SGPFuturesPermission").toBool();
    usOptionPermission = real.value(u"OptionPermission").toBool();
    depthOrderBookPermission = qv::jsonScalarText(real.value(u"depthOrderBookPermission"));
    usCodeIndicesPermission = qv::jsonScalarText(real.value(u"usCodeIndicesPermission"));
    usNightPermission = qv::jsonScalarText(real.value(u"usNightPermission")) == u"1";

    if (before.ASharePermission != ASharePermission)
        QVNotificationCenter::defaultCenter().postNotification(kAStockPermissionNotification);
    // Every changed entitlement is announced, CBOE indices and the overnight session included:
    // a screen showing either must learn that it was granted or withdrawn.
    const int mask = changeMask(before, *this);
    if (mask != 0) {
        // Quotes kept for a moment were given under the old entitlements.
        QVSocketManager::shareSocketManager().forgetRecentAnswers();
        QVNotificationCenter::defaultCenter().postNotification(kHqPermissionSwitchNotification, nullptr,
                                                               {{kObjectKey, mask}});
    }
}

void QVMarketPermission::applyKeypointAnswer(const QJsonValue& answer)
{
    const QJsonObject whole = answer.toObject();
    if (whole.value(u"ro").toObject().value(u"respCode").toString() != u"0000")
        return;
    for (const QJsonValue& v : whole.value(u"data").toArray()) {
        const QJsonObject entry = v.toObject();
        if (qv::jsonScalarText(entry.value(u"type")) != u"6")
            continue;
        const QJsonValue created = entry.value(u"createdTime");
        if (created.isString() && !created.toString().isEmpty()) {
            depthOrderBookActivedState = true;
            return;
        }
    }
}

int QVMarketPermission::applyTradeStatusPerms(const TradeStatusPerms& perms, std::optional<quint64> askedAt)
{
    int mask = 0;
    // A held level that was never set differs from any answer, the empty one included; an
    // answer asked before a newer level was told leaves the level alone.
    if (levelCurrent(askedAt) && (hkPermission.isNull() || hkPermission != perms.hkPerm)) {
        hkPermission = perms.hkPerm.isNull() ? QStringLiteral("") : perms.hkPerm;
        mask |= HkLevel;
    }
    qint64 level = 103;
    bool display = true;
    if (perms.usPerm == u"DELAY")
        display = false;
    else if (perms.usPerm == u"BASIC")
        level = 100;
    else if (perms.usPerm == u"CONSOLIDATED")
        level = 101;
    if (display != displayUSMarket) {
        usHqPermission = level;
        displayUSMarket = display;
        mask |= DisplayUSMarket;
    } else if (level != usHqPermission) {
        if (usHqPermission == 101)
            usRealHqPermission = level;
        usHqPermission = level;
        mask |= USLevel;
    }
    // Futures and option flags: an empty text says nothing, the held flag stays.
    auto granted = [&mask](const QString& text, bool& held, int bit) {
        if (text.isEmpty())
            return;
        const bool now = text == u"PERMISSION";
        if (now != held) {
            held = now;
            mask |= bit;
        }
    };
    granted(perms.hkFuturesPerm, hkFuturesPermission, HkFutures);
    granted(perms.usFuturesPerm, globalFuturesPermission, GlobalFutures);
    granted(perms.sgpFuturesPerm, SGPFuturesPermission, SGPFutures);
    granted(perms.usOptionPerm, usOptionPermission, USOption);
    const QString cboe = perms.usIndexPerm == u"CBOE_PERMISSION" ? QStringLiteral("1") : QStringLiteral("0");
    if (cboe != usCodeIndicesPermission) {
        usCodeIndicesPermission = cboe;
        mask |= CboeIndices;
    }
    // The overnight session: an empty text withdraws it.
    const bool night = perms.usOverNightPerm == u"PERMISSION";
    if (night != usNightPermission) {
        usNightPermission = night;
        mask |= USNight;
    }
    return mask;
}

bool QVMarketPermission::depthPermissionChanged(const QString& answered, const QString& stored)
{
    const QStringList now = answered.split(u',');
    const QStringList held = stored.isNull() ? QStringList() : stored.split(u',');
    if (now.size() != held.size())
        return true;
    for (const QString& piece : now)
        if (!held.contains(piece))
            return true;
    return false;
}

bool QVMarketPermission::applyDepthBookPerms(const QString& answered)
{
    if (!depthPermissionChanged(answered, depthOrderBookPermission))
        return false;
    depthOrderBookPermission = answered.isNull() ? QStringLiteral("") : answered;
    return true;
}

void QVMarketPermission::applyTradeStatusAnswer(const TradeStatusPerms& perms, std::optional<quint64> askedAt)
{
    const int mask = applyTradeStatusPerms(perms, askedAt);
    if (mask != 0) {
        QVSocketManager::shareSocketManager().forgetRecentAnswers();
        QVNotificationCenter::defaultCenter().postNotification(kHqPermissionSwitchNotification, nullptr,
                                                               {{kObjectKey, mask}});
    }
    if (applyDepthBookPerms(perms.depthBookPerms))
        QVNotificationCenter::defaultCenter().postNotification(kUSDepthBookPermissionChangeNotification);
}

int QVMarketPermission::changeMask(const QVMarketPermission& a, const QVMarketPermission& b)
{
    int mask = 0;
    if (a.hkPermission != b.hkPermission)
        mask |= HkLevel;
    if (a.displayUSMarket != b.displayUSMarket)
        mask |= DisplayUSMarket;
    if (a.hkFuturesPermission != b.hkFuturesPermission)
        mask |= HkFutures;
    if (a.globalFuturesPermission != b.globalFuturesPermission)
        mask |= GlobalFutures;
    if (a.SGPFuturesPermission != b.SGPFuturesPermission)
        mask |= SGPFutures;
    if (a.usOptionPermission != b.usOptionPermission)
        mask |= USOption;
    if (a.usCodeIndicesPermission != b.usCodeIndicesPermission)
        mask |= CboeIndices;
    if (a.usNightPermission != b.usNightPermission)
        mask |= USNight;
    return mask;
}

qv::HqPermissions QVMarketPermission::hqPermissions() const
{
    qv::HqPermissions p;
    p.canReadLv2 = hkPermission == u"LV2" || hkPermission == u"LV1";
    p.SGPFuturesPermission = SGPFuturesPermission;
    p.usOptionPermission = usOptionPermission;
    p.usHqPermission = int(usHqPermission);
    p.usCboeIndexPermission = usCboeIndexPermission();
    p.globalFuturesPermission = globalFuturesPermission;
    p.displayUSMarket = displayUSMarket;
    p.hkFuturesPermission = hkFuturesPermission;
    return p;
}
