/*
 * Keeps a table of stocks related to one security, loaded in pages, sorted and with fresh prices.
 * refreshWithStock is the way in: it loads the first page while there are no rows and afterwards
 * asks just for new quotes of the rows it has. A page answer appends rows and moves m_offset, a
 * quote answer changes rows in place, and both then go through a watchlist and price pass, a sort
 * and rowsChanged. One stored offset and request ID describe the latest page request, so an answer
 * to an earlier one adds no rows.
 */
#include "market/model/QVIndexStockListModel.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "data/sort/QVSortMethod.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"
#include "proto/sector.pb.h"
#include "models/watchlist/QVOptionalStocksManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

QVIndexStockListModel::QVIndexStockListModel(int listType, QObject* parent) : QObject(parent), m_listType(listType)
{
    // The check is a replaceable function. If it is unset, pages still load but quotes are not
    // refreshed.
    m_tradingNow = [](const QVStockItem& stock) {
        return KLineCommon::isTradingTimeWithMarketType(stock.marketType(), stock.stockType());
    };
}

QVIndexStockListModel::~QVIndexStockListModel()
{
    // The observers added with each request capture this object and must not outlive it.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QString QVIndexStockListModel::title() const
{
    return m_listType == 0 ? QVLocalizedString("相关成分股") : QVLocalizedString("同行业股票涨幅排名");
}

void QVIndexStockListModel::send(int requestType, const google::protobuf::Message& message, const QString& id)
{
    // An installed sender takes the place of the socket. The message is a local of the calling
    // method, so it has to be read before this returns.
    if (m_sender) {
        m_sender(requestType, message, id);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(requestType), &message, id);
}

// ---------------------------------------------------------------- host operations

void QVIndexStockListModel::refreshWithStock(const std::optional<QVStockItem>& stock)
{
    if (!stock && !m_stockItem)
        return;
    // A call without a stock counts as the same security, and otherwise the code alone decides.
    const bool same = !stock || (m_stockItem && stock->securityCode() == m_stockItem->securityCode());
    if (same && !m_rows.isEmpty()) {
        refreshStockListDetail();
        return;
    }
    // The first page of this security is on its way: asking again would drop the answer it waits
    // for (a slow server then never filled the list and was asked on every refresh). After a few
    // refreshes without an answer it is taken as lost and asked again.
    if (same && m_stockItem && m_firstPageRefreshes >= 0 && ++m_firstPageRefreshes < kFirstPageRefreshes)
        return;
    if (stock && !same)
        m_stockItem = QVStockItem::itemWithItem(*stock);
    else if (stock && !m_stockItem)
        m_stockItem = QVStockItem::itemWithItem(*stock);
    restart();
}

void QVIndexStockListModel::restart()
{
    // m_offset must be 0 before the request goes out, because reqCallBack drops an answer whose
    // request offset differs from it. With 40 rows loaded, a first page asked for at 0 would
    // otherwise be refused.
    m_offset = 0;
    emit titleChanged(title());
    // The sort key and order outlast a change of security, so the new list is asked for in the
    // order last chosen.
    reqForIndexCons(kLimit, 0, m_sortKey, m_sortAsc);
}

void QVIndexStockListModel::reqForIndexCons(int limit, int offset, const QString& key, const QString& order)
{
    if (!m_stockItem)
        return;
    // An empty key or order falls back to the change, largest first. Both are stored because
    // sortDataArray later sorts the answer by them. m_sortAsc holds the word "ASC" or "DESC", not
    // a flag.
    m_sortKey = key.isEmpty() ? QStringLiteral("highAndLowLimited") : key;
    m_sortAsc = order.isEmpty() ? QStringLiteral("DESC") : order;
    if (offset == 0) {
        // The table empties at once and not when the answer arrives, so rows of the former
        // security or order do not stand under the new one in the meantime.
        m_rows.clear();
        emit rowsChanged();
    }
    const QString lang = QVClientConfig::shareClientConfig().languageString();
    const QString id = CommonTools::generalRequestID(this);
    // Prices fetched during a session can be overtaken before it closes, so a page asked for now
    // also calls for the one refresh after the close.
    if (m_tradingNow && m_tradingNow(*m_stockItem))
        m_sessionEndPending = true;
    // Each page request overwrites the marks of the one before. If the bottom is reached twice
    // before an answer, both requests ask for the same offset, but only the second ID still fits
    // and the page is added once.
    m_lastReqOffset = offset;
    m_lastReqId = id;
    // Zero starts the count of refreshes spent waiting for a first page, and -1 switches it off
    // for later pages. Were kFirstPageRefreshes 3, two refreshes would return early and the third
    // would ask again.
    m_firstPageRefreshes = offset == 0 ? 0 : -1;
    const int type = m_listType == 0 ? kPageRequest : kIndustryRequest;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this, type](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                reqCallBack(*r, type);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, type));
    if (m_listType == 0) {
        HqPublicQueryBlockRelationRequest m;
        m.set_securitycode(m_stockItem->securityCode().toStdString());
        m.set_datatype(m_stockItem->dataType().toStdString());
        m.set_limit(std::to_string(limit));
        m.set_offset(std::to_string(offset));
        m.set_key(m_sortKey.toStdString());
        m.set_order(m_sortAsc.toStdString());
        m.set_lang(lang.toStdString());
        m.set_apiversion("2");
        send(kPageRequest, m, id);
    } else {
        // The sort key is not sent with this request, only the order. A chosen column therefore
        // takes effect in sortDataArray, on the rows already loaded.
        HqPublicQueryIndustryRankByCodeRequest m;
        m.set_securitycode(m_stockItem->securityCode().toStdString());
        m.set_datatype(m_stockItem->dataType().toStdString());
        m.set_order(m_sortAsc.toStdString());
        m.set_offset(std::to_string(offset));
        m.set_limit(std::to_string(limit));
        m.set_lang(lang.toStdString());
        send(kIndustryRequest, m, id);
    }
}

void QVIndexStockListModel::scrollEnded(bool atBottom)
{
    // Lets quote refreshes run again, which are held back while this is set.
    m_isScrollViewing = false;
    // m_offset is the number of rows received so far and thus the place where the next page
    // starts.
    if (atBottom)
        reqForIndexCons(kLimit, m_offset, m_sortKey, m_sortAsc);
}

void QVIndexStockListModel::sortByColumn(const QString& columnId, bool descriptorAscending)
{
    static const QHash<QString, QString> keys{{QStringLiteral("code"), QStringLiteral("securityCode")},
                                              {QStringLiteral("name"), QStringLiteral("name")},
                                              {QStringLiteral("price"), QStringLiteral("lastPrice")},
                                              {QStringLiteral("percent"), QStringLiteral("highAndLowLimited")},
                                              {QStringLiteral("totalMarketCap"), QStringLiteral("totalMarketCap")}};
    // A column that is not in the table keeps the current key.
    const QString key = keys.value(columnId, m_sortKey);
    // Read before the request clears the rows. With 40 rows loaded, the list is asked for again
    // from 0 with a limit of 40, so it keeps its length under the new order.
    const int loaded = int(m_rows.size());
    m_offset = 0;
    reqForIndexCons(loaded, 0, key, descriptorAscending ? QStringLiteral("DESC") : QStringLiteral("ASC"));
}

bool QVIndexStockListModel::shouldScroll(double deltaY, bool atTop, bool atBottom)
{
    const double magnitude = std::abs(deltaY);
    // Two strong deltas in a row are needed, so a single jolt at the edge still passes. At the
    // bottom, deltas of 0.3, 2.0 and 3.0 give true, true and false, since only the third follows
    // one above 0.5.
    const bool fast = magnitude > 0.5 && m_preDeltaY > 0.5;
    m_preDeltaY = magnitude;
    return !(fast && (atTop || atBottom));
}

QString QVIndexStockListModel::codesText() const
{
    QJsonArray codes;
    // Every loaded row is asked for, not just those in view. Their order is of no matter, because
    // queryDetailCallback finds the rows by code.
    for (const Row& row : m_rows)
        if (row.stockModel)
            codes.append(QJsonObject{{QStringLiteral("securityCode"), row.stockModel->securityCode()},
                                     {QStringLiteral("dataType"), row.stockModel->dataType()}});
    return QString::fromUtf8(QJsonDocument(codes).toJson(QJsonDocument::Compact));
}

void QVIndexStockListModel::refreshStockListDetail()
{
    if (m_rows.isEmpty()) {
        // This does not loop: with no rows, refreshWithStock never calls back here but waits for
        // the first page or asks for it.
        refreshWithStock(std::nullopt);
        return;
    }
    // Returning before the session check leaves m_sessionEndPending as it is, so a session that
    // closes during a scroll still gets its last refresh afterwards.
    if (m_isScrollViewing || !m_stockItem || !m_tradingNow)
        return;
    if (m_tradingNow(*m_stockItem)) {
        m_sessionEndPending = true;
    } else {
        // Outside trading hours the quotes stand still: one last refresh once the session is over
        // takes the prices it ended on (those of the trades after the last refresh in it), so
        // that the rows show the price every other screen shows; then none until it trades again.
        if (!m_sessionEndPending)
            return;
        m_sessionEndPending = false;
    }
    HqRealTimeQueryDetailRequest m;
    m.set_securitycodes(codesText().toStdString());
    m.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    m.set_apiversion("5");
    if (!UserModel::currentUser().canReadLv2())
        m.set_hkneedrealtimenum("20");
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                queryDetailCallback(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kQuoteRequest));
    // This ID is not stored in m_lastReqId, so a quote refresh does not make a page answer still
    // on its way look outdated.
    send(kQuoteRequest, m, CommonTools::generalRequestID(this));
}

void QVIndexStockListModel::markOptionalRows()
{
    // Without a watchlist, or without its group of all stocks, each row is marked as not in it.
    const QVOptionalStocksManager* watchlist = QVOptionalStocksManager::current();
    const auto all = watchlist ? watchlist->allGroup() : nullptr;
    for (Row& row : m_rows) {
        if (!row.stockModel)
            continue;
        QVStockModel& stock = *row.stockModel;
        row.isOptional = all && all->getStockitemWithSecuretyCode(stock.securityCode()) != nullptr;
        // The price is read as a number and written back in the format of its market. It goes into
        // the stock model and not into the row, so whoever else holds that model sees the
        // formatted text too.
        stock.setLastPrice(KLineCommon::floatPriceToString(qv::textDoubleValue(stock.lastPrice()), stock.marketType(),
                                                           stock.stockType(), stock.securityCode()));
    }
}

// ---------------------------------------------------------------- answers

namespace {

std::shared_ptr<QVStockModel> islSharedModelOf(const std::string& code, const std::string& dataType)
{
    auto stock = QVDataCenter::shareInstance().getStockWithStockCode(QString::fromStdString(code),
                                                                     QString::fromStdString(dataType));
    // If the data centre has no model, a new one is set up with code and data type but no name;
    // the name is filled in from the answer.
    if (!stock) {
        stock = std::make_shared<QVStockModel>();
        stock->initWithCode(QString::fromStdString(code), QString(), QString::fromStdString(dataType));
    }
    return stock;
}

void islApplyDetail(QVIndexStockListModel::Row& row, const HqDetailBySecurityCodesVO& vo)
{
    // A new row gets its model here, while a row that already has one keeps it and only its values
    // change.
    if (!row.stockModel || row.stockModel->securityCode().isEmpty())
        row.stockModel = islSharedModelOf(vo.securitycode(), vo.datatype());
    QVStockModel& stock = *row.stockModel;
    // The quote answer carries no market value: a field the answer leaves empty keeps its value.
    const auto copy = [](const std::string& v, auto setter) {
        if (!v.empty())
            setter(QString::fromStdString(v));
    };
    copy(vo.lastprice(), [&stock](const QString& v) { stock.setLastPrice(v); });
    copy(vo.highandlowlimited(), [&stock](const QString& v) { stock.setHighAndLowLimited(v); });
    copy(vo.turnover(), [&stock](const QString& v) { stock.setTurnOver(v); });
    copy(vo.totalmarketcap(), [&stock](const QString& v) { stock.setTotalMarketCap(v); });
    // Taken over even when it is empty, unlike the fields above. For a page answer reqCallBack
    // then sets it to "1"; after a quote answer it stands.
    row.isRealTime = QString::fromStdString(vo.isrealtime());
    if (stock.name().isEmpty())
        stock.setName(QString::fromStdString(vo.name()));
}

} // namespace

void QVIndexStockListModel::reqCallBack(const PBResponse& response, int requestType)
{
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    // This comes before the checks for failure, so that a first page answered with an error ends
    // the wait too and the next refresh asks again at once. An answer to an older request leaves
    // the count running.
    if (QString::fromStdString(response.requestid()) == m_lastReqId)
        m_firstPageRefreshes = -1;
    // The offset test also stops an answer that is delivered twice: once a first page has added 20
    // rows, m_offset is 20 while the request offset is still 0, and the second delivery is
    // dropped.
    if (m_lastReqOffset != m_offset || response.responsecode() != 0 ||
        QString::fromStdString(response.requestid()) != m_lastReqId)
        return;
    if (m_offset == 0)
        m_rows.clear();
    QList<Row> added;
    if (requestType == kIndustryRequest) {
        HqPublicQueryIndustryRankByCodeResponse answer;
        if (!qv::QVAnyPacking::unpack(response.payload(), &answer))
            return;
        for (const HqZGGDataVO& vo : answer.data()) {
            Row row;
            row.stockModel = islSharedModelOf(vo.securitycode(), vo.datatype());
            QVStockModel& stock = *row.stockModel;
            if (stock.name().isEmpty())
                stock.setName(QString::fromStdString(vo.name()));
            stock.setLastPrice(QString::fromStdString(vo.lastprice()));
            stock.setHighAndLowLimited(QString::fromStdString(vo.highandlowlimited()));
            row.isRealTime = QStringLiteral("1");
            added << row;
        }
    } else if (requestType == kPageRequest) {
        HqPublicQueryBlockRelationResponse answer;
        if (!qv::QVAnyPacking::unpack(response.payload(), &answer))
            return;
        for (const HqDetailBySecurityCodesVO& vo : answer.data()) {
            Row row;
            islApplyDetail(row, vo);
            row.isRealTime = QStringLiteral("1");
            added << row;
        }
    } else {
        return;
    }
    // An empty page, such as one asked for past the end of the list, leaves the rows and the
    // offset alone and sends no signal.
    if (added.isEmpty())
        return;
    ++m_answersApplied;
    m_rows << added;
    // Moves by the rows received and not by the limit: with 20 rows loaded and 7 added, the next
    // page is asked for at 27.
    m_offset += int(added.size());
    // This has to come before the sort, because sortDataArray ends with rowsChanged and the views
    // should then find prices and watchlist marks finished.
    markOptionalRows();
    sortDataArray();
}

void QVIndexStockListModel::queryDetailCallback(const PBResponse& response)
{
    // An answer arriving during a scroll is dropped, as applying it could reorder the rows while
    // the user moves through them. There is no test against m_lastReqId: any quote request of this
    // object counts.
    if (m_isScrollViewing || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    HqDetailBySecurityCodesResponse answer;
    if (response.responsecode() == 0 && qv::QVAnyPacking::unpack(response.payload(), &answer)) {
        ++m_answersApplied;
        for (const HqDetailBySecurityCodesVO& vo : answer.data()) {
            const QString code = QString::fromStdString(vo.securitycode());
            // A code that no longer has a row is passed over, so a late answer for a former list
            // adds nothing. Rows are neither added nor removed here, which keeps m_offset valid.
            for (Row& row : m_rows)
                if (row.stockModel && row.stockModel->securityCode() == code) {
                    islApplyDetail(row, vo);
                    break;
                }
        }
        markOptionalRows();
        sortDataArray();
        return;
    }
    // A failed or unreadable answer changes no row, but the views are still notified.
    emit rowsChanged();
}

void QVIndexStockListModel::sortDataArray()
{
    if (m_rows.isEmpty())
        return;
    const bool ascending = m_sortAsc == QLatin1String("ASC");
    // All loaded pages are sorted together, so a row from the second page can move up among those
    // of the first. The sort is stable: rows with equal values keep the order they had, which for
    // newly added ones is the server's.
    std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
        if (!a.stockModel || !b.stockModel)
            return false;
        // Names are compared by character value, not by the rules of a language.
        if (m_sortKey == QLatin1String("name")) {
            const int c = QString::compare(a.stockModel->name(), b.stockModel->name());
            return ascending ? c < 0 : c > 0;
        }
        // The direction is handed to the helper, so the test is "below 0" for both orders, while
        // the names above turn the comparison round themselves.
        return QVSortMethod::sortKeyCurrentAscend(m_sortKey, ascending, *a.stockModel, *b.stockModel) < 0;
    });
    emit rowsChanged();
}
