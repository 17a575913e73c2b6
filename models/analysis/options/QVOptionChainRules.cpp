/*
 * These rules decide which strike rows of an expiry are shown, which one is preselected and which
 * codes a row stands for. They all rest on isPriceIn, which compares a leg's strike with the last
 * price. strikeWindow filters first and counts afterwards, so the count applies to the rows that
 * remain. The window logic relies on rising strikes. No state is kept here, but reading a row's
 * leg can create an empty one in that row.
 */
#include "models/analysis/options/QVOptionChainRules.h"

namespace QVOptionChainRules {

namespace {

// Text that is not a number counts as 0, so without a readable last price a call struck at 100 is
// out of the money and the put is in.
float chainPriceOf(const QString& text)
{
    bool ok = false;
    const float v = text.toFloat(&ok);
    return ok ? v : 0.0f;
}

QString legCode(const std::shared_ptr<QVOptionsModel>& leg)
{
    return leg && leg->stockModel ? leg->stockModel->securityCode() : QString();
}

} // namespace

// At a strike equal to the last price the call is in and the put is out, so a strike never has
// both legs in. A leg without a stock model is judged as a put with strike 0.
bool isPriceIn(const QVOptionsModel& leg, const QString& lastPrice)
{
    const float last = chainPriceOf(lastPrice);
    const float strike = leg.stockModel ? chainPriceOf(leg.stockModel->strikePrice()) : 0.0f;
    if (leg.stockModel && leg.stockModel->isCall())
        return last >= strike;
    return strike > last;
}

// Finds the first row whose call differs in moneyness from the row before. With strikes 95, 100,
// 105 and a last price of 102 the calls are in, in, out, giving 2. Fewer than two rows, or all
// calls on one side, give kNotFound.
qint64 separateIndex(const Rows& rows, const QString& lastPrice)
{
    for (qsizetype i = 1; i < rows.size(); ++i)
        if (isPriceIn(*rows[i]->callModel(), lastPrice) != isPriceIn(*rows[i - 1]->callModel(), lastPrice))
            return i;
    return kNotFound;
}

Rows filterPriceInOrOut(const Rows& rows, const Conditions& c)
{
    if (!c.oneSideOneMoneyness())
        return rows;
    Rows out;
    for (const auto& row : rows) {
        const auto& leg = c.callOrPutType == 2 ? row->putModel() : row->callModel();
        // A strike without a listed leg on the chosen side would otherwise appear as an empty row.
        if (legCode(leg).isEmpty())
            continue;
        if (isPriceIn(*leg, c.lastPrice) == (c.priceType == 1))
            out << row;
    }
    return out;
}

Rows strikeWindow(const Rows& rows, const Conditions& c)
{
    if (rows.isEmpty())
        return rows;
    const Rows f = filterPriceInOrOut(rows, c);
    if (c.listType == 0 || !c.countModel || c.countModel->countId == QVOptionsStrikeCountModel::kStrikeCountIdAll)
        return f;
    // The count is held between 0 and the number of rows: 8 wanted of 5 gives 5, and a negative
    // count gives 0.
    const qsizetype n = c.countModel->count < f.size() ? qsizetype(std::max<qint64>(0, c.countModel->count)) : f.size();
    if (c.oneSideOneMoneyness()) {
        // In-the-money calls and out-of-the-money puts are the low strikes, so the rows nearest
        // the price are at the end; for the other two combinations they are at the start.
        const bool lastRows = (c.callOrPutType == 1 && c.priceType == 1) || (c.callOrPutType == 2 && c.priceType == 2);
        return lastRows ? f.mid(f.size() - n, n) : f.mid(0, n);
    }
    const qint64 s = separateIndex(f, c.lastPrice);
    if (s == kNotFound) {
        if (!f.isEmpty() && isPriceIn(*f.first()->callModel(), c.lastPrice)) {
            Rows out;
            for (qsizetype i = f.size() - 1; i >= f.size() - n; --i)
                out << f[i];
            return out;
        }
        return f.mid(0, n);
    }
    // The window puts h rows before the split and the rest from it on, then shifts to stay inside
    // the list. With 10 rows and n = 4, a split at 5 shows rows 3 to 6, a split at 9 shows 6 to 9,
    // and a split at 1 shows 0 to 3.
    const qint64 h = n / 2;
    qint64 start = s - h;
    if (s < h)
        start = 0;
    else if (f.size() - s < n - h)
        start = f.size() - n;
    return f.mid(start, n);
}

bool isCellNeedShowText(const QVOptionsModel& leg, const Conditions& c)
{
    if (c.priceType == 1)
        return isPriceIn(leg, c.lastPrice);
    if (c.priceType == 2)
        return !isPriceIn(leg, c.lastPrice);
    return true;
}

std::optional<qint64> defaultSelectRow(const Rows& shown, const Conditions& c)
{
    qint64 row = kNotFound;
    // For an empty list this is -1, and row 0 fails the range check as well, so nothing is
    // selected.
    const qint64 last = shown.size() - 1;
    if (c.callOrPutType == 1 && c.priceType == 1)
        row = last;
    else if (c.callOrPutType == 1 && c.priceType == 2)
        row = 0;
    else if (c.callOrPutType == 2 && c.priceType == 1)
        row = 0;
    else if (c.callOrPutType == 2 && c.priceType == 2)
        row = last;
    else
        row = separateIndex(shown, c.lastPrice);
    if (row < 0 || row >= shown.size())
        return std::nullopt;
    return row;
}

std::shared_ptr<QVOptionsModel> selectedLegOf(QVOptionsTModel& row, const Conditions& c)
{
    // Any type other than 2 selects the call, including when both sides are shown.
    return c.callOrPutType == 2 ? row.putModel() : row.callModel();
}

QString detailCodesOfRow(QVOptionsTModel& row, const Conditions& c)
{
    if (c.callOrPutType == 1)
        return legCode(row.callModel());
    if (c.callOrPutType == 2)
        return legCode(row.putModel());
    // The call alone decides, and the put is taken as its opposite. At strike 100 and last price
    // 105, priceType 1 gives the call's code and priceType 2 the put's.
    const bool callIn = isPriceIn(*row.callModel(), c.lastPrice);
    if (c.priceType == 1)
        return callIn ? legCode(row.callModel()) : legCode(row.putModel());
    if (c.priceType == 2)
        return callIn ? legCode(row.putModel()) : legCode(row.callModel());
    // The call's code comes first, and the comma stays even when a leg has no code.
    return QStringLiteral("%1,%2").arg(legCode(row.callModel()), legCode(row.putModel()));
}

} // namespace QVOptionChainRules
