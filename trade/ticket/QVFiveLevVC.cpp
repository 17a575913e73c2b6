#include "trade/ticket/QVFiveLevVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "data/security/QVStockModel.h"
#include "proto/order_book_tick.pb.h"
#include "proto/push.pb.h"
#include "quote/model/FiveLevFeed.h"
#include "trade/model/facade/QVTradeDataRequest.h"
#include "ui/common/ThemeLookup.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kHeaderHeight = 44;
constexpr int kRowHeight = 22;

QList<qv::TradeBookRows::Level> levelsOf(const google::protobuf::RepeatedPtrField<HqLevelDataVO>& list)
{
    QList<qv::TradeBookRows::Level> out;
    for (const auto& l : list)
        out.append({QString::fromStdString(l.price()), QString::fromStdString(l.aggregatequantity())});
    return out;
}

} // namespace

QVFiveLevVC* QVFiveLevVC::initWithMarketType(int tradeType, QWidget* parent)
{
    return new QVFiveLevVC(tradeType, parent);
}

QVFiveLevVC::QVFiveLevVC(int tradeType, QWidget* parent) : QWidget(parent), m_tradeType(tradeType)
{
    setObjectName(QStringLiteral("QVFiveLevVC"));
    m_marketType = tradeType == 3 ? 0 : tradeType;
    m_feed = std::make_unique<FiveLevFeed>(FiveLevFeed::Style::StockPage);
    m_feed->onSnapshot = [this](const HqLevelListDataResponse& answer) { applySnapshot(answer); };
    m_feed->onPush = [this](bool isBuySide, const OrderBookFullNotify& push) { applyPush(isBuySide, push); };
    m_dataReq = new QVTradeDataRequest(this);
    m_dataReq->setDealDataDelegate(this);
    for (int r = 0; r < qv::TradeBookRows::kRows; ++r) {
        auto* cell = new QVFiveLevelCell(this);
        cell->setDelegate(this);
        cell->setIsBuyLev(qv::TradeBookRows::isAskRow(r));
        cell->setObjectName(QString::number(r));
        m_cells[size_t(r)] = cell;
    }
    const QColor stop = qv::themeColor(QStringLiteral("kTheme_main_stop"));
    m_price = new QLabel(QStringLiteral("--"), this);
    m_zdTxt = new QLabel(QStringLiteral("--"), this);
    m_zdfTxt = new QLabel(QStringLiteral("--"), this);
    QFont big = font();
    big.setPointSizeF(16);
    big.setBold(true);
    m_price->setFont(big);
    for (QLabel* l : {m_price, m_zdTxt, m_zdfTxt})
        l->setStyleSheet(QStringLiteral("color:%1;").arg(stop.name()));
    m_delayTip = new QLabel(this);
    m_delayTip->setToolTip(QVLocalizedString("延时15分钟"));
    m_delayTip->setPixmap(qv::themeImage(QStringLiteral("QVTrade_Yan")).pixmap(14, 14));
    m_delayTip->hide();
    m_redraw.setSingleShot(true);
    m_redraw.setInterval(int(FiveLevFeed::pushInterval(0.35) * 1000));
    connect(&m_redraw, &QTimer::timeout, this, &QVFiveLevVC::reloadRows);
    setMinimumWidth(160);
    reloadRows();
}

QVFiveLevVC::~QVFiveLevVC() = default;

bool QVFiveLevVC::delayTipShown() const
{
    return !m_delayTip->isHidden();
}

void QVFiveLevVC::setStockItem(const QVStockItem& stock)
{
    if (m_stockItem && m_stockItem->securityCode() == stock.securityCode() && !m_sellDataArray.isEmpty()
        && !m_buyDataArray.isEmpty())
        return;
    m_stockItem = QVStockItem::itemWithItem(stock);
    m_marketType = int(stock.marketType());
    m_stockType = int(stock.stockType());
    m_closePrice = 0;
    initData();
    m_delayTip->setVisible(CommonTools::isDelayMarketStockType(m_marketType, m_stockType));
    requestStockInfo();
}

void QVFiveLevVC::initData()
{
    m_sellDataArray.clear();
    m_buyDataArray.clear();
    for (QLabel* l : {m_price, m_zdTxt, m_zdfTxt})
        l->setText(QStringLiteral("--"));
    reloadRows();
}

void QVFiveLevVC::requestStockInfo()
{
    m_feed->unSubscribeTradeLvlData();
    if (!m_stockItem)
        return;
    m_dataReq->requestStockPrice(&*m_stockItem, false);
    m_feed->setStockItem(*m_stockItem);
    if (m_feed->supportAutoRefresh()) {
        m_feed->reqForLevelData();
        m_feed->reqOrderTradeLvlData();
    }
}

void QVFiveLevVC::emptyDataReload()
{
    m_feed->unSubscribeTradeLvlData();
    m_feed->clearStockItem();
    m_stockItem.reset();
    initData();
}

void QVFiveLevVC::refreshDataAction()
{
    if (m_stockItem && m_sellDataArray.isEmpty() && m_buyDataArray.isEmpty())
        requestStockInfo();
}

void QVFiveLevVC::reqStockHqBaseInfoCallBack(const QVStockModel* model)
{
    if (!model || !m_stockItem || model->securityCode() != m_stockItem->securityCode())
        return;
    const QString pre = model->preClosePrice();
    m_closePrice = pre.isEmpty() ? 0 : double(float(qv::textDoubleValue(pre)));
    const QString last = model->lastPrice();
    const QString change = model->highAndLow();
    QString changePct = model->highAndLowLimited();
    const double chg = qv::textDoubleValue(change);
    const QColor color = qv::themeColor(chg > 0   ? QStringLiteral("kTheme_main_rise")
                                        : chg < 0 ? QStringLiteral("kTheme_main_fall")
                                                  : QStringLiteral("kTheme_main_stop"));
    m_price->setText(last.isEmpty() ? QStringLiteral("--") : last);
    m_zdTxt->setText(change.isEmpty() ? QStringLiteral("--") : (chg > 0 ? u'+' + change : change));
    if (!changePct.isEmpty() && !changePct.endsWith(u'%'))
        changePct += u'%';
    m_zdfTxt->setText(changePct.isEmpty() ? QStringLiteral("--") : (chg > 0 && !changePct.startsWith(u'+') ? u'+' + changePct : changePct));
    for (QLabel* l : {m_price, m_zdTxt, m_zdfTxt})
        l->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
    reloadRows();
}

void QVFiveLevVC::applySnapshot(const HqLevelListDataResponse& answer)
{
    if (!answer.precloseprice().empty())
        m_closePrice = double(float(qv::textDoubleValue(QString::fromStdString(answer.precloseprice()))));
    setLevels(levelsOf(answer.data().asklevellist()), levelsOf(answer.data().bidlevellist()));
}

void QVFiveLevVC::applyPush(bool isBuySide, const OrderBookFullNotify& push)
{
    QList<qv::TradeBookRows::Level> levels;
    for (const auto& item : push.orderbookitemnotifylist()) {
        if (levels.size() >= 5)
            break;
        levels.append({QString::fromStdString(item.price()), QString::fromStdString(item.quantity())});
    }
    (isBuySide ? m_buyDataArray : m_sellDataArray) = levels;
    if (!m_redraw.isActive())
        m_redraw.start();
}

void QVFiveLevVC::setLevels(const QList<qv::TradeBookRows::Level>& asks, const QList<qv::TradeBookRows::Level>& bids)
{
    m_sellDataArray = asks.mid(0, 5);
    m_buyDataArray = bids.mid(0, 5);
    reloadRows();
}

void QVFiveLevVC::reloadRows()
{
    m_maxQuantity = qv::TradeBookRows::maxQuantity(m_sellDataArray, m_buyDataArray);
    const QString sellWord = QVLocalizedString("卖");
    const QString buyWord = QVLocalizedString("买");
    const QString code = m_stockItem ? m_stockItem->securityCode() : QString();
    for (int r = 0; r < qv::TradeBookRows::kRows; ++r) {
        QVFiveLevelCell* cell = m_cells[size_t(r)];
        const bool ask = qv::TradeBookRows::isAskRow(r);
        cell->setDefBgColor(qv::themeColor(r == 4   ? QStringLiteral("kTheme_level_sell1_bg")
                                           : r == 5 ? QStringLiteral("kTheme_level_buy1_bg")
                                           : ask    ? QStringLiteral("kTheme_level_sell_bg")
                                                    : QStringLiteral("kTheme_level_buy_bg")));
        cell->setBarColor(qv::themeColor(ask ? QStringLiteral("kTheme_levelNumBg_sell_special")
                                             : QStringLiteral("kTheme_levelNumBg_buy_special")));
        const QString label = qv::TradeBookRows::label(r, sellWord, buyWord);
        const int idx = qv::TradeBookRows::levelIndex(r, m_marketType, int(m_sellDataArray.size()),
                                                      int(m_buyDataArray.size()));
        if (idx < 0) {
            cell->setTexts(label, QStringLiteral("--"), QStringLiteral("--"));
            cell->setPriceColor(qv::themeColor(QStringLiteral("kTheme_t_main")));
            cell->setBarWidth(0);
            continue;
        }
        const qv::TradeBookRows::Level& level = ask ? m_sellDataArray.at(idx) : m_buyDataArray.at(idx);
        const QString price = qv::TradeBookRows::priceText(level.price, m_marketType, m_stockType, code);
        cell->setTexts(label, price, level.quantity);
        cell->setPriceFontSize(qv::TradeBookRows::priceFontSize(price));
        const int trend = qv::TradeBookRows::priceTrend(level.price, m_closePrice);
        cell->setPriceColor(qv::themeColor(trend > 0   ? QStringLiteral("kTheme_main_rise")
                                           : trend < 0 ? QStringLiteral("kTheme_main_fall")
                                                       : QStringLiteral("kTheme_main_stop")));
        cell->setBarWidth(qv::TradeBookRows::barWidth(cell->availableBarWidth(), level.quantity, m_maxQuantity));
    }
}

void QVFiveLevVC::fiveLevClickAction(QVFiveLevelCell* cell, bool isBuyLev, bool isClickprice)
{
    const int row = cell->objectName().toInt();
    const int idx = qv::TradeBookRows::levelIndex(row, m_marketType, int(m_sellDataArray.size()),
                                                  int(m_buyDataArray.size()));
    if (idx < 0 || !m_stockItem)
        return;
    const qv::TradeBookRows::Level& level = isBuyLev ? m_sellDataArray.at(idx) : m_buyDataArray.at(idx);
    qv::FiveLevFillData fill;
    fill.stockItem = *m_stockItem;
    fill.price = level.price;
    fill.isBuyLev = !isBuyLev; // a bid level
    fill.isClickPrice = isClickprice;
    fill.number = isClickprice ? QString() : qv::TradeBookRows::fillNumber(level.quantity);
    if (auto* d = m_delegate.get())
        d->fiveLevClickCell(this, *m_stockItem, fill);
}

void QVFiveLevVC::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (auto* d = m_delegate.get())
        d->fiveLevMouseDownClick();
}

void QVFiveLevVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_price->setGeometry(8, 4, width() - 16, 20);
    m_zdTxt->setGeometry(8, 24, 70, 16);
    m_zdfTxt->setGeometry(80, 24, 70, 16);
    m_delayTip->setGeometry(152, 25, 14, 14);
    for (int r = 0; r < qv::TradeBookRows::kRows; ++r)
        m_cells[size_t(r)]->setGeometry(0, kHeaderHeight + r * kRowHeight, width(), kRowHeight);
    reloadRows();
}

void QVFiveLevVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
}
