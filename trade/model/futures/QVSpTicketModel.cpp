/*
 * Keeps the state of a futures order ticket and turns user input, quotes and product data into the
 * fields of an order. setContract() starts a contract with empty quotes; product information then
 * brings tick, lot and expiry, and quotes fill the price by the lock code. Pushes of the last
 * price pass a throttle on their way to the price field, while a price edit by the user ends the
 * lock. press() checks the input, then either returns an order to send or parks it for confirm().
 * Both mark the guard when an order is to go out, and the caller does the sending.
 */
#include "trade/model/futures/QVSpTicketModel.h"

#include "core/base/QVLocalized.h"
#include "trade/model/ticket/QVOrderInputFilter.h"

namespace qv {

namespace {
using R = SpTicketRules;
} // namespace

// The clock is read from m_services because the parameter has been moved from by then; this needs
// m_services declared ahead of m_throttle and m_guard.
SpTicketModel::SpTicketModel(int layout, Services services)
    : m_layout(layout), m_services(std::move(services)), m_throttle(500, m_services.clock), m_guard(m_services.clock)
{
    m_lockCode = R::lockCodeFromPreference(pref(R::lockPreferenceKey(m_layout)));
    refreshDateRow();
}

void SpTicketModel::setLayout(int layout)
{
    // Has to change before the lookup, since the preference key is derived from it.
    m_layout = layout;
    m_lockCode = R::lockCodeFromPreference(pref(R::lockPreferenceKey(m_layout)));
    refreshDateRow();
}

// ---------------------------------------------------------------- contract

void SpTicketModel::setContract(const QString& code, const QString& codeShowed, const QString& name,
                                const QString& dataType, bool isHkFutures)
{
    // Compared while m_code still holds the old contract. Setting the same contract again keeps
    // its subscription.
    if (code != m_code)
        unsubscribe();
    m_code = code;
    m_codeShowed = codeShowed.isEmpty() ? code : codeShowed;
    m_name = name;
    m_dataType = dataType;
    m_isHk = isHkFutures;
    m_quote = {};
    m_lastPrice.clear();
    m_buttonLast.clear();
    m_buttonBid.clear();
    m_buttonAsk.clear();
    m_hasMaxAmount = false;
    // At 0 a close-out press is refused, until applyMaxAmount() brings the position of the new
    // contract.
    m_positionAmount = 0;
    m_nightTicked = false;
    // Until its own product information arrives the contract has no night session or expiry.
    m_supportsNight = false;
    m_expiry.clear();
    m_tradeDay = QDate();
    // A held price of the former contract must not reach the new one. unsubscribe() clears it too,
    // but returns early when nothing was subscribed.
    m_throttle.clear();
    // A contract of the other market (Hong Kong futures or not) starts again at limit, today.
    if (isHkFutures != m_isOldHk) {
        m_isOldHk = isHkFutures;
        m_orderType = R::kLimit;
        m_validity = R::kToday;
    }
    if (!orderTypes().contains(m_orderType))
        m_orderType = R::kLimit;
    // Comes after the code and data type are set, because subscribe() does nothing while either is
    // empty.
    if (m_following)
        subscribe();
    refreshDateRow();
}

void SpTicketModel::clearContract()
{
    // The order type, validity, lock and following state are not reset below; they carry over to
    // the next contract.
    unsubscribe();
    m_code.clear();
    m_codeShowed.clear();
    m_name.clear();
    m_dataType.clear();
    m_quote = {};
    m_quantityText.clear();
    m_hasMaxAmount = false;
    m_positionAmount = 0;
    m_initialMargin.clear();
    m_marginPrice.clear();
    m_supportsNight = false;
    m_expiry.clear();
    m_tradeDay = QDate();
    m_buttonLast.clear();
    m_buttonBid.clear();
    m_buttonAsk.clear();
    refreshDateRow();
}

void SpTicketModel::applyProductInfo(const SpProductInfo& info)
{
    m_lot = info.lotSize;
    m_decimals = info.decimals;
    m_tick = info.tick;
    m_priceStep = R::number(info.tick);
    m_expiry = info.expiry;
    m_tradeDay = info.tradeDay;
    m_supportsNight = info.nightSession;
    // A lot size of 0 offers no quantity and leaves the one-time flags below waiting for a later
    // answer.
    if (info.lotSize != 0 && !m_code.isEmpty()) {
        QString offer = QString::number(info.lotSize);
        // A preset replaces the lot only for a row from 1 up to the end of the list: with lot 1,
        // data "1", "5", "10" and row 2 the offer is "10", while row 0 or 3 leaves "1".
        if (m_layout == R::kAdvancedLayout && buyPresets) {
            const QVariantMap presets = buyPresets();
            const QVariantList data = presets.value(QStringLiteral("data")).toList();
            const int row = presets.value(QStringLiteral("selectRow")).toInt();
            if (row != 0 && row > 0 && row < data.size())
                offer = data.at(row).toString();
        }
        // The host's quantity goes first and is used once, with the offer standing in when it is
        // empty. m_fillNumber is not consumed on this path.
        if (m_hostFillPending) {
            setQuantity(m_hostFill.isEmpty() ? offer : m_hostFill);
            m_hostFillPending = false;
        } else if (m_fillNumber) {
            setQuantity(offer);
        } else {
            m_fillNumber = true; // a linked click's quantity stays this once
        }
    }
    // Expiry, trading day and night session have just changed and all feed this row, so it is
    // rebuilt even when no quantity was offered.
    refreshDateRow();
}

void SpTicketModel::applyQuote(const QString& last, const QString& bid, const QString& ask)
{
    m_quote = {last, bid, ask};
    m_lastPrice = last;
    fillFromQuote();
}

void SpTicketModel::setQuote(const QString& last, const QString& bid, const QString& ask)
{
    m_quote = {last, bid, ask};
    m_lastPrice = last;
    // Without a tick, inputRefusal() checks the price against kDecimalsBeforeTick, the
    // confirmation shows it as it will be sent, and stepQuantity() does nothing until product
    // information comes.
    m_decimals = 0;
    m_priceStep = 0;
    m_tick.clear();
}

void SpTicketModel::fillFromQuote()
{
    // A cleared flag skips one fill: after a linked click on a new contract the first quote leaves
    // the clicked price alone, and the next one fills again. The button prices are refreshed
    // either way.
    if (m_fillPrice) {
        const QString price = R::fillPrice(m_lockCode, m_following, m_quote, m_tick);
        m_priceText = price;
        m_currentPrice = price;
    }
    m_fillPrice = true;
    retitle();
}

void SpTicketModel::applyMaxAmount(qint64 positionAmount, const QString& initialMargin, const QString& ccy,
                                   const QString& marginPrice)
{
    m_positionAmount = positionAmount;
    m_initialMargin = initialMargin;
    m_marginPrice = marginPrice;
    m_ccy = ccy;
    m_hasMaxAmount = true;
}

// ---------------------------------------------------------------- type and validity

void SpTicketModel::setOrderType(int type)
{
    if (!orderTypes().contains(type))
        return;
    m_orderType = type;
    // With a contract, the answer to this request is what refills the price, through applyQuote().
    // Without one there is nothing to ask, so the field is settled at once.
    if (hasContract() && m_services.requestQuote)
        m_services.requestQuote();
    else
        applyFollowingState();
    refreshDateRow();
}

void SpTicketModel::setValidity(int validity)
{
    // The range test relies on kToday being the lowest code and kToDate the highest.
    if (validity < R::kToday || validity > R::kToDate)
        return;
    m_validity = validity;
    refreshDateRow();
}

bool SpTicketModel::chooseDate(const QDate& day)
{
    if (m_validity != R::kToDate)
        return false;
    // The day is judged against the trading day, not the calendar date. A refused day leaves the
    // earlier title standing.
    const auto title = R::chosenDateTitle(day, tradeDay());
    if (!title)
        return false;
    // More than display: fieldsFor() derives the order's validTime from this title.
    m_dateRow.title = *title;
    return true;
}

QDate SpTicketModel::tradeDay() const
{
    // The trading day can differ from the calendar date, so the product information's day goes
    // first, then the service's date, and the local date only when that service is missing.
    if (m_tradeDay.isValid())
        return m_tradeDay;
    return m_services.today ? m_services.today() : QDate::currentDate();
}

void SpTicketModel::refreshDateRow()
{
    // Worked from validity, trading day and expiry alone, so each rebuild replaces a day picked
    // with chooseDate().
    m_dateRow = R::dateRow(m_validity, tradeDay(), m_expiry);
    // The box is ticked here but not cleared outside a night session; a change of contract clears
    // it.
    if (m_supportsNight && m_services.nightSessionNow && m_services.nightSessionNow())
        m_nightTicked = true;
}

// ---------------------------------------------------------------- price lock

void SpTicketModel::storeLock(int code)
{
    // Sharing is left to the callers, because lockShared() stores a code that itself came from a
    // share, and passing it on would send it round again.
    m_lockCode = code;
    if (m_services.setPreference)
        m_services.setPreference(R::lockPreferenceKey(m_layout), code);
}

void SpTicketModel::applyFollowingState()
{
    // The field is refilled by the lock's rule while it follows, and emptied when the opposite
    // price stops following; a price the user set stays as it is.
    if (m_following || m_lockCode == R::kLockOpposite) {
        m_priceText = R::fillPrice(m_lockCode, m_following, m_quote, m_tick);
        // m_currentPrice is the last accepted price, which cleanPrice() receives with the next
        // edit. The text filled for the opposite lock is not taken as one.
        if (m_following && m_lockCode != R::kLockOpposite)
            m_currentPrice = m_priceText;
    }
}

void SpTicketModel::chooseLock(int code)
{
    if (!R::lockMenu(m_layout).contains(code))
        return;
    storeLock(code);
    if (m_services.shareLock)
        m_services.shareLock(m_layout, code);
    subscribe();
    if (hasContract() && m_services.requestQuote)
        m_services.requestQuote();
    m_following = true;
    // Fills from the quote already held, so the field need not wait for the answer to the request.
    applyFollowingState();
}

void SpTicketModel::lockShared(int layout, int code, bool fromOther)
{
    // Noted ahead of the filter, so a share for another layout, or one not from another ticket,
    // updates the flag as well.
    m_lockNotified = fromOther;
    if (!fromOther || layout != m_layout)
        return;
    m_following = true;
    storeLock(code);
    applyFollowingState();
    if (hasContract() && m_services.requestQuote)
        m_services.requestQuote();
}

void SpTicketModel::toggleFollowing()
{
    // The lock code is kept, so following can resume by the same rule; leaveLock() instead stores
    // the fixed code.
    m_following = !m_following;
    if (m_following)
        subscribe();
    else
        unsubscribe();
    applyFollowingState();
}

void SpTicketModel::leaveLock()
{
    unsubscribe();
    // With the lock already fixed nothing is stored or shared, so typing further characters
    // doesn't repeat the notice.
    if (m_lockCode != R::kLockFixed) {
        storeLock(R::kLockFixed);
        if (m_services.shareLock)
            m_services.shareLock(m_layout, R::kLockFixed);
        m_following = false;
        // With following off and the lock fixed, neither condition in there holds, so the price
        // just typed survives.
        applyFollowingState();
    }
}

void SpTicketModel::subscribe()
{
    // Keeps at most one subscription out. An incomplete contract leaves m_subscribed false, so a
    // later call can still subscribe.
    if (m_subscribed || m_code.isEmpty() || m_dataType.isEmpty())
        return;
    m_subscribed = true;
    if (m_services.subscription)
        m_services.subscription(true);
}

void SpTicketModel::unsubscribe()
{
    if (!m_subscribed)
        return;
    m_subscribed = false;
    // linkedLevelClick() leaves m_following on, so a price still held here could overwrite the
    // clicked one at the next poll.
    m_throttle.clear();
    if (m_services.subscription)
        m_services.subscription(false);
}

// ---------------------------------------------------------------- inputs

bool SpTicketModel::typePrice(const QString& text)
{
    const R::PriceEdit edit = R::cleanPrice(text, m_currentPrice, m_decimals);
    m_priceText = edit.text;
    // A rejected text doesn't become the baseline; the next edit is still given the last accepted
    // price.
    if (!edit.rejected)
        m_currentPrice = edit.text;
    leaveLock();
    if (m_layout == R::kAdvancedLayout) {
        // In the advanced layout the buttons carry the price, so the typed one is copied to them
        // without its grouping commas.
        m_lastPrice = QString(m_priceText).remove(u',');
        retitle();
    }
    return edit.focus;
}

void SpTicketModel::stepPrice(bool up)
{
    // The opposite price depends on the button pressed, ask for a buy and bid for a sell, so there
    // is no single price to step.
    if (m_lockCode == R::kLockOpposite && m_following)
        return;
    if (!m_code.isEmpty())
        if (const auto stepped = R::stepPrice(m_priceText, up, m_priceStep, m_decimals)) {
            m_priceText = *stepped;
            m_currentPrice = *stepped;
        }
    // Stepping counts as setting the price by hand, so the lock ends even when there was nothing
    // to step.
    leaveLock();
    if (m_layout == R::kAdvancedLayout) {
        m_lastPrice = QString(m_priceText).remove(u',');
        retitle();
    }
}

void SpTicketModel::typeQuantity(const QString& text)
{
    m_quantityText = R::cleanQuantity(text, m_decimals);
}

void SpTicketModel::stepQuantity(bool up)
{
    // The lot arrives in the same product information as the tick, so without a price step there
    // is no lot to step by.
    if (m_priceStep > 0 && !m_code.isEmpty())
        if (const auto stepped = R::stepQuantity(m_quantityText, up, m_lot))
            m_quantityText = *stepped;
}

void SpTicketModel::setQuantity(const QString& text)
{
    m_quantityText = R::cleanQuantity(text, 0);
}

QString SpTicketModel::marginText() const
{
    // A limit order freezes the margin at its price; the other types at the market's.
    return R::marginText(m_initialMargin, m_quantityText, m_ccy, m_orderType == R::kLimit ? m_priceText : QString(),
                         R::number(m_marginPrice) > 0 ? m_marginPrice : m_quote.last);
}

// ---------------------------------------------------------------- pushes

void SpTicketModel::pushDataFill(const QString& price)
{
    if (m_following && m_orderType == R::kLimit && m_lockCode != R::kLockFixed && m_lockCode != R::kLockOpposite) {
        m_priceText = price;
        m_currentPrice = price;
    }
    if (m_layout == R::kAdvancedLayout)
        retitle();
}

void SpTicketModel::retitle()
{
    // The buttons hold copies, not the live quote: snapshotPush() changes m_lastPrice at each
    // accepted push, but the buttons change only when this runs. priceToSend() relies on that to
    // send what the user saw.
    m_buttonLast = m_lastPrice;
    m_buttonBid = m_quote.bid;
    m_buttonAsk = m_quote.ask;
}

void SpTicketModel::snapshotPush(const QString& code, const QString& last)
{
    if (last.isEmpty() || code.isEmpty() || code != m_code)
        return;
    // The quote is updated even when the throttle holds the price back, so a later fill by the
    // lock starts from the newest one.
    m_quote.last = last;
    m_lastPrice = last;
    if (const auto now = m_throttle.push(last))
        pushDataFill(*now);
}

bool SpTicketModel::pollThrottle()
{
    // True tells the caller that a held price has just been applied.
    if (const auto due = m_throttle.poll()) {
        pushDataFill(*due);
        return true;
    }
    return false;
}

void SpTicketModel::bookPush(const QString& code, bool bidSide, const QString& price)
{
    if (code.isEmpty() || code != m_code || price.isEmpty())
        return;
    (bidSide ? m_quote.bid : m_quote.ask) = price;
    // The side was stored before this test, so the book is current when following or a limit order
    // is taken up again.
    if (!m_following || m_orderType != R::kLimit)
        return;
    if (m_layout == R::kAdvancedLayout) {
        // Book prices reach the buttons at once; they don't pass the throttle that last prices do.
        if (m_lockCode != R::kLockFixed)
            retitle();
        return;
    }
    if ((bidSide && m_lockCode == R::kLockBid) || (!bidSide && m_lockCode == R::kLockAsk)) {
        m_priceText = price;
        m_currentPrice = price;
    } else if (m_lockCode == R::kLockMid) {
        // Either side moves the middle, so it is worked again from the pair: with a bid of 100
        // held, an ask push of 104 calls midPrice() with 100 and 104.
        m_priceText = R::midPrice(m_quote.bid, m_quote.ask, m_tick);
        m_currentPrice = m_priceText;
    }
}

void SpTicketModel::ownLevelClick(const QString& code, const QString& price, const QString& number)
{
    if (code.isEmpty() || code != m_code)
        return;
    // The lock is fixed and following ends before the price is written, so later fills don't
    // replace the clicked level. Unlike leaveLock(), this stores and shares the code even when it
    // was fixed already.
    storeLock(R::kLockFixed);
    m_following = false;
    unsubscribe();
    if (m_services.shareLock)
        m_services.shareLock(m_layout, R::kLockFixed);
    if (!price.isEmpty()) {
        m_priceText = price;
        m_currentPrice = price;
    }
    if (!number.isEmpty())
        setQuantity(number);
}

void SpTicketModel::linkedLevelClick(const QString& code, const QString& codeShowed, const QString& name,
                                     const QString& dataType, bool isHkFutures, bool tradable, const QString& price,
                                     const QString& number)
{
    if (!tradable)
        return;
    if (code != m_code) {
        // Set ahead of setContract(), because the new contract's quote and product information are
        // still to come and would replace the clicked values. A part the click didn't give is
        // filled as usual.
        m_fillPrice = price.isEmpty();
        m_fillNumber = number.isEmpty();
        setContract(code, codeShowed, name, dataType, isHkFutures);
    }
    if (!price.isEmpty()) {
        m_currentPrice = price;
        m_priceText = price;
    }
    if (!number.isEmpty())
        setQuantity(number);
    // Last on purpose: setContract() subscribes again while following is on, and pushes would then
    // overwrite the clicked price. The lock code itself stays.
    unsubscribe();
}

// ---------------------------------------------------------------- orders

QString SpTicketModel::priceToSend(bool isBuy) const
{
    QString price = R::hasPriceRow(m_orderType) ? m_priceText : QString();
    if (m_layout == R::kAdvancedLayout) {
        // The price the pressed button shows, not a newer push that has not reached it yet.
        if (m_lockCode == R::kLockLast)
            price = m_buttonLast;
        else if (m_lockCode == R::kLockOpposite)
            price = isBuy ? m_buttonAsk : m_buttonBid;
    }
    price.remove(u',');
    // "1,234.5" goes out as "1234.5", and an order with no price as "0".
    return price.isEmpty() ? QStringLiteral("0") : price;
}

std::optional<QString> SpTicketModel::inputRefusal(bool isBuy) const
{
    // The first failing check gives the message: contract, then price for a limit order, then
    // quantity.
    if (m_code.isEmpty())
        return QStringLiteral("请输入正确的股票代码");
    if (m_orderType == R::kLimit) {
        // An empty field is refused in every layout. Beyond that, the advanced layout tests the
        // price the pressed button would send, which depends on the side, and the others test the
        // field.
        const bool noPrice = m_priceText.isEmpty()
                             || (m_layout != R::kAdvancedLayout ? R::number(m_priceText) == 0
                                                                : R::number(priceToSend(isBuy)) == 0);
        if (noPrice)
            return QStringLiteral("请输入您的委托价格");
        // A price typed, pasted or quoted is sent only as a plain decimal of the contract's decimals.
        if (!OrderInputFilter::isPlainPriceOfDecimals(priceToSend(isBuy),
                                                      m_tick.isEmpty() ? R::kDecimalsBeforeTick : m_decimals))
            return OrderInputFilter::kBadPrice;
    }
    if (m_quantityText.isEmpty() || R::number(m_quantityText) == 0)
        return QStringLiteral("请输入您的委托数量");
    return std::nullopt;
}

SpOrderFields SpTicketModel::fieldsFor(bool isBuy) const
{
    SpOrderFields f;
    f.stockCode = m_code;
    f.entrustPrice = priceToSend(isBuy);
    f.entrustAmount = QString(m_quantityText).remove(u',');
    f.entrustBs = isBuy ? QStringLiteral("1") : QStringLiteral("2");
    f.entrustType = QString::number(m_orderType);
    f.validTimeType = QString::number(m_validity);
    f.validTime = R::validTimeOf(m_validity, m_dateRow.title);
    f.orderOptions = R::orderOptionsOf(m_orderType, m_nightTicked);
    return f;
}

SpTicketModel::Outcome SpTicketModel::press(Button button, bool confirmationOn, bool tabIsBuy)
{
    Outcome out;
    // Tested before the guard, so a press on a locked account doesn't start the click interval.
    if (m_services.accountUnlocked && !m_services.accountUnlocked())
        return out;
    if (m_guard.press() != SpSubmitGuard::Press::Accepted)
        return out;
    // The side: the direction tab in layout 2; in layout 3 the close-out buys back a short
    // position and sells a long one; else the button.
    bool isBuy = button == Button::Buy;
    if (m_layout == 2)
        isBuy = tabIsBuy;
    else if (button == Button::CloseOut)
        isBuy = m_positionAmount < 0;
    if (const auto refusal = inputRefusal(isBuy)) {
        out.kind = Outcome::Refused;
        out.titleKey = QStringLiteral("错误提示");
        out.messageKey = *refusal;
        return out;
    }
    if (m_services.marketOrderReminderStops && m_services.marketOrderReminderStops(m_orderType))
        return out;
    // Follows the input checks, so a missing price or quantity is reported before a missing
    // position.
    if (button == Button::CloseOut && m_positionAmount == 0) {
        out.kind = Outcome::Refused;
        out.titleKey = QStringLiteral("提示");
        out.messageKey = QStringLiteral("可用持仓不足");
        out.withCancel = true;
        return out;
    }
    if (m_services.assessmentStops && m_services.assessmentStops(isBuy, shortType()))
        return out;
    out.isBuy = isBuy;
    out.fields = fieldsFor(isBuy);
    if (confirmationOn) {
        out.kind = Outcome::Confirm;
        SpConfirmTexts& c = out.confirm;
        c.titleKey = isBuy ? QStringLiteral("买入") : QStringLiteral("卖出");
        c.orderType = m_orderType;
        c.code = m_codeShowed + u' ' + m_name;
        // As the order lists will write it: in the contract's decimals once its tick is known
        // (gold's 2000 reads 2000.0).
        c.price = m_tick.isEmpty() ? out.fields.entrustPrice : R::inDecimals(out.fields.entrustPrice, m_decimals);
        c.quantity = m_quantityText;
        c.validity = QVLocalizedString(R::validityKeys().value(m_validity));
        // The validity's name, a space, then its date row ("今日有效 2026-12-16收盘前").
        if (m_validity != R::kFillAndKill && m_validity != R::kFillOrKill && !m_dateRow.title.isEmpty())
            c.validity += u' ' + m_dateRow.title;
        // Parked with fields and texts already worked out, so confirm() sends what the user read
        // even if the quote has moved since. The guard is not marked yet, as nothing has gone out.
        m_pendingConfirm = out;
        return out;
    }
    out.kind = Outcome::Send;
    // From here further presses are dropped until the caller reports the answer or the timeout
    // passes.
    m_guard.sent();
    return out;
}

SpTicketModel::Outcome SpTicketModel::confirm()
{
    if (!m_pendingConfirm)
        return {};
    Outcome out = *m_pendingConfirm;
    // Used up before the flight test, so a second confirmation finds nothing, and one turned away
    // by a flight needs a new press.
    m_pendingConfirm.reset();
    // inFlight() doesn't look at the clock: past the timeout it still holds until answered() or
    // expire() ends it.
    if (m_guard.inFlight())
        return {};
    out.kind = Outcome::Send;
    m_guard.sent();
    return out;
}

} // namespace qv
