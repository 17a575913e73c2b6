/*
 * Turns the JSON answers of the trade and order queries into shared tag objects, and finished
 * orders into tag kinds and row models. Trades are read field by field here, while orders come
 * ready from qv::entrustOrdersFromJson and are only completed. Both paths send US times through
 * reduceDate and then splitInto, which writes the converted date and time back over the delivered
 * ones. A time that can't be converted is not an error: the record stays in the list with its
 * texts unchanged.
 */
#include "models/chart/KTimeTradeInfoObj.h"

#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartOrders.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockItem.h"
#include "net/trade/UserTradeModel.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

namespace {

// The server's field may be a string or a number, and both end as text. Fifteen significant digits
// keep a number such as 10.1 from showing its binary remainder. Other kinds of value, and a
// missing key, give an empty text.
QString tradeField(const QJsonObject& o, QLatin1String key)
{
    const QJsonValue v = o.value(key);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 15);
    return {};
}

// Splits "yyyy-MM-dd HH:mm[:ss]" at the blank into the pair.
void splitInto(const std::optional<QString>& converted, QString& date, QString& time)
{
    // With nothing converted, date and time keep what they held. Otherwise "2024-03-01 09:30" is
    // split into "2024-03-01" and "09:30".
    if (!converted)
        return;
    const qsizetype blank = converted->indexOf(u' ');
    if (blank < 0)
        return;
    date = converted->left(blank);
    time = converted->mid(blank + 1);
}

} // namespace

std::optional<KTimeTradeInfoObj::List> KTimeTradeInfoObj::parseKTradeData(const QJsonValue& data, bool splitTType,
                                                                           qint64 marketType, qint64 stockType)
{
    if (!data.isArray() || data.toArray().isEmpty())
        return std::nullopt;
    const QJsonArray list = data.toArray();
    List out;
    // Walking backwards puts the answer's first element last. The order counts, because
    // KLineCommon::parseKTradeInfoData lets a later trade replace an earlier one of the same side
    // on a bar.
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        const QJsonObject o = list[i].toObject();
        auto r = std::make_shared<KTimeTradeInfoObj>();
        r->tradeDate = tradeField(o, QLatin1String("tradeDate"));
        r->tradeTime = tradeField(o, QLatin1String("tradeTime"));
        r->tradeFlag = tradeField(o, QLatin1String("tradeFlag"));
        const QJsonObject buy = o.value(QLatin1String("buy")).toObject();
        // A missing or empty side leaves its price empty and its count 0.
        if (!buy.isEmpty()) {
            r->buyAvgPrice = tradeField(buy, QLatin1String("avgPrice"));
            r->buyCount = qv::textLongLongValue(tradeField(buy, QLatin1String("count")));
        }
        const QJsonObject sell = o.value(QLatin1String("sell")).toObject();
        if (!sell.isEmpty()) {
            r->sellAvgPrice = tradeField(sell, QLatin1String("avgPrice"));
            r->sellCount = qv::textLongLongValue(tradeField(sell, QLatin1String("count")));
        }
        if (splitTType) {
            // The date is replaced along with the time because the shift can cross midnight:
            // 2024-01-16 05:00 at the server is 2024-01-15 16:00 in New York. It is done before
            // the split below, so the copy has the converted time too.
            if (marketType == 2)
                splitInto(KTimeEntrustInfoObj::reduceDate(r->tradeDate, r->tradeTime, 2, stockType), r->tradeDate,
                          r->tradeTime);
            // The record itself becomes the buy and must be copied before the sell flag is set.
            // Both keep the prices and counts of both sides; only the flag tells them apart.
            if (r->tradeFlag == u"T") {
                r->tradeFlag = QStringLiteral("B");
                auto s = _newTradeObj(*r);
                s->tradeFlag = QStringLiteral("S");
                out << r << s;
                continue;
            }
        }
        out << r;
    }
    return out;
}

std::shared_ptr<KTimeTradeInfoObj> KTimeTradeInfoObj::_newTradeObj(const KTimeTradeInfoObj& from)
{
    auto r = std::make_shared<KTimeTradeInfoObj>();
    r->tradeDate = from.tradeDate;
    r->tradeTime = from.tradeTime;
    r->tradeFlag = from.tradeFlag;
    r->buyAvgPrice = from.buyAvgPrice;
    r->buyCount = from.buyCount;
    r->sellAvgPrice = from.sellAvgPrice;
    r->sellCount = from.sellCount;
    return r;
}

QList<std::shared_ptr<KTimeEntrustInfoObj>> KTimeEntrustInfoObj::parseTimeEntrustData(const QJsonValue& data,
                                                                                      const QVStockItem& stock)
{
    QList<std::shared_ptr<KTimeEntrustInfoObj>> out = qv::entrustOrdersFromJson(data);
    // The list holds shared pointers, so the orders are changed in place. Entry and fill are
    // converted separately, each with its own date; an order without a fill time keeps its fill
    // texts as they are.
    for (const auto& r : out) {
        r->dataType = stock.dataType();
        if (stock.marketType() == 2) {
            splitInto(reduceDate(r->entrustDate, r->entrustTime, 2, stock.stockType()), r->entrustDate,
                      r->entrustTime);
            splitInto(reduceDate(r->businessDate, r->businessTime, 2, stock.stockType()), r->businessDate,
                      r->businessTime);
        }
    }
    return out;
}

std::optional<QString> KTimeEntrustInfoObj::reduceDate(const QString& date, const QString& time, qint64 marketType,
                                                       qint64 stockType)
{
    // Taken from the time as passed in, before ":00" is added, so that "09:30" comes back without
    // seconds.
    const bool withSeconds = time.size() == 8;
    const QString t = time.size() == 5 ? time + QStringLiteral(":00") : time;
    if (date.size() != 10 || t.size() != 8)
        return std::nullopt;
    const QStringList d = date.split(u'-');
    const QStringList h = t.split(u':');
    if (d.size() != 3 || h.size() != 3)
        return std::nullopt;
    // yyyy-MM-dd HH:mm:ss, digit for digit (a five-digit year or a one-digit day is not a time).
    if (d[0].size() != 4 || d[1].size() != 2 || d[2].size() != 2 || h[0].size() != 2 || h[1].size() != 2 ||
        h[2].size() != 2)
        return std::nullopt;
    // toInt alone would also accept a sign, so "+1" would pass as a two-character day.
    for (const QString& part : d + h)
        for (QChar c : part)
            if (c < u'0' || c > u'9')
                return std::nullopt;
    bool ok[6] = {};
    const QDate day(d[0].toInt(&ok[0]), d[1].toInt(&ok[1]), d[2].toInt(&ok[2]));
    const QTime clock(h[0].toInt(&ok[3]), h[1].toInt(&ok[4]), h[2].toInt(&ok[5]));
    for (bool b : ok)
        if (!b)
            return std::nullopt;
    // The digits may still name no real day or time, such as 2023-02-30 or 25:00.
    if (!day.isValid() || !clock.isValid() || day.year() < 1000)
        return std::nullopt;
    // The server's clock is a fixed UTC+8 without daylight saving, so New York's 09:30 comes from
    // 21:30 in July and from 22:30 in January.
    QDateTime at(day, clock, QTimeZone(8 * 3600));
    if (marketType == 2) {
        // The exchange's own zone, so the hour follows the daylight-saving change of that
        // night rather than the server's calendar day.
        at = at.toTimeZone(CommonTools::isMidUSTime(int(stockType)) ? QVTimestamper::chicagoZone()
                                                                    : QVTimestamper::newYorkZone());
    }
    const QDate od = at.date();
    const QTime ot = at.time();
    QString out = QStringLiteral("%1-%2-%3 %4:%5")
                      .arg(QStringLiteral("%1").arg(od.year(), 4, 10, QLatin1Char('0')), twoBit(od.month()),
                           twoBit(od.day()), twoBit(ot.hour()),
                           twoBit(ot.minute()));
    if (withSeconds)
        out += u':' + twoBit(ot.second());
    return out;
}

QString KTimeEntrustInfoObj::twoBit(qint64 number) { return KLineCommon::_twoBitNumString(number); }

// Status "T" is tested first and ignores the side. For the rest, a side other than "1" or "3",
// even an empty one, counts as a sell: side "2" with status "8" gives 3. Statuses "2", "3" and "A"
// fall through to 4 or 5.
qint64 KTimeEntrustInfoObj::tradeType(const KTimeEntrustInfoObj& order)
{
    const bool buy = isEntrustBuy(order.entrustBs);
    const QString& s = order.status;
    if (s == u"T")
        return 8;
    if (s == u"5" || s == u"8")
        return buy ? 2 : 3;
    if (s == u"4" || s == u"7" || s == u"E")
        return buy ? 6 : 7;
    return buy ? 4 : 5;
}

UserTradeModel KTimeEntrustInfoObj::orderVo() const
{
    UserTradeModel m;
    m.setStockCode(stockCode);
    // The keys are the row model's names, and "date" takes the entry date. The fill date, the
    // suffixed code, `canBeUpdated` and the trade fields of the base class are not handed over.
    // `canBeCanceled` goes in as a number, the others as texts.
    m.setValuesForKeysWithDictionary({
        {QStringLiteral("stockName"), stockName},
        {QStringLiteral("dataType"), dataType},
        {QStringLiteral("businessPrice"), businessPrice},
        {QStringLiteral("entrustBs"), entrustBs},
        {QStringLiteral("entrustPrice"), entrustPrice},
        {QStringLiteral("sessionType"), sessionType},
        {QStringLiteral("businessBalance"), businessBalance},
        {QStringLiteral("entrustAmount"), entrustAmount},
        {QStringLiteral("businessAmount"), businessAmount},
        {QStringLiteral("date"), entrustDate},
        {QStringLiteral("businessTime"), businessTime},
        {QStringLiteral("entrustTime"), entrustTime},
        {QStringLiteral("queryParamStr"), queryParamStr},
        {QStringLiteral("statusDesc"), statusDesc},
        {QStringLiteral("status"), status},
        {QStringLiteral("entrustId"), entrustId},
        {QStringLiteral("unBusinessAmount"), unBusinessAmount},
        {QStringLiteral("canBeCanceled"), qint32(qv::textIntValue(canBeCanceled))},
        {QStringLiteral("entrustType"), entrustType},
        {QStringLiteral("entrustTypeNum"), entrustTypeNum},
    });
    return m;
}
