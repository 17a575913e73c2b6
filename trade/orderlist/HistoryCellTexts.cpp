/*
 * Turns one past order or deal row into the text, and for the side column the colour name, of the
 * column an identifier selects. orderCell and dealCell test the identifier against their columns
 * in turn, the first match returns, and an unknown identifier ends as an absent cell. Trade type 3
 * takes its own branches for times, market prices and deal amounts. Nothing is cached or changed:
 * the row, the trade type and today's date come in with the call.
 */
#include "trade/orderlist/HistoryCellTexts.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "data/clock/QVTimestamper.h"
#include "trade/model/orders/OrderRowRecords.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QDateTime>
#include <QTimeZone>

namespace qv::historycells {

namespace {

const QString kTimeFormat = QStringLiteral("yyyy/MM/dd HH:mm:ss");

bool isOption(const UserTradeModel& row)
{
    return QVDealCommon::checkIsOptionStockWithDataType(row.dataType(), row.securityType());
}

// A cell without text or colour whose third member is set to false. It is kept apart from a "--"
// cell, which is an ordinary text and leaves that member alone.
CellText absent()
{
    return {QString(), QString(), false};
}

} // namespace

QString quantityText(const UserTradeModel& row, const QString& value)
{
    const QString text = QVDealCommon::addThousandSeparatorToString(ordercells::unempty(value));
    QString digits = text;
    // toLongLong does not accept group separators and would read "1,200" as 0, so they are
    // stripped from a copy while the separated text is what gets shown. Text that is no whole
    // number also reads as 0 and gets no unit.
    digits.remove(QLatin1Char(','));
    if (digits.toLongLong() != 0 && isOption(row))
        return qv::units::contractsText(text);
    return text;
}

QString orderTimeText(const UserTradeModel& row, qint64 tradeType, const QDate& today)
{
    if (tradeType == 3) {
        const QString date = row.date();
        if (date.isEmpty() && row.entrustTime().isEmpty())
            return QStringLiteral("--");
        // The dates are compared as text, so only a row date written exactly as yyyy-MM-dd can
        // match today and drop the date from the cell.
        if (date == today.toString(QStringLiteral("yyyy-MM-dd")))
            return ordercells::unempty(row.entrustTime());
        return date + QLatin1Char(' ') + row.entrustTime();
    }
    if (row.originalEntrustTime() == 0)
        return QStringLiteral("--");
    // The stamp is milliseconds when it has 13 digits, seconds otherwise.
    const QDateTime instant = orderrows::instantOfUnixTime(row.originalEntrustTime());
    if (!instant.isValid())
        return QStringLiteral("--");
    // Only the zone of the display differs, not the instant: a stamp of 12:00 UTC in January reads
    // 07:00 for a US row and 20:00 for the others.
    if (tradeType == 2)
        return instant.toTimeZone(QVTimestamper::newYorkZone()).toString(kTimeFormat);
    // Hong Kong and A-share orders in their markets' time (UTC+8), as their deals are written.
    return instant.toTimeZone(QVTimestamper::beijingZone()).toString(kTimeFormat);
}

bool isFeeColumn(const QString& id)
{
    static const QStringList kFees{"fare0", "fare1", "fare2", "fare3", "fare4", "fare5",
                                   "fare6", "fare7", "fare8", "farex", "faret"};
    return kFees.contains(id);
}

QString feeText(const UserTradeModel& row, const QString& id)
{
    const FareModel& fare = row.fareVo();
    // Returned before the chain below because this fee must not pass through the thousands
    // separator.
    if (id == u"fare1")
        return ordercells::unempty(fare.fare1);
    const QString* value = nullptr;
    if (id == u"fare0")
        value = &fare.fare0;
    else if (id == u"fare2")
        value = &fare.fare2;
    else if (id == u"fare3")
        value = &fare.fare3;
    else if (id == u"fare4")
        value = &fare.fare4;
    else if (id == u"fare5")
        value = &fare.fare5;
    else if (id == u"fare6")
        value = &fare.fare6;
    else if (id == u"fare8")
        value = &fare.fare8;
    else if (id == u"farex")
        value = &fare.farex;
    else if (id == u"faret")
        value = &fare.faret;
    // A null pointer means the identifier has no fee to show here, which gives an empty text; a
    // known fee that is merely empty gives "--" instead.
    if (!value)
        return {};
    return value->isEmpty() ? QStringLiteral("--") : QVDealCommon::addThousandSeparatorToString(*value);
}

CellText orderCell(const UserTradeModel& row, const QString& id, qint64 tradeType, const QDate& today)
{
    if (id == u"statusDesc")
        return row.statusDesc().isEmpty() ? absent() : CellText{row.statusDesc()};
    if (id == u"entrustBs") {
        if (row.entrustBs().isEmpty())
            return absent();
        return {ordercells::unempty(ordercells::sideText(row)), ordercells::sideColorName(row)};
    }
    if (id == u"validTypeDesc") {
        if (row.validType().isEmpty())
            return absent();
        QString text = row.validTypeDesc();
        // The suffixes are removed wherever they occur, with case respected. unempty runs after
        // this, as a description may have nothing left, and the night-session note is added last
        // so that it cannot hide an empty description.
        for (const char* suffix : {".HK", ".hk", ".SH", ".SZ"})
            text.remove(QLatin1String(suffix));
        text = ordercells::unempty(text);
        if (tradeType == 3 && row.orderOptions() == 1)
            text += QVLocalizedString("(支持夜市)");
        return {text};
    }
    if (id == u"stockCode")
        return {ordercells::codeText(row)};
    if (id == u"stockName")
        return {ordercells::securityNameText(row)};
    if (id == u"entrustPrice") {
        if (row.entrustPrice().isEmpty())
            return absent();
        const QString num = row.entrustTypeNum();
        // Market and at-auction orders have no price of their own.
        const bool market = tradeType == 3 ? (num == u"1" || num == u"2") : (num == u"5" || num == u"1");
        return {market ? QVLocalizedString("市价") : ordercells::priceText(row, row.entrustPrice(), tradeType)};
    }
    if (id == u"entrustAmount")
        return {quantityText(row, row.entrustAmount())};
    if (id == u"businessAmount") {
        // Only a row with neither quantity nor price collapses to a single "--"; with one of them
        // present, both halves are still written around the "@".
        if (row.businessAmount().isEmpty() && row.businessPrice().isEmpty())
            return {QStringLiteral("--")};
        return {quantityText(row, row.businessAmount()) + QLatin1Char('@')
                + ordercells::priceText(row, ordercells::unempty(row.businessPrice()), tradeType)};
    }
    if (id == u"date")
        return {orderTimeText(row, tradeType, today)};
    if (id == u"entrustType") {
        if (row.entrustType().isEmpty())
            return absent();
        const QString text = QVDealCommon::getCurrentEntrustTypeWithNum(row.entrustTypeNum(), int(tradeType));
        // A type number without a known name falls back to the type text the row itself carries.
        return {text.isEmpty() ? row.entrustType() : text};
    }
    // Going through toInt normalises the key lookup: an empty or unreadable session type becomes
    // "0", and "01" becomes "1".
    if (id == u"beforeAndAfterSupport")
        return {QVLocalizedString(orderrows::sessionTypeKey(QString::number(row.sessionType().toInt())))};
    return absent();
}

CellText dealCell(const UserTradeModel& row, const QString& id, qint64 tradeType)
{
    if (id == u"stockCode")
        return {ordercells::codeText(row)};
    if (id == u"stockName")
        return {ordercells::securityNameText(row)};
    if (id == u"entrustBs") {
        if (row.entrustBs().isEmpty())
            return absent();
        return {ordercells::unempty(ordercells::sideText(row)), ordercells::sideColorName(row)};
    }
    if (id == u"businessAmount")
        return row.businessAmount().isEmpty() ? absent() : CellText{quantityText(row, row.businessAmount())};
    if (id == u"businessPrice")
        return row.businessPrice().isEmpty() ? absent() : CellText{ordercells::priceText(row, row.businessPrice(), tradeType)};
    if (id == u"businessBalance") {
        if (tradeType == 3) {
            // Futures rows carry no amount: price times quantity, at single precision as shown.
            const float amount = row.businessPrice().toFloat() * row.businessAmount().toFloat();
            return {QString::asprintf("%.2f", double(amount))};
        }
        return {row.businessBalance().isEmpty() ? QStringLiteral("--")
                                                : QVDealCommon::addThousandSeparatorToString(row.businessBalance())};
    }
    if (id == u"businessTime") {
        if (row.date().isEmpty())
            return absent();
        const QString time = row.businessTime();
        // The placeholder time counts as no time, which leaves the date alone in the cell instead
        // of a date followed by dashes.
        if (!time.isEmpty() && time != u"--:--:--")
            return {row.date() + QLatin1Char(' ') + time};
        return {row.date()};
    }
    // Fee identifiers return here even when feeText has nothing for them, so such a column gets an
    // empty text and not an absent cell.
    if (isFeeColumn(id))
        return {feeText(row, id)};
    return absent();
}

} // namespace qv::historycells
