/*
 * Turns a preset choice into the text of the quantity field. base() picks the maximum to start
 * from; fill() and oddLotFill() take it as text and derive a quantity from row 0 to 3 or from the
 * user's own entry in the list. fillTradeNumberStyle() decides by the ticket's state flags whether
 * an automatic fill runs at all, and consumes one-time flags as it goes. An empty optional leaves
 * the field alone, while an empty string clears it.
 */
#include "trade/model/quantity/QVQuantityFill.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "models/trade/rules/QVDealCommon.h"

#include <cmath>

namespace {

QString grouped(qint64 q)
{
    return QVDealCommon::thousandsFromString(QString::number(q), false);
}

// Rounds down: 1250 in lots of 500 gives 1000. A lot of zero or less returns the quantity
// unchanged, which also keeps the division defined.
qint64 downToLots(qint64 q, qint64 lot)
{
    return lot > 0 ? q / lot * lot : q;
}

} // namespace

QString QVQuantityFill::base(const Ticket& t, bool margin, bool buy)
{
    if (!buy)
        return t.maxSellNum;
    return margin ? t.maxBuyNum : QString::number(t.buyNum);
}

// Needs both the suffix and a slash; the one-character suffix is cut off before the split. A
// denominator of 0 is passed on, so callers test it before dividing.
std::optional<std::pair<qint64, qint64>> QVQuantityFill::fraction(const QString& entry)
{
    if (!entry.endsWith(QStringLiteral("仓")) && !entry.endsWith(QStringLiteral("倉")))
        return std::nullopt;
    const QString body = entry.left(entry.size() - 1);
    const qsizetype slash = body.indexOf(u'/');
    if (slash < 0)
        return std::nullopt;
    return std::make_pair(qv::textLongLongValue(body.left(slash)), qv::textLongLongValue(body.mid(slash + 1)));
}

QString QVQuantityFill::fillAll(const QString& s)
{
    const qint64 v = CommonTools::convertNumber(s);
    return grouped(v < 0 ? -v : v);
}

std::optional<QString> QVQuantityFill::fill(const Ticket& t, const QStringList& data, const QString& s, int k)
{
    if (!t.hasCode)
        return std::nullopt;
    const double v = double(CommonTools::convertNumber(s));
    const qint64 L = t.lot;
    // Without a lot size nothing can be rounded, so the field is emptied rather than left as it
    // was.
    if (L == 0)
        return QString();
    double q = 0;
    if (k >= 0 && k <= 3) {
        // The system rows: one lot, all, half, a third (parts in whole lots).
        q = CommonTools::screenSystemPositions(v, k, L).toDouble();
    } else {
        if (k < 0 || k >= data.size())
            return std::nullopt;
        const QString e = data.at(k);
        if (const auto f = fraction(e)) {
            if (f->second == 0)
                return std::nullopt;
            q = double(f->first) * v / double(f->second);
            // Whole lots matter only above one lot: a third of 2300 is 766.67, which becomes 500
            // with a lot of 500. A base of one lot or less skips this and ends at the one-lot
            // minimum below.
            if (double(L) < v)
                q = std::floor(q / double(L)) * double(L);
        } else {
            QString digits = e;
            if (digits.endsWith(u'股'))
                digits.chop(1);
            const qint64 n = qv::textLongLongValue(QVDealCommon::stringFromThousands(digits));
            // An own share number counts as at least one lot and is cut to whole lots before the
            // side's maximum caps it.
            q = n <= L ? double(L) : double(downToLots(n, L));
            const double cap = qv::textDoubleValue(QVDealCommon::stringFromThousands(t.isBuy ? t.maxBuyNum : t.maxSellNum));
            q = std::min(q, cap);
        }
    }
    qint64 result = qint64(std::llround(q));
    // One lot is the least result, even under a smaller maximum. Above that the cap may have left
    // odd shares: 500 capped at 250 with a lot of 100 stays 250 for trade type 1 and becomes 200
    // elsewhere.
    if (result <= L)
        result = L;
    else if (t.tradeType != 1)
        result = downToLots(result, L);
    if (t.entrustType == 7)
        return QString();
    return grouped(result);
}

std::optional<QString> QVQuantityFill::oddLotFill(const Ticket& t, const QStringList& data, const QString& s, int k)
{
    if (!t.hasCode)
        return std::nullopt;
    const qint64 n = qv::textLongLongValue(QVDealCommon::stringFromThousands(s));
    qint64 q = 0;
    if (k >= 0 && k <= 3) {
        q = k == 0 ? 1 : k == 1 ? n : k == 2 ? n / 2 : n / 3;
    } else {
        if (k < 0 || k >= data.size())
            return std::nullopt;
        if (const auto f = fraction(data.at(k))) {
            if (f->second == 0)
                return std::nullopt;
            // Multiplying first keeps precision in integer arithmetic: 2/5 of 9 is 18 / 5 = 3,
            // whereas 9 / 5 * 2 would give 2.
            q = n * f->first / f->second;
        } else {
            const qint64 cap = qv::textLongLongValue(QVDealCommon::stringFromThousands(t.isBuy ? t.maxBuyNum : t.maxSellNum));
            q = std::min(n, cap);
        }
    }
    return grouped(q);
}

QVQuantityFill::Action QVQuantityFill::fillTradeNumberStyle(State& state, const Ticket& t, const QStringList& data,
                                                            const QString& s, int k)
{
    Action a;
    // Without the automatic refill the order-book quantity keeps its one pass for the next
    // automatic fill (a direction change turns the refill on again).
    if (!state.autoRefNum) {
        a.recomputeAmount = true;
        return a;
    }
    // The flag is used up here and the quantity stays; only the amount is computed again. A
    // pending whole-quantity request is not touched and waits for the next call.
    if (state.isLevClick) {
        state.isLevClick = false;
        a.recomputeAmount = true;
        return a;
    }
    if (!t.hasCode)
        return a;
    // While the lot is 0 the request stays set and fill() below empties the field, so a later call
    // can still serve it.
    if (state.isAllTrade && t.lot != 0) {
        state.isAllTrade = false;
        state.autoRefNum = false;
        a.setsField = true;
        a.text = fillAll(s);
        a.recomputeAmount = true;
        return a;
    }
    const auto text = fill(t, data, s, k);
    if (!text)
        return a;
    a.setsField = true;
    a.text = *text;
    a.recomputeAmount = true;
    return a;
}

std::optional<QStringList> QVQuantityFill::positionsEventParams(const QString& event, int row, int tradeType,
                                                                const QStringList& data, int selectRow,
                                                                const QString& customerNo)
{
    static const char* const markets[] = {"HK", "CN", "US", "HK"};
    const QString market = tradeType >= 0 && tradeType <= 3 ? QString::fromLatin1(markets[tradeType]) : QString();
    if (event != u"Trade_Position_locking")
        return QStringList{market, customerNo};
    // Row 0 never reports a lock, since the selected row must be at least 1.
    if (selectRow < 1 || selectRow != row || row >= data.size())
        return std::nullopt;
    QString preset;
    if (row > 4) {
        preset = QVLocalizedString("自定义");
    } else {
        preset = data.at(row);
        // Only texts of four or more characters lose the suffix, so "1/2仓" is reported as "1/2"
        // and a two-character entry stays whole.
        if (preset.size() >= 4)
            preset.remove(QStringLiteral("仓"));
    }
    return QStringList{market, preset, customerNo};
}
