/*
 * Builds a pane's title bar, a strip holding a label and a one-pixel rule, and keeps it laid out.
 * Construction creates the three widgets, and resizeEvent holds the layout of them all, so a new
 * title runs through it as well. contentRect gives subclasses the area left below the bar.
 */
#include "analysis/volatility/QVOptionAnalyzeBaseVc.h"

#include "models/chart/KLineCommon.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"

#include <QResizeEvent>

QVOptionAnalyzeBaseVc::QVOptionAnalyzeBaseVc(QWidget* parent) : QWidget(parent)
{
    setupView();
}

QVOptionAnalyzeBaseVc::~QVOptionAnalyzeBaseVc() = default;

void QVOptionAnalyzeBaseVc::setupView()
{
    m_topBgView = new QVBaseView(this);
    m_topBgView->setObjectName(QStringLiteral("topBgView"));
    m_topBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    m_titleLabel = new QVLabel(QStringLiteral("title"), m_topBgView);
    m_titleLabel->setObjectName(QStringLiteral("titleLabel"));
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_secondary")));
    m_bottomRule = new QVBaseView(m_topBgView);
    m_bottomRule->setObjectName(QStringLiteral("topBgRule"));
    m_bottomRule->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_topBgView->setGeometry(0, 0, width(), kTitleBarHeight);
}

void QVOptionAnalyzeBaseVc::setTitleStr(const QString& title)
{
    if (title.isEmpty())
        return;
    m_titleStr = title;
    m_titleLabel->setText(title);
    m_titleLabel->adjustSize();
    // A null event means "lay out again at the same size": the handler then skips QWidget's own
    // part and refits the label to the new text.
    resizeEvent(nullptr);
}

bool QVOptionAnalyzeBaseVc::isUsTradingTime() const
{
    if (m_tradingTimeCheck)
        return m_tradingTimeCheck();
    return KLineCommon::isTradingTimeWithMarketType(2, 0);
}

QVBaseView* QVOptionAnalyzeBaseVc::topBgView()
{
    return m_topBgView;
}

QVLabel* QVOptionAnalyzeBaseVc::titleLabel()
{
    return m_titleLabel;
}

QRect QVOptionAnalyzeBaseVc::contentRect() const
{
    // A pane lower than the bar, say 15 high, gets a height of 0 instead of -7.
    return QRect(0, kTitleBarHeight, width(), std::max(0, height() - kTitleBarHeight));
}

void QVOptionAnalyzeBaseVc::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    m_topBgView->setGeometry(0, 0, width(), kTitleBarHeight);
    const QSize label = m_titleLabel->sizeHint();
    // 10 pixels stay free on both sides: a hint 120 wide in a pane 100 wide is cut to 80.
    m_titleLabel->setGeometry(10, (kTitleBarHeight - label.height()) / 2, std::max(0, std::min(label.width(), width() - 20)),
                              label.height());
    m_bottomRule->setGeometry(0, kTitleBarHeight - 1, width(), 1);
}
