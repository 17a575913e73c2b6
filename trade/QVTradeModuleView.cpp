#include "trade/QVTradeModuleView.h"

#include "core/base/QVLocalized.h"
#include "ui/common/ThemeLookup.h"

#include <QPainter>
#include <QPushButton>

namespace {
constexpr int kStripTop = 16;
constexpr int kStripHeight = 30;
// Strip order: Hong Kong, US, A-shares (trade types 0, 2, 1).
constexpr int kStripTypes[] = {0, 2, 1};
} // namespace

QVTradeModuleView::QVTradeModuleView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVTradeModuleView"));
    const char* names[] = {"港股交易", "美股交易", "A股交易"};
    for (int i = 0; i < 3; ++i) {
        const int type = kStripTypes[i];
        auto* tab = new QPushButton(QVLocalizedString(names[i]), this);
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::NoFocus);
        connect(tab, &QPushButton::clicked, this, [this, type] { showTradeType(type); });
        m_tabs[size_t(i)] = tab;
        QVBuyAndSellTradeVC* t = QVBuyAndSellTradeVC::initWithPanelType(1, type, false, type, this);
        t->setQvBuyAndSellTradeDelegate(this);
        t->setNeedHiddenTopView(true);
        t->hide();
        m_tickets[size_t(type)] = t;
    }
    showTradeType(0);
}

QString QVTradeModuleView::title() const
{
    return QVLocalizedString("交易");
}

void QVTradeModuleView::showTradeType(int tradeType)
{
    if (tradeType < 0 || tradeType > 2)
        return;
    m_current = tradeType;
    for (int i = 0; i < 3; ++i) {
        m_tabs[size_t(i)]->setChecked(kStripTypes[i] == tradeType);
        const bool on = kStripTypes[i] == tradeType;
        m_tabs[size_t(i)]->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-bottom:2px solid %1;color:%2;background:transparent;padding:0 12px;}")
                .arg(on ? qv::themeColor(QStringLiteral("kTheme_t_focus")).name() : QStringLiteral("transparent"),
                     qv::themeColor(on ? QStringLiteral("kTheme_t_main") : QStringLiteral("kTheme_t_secondary")).name()));
    }
    for (int t = 0; t < 3; ++t)
        m_tickets[size_t(t)]->setVisible(t == tradeType);
    resizeEvent(nullptr);
}

void QVTradeModuleView::refreshJumpTradeData(const QVStockItem& stock, bool timeRefresh)
{
    ++m_refreshCount;
    if (!timeRefresh && !stock.securityCode().isEmpty()) {
        m_stock = stock;
        const int market = int(stock.marketType());
        if (market >= 0 && market <= 2) {
            showTradeType(market);
            m_tickets[size_t(market)]->requestStockPrice(stock);
        }
    }
    if (timeRefresh)
        m_tickets[size_t(m_current)]->refreshData();
}

void QVTradeModuleView::clickLoginTrade()
{
    ++m_refreshCount;
    m_tickets[size_t(m_current)]->refreshData();
}

void QVTradeModuleView::resizeEvent(QResizeEvent* event)
{
    if (event)
        QWidget::resizeEvent(event);
    int x = 10;
    for (QPushButton* tab : m_tabs) {
        const int w = tab->fontMetrics().horizontalAdvance(tab->text()) + 28;
        tab->setGeometry(x, kStripTop, w, kStripHeight);
        x += w + 4;
    }
    const int w = std::min(width(), 520);
    for (QVBuyAndSellTradeVC* t : m_tickets)
        t->setGeometry(0, kStripTop + kStripHeight, w, std::max(0, height() - kStripTop - kStripHeight));
}

void QVTradeModuleView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The page in the main window's page colour; the market strip's line under it.
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg2")));
    p.setPen(qv::themeColor(QStringLiteral("kTheme_l_main")));
    p.drawLine(0, kStripTop + kStripHeight - 1, width(), kStripTop + kStripHeight - 1);
}
