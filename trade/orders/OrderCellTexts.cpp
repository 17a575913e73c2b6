/*
 * Turns one order or deal row into the text and colour of a single grid cell. orderCell and
 * dealCell choose by column identifier and send the row's fields through shared helpers for code,
 * side, price, quantity and time, so both grids write these alike. A missing value either becomes
 * "--" through unempty or gives a cell with present false, depending on the column. The functions
 * that return string lists run the same naming calls over fixed code lists, so a code added to a
 * column must be added to its list too.
 */
#include "trade/orders/OrderCellTexts.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVMarketTool.h"
#include "data/security/SecurityDisplayName.h"
#include "trade/model/orders/OrderRowRecords.h"
#include "models/trade/rules/QVDealCommon.h"

namespace qv::ordercells {

namespace {
// The side is a word on the list's own background: the skin's colours for buy and sell words,
// not the pale fills of the buy and sell badges.
const QString kBuyColor = QStringLiteral("kTheme_t_buy_text");
const QString kSellColor = QStringLiteral("kTheme_t_sell_text");

// Both the data type and the security type go into the test; codeText and quantityText rely on it
// to tell options from other securities.
bool isOption(const UserTradeModel& row)
{
    return QVDealCommon::checkIsOptionStockWithDataType(row.dataType(), row.securityType());
}
} // namespace

QString unempty(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("--") : value;
}

QString securityNameText(const UserTradeModel& row)
{
    // The server writes simplified Chinese; the ticket and the quotes name the security in the
    // interface language, and so does the list.
    return unempty(qv::securityDisplayName(row.stockCode(), row.exchangeType(), row.stockName()));
}

// The row's own description wins over the code. Without one, code "3" gives 买入 and "2" gives 卖出.
QString sideText(const UserTradeModel& row)
{
    if (!row.entrustBsDesc().isEmpty())
        return row.entrustBsDesc();
    const QString bs = row.entrustBs();
    return QVLocalizedString(bs == u"1" || bs == u"3" ? "买入" : "卖出");
}

// The colour follows the side code even where sideText shows the row's own description. An empty
// or non-numeric code converts to 0, matches neither pair and leaves the grid's text colour in
// force.
QString sideColorName(const UserTradeModel& row)
{
    const int bs = row.entrustBs().toInt();
    if (bs == 1 || bs == 3)
        return kBuyColor;
    if (bs == 2 || bs == 4)
        return kSellColor;
    return {};
}

QString codeText(const UserTradeModel& row)
{
    // An option's code as a trader reads it, as the positions beside the list write it
    // ("AAPL270115C185000": "AAPL 270115 C 185.00"); where the code is of no such form its name
    // stands for it, in the interface language as the name column names it.
    if (isOption(row)) {
        if (const auto parts = QVMarketTool::usOptionCodeParts(row.stockCode()))
            return QStringLiteral("%1 %2 %3 %4").arg(parts->root, parts->expiry, parts->kind, parts->strike);
        return securityNameText(row);
    }
    QString code = row.stockCode();
    // The code is cut at the first suffix found and the search stops, so "00700.HK" becomes
    // "00700". A code with none of these suffixes passes unchanged, and one that is empty after
    // the cut shows "--".
    for (const char* suffix : {".HK", ".hk", ".SH", ".SZ"}) {
        const qsizetype at = code.indexOf(QLatin1String(suffix));
        if (at >= 0) {
            code = code.left(at);
            break;
        }
    }
    return unempty(code);
}

QString priceText(const UserTradeModel& row, const QString& value, qint64 tradeType)
{
    // Futures go first because their decimals depend on the contract, which needs the row's code
    // and data type as well as the value.
    if (tradeType == 3)
        return orderrows::futuresPriceText(value, row.stockCode(), row.dataType());
    // A comma means the value is already grouped, so it is not grouped a second time.
    if (value.contains(u','))
        return value;
    return QVDealCommon::addThousandSeparatorToString(value);
}

QString quantityText(const UserTradeModel& row, const QString& value)
{
    const QString text = QVDealCommon::addThousandSeparatorToString(unempty(value));
    QString digits = text;
    // toLongLong does not accept grouping commas, so they are removed from a copy: "1,200" is
    // tested as 1200 while the shown text keeps its comma. Text that is not a whole number
    // converts to 0 and gets no unit.
    digits.remove(QLatin1Char(','));
    if (digits.toLongLong() != 0 && (isOption(row) || row.exchangeType() == u"F"))
        return qv::units::contractsText(text);
    return text;
}

QString timeText(qint64 tradeType, const QString& time, const QString& date, qint64 stamp)
{
    // The stamp is an instant, so it is converted to New York time before the day is compared. The
    // 19-character form splits by position: "2024/03/05 09:30:00" gives "09:30:00" on the same day
    // and "03/05 09:30:00" on another. An invalid instant formats to an empty string, which the
    // length check returns before the slicing.
    if (tradeType == 2 && stamp != 0) {
        const QDateTime instant = orderrows::instantOfUnixTime(stamp);
        const QString e = instant.toTimeZone(QVTimestamper::newYorkZone()).toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        if (e.size() < 19)
            return e;
        return QVDealCommon::isSameDay(e, false) ? e.mid(11, 8) : e.mid(5, 14);
    }
    // A US row's day is the US Eastern one, with or without a time stamp.
    if (QVDealCommon::isSameDay(date, tradeType != 2))
        return time;
    const QString joined = date + QLatin1Char(' ') + time;
    // Dropping the first five characters removes the year and its separator from a full date and
    // time. Anything shorter than 19 characters is returned whole, because the fixed positions
    // would not fit it.
    return joined.size() >= 19 ? joined.mid(5, 14) : joined;
}

QString sourceMarkerCode(const UserTradeModel& row)
{
    if (!orderrows::isFromConditionOrder(row.fromSourceType()))
        return {};
    // For a condition order, a source type of 1900003 gives "3".
    return QString::number(row.fromSourceType() - 1900000);
}

QStringList sideTexts()
{
    return {QVLocalizedString("买入"), QVLocalizedString("卖出"), QVLocalizedString("沽空"),
            QString::fromUtf8("买入平仓")};
}

QStringList validityTexts()
{
    QStringList out;
    // Four codes, each without and with the night mark, plus the dated entry make nine texts. The
    // mark has to be the same string that orderCell appends, or the list would no longer match the
    // column.
    for (const char* code : {"0", "1", "2", "3"}) {
        const QString name = QVDealCommon::getFeatureValidTypeDescWithModel(QString::fromLatin1(code), QString(), 3);
        out << name << name + QVLocalizedString("(支持夜市)");
    }
    out << QStringLiteral("2026/12/31") + QVLocalizedString("(支持夜市)");
    return out;
}

QStringList statusTexts()
{
    QStringList out;
    for (const QChar code : QStringLiteral("0123456789ABCDEFGHJWX")) {
        // Codes without a text are skipped, and codes that share a text are listed once, in the
        // order of first appearance.
        const QString text = QVDealCommon::getCurrentTitWithOrdertype(QString(code));
        if (!text.isEmpty() && !out.contains(text))
            out << text;
    }
    return out;
}

QStringList sessionTexts()
{
    QStringList out;
    for (const char* code : {"0", "1", "3"})
        out << QVLocalizedString(orderrows::sessionTypeKey(QString::fromLatin1(code)));
    return out;
}

QStringList orderTypeTexts(qint64 tradeType)
{
    QStringList out;
    // Probes the codes from -1 to 9 and keeps those that have a name in this trade type. Equal
    // names under different codes are not merged here, unlike in statusTexts.
    for (int code = -1; code <= 9; ++code)
        if (const QString text = QVDealCommon::getCurrentEntrustTypeWithNum(QString::number(code), int(tradeType));
            !text.isEmpty())
            out << text;
    return out;
}

CellText orderCell(const UserTradeModel& row, const QString& id, qint64 tradeType)
{
    // The text argument is worked out before the call, so quantityText, priceText and timeText
    // also run for an empty value; only their result is dropped.
    auto whenPresent = [](const QString& value, const QString& text) {
        return value.isEmpty() ? CellText{QString(), QString(), false} : CellText{text};
    };
    if (id == u"statusDesc")
        return whenPresent(row.statusDesc(), row.statusDesc());
    if (id == u"entrustBs") {
        if (row.entrustBs().isEmpty())
            return {QString(), QString(), false};
        return {unempty(sideText(row)), sideColorName(row)};
    }
    if (id == u"validTypeDesc") {
        if (row.validTypeDesc().isEmpty())
            return {QString(), QString(), false};
        // The day, fill-and-kill, fill-or-kill and to-expiry names in the user's language; a
        // validity of its own (good to a date) as the row writes it.
        QString text = QVDealCommon::getFeatureValidTypeDescWithModel(row.validType(), row.validTypeDesc(), int(tradeType));
        // The fallback comes before the night mark is added, so a validity in the row's own words
        // gets the mark as well.
        if (text.isEmpty())
            text = row.validTypeDesc();
        if (tradeType == 3 && row.orderOptions() == 1)
            text += QVLocalizedString("(支持夜市)");
        return {text};
    }
    if (id == u"stockCode")
        return {codeText(row)};
    if (id == u"stockName")
        return {securityNameText(row)};
    if (id == u"entrustPrice") {
        if (row.entrustPrice().isEmpty())
            return {QString(), QString(), false};
        // The codes that count as priceless depend on the trade type: 1 and 2 for type 3, 1 and 5
        // elsewhere. Code "2" therefore shows 市价 on a futures row and the stored price on a stock
        // row.
        const QString num = row.entrustTypeNum();
        // A market order and a Hong Kong at-auction order have no price of their own (the price
        // a server stores for them is only what it held the cash back at).
        const bool market = tradeType == 3 ? (num == u"2" || num == u"1") : (num == u"5" || num == u"1");
        return {market ? QVLocalizedString("市价") : priceText(row, row.entrustPrice(), tradeType)};
    }
    if (id == u"entrustAmount")
        return whenPresent(row.entrustAmount(), quantityText(row, row.entrustAmount()));
    if (id == u"businessPrice")
        return whenPresent(row.businessPrice(), priceText(row, row.businessPrice(), tradeType));
    if (id == u"businessAmount")
        return whenPresent(row.businessAmount(), quantityText(row, row.businessAmount()));
    if (id == u"entrustTime")
        return whenPresent(row.entrustTime(), timeText(tradeType, row.entrustTime(), row.date(), row.originalEntrustTime()));
    if (id == u"entrustType") {
        const QString text = QVDealCommon::getCurrentEntrustTypeWithNum(row.entrustTypeNum(), int(tradeType));
        return {text.isEmpty() ? row.entrustType() : text};
    }
    // The round trip through int turns an empty or non-numeric session into "0", so the key lookup
    // always gets a number.
    if (id == u"beforeAndAfterSupport")
        return {QVLocalizedString(orderrows::sessionTypeKey(QString::number(row.sessionType().toInt())))};
    if (id == u"condOrder")
        return {orderrows::isFromConditionOrder(row.fromSourceType()) ? QVLocalizedString("查看") : QString()};
    // An unknown identifier gives an empty text with present still true, which differs from a
    // missing value.
    return {};
}

CellText dealCell(const UserTradeModel& row, const QString& id, qint64 markType, qint64 tradeType)
{
    if (id == u"stockCode")
        return {codeText(row)};
    if (id == u"stockName")
        return {securityNameText(row)};
    if (id == u"entrustBs") {
        if (row.entrustBs().isEmpty())
            return {QString(), QString(), false};
        return {unempty(sideText(row)), sideColorName(row)};
    }
    if (id == u"businessAmount")
        return row.businessAmount().isEmpty() ? CellText{QString(), QString(), false}
                                              : CellText{quantityText(row, row.businessAmount())};
    if (id == u"businessPrice")
        return row.businessPrice().isEmpty() ? CellText{QString(), QString(), false}
                                             : CellText{priceText(row, row.businessPrice(), tradeType)};
    if (id == u"businessBalance")
        return row.businessBalance().isEmpty() ? CellText{QString(), QString(), false}
                                               : CellText{QVDealCommon::addThousandSeparatorToString(row.businessBalance())};
    // A missing deal time is written as "--" and the cell stays present, whereas orderCell marks a
    // missing order time as not present.
    if (id == u"businessTime")
        return {timeText(tradeType, unempty(row.businessTime()), row.date(), row.originalBusinessTime())};
    // The seat is shown for markType 0 only; in other cases the cell is empty but present.
    if (id == u"opponentSeat")
        return markType == 0 && !row.opponentSeat().isEmpty() ? CellText{row.opponentSeat()} : CellText{};
    return {};
}

} // namespace qv::ordercells
