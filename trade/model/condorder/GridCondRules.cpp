/*
 * Turns the texts of a grid order form into menu entries, grid counts, trigger prices, check
 * messages and request bodies, and reads a stored order back into the form. The state is held in
 * GridCondForm, and the functions here keep none of their own. The tips and the checks share
 * computeGridNumber, while sentBody and confirmationBody both start from requestBody and adjust
 * how the base price is given. For a change of a stored order fillFromRecord has to run first,
 * because followLevel and baseLeftAsShown compare against the record it keeps in the form.
 */
#include "trade/model/condorder/GridCondRules.h"

#include "core/base/QVLocalized.h"
#include "core/common/TextNumber.h"
#include "trade/model/condlist/CondListTexts.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/model/ticket/QVOrderInputFilter.h"

#include <cmath>

namespace {

// Tolerance for doubles: added before a floor, so that a quotient a hair below 3 still counts as
// 3, and used in price comparisons, so that equal prices are not told apart by rounding.
constexpr double kGridEps = 1e-9;

QString plainOf(const QString& text)
{
    return QVDealCommon::stringFromThousands(text).trimmed();
}

// A decimal text as a whole number of units of 10^-scale; nothing when it is not a plain
// non-negative decimal or too long to be exact.
std::optional<qint64> scaledOf(const QString& text, int scale)
{
    // At scale 3 "1.25" becomes "1" and "250", joined as 1250; ".5" is read as "0.5".
    const QString t = plainOf(text);
    if (t.isEmpty())
        return std::nullopt;
    const qsizetype dot = t.indexOf(u'.');
    QString whole = dot < 0 ? t : t.left(dot);
    QString frac = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // A sign or a second point is not a digit, so such a text ends here without a value.
    for (QChar c : whole + frac)
        if (!c.isDigit())
            return std::nullopt;
    // At most 17 digits are let through, which keeps the conversion and the later subtraction well
    // inside qint64.
    if (frac.size() > scale || whole.size() + scale > 17)
        return std::nullopt;
    frac = frac.leftJustified(scale, u'0');
    bool ok = false;
    const qint64 v = (whole + frac).toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

int fracDigits(const QString& text)
{
    // Trailing zeros count: "0.050" has three decimals.
    const QString t = plainOf(text);
    const qsizetype dot = t.indexOf(u'.');
    return dot < 0 ? 0 : int(t.size() - dot - 1);
}

// floor(distance / step) on the decimal texts, exact for decimals; the doubles otherwise.
qint64 spreadCount(const QString& from, const QString& to, const QString& step)
{
    // One scale for all three texts puts distance and step in the same unit. From "10" to "10.3"
    // by "0.1" the scale is 1 and the count is (103 - 100) / 1 = 3. In doubles 0.3 / 0.1 falls
    // just below 3 and would floor to 2.
    const int scale = std::max({fracDigits(from), fracDigits(to), fracDigits(step)});
    const auto a = scaledOf(from, scale), b = scaledOf(to, scale), s = scaledOf(step, scale);
    if (a && b && s) {
        if (*s <= 0)
            return 0;
        const qint64 d = *b - *a;
        // A bound on the wrong side of the base gives a distance below zero, which counts as no
        // grid.
        return d <= 0 ? 0 : d / *s;
    }
    const double st = GridCondRules::numberOf(step);
    // Written as a negated comparison so that a step that is not a number is refused along with
    // zero and negative ones.
    if (!(st > 0))
        return 0;
    const double n = std::floor((GridCondRules::numberOf(to) - GridCondRules::numberOf(from)) / st + kGridEps);
    return n > 0 ? qint64(n) : 0;
}

int menuMarket(int tradeType)
{
    return tradeType == 1 ? 1 : tradeType == 2 ? 2 : 0;
}

} // namespace

namespace GridCondRules {

double numberOf(const QString& text)
{
    return qv::textDoubleValue(plainOf(text));
}

// A title's position is the entry number that sellEntry and buyEntry hold. Inserting or reordering
// titles therefore changes what the numbers in the functions below and in entryEnabled select.
// Trade types other than 0 and 2 get the A-share menu.
QStringList priceTypeTitles(int tradeType)
{
    const char* const hk[] = {"买十价", "买五价", "买一价", "市价单", "最新价", "卖一价", "卖五价", "卖十价"};
    const char* const ashares[] = {"买五价", "买一价", "最新价", "卖一价", "卖五价"};
    const char* const us[] = {"买一价", "市价单", "最新价", "卖一价"};
    QStringList out;
    if (tradeType == 0)
        for (const char* t : hk)
            out << QVLocalizedString(t);
    else if (tradeType == 2)
        for (const char* t : us)
            out << QVLocalizedString(t);
    else
        for (const char* t : ashares)
            out << QVLocalizedString(t);
    return out;
}

QStringList entryPair(int entry, int tradeType)
{
    // The menu's length is the limit, so an entry left over from a longer menu gives an empty pair
    // instead of reaching the mapping.
    if (entry < 0 || entry >= priceTypeTitles(tradeType).size())
        return {};
    return QVDealCommon::gridCondAccordingIdentifMatchPriceType(QString::number(entry), tradeType);
}

// The number differs per market, but each one lands on "买一价" in that market's menu.
int initialSellEntry(int tradeType)
{
    return tradeType == 0 ? 2 : tradeType == 2 ? 0 : 1;
}

// These entries read "卖一价" in the US menu, "最新价" in the Hong Kong menu and "卖五价" in the A-share
// menu.
int initialBuyEntry(int tradeType)
{
    return tradeType == 2 ? 3 : 4;
}

int quoteSellEntry(int tradeType)
{
    return initialSellEntry(tradeType);
}

// Differs from initialBuyEntry for Hong Kong alone, where the choice moves from "最新价" to "卖一价".
int quoteBuyEntry(int tradeType)
{
    return tradeType == 0 ? 5 : tradeType == 2 ? 3 : 4;
}

bool entryEnabled(int tradeType, bool supportAfBfOrGrayDeal, int entry)
{
    return !(tradeType == 0 && supportAfBfOrGrayDeal && (entry == 0 || entry == 3 || entry == 7));
}

QStringList lockPair(const GridCondForm& form)
{
    return entryPair(form.buyEntry == 1 ? form.buyEntry : form.sellEntry, form.tradeType);
}

// Spreads divide the distance: base 10, upper bound 12 and step 0.5 give 4. Percentages compound,
// so logarithms are divided: from 10 up to 12.1 at 10 % is ln 1.21 / ln 1.1 = 2, and from 10 down
// to 8.1 is ln 0.81 / ln 0.9 = 2.
std::optional<QString> computeGridNumber(const GridCondForm& f, bool upper)
{
    const QString bound = upper ? f.upperLimit : f.lowerLimit;
    const QString step = upper ? f.upStep : f.downStep;
    if (f.tigType == 0) {
        if (numberOf(step) == 0)
            return QStringLiteral("0");
        // The arguments swap sides so that the distance is positive for a bound on its proper
        // side, above the base for a rise and below it for a fall.
        const qint64 n = upper ? spreadCount(f.basePrice, bound, step) : spreadCount(bound, f.basePrice, step);
        return QString::number(n);
    }
    const double base = numberOf(f.basePrice);
    const double b = numberOf(bound);
    const double pct = numberOf(step);
    // ln(1 - fall / 100) has no value from 100 % on: such a grid has no count.
    if (!upper && pct >= 100)
        return std::nullopt;
    // Answers before the division by the base and before a logarithm of zero could arise.
    if (base == 0 || b == 0 || b == base)
        return QStringLiteral("0");
    const double r = upper ? std::log(1 + pct / 100) : std::log(1 - pct / 100);
    // A step of 0 % makes r zero, which would divide by zero below; prices of opposite sign have
    // no logarithm.
    if (r == 0 || !std::isfinite(r) || !(b / base > 0))
        return QStringLiteral("0");
    // The quotient is negative when the bound lies on the wrong side of the base, and that is
    // reported as 0.
    const double n = std::floor(std::log(b / base) / r + kGridEps);
    return QString::number(n > 0 ? qint64(n) : 0);
}

// With base 10 and a step of 5 the rise triggers at 15 as a spread and at 10.5 as a percentage;
// the fall triggers at 5 and at 9.5.
QString firstTriggerPrice(const GridCondForm& f, bool rise)
{
    const QString stepText = rise ? f.upStep : f.downStep;
    if (plainOf(stepText).isEmpty())
        return QString();
    const double step = numberOf(stepText);
    const double base = numberOf(f.basePrice);
    double price = 0;
    if (f.tigType == 0)
        price = rise ? base + step : base - step;
    else
        price = rise ? base * (1 + step / 100) : base * (1 - step / 100);
    QString text = QVDealCommon::decimalPlaceCutOut(price, f.tradeType, f.stockItem.dataType());
    // Spread prices of US options are cut, not rounded, to two decimals: "1.239" becomes "1.23".
    if (f.tigType == 0 && CondOrderCodes::isUSOption(f.stockItem)) {
        const qsizetype dot = text.indexOf(u'.');
        if (dot >= 0 && text.size() - dot - 1 > 2)
            text = text.left(dot + 3);
    }
    return text;
}

QStringList tipLines(const GridCondForm& f, bool rise)
{
    if (plainOf(rise ? f.upStep : f.downStep).isEmpty())
        return {};
    const QString price = QVDealCommon::thousandsFromStringValue(firstTriggerPrice(f, rise));
    QStringList lines{QStringLiteral("%1:%2").arg(QVLocalizedString("首次触发价格"), price)};
    if (const std::optional<QString> n = computeGridNumber(f, rise))
        lines << QStringLiteral("%1:%2").arg(QVLocalizedString(rise ? "向上网格数" : "向下网格数"),
                                            n->isEmpty() ? QStringLiteral("0") : *n);
    return lines;
}

int decimalsOf(const QString& text)
{
    return fracDigits(text);
}

// The order matters: separators go first so that the value can be read, the size limit is tested
// next, then the text is filtered and cut to its decimals, and grouping comes last because it puts
// separators back.
std::optional<QString> filterStep(const QString& typed, const GridCondForm& f, int oldDecimals)
{
    QString text = typed;
    text.remove(u',');
    if (text.count(u'.') >= 2 && text.endsWith(u'.'))
        text.chop(1);
    if (qv::textDoubleValue(text) > 1000000)
        return std::nullopt;
    const QString dataType = f.stockItem.dataType();
    text = QVDealCommon::onlyInputNumTextField(text, menuMarket(f.tradeType), dataType);
    // Two decimals hold for percentages in every market and for Hong Kong spreads; the branches
    // below change this for A-share and US spreads only.
    int allowed = 2;
    if (f.tigType == 0) {
        if (f.tradeType == 1)
            allowed = dataType == u"30002" ? 3 : 2;
        else if (f.tradeType == 2) {
            const double v = qv::textDoubleValue(text);
            // An option's decimals follow its tick size at the typed value, while other US
            // securities get two decimals from 1 upwards and four below.
            if (CondOrderCodes::isUSOption(f.stockItem))
                allowed = fracDigits(QVDealCommon::filterSpreadWithTickSize(f.tickSize, v, true));
            else
                allowed = v >= 1 ? 2 : 4;
            // Lets a four-decimal step survive an edit of its whole part: "0.1234" changed to
            // "1.1234" keeps its decimals, although values from 1 upwards otherwise get two.
            if (oldDecimals == 4 && fracDigits(text) == 4)
                allowed = 4;
        }
    }
    const qsizetype dot = text.indexOf(u'.');
    // With no decimals allowed the point is removed as well, so "12." cannot remain.
    if (dot >= 0 && text.size() - dot - 1 > allowed)
        text = text.left(allowed == 0 ? dot : dot + 1 + allowed);
    return QVDealCommon::thousandsFromStringValue(text);
}

// The step is added or taken off as it is, without rounding to a multiple: with a lot of 500, 700
// goes down to 200. A quantity smaller than one step is not lowered, so 400 stays 400 and the
// result cannot turn negative that way.
QString stepQuantity(const QString& quantity, const GridCondForm& f, bool plus)
{
    const qint64 step = f.tradeType == 0 ? qv::textLongLongValue(f.lotSize) : f.tradeType == 2 ? 1 : 100;
    const qint64 q = qv::textLongLongValue(plainOf(quantity));
    qint64 out = q;
    if (plus) {
        if (q >= 0)
            out = q + step;
    } else if (q >= 1 && q >= step) {
        out = std::max<qint64>(0, q - step);
    }
    return QVDealCommon::thousandsFromString(QString::number(out), false);
}

// The order decides which message appears when several inputs are wrong. It also prepares the
// later steps: zero values and a fall of 100 % or more are turned away before the grid counts are
// worked out.
std::optional<QString> checkError(const GridCondForm& f)
{
    if (qv::textLongLongValue(plainOf(f.quantity)) == 0)
        return QVLocalizedString("请输入您的委托数量");
    if (numberOf(f.basePrice) == 0)
        return QVLocalizedString("请输入您的基准价");
    if (numberOf(f.upStep) == 0 || numberOf(f.downStep) == 0)
        return f.tigType == 0 ? QVLocalizedString("请输入您的上涨价差和下跌价差")
                              : QVLocalizedString("请输入您的上涨百分比和下跌百分比");
    // A fall of 100 % or more would buy at a price of nothing or below.
    if (f.tigType == 1 && numberOf(f.downStep) >= 100)
        return QVLocalizedString("下跌百分比需小于100%，请调整下跌百分比");
    if (numberOf(f.upperLimit) == 0)
        return QVLocalizedString("请输入您的网格上限");
    if (numberOf(f.lowerLimit) == 0)
        return QVLocalizedString("请输入您的网格下限");
    // The base price and the bounds are prices of the market: plain decimals of its decimals.
    for (const QString* price : {&f.basePrice, &f.upperLimit, &f.lowerLimit}) {
        // Grouping is removed first, because the check is for a plain decimal; the number of
        // decimals allowed is asked for each price separately.
        const QString t = plainOf(*price);
        if (!qv::OrderInputFilter::isPlainPriceOfDecimals(
                t, qv::OrderInputFilter::priceDecimals(f.tradeType, t, f.stockItem.dataType())))
            return QVLocalizedString(qv::OrderInputFilter::kBadPrice);
    }
    const double up = numberOf(computeGridNumber(f, true).value_or(QString()));
    const double down = numberOf(computeGridNumber(f, false).value_or(QString()));
    // One side with a grid is enough. Base 10, range 9.9 to 12 and steps of 0.5 give 4 grids up
    // and none down, which passes.
    if (up < 1 && down < 1)
        return QVLocalizedString("价格区间与基准价间没有可触发的网格格子，提交将无法成功触发，请调整基准价或价格区间");
    const double base = numberOf(f.basePrice);
    // The base may stand exactly on a bound; the tolerance keeps rounding from refusing that.
    if (base > numberOf(f.upperLimit) + kGridEps || numberOf(f.lowerLimit) > base + kGridEps)
        return QVLocalizedString("基准价需在价格区间内，请调整价格区间或基准价");
    // Both holding bounds are optional, so blankness is tested on the text: an empty maximum means
    // no limit, whereas a typed "0" is a limit that any positive quantity exceeds.
    const bool hasMax = !plainOf(f.amountMax).isEmpty();
    const bool hasMin = !plainOf(f.amountMin).isEmpty();
    const qint64 maxQ = qv::textLongLongValue(plainOf(f.amountMax));
    const qint64 minQ = qv::textLongLongValue(plainOf(f.amountMin));
    // Equal bounds are refused too; the minimum has to be strictly smaller.
    if (hasMax && hasMin && minQ >= maxQ)
        return QVLocalizedString("最小持仓需小于最大持仓，请调整持仓设置");
    if (hasMax && !plainOf(f.quantity).isEmpty() && qv::textLongLongValue(plainOf(f.quantity)) > maxQ)
        return QVLocalizedString("委托数量需小于等于最大持仓，请调整最大持仓或委托数量");
    if (f.supportShort)
        return QVLocalizedString("持仓为负的股票不支持网格条件，请先进行平仓或选择其他股票");
    return std::nullopt;
}

// With base 10 and spreads of 0.5, a last price of 10.5 or more answers "4-11", 9.5 or less
// answers "4-12", and 10 answers the empty text. The triggers are compared unrounded, not as the
// text firstTriggerPrice shows. The rise is tested first and wins if both would match.
QString immediateTriggerCode(const GridCondForm& f)
{
    const double last = numberOf(f.lastPrice);
    const double base = numberOf(f.basePrice);
    const double up = numberOf(f.upStep);
    const double down = numberOf(f.downStep);
    const double rise = f.tigType == 0 ? base + up : base * (1 + up / 100);
    const double fall = f.tigType == 0 ? base - down : base * (1 - down / 100);
    if (last >= rise - kGridEps)
        return QStringLiteral("4-11");
    if (fall >= last - kGridEps)
        return QStringLiteral("4-12");
    return QString();
}

bool isGreyMarket(int tradeType, const QString& code, const QStringList& preIpoList, qint64 preIpoDealStatus,
                  bool whiteList)
{
    return tradeType == 0 && !code.isEmpty() && preIpoList.contains(code) && preIpoDealStatus != 9 && whiteList;
}

// QVariantMap sorts its keys, so this list is what preserves their order. A key added to
// requestBody has to be added here as well.
QStringList requestKeys()
{
    return {QStringLiteral("orderId"),     QStringLiteral("stockCode"),   QStringLiteral("exchangeType"),
            QStringLiteral("gridMaxLimit"), QStringLiteral("gridMinLimit"), QStringLiteral("basePrice"),
            QStringLiteral("stepType"),    QStringLiteral("upStep"),      QStringLiteral("downStep"),
            QStringLiteral("amountMax"),   QStringLiteral("amountMin"),   QStringLiteral("multiEntrust"),
            QStringLiteral("buyType"),     QStringLiteral("buyValue"),    QStringLiteral("sellType"),
            QStringLiteral("sellValue"),   QStringLiteral("buyAmount"),   QStringLiteral("sellAmount"),
            QStringLiteral("entrustFlag"), QStringLiteral("validDays"),   QStringLiteral("validDate"),
            QStringLiteral("waitEntrust"), QStringLiteral("upEntrust"),   QStringLiteral("ignoreCheck"),
            QStringLiteral("downEntrust")};
}

QVariantMap requestBody(const GridCondForm& f)
{
    const QStringList buy = entryPair(f.buyEntry, f.tradeType);
    const QStringList sell = entryPair(f.sellEntry, f.tradeType);
    const bool usOption = CondOrderCodes::isUSOption(f.stockItem);
    // Stays "0" without the session permission, and for A-shares and US options even with it.
    QString flag = QStringLiteral("0");
    if (f.tradeType == 0 && f.supportAfBfOrGrayDeal)
        flag = QStringLiteral("2");
    else if (f.tradeType == 2 && f.supportAfBfOrGrayDeal && !usOption)
        flag = QStringLiteral("4");
    QString exchange;
    if (f.tradeType == 0)
        exchange = QStringLiteral("K");
    else if (f.tradeType == 2)
        exchange = QStringLiteral("P");
    else
        exchange = QVDealCommon::exchangeType(f.stockItem);
    // The form has a single quantity, sent as both the buy and the sell amount; fillFromRecord
    // reads it back from the buy amount.
    const QString quantity = plainOf(f.quantity);
    // Only a change carries the order's id; a copy is sent without one, like a new order. Prices
    // and quantities go out without separators, and an entry outside its menu yields empty type
    // and value texts, because value() tolerates a missing index.
    return {
        {QStringLiteral("orderId"),
         f.palceOrderType == 1 && f.condOrderModel ? QString::fromStdString(f.condOrderModel->id()) : QString()},
        {QStringLiteral("stockCode"), f.stockItem.securityCode()},
        {QStringLiteral("exchangeType"), exchange},
        {QStringLiteral("gridMaxLimit"), plainOf(f.upperLimit)},
        {QStringLiteral("gridMinLimit"), plainOf(f.lowerLimit)},
        {QStringLiteral("basePrice"), plainOf(f.basePrice)},
        {QStringLiteral("stepType"), f.tigType == 1 ? QStringLiteral("1") : QStringLiteral("2")},
        {QStringLiteral("upStep"), plainOf(f.upStep)},
        {QStringLiteral("downStep"), plainOf(f.downStep)},
        {QStringLiteral("amountMax"), plainOf(f.amountMax)},
        {QStringLiteral("amountMin"), plainOf(f.amountMin)},
        {QStringLiteral("multiEntrust"), f.multiEntrust ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("buyType"), buy.value(0)},
        {QStringLiteral("buyValue"), buy.value(1)},
        {QStringLiteral("sellType"), sell.value(0)},
        {QStringLiteral("sellValue"), sell.value(1)},
        {QStringLiteral("buyAmount"), quantity},
        {QStringLiteral("sellAmount"), quantity},
        {QStringLiteral("entrustFlag"), flag},
        {QStringLiteral("validDays"), f.validDays},
        {QStringLiteral("validDate"), f.validDate},
        {QStringLiteral("waitEntrust"), QStringLiteral("1")},
        {QStringLiteral("upEntrust"), QString()},
        {QStringLiteral("ignoreCheck"), QStringLiteral("1")},
        {QStringLiteral("downEntrust"), QString()},
    };
}

bool baseLeftAsShown(const GridCondForm& f)
{
    // A copy never qualifies, even though it holds a record too: its base is sent as the form has
    // it.
    if (f.palceOrderType != 1 || !f.condOrderModel || f.condOrderModel->condtype() != "10")
        return false;
    const QString read = qv::condlist::gridLevelText(*f.condOrderModel, f.tradeType);
    const QString stored = QString::fromStdString(f.condOrderModel->gridcondorderfeatures().baseprice());
    // Compared as numbers, so "1,000.0" and "1000" are the same base. If the level or the stored
    // base is empty there is nothing to keep, and the base counts as the user's own.
    return !read.isEmpty() && !stored.isEmpty() && std::abs(numberOf(f.basePrice) - numberOf(read)) < kGridEps;
}

// If the order was stored with base 10 and the form showed level 11, an untouched 11 is sent as
// 10, while a typed 10.5 is sent as 10.5.
QVariantMap sentBody(const GridCondForm& f)
{
    QVariantMap body = requestBody(f);
    // The grid may have stepped on since the form last read it: a base left as the form showed
    // it goes back as the order's own base price, which the engine reads as unchanged, so the
    // grid keeps the level it stands at when the change arrives.
    if (baseLeftAsShown(f))
        body.insert(QStringLiteral("basePrice"),
                    plainOf(QString::fromStdString(f.condOrderModel->gridcondorderfeatures().baseprice())));
    return body;
}

// Unlike sentBody this keeps the level from the form as the base, so the user does not see the
// order's older stored base in its place.
QVariantMap confirmationBody(const GridCondForm& f, bool levelKnown)
{
    QVariantMap body = requestBody(f);
    if (!baseLeftAsShown(f))
        return body;
    body.insert(QStringLiteral("basePriceKept"), QStringLiteral("1"));
    if (!levelKnown)
        body.insert(QStringLiteral("basePrice"), QString());
    return body;
}

bool isMarketOrder(const QVariantMap& body)
{
    // One side of this type is enough, whatever the other side is.
    return body.value(QStringLiteral("buyType")).toString() == u"8"
           || body.value(QStringLiteral("sellType")).toString() == u"8";
}

// The form's tradeType must be set beforehand, since both the level text and the price-type
// mapping depend on it. The stock item and the quote values are not filled here.
void fillFromRecord(GridCondForm& f, const CondOrder& record, qint64 palceOrderType)
{
    f.palceOrderType = palceOrderType;
    f.condOrderModel = record;
    const GridCondOrderFeatures& g = record.gridcondorderfeatures();
    auto qs = [](const std::string& s) { return QString::fromStdString(s); };
    // The level the grid has stepped to: sent back unchanged, a change keeps it.
    f.basePrice = qv::condlist::gridLevelText(record, f.tradeType);
    f.tigType = g.steptype() == "1" ? 1 : 0;
    f.upStep = qs(g.upstep());
    f.downStep = qs(g.downstep());
    f.upperLimit = qs(g.gridmaxlimit());
    f.lowerLimit = qs(g.gridminlimit());
    f.quantity = qs(g.buyamount());
    f.amountMax = qs(g.amountmax());
    f.amountMin = qs(g.amountmin());
    f.multiEntrust = g.multientrust() == "1";
    // A pair the mapping does not know falls back to the first entry.
    auto entryOf = [&f](const std::string& type, const std::string& value) {
        const QString id = QVDealCommon::gridPriceTypeMatchIdentifWithType(QString::fromStdString(type).toInt(),
                                                                           QString::fromStdString(value), f.tradeType);
        const int entry = id.isEmpty() ? 0 : id.toInt();
        // An entry number beyond the end of this market's menu also becomes 0, so the result is a
        // valid menu position.
        return entry < priceTypeTitles(f.tradeType).size() ? entry : 0;
    };
    f.buyEntry = entryOf(g.buytype(), g.buyvalue());
    f.sellEntry = entryOf(g.selltype(), g.sellvalue());
}

std::optional<QString> followLevel(GridCondForm& f, const QString& shownBase, const CondOrder& fresh)
{
    if (f.palceOrderType != 1 || !f.condOrderModel || f.condOrderModel->id() != fresh.id() || fresh.condtype() != "10")
        return std::nullopt;
    // The old level has to be read before the record is replaced below; afterwards it could no
    // longer be told whether the user changed the base.
    const QString filled = qv::condlist::gridLevelText(*f.condOrderModel, f.tradeType);
    const QString live = qv::condlist::gridLevelText(fresh, f.tradeType);
    // The fresh record is kept even when the base stays, so baseLeftAsShown and sentBody work from
    // the latest reading.
    f.condOrderModel = fresh;
    // Filled at 10 and now standing at 10.5, a shown base of 10 moves to 10.5, while a typed 9.8
    // stays. An unreadable or unchanged level leaves the base alone too.
    if (live.isEmpty() || numberOf(live) == numberOf(filled) || numberOf(shownBase) != numberOf(filled))
        return std::nullopt;
    f.basePrice = live;
    return live;
}

} // namespace GridCondRules
