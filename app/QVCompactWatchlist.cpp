#include "app/QVCompactWatchlist.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/QVMarketPermission.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/QVBaseMarketListVC.h"
#include "market/model/QVTableViewColumnsManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/QVMessageFields.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGrid.h"
#include "watchlist/model/QVOptionalGroupOperateModel.h"
#include "watchlist/model/QVOptionalStocksManager.h"

#include <QLabel>
#include <QPainter>

#include <cmath>
#include <vector>

namespace {

QColor skin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

// The list in the narrow column: the name (frozen), the last price and the change in percent,
// at fixed widths. Its columns are its own: moves, width changes and the header's column menu,
// which would store the watchlist page's column set, are switched off.
class CompactListVC : public QVBaseMarketListVC {
public:
    static inline const QStringList kColumns{QStringLiteral("name"), QStringLiteral("lastPrice"),
                                             QStringLiteral("highAndLowLimited")};

    CompactListVC(QWidget* parent, std::unique_ptr<QVBaseMarketListModel> model)
        : QVBaseMarketListVC(parent, std::move(model))
    {
        // List type 0 (the all-stocks watchlist) is the model's first type: its watchlist
        // columns are read here, then narrowed to the compact set.
        tableViewTypeChanged();
        QList<QVariantMap> kept;
        for (const QString& id : kColumns)
            for (const QVariantMap& record : listModel().columnInfoes())
                if (record.value(QVTableViewColumnsManager::kIdentifier).toString() == id)
                    kept << record;
        listModel().setColumnInfoes(kept);
        columnsDidChange();
        fitColumnWidths();
        reloadData();
    }

    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid*) override { return 1; }
    bool tableGridCanMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return false; }
    bool tableGridMoveColumns(QVTableGrid*, const qv::IndexSet&, qint64) override { return false; }
    void tableGridResizeColumnWithIndex(QVTableGrid*, qint64) override {}
    bool gridHeaderShouldDisplayRightMenu(QVTableGridHeaderView*, qint64) override { return false; }
    void _setUpColumnWidth(QVGridColumn& column, const QString& identifier) override
    {
        QVBaseMarketListVC::_setUpColumnWidth(column, identifier);
        column.setCurrentWidth(identifier == kColumns.at(0) ? 84 : identifier == kColumns.at(1) ? 92 : 76);
    }

    // The kinds of the securities the rows hold (Hong Kong while there are none).
    QList<qv::PriceKind> priceKindsOfList() const override
    {
        QList<qv::PriceKind> kinds;
        for (const auto& row : listModel().dataArrM()) {
            const auto stock = row ? row->stockModel() : nullptr;
            if (!stock)
                continue;
            const qv::PriceKind kind = qv::priceKindOf(stock->marketType(), stock->stockType());
            if (!kinds.contains(kind))
                kinds << kind;
        }
        if (kinds.isEmpty())
            kinds << qv::PriceKind::HongKong;
        return kinds;
    }

    // The last price and the change take the width of their widest values for the rows' kinds,
    // the name the rest of the column. Where the column is too narrow for that (a US share's six
    // digits beside a percentage), the name keeps its least width and the two numbers share the
    // rest in proportion: their cells draw them a font step smaller rather than cut them. True
    // when a width changed.
    bool fitColumnWidths()
    {
        QVGridColumn* name = nullptr;
        std::vector<std::pair<QVGridColumn*, double>> numbers;
        double wanted = 0;
        for (const auto& column : *arrColumns()) {
            if (!column)
                continue;
            if (column->identifier() == kColumns.at(0)) {
                name = column.get();
            } else if (const double fit = numberColumnWidth(*column); fit > 0) {
                numbers.emplace_back(column.get(), fit);
                wanted += fit;
            }
        }
        const double room = kListWidth - kMinNameWidth;
        const double scale = wanted > room ? room / wanted : 1.0;
        bool changed = false;
        double used = 0;
        for (auto& [column, fit] : numbers) {
            const double w = std::floor(fit * scale);
            changed = changed || w != column->currentWidth();
            column->setCurrentWidth(w);
            used += w;
        }
        if (name) {
            const double rest = kListWidth - used;
            changed = changed || rest != name->currentWidth();
            name->setCurrentWidth(rest);
        }
        if (changed) {
            tableGrid()->setGridColumns(arrColumns());
            tableGrid()->reloadData();
        }
        return changed;
    }

    // The width the three columns share (the column less the scroller), and the least a name gets.
    static constexpr double kListWidth = 252;
    static constexpr double kMinNameWidth = 84;
};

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

void QVCompactWatchlistModel::pbRefreshDetailDataCallback(const PBResponse& response)
{
    const QString requestId = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response.responsecode() != 0 ||
        requestId != lastDetailRequestId())
        return;
    HqRealTimeQueryDetailListResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        qWarning("compact watchlist: detail answer without HqRealTimeQueryDetailListResponse");
        return;
    }
    // The record's non-empty text fields, as the list applies them.
    const auto fields = [](const google::protobuf::Message& message) {
        QVariantMap out;
        const QVariantMap all = qv::QVMessageFields::toVariantMap(message);
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (it.value().typeId() == QMetaType::QString && !it.value().toString().isEmpty())
                out.insert(it.key(), it.value());
        return out;
    };
    const auto rowOf = [this](const HqBasicDetailVo& basic) {
        return basic.securitycode().empty() ? Row() : dataCache().value(QString::fromStdString(basic.securitycode()));
    };
    const QString listingDate = QStringLiteral("listingDate");
    const QString yyyyMMdd = QStringLiteral("yyyyMMdd");
    const QVMarketPermission& p = UserModel::currentUser().marketPermission();
    for (const auto& vo : answer.hqhkdetailvo())
        if (const Row row = rowOf(vo.hqbasicdetailvo()))
            applyDetailRecord(row, fields(vo.hqbasicdetailvo()), true,
                              fields(vo.hqhkcalculatebasicdatavo().hqcalculatebasicdatavo()),
                              QString::fromStdString(vo.hqhkcalculatebasicdatavo().premiumordiscount()),
                              QString::fromStdString(vo.isrealtime()), listingDate, yyyyMMdd);
    for (const auto& vo : answer.hqusdetailvo())
        if (const Row row = rowOf(vo.hqbasicdetailvo()))
            applyDetailRecord(row, fields(vo.hqbasicdetailvo()), true,
                              fields(vo.hquscalculatebasicdatavo().hqcalculatebasicdatavo()), QString(),
                              p.displayUSMarket ? QStringLiteral("1") : QStringLiteral("0"), listingDate, yyyyMMdd);
    for (const auto& vo : answer.hqasharedetailvo())
        if (const Row row = rowOf(vo.hqbasicdetailvo()))
            applyDetailRecord(row, fields(vo.hqbasicdetailvo()), true,
                              fields(vo.hqasharecalculatebasicdatavo().hqcalculatebasicdatavo()), QString(),
                              std::nullopt, listingDate, yyyyMMdd);
    redrawVisible();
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
    m_list = new CompactListVC(this, std::move(model));
    m_list->setDelegate(this);
    m_model->setRowsChangedBlock([this] {
        static_cast<CompactListVC*>(m_list)->fitColumnWidths();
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
