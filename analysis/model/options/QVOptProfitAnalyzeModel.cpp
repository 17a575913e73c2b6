/*
 * Keeps the inputs of an option profit analysis consistent while positions, replies and user edits
 * change them. A load replaces the legs; sources that own the direction then ask for parameters
 * and finish in the reply, while the combination source finishes at once with the set its page
 * filled. Both ways end in the same order: take today's date, derive expiries, fit the analysis
 * date between today and the earliest expiry, then fire the hooks. User edits change m_param and
 * fire the same hooks. The legs are shared by pointer between the list and the code map, so what a
 * reply writes through the map shows in the list.
 */
#include "analysis/model/options/QVOptProfitAnalyzeModel.h"

#include "core/common/TextNumber.h"
#include "data/clock/QVTimestamper.h"
#include "proto/us_option.pb.h"
#include "models/strategy/QVStrategyReqHandler.h"

#include <algorithm>

namespace {

const QString kPlusMinus = QStringLiteral("\u00B1");

// Null when the row, its leg or the leg's contract is missing, so callers need a single test.
std::shared_ptr<QVStockModel> contractOf(const QVOptsProfitStockModelPtr& row)
{
    return row && row->optionsModel ? row->optionsModel->stockModel : nullptr;
}

QString codeOf(const QVOptsProfitStockModelPtr& row)
{
    const auto contract = contractOf(row);
    return contract ? contract->securityCode() : QString();
}

// A leg's expiry as the contract holds it ("2022/07/15"); invalid when it does not read.
QDate expiryOf(const QVOptsProfitStockModelPtr& row)
{
    const auto contract = contractOf(row);
    return contract ? QDate::fromString(contract->expireDate(), QStringLiteral("yyyy/MM/dd")) : QDate();
}

// If the clock fills nothing in, the zeros make an invalid QDate, which confitDateData ignores.
QDate serverToday()
{
    qint64 y = 0, m = 0, d = 0;
    QVTimestamper::shareTimestamper().usYear(&y, &m, &d, nullptr);
    return QDate(int(y), int(m), int(d));
}

} // namespace

QVOptProfitAnalyzeModel::QVOptProfitAnalyzeModel(quint64 source) : m_source(source)
{
    m_param.priceChangeRate = kDefaultPriceRange;
    m_handler = std::make_unique<QVStrategyReqHandler>();
    m_handler->setDelegate(this);
    // No today provider can be set yet, so the first dates come from the server clock; a provider
    // set later counts from the next confitDateData.
    confitDateData();
}

QVOptProfitAnalyzeModel::~QVOptProfitAnalyzeModel()
{
    // The handler holds this object as its delegate, so the link is cut before the members go.
    if (m_handler)
        m_handler->setDelegate(nullptr);
}

// ---- Loading

void QVOptProfitAnalyzeModel::configDataWithRelatedStock(const QVOptionsModelPtr& stockLeg,
                                                         const QList<QVOptsProfitStockModelPtr>& rows)
{
    // Copies: the caller may pass the model's own list, which the load empties.
    const QVOptionsModelPtr relatedStock = stockLeg;
    const QList<QVOptsProfitStockModelPtr> optionModels = rows;
    if (ownsDirection()) {
        if (!optionModels.isEmpty()) {
            if (!m_optionModels.isEmpty()) {
                if (const auto contract = contractOf(optionModels.first())) {
                    // "BABA 220715 C 1110000": the third part tells a call from a put.
                    // (A name of four other parts, after the underlying's name, tells nothing.)
                    const QStringList parts = contract->name().split(u' ');
                    if (parts.size() == 4 && (parts[2] == u"C" || parts[2] == u"P"))
                        contract->setIsCall(parts[2] == u"C");
                }
                // Only the first leg's code decides whether this is a new position. With the same
                // code the user's range, volatility shift, direction and date survive the reload.
                if (codeOf(m_optionModels.first()) != codeOf(optionModels.first())) {
                    // The reset comes first because it can fire onConditionsChanged for the old
                    // legs; onCleared from cleanData then drops what the tabs computed.
                    handleResetAction();
                    cleanData();
                }
            }
        } else {
            handleResetAction();
            cleanData();
        }
    } else if (!relatedStock && optionModels.isEmpty()) {
        handleResetAction();
        cleanData();
    }

    // Zero makes the next refreshAction ask at once instead of waiting for its turn.
    m_refreshCount = 0;
    m_relatedStock = relatedStock;
    m_optionModels.clear();
    for (const auto& row : optionModels) {
        if (!row)
            continue;
        m_optionModels << row;
        // Replies find their row by contract code. Of two rows with one code the map holds the
        // later, while the list keeps both.
        m_optionMap.insert(codeOf(row), row);
    }
    if (ownsDirection()) {
        for (const auto& row : std::as_const(m_optionModels)) {
            if (!row->optionsModel)
                continue;
            // The reply writes the contract's fields: the leg gets its own copy, so that a contract
            // shared with the quote cache keeps the cache's quotes.
            if (row->optionsModel->stockModel)
                row->optionsModel->stockModel = std::make_shared<QVStockModel>(*row->optionsModel->stockModel);
            // Only the contract was copied above: the hold count, direction and premium are
            // written to the leg object the caller also points to.
            row->optionsModel->holdCount = 1;
        }
        // Must follow the copying, since the premium is read from the leg's own contract. Dates
        // and the recompute are left to the reply, hence the early return below.
        applyDirectionToLegs();
        requestProfitData();
        return;
    }
    confitDateData();
    handleOptionsExpiryDate();
    // A stock leg alone has no expiry, so both day counts are 0; setCurrentSelDate would count
    // from an expiry left by an earlier position.
    if (m_optionModels.isEmpty() && m_relatedStock) {
        m_param.pastDay = 0;
        m_param.leftDay = 0;
    } else {
        setCurrentSelDate(m_currentSelDate);
    }
    inputsChanged();
    conditionsChanged();
}

// A long leg takes the ask as its premium and a short one the bid: with bid 2.00 and ask 2.10,
// buying selects 2.10. This overwrites any premium the leg had.
void QVOptProfitAnalyzeModel::applyDirectionToLegs()
{
    for (const auto& row : std::as_const(m_optionModels)) {
        if (!row->optionsModel)
            continue;
        row->optionsModel->isBuy = m_isBuy;
        if (const auto contract = row->optionsModel->stockModel)
            row->optionsModel->selectPrice = m_isBuy ? contract->askPrice() : contract->bidPrice();
    }
}

void QVOptProfitAnalyzeModel::handleResetAction()
{
    m_param.priceChangeRate = kDefaultPriceRange;
    m_param.volChangeValue = 0;
    m_isBuy = true;
    if (ownsDirection())
        applyDirectionToLegs();
    // Today is read again before it becomes the analysis date, and the expiry is derived before
    // setCurrentSelDate, which limits the date by it and counts the days left.
    confitDateData();
    m_currentSelDate = m_todayDate;
    handleOptionsExpiryDate();
    setCurrentSelDate(m_todayDate);
    inputsChanged();
    conditionsChanged();
}

void QVOptProfitAnalyzeModel::resetAction()
{
    handleResetAction();
}

// Drops the option legs only; the stock leg and the parameter set stay until a load or a reply
// replaces them.
void QVOptProfitAnalyzeModel::cleanData()
{
    m_optionMap.clear();
    m_optionModels.clear();
    if (onCleared)
        onCleared();
}

// ---- Request and reply

void QVOptProfitAnalyzeModel::requestProfitData()
{
    // Asked on a load, a direction change and every third refresh of the host; never by a reply.
    if (m_optionModels.isEmpty())
        return;
    if (m_sender)
        m_sender(m_optionModels);
    else
        m_handler->requestOptionProfitDataWithOptions(m_optionModels);
}

// Entries are matched by contract code, and one that matches no loaded contract is skipped.
// Contracts are written first, then the shared parameters, and the hooks fire last so that the
// tabs see one complete state.
void QVOptProfitAnalyzeModel::optionProfitAnalyzeDidReceiveDetail(QVStrategyReqHandler*,
                                                                   const HqOptionProfitLossParamResponse& r, bool)
{
    confitDateData();
    for (const OptionProfitLossResultVo& entry : r.optionlist()) {
        const QString code = QString::fromStdString(entry.securitycode());
        const QVOptsProfitStockModelPtr row = m_optionMap.value(code);
        const auto contract = contractOf(row);
        if (!contract)
            continue;
        contract->setSecurityCode(code);
        const QDate expiry = QDate::fromString(QString::fromStdString(entry.expiredate()), QStringLiteral("yyyy-MM-dd"));
        // The reply writes 2022-07-15 but expiryOf reads 2022/07/15, so the date is converted. An
        // unreadable date leaves the contract's expiry as it was.
        if (expiry.isValid())
            contract->setExpireDate(expiry.toString(QStringLiteral("yyyy/MM/dd")));
        contract->setStrikePrice(QString::fromStdString(entry.strikeprice()));
        contract->setLastPrice(QString::fromStdString(entry.optionprice()));
        contract->setBidPrice(QString::fromStdString(entry.bidprice()));
        contract->setAskPrice(QString::fromStdString(entry.askprice()));
        contract->setMidPrice(QString::fromStdString(entry.midprice()));
        contract->setLotSize(QString::fromStdString(entry.lotsize()));
        const QString type = QString::fromStdString(entry.optiontype());
        contract->setOptionType(type);
        // The answer names the contract's kind: a contract loaded without it (a page's own
        // security carries no call flag) would be analysed as a put.
        if (type == u"C" || type == u"P")
            contract->setIsCall(type == u"C");
        // A leg loaded before its contract had a quote has no premium: it takes the answered ask
        // (long) or bid (short). A premium the leg has stays.
        QVOptionsModel& legModel = *row->optionsModel;
        if (legModel.selectPrice.isEmpty() || qv::textDoubleValue(legModel.selectPrice) <= 0)
            legModel.selectPrice = legModel.isBuy ? contract->askPrice() : contract->bidPrice();
        // The reply gives a ratio and the leg holds percent text: 0.4567 becomes "45.67".
        row->optionsModel->iv = QString::asprintf("%.2f", qv::textDoubleValue(QString::fromStdString(entry.iv())) * 100);
    }
    m_param.parentPrice = QString::fromStdString(r.parentprice());
    m_param.dividendRatio = qv::textDoubleValue(QString::fromStdString(r.dividendratio()));
    m_param.vix = qv::textDoubleValue(QString::fromStdString(r.vix()));
    m_param.riskFreeRate = qv::textDoubleValue(QString::fromStdString(r.riskfreerate()));
    // Keeps the stock leg's price equal to the parent price the options are analysed with.
    if (m_relatedStock && m_relatedStock->stockModel)
        m_relatedStock->stockModel->setLastPrice(m_param.parentPrice);
    // Goes before setCurrentSelDate, which needs the new earliest expiry to limit the date.
    handleOptionsExpiryDate();
    setCurrentSelDate(m_currentSelDate);
    inputsChanged();
    conditionsChanged();
}

// After a request the count is 1; the next two calls raise it to 2 and 3, and the third finds 3 %
// 3 == 0 and asks again. While the parent price is empty the count is not consulted.
void QVOptProfitAnalyzeModel::refreshAction()
{
    if (!m_param.parentPrice.isEmpty() && m_refreshCount % kRefreshEvery != 0) {
        ++m_refreshCount;
        return;
    }
    requestProfitData();
    m_refreshCount = 1;
}

// ---- Expiries and dates

void QVOptProfitAnalyzeModel::handleOptionsExpiryDate()
{
    bool same = true;
    QString previous;
    for (const auto& row : std::as_const(m_optionModels)) {
        const auto contract = contractOf(row);
        const QString expiry = contract ? contract->expireDate() : QString();
        const QDate date = expiryOf(row);
        // Days from today to the expiry: 0 on the day itself, negative once it has passed, and 0
        // too when the date does not read.
        if (row->optionsModel)
            row->optionsModel->effectiveDays = date.isValid() ? m_todayDate.daysTo(date) : 0;
        if (!previous.isEmpty() && expiry != previous)
            same = false;
        previous = expiry;
    }
    m_param.isSameExpireDate = same;

    // Earliest first; a leg whose expiry does not read goes last.
    std::stable_sort(m_optionModels.begin(), m_optionModels.end(), [](const auto& a, const auto& b) {
        // Two unreadable dates compare as equal, which keeps the ordering valid for the sort and
        // leaves such legs in their loaded order.
        const QDate da = expiryOf(a), db = expiryOf(b);
        if (!da.isValid() || !db.isValid())
            return da.isValid() && !db.isValid();
        return da < db;
    });

    // Without a leg, or without a readable first expiry, m_expireDate and the button flags keep
    // their previous values.
    if (m_optionModels.isEmpty())
        return;
    const QDate first = expiryOf(m_optionModels.first());
    if (!first.isValid())
        return;
    m_expireDate = first;
    // The expiry day itself still counts as enabled. Both step flags start from this one;
    // updateDateButtons narrows them after a step or a picked day.
    m_dateEnabled = m_todayDate.daysTo(first) >= 0;
    m_dateMinusEnabled = m_dateEnabled;
    m_datePlusEnabled = m_dateEnabled;
}

void QVOptProfitAnalyzeModel::confitDateData()
{
    const QDate today = m_todayProvider ? m_todayProvider() : serverToday();
    // An invalid answer keeps the last known day, and a selected date already set is not moved
    // here.
    if (today.isValid())
        m_todayDate = today;
    if (!m_currentSelDate.isValid())
        m_currentSelDate = m_todayDate;
}

void QVOptProfitAnalyzeModel::setCurrentSelDate(const QDate& date)
{
    if (!date.isValid())
        return;
    QDate d = date;
    // The analysis date stays within today and the earliest expiry: a new day or a position that
    // expires sooner would otherwise leave it outside the range the steps allow.
    if (m_expireDate.isValid() && m_expireDate >= m_todayDate && d > m_expireDate)
        d = m_expireDate;
    // Applied after the expiry limit, so today wins for a position already expired; leftDay is
    // then negative.
    if (m_todayDate.isValid() && d < m_todayDate)
        d = m_todayDate;
    m_currentSelDate = d;
    // With today July 11 and expiry July 15, July 12 gives 1 day past and 3 left; July 20 is
    // pulled back to July 15, giving 4 and 0.
    m_param.pastDay = m_todayDate.isValid() ? m_todayDate.daysTo(d) : 0;
    m_param.leftDay = m_expireDate.isValid() ? d.daysTo(m_expireDate) : 0;
}

void QVOptProfitAnalyzeModel::conditionsChanged()
{
    // Without a parent price there is nothing to compute, so the hook waits until a reply or the
    // combination page supplies one.
    if (m_param.parentPrice.isEmpty())
        return;
    if (onConditionsChanged)
        onConditionsChanged();
}

void QVOptProfitAnalyzeModel::inputsChanged()
{
    if (onInputsChanged)
        onInputsChanged();
}

// ---- Inputs

void QVOptProfitAnalyzeModel::setDirection(bool isBuy)
{
    // In the combination source each leg carries its own direction, so a common one is refused.
    if (!ownsDirection())
        return;
    m_isBuy = isBuy;
    applyDirectionToLegs();
    inputsChanged();
    requestProfitData();
}

void QVOptProfitAnalyzeModel::updateDateButtons()
{
    if (!m_dateEnabled)
        return;
    // On the expiry day plus goes off, and on today minus does; when the expiry is today both are
    // off.
    m_datePlusEnabled = m_expireDate.isValid() && m_currentSelDate.addDays(1) <= m_expireDate;
    m_dateMinusEnabled = m_currentSelDate.addDays(-1) >= m_todayDate;
}

// The number fields clamp, the date refuses. At a range of 100 a plus step stays at 100, yet still
// fires the hooks and returns true; a date outside today to expiry returns false with no hook.
bool QVOptProfitAnalyzeModel::step(Field field, int delta)
{
    switch (field) {
    case Field::Volatility: {
        const qint64 v = std::clamp<qint64>(m_param.volChangeValue + delta, kVolChangeMin, kVolChangeMax);
        m_param.volChangeValue = v;
        break;
    }
    case Field::PriceRange: {
        const qint64 v = std::clamp<qint64>(m_param.priceChangeRate + delta, kPriceRangeMin, kPriceRangeMax);
        m_param.priceChangeRate = v;
        break;
    }
    case Field::Date: {
        if (!m_dateEnabled || !m_expireDate.isValid() || !m_currentSelDate.isValid())
            return false;
        const QDate candidate = m_currentSelDate.addDays(delta);
        if (candidate > m_expireDate || candidate < m_todayDate)
            return false;
        setCurrentSelDate(candidate);
        updateDateButtons();
        break;
    }
    }
    inputsChanged();
    conditionsChanged();
    return true;
}

void QVOptProfitAnalyzeModel::chooseDate(const QDate& date)
{
    if (!date.isValid())
        return;
    setCurrentSelDate(date);
    updateDateButtons();
    inputsChanged();
    conditionsChanged();
}

// Strips the decoration so that only the number is edited: "±30%" becomes "30" and a volatility of
// "-5%" becomes "-5".
QString QVOptProfitAnalyzeModel::textOnEnter(Field field, const QString& text)
{
    QString t = text;
    if (field == Field::PriceRange) {
        const qsizetype pm = t.indexOf(kPlusMinus);
        if (pm >= 0)
            t.remove(pm, 1);
    }
    if (field == Field::PriceRange || field == Field::Volatility) {
        const qsizetype pc = t.indexOf(u'%');
        if (pc >= 0)
            t.remove(pc, 1);
    }
    return t;
}

QString QVOptProfitAnalyzeModel::textWhileTyping(Field field, const QString& text)
{
    if (text.isEmpty() || field == Field::Date)
        return text;
    const qint64 v = qv::textLongLongValue(text);
    const bool vol = field == Field::Volatility;
    // The range accepts values from 0 here, not from its minimum of 5, because the user must pass
    // through "3" to type "30"; commitText applies the real minimum.
    const qint64 lo = vol ? kVolChangeMin : 0;
    const qint64 hi = vol ? kVolChangeMax : kPriceRangeMax;
    // Out of bounds drops the last character, taking it as the one just typed: a range of "150"
    // goes back to "15".
    if (v < lo || v > hi)
        return text.left(text.size() - 1);
    QString out;
    for (const QChar c : text)
        if ((c >= u'0' && c <= u'9') || (vol && c == u'-'))
            out += c;
    return out;
}

void QVOptProfitAnalyzeModel::commitText(Field field, const QString& text)
{
    if (field == Field::Date)
        return;
    QString t = text;
    if (field == Field::PriceRange && t.contains(kPlusMinus))
        t.remove(0, 1);
    // The limits are enforced here, on leaving the field: a range typed as 3 is stored as 5.
    const qint64 v = qv::textLongLongValue(t);
    if (field == Field::PriceRange)
        m_param.priceChangeRate = std::clamp<qint64>(v, kPriceRangeMin, kPriceRangeMax);
    else
        m_param.volChangeValue = std::clamp<qint64>(v, kVolChangeMin, kVolChangeMax);
    inputsChanged();
    conditionsChanged();
}

// A number field's button goes off at its limit; the date needs both the general switch and its
// own flag.
bool QVOptProfitAnalyzeModel::minusEnabled(Field field) const
{
    switch (field) {
    case Field::Volatility: return m_param.volChangeValue > kVolChangeMin;
    case Field::PriceRange: return m_param.priceChangeRate > kPriceRangeMin;
    case Field::Date: return m_dateEnabled && m_dateMinusEnabled;
    }
    return false;
}

bool QVOptProfitAnalyzeModel::plusEnabled(Field field) const
{
    switch (field) {
    case Field::Volatility: return m_param.volChangeValue < kVolChangeMax;
    case Field::PriceRange: return m_param.priceChangeRate < kPriceRangeMax;
    case Field::Date: return m_dateEnabled && m_datePlusEnabled;
    }
    return false;
}

QString QVOptProfitAnalyzeModel::volText(qint64 value)
{
    return QStringLiteral("%1%").arg(value);
}

QString QVOptProfitAnalyzeModel::priceRangeText(qint64 value)
{
    return kPlusMinus + QStringLiteral("%1%").arg(value);
}

QString QVOptProfitAnalyzeModel::dateText(const QDate& date)
{
    return date.isValid() ? date.toString(QStringLiteral("yy/MM/dd")) : QStringLiteral("--");
}

QString QVOptProfitAnalyzeModel::text(Field field) const
{
    switch (field) {
    case Field::Volatility: return volText(m_param.volChangeValue);
    case Field::PriceRange: return priceRangeText(m_param.priceChangeRate);
    // An expired position has its date input disabled but still shows the date, because its expiry
    // is known.
    case Field::Date: return m_dateEnabled || m_expireDate.isValid() ? dateText(m_currentSelDate) : QStringLiteral("--");
    }
    return {};
}
