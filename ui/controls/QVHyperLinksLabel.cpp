/*
 * Draws text in which chosen words act as links, each stored as a word with its character range.
 * Installing words first clears the earlier ones and their callback, then searches the current
 * text, so the text has to be set beforehand. Layout is built in relayout() when m_layoutDirty is
 * set, and painting and hit testing share it together with yOffset(), so a click meets the same
 * lines that were drawn. A press on a word can highlight it, and the release runs the tap block
 * for the word under the pointer.
 */
#include "ui/controls/QVHyperLinksLabel.h"

#include "data/theme/QVSkinThemeManager.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QTextOption>

namespace {
QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}
constexpr double kEnlarge = 5.0;
} // namespace

QVHyperLinksLabel::QVHyperLinksLabel(QWidget* parent) : QWidget(parent)
{
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            qOverload<>(&QWidget::update));
}

QVHyperLinksLabel::~QVHyperLinksLabel() = default;

void QVHyperLinksLabel::setText(const QString& text)
{
    m_text = text;
    m_layoutDirty = true;
    update();
}

QColor QVHyperLinksLabel::tapHighlightedColor() const
{
    // An invalid stored colour means none was set; the skin is then asked on every call, so the
    // colour follows theme changes.
    return m_tapHighlightedColor.isValid() ? m_tapHighlightedColor : skin("kTheme_l_high");
}

QColor QVHyperLinksLabel::txtColor() const
{
    return m_txtColor.isValid() ? m_txtColor : skin("kTheme_t_main");
}

QColor QVHyperLinksLabel::textLinkColor() const
{
    return m_textLinkColor.isValid() ? m_textLinkColor : skin("kTheme_t_link");
}

void QVHyperLinksLabel::setTxtColor(const QColor& color)
{
    m_txtColor = color;
    update();
}

void QVHyperLinksLabel::setTextLinkColor(const QColor& color)
{
    m_textLinkColor = color;
    update();
}

// ---- Installing words ----

void QVHyperLinksLabel::qv_addAttributeTapActionWithStrings(const QStringList& strings, TapBlock tapClicked)
{
    // The words are installed first, because that step clears m_tapBlock and would drop a block
    // stored earlier.
    qv_addAttributeActionWithStrings(strings);
    m_tapBlock = std::move(tapClicked);
}

void QVHyperLinksLabel::qv_addAttributeTapActionWithStrings(const QStringList& strings,
                                                             QVLinksTextLabelDelegate* delegate)
{
    qv_addAttributeActionWithStrings(strings);
    m_linkDelegate = delegate;
}

void QVHyperLinksLabel::qv_addAttributeTapActionWithRanges(const QStringList& ranges, TapBlock tapClicked)
{
    qv_addAttributeActionWithRanges(ranges);
    m_tapBlock = std::move(tapClicked);
}

void QVHyperLinksLabel::qv_addAttributeTapActionWithRanges(const QStringList& ranges,
                                                            QVLinksTextLabelDelegate* delegate)
{
    qv_addAttributeActionWithRanges(ranges);
    m_linkDelegate = delegate;
}

void QVHyperLinksLabel::qv_addAttributeActionWithStrings(const QStringList& strings)
{
    qv_removeAttributeTapActions();
    qv_getRangesWithStrings(strings);
    update();
}

void QVHyperLinksLabel::qv_addAttributeActionWithRanges(const QStringList& ranges)
{
    qv_removeAttributeTapActions();
    qv_getRangesWithRanges(ranges);
    update();
}

void QVHyperLinksLabel::qv_removeAttributeTapActions()
{
    m_tapBlock = nullptr;
    m_isTapAction = false;
    m_linkDelegate = nullptr;
    m_attributeStrings.clear();
    m_highlightString.clear();
}

void QVHyperLinksLabel::qv_getRangesWithStrings(const QStringList& strings)
{
    if (m_text.isEmpty()) {
        m_isTapAction = false;
        return;
    }
    m_isTapAction = true;
    // Each found word is blanked out of a working copy, so an equal word later finds the next
    // occurrence.
    QString work = m_text;
    for (const QString& s : strings) {
        // Empty and missing words are skipped, so the index given to a tap block counts found
        // words: if b is missing from the list a, b, c, the word c has index 1.
        if (s.isEmpty())
            continue;
        const qsizetype at = work.indexOf(s);
        if (at < 0)
            continue;
        // The filler must be as long as the word, or later positions would no longer match m_text.
        // With "buy or buy" and the word buy given twice, the ranges start at 0 and 7.
        work.replace(at, s.size(), qv_getStringWithRange({int(at), int(s.size())}));
        m_attributeStrings.append({s, {int(at), int(s.size())}});
    }
}

qv::TextRange QVHyperLinksLabel::rangeFromString(const QString& text)
{
    // The first two runs of digits become location and length, so "{3, 5}" gives 3 and 5; other
    // characters, a minus sign included, are passed over.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    qv::TextRange range;
    auto it = number.globalMatch(text);
    if (it.hasNext())
        range.location = it.next().captured().toInt();
    if (it.hasNext())
        range.length = it.next().captured().toInt();
    return range;
}

void QVHyperLinksLabel::qv_getRangesWithRanges(const QStringList& ranges)
{
    if (m_text.isEmpty()) {
        m_isTapAction = false;
        return;
    }
    m_isTapAction = true;
    for (const QString& r : ranges) {
        const qv::TextRange range = rangeFromString(r);
        // A range outside the text names no word.
        if (range.length <= 0 || range.location < 0 || range.location + range.length > m_text.size())
            continue;
        m_attributeStrings.append({m_text.mid(range.location, range.length), range});
    }
}

// Marks a word's background, or clears the mark when the colour is invalid or fully transparent.
// The mark is kept as text, so equal words installed twice light up together.
void QVHyperLinksLabel::qv_sethighlightedColor(const QColor& color, const QString& subStr)
{
    if (!m_enabledTapEffect)
        return;
    if (!color.isValid() || color.alpha() == 0) {
        m_highlightString.clear();
    } else {
        m_highlightString = subStr;
        m_highlightColor = color;
    }
    update();
}

// ---- Layout and hit testing ----

void QVHyperLinksLabel::relayout() const
{
    if (!m_layoutDirty)
        return;
    m_layout.clearLayout();
    m_layout.setText(m_text);
    m_layout.setFont(font());
    QList<QTextLayout::FormatRange> formats;
    QTextLayout::FormatRange all;
    all.start = 0;
    all.length = int(m_text.size());
    all.format.setForeground(txtColor());
    formats.append(all);
    // Link formats come after the whole-text format so that their colour wins over it.
    for (const QVAttributeModel& model : m_attributeStrings) {
        QTextLayout::FormatRange link;
        link.start = model.range.location;
        link.length = model.range.length;
        link.format.setForeground(textLinkColor());
        if (!m_highlightString.isEmpty() && model.string == m_highlightString)
            link.format.setBackground(m_highlightColor);
        formats.append(link);
    }
    m_layout.setFormats(formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    double y = 0;
    const double w = std::max(1, width());
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(w);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout.endLayout();
    m_textHeight = y;
    m_layoutDirty = false;
}

double QVHyperLinksLabel::yOffset() const
{
    relayout();
    // Centres the text vertically: a height of 40 with 16 of text gives 12. Text taller than the
    // widget gives a negative offset and overhangs top and bottom equally.
    return (height() - m_textHeight) / 2.0;
}

// Finds the word under a point and passes its text, range and index to result. Just the part of a
// line that holds text counts, so the blank space after it is no hit.
bool QVHyperLinksLabel::qv_getTapFrameWithTouchPoint(
    const QPointF& point, const std::function<void(const QString&, qv::TextRange, int)>& result) const
{
    relayout();
    const double offset = yOffset();
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        QRectF r(line.x(), line.y() + offset, line.naturalTextWidth(), line.height());
        // The enlarged areas of neighbouring lines overlap, and the upper line is tried first;
        // when it has no word there, the loop goes on to the next.
        if (m_enlargeTapArea)
            r.adjust(0, -kEnlarge, 0, kEnlarge);
        if (!r.contains(point))
            continue;
        int k = line.xToCursor(point.x(), QTextLine::CursorBetweenCharacters);
        // xToCursor() returns the nearest gap between characters, which can lie right of the
        // point. If character 4 spans x 30 to 40, a click at 37 gives cursor 5 and is stepped back
        // to 4.
        if (line.cursorToX(k) > point.x())
            --k;
        for (int m = 0; m < m_attributeStrings.size(); ++m) {
            const QVAttributeModel& model = m_attributeStrings.at(m);
            if (model.range.location <= k && k < model.range.location + model.range.length) {
                if (result)
                    result(model.string, model.range, m);
                // When ranges overlap, the word installed first wins. No member is touched after
                // the callback, since a tap block may delete the label.
                return true;
            }
        }
    }
    return false;
}

void QVHyperLinksLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_layoutDirty = true;
    QWidget::changeEvent(event);
}

void QVHyperLinksLabel::resizeEvent(QResizeEvent* event)
{
    m_layoutDirty = true;
    QWidget::resizeEvent(event);
}

void QVHyperLinksLabel::paintEvent(QPaintEvent*)
{
    // Colours come from the skin at paint time, so the formats are rebuilt for every paint.
    m_layoutDirty = true;
    relayout();
    QPainter painter(this);
    m_layout.draw(&painter, QPointF(0, yOffset()));
}

void QVHyperLinksLabel::mousePressEvent(QMouseEvent* event)
{
    m_pressHit = false;
    if (!m_isTapAction) {
        QWidget::mousePressEvent(event);
        return;
    }
    const bool hit = qv_getTapFrameWithTouchPoint(event->position(), [this](const QString& s, qv::TextRange, int) {
        qv_sethighlightedColor(tapHighlightedColor(), s);
    });
    if (!hit) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressHit = true;
    event->accept();
}

void QVHyperLinksLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool pressed = m_pressHit;
    m_pressHit = false;
    if (!m_isTapAction) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    QPointer<QVHyperLinksLabel> self(this);
    // The block is copied because it may install new words or delete the label, and either would
    // destroy m_tapBlock while it runs.
    const TapBlock block = m_tapBlock;
    const bool hit = qv_getTapFrameWithTouchPoint(event->position(), [this, &block](const QString& s, qv::TextRange r, int i) {
        if (block)
            block(this, s, r, i);
    });
    if (!self)
        return;
    // A press that left its word is released without a tap, and its highlight goes too.
    if (pressed)
        qv_sethighlightedColor(QColor(Qt::transparent), QString());
    if (!hit)
        QWidget::mouseReleaseEvent(event);
    else
        event->accept();
}
