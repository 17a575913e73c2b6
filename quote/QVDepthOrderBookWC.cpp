/*
 * Stacks a painted title bar over a depth book view and hands each security on to that view. The
 * constructor only creates the children; resizeEvent places them, the bar across the top and the
 * book in whatever height is left.
 */
#include "quote/QVDepthOrderBookWC.h"

#include "core/base/QVLocalized.h"
#include "quote/QVDepthOrderBookVC.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>

QVDepthOrderBookWC::QVDepthOrderBookWC(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("QVDepthOrderBookWC"));
    // Closing only hides the window, so it can be shown again with its book and titles intact.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setGeometry(0, 0, 360, 270);
    setWindowTitle(QVLocalizedString("深度摆盘"));
    auto* bar = new QVBaseView(this);
    bar->setObjectName(QStringLiteral("winTitleBar"));
    bar->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FastBar_Bg")));
    m_titleBar = bar;
    m_title = new QVLabel(QVLocalizedString("深度摆盘"), m_titleBar);
    QFont font = QApplication::font();
    qv::setFontPixels(font, 12);
    m_title->setFont(font);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setLineBreakMode(Qt::ElideMiddle);
    m_title->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_book = new QVDepthOrderBookVC(true, this);
}

QVDepthOrderBookWC::~QVDepthOrderBookWC() = default;

void QVDepthOrderBookWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_titleBar->setGeometry(0, 0, width(), kTitleBarHeight);
    // Equal 65-pixel insets keep the text centred: a 360-wide window leaves it 230, and below 130
    // the width stops at 0.
    m_title->setGeometry(65, 5, std::max(0, width() - 130), 14);
    m_book->setGeometry(0, kTitleBarHeight, width(), std::max(0, height() - kTitleBarHeight));
}

void QVDepthOrderBookWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
}

void QVDepthOrderBookWC::refreshWithStock(const QVStockItem* stock)
{
    // The book gets a null stock too; only the titles are skipped then, so they keep naming the
    // last security.
    m_book->refreshWithStock(stock, false);
    if (!stock)
        return;
    // One arg call fills all three places in a single pass, so a "%1" inside a name stays plain
    // text.
    const QString title = QStringLiteral("%1(%2) - %3")
                              .arg(stock->securityCode(), stock->name(), QVLocalizedString("深度摆盘"));
    m_title->setText(title);
    setWindowTitle(title);
}
