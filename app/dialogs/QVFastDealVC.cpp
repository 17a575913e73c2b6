#include "app/dialogs/QVFastDealVC.h"

#include "app/mainwindow/QVNavigationPath.h"
#include "core/common/CommonTools.h"
#include "trade/model/rules/QVDealCommon.h"
#include "ui/common/ThemeLookup.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>

QVFastDealVC::QVFastDealVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVFastDealVC"));
    m_futuresText = new QLabel(this);
    m_futuresText->setAlignment(Qt::AlignCenter);
    m_futuresText->hide();
    dealTypeChange(0);
}

QVFastDealVC::~QVFastDealVC() = default;

QVFastDealAccountInfoWC::Content QVFastDealVC::content(QWidget* parent)
{
    auto* vc = new QVFastDealVC(parent);
    QPointer<QVFastDealVC> p(vc);
    QVFastDealAccountInfoWC::Content c;
    c.view = vc;
    c.setStockItem = [p](const QVStockItem& stock, int tradeType) {
        if (p)
            p->setStockItem(stock, tradeType);
    };
    c.changeDealDirection = [p](int direction) {
        if (p)
            p->changeDealDirection(direction);
    };
    c.convenientlyTradeClick = [p](const QVariantMap& info) {
        if (p)
            p->convenientlyTradeClick(info);
    };
    c.dealTypeChange = [p](int tradeType) {
        if (p)
            p->dealTypeChange(tradeType);
    };
    c.refreshDate = [p] {
        if (p)
            p->refreshDate();
    };
    c.handleHotKeyEventWithKeyId = [p](const QString& keyId, bool needDeal) {
        if (p)
            p->handleHotKeyEventWithKeyId(keyId, needDeal);
    };
    return c;
}

void QVFastDealVC::setStockItem(const std::optional<QVStockItem>& stock, int tradeType)
{
    m_stockItem = stock;
    const int market = stock ? int(stock->marketType()) : 0;
    if (tradeType != m_tradeType || (tradeType != 3 && market != m_marketType)) {
        m_tradeType = tradeType;
        m_marketType = market;
        rebuild();
    }
    // The load waits for the event loop: a prepared order handed over right after the security
    // loads it itself, so that its price is not replaced by the quote answer of a second load.
    m_loadPending = m_stockItem.has_value();
    if (m_loadPending)
        QTimer::singleShot(0, this, &QVFastDealVC::loadStock);
}

void QVFastDealVC::loadStock()
{
    if (!m_loadPending)
        return;
    m_loadPending = false;
    if (m_dealVC && m_stockItem)
        m_dealVC->requestStockPrice(*m_stockItem);
}

void QVFastDealVC::dealTypeChange(int tradeType)
{
    if (tradeType == m_tradeType)
        return;
    m_tradeType = tradeType;
    m_marketType = tradeType == 1 ? 1 : tradeType == 2 ? 2 : 0;
    rebuild();
}

void QVFastDealVC::rebuild()
{
    if (m_dealVC) {
        m_dealVC->hide();
        m_dealVC->deleteLater();
        m_dealVC = nullptr;
    }
    m_futuresText->hide();
    if (m_tradeType == 3) {
        m_futuresText->setText(QVFastDealAccountInfoWC::marketWord(3, 0));
        m_futuresText->setStyleSheet(
            QStringLiteral("color:%1;").arg(qv::themeColor(QStringLiteral("kTheme_t_secondary")).name()));
        m_futuresText->show();
    } else {
        m_dealVC = QVBuyAndSellTradeVC::initWithPanelType(1, m_marketType, true, m_tradeType, this);
        m_dealVC->setNeedHiddenTopView(true);
        m_dealVC->setQvBuyAndSellTradeDelegate(this);
        m_dealVC->show();
    }
    layoutChildren();
}

void QVFastDealVC::changeDealDirection(int direction)
{
    if (!m_dealVC || !m_stockItem)
        return;
    QVBuyAndSellTradeVC::ScreenFill fill;
    fill.stockItem = *m_stockItem;
    fill.dire = QString::number(direction == 2 ? 2 : 1);
    fill.dealAll = false;
    const int market = int(m_stockItem->marketType());
    fill.tradeType = market == 2   ? 2
                     : market == 1 ? 1
                     : CommonTools::isFuturesSupportedTrade(int(m_stockItem->stockType())) ? 3
                                                                                            : 0;
    m_dealVC->fillDealScreenData(fill);
}

void QVFastDealVC::convenientlyTradeClick(const QVariantMap& info)
{
    if (!m_dealVC)
        return;
    QVBuyAndSellTradeVC::LevelFill fill;
    const QVariant given = info.value(QStringLiteral("stockItem"));
    if (given.canConvert<QVStockItem>() && !given.value<QVStockItem>().securityCode().isEmpty())
        fill.stockItem = given.value<QVStockItem>();
    else if (m_stockItem)
        fill.stockItem = *m_stockItem;
    fill.price = info.value(QStringLiteral("price")).toString();
    fill.number = info.value(QStringLiteral("number")).toString();
    fill.isBuyLev = info.value(QStringLiteral("isBuyLev")).toBool();
    m_loadPending = false;
    m_dealVC->fillDealLevelInfo(fill);
}

void QVFastDealVC::refreshDate()
{
    if (m_dealVC)
        m_dealVC->refreshData();
}

void QVFastDealVC::handleHotKeyEventWithKeyId(const QString& keyId, bool needDeal)
{
    if (m_dealVC)
        m_dealVC->handleHotKeyEventWithKeyId(keyId, needDeal);
}

void QVFastDealVC::comboBoxEditVC(QVBuyAndSellTradeVC* ticket, const QVStockItem& stock)
{
    if (ticket && !stock.securityCode().isEmpty() && QVDealCommon::currentDealStateAllowShowData(m_tradeType))
        ticket->requestStockPrice(stock);
}

void QVFastDealVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void QVFastDealVC::layoutChildren()
{
    const QRect column(kSummaryWidth + 1, 0, kTicketWidth, height());
    if (m_dealVC)
        m_dealVC->setGeometry(column);
    m_futuresText->setGeometry(column);
}

void QVFastDealVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
    const QColor line = qv::themeColor(QStringLiteral("kTheme_f_main"));
    p.fillRect(QRect(kSummaryWidth, 0, 1, height()), line);
    p.fillRect(QRect(kSummaryWidth + 1 + kTicketWidth, 0, 1, height()), line);
}
