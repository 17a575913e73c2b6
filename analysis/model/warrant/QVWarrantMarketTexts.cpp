/*
 * Converts the decimal texts of trading days into the amounts, shares, ratios and tooltip rows a
 * market page shows. Texts become numbers through number, and amounts and shares are then
 * formatted by a few shared helpers, with dashes or "0:0" where no sensible figure exists. The
 * line indexes 0 to 5 tie together values, titles, colours and hidden lists, so their order must
 * stay the same everywhere. Apart from the refresh counter, everything works on its arguments
 * alone.
 */
#include "analysis/model/warrant/QVWarrantMarketTexts.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"

#include <QtGlobal>

#include <cmath>

namespace QVWarrantMarketTexts {

namespace {

// `number` counted in the unit (of `unitSize`; none for a null unit).
QString withUnit(double v, double number, double unitSize, const char* unit, int decimals)
{
    // Callers pass a magnitude in number; v serves only for its sign, which goes in front of the
    // finished text.
    const QString body = qv::units::figureText(number, unitSize, unit, decimals);
    return v < 0 ? QStringLiteral("-") + body : body;
}

// Rounds half away from zero, as the ratio texts do on each side separately.
long long roundAway(double x) { return std::llround(x); }

QString fieldOf(const Day& d, int line)
{
    // Even indexes hold the first side of a pair and the next odd index its counterpart, which
    // shareTipRows relies on. An unknown index gives an empty text and so counts as 0.
    switch (line) {
    case 0: return d.lpTurnover;
    case 1: return d.spTurnover;
    case 2: return d.callTurnover;
    case 3: return d.putTurnover;
    case 4: return d.bullTurnover;
    case 5: return d.bearTurnover;
    default: return {};
    }
}

} // namespace

double number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString amountText(double v, int decimals)
{
    double a = std::fabs(v);
    const char* unit = nullptr;
    double size = 1.0;
    double n = a;
    if (a >= 10000.0) {
        n = a / 10000.0;
        unit = "万";
        size = 1e4;
    }
    // This limit is exclusive, unlike the one above: exactly 100,000,000 stays 10000 万, and
    // 150,000,000 becomes 1.5 亿.
    if (a > 100000000.0) {
        n = a / 100000000.0;
        unit = "亿";
        size = 1e8;
    }
    return withUnit(v, n, size, unit, decimals);
}

QString tipAmountText(double v, int decimals)
{
    const double a = std::fabs(v);
    double n = a;
    const char* unit = nullptr;
    double size = 1.0;
    if (a >= 10000.0) {
        n = a / 10000.0;
        unit = "万";
        size = 1e4;
    }
    if (std::trunc(v) >= 10000001.0) {
        // v is positive whenever this branch runs, so dividing it directly still gives a
        // magnitude. The whole part decides: 10,000,000 stays 1000 万, and 千万 starts one above it.
        n = v / 10000000.0;
        unit = "千万";
        size = 1e7;
    }
    if (a > 100000000.0) {
        n = a / 100000000.0;
        unit = "亿";
        size = 1e8;
    }
    return withUnit(v, n, size, unit, decimals);
}

QString dateText(const QString& tradeDate)
{
    if (tradeDate.isEmpty())
        return QStringLiteral("----/--/--");
    // Works on a copy because QString::replace changes the string in place.
    QString t = tradeDate;
    return t.replace(QLatin1Char('-'), QLatin1Char('/'));
}

QString tipShareText(double value, double base)
{
    const QString share = base != 0.0 ? QString::number(value / base * 100.0, 'f', 2) + QStringLiteral("%")
                                      : QStringLiteral("--");
    return tipAmountText(value) + QStringLiteral("(") + share + QStringLiteral(")");
}

QString ratioText(double first, double second, bool shareOfSecond)
{
    const double sum = first + second;
    // Besides a zero pair this catches a sum that is not finite, for which no share could be
    // computed.
    if (sum == 0.0 || !std::isfinite(sum))
        return QStringLiteral("0:0");
    long long a, b;
    if (shareOfSecond) {
        // Both sides are rounded on their own, so exact halves both go up: 1 and 7 give 12.5 and
        // 87.5, shown as "13:88". Which side is computed first matters only for floating-point
        // error close to such halves.
        const double q = second / sum * 100.0;
        a = roundAway(100.0 - q);
        b = roundAway(q);
    } else {
        const double p = first / sum * 100.0;
        a = roundAway(p);
        b = roundAway(100.0 - p);
    }
    return QStringLiteral("%1:%2").arg(a).arg(b);
}

QString updateTimePlaceholder() { return QVLocalizedString("更新时间") + QStringLiteral(": ----/--/-- --:--"); }

std::optional<QString> updateTimeTitle(const QString& updateTime)
{
    if (updateTime.isEmpty())
        return std::nullopt;
    QString t = updateTime;
    return QVLocalizedString("更新时间") + QStringLiteral(": ") + t.replace(QLatin1Char('-'), QLatin1Char('/'));
}

TurnoverTip turnoverTip(const Day& day)
{
    TurnoverTip tip;
    tip.date = dateText(day.tradeDate);
    const double w = number(day.warrantTurnover), c = number(day.cbbcTurnover), o = number(day.otherTurnover);
    // The shares refer to the sum of the three parts, not to the day's market turnover, so amounts
    // of 10, 10 and 80 read 10.00%, 10.00% and 80.00%.
    const double total = w + c + o;
    if (total > 0.0) {
        QStringList values;
        // Only an absent text shows dashes; a sent "0" is formatted as an amount with a share of
        // 0.00%. Both add nothing to the total.
        for (const auto& [field, v] : {std::pair{day.warrantTurnover, w}, {day.cbbcTurnover, c}, {day.otherTurnover, o}})
            values << (field.isEmpty() ? QStringLiteral("------(----)") : tipShareText(v, total));
        tip.values = values;
    }
    return tip;
}

QStringList lineTitles()
{
    return {QVLocalizedString("好仓"), QVLocalizedString("淡仓"), QVLocalizedString("认购"), QVLocalizedString("认沽"), QVLocalizedString("牛证"), QVLocalizedString("熊证")};
}

QStringList lineColours()
{
    return {QStringLiteral("#60B4F9"), QStringLiteral("#6B75E8"), QStringLiteral("#FF9626"),
            QStringLiteral("#FF454B"), QStringLiteral("#3FBA13"), QStringLiteral("#AB2FE0")};
}

double lineValue(const Day& day, int line) { return number(fieldOf(day, line)); }

double lineShare(const Day& day, int line)
{
    const double m = number(day.marketTurnover);
    // There is no fallback to the sum of the lines here, unlike in QVRecMonMarketChart::setDays.
    return m > 0.0 ? lineValue(day, line) / m * 100.0 : 0.0;
}

QList<TipRow> shareTipRows(const Day& day, const QList<int>& hidden)
{
    // The tables hold source texts only; the translation is looked up when the rows are built, so
    // it is not frozen at the first call.
    static const char* const titles[6] = {QT_TRID_NOOP("好仓成交额"), QT_TRID_NOOP("淡仓成交额"), QT_TRID_NOOP("认购成交额"),
                                          QT_TRID_NOOP("认沽成交额"), QT_TRID_NOOP("牛证成交额"), QT_TRID_NOOP("熊证成交额")};
    static const char* const ratioTitles[3] = {QT_TRID_NOOP("好/淡比例"), QT_TRID_NOOP("购/沽比例"), QT_TRID_NOOP("牛/熊比例")};
    const QStringList colours = lineColours();
    const double base = number(day.marketTurnover);
    QList<TipRow> rows;
    for (int pair = 0; pair < 3; ++pair) {
        const int a = pair * 2, b = a + 1;
        const bool firstOn = !hidden.contains(a), secondOn = !hidden.contains(b);
        if (firstOn)
            rows.append({QVLocalizedString(titles[a]), tipShareText(lineValue(day, a), base), colours[a]});
        if (secondOn) {
            rows.append({QVLocalizedString(titles[b]), tipShareText(lineValue(day, b), base), colours[b]});
            if (firstOn)
                rows.append({QVLocalizedString(ratioTitles[pair]), ratioText(lineValue(day, a), lineValue(day, b), pair == 2), {}});
        }
    }
    return rows;
}

// The number of rows depends on the hidden list and not on the figures, so an empty day is enough
// to count them. With nothing hidden the height is 30 + 17 * 9 = 183.
int shareTipHeight(const QList<int>& hidden) { return 30 + 17 * int(shareTipRows(Day{}, hidden).size()); }

TodayShares todayShares(double warrant, double cbbc, double stock, double market)
{
    TodayShares s;
    // One missing amount invalidates the whole result; percents then stays empty, so a caller must
    // check valid before using it.
    if (warrant <= 0.0 || cbbc <= 0.0 || stock <= 0.0 || market <= 0.0) {
        s.rowTexts = QStringList(3, QStringLiteral("---(------)"));
        return s;
    }
    // Single precision, as the figures are published; the stock share is the rest of the two
    // rounded shares so that the three add up to 100.00%.
    const float m = float(market);
    const QString w = QString::asprintf("%.2f", double(float(warrant) / m * 100.0f));
    const QString c = QString::asprintf("%.2f", double(float(cbbc) / m * 100.0f));
    const QString o = QString::asprintf("%.2f", 100.0 - w.toDouble() - c.toDouble());
    s.valid = true;
    s.percents = {w + QStringLiteral("%"), c + QStringLiteral("%"), o + QStringLiteral("%")};
    // The stock amount appears only in its row text; its share is the remainder, so it need not
    // equal stock / market. With 101, 80.8 and a market of 1000 the shares are 10.10%, 8.08% and
    // 81.82%.
    const double values[3] = {warrant, cbbc, stock};
    for (int i = 0; i < 3; ++i)
        s.rowTexts << amountText(values[i]) + QStringLiteral("(") + s.percents[i] + QStringLiteral(")");
    return s;
}

QString pieCombinedText(const QStringList& percents)
{
    if (percents.isEmpty())
        return QStringLiteral("--");
    // Expects the stock share as the last entry and shows its complement: "81.82%" gives 18.18%.
    // The percent sign has to go first, because number would read the text as 0 with it.
    return QString::asprintf("%.2f%%", 100.0 - number(QString(percents.last()).remove(QLatin1Char('%'))));
}

QString statisticText(const QString& value)
{
    return value.isEmpty() ? QStringLiteral("----") : value + QStringLiteral("%");
}

QStringList topListDayTitles(const QList<QStringList>& tradeDatesOfUnderlyings)
{
    for (const QStringList& dates : tradeDatesOfUnderlyings) {
        // An underlying with fewer or more than five dates cannot label the columns, so the next
        // one is tried. A usable date such as "2024-05-17" becomes "05-17".
        if (dates.size() != 5)
            continue;
        // A date too short to hold a month and a day gives no title, so this underlying
        // cannot name the five days.
        QStringList titles;
        for (const QString& d : dates)
            if (d.size() >= 5)
                titles << d.mid(5);
        if (titles.size() == 5)
            return titles;
    }
    return {};
}

QString codeWithoutMarket(const QString& code)
{
    // The cut of 3 characters below fits because each listed suffix is that long. At most one
    // suffix is removed, and a code without one comes back unchanged.
    for (const char* suffix : {".HK", ".hk", ".SH", ".SZ"})
        if (code.endsWith(QLatin1String(suffix)))
            return code.left(code.size() - 3);
    return code;
}

QStringList topListDayCell(const std::optional<Day>& day, bool cbbc)
{
    const QStringList none{QStringLiteral("----"), QStringLiteral("----"), QStringLiteral("--:--")};
    if (!day)
        return none;
    const double t = number(cbbc ? day->marketCbbcTurnover : day->marketWarrantTurnover);
    // A missing or unreadable total also reads 0, so this covers absent data as well as the
    // division by zero below.
    if (t == 0.0)
        return none;
    const double x = number(cbbc ? day->bullTurnover : day->callTurnover);
    const double y = number(cbbc ? day->bearTurnover : day->putTurnover);
    // The first two texts are shares of the market-wide total, while the ratio compares the two
    // kinds with each other: 30 and 10 out of 400 give "7.50%", "2.50%" and "75:25".
    return {QString::asprintf("%.2f%%", x / t * 100.0), QString::asprintf("%.2f%%", y / t * 100.0), ratioText(x, y)};
}

RefreshCounter::Tick RefreshCounter::next(bool timerTick)
{
    const int n = m_count + 1;
    const bool minute = n % 60 == 0;
    // The count returns to 0 on the 60th step and on a forced refresh. After 30 ticks and a forced
    // refresh, the next minute tick is therefore a full 60 timer ticks away.
    m_count = (timerTick && !minute) ? n : 0;
    return {timerTick, minute};
}

} // namespace QVWarrantMarketTexts
