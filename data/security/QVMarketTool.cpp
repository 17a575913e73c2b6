/*
 * Prepares security data for display and steps through a saved market list. A snapshot's number
 * texts are rewritten in place, prices through the current SecurityServices and changes and ratios
 * through writeFixedText, so a change can carry the decimals of its price. The stepping calls
 * share one list and position for the whole process, and saveMarketListArrM must have filled them
 * before a step gives anything. The remaining methods turn range codes into date pairs and take
 * option codes apart, with "today" taken from the services' clock.
 */
#include "data/security/QVMarketTool.h"

#include "core/base/QVSingleton.h"
#include "data/security/SecurityKinds.h"
#include "data/security/SecurityServices.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

// The list is shared, not copied, so rows its owner adds or removes later show up in the stepping,
// and the position may no longer fit.
struct SteppingState {
    std::shared_ptr<qv::MarketList> list;
    qint64 position = 0;
};

SteppingState& stepping()
{
    static SteppingState s;
    return s;
}

// An element is either a security or a wrapper around a row's model. Gives null for an empty
// wrapper, so callers must check the result.
std::shared_ptr<QVStockItem> securityOf(const qv::MarketListElement& element)
{
    if (const auto* item = std::get_if<std::shared_ptr<QVStockItem>>(&element))
        return *item;
    const auto& wrapper = std::get<std::shared_ptr<qv::StockRowWrapper>>(element);
    return wrapper ? std::static_pointer_cast<QVStockItem>(wrapper->stockModel()) : nullptr;
}

// List texts are read as single-precision numbers.
float listNumber(const QString& text)
{
    // Narrowing keeps about seven significant digits: "16777217" reads as 16777216. The formatting
    // works on this float widened back to double.
    return float(qv::leadingDouble(text));
}

// Formats the price only for the decimals it reports; the text itself is dropped.
int priceDecimals(const QVStockModel& m, double price)
{
    int decimals = 0;
    qv::SecurityServices::current()->formatPrice(price, m.marketType(), m.stockType(), m.securityCode(), &decimals);
    return decimals;
}

QString dateText(qint64 daysFromToday, const QString& format)
{
    // Negative days reach into the past: -7 adds -604800 seconds to the services' current time.
    const QDateTime now = qv::SecurityServices::current()->now();
    return now.addSecs(daysFromToday * 86400).toString(format);
}

QStringList range(const std::optional<qint64>& start, const std::optional<qint64>& end, const QString& format)
{
    // An open end still fills its place, so the list has two elements and getListingDateWithId can
    // index both without a check.
    return {start ? dateText(*start, format) : QString(QLatin1String("")),
            end ? dateText(*end, format) : QString(QLatin1String(""))};
}

const QString kDayFormat = QStringLiteral("yyyyMMdd");

} // namespace

QVMarketTool& QVMarketTool::shareTool()
{
    return qv::Singleton<QVMarketTool>::instance();
}

void QVMarketTool::resetForTesting()
{
    // The saved list lives in a static of its own, so resetting the singleton alone would leave it
    // behind.
    stepping() = SteppingState();
    qv::Singleton<QVMarketTool>::resetForTesting();
}

void QVMarketTool::saveMarketListArrM(const std::shared_ptr<qv::MarketList>& list, const QVStockItem* selectedItem)
{
    // Unusable input leaves the previously saved list and position as they were.
    if (!list || list->isEmpty() || !selectedItem)
        return;
    SteppingState& s = stepping();
    s.list = list;
    // Stays at the first row when the code is not in the list. Only the code is compared, and the
    // first of several equal ones wins.
    s.position = 0;
    const QString code = selectedItem->securityCode();
    for (qsizetype i = 0; i < list->size(); ++i) {
        const auto security = securityOf(list->at(i));
        if (security && security->securityCode() == code) {
            s.position = i;
            break;
        }
    }
}

std::shared_ptr<QVStockItem> QVMarketTool::getLastItemFromMarketList()
{
    SteppingState& s = stepping();
    // At the first row the position stays put, so a following step forward gives the second row.
    if (!s.list || s.position < 1)
        return nullptr;
    // Moves before the range check: with position 9 in a list cut to 4 rows, five calls give null
    // at 8 down to 4, and the sixth gives row 3.
    s.position -= 1;
    // A list that shrank since it was saved may leave the position beyond its end.
    if (s.position >= s.list->size())
        return nullptr;
    return securityOf(s.list->at(s.position));
}

std::shared_ptr<QVStockItem> QVMarketTool::getNextItemFromMarketList()
{
    SteppingState& s = stepping();
    // Also covers a list that shrank below the position; nothing moves then.
    if (!s.list || s.position + 1 >= s.list->size())
        return nullptr;
    s.position += 1;
    // May be null for a wrapper without a model although the position has moved, so null does not
    // always mean the end of the list.
    return securityOf(s.list->at(s.position));
}

void QVMarketTool::adjustModelDataWithModel(QVStockModel& m, qint64 /*listType*/)
{
    using F = QVStockModel::TextField;
    // One set of services and one copy of the identity for the whole snapshot.
    const auto services = qv::SecurityServices::current();
    const qint64 market = m.marketType();
    const qint64 stock = m.stockType();
    const QString code = m.securityCode();
    // Empty fields are skipped by their marks, without reading the text.
    auto reformatPrice = [&](F field) {
        if (!m.hasText(field))
            return;
        // A reference into the model: assigning to it rewrites the field itself.
        QString& text = m.textField(field);
        text = services->formatPrice(listNumber(text), market, stock, code, nullptr);
    };
    auto decimalsOf = [&](F field) {
        int decimals = 0;
        services->formatPrice(listNumber(std::as_const(m).textField(field)), market, stock, code, &decimals);
        return decimals;
    };
    // 1. Decimals of the last price (an unfilled price counts as 0). The last price's own text
    // comes from the same call; it is written in its turn below.
    int n = 0;
    // Remains null when the last price is unfilled, which step 3 takes as the sign to leave that
    // field alone.
    QString lastText;
    if (m.hasText(F::lastPrice))
        lastText = services->formatPrice(listNumber(std::as_const(m).textField(F::lastPrice)), market, stock, code, &n);
    else if (m.hasText(F::highAndLow))
        n = decimalsOf(F::lastPrice); // only the change uses them
    // 2. A warrant listed today has no previous close.
    const bool listedTodayWarrant =
        qv::isWarrantStockType(stock) && std::as_const(m).textField(F::isTodayListing) == QLatin1String("1");
    // Emptied rather than formatted, and written even if the field was unfilled.
    if (listedTodayWarrant)
        m.textField(F::preClosePrice) = QStringLiteral("");
    else
        reformatPrice(F::preClosePrice);
    // 3.
    reformatPrice(F::preSettle);
    reformatPrice(F::openPrice);
    reformatPrice(F::avgPrice);
    if (!lastText.isNull())
        m.textField(F::lastPrice) = std::move(lastText);
    // 4. The change with the price's decimals.
    if (m.hasText(F::highAndLow)) {
        QString& change = m.textField(F::highAndLow);
        // The change follows its price: "1.5" beside a price of three decimals becomes "1.500". A
        // warrant listed today gets a zero in the same form, having no previous close to differ
        // from.
        change = fixedText(listedTodayWarrant ? 0.0 : double(listNumber(change)), n);
    }
    // 5.
    if (listedTodayWarrant) {
        // Unlike the other steps this one does not ask whether the fields were filled.
        m.textField(F::highAndLowLimited) = QStringLiteral("0.00");
        m.textField(F::swing) = QStringLiteral("0.00");
    }
    // 6.
    reformatPrice(F::highPrice);
    reformatPrice(F::lowPrice);
    reformatPrice(F::bidPrice);
    reformatPrice(F::askPrice);
    reformatPrice(F::bfPreClosePrice);
    reformatPrice(F::overnightLastPrice);
    // 7. Overnight change with the decimals of the overnight price.
    if (m.hasText(F::overnightHighAndLow)) {
        QString& change = m.textField(F::overnightHighAndLow);
        // Step 6 has already rewritten the overnight price, so the decimals are taken from its
        // formatted text; those of the last price were taken from the text as received.
        change = fixedText(listNumber(change), decimalsOf(F::overnightLastPrice));
    }
    // 8.
    reformatPrice(F::overnightBidPrice);
    reformatPrice(F::overnightAskPrice);
    reformatPrice(F::breakevenPoint);
    // 9. Ratios (already in percent units): two decimals, some with a percent sign.
    struct Ratio {
        F field;
        bool percent;
    };
    // The flag only chooses the suffix and scales nothing: a roe of "5.5" becomes "5.50%", a beta
    // of "1.5" becomes "1.50".
    static constexpr Ratio ratios[] = {
        {F::avgTurnoverRate, true},      {F::turnOverRatio, true},        {F::peg, false},
        {F::dividendRatio, true},        {F::currentRatio, false},        {F::quickRatio, false},
        {F::assetsLiabilityRatio, true}, {F::mainGrossProfitRatio, true}, {F::saleNetProfitRatio, true},
        {F::revenueGrowthRatio, true},   {F::netProfitGrowthRatio, true}, {F::roe, true},
        {F::roa, true},                  {F::beta, false},                {F::dividendRatioTtm, false},
        {F::payoutRatio, false},         {F::payoutRatioTtm, false},
    };
    for (const Ratio& r : ratios) {
        if (!m.hasText(r.field))
            continue;
        QString& text = m.textField(r.field);
        text = fixedText(listNumber(text), 2, r.percent ? "%" : nullptr);
    }
}

void QVMarketTool::adjustModelDataWithModelPushShortData(QVStockModel& m, const QVariant& /*pushShortData*/)
{
    // Only the change is rewritten here; the last price is read for its decimals and keeps its
    // text.
    const int n = priceDecimals(m, listNumber(m.lastPrice()));
    if (!m.highAndLow().isEmpty())
        m.setHighAndLow(fixedText(listNumber(m.highAndLow()), n));
}

QString QVMarketTool::fixedText(double value, int decimals, const char* suffix)
{
    QString text;
    writeFixedText(text, value, decimals, suffix);
    return text;
}

void QVMarketTool::writeFixedText(QString& text, double value, int decimals, const char* suffix)
{
    // QString::asprintf's "%.*f" writes the exact binary value rounded to the decimals, an exact
    // half away from zero, and a minus sign for values below zero only (-0.0 reads "0.00"). The
    // same digits come here without its format parsing: a value with a few binary fraction digits
    // (integers, halves, quarters ...) is scaled exactly in integers; any other value cannot end on
    // an exact half, so std::to_chars' correct rounding gives the same digits. Anything else goes
    // to asprintf itself.
    static constexpr quint64 kPowersOfFive[] = {1ULL,
                                                5ULL,
                                                25ULL,
                                                125ULL,
                                                625ULL,
                                                3125ULL,
                                                15625ULL,
                                                78125ULL,
                                                390625ULL,
                                                1953125ULL,
                                                9765625ULL,
                                                48828125ULL,
                                                244140625ULL,
                                                1220703125ULL,
                                                6103515625ULL,
                                                30517578125ULL,
                                                152587890625ULL,
                                                762939453125ULL};
    const size_t suffixLength = suffix ? std::strlen(suffix) : 0;
    const auto formatted = [&] {
        text = QString::asprintf("%.*f", decimals, value);
        if (suffix)
            text += QLatin1String(suffix);
    };
    // The limits protect what follows: 17 is the last index of the power table, and the suffix
    // must fit the 9 bytes kept free for it. Infinities and NaN have no digits to scale.
    if (!std::isfinite(value) || decimals < 0 || decimals > 17 || suffixLength > 8) {
        formatted();
        return;
    }
    char buffer[400]; // the longest finite value with 17 decimals and a suffix fits
    char* end = buffer;
    const double twice = std::ldexp(std::fabs(value), decimals + 1); // |value| * 2^(decimals + 1), exact
    // The bound is 2^63, so the cast to quint64 is defined, and the product with 5^17 stays below
    // 2^103, well inside 128 bits. A huge value that ldexp turns into infinity fails the test and
    // goes to std::to_chars.
    if (twice < 9223372036854775808.0 && twice == std::floor(twice)) {
        // 2 * |value| * 10^decimals is the integer twice * 5^decimals; an odd one ends on a half.
        using U128 = unsigned __int128;
        // For 0.125 with two decimals, twice is 1 and doubled is 1 * 25 = 25.
        const U128 doubled = U128(quint64(twice)) * kPowersOfFive[decimals];
        // Adding one before halving lifts an odd number to the next integer and leaves an even
        // one's half unchanged: 25 gives 13, read as "0.13". The sign is handled apart, so halves
        // move away from zero on both sides.
        U128 scaled = (doubled + 1) / 2;
        char digits[48];
        int count = 0;
        // Collects the digits last one first; testing at the end gives zero its one digit.
        do {
            digits[count++] = char('0' + int(scaled % 10));
            scaled /= 10;
        } while (scaled != 0);
        // Makes sure a digit stands before the point: 13 with two decimals is padded to three
        // digits, 0, 1 and 3.
        while (count < decimals + 1)
            digits[count++] = '0';
        // Negative zero passes the whole-number test above and so gets no sign here; std::to_chars
        // would have written one.
        if (value < 0)
            *end++ = '-';
        // The digit at index decimals is the last whole one, so the point follows it.
        for (int i = count - 1; i >= 0; --i) {
            *end++ = digits[i];
            if (i == decimals && decimals > 0)
                *end++ = '.';
        }
    } else {
        // The end passed in holds back 9 bytes, so the suffix can be appended without another
        // check.
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer - 9, value, std::chars_format::fixed, decimals);
        if (result.ec != std::errc()) {
            formatted();
            return;
        }
        end = result.ptr;
    }
    if (suffixLength) {
        std::memcpy(end, suffix, suffixLength);
        end += suffixLength;
    }
    // Widened where the text lies (resizing a text held elsewhere gives this one its own first).
    const qsizetype length = qsizetype(end - buffer);
    // Must come before data() is taken, since resizing may move the storage.
    text.resize(length);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    // Going through unsigned char keeps a suffix byte above 0x7f from being sign-extended, so it
    // reads as Latin-1, just as in the asprintf branch.
    for (qsizetype i = 0; i < length; ++i)
        out[i] = char16_t(static_cast<unsigned char>(buffer[i]));
}

QString QVMarketTool::volumeFourSignificantFigures(const QString& volume)
{
    const double v = qv::leadingDouble(volume);
    // The limits are tested before rounding: 9999.6 is still printed whole, as "10000", while
    // 10000 itself goes to the services.
    if (v > -10000 && v < 10000)
        return QString::asprintf("%.0lf", v);
    return qv::SecurityServices::current()->fourSignificantFigures(v);
}

QStringList QVMarketTool::convertDateToDateArrayWithType(qint64 type) const
{
    using R = std::optional<qint64>;
    // Codes 1 to 7 look ahead from today, 1002 to 1009 look back. Neighbouring ranges share their
    // border day: 2 ends on day 7, where 3 begins. Years count as 365 days, so 1825 is five of
    // them. An unknown code leaves both ends open.
    switch (type) {
    case 1: return range(R(0), R(0), kDayFormat);
    case 2: return range(R(0), R(7), kDayFormat);
    case 3: return range(R(7), R(30), kDayFormat);
    case 4: return range(R(30), R(90), kDayFormat);
    case 5: return range(R(90), R(180), kDayFormat);
    case 6: return range(R(180), R(365), kDayFormat);
    case 7: return range(R(365), std::nullopt, kDayFormat);
    case 1002: return range(R(-1), R(0), kDayFormat);
    case 1003: return range(R(-7), R(0), kDayFormat);
    case 1004: return range(R(-30), R(0), kDayFormat);
    case 1005: return range(R(-90), R(0), kDayFormat);
    case 1006: return range(R(-365), R(0), kDayFormat);
    case 1007: return range(std::nullopt, R(-1825), kDayFormat);
    case 1008: return range(std::nullopt, R(-3650), kDayFormat);
    case 1009: return range(std::nullopt, R(-7300), kDayFormat);
    default: return range(std::nullopt, std::nullopt, kDayFormat);
    }
}

QStringList QVMarketTool::calculateListingDate(qint64 type) const
{
    using R = std::optional<qint64>;
    // These codes are not those of convertDateToDateArrayWithType: 7 here means up to 365 days
    // ago, there from 365 days ahead. Codes 2 to 6 equal its 1002 to 1006, and 8 to 10 equal its
    // 1007 to 1009.
    switch (type) {
    case 1: return range(R(0), R(0), kDayFormat);
    case 2: return range(R(-1), R(0), kDayFormat);
    case 3: return range(R(-7), R(0), kDayFormat);
    case 4: return range(R(-30), R(0), kDayFormat);
    case 5: return range(R(-90), R(0), kDayFormat);
    case 6: return range(R(-365), R(0), kDayFormat);
    case 7: return range(std::nullopt, R(-365), kDayFormat);
    case 8: return range(std::nullopt, R(-1825), kDayFormat);
    case 9: return range(std::nullopt, R(-3650), kDayFormat);
    case 10: return range(std::nullopt, R(-7300), kDayFormat);
    default: return range(std::nullopt, std::nullopt, kDayFormat);
    }
}

QVariantMap QVMarketTool::getListingDateWithId(const QString& rangeId)
{
    using R = std::optional<qint64>;
    static const QHash<QString, std::pair<R, R>> table{
        {QStringLiteral("w"), {R(-7), R(0)}},
        {QStringLiteral("m"), {R(-30), R(0)}},
        {QStringLiteral("q"), {R(-90), R(0)}},
        {QStringLiteral("y"), {R(-365), R(0)}},
        {QStringLiteral("by"), {std::nullopt, R(-365)}},
        {QStringLiteral("b5y"), {std::nullopt, R(-1825)}},
        {QStringLiteral("b10y"), {std::nullopt, R(-3650)}},
        {QStringLiteral("b20y"), {std::nullopt, R(-7300)}},
    };
    // An unknown id gives two open ends, so the map still has both keys.
    const auto entry = table.value(rangeId, {std::nullopt, std::nullopt});
    const QStringList r = range(entry.first, entry.second, QStringLiteral("yyyy/MM/dd"));
    return {{kMinDateKey, r[0]}, {kMaxDateKey, r[1]}};
}

bool QVMarketTool::isValueNull(const QVariant& value)
{
    // A value that is not a string counts as null, a number included; the text "0" does not.
    if (!value.isValid() || value.isNull() || value.typeId() != QMetaType::QString)
        return true;
    const QString text = value.toString();
    return text.isEmpty() || text == QLatin1String("--");
}

std::optional<QVMarketTool::UsOptionCodeParts> QVMarketTool::usOptionCodeParts(const QString& code)
{
    // "ABC123456P00012500" splits into "ABC", "123456", "P" and 12500 / 1000 = "12.50". At most
    // nine digits in the last group keep toLongLong from overflowing. Lower-case letters do not
    // match.
    static const QRegularExpression contract(QStringLiteral("^([A-Z.]+?)(\\d{6})([CP])(\\d{1,9})$"));
    const QRegularExpressionMatch m = contract.match(code);
    if (!m.hasMatch())
        return std::nullopt;
    return UsOptionCodeParts{m.captured(1), m.captured(2), m.captured(3),
                             QString::number(m.captured(4).toLongLong() / 1000.0, 'f', 2)};
}

QString QVMarketTool::filterOldOptionCodeNumberWithString(const QVariant& value)
{
    if (!value.isValid() || value.typeId() != QMetaType::QString || value.toString().isEmpty())
        return QStringLiteral("");
    const QString text = value.toString();
    qsizetype end = text.size();
    // Only the digits at the very end go: "A1B2" becomes "A1B", and "ABC123456P00012500" becomes
    // "ABC123456P".
    while (end > 0 && text[end - 1] >= QLatin1Char('0') && text[end - 1] <= QLatin1Char('9'))
        --end;
    // A code made of digits alone would be stripped to nothing, so it is returned whole, as is one
    // that does not end in a digit.
    if (end == 0 || end == text.size())
        return text;
    return text.left(end);
}
