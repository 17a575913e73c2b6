/*
 * Decides how a number is shown when its cell is too narrow, draws it, and supplies the sample
 * texts and widths that columns are sized from. drawFittedText is the main path: a text that fits
 * goes to drawLineText, a number that does not goes through fitNumber, and what still does not fit
 * is elided. Two running counters record shrunk and cut texts, and ElidedNumberPaintScope turns
 * their growth during a paint into widget properties. The counters and the advance cache are
 * shared without locking, so painting and measuring stay on the main thread.
 */
#include "ui/grid/QVNumberFit.h"

#include "core/common/CommonTools.h"
#include "ui/grid/QVGridTextPainter.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintEngine>
#include <QPainter>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// These only grow and are not reset per paint; readers take the difference between two moments.
quint64 g_elidedNumbers = 0;
quint64 g_shrunkTexts = 0;

// Case matters: "1.5x" passes and "1.5X" does not. The blank lets a date followed by a time count
// as one number.
bool isNumberSymbol(QChar ch)
{
    switch (ch.unicode()) {
    case u'+': case u'-': case u'.': case u',': case u'%': case u':': case u'/': case u' ': case u'@':
    case u'K': case u'M': case u'B': case u'T': case u'k': case u'm': case u'b': case u'x':
    case 0x4E07: // 万
    case 0x4EBF: // 亿
    case 0x624B: // 手
    case 0x80A1: // 股
    case 0x500D: // 倍
    case 0x2212: // minus sign
    case 0x00A0: // no-break space
        return true;
    default:
        return false;
    }
}

} // namespace

bool isNumberText(const QString& text)
{
    bool digit = false;
    for (const QChar ch : text) {
        if (ch.isDigit())
            digit = true;
        else if (!isNumberSymbol(ch))
            return false;
    }
    // Symbols alone, or an empty text, end here without a digit and are no number.
    return digit;
}

QString withoutTrailingDecimalZeros(const QString& text)
{
    const qsizetype point = text.indexOf(u'.');
    // A second point means a form such as "2024.01.30", where the zeros are not decimals.
    if (point < 0 || text.indexOf(u'.', point + 1) >= 0)
        return text;
    qsizetype end = point + 1;
    // Stops at the first character that is no digit, so a unit or percent sign after the decimals
    // survives. For "1.50万", point is 1, end is 4 and cut moves back to 3, which joins "1.5" and
    // "万".
    while (end < text.size() && text[end].isDigit())
        ++end;
    qsizetype cut = end;
    while (cut > point + 1 && text[cut - 1] == u'0')
        --cut;
    if (cut == end)
        return text;
    // Nothing left after the point: the point goes too.
    const qsizetype keep = cut == point + 1 ? point : cut;
    return text.left(keep) + text.mid(end);
}

QList<QFont> smallerFontSteps(const QFont& font)
{
    QList<QFont> out;
    // Whole pixels down to 7/10 of the size, 10 pixels at the least.
    const double size = qv::fontPixels(font);
    const int lowest = std::max(10, int(std::ceil(size * 0.7)));
    // Size 13 gives 12, 11 and 10; size 15.5 gives 15 down to 11. A font of 10 pixels or less gets
    // no steps, which leaves fitNumber only the dropping of zeros.
    for (int s = int(std::ceil(size)) - 1; s >= lowest; --s) {
        if (s >= size)
            continue;
        QFont f = font;
        qv::setFontPixels(f, s);
        out << f;
    }
    return out;
}

NumberFit fitNumber(const QString& text, const QFont& font, double width, const TextMeasure& measure)
{
    // Absorbs rounding in fractional advances, so a text exactly as wide as its cell is not
    // shrunk. drawFittedText allows the same amount and the two should agree.
    constexpr double kSlack = 0.01;
    if (measure(text, font) <= width + kSlack)
        return {text, font, true};
    // A smaller type keeps the figure in its kind's format (every row of a column with the same
    // decimals); the decimal zeros go only when no step of type is small enough.
    const QList<QFont> steps = smallerFontSteps(font);
    for (const QFont& f : steps)
        if (measure(text, f) <= width + kSlack)
            return {text, f, true};
    const QString shorter = withoutTrailingDecimalZeros(text);
    if (shorter != text) {
        // The shortened text starts again at the full size, so it is shown as large as it can be.
        if (measure(shorter, font) <= width + kSlack)
            return {shorter, font, true};
        for (const QFont& f : steps)
            if (measure(shorter, f) <= width + kSlack)
                return {shorter, f, true};
    }
    // Text and font come back unchanged; eliding is left to the caller.
    return {text, font, false};
}

NumberFit fitNumber(const QString& text, const QFont& font, double width)
{
    return fitNumber(text, font, width,
                     [](const QString& t, const QFont& f) { return QFontMetricsF(f).horizontalAdvance(t); });
}

double cachedTextAdvance(const QFont& font, const QString& text)
{
    struct Measured {
        QFont font;
        QHash<QString, double> advances;
    };
    // A few fonts, the last one used first; a full list of texts starts again.
    static QList<Measured> measured;
    // The list is kept in order of use, so the usual case of one font asked for repeatedly ends at
    // the first comparison.
    qsizetype at = 0;
    while (at < measured.size() && measured[at].font != font)
        ++at;
    if (at == measured.size()) {
        // The last font is the one unused for longest; a ninth font replaces it together with its
        // texts.
        if (measured.size() == 8)
            measured.removeLast();
        measured.prepend(Measured{font, {}});
        at = 0;
    } else if (at > 0) {
        measured.move(at, 0);
        at = 0;
    }
    QHash<QString, double>& advances = measured.first().advances;
    const auto it = advances.constFind(text);
    if (it != advances.cend())
        return *it;
    // Only this font's texts are dropped. Clearing before the insert keeps the table at 1024
    // entries at most, without tracking the age of each.
    if (advances.size() >= 1024)
        advances.clear();
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    advances.insert(text, advance);
    return advance;
}

void drawLineText(QPainter& painter, const QRectF& rect, int flags, const QString& text)
{
    constexpr int kAlignment = Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask;
    // Any flag beyond alignment and single line, such as one for mnemonics or tabs, changes what
    // QPainter draws, so it rules out the glyph table.
    const bool plain = (flags & ~(kAlignment | Qt::TextSingleLine)) == 0 &&
        std::all_of(text.cbegin(), text.cend(), [](QChar ch) { return ch.unicode() >= 0x20 && ch.unicode() < 0x7F; });
    if (!plain || text.isEmpty()) {
        painter.drawText(rect, flags | Qt::TextSingleLine, text);
        return;
    }
    // On a scaled surface (a high-density screen) the text engine lays a pixel-sized font out at
    // the surface's own scale, which the glyph table, shaped at scale 1, would not match.
    // The glyph table feeds the raster engine; another one (a printer, a picture, a recorder of
    // the texts) is given the text itself.
    const QPaintEngine* engine = painter.paintEngine();
    if (painter.deviceTransform().m11() != 1.0 || !engine || engine->type() != QPaintEngine::Raster) {
        painter.drawText(rect, flags | Qt::TextSingleLine, text);
        return;
    }
    const QFont font = painter.font();
    GridTextPainter& texts = GridTextPainter::shared();
    const QSizeF size = texts.size(text, font);
    // QPainter clips a text that overflows its rect: such a text is left to it.
    if (size.width() <= rect.width() && size.height() <= rect.height()) {
        // Where QPainter puts a line of the font's height in rect.
        double top = rect.top();
        if (flags & Qt::AlignBottom)
            top = rect.bottom() - size.height();
        else if (flags & Qt::AlignVCenter)
            top = rect.top() + (rect.height() - size.height()) / 2;
        // A false return means nothing was drawn, so falling through to drawText below cannot
        // paint the text twice.
        if (texts.drawFromGlyphTable(painter, QRectF(rect.left(), top, rect.width(), size.height()), text, font,
                                     Qt::Alignment(flags & Qt::AlignHorizontal_Mask)))
            return;
    }
    painter.drawText(rect, flags | Qt::TextSingleLine, text);
}

void drawFittedText(QPainter& painter, const QRectF& rect, int flags, const QString& text, Qt::TextElideMode mode)
{
    const QFont font = painter.font();
    const QFontMetricsF metrics(font);
    if (text.isEmpty())
        return;
    if (cachedTextAdvance(font, text) <= rect.width() + 0.01) {
        drawLineText(painter, rect, flags, text);
        return;
    }
    if (isNumberText(text)) {
        const NumberFit fit = fitNumber(text, font, rect.width());
        if (fit.whole) {
            // A number that only lost its decimal zeros keeps its font and is not counted as
            // shrunk.
            if (fit.font != font)
                noteShrunkText();
            painter.setFont(fit.font);
            painter.drawText(rect, flags | Qt::TextSingleLine, fit.text);
            // The caller goes on using this painter, so the smaller font must not stay set.
            painter.setFont(font);
            return;
        }
        // Counted here, then drawn elided below like any other text.
        noteElidedNumber();
    }
    painter.drawText(rect, flags | Qt::TextSingleLine, metrics.elidedText(text, mode, rect.width()));
}

quint64 elidedNumberTotal() { return g_elidedNumbers; }

void noteElidedNumber(int count)
{
    // A negative count cast to quint64 would add a huge value, so it is ignored.
    if (count > 0)
        g_elidedNumbers += quint64(count);
}

quint64 shrunkTextTotal() { return g_shrunkTexts; }

void noteShrunkText(int count)
{
    if (count > 0)
        g_shrunkTexts += quint64(count);
}

// Stores the totals at the start instead of resetting them, so scopes may nest; an outer scope
// then includes what an inner one counted. The view is not owned and must outlive the scope.
ElidedNumberPaintScope::ElidedNumberPaintScope(QWidget* view)
    : m_view(view), m_start(g_elidedNumbers), m_shrunkStart(g_shrunkTexts)
{
}

ElidedNumberPaintScope::~ElidedNumberPaintScope()
{
    // With a null view nothing is written, though count() still works. The counters are global, so
    // whatever is cut or shrunk during the scope is put down to this view.
    if (m_view) {
        m_view->setProperty(kElidedNumbersProperty, count());
        m_view->setProperty(kShrunkTextsProperty, int(g_shrunkTexts - m_shrunkStart));
    }
}

int elidedNumbersInLastPaint(const QWidget* view)
{
    // A property that was never set converts to 0.
    return view ? view->property(kElidedNumbersProperty).toInt() : 0;
}

PriceKind priceKindOf(qint64 marketType, qint64 stockType)
{
    // Tested before the market, because an index keeps its own price form in any market.
    if (CommonTools::isIndexType(int(stockType)))
        return PriceKind::Index;
    switch (marketType) {
    case 1: return PriceKind::AShare;
    case 2: return PriceKind::US;
    default: return PriceKind::HongKong;
    }
}

// Only Price and Change look at kinds, so an empty list gives them no patterns; lots matters to
// Volume alone. Rival forms are all returned, since the font decides which is widest.
QStringList widestNumberPatterns(NumberKind kind, const QList<PriceKind>& kinds, bool lots)
{
    QStringList prices;
    for (const PriceKind k : kinds) {
        switch (k) {
        case PriceKind::HongKong: prices << QStringLiteral("0000.000") << QStringLiteral("0,000.000"); break;
        case PriceKind::US: prices << QStringLiteral("000000.00") << QStringLiteral("000,000.00"); break;
        case PriceKind::Index: prices << QStringLiteral("00000.00") << QStringLiteral("00,000.00"); break;
        case PriceKind::AShare: prices << QStringLiteral("0000.00") << QStringLiteral("0,000.00"); break;
        }
    }
    QStringList out;
    switch (kind) {
    case NumberKind::Price:
        out = prices;
        break;
    case NumberKind::Change:
        // Both signs are listed because a font may give plus and minus different widths. as_const
        // keeps the loop from detaching the list.
        for (const QString& p : std::as_const(prices))
            out << QLatin1Char('+') + p << QLatin1Char('-') + p;
        break;
    case NumberKind::Percent:
        out << QStringLiteral("+000.00%") << QStringLiteral("-000.00%");
        break;
    case NumberKind::Volume: {
        const QString lot = lots ? QStringLiteral("手") : QString();
        // The narrow literals contain Chinese units, so they have to be decoded as UTF-8.
        for (const char* p : {"0000", "000.0万", "000.0亿", "000.0K", "000.0M", "000.0B"})
            out << QString::fromUtf8(p) + lot;
        break;
    }
    case NumberKind::Amount:
        for (const char* p : {"00000亿", "000.0万", "000.0亿", "-000.0亿", "000.0M", "000.0B", "000.0T"})
            out << QString::fromUtf8(p);
        break;
    }
    return out;
}

QChar widestDigit(const QFont& font)
{
    const QFontMetricsF metrics(font);
    QChar widest = u'0';
    double best = -1;
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        const double w = metrics.horizontalAdvance(QChar(d));
        // The small margin keeps '0' when the digits are equally wide and differ only by rounding.
        if (w > best + 1e-9) {
            best = w;
            widest = QChar(d);
        }
    }
    return widest;
}

double widestNumberWidth(const QStringList& patterns, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const QChar digit = widestDigit(font);
    double widest = 0;
    // Each pattern is copied because its zeros are overwritten. If 8 is the widest digit,
    // "+000.00%" is measured as "+888.88%".
    for (QString p : patterns) {
        p.replace(u'0', digit);
        widest = std::max(widest, metrics.horizontalAdvance(p));
    }
    return std::ceil(widest);
}

QString elideProse(const QFont& font, const QString& text, int width)
{
    const QFontMetrics fm(font);
    const QString elided = fm.elidedText(text, Qt::ElideRight, width);
    // A text that fits, or a result that does not end in the mark, has no cut figure to look for.
    if (elided == text || !elided.endsWith(u'\u2026'))
        return elided;
    // Back over the figure the mark cuts: digits and what joins them, up to a blank or a word's letter.
    qsizetype end = elided.size() - 1;
    qsizetype start = end;
    const auto joins = [](QChar ch) { return ch.isDigit() || QStringLiteral(".,:/%+-").contains(ch); };
    // In "涉及金额15…" the mark is at 6 and start moves back to 4, leaving "涉及金额…". Only the elided
    // text is examined, so a figure that ends right at the mark goes as well.
    while (start > 0 && joins(elided.at(start - 1)))
        --start;
    // At least one digit is required, so punctuation alone before the mark stays. If the figure
    // reaches back to the start, it is kept, as otherwise only the mark would remain.
    const bool cut = start < end && std::any_of(elided.cbegin() + start, elided.cbegin() + end, [](QChar ch) { return ch.isDigit(); });
    if (!cut || start == 0)
        return elided;
    return elided.left(start) + QChar(0x2026);
}

} // namespace qv
