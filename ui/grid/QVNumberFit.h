#pragma once

#include <QFont>
#include <QList>
#include <QString>

#include <functional>

class QPainter;
class QRectF;
class QWidget;

// Numbers are never cut: a number that does not fit its cell is drawn in a smaller font step, or
// without its trailing decimal zeros, and only when neither helps is it elided (and counted, so
// that tests and the end-to-end road can tell). Names and other words are elided as before.
//
// The other half: the widths that fit the widest value a kind of number can show in a font (a
// price of the security kind with its decimals, a signed change or percentage, a unit-scaled
// volume or amount), from which the grids size their numeric columns.
namespace qv {

// Whether a text reads as a number: at least one digit, and nothing but digits, signs, decimal
// and group separators, percent, time and date separators, blanks, "@" (a count at a price) and
// the unit words of scaled values (万 亿 K M B T, 手 股 倍 x). "--" is no number; "腾讯控股" and "AAPL" are none.
bool isNumberText(const QString& text);

// The text without the trailing zeros of its decimals ("369.800" -> "369.8", "12.00%" -> "12%",
// "1.50万" -> "1.5万"); the text itself when it has none.
QString withoutTrailingDecimalZeros(const QString& text);

// How a number is shown in a width: the text and font drawn, and whether it is whole (false: it
// had to be elided even so).
struct NumberFit {
    QString text;
    QFont font;
    bool whole = true;
};
using TextMeasure = std::function<double(const QString& text, const QFont& font)>;
// The smaller fonts tried, largest first: whole pixels down to 70 % of the size (10 pixels at
// least).
QList<QFont> smallerFontSteps(const QFont& font);
// The first of: the text in font; the text in each smaller font step; then the text without its
// trailing decimal zeros, in font and in each smaller step. Not whole when nothing fits.
NumberFit fitNumber(const QString& text, const QFont& font, double width, const TextMeasure& measure);
// The same, measured with QFontMetricsF.
NumberFit fitNumber(const QString& text, const QFont& font, double width);

// A line of prose (a headline) elided at its right end to the width, never inside a figure: where
// the mark would fall in a figure ("涉及金额15…" of 15亿元) the figure goes with the rest. The
// text itself when it fits.
QString elideProse(const QFont& font, const QString& text, int width);

// QFontMetricsF(font).horizontalAdvance(text), kept for the texts of the last few fonts: a text
// measured once (laying it out) is not laid out again to be measured, by the view that sized it
// or by the one that draws it. Main thread.
double cachedTextAdvance(const QFont& font, const QString& text);

// Draws one line of text aligned in rect by flags, with the pixels of
// QPainter::drawText(rect, flags | Qt::TextSingleLine, text): a plain ASCII text that fits is
// placed from the glyph table the grids keep per font (qv::GridTextPainter), which costs no text
// shaping; anything else (other texts, texts that overflow rect, flags other than alignment and
// Qt::TextSingleLine) goes to QPainter::drawText. Main thread.
void drawLineText(QPainter& painter, const QRectF& rect, int flags, const QString& text);

// Draws one line of text into rect with QPainter::drawText (flags: alignment and the like): a
// number fitted as fitNumber says (the painter's font restored afterwards), anything else elided
// with mode. A number cut even so is counted.
void drawFittedText(QPainter& painter, const QRectF& rect, int flags, const QString& text,
                    Qt::TextElideMode mode = Qt::ElideRight);

// ---- The counters of cut and shrunk texts (main thread) ----
// Numbers elided or clipped since the program started.
quint64 elidedNumberTotal();
void noteElidedNumber(int count = 1);
// Texts drawn in a smaller step of their view's font to fit (a number or a name shrunk to its
// cell) since the program started.
quint64 shrunkTextTotal();
void noteShrunkText(int count = 1);
// The widget properties that hold how many numbers a view cut, and how many texts it shrunk,
// in its last paint.
inline constexpr char kElidedNumbersProperty[] = "qvElidedNumbers";
inline constexpr char kShrunkTextsProperty[] = "qvShrunkTexts";
// How many data points a chart laid out in its last layout (the window map reports it, so that a
// driver knows a chart has its data).
inline constexpr char kDrawnPointsProperty[] = "qvDrawnPoints";
// Counts the numbers cut and the texts shrunk while it lives and writes them to the widget's
// properties when it ends: one on the stack of a view's paintEvent.
class ElidedNumberPaintScope {
public:
    explicit ElidedNumberPaintScope(QWidget* view);
    ~ElidedNumberPaintScope();
    ElidedNumberPaintScope(const ElidedNumberPaintScope&) = delete;
    ElidedNumberPaintScope& operator=(const ElidedNumberPaintScope&) = delete;
    int count() const { return int(elidedNumberTotal() - m_start); }

private:
    QWidget* m_view;
    quint64 m_start;
    quint64 m_shrunkStart;
};
// The property as written by the last paint (0 before any).
int elidedNumbersInLastPaint(const QWidget* view);

// ---- The widest values of each kind ----
enum class NumberKind {
    Price,   // a price of the security kind, with its decimals
    Change,  // a signed change of such a price
    Percent, // a signed percentage with two decimals
    Volume,  // a unit-scaled share count (four significant figures)
    Amount,  // a unit-scaled money amount (market values reach five digits of 亿)
};
// The security kinds whose prices differ in width.
enum class PriceKind {
    HongKong, // up to 9995.000: four digits and three decimals
    US,       // up to 999999.99
    Index,    // five digits before the point, two decimals
    AShare,   // four digits and two decimals
};
// The kind of a security by its market and stock type (0 Hong Kong, 1 A shares, 2 US, 3
// Singapore priced like Hong Kong; indexes of any market are indexes).
PriceKind priceKindOf(qint64 marketType, qint64 stockType);
// The widest texts a value of the kind can show for these security kinds, with '0' standing for
// any digit; `lots` adds the A-share lot word to volumes.
QStringList widestNumberPatterns(NumberKind kind, const QList<PriceKind>& kinds, bool lots = false);
// The width of the widest of the patterns in font, each '0' taken as the font's widest digit.
double widestNumberWidth(const QStringList& patterns, const QFont& font);
// The widest digit of a font.
QChar widestDigit(const QFont& font);

} // namespace qv
