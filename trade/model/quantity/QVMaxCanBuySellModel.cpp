/*
 * Setters keep the maxima they are given and write them into a fixed array of rows, which the
 * panel reads through rows(). Three sources feed it: the long/short answer in m_vo, the futures
 * answer in m_sp, and three quantity texts for the remaining accounts. Row layout depends on
 * tradeType, showType, isBuy and isMargin at the moment of the call, so these inputs have to be
 * set before the data. After a change of side, changeBuySellDire() lays the rows out again from
 * what was kept.
 */
#include "trade/model/quantity/QVMaxCanBuySellModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"

#include <cstdlib>

namespace {

// The literals serve as translation ids: QT_TRID_NOOP only marks them, and the lookup happens when
// a row is filled, so a new language applies from the next redraw.
constexpr const char* kCashBuyTip = QT_TRID_NOOP("现金最大可买数量");
constexpr const char* kSellTip = QT_TRID_NOOP("最大可卖数量,你的持仓数量");
constexpr const char* kMarginTip = QT_TRID_NOOP("最大可买数量,包括现金可买和融资可买");
constexpr const char* kCloseTip = QT_TRID_NOOP("卖空待买回数量");
constexpr const char* kShortTip = QT_TRID_NOOP("融券最大可卖空数量(需清仓后才可沽空)");

QString maxQtyString(const std::string& v)
{
    return QString::fromStdString(v);
}

QString absText(qint64 v)
{
    return QString::number(v < 0 ? -v : v);
}

} // namespace

void QVMaxCanBuySellModel::resetRows()
{
    for (Row& r : m_rows)
        r = Row{};
}

// Overwrites every field of the row, so nothing of an earlier layout remains in it. The row must
// be below kRows; it is not checked.
void QVMaxCanBuySellModel::show(int row, const char* title, const char* tip, const QString& value, Tone tone)
{
    Row& r = m_rows[row];
    r.visible = true;
    r.title = QVLocalizedString(title);
    r.titleTip = tip ? QVLocalizedString(tip) : QString();
    r.value = value;
    r.tone = tone;
}

void QVMaxCanBuySellModel::initScreenData()
{
    resetRows();
    setViewTitIsHidden();
}

// Sets titles, tips, tones and visibility but leaves the values in place. Callers that need empty
// values go through initScreenData(), which resets the rows first.
void QVMaxCanBuySellModel::setViewTitIsHidden()
{
    auto title = [this](int row, const char* t, const char* tip, Tone tone) {
        Row& r = m_rows[row];
        r.visible = true;
        r.title = QVLocalizedString(t);
        r.titleTip = tip ? QVLocalizedString(tip) : QString();
        r.tone = tone;
    };
    // Hiding all rows first means a layout with fewer rows does not leave old ones on screen.
    for (Row& r : m_rows)
        r.visible = false;
    if (tradeType == 3) {
        title(0, QT_TRID_NOOP("可买"), nullptr, Tone::Buy);
        title(1, QT_TRID_NOOP("可卖"), nullptr, Tone::Sell);
        m_rows[1].visible = showType != 2;
        return;
    }
    if (showType != 0) {
        title(0, QT_TRID_NOOP("可买"), kCashBuyTip, Tone::Buy);
        title(1, QT_TRID_NOOP("可卖"), kSellTip, Tone::Sell);
        if (isMargin)
            title(2, QT_TRID_NOOP("融资"), kMarginTip, Tone::Buy);
    } else if (isBuy) {
        title(0, QT_TRID_NOOP("可买"), kCashBuyTip, Tone::Buy);
        if (isMargin)
            title(1, QT_TRID_NOOP("融资"), kMarginTip, Tone::Buy);
    } else {
        title(0, QT_TRID_NOOP("可卖"), kSellTip, Tone::Sell);
    }
}

// Only the kept data is dropped; the rows stay as they are until a redraw.
void QVMaxCanBuySellModel::clearData()
{
    m_vo.reset();
    m_queryCanBuy.clear();
    m_queryCanSell.clear();
    m_maginCanBuy.clear();
    m_sp.reset();
}

void QVMaxCanBuySellModel::changeBuySellDire()
{
    // While the account is locked and no long/short answer is kept, the rows are left untouched.
    if (!accountUnlocked && !m_vo)
        return;
    if (tradeType == 3) {
        // The pointer refers to m_sp itself, so the setter assigns the message to itself, which
        // protobuf messages allow.
        setSpBuySellAmountModel(m_sp ? &*m_sp : nullptr);
        return;
    }
    if (isShortTrade) {
        if (m_vo)
            accordingToStateDisplayData();
        else
            initScreenData();
        return;
    }
    // Values are cleared before the kept texts go in, because a row can change its meaning with
    // the side: row 0 is the buy maximum for a buy and the sell maximum for a sale.
    initScreenData();
    auto value = [this](int row, const QString& v) { m_rows[row].value = v; };
    if (showType != 0) {
        value(0, m_queryCanBuy);
        value(1, m_queryCanSell);
        if (isMargin)
            value(2, m_maginCanBuy);
    } else if (isBuy) {
        value(0, m_queryCanBuy);
        if (isMargin)
            value(1, m_maginCanBuy);
    } else {
        value(0, m_queryCanSell);
    }
}

void QVMaxCanBuySellModel::setMaxAvailableAssetVo(const MaxAvailableAssetVo* vo)
{
    // Null forgets the answer but does not redraw.
    if (!vo) {
        m_vo.reset();
        return;
    }
    m_vo = *vo;
    // The answer's status is mapped to the model's numbering: 0 becomes 2 (no position), 1 becomes
    // 0 (long), and other values become 1 (short).
    stockShortType = vo->positionstatus() == 0 ? 2 : vo->positionstatus() == 1 ? 0 : 1;
    accordingToStateDisplayData();
}

void QVMaxCanBuySellModel::accordingToStateDisplayData()
{
    resetRows();
    const MaxAvailableAssetVo vo = m_vo.value_or(MaxAvailableAssetVo{});
    const QString shortClose = maxQtyString(vo.shortcloseavailable()), shortOpen = maxQtyString(vo.shortopenavailable());
    const QString cash = maxQtyString(vo.cashavailabletoopen()), longOpen = maxQtyString(vo.longopenavailable());
    const QString longClose = maxQtyString(vo.longcloseavailable());
    const bool isShort = stockShortType == 1;
    if (showType == 0) {
        // With a short position, buying closes it and selling adds to it, so one row is enough for
        // each side.
        if (isShort && isBuy) {
            show(0, QT_TRID_NOOP("平仓"), kCloseTip, shortClose, Tone::Buy);
        } else if (isShort) {
            show(0, QT_TRID_NOOP("沽空"), kShortTip, shortOpen, Tone::Sell);
        } else if (isBuy) {
            show(0, QT_TRID_NOOP("可买"), kCashBuyTip, cash, Tone::Buy);
            show(1, QT_TRID_NOOP("融资"), kMarginTip, longOpen, Tone::Buy);
        } else {
            // Without a short position a sale has two limits: what can be closed from the holding
            // and what can be sold short.
            show(0, QT_TRID_NOOP("可卖"), kSellTip, longClose, Tone::Sell);
            show(1, QT_TRID_NOOP("沽空"), kShortTip, shortOpen, Tone::Sell);
        }
        return;
    }
    if (isShort) {
        show(0, QT_TRID_NOOP("平仓"), kCloseTip, shortClose, Tone::Buy);
        show(1, QT_TRID_NOOP("沽空"), kShortTip, shortOpen, Tone::Sell);
        return;
    }
    show(0, QT_TRID_NOOP("可买"), kCashBuyTip, cash, Tone::Buy);
    show(1, QT_TRID_NOOP("可卖"), kSellTip, longClose, Tone::Sell);
    show(2, QT_TRID_NOOP("融资"), kMarginTip, longOpen, Tone::Buy);
    if (isShortTrade)
        show(3, QT_TRID_NOOP("沽空"), kShortTip, shortOpen, Tone::Sell);
}

void QVMaxCanBuySellModel::setQueryCanBuy(const QString& q)
{
    m_queryCanBuy = q;
    if (q.isEmpty())
        return;
    // With one side shown the titles are renewed first, as row 0 may still carry another layout.
    if (showType == 0)
        setViewTitIsHidden();
    m_rows[0].value = q;
    m_rows[0].tone = Tone::Buy;
}

void QVMaxCanBuySellModel::setQueryCanSell(const QString& q)
{
    m_queryCanSell = q;
    if (q.isEmpty())
        return;
    if (showType != 0) {
        // On a margin account the text is only kept; setFoundInfo() or changeBuySellDire() puts it
        // into the row.
        if (!isMargin) {
            m_rows[1].value = q;
            m_rows[1].tone = Tone::Sell;
        }
        return;
    }
    // The reset makes row 0 the sell row only when isBuy is false; the value and tone are written
    // either way, and a later changeBuySellDire() settles the row by side.
    initScreenData();
    m_rows[0].value = q;
    m_rows[0].tone = Tone::Sell;
}

void QVMaxCanBuySellModel::setFoundInfo(const MarginBuyAmountVo* record)
{
    if (!record) {
        m_maginCanBuy.clear();
        m_queryCanBuy.clear();
        m_queryCanSell.clear();
        return;
    }
    setViewTitIsHidden();
    m_maginCanBuy = absText(record->maxbuyamount());
    m_queryCanBuy = absText(record->enablecashbuyamount());
    m_queryCanSell = absText(record->maxsellamount());
    if (showType != 0) {
        m_rows[0].value = m_queryCanBuy;
        m_rows[1].value = m_queryCanSell;
        // Written even without margin; the row then stays hidden, since setViewTitIsHidden() shows
        // it only when isMargin is set.
        m_rows[2].value = m_maginCanBuy;
    } else if (!isBuy) {
        m_rows[0].value = m_queryCanSell;
    } else {
        m_rows[0].value = m_queryCanBuy;
        m_rows[1].value = m_maginCanBuy;
    }
}

void QVMaxCanBuySellModel::setSpBuySellAmountModel(const SpTradeQueryBuySellAmountResponse* answer)
{
    if (answer)
        m_sp = *answer;
    else
        m_sp.reset();
    resetRows();
    setViewTitIsHidden();
    // Without an answer the titles stay visible with empty values.
    if (!answer)
        return;
    const qint64 p = answer->positionamount();
    auto n = [](qint64 v) { return QString::number(v); };
    // The sign of the position picks the maxima. At 3 the rows are buy and sell, at -3 they are
    // close and sell short, and at 0 they are buy and sell short, as there is nothing held to
    // sell.
    if (showType != 2) {
        if (p > 0) {
            show(0, QT_TRID_NOOP("可买"), nullptr, n(answer->maxbuyamount()), Tone::Buy);
            show(1, QT_TRID_NOOP("可卖"), nullptr, n(answer->maxsellamount()), Tone::Sell);
        } else if (p < 0) {
            show(0, QT_TRID_NOOP("平仓"), nullptr, n(answer->maxshortbuyamount()), Tone::Buy);
            show(1, QT_TRID_NOOP("沽空"), nullptr, n(answer->maxshortsellamount()), Tone::Sell);
        } else {
            show(0, QT_TRID_NOOP("可买"), nullptr, n(answer->maxbuyamount()), Tone::Buy);
            show(1, QT_TRID_NOOP("沽空"), nullptr, n(answer->maxshortsellamount()), Tone::Sell);
        }
        return;
    }
    m_rows[1].visible = false;
    const Tone tone = isBuy ? Tone::Buy : Tone::Sell;
    if (p < 0 && isBuy) {
        show(0, QT_TRID_NOOP("平仓"), nullptr, n(answer->maxshortbuyamount()), tone);
    } else if (p < 0) {
        show(0, QT_TRID_NOOP("沽空"), nullptr, n(answer->maxshortsellamount()), tone);
    } else if (isBuy) {
        show(0, QT_TRID_NOOP("可买"), nullptr, n(answer->maxbuyamount()), tone);
    } else {
        show(0, QT_TRID_NOOP("可卖"), nullptr, n(answer->maxsellamount()), tone);
        // This is the one case in which the futures layout for showType 2 shows a second row.
        show(1, QT_TRID_NOOP("沽空"), nullptr, n(answer->maxshortsellamount()), Tone::Sell);
    }
}

QString QVMaxCanBuySellModel::compactText(const QString& raw)
{
    if (raw.trimmed().isEmpty())
        return QStringLiteral("--");
    QString plain = raw;
    plain.remove(u',');
    return CommonTools::convertUnitNumberToString(qv::textLongLongValue(plain));
}

QString QVMaxCanBuySellModel::fullText(const QString& raw)
{
    QString plain = raw;
    plain.remove(u',');
    if (plain.isEmpty() || std::abs(qv::textDoubleValue(plain)) < 100)
        return plain;
    const bool negative = plain.startsWith(u'-');
    if (negative)
        plain.remove(0, 1);
    const qsizetype dot = plain.indexOf(u'.');
    QString whole = dot < 0 ? plain : plain.left(dot);
    const QString fraction = dot < 0 ? QString() : plain.mid(dot);
    // Working from the right keeps the remaining insert positions valid: "1234567" becomes
    // "1234,567" at 4, then "1,234,567" at 1. The sign and the fraction are set aside before, so
    // "-1234567.5" gives "-1,234,567.5".
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, u',');
    return (negative ? QStringLiteral("-") : QString()) + whole + fraction;
}

QString QVMaxCanBuySellModel::clickValue(int row) const
{
    // The range test comes first because the later tests index the array.
    if (row < 0 || row >= kRows || !m_rows[row].visible || m_rows[row].value.trimmed().isEmpty())
        return {};
    QString text = fullText(m_rows[row].value);
    text.remove(u'-');
    return text;
}
