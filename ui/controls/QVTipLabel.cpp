/*
 * Shows a longer text in a pop-up window while the pointer is over the label. Entering leads to
 * showTipText(), which fills a second label, puts it in the window, places the window and starts
 * the timer. Leaving, hiding and the timer all end in dismissTipText(). Window and inner label are
 * made on first use and then kept.
 */
#include "ui/controls/QVTipLabel.h"

#include "ui/controls/ScrollViewBase.h"

#include "core/common/CountString.h"
#include "core/theme/QVHexColor.h"
#include "ui/controls/QVPopWindow.h"
#include "core/theme/QVAppFont.h"

#include <QEnterEvent>

#include <cmath>

QVTipLabel::QVTipLabel(const QString& title, const QString& tipText, QWidget* parent)
    : QVLabel(parent), m_title(title), m_tipText(tipText)
{
    setText(title);
    // Restarted by every shown tip, so an earlier tip's pending dismissal never reaches a newer one.
    m_dismissTimer.setCallback([this] {
        if (m_mouseState == 1)
            dismissTipText();
    });
}

QVTipLabel* QVTipLabel::tipLabelWithTitle(const QString& title, const QString& tipText, QWidget* parent)
{
    return new QVTipLabel(title, tipText, parent);
}

QVTipLabel::~QVTipLabel()
{
    // If something else destroyed the window first, the QPointer is null and this does nothing.
    delete m_popWindow;
}

QVPopWindow* QVTipLabel::popWindow()
{
    if (!m_popWindow)
        m_popWindow = new QVPopWindow(QRect(0, 0, 20, 20), window() != this ? window() : nullptr);
    return m_popWindow;
}

QVTipLabel* QVTipLabel::tipLabel()
{
    if (!m_tipLabel) {
        // The tip's content is itself a QVTipLabel, so it must be made on demand: made in the
        // constructor, it would create another without end. Its empty tip text keeps it from
        // popping up a tip of its own.
        m_tipLabel = new QVTipLabel(QString(), QString());
        m_tipLabel->setTextColor(qv::colorWithHexString(QStringLiteral("#292929")));
        QFont font = m_tipLabel->font();
        qv::setFontPixels(font, 11);
        m_tipLabel->setFont(font);
        m_tipLabel->setBackgroundColor(qv::colorWithHexString(QStringLiteral("#ECECEC")));
        m_tipLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_tipLabel->setWordWrap(true);
        m_tipLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return m_tipLabel;
}

QSize QVTipLabel::tipSize(const QString& text)
{
    // Measured at 11, the font size tipLabel() sets. A width of 120.4 gives 131 by 16; a width of
    // 260 gives 210 wide, with the height of the text wrapped at 200.
    const double w = qv::CountString::widthWithTextFontSizeMaxHeight(text, 11, 11);
    if (w <= 200)
        return QSize(static_cast<int>(std::ceil(w + 10)), 16);
    return QSize(210, static_cast<int>(std::ceil(qv::CountString::heightWithTextFontSizeMaxWidth(text, 11, 200))));
}

void QVTipLabel::showTipText()
{
    if (qv::ScrollViewBase::isInsideScrollingView(this))
        return;
    QWidget* parent = parentWidget();
    if (width() == 0 || height() == 0 || !parent || parent->width() == 0 || parent->height() == 0 || m_tipText.isEmpty())
        return;
    // Both rectangles are in the parent's coordinates: a label reaching outside the parent's
    // visible bounds gets no tip.
    if (!parent->visibleRegion().boundingRect().contains(geometry()))
        return;
    m_mouseState = 1;
    QVTipLabel* content = tipLabel();
    content->setText(m_tipText);
    const QSize size = tipSize(m_tipText);
    QVPopWindow* pop = popWindow();
    pop->resize(size);
    if (pop->contentView() != content)
        pop->setContentView(content);
    content->setGeometry(QRect(QPoint(0, 0), size));
    pop->setFrameTopLeftPoint(mapToGlobal(QPoint(0, height() + 5)));
    pop->popUpWindow();
    m_dismissTimer.start(kDismissMs);
}

// Also called with no tip open, on a plain leave or hide, so the window is closed only if it
// exists and is open.
void QVTipLabel::dismissTipText()
{
    m_mouseState = 0;
    m_dismissTimer.stop();
    if (m_popWindow && m_popWindow->isOpen())
        m_popWindow->popDownWindow();
}

void QVTipLabel::enterEvent(QEnterEvent* event)
{
    QVLabel::enterEvent(event);
    showTipText();
}

void QVTipLabel::leaveEvent(QEvent* event)
{
    QVLabel::leaveEvent(event);
    dismissTipText();
}

void QVTipLabel::hideEvent(QHideEvent* event)
{
    QVLabel::hideEvent(event);
    dismissTipText();
}
