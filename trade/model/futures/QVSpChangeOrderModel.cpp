/*
 * Keeps the state of a futures order form, for a new order or an amendment, and turns it into the
 * fields to send. A fill (contract, position or existing order) sets the start values, then quote,
 * product and maximum-amount answers and the user's choices adjust them. The price text, its last
 * accepted value and the tick's decimals are shared by the quote, typing and stepping paths.
 * Choices ask for fresh data through the service callbacks, each tested before its call. The press
 * operation checks the form and returns an outcome without changing any state.
 */
#include "trade/model/futures/QVSpChangeOrderModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/ticket/QVOrderInputFilter.h"

#include <algorithm>

namespace qv {

namespace {
using R = SpTicketRules;
// Read by the constructor and by fillOrder, written by chooseLock, so an amendment starts from the
// last lock chosen.
const QString kFormLockKey = QStringLiteral("SpPriceLockKey");
} // namespace

QStringList SpFormLock::menuKeys()
{
    // The order matters: an entry's position is the code titleKey switches on, so "卖一价" at 2 goes
    // with the title "卖一".
    return {QStringLiteral("指定价"), QStringLiteral("最新价"), QStringLiteral("卖一价"), QStringLiteral("买一价")};
}

QString SpFormLock::titleKey(int code)
{
    switch (code) {
    case 0: return QStringLiteral("价格");
    case 1: return QStringLiteral("最新");
    case 2: return QStringLiteral("卖一");
    case 3: return QStringLiteral("买一");
    // An unknown code gives a null string, which setPriceTitle takes as "keep the present title".
    default: return {};
    }
}

SpChangeOrderModel::SpChangeOrderModel(Services services) : m_services(std::move(services))
{
    const QVariant stored = m_services.preference ? m_services.preference(kFormLockKey) : QVariant();
    // Without a preference callback or a stored value the lock is 0, whose title is "价格".
    m_lockCode = stored.isValid() ? stored.toInt() : 0;
    setPriceTitle(m_lockCode);
    refreshDateRow();
}

void SpChangeOrderModel::setPriceTitle(int code)
{
    const QString title = SpFormLock::titleKey(code);
    if (!title.isEmpty())
        m_priceTitle = title;
}

// ---------------------------------------------------------------- fills

void SpChangeOrderModel::setContract(const QString& code, const QString& codeShowed, const QString& name)
{
    m_code = code;
    m_codeShowed = codeShowed.isEmpty() ? code : codeShowed;
    m_name = name;
    // The maximum, its count and the currency belong to the previous contract, so they are dropped
    // until applyMaxAmount brings new ones.
    m_available = QStringLiteral("--");
    m_amount.reset();
    m_ccy.clear();
}

void SpChangeOrderModel::fillPosition(const SpPositionRow& row)
{
    // The sign gives the side and the magnitude the quantity: -3 becomes a buy of 3 and 3 a sell
    // of 3. The magnitude is also kept in m_closedQty, so that marginText can tell closing
    // contracts from opening ones.
    const qint64 q = qv::textLongLongValue(row.currentQty);
    m_isBuy = q < 0; // a short position is bought back
    m_closedQty = q < 0 ? -q : q;
    m_quantityText = QString::number(m_closedQty);
    m_orderType = R::kLimit;
    m_validity = R::kToday;
    refreshDateRow();
}

QString SpChangeOrderModel::marginText() const
{
    // A limit order freezes the margin at its price; the other types at the market's.
    const QString lot = SpTicketRules::marginAtPrice(m_initialMargin, m_orderType == R::kLimit ? m_priceText : QString(),
                                                     m_marginPrice);
    // An amendment, or a form not filled from a position, is charged for the whole quantity.
    if (m_isChangeOrder || m_closedQty <= 0)
        return SpTicketRules::marginText(lot, m_quantityText, m_ccy);
    // Empty or unreadable text converts to 0 and is counted as one contract.
    const qint64 quantity = std::max<qint64>(1, QString(m_quantityText).remove(u',').toLongLong());
    // Only contracts beyond the position need margin. With 2 held and 5 entered, 3 are opening and
    // charged; with 2 or fewer entered the result is zero margin.
    const qint64 opening = quantity - m_closedQty;
    if (opening <= 0)
        return SpTicketRules::marginText(QStringLiteral("0"), QStringLiteral("1"), m_ccy);
    return SpTicketRules::marginText(lot, QString::number(opening), m_ccy);
}

void SpChangeOrderModel::fillOrder(const SpOrderRow& row)
{
    // Clears what an earlier fillPosition left, since an amendment closes no position.
    m_closedQty = 0;
    // Makes the next applyQuote leave the price alone, so the order's own price is not replaced by
    // the market's.
    m_needFillPrice = true;
    m_nightTicked = row.orderOptions != 0;
    // Must be set before refreshDateRow below, which reads it to choose the date and to leave the
    // night tick as the order had it.
    m_isChangeOrder = true;
    m_entrustId = row.entrustId;
    const QVariant stored = m_services.preference ? m_services.preference(kFormLockKey) : QVariant();
    m_lockCode = stored.isValid() ? stored.toInt() : 0;
    setPriceTitle(m_lockCode);
    // Thousands separators go before the conversion and the sign after it: "-1,200" gives "1200".
    const qint64 amount = qv::textLongLongValue(QString(row.entrustAmount).remove(u','));
    m_quantityText = QString::number(amount < 0 ? -amount : amount);
    m_currentPrice = row.entrustPrice;
    m_priceText = row.entrustPrice;
    m_isBuy = row.entrustBs == u"1";
    // A type outside 0 to 2, like a validity outside 0 to 4 below, leaves the form's present
    // choice in place.
    const int type = qv::textIntValue(row.entrustTypeNum);
    if (type >= 0 && type <= 2)
        m_orderType = type;
    const int validity = qv::textIntValue(row.validType);
    if (validity >= 0 && validity <= 4)
        m_validity = validity;
    // Stored with dashes before refreshDateRow, which builds the date row from it: "2026/12/16" is
    // kept as "2026-12-16".
    if (row.validType == u"4")
        m_changeOrderAgeDate = QString(row.validTypeDesc).replace(u'/', u'-');
    refreshDateRow();
    // Comes after refreshDateRow, which would otherwise write the row again over the cleared text.
    if (row.validType == u"4" && row.validTypeDesc.isEmpty())
        m_dateText.clear();
}

// ---------------------------------------------------------------- answers

void SpChangeOrderModel::applyQuote(const QString& last, const QString& bid, const QString& ask)
{
    m_last = last;
    m_bid = bid;
    m_ask = ask;
    const SpFormLock::Side side = SpFormLock::sideOf(m_lockCode);
    // The lock picks the price: ask or bid for those sides, the last price for any other.
    const QString fill = inContractDecimals(side == SpFormLock::Ask ? ask : side == SpFormLock::Bid ? bid : last);
    if (!m_code.isEmpty() && !m_needFillPrice) {
        m_priceEnabled = true;
        m_currentPrice = fill;
        // Only a limit order carries a price. For the other types the field is emptied and
        // disabled, while m_currentPrice still takes the quote.
        if (m_orderType != R::kLimit) {
            m_priceText.clear();
            m_priceEnabled = false;
        } else {
            m_priceText = fill;
        }
    }
    // The first quote after an amendment fill keeps the order's price.
    m_needFillPrice = false;
}

QString SpChangeOrderModel::inContractDecimals(const QString& quoted) const
{
    // The quote writes a price in its market's decimals (a Hong Kong contract's "6105.000"): the
    // field takes the contract's own once its tick is known.
    return m_productKnown ? R::inDecimals(quoted, m_decimals) : quoted;
}

void SpChangeOrderModel::applyProductInfo(const QString& tickText, qint64 lotSize, const QString& expiry,
                                          bool nightSession, const QDate& tradeDay)
{
    const qsizetype point = tickText.indexOf(u'.');
    // The tick's text, not its value, gives the decimals: "0.25" has 4 characters with the point
    // at 1, so 4 - 1 - 1 = 2, and "1.0" counts 1. A tick without a point gives 0.
    m_decimals = point < 0 ? 0 : int(tickText.size() - point - 1);
    m_productKnown = true;
    // A price filled from a quote before the contract's tick was known; the amended order's own
    // price as the server wrote it ("2040" of a one-decimal contract), as long as the decimals
    // only change how it reads, never its value.
    if (!m_priceText.isEmpty() && m_priceText == m_currentPrice) {
        const QString shown = inContractDecimals(m_priceText);
        if (!m_isChangeOrder || R::number(shown) == R::number(m_priceText))
            m_priceText = m_currentPrice = shown;
    }
    // stepPrice and stepQuantity do nothing unless this is above 0.
    m_priceStep = R::number(tickText);
    m_numStep = lotSize;
    m_dateDue = expiry;
    m_tradeDay = tradeDay;
    m_isSupportT1 = nightSession;
    refreshDateRow();
}

void SpChangeOrderModel::applyMaxAmount(const MaxAmount& a)
{
    m_amount = a;
    m_positionsNum = a.positionAmount;
    qint64 available = 0;
    // A buy against a short position is limited by what buys it back, otherwise by the opening
    // maximum.
    if (m_isBuy)
        available = a.positionAmount < 0 ? a.maxShortBuy : a.maxBuy;
    else
        // A long position's 可卖 is what closes it, as 平仓 is for a short one: the maximum the
        // back end answers also counts the contracts the free funds would open short.
        available = a.positionAmount > 0 ? std::min(a.maxSell, a.positionAmount) : a.maxShortSell;
    // With 3 contracts long and a maximum sell of 10, a sell shows 3; with none held it shows the
    // short-sell maximum.
    m_available = QString::number(available);
    m_initialMargin = a.initialMargin;
    m_marginPrice = a.marginPrice;
    m_ccy = a.ccy;
}

QString SpChangeOrderModel::availableTitleKey() const
{
    // The titles follow the same split by position as applyMaxAmount, so the word matches the
    // number beside it.
    if (m_isBuy)
        return m_positionsNum < 0 ? QStringLiteral("平仓") : QStringLiteral("可买");
    return m_positionsNum < 1 ? QStringLiteral("沽空") : QStringLiteral("可卖");
}

// ---------------------------------------------------------------- choices

void SpChangeOrderModel::setOrderType(int type)
{
    if (type < 0 || type > 2)
        return;
    m_orderType = type;
    refreshDateRow();
    // With a contract set, the price field is left for the next applyQuote to fill or empty
    // according to the new type. Without one there is nothing to quote, so it is cleared here.
    if (!m_code.isEmpty()) {
        if (m_services.requestQuote)
            m_services.requestQuote();
    } else {
        m_priceText.clear();
    }
}

void SpChangeOrderModel::setValidity(int validity)
{
    if (validity < 0 || validity > 4)
        return;
    m_validity = validity;
    refreshDateRow();
}

void SpChangeOrderModel::chooseLock(int code)
{
    if (!SpFormLock::inMenu(code))
        return;
    m_lockCode = code;
    setPriceTitle(code);
    // Stored at once, so the choice outlives this form.
    if (m_services.setPreference)
        m_services.setPreference(kFormLockKey, code);
    if (!m_code.isEmpty()) {
        if (m_services.requestPrice)
            m_services.requestPrice();
    } else {
        m_priceText.clear();
    }
}

void SpChangeOrderModel::refreshDateRow()
{
    const QDate day = today();
    const QString todayText = R::dateRow(R::kToday, day, {}).title;
    switch (m_validity) {
    case R::kToday: m_dateText = todayText; break;
    case R::kToExpiry: m_dateText = R::dateRow(R::kToExpiry, day, m_dateDue).title; break;
    case R::kToDate:
        // An amendment shows the order's own date, passed through the expiry formatting; a new
        // order starts from today until chooseDate replaces it.
        m_dateText = m_isChangeOrder && !m_changeOrderAgeDate.isEmpty()
                         ? R::dateRow(R::kToExpiry, day, m_changeOrderAgeDate).title
                         : todayText;
        break;
    // The remaining validities have no date to show.
    default: m_dateText.clear(); break;
    }
    // This only ever sets the tick, never removes it, and applies to new orders alone.
    if (m_isSupportT1 && !m_isChangeOrder && m_services.nightSessionNow && m_services.nightSessionNow())
        m_nightTicked = true;
}

bool SpChangeOrderModel::chooseDate(const QDate& day)
{
    if (m_validity != R::kToDate)
        return false;
    const auto title = R::chosenDateTitle(day, today());
    if (!title)
        return false;
    // The title has to begin with the date as yyyy-MM-dd, because fields() cuts the sent date out
    // of this text.
    m_dateText = *title;
    return true;
}

void SpChangeOrderModel::toggleNight()
{
    // An amendment keeps the night option it was filled with.
    if (m_isChangeOrder)
        return;
    m_nightTicked = !m_nightTicked;
}

// ---------------------------------------------------------------- inputs

bool SpChangeOrderModel::typePrice(const QString& text)
{
    const R::PriceEdit edit = R::cleanPrice(text, m_currentPrice, m_decimals);
    m_priceText = edit.text;
    // m_currentPrice is the last accepted text and the base for the next edit, so a rejected edit
    // must not replace it.
    if (!edit.rejected)
        m_currentPrice = edit.text;
    return edit.focus;
}

void SpChangeOrderModel::typeQuantity(const QString& text)
{
    m_quantityText = R::cleanQuantity(text, m_decimals);
}

void SpChangeOrderModel::stepPrice(bool up)
{
    // Written as a negated comparison so that a NaN step is refused along with 0 and negative
    // ones.
    if (!(m_priceStep > 0) || m_code.isEmpty())
        return;
    const int dec = std::max(0, m_decimals);
    const int fig = R::endFigure(m_priceStep, dec);
    const double price = R::number(m_priceText);
    if (up) {
        // The sum is written in the tick's decimals before it is checked: 10.50 with a step of
        // 0.25 is passed on as "10.75".
        m_priceText = QVDealCommon::decimalPlacesCheckout(QString::number(price + m_priceStep, 'f', dec), fig, true,
                                                          m_priceStep);
    } else if (price >= 0) {
        // Unlike the ticket, the form writes a result of 0 or below as it is.
        m_priceText = QVDealCommon::decimalPlacesCheckout(QString::number(price - m_priceStep, 'f', dec), fig, false,
                                                          m_priceStep);
    }
    // Keeps the accepted price equal to the field; applyProductInfo reformats the text only while
    // the two match.
    m_currentPrice = m_priceText;
}

void SpChangeOrderModel::stepQuantity(bool up)
{
    if (!(m_priceStep > 0) || m_code.isEmpty() || m_numStep == 0)
        return;
    // An empty result means no step is possible, and the text stays as it was.
    if (const auto stepped = R::stepQuantity(m_quantityText, up, m_numStep))
        m_quantityText = *stepped;
}

// ---------------------------------------------------------------- order

QString SpChangeOrderModel::validityText(int validity, const QString& dateText)
{
    QString text = QVLocalizedString(R::validityKeys().value(validity));
    // The validity's name, a space, then its date row ("今日有效 2026-12-16收盘前").
    if (validity != R::kFillAndKill && validity != R::kFillOrKill && !dateText.isEmpty())
        text += u' ' + dateText;
    return text;
}

SpOrderFields SpChangeOrderModel::fields() const
{
    SpOrderFields f;
    f.stockCode = m_code;
    f.entrustBs = m_isBuy ? QStringLiteral("1") : QStringLiteral("2");
    f.entrustType = QString::number(m_orderType);
    f.orderOptions = R::orderOptionsOf(m_orderType, m_nightTicked);
    f.validTimeType = QString::number(m_validity);
    // The first ten characters of the date row without dashes: "2026-12-16收盘前" is sent as
    // "20261216". Other validities send no date.
    f.validTime = m_validity == R::kToDate ? m_dateText.left(10).remove(u'-') : QString();
    // The price goes out without thousands separators, and empty for every type but limit, even if
    // the field still holds text.
    f.entrustPrice = m_orderType == R::kLimit ? QString(m_priceText).remove(u',') : QString();
    f.entrustAmount = QString(m_quantityText).remove(u',');
    return f;
}

SpChangeOrderModel::Outcome SpChangeOrderModel::press(bool confirmationOn) const
{
    Outcome out;
    // The checks run in order and the first failure returns its message alone, with the order
    // fields left unfilled.
    if (m_codeShowed.isEmpty() && m_code.isEmpty()) {
        out.messageKey = QStringLiteral("期货代码不能为空！");
        return out;
    }
    // A zero price counts as missing. Other order types skip both price checks because they send
    // none.
    if (m_orderType == R::kLimit && (m_priceText.isEmpty() || R::number(m_priceText) == 0)) {
        out.messageKey = QStringLiteral("期货价格不能为空！");
        return out;
    }
    // Until the product answer gives the tick, the price is checked against kDecimalsBeforeTick
    // instead of the contract's decimals.
    if (m_orderType == R::kLimit
        && !OrderInputFilter::isPlainPriceOfDecimals(m_priceText, m_productKnown ? m_decimals : R::kDecimalsBeforeTick)) {
        out.messageKey = OrderInputFilter::kBadPrice;
        return out;
    }
    if (m_quantityText.isEmpty()) {
        out.messageKey = QStringLiteral("期货数量不能为空！");
        return out;
    }
    // Filled before the branch, so an outcome to confirm carries the same order as one to send
    // directly.
    out.amend = m_isChangeOrder;
    out.isBuy = m_isBuy;
    out.entrustId = m_entrustId;
    out.fields = fields();
    if (confirmationOn) {
        out.kind = Outcome::Confirm;
        out.confirm.titleKey = m_isChangeOrder ? QStringLiteral("改单确认") : buttonTitleKey();
        out.confirm.orderType = m_orderType;
        // The confirmation shows the display code, while fields() sends m_code.
        out.confirm.code = m_codeShowed + u' ' + m_name;
        out.confirm.price = m_priceText;
        out.confirm.quantity = m_quantityText;
        out.confirm.validity = validityText(m_validity, m_dateText);
        return out;
    }
    out.kind = Outcome::Send;
    return out;
}

} // namespace qv
