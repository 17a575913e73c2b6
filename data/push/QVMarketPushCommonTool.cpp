#include "data/push/QVMarketPushCommonTool.h"

#include "core/common/CommonTools.h"
#include "data/push/QVPushServices.h"
#include "data/security/QVMarketTool.h"
#include "data/security/QVStockModel.h"
#include "data/security/SecurityServices.h"
#include "core/common/TextNumber.h"
#include "proto/push.pb.h"

#include <array>
#include <cmath>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

double num(const QString& text) { return qv::textDoubleValue(text); }

QString fromStd(const std::string& s) { return QString::fromStdString(s); }

bool sameTextConverted(const std::string& pushed, const QString& current) { return fromStd(pushed) == current; }

QString formatPrice(double value, const QVStockModel& m, int* decimals = nullptr)
{
    const auto services = qv::SecurityServices::current();
    if (services->formatPrice)
        return services->formatPrice(value, m.marketType(), m.stockType(), m.securityCode(), decimals);
    if (decimals)
        *decimals = 3;
    return QString::number(value, 'f', 3);
}

// Lots of 100 shares, truncated toward zero, as a decimal integer text.
QString toLots(const QString& shares) { return QString::number(qv::textLongLongValue(shares) / 100); }

// Whether a pushed text is plain ASCII (each byte one character of its converted text).
bool isAscii(const std::string& pushed)
{
    unsigned char any = 0;
    for (const char ch : pushed)
        any |= static_cast<unsigned char>(ch);
    return any < 0x80;
}

// An ASCII pushed text equals a snapshot text.
bool sameAsciiText(const std::string& pushed, const QString& current)
{
    if (qsizetype(pushed.size()) != current.size())
        return false;
    const char16_t* c = reinterpret_cast<const char16_t*>(current.constData());
    for (size_t i = 0; i < pushed.size(); ++i)
        if (c[i] != char16_t(static_cast<unsigned char>(pushed[i])))
            return false;
    return true;
}

// A pushed text equals a snapshot text: compared without converting while the push is ASCII.
bool sameText(const std::string& pushed, const QString& current)
{
    return isAscii(pushed) ? sameAsciiText(pushed, current) : sameTextConverted(pushed, current);
}

// The number a pushed text reads as (textDoubleValue of its text), without a QString for the
// usual short ASCII text.
double pushedNumber(const std::string& pushed)
{
    constexpr size_t kMax = 64;
    if (pushed.size() <= kMax) {
        char16_t wide[kMax];
        size_t i = 0;
        for (; i < pushed.size(); ++i) {
            const auto b = static_cast<unsigned char>(pushed[i]);
            if (b >= 0x80)
                break;
            wide[i] = char16_t(b);
        }
        if (i == pushed.size())
            return qv::textDoubleValue(QStringView(wide, qsizetype(i)));
    }
    return num(fromStd(pushed));
}

// Whether a pushed text reads as a number other than zero (pushedNumber(text) != 0).
bool pushedNonZero(const std::string& pushed)
{
    // A short run of plain digits reads as zero exactly when every digit is a zero.
    if (!pushed.empty() && pushed.size() <= 15) {
        bool digitsOnly = true, nonZero = false;
        for (const char ch : pushed) {
            if (ch < '0' || ch > '9') {
                digitsOnly = false;
                break;
            }
            nonZero = nonZero || ch != '0';
        }
        if (digitsOnly)
            return nonZero;
    }
    return pushedNumber(pushed) != 0;
}

#if defined(__SSE2__)
// Eight pushed bytes widened to eight UTF-16 units.
__m128i widenedPushBytes(const unsigned char* bytes)
{
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes)), _mm_setzero_si128());
}
#endif

// Sets a text field from a pushed value unless the snapshot already holds that text (the same
// outcome as assigning it, without a new string per push).
void applyPushed(QVStockModel* s, const std::string& pushed, QVStockModel::TextField field)
{
    QString& text = s->textField(field);
    const auto* bytes = reinterpret_cast<const unsigned char*>(pushed.data());
    const size_t n = pushed.size();
    // One pass tells whether the push is ASCII and, when it is, whether the text already holds it
    // (eight characters at a time where the processor can).
    unsigned char any = 0;
    bool same = qsizetype(n) == text.size();
    size_t i = 0;
    const char16_t* c = reinterpret_cast<const char16_t*>(text.constData());
#if defined(__SSE2__)
    {
        int high = 0, differing = 0;
        for (; i + 8 <= n; i += 8) {
            const __m128i eight = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + i));
            high |= _mm_movemask_epi8(eight);
            if (same)
                differing |= _mm_movemask_epi8(_mm_cmpeq_epi16(_mm_unpacklo_epi8(eight, _mm_setzero_si128()),
                                                               _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + i))))
                    ^ 0xFFFF;
        }
        if (high)
            any = 0x80;
        if (differing)
            same = false;
    }
#endif
    if (same) {
        for (; i < n; ++i) {
            any |= bytes[i];
            same &= c[i] == char16_t(bytes[i]);
        }
    } else {
        for (; i < n; ++i)
            any |= bytes[i];
    }
    if (any >= 0x80) {
        if (!sameTextConverted(pushed, text))
            text = fromStd(pushed);
        return;
    }
    if (same)
        return;
    // An ASCII text is written over the old one: a text the snapshot alone holds takes the new
    // characters in its own memory (a copy someone else holds is left alone: resizing a shared
    // text gives the snapshot a text of its own first).
    text.resize(qsizetype(n));
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), widenedPushBytes(bytes + i));
#endif
    for (; i < n; ++i)
        out[i] = char16_t(bytes[i]);
}

// _assignValue's rule on a pushed text: a non-empty text other than "null" replaces the value.
bool usable(const std::string& pushed)
{
    return !pushed.empty() && !(pushed.size() == 4 && pushed.compare(0, 4, "null", 4) == 0);
}

// Absent value of a snapshot text (isValueNull of a text).
bool nullText(const QString& text) { return text.isEmpty() || text == u"--"; }

// The number a snapshot text reads as (num), for the texts a push leaves as they are (a previous
// close, share counts, profit, net assets) and every push reads again: each thread keeps the last
// texts it read with their numbers. A kept copy holds the text's memory, so a text found sharing
// it is that very text (one written where it lies would first have been given memory of its
// own); a text with no memory of its own (a literal, an empty one) is read every time.
double heldNumber(const QString& text)
{
    if (!text.data_ptr().isMutable())
        return num(text);
    struct Kept {
        QString text;
        double value = 0;
    };
    thread_local std::array<Kept, 8> kept;
    thread_local size_t next = 0;
    for (const Kept& k : kept)
        if (k.text.isSharedWith(text))
            return k.value;
    Kept& k = kept[next++ % kept.size()];
    k.text = text;
    k.value = num(text);
    return k.value;
}

// A constant figure (a literal text) written unless the field holds that very text already, as
// it does from the push before.
void setConstant(QVStockModel* s, QVStockModel::TextField field, const QString& literal)
{
    const QString& held = std::as_const(*s).textField(field);
    if (held.constData() != literal.constData() || held.size() != literal.size())
        s->textField(field) = literal;
}

} // namespace

QString QVMarketPushCommonTool::_assignValue(const QString& pushed, const QString& current)
{
    if (!pushed.isEmpty() && pushed != u"null")
        return pushed;
    return current;
}

bool QVMarketPushCommonTool::isValueNull(const QVariant& value)
{
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return true;
    const QString text = value.toString();
    return text.isEmpty() || text == u"--";
}

bool QVMarketPushCommonTool::includeChinese(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x4E01 && c.unicode() <= 0x9FFE)
            return true;
    return false;
}

int QVMarketPushCommonTool::changePercentDecimals(double L, qint64 m, qint64 t)
{
    if (L >= 100000)
        return 1;
    if (CommonTools::isIndexType(int(t)))
        return 2;
    if (m == 2)
        return L < 1 ? 4 : 2;
    if (m == 1)
        return t == 4 ? 3 : 2;
    return 3;
}

void QVMarketPushCommonTool::parsePushStockInfo(const StatisticsNotify* p, QVStockModel* s)
{
    if (!p || !s || !sameText(p->stockcode(), s->securityCode()))
        return;
    // Every field follows _assignValue: a usable pushed text replaces the snapshot's.
    using F = QVStockModel::TextField;
    if (usable(p->lastprice()))
        applyPushed(s, p->lastprice(), F::lastPrice);
    const std::string& volume = p->volume();
    if (pushedNonZero(volume)) {
        // A-share pushes count shares; the snapshot keeps lots of 100.
        if (s->marketType() == 1)
            s->setVolume(toLots(fromStd(volume)));
        else
            applyPushed(s, volume, F::volume);
    }
    if (!p->premiumordiscount().empty())
        applyPushed(s, p->premiumordiscount(), F::premiumOrDiscount);
    if (usable(p->turnover()))
        applyPushed(s, p->turnover(), F::turnOver);
    if (usable(p->quantityrelativeratio()))
        applyPushed(s, p->quantityrelativeratio(), F::relativeRatio);
    if (usable(p->high()))
        applyPushed(s, p->high(), F::highPrice);
    if (usable(p->low()))
        applyPushed(s, p->low(), F::lowPrice);
    if (usable(p->open()))
        applyPushed(s, p->open(), F::openPrice);
    adjustStockInfoEntity(s);
}

void QVMarketPushCommonTool::convertAShareVolumesToLots(QVStockModel* s)
{
    if (!s || s->marketType() != 1)
        return;
    if (!s->volume().isEmpty())
        s->setVolume(toLots(s->volume()));
    if (!s->bidVol().isEmpty())
        s->setBidVol(toLots(s->bidVol()));
    if (!s->askVol().isEmpty())
        s->setAskVol(toLots(s->askVol()));
}

void QVMarketPushCommonTool::adjustStockInfoEntity(QVStockModel* s)
{
    if (!s)
        return;
    // Runs on every push: each text is read and parsed only where a figure needs it.
    const qint64 m = s->marketType();
    const qint64 t = s->stockType();
    using F = QVStockModel::TextField;
    // Read in place: none of these texts is set below.
    const QString& last = s->textField(F::lastPrice);
    const bool lastEmpty = nullText(last);
    // The last price as a number, read once and only when a figure needs it.
    std::optional<double> lastNumber;
    const auto lastValue = [&] {
        if (!lastNumber)
            lastNumber = num(last);
        return *lastNumber;
    };

    if (!lastEmpty) {
        const QString& preClose = s->textField(F::preClosePrice);
        const bool preEmpty = nullText(preClose);
        const bool undefined = CommonTools::isWarrantType(int(t)) ? (s->isTodayListing() == u"1" || preEmpty) : preEmpty;
        if (undefined) {
            setConstant(s, F::swing, QStringLiteral("0"));
            setConstant(s, F::highAndLowLimited, QStringLiteral("0.00%"));
        } else {
            const bool futuresRef = CommonTools::isUSFuturesType(int(t)) || CommonTools::isSingapFuturesType(int(t));
            const double R = heldNumber(futuresRef ? std::as_const(*s).textField(F::preSettle) : preClose);
            const double L = lastValue();
            const int N = changePercentDecimals(L, m, t);
            const double C = L - R;
            double Q = R == 0 ? 0 : C / std::fabs(R) * 100;
            if (Q != 0)
                Q = double(std::round(float(Q) * 100.0f) / 100.0f);
            QVMarketTool::writeFixedText(s->textField(F::highAndLowLimited), Q, N);
            s->textField(F::highAndLow) = formatPrice(C, *s);
            const QString& high = s->textField(F::highPrice);
            const QString& low = s->textField(F::lowPrice);
            if (!nullText(high) && !nullText(low)) {
                const double H = num(high);
                const double W = num(low);
                const double swing = R == 0 ? 0 : (std::max(H, L) - std::min(L, W)) / std::fabs(R) * 100;
                QVMarketTool::writeFixedText(s->textField(F::swing), swing, 2, "%");
            }
        }
    }

    const QString& totShr = s->textField(F::totShr);
    if (!CommonTools::isIndexType(int(t)) && !includeChinese(totShr) && !totShr.isEmpty()) {
        // No price, no market value: a "--" price leaves the market value "--" rather than 0.
        if (lastEmpty)
            setConstant(s, F::totalMarketCap, QStringLiteral("--"));
        else
            QVMarketTool::writeFixedText(s->textField(F::totalMarketCap), double(float(heldNumber(totShr))) * lastValue(), 2);
    }

    if (lastEmpty || totShr.isEmpty())
        return; // no price or no share count (which reads 0): no ratios
    const double shares = heldNumber(totShr);
    const double L = lastValue();
    if (!CommonTools::isExchangeIndexType(int(t)) && shares > 0) {
        const double profit = heldNumber(std::as_const(*s).textField(F::lastFourQuarterProfit));
        if (profit > 0) {
            const double E = double(float(profit / shares));
            const double ratio = E == 0 ? 0 : L / E;
            if (ratio > 0)
                QVMarketTool::writeFixedText(s->textField(F::peTtm), ratio, 2);
            else
                setConstant(s, F::peTtm, QStringLiteral("--"));
        }
    }
    const QString& netAsset = std::as_const(*s).textField(F::netAsset);
    if (!nullText(netAsset) && shares > 0) {
        const double A = double(float(heldNumber(netAsset) / shares));
        QVMarketTool::writeFixedText(s->textField(F::pbNew), A == 0 ? 0.0 : L / A, 2);
    }
}

void QVMarketPushCommonTool::caculatePreMarketDataWithModel(QVStockModel* s)
{
    if (!s)
        return;
    using F = QVStockModel::TextField;
    // Without a price of the session there is no change to show (not -100%).
    auto hasFigures = [s](F last, F preClose) { return s->hasText(preClose) && s->hasText(last); };
    const bool before = hasFigures(F::bfLastPrice, F::bfPreClosePrice);
    const bool after = hasFigures(F::afLastPrice, F::afPreClosePrice);
    if (!before && !after)
        return;
    int D = 0;
    formatPrice(double(float(num(s->textField(F::lastPrice)))), *s, &D);
    const auto services = qv::PushServices::current();
    auto figures = [&](F last, F preClose, F change, F percent) {
        const QString& lastText = s->textField(last);
        const QString& preCloseText = s->textField(preClose);
        const double base = num(preCloseText);
        const double B = num(lastText) - base;
        s->textField(change) = services->changeValuePattern(B, D);
        s->textField(percent) = QVMarketTool::fixedText(base == 0 ? 0.0 : B / base * 100, 2, "%");
    };
    if (before)
        figures(F::bfLastPrice, F::bfPreClosePrice, F::bfUpsAndDowns, F::bfQuoteChange);
    if (after)
        figures(F::afLastPrice, F::afPreClosePrice, F::afUpsAndDowns, F::afQuoteChange);
}
