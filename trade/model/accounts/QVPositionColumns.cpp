/*
 * Turns position rows into the columns, texts, colours and order of a positions list. The
 * identifier string ties it together: the catalogue gives its title, the default tables its width,
 * cell() its text and sortRows() its sort field. A saved layout is read by fastWindowLayout,
 * checked by chooseLayout and then fitted to the pane by shareRoom or fitMustShow. Apart from
 * constant tables and lists no state is kept, so each answer depends on the arguments and the
 * shared localisation and number rules.
 */
#include "trade/model/accounts/QVPositionColumns.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "core/common/TextNumber.h"
#include "data/security/QVMarketTool.h"
#include "data/security/SecurityDisplayName.h"
#include "models/trade/rules/DecimalPrice.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/orders/OrderRowRecords.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace qv::positions {

namespace {

struct CatalogueEntry {
    const char* identifier;
    const char* title;
    bool hkd; // the title goes into "%@(HKD)"
};

// Being listed here is what makes an identifier known: without an entry it has no title, and
// chooseLayout then refuses a saved layout that holds it. Two entries may share a title key and
// differ in the HKD mark, as profitLoss and profitLossBaseCcy do. A new entry also needs its
// branch in cell().
const CatalogueEntry kCatalogue[] = {
    {"stockCode", "代码", false},           {"stockName", "名称", false},
    {"currentAmount", "持有数量", false},   {"enableAmount", "可卖数量", false},
    {"incomeBalance", "盈亏", false},       {"incomeRatio", "盈亏比例", false},
    {"costPrice", "成本价", false},         {"lastPrice", "现价", false},
    {"marketValue", "市值", false},         {"positionRatio", "持仓占比", false},
    {"todayIncome", "今日盈亏", false},     {"lastDayQty", "上日持仓", false},
    {"dayLongQty", "今日买入", false},      {"dayShortQty", "今日卖出", false},
    {"dayNetQty", "今日净仓", false},       {"currentQty", "持仓", false},
    {"profitLoss", "未实现盈亏", false},    {"preClosePrice", "昨收", false},
    {"currency", "币种", false},            {"profitLossBaseCcy", "未实现盈亏", true},
    {"closeProfit", "已实现盈亏", false},   {"closeProfitHkd", "已实现盈亏", true},
    {"contractValue", "合约值", false},     {"positionPL", "持仓盈亏", false},
    {"positionPLHKD", "持仓盈亏", true},
};

const CatalogueEntry* entryOf(const QString& identifier)
{
    for (const CatalogueEntry& e : kCatalogue)
        if (identifier == QLatin1String(e.identifier))
            return &e;
    return nullptr;
}

struct DefaultColumn {
    const char* identifier;
    double width;
};

// What a trader reads of a holding comes first: the quantity, the price, the market value and
// the P/L of the day and in all; what a narrow list leaves to the sideways scroll after them.
const DefaultColumn kStockDefaults[] = {
    {"stockCode", 100},     {"stockName", 110},   {"currentAmount", 80}, {"lastPrice", 70},
    {"marketValue", 100},   {"todayIncome", 100}, {"incomeBalance", 90}, {"incomeRatio", 70},
    {"costPrice", 70},      {"enableAmount", 90}, {"positionRatio", 70},
};
// The stock set as lists were first made: a layout saved in this order (every list left untouched
// saved it) takes the order above, each column keeping its saved width.
const char* const kFormerStockOrder[] = {
    "stockCode",  "stockName",   "currentAmount", "enableAmount", "lastPrice",     "costPrice",
    "marketValue", "todayIncome", "incomeBalance", "incomeRatio",  "positionRatio",
};
// "currency" has to stay in this set, since chooseLayout turns down a futures layout without it.
const DefaultColumn kFuturesDefaults[] = {
    {"stockCode", 100},   {"stockName", 110},    {"lastPrice", 70},       {"currentQty", 100},
    {"profitLoss", 90},   {"profitLossBaseCcy", 120}, {"closeProfit", 90}, {"closeProfitHkd", 120},
    {"dayLongQty", 100},  {"dayShortQty", 100},  {"dayNetQty", 100},      {"lastDayQty", 100},
    {"preClosePrice", 70}, {"currency", 70},     {"contractValue", 120},
};

double value(const QString& text)
{
    return qv::textDoubleValue(text);
}

QString plus(const QString& text)
{
    return QStringLiteral("+") + text;
}

QString pair(const QString& a, const QString& b)
{
    return a + QLatin1Char('@') + b;
}

// A futures fill's or cost's price in the contract's decimals (gold's 2020.0, not 2020).
QString contractPrice(const QVPositionModel& row, const QString& price)
{
    return qv::orderrows::futuresPriceText(price, row.stockCode(), row.dataType());
}

bool isOption(const QVPositionModel& row)
{
    return QVDealCommon::checkIsOptionStockWithDataType(row.dataType(), row.securityType());
}

// Q(text, d): the quantity and amount grouping of the rule book.
QString grouping(const QString& text, bool amount)
{
    return QVDealCommon::thousandsFromString(text, amount);
}

QString withContracts(const QString& text, const QVPositionModel& row)
{
    // The text arrives already grouped, so the commas go before it is read as a number: "1,200" is
    // tested as 1200. The grouped text is the one that gets the contracts wording, and a zero
    // quantity stays a bare figure.
    QString plain = text;
    plain.remove(u',');
    if (isOption(row) && qv::textLongLongValue(plain) != 0)
        return qv::units::contractsText(text);
    return text;
}

// A price of the list (the cost, the last price) in its market's one form: three decimals in
// Hong Kong, two for A shares (three for their funds), two for US prices of a dollar or more and
// four under it, grouped by thousands; futures in the contract's decimals (as its orders read).
// An option's code as a trader reads it, from the contract's code ("AAPL270115C185000": "AAPL
// 270115 C 185.00"); its name where the code is of no such form (the name then stands for the code).
QString optionCodeText(const QVPositionModel& row)
{
    const auto parts = QVMarketTool::usOptionCodeParts(row.stockCode());
    if (!parts)
        return row.stockName();
    return QStringLiteral("%1 %2 %3 %4").arg(parts->root, parts->expiry, parts->kind, parts->strike);
}

QString costDigits(const QString& cost, const QVPositionModel& row, int tradeType)
{
    if (tradeType == 3)
        return contractPrice(row, cost);
    // The size test uses the absolute value, so a negative cost gets the decimals of its
    // magnitude. With trade type 2, 185.2 takes two decimals and 0.8567 takes four. With trade
    // type 1, data type 30002 takes three and the others two; the remaining types take three. A
    // text the pattern cannot format is shown as it came.
    const int digits = tradeType == 2 ? (std::abs(value(cost)) >= 1 ? 2 : 4)
                                      : tradeType == 1 ? (row.dataType() == u"30002" ? 3 : 2) : 3;
    return QVDealCommon::changeValuePattern(cost, digits).value_or(cost);
}

} // namespace

bool isMustShow(const QString& identifier, int tradeType)
{
    static const QStringList stock{QStringLiteral("stockCode"),     QStringLiteral("stockName"),
                                   QStringLiteral("currentAmount"), QStringLiteral("lastPrice"),
                                   QStringLiteral("marketValue"),   QStringLiteral("todayIncome"),
                                   QStringLiteral("incomeBalance")};
    static const QStringList futures{QStringLiteral("stockCode"), QStringLiteral("stockName"), QStringLiteral("lastPrice"),
                                     QStringLiteral("currentQty"), QStringLiteral("profitLoss")};
    return (tradeType == 3 ? futures : stock).contains(identifier);
}

QList<double> fitMustShow(double room, const QStringList& identifiers, const QList<double>& widths,
                          const QList<bool>& resizable, int tradeType, const QList<double>& needs,
                          const QList<double>& titles)
{
    QList<double> out = widths;
    // Index of the last must-read column in the list's present order, which the user may have
    // changed. Everything up to it has to fit in the room; columns after it play no part. The
    // bound on out.size() also makes the later out[i] accesses valid, as they stop at this index.
    qsizetype last = -1;
    for (qsizetype i = 0; i < identifiers.size() && i < out.size(); ++i)
        if (isMustShow(identifiers[i], tradeType))
            last = i;
    if (last < 0)
        return out;
    // Takes up to `over` from the code and name columns before the last must-read column, each in
    // proportion to what it has over its floor; answers what is still over.
    auto narrow = [&](double over, auto floorOf) {
        double slack = 0;
        QList<std::pair<qsizetype, double>> givers;
        for (qsizetype i = 0; i <= last; ++i) {
            // A negative floor marks a column that must not give anything. A column already at its
            // floor is skipped too, so each giver has a spare above zero.
            const double floor = floorOf(i);
            if (floor < 0 || !resizable.value(i) || out[i] <= floor)
                continue;
            givers.append({i, out[i] - floor});
            slack += out[i] - floor;
        }
        if (slack <= 0)
            return over;
        const double take = std::min(over, slack);
        double given = 0;
        for (qsizetype k = 0; k < givers.size(); ++k) {
            const auto [i, spare] = givers[k];
            // Shares are rounded down and the last giver takes the remainder, so the parts add up
            // to exactly what is taken. With default stock widths the must-read columns need 650;
            // in a room of 600 the excess is 50. Code has 36 over its floor of 64 and name 30 over
            // 80, so code gives floor(50 * 36 / 66) = 27 and name 23, leaving 73 and 87.
            const double t = k + 1 == givers.size() ? take - given : std::floor(take * spare / slack);
            out[i] -= t;
            given += t;
        }
        return over - take;
    };
    double needed = 0;
    for (qsizetype i = 0; i <= last; ++i)
        needed += out[i];
    // Rounded up, so that even a fraction of a pixel too much counts as a whole one to be taken
    // back.
    double over = std::ceil(needed - room);
    if (over <= 0)
        return out;
    // First down to the usual floors; then, where the figures still do not fit (long English
    // titles), down to what the two titles and the codes need.
    over = narrow(over, [&](qsizetype i) {
        return identifiers[i] == u"stockCode"   ? std::max(kCodeFloor, needs.value(i))
               : identifiers[i] == u"stockName" ? kNameFloor
                                                : -1.0;
    });
    if (over > 0 && !titles.isEmpty()) {
        // Only where that brings the last must-read column into sight: a list that has to scroll
        // to it even so (a narrow pane) keeps its names at the usual floor rather than cut to a
        // few letters for nothing.
        const QList<double> atFloors = out;
        // Continuing with the default widths in a room of 560, the first pass takes 66 of the
        // excess 90 and stops at 64 and 80, with 24 still over. If the code then needs 50 and the
        // name title 60, the spares are 14 and 20: code gives 9 and name 15, ending at 55 and 65,
        // and nothing is left over.
        const double left = narrow(over, [&](qsizetype i) {
            return identifiers[i] == u"stockCode"   ? std::max(needs.value(i), titles.value(i))
                   : identifiers[i] == u"stockName" ? std::max(titles.value(i), kNameLeast)
                                                    : -1.0;
        });
        if (left > 0)
            out = atFloors;
    }
    return out;
}

QList<double> shareRoom(double room, const QList<double>& natural, const QList<double>& full)
{
    double fullSum = 0, naturalSum = 0;
    for (qsizetype i = 0; i < full.size(); ++i) {
        fullSum += full[i];
        naturalSum += natural.value(i);
    }
    if (room >= fullSum)
        return full;
    QList<double> out = natural;
    out.resize(full.size());
    // When the room is below even the natural widths this is negative, the loop does not run and
    // the natural widths are returned unchanged.
    double spare = std::floor(room - naturalSum);
    // Whole pixels, handed out a share at a time until the spare room or the open columns run out.
    while (spare >= 1) {
        // The open columns are counted anew each round, because a column that reached its full
        // width passes its unused share on. Natural widths of 80, 80, 80 with full widths of 100,
        // 150, 150 in a room of 320 leave 80 to spare: the first round adds 20, 26 and 26, the
        // second shares the last 8 as 4 and 4, giving 100, 110 and 110.
        int open = 0;
        for (qsizetype i = 0; i < out.size(); ++i)
            open += out[i] < full[i] ? 1 : 0;
        if (open == 0)
            break;
        // At least one pixel, or the loop would not end once there are fewer spare pixels than
        // open columns. With 2 pixels and 3 open columns, the first two columns get one each.
        const double share = std::max(1.0, std::floor(spare / open));
        for (qsizetype i = 0; i < out.size() && spare >= 1; ++i) {
            const double add = std::min({share, full[i] - out[i], spare});
            if (add <= 0)
                continue;
            out[i] += add;
            spare -= add;
        }
    }
    return out;
}

QString titleKey(const QString& identifier)
{
    const CatalogueEntry* e = entryOf(identifier);
    return e ? QString::fromUtf8(e->title) : QString();
}

QString columnTitle(const QString& identifier)
{
    const CatalogueEntry* e = entryOf(identifier);
    if (!e)
        return {};
    const QString title = QVLocalizedString(e->title);
    return e->hkd ? QStringLiteral("%1(HKD)").arg(title) : title;
}

bool isFuturesList(int tradeType)
{
    return tradeType == 3;
}

QList<Column> defaultColumns(int tradeType)
{
    QList<Column> out;
    // The tables are taken by reference as arrays, so the loop knows their length although the two
    // differ in size.
    auto add = [&out](const auto& table) {
        for (const DefaultColumn& d : table) {
            const QString id = QString::fromLatin1(d.identifier);
            out.append({id, columnTitle(id), d.width});
        }
    };
    if (isFuturesList(tradeType))
        add(kFuturesDefaults);
    else
        add(kStockDefaults);
    return out;
}

QStringList screenListTitArray(const QStringList& identifiers)
{
    QStringList ids = identifiers;
    // Only a leading placeholder is dropped. The result is then one shorter than the input, which
    // chooseLayout sees as a mismatch and answers with the default set.
    if (!ids.isEmpty() && (ids.first().isEmpty() || ids.first() == u"0"))
        ids.removeFirst();
    QStringList titles;
    for (const QString& id : std::as_const(ids))
        if (const QString t = columnTitle(id); !t.isEmpty())
            titles.append(t);
    return titles;
}

QList<Column> chooseLayout(int tradeType, const QStringList& savedIds, const QList<double>& savedWidths)
{
    const QList<Column> defaults = defaultColumns(tradeType);
    if (isFuturesList(tradeType) && !savedIds.contains(QStringLiteral("currency")))
        return defaults;
    // Equal sizes are also what makes defaults.at(i) a valid last resort in savedWidthOf below.
    if (savedIds.isEmpty() || savedIds.size() != defaults.size())
        return defaults;
    // Every identifier must have its title (a column outside the catalogue gives the default set).
    const QStringList titles = screenListTitArray(savedIds);
    if (titles.size() != savedIds.size())
        return defaults;
    // A missing, zero or negative saved width falls back to the default width of the same
    // identifier, and failing that to the default at the same position, for a catalogue column
    // that is not in the default set.
    const auto savedWidthOf = [&](qsizetype i, const QString& id) {
        const double w = i < savedWidths.size() ? savedWidths.at(i) : 0;
        if (w > 0)
            return w;
        for (const Column& d : defaults)
            if (d.identifier == id)
                return d.width;
        return defaults.at(i).width;
    };
    if (!isFuturesList(tradeType)) {
        QStringList former;
        for (const char* id : kFormerStockOrder)
            former << QString::fromLatin1(id);
        if (savedIds == former) {
            // The former default order, never rearranged: the present order, the saved widths.
            QList<Column> out = defaults;
            // Each column looks up its width by where it stood in the saved order: enableAmount
            // saved fourth with 95 becomes the tenth column and stays 95 wide. The lookup relies
            // on kFormerStockOrder and kStockDefaults naming the same identifiers; one found only
            // in the defaults would give an index of -1.
            for (Column& c : out)
                c.width = savedWidthOf(savedIds.indexOf(c.identifier), c.identifier);
            return out;
        }
    }
    QList<Column> out;
    for (qsizetype i = 0; i < savedIds.size(); ++i)
        out.append({savedIds.at(i), titles.at(i), savedWidthOf(i, savedIds.at(i))});
    return out;
}

void fastWindowLayout(const QVariant& preference, QStringList& identifiers, QList<double>& widths)
{
    // Cleared before anything is read, so a preference without layouts leaves both lists empty and
    // chooseLayout then answers with the defaults.
    identifiers.clear();
    widths.clear();
    const QVariantList lists = preference.toList();
    if (lists.isEmpty())
        return;
    for (const QVariant& c : lists.first().toList()) {
        const QVariantMap column = c.toMap();
        identifiers.append(column.value(QStringLiteral("identif")).toString());
        // Both lists grow together, which keeps position i of one matched to position i of the
        // other. A column without a width adds 0, which chooseLayout replaces with a default.
        widths.append(column.value(QStringLiteral("width")).toDouble());
    }
}

QString fastWindowLayoutKey(int tradeType, int markType)
{
    // Futures are settled first, whatever the market type; of the rest, a market type other than 1
    // or 2 takes the HK key.
    if (tradeType == 3)
        return QStringLiteral("QVSPFastDealColKey");
    switch (markType) {
    case 1:
        return QStringLiteral("QVHSFastDealColKey");
    case 2:
        return QStringLiteral("QVUSFastDealColKey");
    default:
        return QStringLiteral("QVHKFastDealColKey");
    }
}

QVariantMap userBehaviorInfo(const QList<std::pair<QString, double>>& columns)
{
    QStringList ids, widths;
    for (const auto& [id, w] : columns) {
        ids.append(id);
        // asprintf writes a point as the decimal sign in every locale, so the commas that join the
        // widths stay the only commas in the text.
        widths.append(QString::asprintf("%.2f", w));
    }
    return {{QStringLiteral("extraInfo"), ids.join(u',')}, {QStringLiteral("cloumWidth"), widths.join(u',')}};
}

bool isLeftAligned(const QString& id)
{
    static const QStringList left{QStringLiteral("stockCode"),  QStringLiteral("stockName"),
                                  QStringLiteral("lastDayQty"), QStringLiteral("dayLongQty"),
                                  QStringLiteral("dayShortQty"), QStringLiteral("dayNetQty"),
                                  QStringLiteral("currentQty")};
    return left.contains(id);
}

QString unempty(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString addPercentile(const QString& text, int decimals)
{
    // Lets callers wrap a field in unempty() first: a missing figure stays "--" instead of being
    // read as 0 and shown as "0.00". A readable "1234.5" with two decimals becomes "1,234.50".
    if (text == u"--")
        return text;
    const int n = std::max(0, decimals);
    const QString fixed = qv::fixedDecimalText(value(text), n);
    return QVDealCommon::changeValuePattern(fixed, n).value_or(fixed);
}

QString positionRatioCell(const QString& marketValue, const QString& lastPrice, const QString& unifiedAssets)
{
    const double mv = value(marketValue), total = value(unifiedAssets);
    // Tested before the division, so a total of zero or an unreadable one cannot be a divisor.
    if (mv == 0 || value(lastPrice) == 0 || total == 0)
        return QStringLiteral("0");
    const double r = mv / total * 100;
    // Two decimals would show such a small share as 0.00%. A value of 5 in a total of 100000 is
    // 0.005 percent and reads "<0.01%", while 1000 in 8000 reads "12.50%".
    if (r != 0 && std::abs(r) < 0.01)
        return r > 0 ? QStringLiteral("<0.01%") : QStringLiteral(">-0.01%");
    return QString::asprintf("%.2f%%", r);
}

QString signColorName(double v)
{
    if (v > 0)
        return QStringLiteral("kTheme_main_rise");
    if (v < 0)
        return QStringLiteral("kTheme_main_fall");
    return QStringLiteral("kTheme_main_stop");
}

QString codeLeast(const QVPositionModel& row)
{
    if (!isOption(row))
        return unempty(row.codeShowed());
    const auto parts = QVMarketTool::usOptionCodeParts(row.stockCode());
    // Uses the same code parts as optionCodeText, so the root is the beginning of the text that
    // cell() shows: for "AAPL270115C185000" it is "AAPL". A code that cannot be split has no
    // shorter form, so the full text it is shown with counts.
    return parts ? parts->root : unempty(optionCodeText(row));
}

Cell cell(const QVPositionModel& r, const QString& id, const CellContext& ctx)
{
    const QString text = QStringLiteral("kTheme_t_main");
    // A last price of zero, or one that reads as zero, means there is no price to value the
    // holding at. The branches below then show a dash, or "0" for the position ratio, in place of
    // figures that rest on the price.
    const bool zeroPrice = value(r.lastPrice()) == 0;
    // One choice of cost serves the cost column and the tests that hide the P/L, so a row without
    // the chosen cost shows a dash in both.
    const QString cost = ctx.isPosiPrice ? r.keepCostPrice() : r.costPrice();
    const bool hasCost = !cost.isEmpty();
    const QString dash = QStringLiteral("--");
    if (id == u"stockCode")
        return {isOption(r) ? unempty(optionCodeText(r)) : unempty(r.codeShowed()), text};
    if (id == u"stockName") // in the interface language, as the ticket names it
        return {unempty(qv::securityDisplayName(r.stockCode(), r.exchangeType(), r.stockName())), text};
    if (id == u"currentAmount")
        return {withContracts(grouping(unempty(r.currentAmount()), false), r), text};
    if (id == u"enableAmount") {
        const QString v = unempty(r.enableAmount());
        return {withContracts(v == dash ? v : grouping(v, false), r), text};
    }
    if (id == u"lastPrice")
        return {zeroPrice ? dash : costDigits(unempty(r.lastPrice()), r, ctx.tradeType), text};
    if (id == u"costPrice")
        return {hasCost ? costDigits(cost, r, ctx.tradeType) : dash, text};
    if (id == u"marketValue")
        return {zeroPrice ? dash : grouping(unempty(r.marketValue()), true), text};
    if (id == u"todayIncome") {
        const double v = value(r.todayIncome());
        // An amount as the P/L and the market value beside it: two decimals, grouped.
        QString t = addPercentile(unempty(r.todayIncome()), 2);
        if (v > 0)
            t = plus(t);
        // Comes after the plus sign is added, so that the dash replaces the whole text and is not
        // shown as "+--".
        if (zeroPrice || !hasCost || !ctx.showTodayProfit)
            t = dash;
        return {t, signColorName(v)};
    }
    if (id == u"incomeBalance") {
        if (zeroPrice || !hasCost)
            return {dash, text};
        const double v = value(r.incomeBalance());
        const QString t = addPercentile(unempty(r.incomeBalance()), 2);
        return {v > 0 ? plus(t) : t, signColorName(v)};
    }
    if (id == u"incomeRatio") {
        const double v = value(r.marketValueRate());
        QString t = v > 0 ? plus(r.marketValueRate()) : r.marketValueRate();
        if (zeroPrice || !hasCost)
            t = dash;
        return {t, signColorName(v)};
    }
    if (id == u"positionRatio")
        return {zeroPrice ? QStringLiteral("0") : positionRatioCell(r.marketValue(), r.lastPrice(), ctx.unifiedAssets),
                text};
    if (id == u"lastDayQty")
        return {pair(addPercentile(unempty(r.lastDayQty()), 0), contractPrice(r, unempty(r.lastDayPrice()))), text};
    if (id == u"dayLongQty")
        return {pair(addPercentile(unempty(r.dayLongQty()), 0), contractPrice(r, unempty(r.dayLongPrice()))), text};
    if (id == u"dayShortQty")
        return {pair(addPercentile(unempty(r.dayShortQty()), 0), contractPrice(r, unempty(r.dayShortPrice()))), text};
    if (id == u"dayNetQty")
        return {pair(unempty(r.dayNetQty()), contractPrice(r, unempty(r.dayNetPrice()))), text};
    if (id == u"currentQty")
        return {pair(addPercentile(unempty(r.currentQty()), 0), contractPrice(r, unempty(r.costPrice()))), text};
    if (id == u"profitLoss") {
        const QString t = zeroPrice ? dash : addPercentile(unempty(r.profitLoss()), 2);
        // The colour is read back from the text just made, so an amount shown as 0.00 gets the
        // neutral colour. The grouping commas are removed first so that the whole number is read,
        // and a dash is read as an empty text.
        return {t, signColorName(value(t == dash ? QString() : QString(t).remove(u',')))};
    }
    if (id == u"profitLossBaseCcy")
        return {zeroPrice ? dash : addPercentile(unempty(r.profitLossBaseCcy()), 2), signColorName(value(r.profitLoss()))};
    if (id == u"closeProfit")
        return {addPercentile(unempty(r.closeProfit()), 2), signColorName(value(r.closeProfit()))};
    if (id == u"closeProfitHkd")
        return {addPercentile(unempty(r.closeProfitHkd()), 2), signColorName(value(r.closeProfitHkd()))};
    // Has to stand before the sum below, where two missing amounts would add up to a plausible
    // "0.00". With only one missing, the other is shown alone: 120.5 and an empty text give
    // "120.50".
    if (id == u"positionPLHKD" && r.profitLossBaseCcy().isEmpty() && r.closeProfitHkd().isEmpty())
        return {dash, text};
    if (id == u"positionPL" || id == u"positionPLHKD") {
        const double s = id == u"positionPL" ? value(r.profitLoss()) + value(r.closeProfit())
                                             : value(r.profitLossBaseCcy()) + value(r.closeProfitHkd());
        return {addPercentile(QString::asprintf("%.2f", s), 2), signColorName(s)};
    }
    if (id == u"preClosePrice")
        return {unempty(r.preClosePrice()), text};
    if (id == u"currency")
        return {unempty(r.ccy()), text};
    if (id == u"contractValue")
        return {addPercentile(unempty(r.contractValue()), 1), text};
    // Reached only by an identifier that no branch above handles; the false flag tells the caller
    // that the empty text is not a value.
    return {QString(), text, false};
}

bool isUnsortable(const QString& id)
{
    return id == u"currentAmount" || id == u"enableAmount" || id == u"lastPrice";
}

QList<QVPositionModel> sortRows(const QList<QVPositionModel>& rows, const QString& key, const QString& order,
                                int tradeType)
{
    if (rows.isEmpty() || key.isEmpty() || isUnsortable(key) || isFuturesList(tradeType))
        return rows;
    // The ratio cell shows marketValueRate, so the sort reads that field too and the order agrees
    // with what is seen.
    const QString field = key == u"incomeRatio" ? QStringLiteral("marketValueRate") : key;
    const int index = QVPositionModel::textFields().indexOf(field);
    // A column whose identifier is not a text field of the row has nothing to sort by, and the
    // rows keep their order.
    if (index < 0)
        return rows;
    const bool asc = order == u"ASC";
    const bool textual = key == u"stockCode" || key == u"stockName";
    // The sort keys once per row.
    struct Keyed {
        QString text;
        double number = 0;
        qsizetype at = 0;
    };
    QList<Keyed> keyed;
    keyed.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // dictionaryValue() is called for each row just once here; inside the comparison it would
        // be called again for every pair compared.
        const QString t = rows.at(i).dictionaryValue().value(field).toString();
        keyed.append({t, textual ? 0 : value(t), i});
    }
    // Rows with equal keys keep their given order in both directions. Descending swaps the
    // operands rather than negating the result, since a negated "less than" would call equal keys
    // smaller than each other and break the ordering std::stable_sort requires.
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (textual)
            return asc ? a.text < b.text : b.text < a.text;
        return asc ? a.number < b.number : b.number < a.number;
    });
    QList<QVPositionModel> out;
    out.reserve(rows.size());
    // The sort moved only the keys; the rows are copied here once, through the index each key
    // kept.
    for (const Keyed& k : std::as_const(keyed))
        out.append(rows.at(k.at));
    return out;
}

} // namespace qv::positions
