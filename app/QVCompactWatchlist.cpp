#include "app/QVCompactWatchlist.h"

#include "core/base/QVLocalized.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/QVBaseMarketListVC.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/grid/QVTableGrid.h"
#include "watchlist/model/QVOptionalGroupOperateModel.h"
#include "watchlist/model/QVOptionalStocksManager.h"

#include <QLabel>
#include <QPainter>

namespace {

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

// ---------------------------------------------------------------- rows

QVCompactWatchlistModel::QVCompactWatchlistModel(QObject* parent) : QVBaseMarketListModel(parent) {}

QList<std::shared_ptr<QVStockModel>> QVCompactWatchlistModel::watchlistStocks() const
{
    if (m_source)
        return m_source();
    const QVOptionalStocksManager* manager = QVOptionalStocksManager::current();
    const auto all = manager ? manager->allGroup() : nullptr;
    if (!all)
        return {};
    if (!all->showStockMrr.isEmpty())
        return all->showStockMrr;
    QList<std::shared_ptr<QVStockModel>> shown;
    for (const auto& stock : all->stockArr)
        if (stock && all->isShown(*stock))
            shown << stock;
    return shown;
}

qint64 QVCompactWatchlistModel::rowOfCode(const QString& code) const
{
    if (code.isEmpty())
        return kNoRow;
    const Row row = dataCache().value(code);
    const qint64 index = row ? dataArrM().indexOf(row) : -1;
    return index >= 0 ? index : kNoRow;
}

void QVCompactWatchlistModel::_requestStockFundationInfoList(bool)
{
    QList<Row> rows;
    QHash<QString, Row> cache;
    for (const auto& stock : watchlistStocks()) {
        if (!stock)
            continue;
        const QString code = stock->securityCode();
        // One row per security; rows without a code cannot be quoted.
        if (code.isEmpty() || cache.contains(code))
            continue;
        Row row = dataCache().value(code);
        if (!row) {
            // The shared snapshot of the security when there is one, so every screen shows the
            // same quote; else the watchlist's own record.
            auto model = QVDataCenter::shareInstance().getStockWithStockCode(code, stock->dataType());
            if (!model)
                model = stock;
            if (model->name().isEmpty())
                model->setName(stock->name());
            row = QVMarketListBlinkModel::modelWithStockModel(model);
            row->setClock([this] { return now(); });
        }
        cache.insert(code, row);
        rows << row;
    }
    for (auto it = dataCache().cbegin(); it != dataCache().cend(); ++it)
        if (it.value() && !cache.contains(it.key()))
            it.value()->setBlinkEndBlock(nullptr);
    cancelSubscribePush();
    dataArrM() = std::move(rows);
    dataCache() = std::move(cache);
    setLastReqOrderedDate(now());
    if (grid())
        grid()->reloadData();
    if (m_rowsChanged)
        m_rowsChanged();
    if (dataArrM().isEmpty())
        return;
    manualRefreshVisibleListDetailData();
    subscribePush();
    refreshStockWarningSign();
}

void QVCompactWatchlistModel::threeSecondEvent()
{
    if (isScrollViewing())
        return;
    if (dataArrM().isEmpty())
        _requestStockFundationInfoList(false);
    else
        refreshVisibleDataSuported();
    if (MarketSendDataDelegate* page = delegate())
        page->threeSecondsRefresh();
}

// ---------------------------------------------------------------- the column

QVCompactWatchlist::QVCompactWatchlist(QWidget* parent, StockBlock clicked, StockBlock trade,
                                       std::unique_ptr<QVCompactWatchlistModel> model)
    : QWidget(parent), m_clicked(std::move(clicked)), m_trade(std::move(trade))
{
    setObjectName(QStringLiteral("QVCompactWatchlist"));
    if (!model)
        model = std::make_unique<QVCompactWatchlistModel>();
    m_model = model.get();
    m_list = new QVBaseMarketListVC(this, std::move(model));
    // List type 0 (the all-stocks watchlist) is the model's first type: its watchlist columns
    // are set up here.
    m_list->tableViewTypeChanged();
    m_list->setDelegate(this);
    m_model->setRowsChangedBlock([this] {
        selectPageRow();
        if (m_empty)
            m_empty->setVisible(m_model->dataArrM().isEmpty());
    });
    auto item = [](const std::shared_ptr<QVStockModel>& stock) { return QVStockItem::itemWithItem(*stock); };
    m_list->setOpenStockBlock([this, item](const std::shared_ptr<QVStockModel>& stock) {
        if (!stock)
            return;
        m_pageCode = stock->securityCode();
        if (m_clicked)
            m_clicked(item(stock));
    });
    m_list->setTradeStockBlock([this, item](const std::shared_ptr<QVStockModel>& stock) {
        if (stock && m_trade)
            m_trade(item(stock));
    });

    m_empty = new QLabel(QVLocalizedString("暂无自选股"), this);
    m_empty->setObjectName(QStringLiteral("emptyLabel"));
    m_empty->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_empty->setWordWrap(true);
    m_empty->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(skin("kTheme_t_explain").name()));
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The watchlist's answers and edits rebuild the rows.
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    for (const QString& name :
         {QVOptionalStocksManager::kQuerySuccess, QVOptionalStocksManager::kAddStockSuccess,
          QVOptionalStocksManager::kDeleteStockSuccess, QVOptionalStocksManager::kMoveStockSuccess})
        centre.addObserver(this, [this](const QVNotification&) { reloadStocks(); }, name);
    reloadStocks();
}

QVCompactWatchlist::~QVCompactWatchlist()
{
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
    m_model->setRowsChangedBlock(nullptr);
    m_model->setDelegate(nullptr);
}

void QVCompactWatchlist::reloadStocks()
{
    m_model->_requestStockFundationInfoList(true);
}

void QVCompactWatchlist::refreshAllStock()
{
    m_list->threeSecondEvent();
}

void QVCompactWatchlist::selectStockChanged(const QVStockItem& stock)
{
    m_pageCode = stock.securityCode();
    selectPageRow();
}

void QVCompactWatchlist::selectPageRow()
{
    const qint64 row = m_model->rowOfCode(m_pageCode);
    if (row == QVBaseMarketListModel::kNoRow) {
        m_list->setSelectedRowIndexes({});
        return;
    }
    m_list->setSelectedRowIndexes({row});
    m_list->tableGrid()->scrollRowToVisible(row);
}

void QVCompactWatchlist::selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>& stock)
{
    // The page's own selection comes back here too: only another security is reported, and only
    // while its row is still the one selected (the list keeps its last choice when the page
    // shows a security it does not hold).
    if (!stock || stock->securityCode().isEmpty() || stock->securityCode() == m_pageCode)
        return;
    const QList<qint64> rows = m_list->selectedRowIndexes();
    if (rows.isEmpty() || rows.first() != m_model->rowOfCode(stock->securityCode()))
        return;
    m_pageCode = stock->securityCode();
    if (m_clicked)
        m_clicked(QVStockItem::itemWithItem(*stock));
}

void QVCompactWatchlist::layoutList()
{
    const QRect area(0, kTitleHeight, width(), qMax(0, height() - kTitleHeight));
    m_list->setGeometry(area);
    m_empty->setGeometry(area.adjusted(12, 40, -12, 0));
    m_empty->raise();
}

void QVCompactWatchlist::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutList();
}

void QVCompactWatchlist::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), skin("kTheme_kmain_bg"));
    p.fillRect(QRect(0, 0, width(), kTitleHeight), skin("kTheme_kmain_bg2"));
    p.fillRect(QRect(0, kTitleHeight - 1, width(), 1), skin("kTheme_f_main"));
    QFont f = font();
    f.setPointSizeF(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(skin("kTheme_module_tit"));
    p.drawText(QRect(12, 0, width() - 24, kTitleHeight), Qt::AlignVCenter | Qt::AlignLeft, QVLocalizedString("自选股"));
}
