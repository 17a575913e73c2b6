/*
 * Cuts a text at its first line break, and supplies one shared style whose text cursor is zero
 * pixels wide.
 */
#include "ui/controls/EditingKeys.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace qv {

QString firstLine(QStringView text)
{
    qsizetype end = 0;
    while (end < text.size()) {
        const QChar c = text.at(end);
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            break;
        ++end;
    }
    return text.first(end).toString();
}

namespace {
class HiddenCaretStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

QStyle* hiddenCaretStyle()
{
    // The application owns the style and deletes it; the guarded pointer then reads null instead
    // of dangling.
    static QPointer<QStyle> style;
    if (!style) {
        // Given a name, the proxy creates its own base style; given the application's style
        // object, it would take that object over.
        style = new HiddenCaretStyle(QApplication::style() ? QApplication::style()->name() : QString());
        style->setParent(qApp);
    }
    return style;
}

} // namespace qv
