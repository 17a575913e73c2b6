/*
 * Sends usage events and event logs, and measures how late market pushes arrive. Requests, login
 * state and connection details come through the callbacks in m_services, so setServices() has to
 * come before anything can be sent. An observed push goes from handlePush() to
 * quvaNetDidRecvPush(), which builds a sample if the delay is long enough. Samples are thinned by
 * time, kept in order with the longest delay first, and sent in groups as event logs by
 * checkReqUploadDelayData(). The analytics calls are separate and go to m_client.
 */
#include "core/diagnostics/QVZHelper.h"

#include "core/diagnostics/QVAnalysisExtraData.h"
#include "core/base/QVLogging.h"
#include "core/base/QVNotificationCenter.h"
#include "core/diagnostics/QVReportRedaction.h"
#include "core/base/QVSingleton.h"
#include "core/common/TextNumber.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>

QVZHelper& QVZHelper::defaultHelper()
{
    return qv::Singleton<QVZHelper>::instance();
}

void QVZHelper::resetForTesting()
{
    qv::Singleton<QVZHelper>::resetForTesting();
}

QVZHelper::QVZHelper()
{
    // Whether pushes are to be measured is asked when the notification comes, not here, because
    // setServices() can be called only once the object exists.
    m_whiteListToken = QVNotificationCenter::defaultCenter().addObserver(
        this, kWhiteListNotification, [this](const QVNotification&) { WhiteListQueryInnerNotify(); });
}

QVZHelper::~QVZHelper()
{
    // The push observers capture this, so they must be gone before the object is; a later push
    // would otherwise call into a destroyed helper.
    if (m_hadEnableMarketPushReport)
        stopObserverMarketPush();
    // The white-list registration ends with this object.
}

// Replaces the whole set, so a callback left out of the new one is gone. Several have a fallback
// at their point of use: without nowMs the system clock is read, without postSignedForm a report
// is dropped.
void QVZHelper::setServices(Services services)
{
    m_services = std::move(services);
}

// Milliseconds since the epoch. The source times of a push are subtracted from this value, so they
// must use the same unit and starting point.
qint64 QVZHelper::now() const
{
    return m_services.nowMs ? m_services.nowMs() : QDateTime::currentMSecsSinceEpoch();
}

// ---------------------------------------------------------------- action reports and event logs

void QVZHelper::send(const QString& path, const QVariantMap& body, std::function<void(const QJsonValue&)> success)
{
    // The body is not kept for later, and success is never called for it.
    if (!m_services.postSignedForm) {
        qCDebug(lcCore) << "usage report dropped: no request layer";
        return;
    }
    const QString host = text(m_services.actionReportUrl);
    // Sent once; a transport failure is dropped silently.
    m_services.postSignedForm(host, path, body, std::move(success), [] {});
}

void QVZHelper::dataCollectForKey(const QString& eventName)
{
    dataCollectForKeyAndValue(eventName, QVariant());
}

// The common path of the usage events: the other dataCollect methods build an attribute and end
// here, so the login test below holds for them too.
void QVZHelper::dataCollectForKeyAndValue(const QString& eventName, const QVariant& attr)
{
    // Tests for null, not for empty: QString() stops here, while QString("") goes on and is sent
    // as an empty name.
    if (eventName.isNull())
        return;
    // An unset hasLogin counts as not logged in, so nothing is sent until the services say
    // otherwise.
    if (!(m_services.hasLogin && m_services.hasLogin()))
        return;
    QVariantMap body{{QStringLiteral("eventName"), eventName}};
    // An invalid variant means there is no attribute, and the key is then left out of the body
    // instead of being sent as null. dataCollectForKey() relies on this.
    if (attr.isValid())
        body.insert(QStringLiteral("attr"), attr);
    send(kActionReportPath, body, {});
}

void QVZHelper::dataCollectTimeLengthForKey(double seconds, const QString& eventName)
{
    // The time goes out as a number of seconds with its fraction: 2.5 becomes the attribute
    // {accessTime: 2.5}.
    dataCollectForKeyAndValue(eventName, QVariantMap{{QStringLiteral("accessTime"), seconds}});
}

void QVZHelper::dataCollectForStockItemForKey(const QString& securityCode, const QString& securityName,
                                              const QString& eventName)
{
    // Both halves are required; a security with a code but no name is not reported at all.
    if (securityCode.isEmpty() || securityName.isEmpty())
        return;
    dataCollectForKeyAndValue(eventName, QVariantMap{{QStringLiteral("securityCode"), securityCode},
                                                     {QStringLiteral("securityName"), securityName}});
}

void QVZHelper::dataCollectForTradePositionParams(const QString& eventName, const QStringList& params)
{
    if (eventName.isEmpty() || params.isEmpty())
        return;
    // The parameters are joined without escaping: "a" and "b" give "a||b". A parameter that itself
    // held "||" could not be told apart from two.
    dataCollectForKeyAndValue(eventName, QVariantMap{{QStringLiteral("groupBy"), params.join(QStringLiteral("||"))}});
}

QVariantMap QVZHelper::eventLogBody(const QString& logName, const QString& logText) const
{
    // The fallback format gives 23 characters: 10 for the day, a space, 8 for the time, then a
    // colon and 3 digits of milliseconds.
    QString eventTime = m_services.dateString
                            ? m_services.dateString()
                            : QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss:zzz"));
    // Cuts to the 19 characters that end with the seconds, which drops ":zzz" from the text above.
    // A text from the service gets the same cut; one of 19 characters or fewer is kept whole.
    if (eventTime.size() >= 20)
        eventTime = eventTime.left(19);
    const QString organisation = QCoreApplication::organizationDomain();
    // Domain "example.org" and name "App" give "example.org.App". Without a domain the name stands
    // alone, so that the id does not begin with a dot.
    const QString appId = organisation.isEmpty() ? QCoreApplication::applicationName()
                                                 : organisation + u'.' + QCoreApplication::applicationName();
    // The model, device id and system version each fall back to QVAnalysisExtraData, so the body
    // has the same keys whether or not the services are set.
    return {
        {QStringLiteral("eventName"), logName},
        {QStringLiteral("eventValue"), logText},
        {QStringLiteral("eventTime"), eventTime},
        {QStringLiteral("appId"), appId},
        {QStringLiteral("appVersion"), QCoreApplication::applicationVersion()},
        {QStringLiteral("deviceCategory"), QStringLiteral("Mac")},
        {QStringLiteral("deviceModel"),
         m_services.deviceModel ? m_services.deviceModel() : QVAnalysisExtraData::hardwareModel()},
        {QStringLiteral("imei"), m_services.imei ? m_services.imei() : QVAnalysisExtraData::deviceImei()},
        {QStringLiteral("osVersion"),
         m_services.osVersion ? m_services.osVersion() : QVAnalysisExtraData::systemVersion()},
        {QStringLiteral("platform"), QStringLiteral("Mac")},
    };
}

// Sends one text as an event log. Unlike the usage events this does not ask for a login, so delay
// samples can be sent before one.
void QVZHelper::logCollectForKeyAndValue(const QString& logName, const QString& logText)
{
    if (logName.isEmpty() || logText.isEmpty())
        return;
    // The text is redacted before it enters the body, because eventLogBody() copies it in
    // unchanged. The handler only logs a refusal; nothing is sent again.
    send(kEventLogPath, eventLogBody(logName, qv::redactSecrets(logText)), [](const QJsonValue& answer) {
        const QJsonObject ro = answer.toObject().value(u"ro").toObject();
        const QJsonValue code = ro.value(u"respCode");
        // An answer without "ro" or without "respCode" counts as accepted, since the code is then
        // undefined. A code that is present but not a string, such as the number 0, reads as empty
        // text and counts as a refusal.
        if (code.isUndefined() || code.toString() == u"0000")
            return;
        const QJsonValue msg = ro.value(u"respMsg");
        if (msg.isString() && !msg.toString().isEmpty())
            qCWarning(lcCore).noquote() << QStringLiteral("行情推送延时上报失败：%1").arg(msg.toString());
        else
            qCWarning(lcCore).noquote() << QStringLiteral("行情推送延时上报失败。。。");
    });
}

// ---------------------------------------------------------------- analytics client

void QVZHelper::setupSA(const QString& collectorUrl)
{
    // An unset isOpenEnv selects the default project, so events reach the production project only
    // on a definite yes.
    const bool production = m_services.isOpenEnv && m_services.isOpenEnv();
    const QString server = collectorUrl + u'?'
                           + (production ? QStringLiteral("project=production") : QStringLiteral("project=default"));
    if (m_client)
        m_client->start(server);
}

void QVZHelper::sa_bindingUserId(const QString& userId)
{
    if (!m_enableSA && userId.isEmpty())
        return;
    if (m_client)
        m_client->login(userId);
}

void QVZHelper::sa_trackWithActionName(const QString& name, const QVariantMap& properties)
{
    if (!m_enableSA && name.isEmpty())
        return;
    if (m_client)
        m_client->track(name, properties);
}

// ---------------------------------------------------------------- push-delay observation

void QVZHelper::WhiteListQueryInnerNotify()
{
    // A "no" changes nothing, so a later notification can still switch the measuring on once the
    // services report support.
    if (m_services.supportMarketPushReport && m_services.supportMarketPushReport())
        setHadEnableMarketPushReport(true);
}

// A switch that goes one way: false is ignored, and a second true returns before the observers are
// registered again.
void QVZHelper::setHadEnableMarketPushReport(bool on)
{
    if (!on || m_hadEnableMarketPushReport)
        return;
    m_hadEnableMarketPushReport = true;
    startObserverMarketPush();
}

// The push types to measure. Starting and stopping walk this same list, which keeps registrations
// and removals matched. A type added here also needs a case in topicIdForPushType(), or
// handlePush() drops its pushes.
const QList<int>& QVZHelper::observedPushTypes()
{
    static const QList<int> types{0, 20, 33, 60, 2, 21, 36, 37, 61, 9, 22, 34, 62, 28};
    return types;
}

// Of the types routed here, 0 and 20 have no case of their own and share topic 11.
int QVZHelper::baseInfoTopicIDWithNotifyType(int notifyType)
{
    switch (notifyType) {
    case 60: return 35;
    case 33: return 23;
    default: return 11;
    }
}

// Type 21 is the observed type that takes the default, topic 32. Types 45, 46 and 63 have a topic
// here, but topicIdForPushType() does not route them to this method.
int QVZHelper::tradingBrokerTopicIDWithNotifyType(int notifyType)
{
    switch (notifyType) {
    case 2: return 14;
    case 36: return 25;
    case 37: return 26;
    case 45: return 33;
    case 46: return 34;
    case 61: return 37;
    case 63: return 38;
    default: return 32; // 38 to 44 and every other type
    }
}

// Types 9 and 22 take the default, topic 17.
int QVZHelper::levTopicIDWithNotifyType(int notifyType)
{
    switch (notifyType) {
    case 28: return 22;
    case 34: return 24;
    case 62: return 36;
    default: return 17;
    }
}

// Picks the family of a push type and lets that family's method choose the topic; -1 means the
// type is not measured. Types and topics are separate numberings that overlap: type 33 gives topic
// 23, while topic 33 belongs to type 45. Type 61 goes through the trading broker method and gives
// 37.
int QVZHelper::topicIdForPushType(int notifyType)
{
    switch (notifyType) {
    case 0: case 20: case 33: case 60:
        return baseInfoTopicIDWithNotifyType(notifyType);
    case 2: case 21: case 36: case 37: case 61:
        return tradingBrokerTopicIDWithNotifyType(notifyType);
    case 9: case 22: case 34: case 62: case 28:
        return levTopicIDWithNotifyType(notifyType);
    default:
        return -1;
    }
}

void QVZHelper::startObserverMarketPush()
{
    auto& center = QVNotificationCenter::defaultCenter();
    for (int type : observedPushTypes()) {
        const QString name = kPushNamePrefix.arg(type);
        center.removeObserver(this, name); // at most one registration per name
        // Each registration captures its own type by value, so handlePush() learns the type
        // without taking the notification's name apart.
        center.addObserver(this, name, [this, type](const QVNotification& n) { handlePush(type, n); });
    }
}

// Removes the push observers but leaves m_hadEnableMarketPushReport set, so
// setHadEnableMarketPushReport(true) does not register them again afterwards.
void QVZHelper::stopObserverMarketPush()
{
    auto& center = QVNotificationCenter::defaultCenter();
    for (int type : observedPushTypes())
        center.removeObserver(this, kPushNamePrefix.arg(type));
}

// Turns a notification into the plain texts that the measuring takes. The readPush service knows
// how to read each type's content; an unset service or an empty result means the push is passed
// over.
void QVZHelper::handlePush(int notifyType, const QVNotification& notification)
{
    const int topic = topicIdForPushType(notifyType);
    if (topic < 0 || !m_services.readPush)
        return;
    const std::optional<QVPushDelayFields> fields = m_services.readPush(notifyType, notification);
    if (!fields)
        return;
    // Only the statistics pushes carry a data type.
    const bool statistics = notifyType == 0 || notifyType == 20 || notifyType == 33 || notifyType == 60;
    // For the other types the data type is sent as an empty text, which quvaNetDidRecvPush()
    // accepts. The topic id goes in as decimal text.
    quvaNetDidRecvPush(fields->stockCode, statistics ? fields->dataType : QString(), QString::number(topic),
                       fields->sourceTime, fields->sourceRecvTime, fields->sourcePushTime);
}

// ---------------------------------------------------------------- measuring

qint64 QVZHelper::threshold() const
{
    const QString value = text(m_services.hqPcMsgPushDelayTime);
    return value.isEmpty() ? kDefaultThresholdMs : qv::textLongLongValue(value);
}

// Measures one push and, if it is late enough, makes it the pending sample. The three source times
// come from the push, and the fourth, td, is taken here.
void QVZHelper::quvaNetDidRecvPush(const QString& stockCode, const QString& dataType, const QString& topicID,
                                   const QString& sourceTime, const QString& sourceRecvTime,
                                   const QString& sourcePushTime)
{
    // dataType is left out of this test because it is empty for pushes other than the statistics
    // ones.
    if (stockCode.isEmpty() || topicID.isEmpty() || sourceTime.isEmpty() || sourceRecvTime.isEmpty()
        || sourcePushTime.isEmpty())
        return;
    const qint64 ts = qv::textLongLongValue(sourceTime);
    const qint64 tr = qv::textLongLongValue(sourceRecvTime);
    const qint64 tp = qv::textLongLongValue(sourcePushTime);
    const qint64 td = now();
    // A delay equal to the threshold is kept: with a threshold of 3000 and ts = 10000, a push at
    // 13000 makes a sample and one at 12999 does not. If the source clock runs ahead of this one,
    // the delay is negative and falls below a positive threshold.
    if (td - ts < threshold())
        return;
    const QString net = text(m_services.netType);
    // The total splits into three stages without a gap. With ts = 1000, tr = 1200, tp = 1500 and
    // td = 5000, receiving took 200, processing 300 and pushing 3500, together the total of 4000.
    // The keys are part of what is sent, and cacheHqPushDelayData() reads "totledelaytime" back by
    // that exact spelling, so neither side can be renamed alone.
    const QJsonObject sample{
        {QStringLiteral("stockCode"), stockCode},
        {QStringLiteral("dataType"), dataType},
        {QStringLiteral("topicId"), topicID},
        {QStringLiteral("sourceTime"), QString::number(ts)},
        {QStringLiteral("sourceRecvTime"), QString::number(tr)},
        {QStringLiteral("sourcePushTime"), QString::number(tp)},
        {QStringLiteral("deviceRecTime"), QString::number(td)},
        {QStringLiteral("recvdelaytime"), QString::number(tr - ts)},
        {QStringLiteral("processsdelaytime"), QString::number(tp - tr)},
        {QStringLiteral("pushdelaytime"), QString::number(td - tp)},
        {QStringLiteral("totledelaytime"), QString::number(td - ts)},
        {QStringLiteral("memberId"), text(m_services.memberId)},
        {QStringLiteral("sellClient"), QStringLiteral("8")},
        {QStringLiteral("deviceVersion"), QCoreApplication::applicationVersion()},
        {QStringLiteral("ip"), text(m_services.pushLocalHost)},
        {QStringLiteral("netType"), net.isEmpty() ? QStringLiteral("none") : net},
        {QStringLiteral("hqConnIp"), text(m_services.pushConnectedHost)},
    };
    // The first late push starts the upload clock, so the first upload comes a full spacing after
    // it, not at once.
    if (!m_lastUploadDate)
        m_lastUploadDate = td;
    // There is one pending place, and a newer sample overwrites one that has not been cached yet.
    m_hqPushDelayData = sample;
    beginDelayCacheHqPushDelayData();
}

// Moves the pending sample into the cache, at most once per kSampleSpacingMs. If one was cached at
// time T, late pushes before T + kSampleSpacingMs replace each other in the pending place, and the
// first call from that moment on caches whichever is there then. A burst of late pushes therefore
// cannot fill the cache by itself.
void QVZHelper::beginDelayCacheHqPushDelayData()
{
    const qint64 t = now();
    if (!m_hqPushDelayData || t - m_delayModelDate < kSampleSpacingMs)
        return;
    // The sample is passed as a reference into the optional, so the reset has to come after this
    // call.
    cacheHqPushDelayData(*m_hqPushDelayData);
    m_delayModelDate = t;
    m_hqPushDelayData.reset();
}

// Inserts a sample so that the array stays sorted by total delay, the longest first, and holds no
// more than kKeptSamples.
void QVZHelper::cacheHqPushDelayData(const QJsonObject& sample)
{
    const qint64 total = qv::textLongLongValue(sample.value(u"totledelaytime").toString());
    // Starts as the end of the array, the right place when no kept delay is shorter or the array
    // is empty.
    qsizetype at = m_hqPushDelayDataArray.size();
    for (qsizetype i = 0; i < m_hqPushDelayDataArray.size(); ++i) {
        const qint64 kept =
            qv::textLongLongValue(m_hqPushDelayDataArray.at(i).toObject().value(u"totledelaytime").toString());
        // Stops at the first shorter delay. With 9000, 5000 and 3000 kept, a new 6000 stops at
        // index 1 and gives 9000, 6000, 5000, 3000. The comparison is strict, so a sample equal to
        // a kept one goes behind it.
        if (kept < total) {
            at = i;
            break;
        }
    }
    m_hqPushDelayDataArray.insert(at, sample);
    // One insertion can exceed the limit by one at most, so one removal is enough. The last entry
    // has the shortest delay; in a full array that may be the sample just added.
    if (m_hqPushDelayDataArray.size() > kKeptSamples)
        m_hqPushDelayDataArray.removeLast();
}

// Sends the kept samples once kUploadSpacingMs has passed since the last upload, or since the
// first late push if there was none. Calling it more often does no harm: before that time it
// returns with the samples untouched.
void QVZHelper::checkReqUploadDelayData()
{
    if (m_hqPushDelayDataArray.isEmpty() || !m_lastUploadDate)
        return;
    const qint64 t = now();
    if (t - *m_lastUploadDate < kUploadSpacingMs)
        return;
    // Steps through the array one group at a time, each group becoming a log of its own. With 12
    // samples and groups of 5 the groups hold 0 to 4, 5 to 9, and 10 to 11; std::min ends the last
    // one at the array's end. The order stays longest delay first.
    for (qsizetype i = 0; i < m_hqPushDelayDataArray.size(); i += kSamplesPerLog) {
        QJsonArray group;
        for (qsizetype j = i; j < std::min<qsizetype>(i + kSamplesPerLog, m_hqPushDelayDataArray.size()); ++j)
            group.append(m_hqPushDelayDataArray.at(j));
        logCollectForKeyAndValue(kDelayLogName,
                                 QString::fromUtf8(QJsonDocument(group).toJson(QJsonDocument::Compact)));
    }
    // The clock and the cache are reset without waiting for the answers, so these samples are not
    // sent twice, and those of a failed request are lost.
    m_lastUploadDate = t;
    m_hqPushDelayDataArray = QJsonArray();
}

// The event names as they are sent, built at the first call and shared afterwards. The sending
// methods do not check a name against this list, so adding one here does not by itself report
// anything. Capitals and underscores follow no single pattern ("All_F10", "hq_watchlist_YTD",
// "analyse_IPOs"), so a name has to be copied exactly, not rebuilt by rule.
// "Option_P&Lanalysis_click" holds an "&", which has to be escaped wherever the name goes into a
// form-encoded body.
const QStringList& QVZHelper::actionEventNames()
{
    static const QStringList names{
        QStringLiteral("stockDetail5daysClick"),
        QStringLiteral("stockDetailK1weekClick"),
        QStringLiteral("stockDetailK1monthClick"),
        QStringLiteral("stockDetailK1quarterClick"),
        QStringLiteral("stockDetailK1yearClick"),
        QStringLiteral("stockDetailK1minClick"),
        QStringLiteral("stockDetailK5minsClick"),
        QStringLiteral("stockDetailK15minsClick"),
        QStringLiteral("stockDetailK30minsClick"),
        QStringLiteral("stockDetailK60minsClick"),
        QStringLiteral("stockDetailK120minsClick"),
        QStringLiteral("Stock_detail_shucang"),
        QStringLiteral("All_F10"),
        QStringLiteral("Strategy_stockscreener_backtest"),
        QStringLiteral("Strategy_backtest"),
        QStringLiteral("Strategy_backtest_compile"),
        QStringLiteral("Strategy_mystrategy_backtest"),
        QStringLiteral("analyse_shucang"),
        QStringLiteral("analyse_shucang_ccass_stock"),
        QStringLiteral("analyse_shucang_ccass_participants"),
        QStringLiteral("analyse_shucang_buyback"),
        QStringLiteral("analyse_shucang_shortselling"),
        QStringLiteral("analyse_shucang_statisticsTP"),
        QStringLiteral("analyse_shucang_ccass_stockTP"),
        QStringLiteral("analyse_shucang_ccass_participantsTP"),
        QStringLiteral("analyse_shucang_buybackTP"),
        QStringLiteral("analyse_shucang_shortsellingTP"),
        QStringLiteral("ComboAnalysis_View"),
        QStringLiteral("VolatilityAnalysis_view"),
        QStringLiteral("analyse_pullbear"),
        QStringLiteral("analyse_warrant"),
        QStringLiteral("analyse_pullbearTP"),
        QStringLiteral("analyse_warrantTP"),
        QStringLiteral("analyse_IPOs"),
        QStringLiteral("analyse_Listing"),
        QStringLiteral("Strategy_Warrantscreener_bubble"),
        QStringLiteral("Strategy_Stockscreener_bubble"),
        QStringLiteral("Strategy_Warrantscreener"),
        QStringLiteral("Strategy_WarrantscreenerTP"),
        QStringLiteral("Strategy_Stockscreener"),
        QStringLiteral("Strategy_StockscreenerTP"),
        QStringLiteral("Stock_detail_Financials"),
        QStringLiteral("Option_P&Lanalysis_click"),
        QStringLiteral("Stock_detail_Analysis"),
        QStringLiteral("Stock_detail_Capital"),
        QStringLiteral("News_Clicks"),
        QStringLiteral("Announce_Clicks"),
        QStringLiteral("Reports_Clicks"),
        QStringLiteral("Information_Clicks"),
        QStringLiteral("Stock_detail_note"),
        QStringLiteral("Stock_detail_warrant"),
        QStringLiteral("Stock_detail_brokers"),
        QStringLiteral("Stock_detail_tick"),
        QStringLiteral("hq_hk_ah"),
        QStringLiteral("hq_hk_adr"),
        QStringLiteral("search_stat"),
        QStringLiteral("Trade_cond_edit"),
        QStringLiteral("Trade_cond_stop"),
        QStringLiteral("Trade_cond_delete"),
        QStringLiteral("Trade_cond_entrance"),
        QStringLiteral("Trade_position_bracket"),
        QStringLiteral("Trade_position_clicks"),
        QStringLiteral("Trade_positions_settings"),
        QStringLiteral("Trade_Position_locking"),
        QStringLiteral("Stock_Watchlists_style1"),
        QStringLiteral("Stock_Watchlists_style2"),
        QStringLiteral("Stock_Watchlists_setting"),
        QStringLiteral("Stock_detail_draw"),
        QStringLiteral("hq_watchlist_1w"),
        QStringLiteral("hq_watchlist_1m"),
        QStringLiteral("hq_watchlist_3m"),
        QStringLiteral("hq_watchlist_6m"),
        QStringLiteral("hq_watchlist_YTD"),
        QStringLiteral("hq_watchlist_1y"),
        QStringLiteral("Transaction_report_sound"),
        QStringLiteral("Trade_direction_sort"),
        QStringLiteral("Panel_tradeHK_buy"),
        QStringLiteral("Panel_tradeHK_sell"),
        QStringLiteral("Panel_tradeUS_buy"),
        QStringLiteral("Panel_tradeUS_sell"),
        QStringLiteral("Panel_tradeA_buy"),
        QStringLiteral("Panel_tradeA_sell"),
        QStringLiteral("Panel_QTWHK_buy"),
        QStringLiteral("Panel_QTWHK_sell"),
        QStringLiteral("Panel_Future_AdvTrade"),
        QStringLiteral("Panel_Future_AdvTrade_ChangeMode"),
        QStringLiteral("Panel_Future_AdvTrade_ClockCode"),
        QStringLiteral("Panel_Future_AdvTrade_PriceType"),
        QStringLiteral("Panel_Future_AdvTrade_PowerDate"),
        QStringLiteral("Panel_Future_AdvTrade_OrderAge"),
        QStringLiteral("Panel_Future_AdvTrade_BuyAndSell"),
        QStringLiteral("Panel_Future_AdvTrade_BidAndAsk"),
        QStringLiteral("Trade_cond_type_price"),
        QStringLiteral("Trade_cond_type_time"),
        QStringLiteral("Trade_cond_type_bracket"),
        QStringLiteral("Trade_cond_type_stoploss"),
        QStringLiteral("Trade_cond_type_peggedtostock"),
        QStringLiteral("Trade_cond_type_stoplossbuy"),
        QStringLiteral("Trade_cond_type_gridex"),
        QStringLiteral("Trade_cond_submit"),
        QStringLiteral("Stock_detail_buy"),
        QStringLiteral("Stock_detail_sell"),
        QStringLiteral("hq_menu_trade"),
        QStringLiteral("Stock_Watchlists_trade"),
        QStringLiteral("Strategy_mystrategy_trade"),
        QStringLiteral("Strategy_Usoption_trade"),
        QStringLiteral("Strategy_Stockscreener_trade"),
        QStringLiteral("Strategy_Warrantscreener_trade"),
        QStringLiteral("analyse_IPOs_trade"),
        QStringLiteral("analyse_pullbear_trade"),
        QStringLiteral("Trade_position_buyall"),
        QStringLiteral("Trade_position_sellall"),
        QStringLiteral("Trade_position_buy"),
        QStringLiteral("Trade_position_sell"),
        QStringLiteral("Trade_position_quato"),
        QStringLiteral("Trade_order_all"),
        QStringLiteral("Trade_order_deal"),
        QStringLiteral("Trade_order_waiting"),
        QStringLiteral("Trade_condorder_all"),
        QStringLiteral("Trade_condorder_waiting"),
        QStringLiteral("Trade_condorder_terminated"),
        QStringLiteral("Trade_cond_skipped_tips"),
        QStringLiteral("Panel_HK_trade"),
        QStringLiteral("Panel_HK_account"),
        QStringLiteral("Panel_HK_position"),
        QStringLiteral("Panel_HK_orders"),
        QStringLiteral("Panel_US_trade"),
        QStringLiteral("Panel_US_account"),
        QStringLiteral("Panel_US_position"),
        QStringLiteral("Panel_US_orders"),
        QStringLiteral("Panel_A_trade"),
        QStringLiteral("Panel_A_account"),
        QStringLiteral("Panel_A_position"),
        QStringLiteral("Panel_A_orders"),
        QStringLiteral("Panel_Selected"),
        QStringLiteral("Panel_HK_ComprehensiveList"),
        QStringLiteral("Panel_HK_Industry"),
        QStringLiteral("Panel_HK_Concept"),
        QStringLiteral("Panel_US_ComprehensiveList"),
        QStringLiteral("Panel_US_Industry"),
        QStringLiteral("Panel_US_Concept"),
        QStringLiteral("Panel_A_ComprehensiveList"),
        QStringLiteral("Panel_A_Industry"),
        QStringLiteral("Panel_A_Concept"),
        QStringLiteral("Panel_Warrant_ComprehensiveList"),
        QStringLiteral("Panel_Quotation_Quotation"),
        QStringLiteral("Panel_Quotation_Chart"),
        QStringLiteral("Panel_Tool_Clock"),
        QStringLiteral("Panel_Tool_Supervisor"),
        QStringLiteral("Panel_Tool_Correlation"),
        QStringLiteral("Panel_Tool_Calculator"),
        QStringLiteral("Trade_TradeTab"),
        QStringLiteral("Trade_PanelTab"),
        QStringLiteral("Trade_orders_cancelall"),
    };
    return names;
}
