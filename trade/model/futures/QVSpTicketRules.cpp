/*
 * Turns the ticket's inputs (field texts, quotes, codes, sessions, stored preferences) into the
 * texts, lists and dates it shows, sends or stores. Nothing is kept between calls, so the current
 * price, today's date or the stored list must be passed in each time. Numeric text may carry
 * thousands separators: they are stripped on the way in, and number() turns unreadable text into
 * 0, which the price rules take as "no value". Names and titles mostly leave as untranslated keys,
 * while date titles and the opposite-price word are already localised. An empty optional means the
 * step or choice does not apply, whereas an empty string is a real result that blanks the field.
 */
#include "trade/model/futures/QVSpTicketRules.h"

#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "models/trade/rules/QVDealCommon.h"

#include <QRegularExpression>

#include <cmath>

namespace qv {

namespace {
QString beforeClose()
{
    return QVLocalizedString("收盘前");
}

// The fixed ten-character form matters: dateOfTitle() and validTimeOf() cut the first ten
// characters off a title to get the day back, whatever the localised suffix after it.
QString dayText(const QDate& day)
{
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// A text a plain number reader takes: digits with at most one point ("." alone is the start of
// one).
bool isPlainNumber(const QString& text)
{
    // Half-typed numbers such as "5." and ".5" pass, so typing is not interrupted; a sign, an
    // exponent or a letter does not.
    static const QRegularExpression plain(QStringLiteral("^[0-9]*\\.?[0-9]*$"));
    return !text.isEmpty() && plain.match(text).hasMatch();
}

// Digits after the point of a text; 0 when it has none.
int decimalsOf(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    return point < 0 ? 0 : int(text.size() - point - 1);
}
} // namespace

double SpTicketRules::number(const QString& text)
{
    bool ok = false;
    const double v = QString(text).remove(u',').trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QList<int> SpTicketRules::orderTypes(bool hasContract, bool isHkFutures)
{
    QList<int> types{kLimit, kAuction};
    // Inserting at index 1 puts market between limit and auction, giving 0, 2, 1; the menu
    // position is therefore not the order type code.
    if (!hasContract || !isHkFutures)
        types.insert(1, kMarket);
    return types;
}

QString SpTicketRules::orderTypeKey(int orderType)
{
    switch (orderType) {
    case kLimit: return QStringLiteral("限价单");
    case kAuction: return QStringLiteral("竞价单");
    case kMarket: return QStringLiteral("市价单");
    default: return {};
    }
}

QString SpTicketRules::shortOrderTypeKey(int orderType)
{
    switch (orderType) {
    case kLimit: return QStringLiteral("限价");
    case kAuction: return QStringLiteral("竞价");
    case kMarket: return QStringLiteral("市价");
    default: return {};
    }
}

bool SpTicketRules::showsAuctionHint(const QString& securityCode, int orderType)
{
    if (orderType != kAuction && orderType != kMarket)
        return false;
    // A case-sensitive prefix match, so whatever follows the product letters, such as a contract
    // month, does not matter.
    for (const char* prefix : {"HSI", "MHI", "HHI", "MCH"})
        if (securityCode.startsWith(QLatin1String(prefix)))
            return true;
    return false;
}

QString SpTicketRules::auctionHintKey()
{
    return QStringLiteral("早市竞价交易可在交易日8:45-9:13下单，无需指定价格，9:11后将不得改单及撤单。午市竞价交易可在交易日"
                          "12:30-12:58下单，无需指定价格，12：56后将不得改单及撤单.");
}

QStringList SpTicketRules::validityKeys()
{
    // The position in this list is the validity code (kToday 0 to kToDate 4), so reordering the
    // entries would pair names with the wrong validity.
    return {QStringLiteral("今日有效"), QStringLiteral("成交并取消"), QStringLiteral("全额或取消"),
            QStringLiteral("到期日有效"), QStringLiteral("指定日期有效")};
}

SpTicketRules::DateRow SpTicketRules::dateRow(int validity, const QDate& today, const QString& expiry)
{
    const QString todayTitle = dayText(today) + beforeClose();
    switch (validity) {
    case kToday: return {true, false, todayTitle};
    case kToExpiry: return {true, false, expiry.isEmpty() ? QString() : expiry + beforeClose()};
    case kToDate: return {true, true, todayTitle};
    // The two fill-or-cancel validities carry no date, so the whole row is hidden.
    default: return {false, false, QString()};
    }
}

std::optional<QString> SpTicketRules::chosenDateTitle(const QDate& chosen, const QDate& today)
{
    // Today itself is accepted; just an invalid day or one before today is refused.
    if (!chosen.isValid() || chosen < today)
        return std::nullopt;
    return dayText(chosen) + beforeClose();
}

QDate SpTicketRules::dateOfTitle(const QString& title)
{
    return QDate::fromString(title.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString SpTicketRules::validTimeOf(int validity, const QString& dateTitle)
{
    if (validity != kToDate)
        return {};
    // "2026-12-24" plus the suffix becomes "20261224".
    return dateTitle.left(10).remove(u'-');
}

QList<int> SpTicketRules::lockMenu(int layout)
{
    // The opposite-price lock is offered in the advanced layout alone; the other layouts offer bid
    // 1 and ask 1 separately instead.
    if (layout == kAdvancedLayout)
        return {kLockFixed, kLockOpposite, kLockLast, kLockMid};
    return {kLockFixed, kLockLast, kLockMid, kLockBid, kLockAsk};
}

QString SpTicketRules::lockMenuKey(int code)
{
    switch (code) {
    case kLockFixed: return QStringLiteral("指定价");
    case kLockLast: return QStringLiteral("跟现价");
    case kLockBid: return QStringLiteral("跟买一");
    case kLockAsk: return QStringLiteral("跟卖一");
    case kLockOpposite: return QStringLiteral("跟对价");
    case kLockMid: return QStringLiteral("中间价1");
    default: return {};
    }
}

QString SpTicketRules::lockTitleKey(int code, int layout)
{
    switch (code) {
    case kLockFixed: return QStringLiteral("价格");
    case kLockLast: return layout == kAdvancedLayout ? QStringLiteral("现价2") : QStringLiteral("最新");
    case kLockBid: return QStringLiteral("买一");
    case kLockAsk: return QStringLiteral("卖一");
    case kLockOpposite: return QStringLiteral("对价");
    case kLockMid: return QStringLiteral("中间");
    default: return {};
    }
}

QString SpTicketRules::lockPreferenceKey(int layout)
{
    return layout == kAdvancedLayout ? QStringLiteral("kSpAdvancedTradePriLockKey") : QStringLiteral("SpPriceLockKey");
}

int SpTicketRules::lockCodeFromPreference(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return kLockFixed;
    bool ok = false;
    const int code = stored.toInt(&ok);
    // The range test relies on the lock codes being consecutive from kLockFixed to kLockMid; a
    // code added outside that range would be read back as fixed.
    return ok && code >= kLockFixed && code <= kLockMid ? code : kLockFixed;
}

QString SpTicketRules::midPrice(const QString& bid, const QString& ask, const QString& spreadStr)
{
    // number() gives 0 for empty or unreadable text too, so a one-sided quote yields no middle
    // price rather than half of the other side.
    if (number(bid) == 0 || number(ask) == 0 || spreadStr.isEmpty())
        return {};
    QVStockModel quote;
    quote.setBidPrice(bid);
    quote.setAskPrice(ask);
    return QVDealCommon::midPrice(quote, spreadStr);
}

QString SpTicketRules::fillPrice(int code, bool following, const Quote& quote, const QString& spreadStr)
{
    switch (code) {
    case kLockFixed:
    case kLockLast: return quote.last;
    case kLockBid: return quote.bid;
    case kLockAsk: return quote.ask;
    // This is a word and not a price: number() reads it as 0, so calculations on the field's text
    // see no price while this lock follows.
    case kLockOpposite: return following ? QVLocalizedString("对价") : QString();
    case kLockMid: return midPrice(quote.bid, quote.ask, spreadStr);
    default: return {};
    }
}

QString SpTicketRules::followTipKey(bool following)
{
    return following ? QStringLiteral("正在跟价，点击停止跟价") : QStringLiteral("已停止跟价，点击启动跟价");
}

QString SpTicketRules::inDecimals(const QString& price, int decimals)
{
    bool ok = false;
    const double value = QString(price).remove(u',').toDouble(&ok);
    if (!ok || price.isEmpty())
        return price;
    // Separators are not put back: "1,234.5" with two decimals becomes "1234.50". Negative
    // decimals count as 0.
    return QString::number(value, 'f', std::max(0, decimals));
}

// Judges one keystroke at a time: it removes at most one character besides the separators and
// assumes the text before the last character was filtered earlier. Pasted text can therefore keep
// surplus digits, which cleanPrice() cuts afterwards.
QString SpTicketRules::digitFilter(const QString& input, int decimals)
{
    QString t = QString(input).remove(u',');
    if (t.isEmpty())
        return t;
    // Drops a leading zero once a further character follows ("05" becomes "5") but keeps "0.5". It
    // returns at once, so the last character is not judged in this pass.
    if (t.size() >= 2 && t.startsWith(u'0') && !t.startsWith(QLatin1String("0."))) {
        t.remove(0, 1);
        return t;
    }
    const QChar last = t.back();
    const QString before = t.left(t.size() - 1);
    // isDigit() is also true for digits of other scripts; the bound of 128 lets just 0 to 9
    // through.
    if (last.isDigit() && last.unicode() < 128) {
        const qsizetype point = before.indexOf(u'.');
        // With two decimals, "1.234" has 5 - 1 - 1 = 3 digits after the point, so the last one
        // goes and "1.23" stays.
        if (point >= 0 && t.size() - point - 1 > decimals)
            t.chop(1);
        return t;
    }
    if (last == u'.') {
        // A point is dropped when no decimals are allowed or one is already there; a lone point
        // becomes "0." so that typing can go on.
        if (decimals <= 0)
            t.chop(1);
        else if (t == QLatin1String("."))
            t = QStringLiteral("0.");
        else if (before.contains(u'.'))
            t.chop(1);
        return t;
    }
    t.chop(1);
    return t;
}

QString SpTicketRules::cleanQuantity(const QString& text, int decimals)
{
    QString t = QString(text).remove(u',');
    // Separators are gone by now, so grouping does not use up the nine characters; a decimal point
    // does. "1234567890" is cut to "123456789" before filtering and grouping.
    if (t.size() >= 10)
        t = t.left(9);
    t = digitFilter(t, decimals);
    t = QVDealCommon::thousandsFromString(t, false);
    return t == QLatin1String("0") ? QString() : t;
}

SpTicketRules::PriceEdit SpTicketRules::cleanPrice(const QString& text, const QString& currentPrice, int decimals)
{
    const QString t = QString(text).remove(u',');
    if (t.isEmpty())
        return {t, false, false};
    // Rejected text is replaced by the caller's current price as a whole, not repaired character
    // by character.
    if (!isPlainNumber(t) || t.count(u'.') >= 2)
        return {currentPrice, true, false};
    // Exactly 1,000,000 is still accepted.
    if (number(t) > kMaxPrice)
        return {currentPrice, true, true};
    QString filtered = digitFilter(t, decimals);
    const qsizetype point = filtered.indexOf(u'.');
    // Finishes what the one-character filter leaves over. "1.23456" with two decimals arrives as
    // "1.2345" and is cut to "1.23"; "12.5" with none arrives as "12." and loses its point.
    if (point >= 0 && (decimalsOf(filtered) > decimals || decimals <= 0))
        filtered = filtered.left(point + (decimals > 0 ? decimals + 1 : 0));
    return {filtered, false, false};
}

int SpTicketRules::endFigure(double priceStep, int decimals)
{
    const QString tick = QString::number(priceStep, 'f', std::max(0, decimals));
    return tick.isEmpty() || !tick.back().isDigit() ? 0 : tick.back().digitValue();
}

std::optional<QString> SpTicketRules::stepPrice(const QString& priceText, bool up, double priceStep, int decimals)
{
    // Written as a negation so that a NaN tick is refused as well as zero and negative ones.
    if (!(priceStep > 0))
        return std::nullopt;
    const int dec = std::max(0, decimals);
    const int fig = endFigure(priceStep, dec);
    const double price = number(priceText);
    if (!up) {
        if (!(price > 0))
            return QString();
        const QString lower = QVDealCommon::decimalPlacesCheckout(QString::number(price - priceStep, 'f', dec), fig,
                                                                  false, priceStep);
        // A step down that reaches zero empties the field: 0.05 less a tick of 0.05 gives no
        // price.
        return number(lower) > 0 ? lower : QString();
    }
    // An empty field counts as 0, so the first plus starts from one tick.
    return QVDealCommon::decimalPlacesCheckout(QString::number(price + priceStep, 'f', dec), fig, true, priceStep);
}

std::optional<QString> SpTicketRules::stepQuantity(const QString& quantityText, bool up, qint64 lot)
{
    if (lot <= 0)
        return std::nullopt;
    const double quantity = number(quantityText);
    auto grouped = [](double v) { return QVDealCommon::thousandsFromString(QString::number(v, 'f', 0), false); };
    if (up)
        return grouped(quantity + double(lot));
    // A quantity of one lot or less empties the field. Otherwise a lot is simply subtracted
    // without aligning to a multiple: 12 with a lot of 5 becomes 7.
    if (quantity < 1 || quantity <= double(lot))
        return QString();
    return grouped(quantity - double(lot));
}

QString SpTicketRules::marginText(const QString& initialMargin, const QString& quantityText, const QString& ccy)
{
    qint64 quantity = QString(quantityText).remove(u',').toLongLong();
    if (quantity <= 0)
        quantity = 1;
    // For example, a margin of 12,500 and a quantity of 2 in HKD give "25,000.00HKD".
    const double value = number(initialMargin) * double(quantity);
    return QVDealCommon::thousandsFromString(QString::asprintf("%.2f", value), true) + ccy;
}

QString SpTicketRules::marginAtPrice(const QString& initialMargin, const QString& orderPrice, const QString& marginPrice)
{
    const double at = number(marginPrice);
    const double price = number(QString(orderPrice).remove(u','));
    if (at <= 0 || price <= 0)
        return initialMargin;
    // Scales in proportion to price: 10000 worked at 20000 becomes 10500 for an order at 21000.
    // Six decimals are kept so that rounding to two happens after multiplying by the quantity.
    return QString::number(number(initialMargin) * price / at, 'f', 6);
}

QString SpTicketRules::marginText(const QString& initialMargin, const QString& quantityText, const QString& ccy,
                                  const QString& orderPrice, const QString& marginPrice)
{
    return marginText(marginAtPrice(initialMargin, orderPrice, marginPrice), quantityText, ccy);
}

QDate SpTicketRules::orderTradingDay(const QList<Session>& sessions, const QDateTime& exchangeNow)
{
    if (sessions.isEmpty() || !exchangeNow.isValid())
        return {};
    const int now = exchangeNow.time().hour() * 60 + exchangeNow.time().minute();
    QDate day = exchangeNow.date();
    // Just the end of the last entry is compared, so the list must finish with the session that
    // closes the trading day. With an end of 990 (16:30), 16:29 still belongs to today and 16:30
    // to the next day.
    if (now >= sessions.last().end)
        day = day.addDays(1);
    // Runs after the close has been applied, so Friday 17:00 first becomes Saturday and then
    // Monday. Weekends are the sole days skipped; exchange holidays are not considered.
    while (day.dayOfWeek() > 5)
        day = day.addDays(1);
    return day;
}

QString SpTicketRules::recentCode(const QVariant& entry)
{
    // Entries come in two shapes, a bare code or a map; a value that is neither gives an empty
    // code.
    if (entry.typeId() == QMetaType::QString)
        return entry.toString();
    return entry.toMap().value(QStringLiteral("code")).toString();
}

QVariantList SpTicketRules::pushRecent(const QVariant& stored, const QString& code, const QString& name,
                                       const QString& dataType)
{
    QVariantList list = stored.typeId() == QMetaType::QVariantList ? stored.toList() : QVariantList{};
    for (qsizetype i = 0; i < list.size(); ++i)
        if (recentCode(list.at(i)) == code) {
            // Removing the old entry before the prepend moves a contract chosen again to the front
            // instead of listing it twice.
            list.removeAt(i);
            break;
        }
    if (!code.isEmpty() && !dataType.isEmpty() && !name.isEmpty())
        list.prepend(QVariantMap{{QStringLiteral("code"), code},
                                 {QStringLiteral("name"), name},
                                 {QStringLiteral("dataType"), dataType}});
    // New entries go in at the front, so trimming from the back discards the oldest.
    while (list.size() > kRecentLimit)
        list.removeLast();
    return list;
}

QVariantMap SpTicketRules::presetsOr(const QVariantMap& stored)
{
    // Missing or empty data replaces the whole map, its selected row included, so that the row
    // cannot refer to a list that is gone.
    if (!stored.value(QStringLiteral("data")).toList().isEmpty())
        return stored;
    return {{QStringLiteral("data"), QStringList{QStringLiteral("不锁定"), QStringLiteral("1"), QStringLiteral("2"),
                                                 QStringLiteral("3"), QStringLiteral("5")}},
            {QStringLiteral("selectRow"), 0}};
}

QString SpTicketRules::presetQuantity(const QVariantMap& presets, int index)
{
    if (index < 0)
        return QStringLiteral("1");
    const QVariantList data = presets.value(QStringLiteral("data")).toList();
    // Index 0 means the entry after the "no lock" one: with the default presets, 0 gives "1", 3
    // gives "5" and 4 is past the end and gives an empty text.
    return index + 1 < data.size() ? data.at(index + 1).toString() : QString();
}

} // namespace qv
