/*
 * Paints a label's plain text itself and leaves rich text and pixmaps to QLabel. Setters store a
 * value and ask for a repaint; paintEvent then picks one route: sideways, wrapped with an
 * ellipsis, simply wrapped, or a single line. The sideways and ellipsis routes get their lines
 * from wrappedLines, which breaks and cuts text without touching the widget's state. Mouse presses
 * and activation keys share sendAction, whose result tells the key handler whether the key was
 * used.
 */
#include "ui/controls/QVLabel.h"

#include "ui/common/CommonToolsUI.h"
#include "ui/grid/QVNumberFit.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

QVLabel::QVLabel(QWidget* parent) : QLabel(parent)
{
    initLabel();
}

QVLabel::QVLabel(const QString& text, QWidget* parent) : QLabel(parent)
{
    initLabel();
    // Has to follow initLabel, which empties the text.
    setText(text);
}

void QVLabel::initLabel()
{
    setFrameShape(QFrame::NoFrame);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setText(QString());
    qv::followTheme(this);
}

void QVLabel::addTarget(QObject* target, Action action)
{
    setTarget(target);
    setAction(std::move(action));
}

void QVLabel::setTextColor(const qv::ThemeColor& color)
{
    // Set again at every quote by many views: the same colour draws nothing again.
    if (color == m_textColor)
        return;
    m_textColor = color;
    update();
}

QColor QVLabel::textColor() const
{
    return m_textColor.colorOr(palette().color(QPalette::WindowText));
}

void QVLabel::setBackgroundColor(const qv::ThemeColor& color)
{
    if (color == m_backgroundColor)
        return;
    m_backgroundColor = color;
    update();
}

void QVLabel::setWrapAnywhere(bool on)
{
    if (m_wrapAnywhere == on)
        return;
    m_wrapAnywhere = on;
    update();
}

void QVLabel::setSideways(bool on)
{
    if (m_sideways == on)
        return;
    m_sideways = on;
    update();
}

void QVLabel::setLineBreakMode(Qt::TextElideMode mode)
{
    m_elide = mode;
    update();
}

void QVLabel::setElideAfter(QChar mark)
{
    // Takes effect only where wrapped text is cut with ElideRight; the other paint routes do not
    // read it.
    m_elideAfter = mark;
    update();
}

bool QVLabel::sendAction()
{
    // Both a target and an action are needed; with either one missing nothing runs and the caller
    // sees false.
    if (!m_target || !m_action)
        return false;
    m_action(this);
    return true;
}

void QVLabel::mousePressEvent(QMouseEvent* event)
{
    // The action fires on the press, not on the release, and before QLabel sees the event.
    if (event->button() == Qt::LeftButton)
        sendAction();
    QLabel::mousePressEvent(event);
}

void QVLabel::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // sendAction stands last in the condition, so it runs only for an enabled, focusable label and
    // one of these keys. If it returns false, the key goes on to QLabel.
    if (isEnabled() && focusPolicy() != Qt::NoFocus
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && sendAction()) {
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void QVLabel::focusInEvent(QFocusEvent* event)
{
    QLabel::focusInEvent(event);
    if (auto* delegate = m_delegate.get())
        delegate->qvLabelDidBecomeFirstResponder(this);
}

void QVLabel::paintEvent(QPaintEvent* event)
{
    // QLabel draws these contents on its own, so this class's text colour, background, sideways
    // and eliding settings have no effect on them.
    if (textFormat() == Qt::RichText || (textFormat() == Qt::AutoText && Qt::mightBeRichText(text()))
        || !pixmap().isNull()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    if (m_backgroundColor.isSet())
        painter.fillRect(rect(), m_backgroundColor.color());
    QColor color = textColor();
    if (!isEnabled())
        color = CommonToolsUI::unableColor(color);
    painter.setPen(color);
    painter.setFont(font());
    QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1 to reach the true edge.
    // After the turn x runs up the label and y runs to the right, so a 20x100 area is treated as
    // 100x20.
    if (m_sideways) {
        // Turned a quarter to the left: the label's height is the line's length.
        painter.translate(area.left(), area.bottom() + 1);
        painter.rotate(-90);
        area = QRect(0, 0, area.height(), area.width());
        const QFontMetrics metrics(font());
        QStringList lines;
        if (metrics.horizontalAdvance(text()) <= area.width())
            lines << text();
        else
            lines = wrappedLines(text(), font(), QSize(area.width(), 1 << 20), false, Qt::ElideRight);
        if (lines.isEmpty())
            return;
        // Lines closer than the font's spacing where the width holds no more, never overlapping ink.
        const int step = qMax(metrics.ascent(), qMin(metrics.lineSpacing(), area.height() / int(lines.size())));
        const int total = step * int(lines.size());
        int y = area.top() + (area.height() - total) / 2;
        for (const QString& line : lines) {
            qv::drawFittedText(painter, QRect(area.left(), y, area.width(), step),
                               Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, line, Qt::ElideRight);
            y += step;
        }
        return;
    }
    // Resolves leading and trailing alignment for the layout direction, so right-to-left layouts
    // are mirrored.
    int flags = static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment()));
    if (wordWrap() && m_elide != Qt::ElideNone) {
        // Lines are broken and cut by hand here because the block has to stop with an ellipsis at
        // the last line the box holds. The block is then placed as a whole by its total height,
        // top being the default.
        const QStringList lines = wrappedLines(text(), font(), area.size(), m_wrapAnywhere, m_elide, m_elideAfter);
        const int step = QFontMetrics(font()).lineSpacing();
        const int total = int(lines.size()) * step;
        int y = area.top();
        if (flags & Qt::AlignBottom)
            y = area.bottom() + 1 - total;
        else if (flags & Qt::AlignVCenter)
            y = area.top() + (area.height() - total) / 2;
        const int across = (flags & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextSingleLine;
        for (const QString& line : lines) {
            painter.drawText(QRect(area.left(), y, area.width(), step), across, line);
            y += step;
        }
        return;
    }
    if (wordWrap()) {
        painter.drawText(area, flags | (m_wrapAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap), text());
        return;
    }
    if (m_elide == Qt::ElideNone) {
        qv::drawLineText(painter, area, flags | Qt::TextSingleLine, text());
        return;
    }
    // An eliding label shows a number whole (smaller or with fewer decimal zeros) if it can.
    const qv::ElidedNumberPaintScope counting(this);
    qv::drawFittedText(painter, area, flags, text(), m_elide);
}

QStringList QVLabel::wrappedLines(const QString& text, const QFont& font, const QSize& box, bool anywhere,
                                  Qt::TextElideMode mode, QChar elideAfter)
{
    QStringList out;
    if (text.isEmpty() || box.width() <= 0)
        return out;
    const QFontMetrics metrics(font);
    // A height of 50 with a spacing of 16 allows 3 lines. At least one line is kept even in a box
    // lower than a line.
    const int maxLines = qMax(1, box.height() / qMax(1, metrics.lineSpacing()));
    QString laid = text;
    // QTextLayout breaks at the line separator, not at a newline. One character replaces one, so
    // positions stay the same.
    laid.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(laid, font);
    QTextOption option;
    option.setWrapMode(anywhere ? QTextOption::WrapAnywhere : QTextOption::WordWrap);
    layout.setTextOption(option);
    const auto shown = [](QString line) {
        while (line.endsWith(QChar::LineSeparator))
            line.chop(1);
        return line;
    };
    layout.beginLayout();
    // Marks that close what stands before them: broken anywhere, no line starts with one.
    const auto closing = [](QChar c) {
        static const QString marks = QStringLiteral(",.;:!?)]}%\u3001\u3002\uff0c\uff1a\uff1b\uff01\uff1f\uff09\u3011\u300d\u300f");
        return marks.contains(c);
    };
    // Letters and digits of the scripts written in words (Latin, Greek, Cyrillic and the like).
    const auto wordChar = [](QChar c) { return c.isLetterOrNumber() && c.unicode() < 0x2E80; };
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        if (anywhere) {
            int length = line.textLength();
            const int first = line.textStart();
            // Broken anywhere, a word that a line holds is still not split where the line has an
            // earlier place to break (after a mark or a blank, beside a character of another
            // script); a longer one fills the line.
            const auto inWord = [&](int at) { return wordChar(laid.at(first + at - 1)) && wordChar(laid.at(first + at)); };
            // Acts only when the break falls inside a word. If "price/total" breaks after
            // "price/tot", at walks back from 8 to 6, just behind the slash, and end reaches 11.
            // "total" fits a line of its own, so this line becomes "price/". When at reaches 0 the
            // word began the line and stays split.
            if (first + length < laid.size() && inWord(length)) {
                int at = length - 1;
                while (at > 0 && inWord(at))
                    --at;
                int end = first + length;
                while (end < laid.size() && wordChar(laid.at(end)))
                    ++end;
                if (at > 0 && metrics.horizontalAdvance(laid.mid(first + at, end - first - at)) <= box.width())
                    length = at;
            }
            // Moves characters down until the next line starts with something other than a closing
            // mark: "ab" followed by "," becomes "a" and "b,". One character is kept, so each line
            // still advances.
            while (length > 1 && first + length < laid.size() && closing(laid.at(first + length)))
                --length;
            if (length != line.textLength())
                line.setNumColumns(length, box.width());
        }
        const int start = line.textStart(), end = start + line.textLength();
        // A line is taken as laid out if the box has room for another after it or if the text ends
        // with it. Otherwise it is the last one and has to show that text is missing.
        if (int(out.size()) < maxLines - 1 || end >= laid.size()) {
            out << shown(laid.mid(start, end - start));
            if (int(out.size()) >= maxLines)
                break;
            continue;
        }
        // The last line the box holds: the rest of the text up to its next forced break, cut.
        QString rest = laid.mid(start);
        const qsizetype lineEnd = rest.indexOf(QChar::LineSeparator);
        const bool more = lineEnd >= 0 && lineEnd + 1 < rest.size();
        rest = rest.left(lineEnd >= 0 ? lineEnd : rest.size());
        const QString cut = metrics.elidedText(rest, mode, box.width());
        // If the rest fits but more text follows a forced break, nothing would show the loss, so
        // an ellipsis is added: "a", newline, "b" in a one-line box gives "a…".
        QString last = more && cut == rest ? metrics.elidedText(rest + QChar(0x2026), mode, box.width()) : cut;
        if (last != rest && mode == Qt::ElideRight && !elideAfter.isNull()) {
            // Cut between items: after the last mark whose line still holds the ellipsis.
            for (qsizetype at = rest.lastIndexOf(elideAfter); at >= 0; at = at > 0 ? rest.lastIndexOf(elideAfter, at - 1) : -1) {
                const QString kept = rest.left(at + 1) + QChar(0x2026);
                if (metrics.horizontalAdvance(kept) <= box.width()) {
                    last = kept;
                    break;
                }
            }
        }
        out << last;
        break;
    }
    layout.endLayout();
    return out;
}
