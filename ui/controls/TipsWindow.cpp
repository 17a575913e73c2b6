#include "ui/controls/TipsWindow.h"

#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {
constexpr int kTextInset = 3; // the text field is the window's width - 6, centred
}

TipsWindow::TipsWindow(const QSizeF& contentTipViewSize, const QString& tipText, bool anewLayout, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      m_tipText(tipText), m_tipViewSize(contentTipViewSize), m_anewLayout(anewLayout)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tipsTxt = new QVLabel(this);
    m_tipsTxt->setWordWrap(true);
    m_tipsTxt->setFont(tipFont());
    m_tipsTxt->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_tipsTxt->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_tipsTxt->setText(tipText);
    qv::followTheme(this);
    // The text given at creation fits as one set later does: a fixed size too small for it grows.
    resize(fittedSize(contentTipViewSize.toSize(), tipText));
    m_tipsTxtConstWidth = contentTipViewSize.toSize().width() - 2 * kTextInset;
}

QFont TipsWindow::tipFont()
{
    QFont font = QApplication::font();
    qv::setFontPixels(font, 11);
    return font;
}

double TipsWindow::getHeightLineWithString(const QString& text, double length, const QFont& font, bool isHeight)
{
    if (text.isEmpty())
        return 0;
    const QFontMetricsF metrics(font);
    if (!isHeight)
        return std::ceil(metrics.horizontalAdvance(text));
    // Wrapped inside the text field (the window's width - 6), plus the window's padding.
    const QRectF box = metrics.boundingRect(QRectF(0, 0, length - 2 * kTextInset, 1e6), Qt::TextWordWrap, text);
    return std::ceil(box.height()) + 12;
}

QSize TipsWindow::anewLayoutSize(const QString& text)
{
    const double width = getHeightLineWithString(text, 20, tipFont(), false);
    if (width > 250)
        return QSize(250, static_cast<int>(getHeightLineWithString(text, 250, tipFont(), true) - 6));
    return QSize(static_cast<int>(width + 10), 18);
}

void TipsWindow::applySize(const QSize& size)
{
    m_tipViewSize = QSizeF(size);
    m_tipsTxtConstWidth = size.width() - 2 * kTextInset;
    resize(size);
}

void TipsWindow::setTipText(const QString& text)
{
    m_tipText = text;
    m_tipsTxt->setText(text);
    if (m_anewLayout) {
        const QSize size = anewLayoutSize(text);
        if (QSizeF(size) == m_tipViewSize)
            return;
        applySize(size);
        move(0, 0);
    } else {
        m_tipsTxtConstWidth = static_cast<int>(m_tipViewSize.width()) - 2 * kTextInset;
        resize(fittedSize(m_tipViewSize.toSize(), text));
    }
}

void TipsWindow::setTipViewSize(const QSizeF& size)
{
    m_tipViewSize = size;
    resize(fittedSize(size.toSize(), m_tipText));
}

QSize TipsWindow::fittedSize(const QSize& asked, const QString& text)
{
    // A size an owner fixed for its text is kept where the text fits in it; where the tip font
    // needs more, the window grows (each line whole on one line, up to 400 wide, then taller), so
    // that no tip is ever cut.
    if (text.isEmpty())
        return asked;
    const QFontMetricsF metrics(tipFont());
    double widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int width = std::max(asked.width(), std::min(400, int(std::ceil(widest)) + 2 * kTextInset + 2));
    const QRectF box = metrics.boundingRect(QRectF(0, 0, width - 2 * kTextInset, 1e6), Qt::TextWordWrap, text);
    const int height = std::max(asked.height(), int(std::ceil(box.height())) + 4);
    return QSize(width, height);
}

bool TipsWindow::showWindow()
{
    if (m_tipText.isEmpty()) {
        close();
        return false;
    }
    show();
    raise();
    return true;
}

void TipsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_tipsTxt->setGeometry(kTextInset, 0, std::max(0, width() - 2 * kTextInset), height());
}

void TipsWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
    painter.setPen(qv::skinColor(QStringLiteral("kTheme_f_popTipsBorder")));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
