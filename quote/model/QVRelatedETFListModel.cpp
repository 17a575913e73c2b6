/*
 * Fills a list of related funds in three tabs from two kinds of answers. A list answer rebuilds
 * the Hong Kong, US and A-share arrays, copies the shown one into the base model's rows and starts
 * the detail refresh; a detail answer then writes its fields into those rows. Both meet in the row
 * cache, keyed by security code, so a fund keeps one row object across answers and tabs. An answer
 * is used only if its id is that of the latest request of its kind.
 */
#include "quote/model/QVRelatedETFListModel.h"

#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "proto/QVAnyPacking.h"
#include "proto/QVMessageFields.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"

QVRelatedETFListModel::QVRelatedETFListModel(QObject* parent) : QVBaseMarketListModel(parent) {}

const QList<QVRelatedETFListModel::Row>& QVRelatedETFListModel::shownArray() const
{
    // A type that is neither US nor A-share shows the Hong Kong rows.
    return m_etfListType == kUS ? m_usDataArr : m_etfListType == kAShare ? m_aShareDataArr : m_hkDataArr;
}

void QVRelatedETFListModel::setEtfListType(qint64 type)
{
    if (type == m_etfListType)
        return;
    m_etfListType = type;
    // The rows kept from the last answer appear at once, while the request below brings newer
    // ones. The type must be set first, as shownArray reads it.
    dataArrM() = shownArray();
    if (grid())
        grid()->reloadData();
    requestStockFundationInfoList();
}

void QVRelatedETFListModel::resetRows()
{
    // The row cache is not cleared here, so a later list answer picks up the same row objects.
    dataArrM().clear();
    m_hkDataArr.clear();
    m_usDataArr.clear();
    m_aShareDataArr.clear();
    if (grid())
        grid()->reloadData();
}

QString QVRelatedETFListModel::queryDetailRequestMarket() const
{
    return m_etfListType == kHK ? QStringLiteral("HK") : m_etfListType == kUS ? QStringLiteral("US") : QString();
}

void QVRelatedETFListModel::pbRequestStockFundationInfoListCallback(const PBResponse& response)
{
    const QString requestId = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response.responsecode() != 0 ||
        requestId != lastListRequestId())
        return;
    // The id's last "__" part must be the code of the security now selected; an answer for one
    // selected earlier is dropped.
    const QStringList parts = requestId.split(QStringLiteral("__"));
    if (parts.size() < 2 || !secondItem() || parts.last() != secondItem()->stockModel()->securityCode())
        return;
    HqPublicQueryListResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer))
        return;
    const HqRelatedEtfCodeVO& funds = answer.relatedetfcode();
    // An answer without funds leaves the present rows in place.
    if (funds.hkstockcode_size() == 0 && funds.usstockcode_size() == 0)
        return;
    const auto rowsOf = [this](const google::protobuf::RepeatedPtrField<HqSecurityCodeVO>& codes) {
        QList<Row> rows;
        for (const HqSecurityCodeVO& vo : codes) {
            const QString code = QString::fromStdString(vo.securitycode());
            // A cached row is reused with the details it already holds; only a code not met before
            // gets a new stock and row.
            Row row = dataCache().value(code);
            if (!row) {
                auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code, QString::fromStdString(vo.datatype()));
                if (!stock)
                    stock = std::make_shared<QVStockModel>();
                if (!code.isEmpty())
                    stock->setSecurityCode(code);
                if (!vo.datatype().empty())
                    stock->setDataType(QString::fromStdString(vo.datatype()));
                row = QVMarketListBlinkModel::modelWithStockModel(stock);
                // Rows without a code stay out of the cache, or all such records would share the
                // one under the empty key.
                if (!stock->securityCode().isEmpty())
                    dataCache().insert(stock->securityCode(), row);
            }
            rows.append(row);
        }
        return rows;
    };
    m_hkDataArr = rowsOf(funds.hkstockcode());
    m_usDataArr = rowsOf(funds.usstockcode());
    // The A-share tab takes the answer's A-share funds only (neither array is a market's own).
    m_aShareDataArr.clear();
    // Runs after both arrays are filled. The funds found also stay in the array they came from.
    for (const QList<Row>* list : {&m_hkDataArr, &m_usDataArr})
        for (const Row& r : *list)
            if (r->stockModel()->marketType() == 1)
                m_aShareDataArr.append(r);
    dataArrM() = shownArray();
    if (grid())
        grid()->reloadData();
    const QList<qint64> selected = selectedRowIndexes();
    // The earlier selection is kept while its first index still exists; index 5 in a new list of 3
    // rows falls back to row 0.
    if (!selected.isEmpty() && selected.first() >= 0 && selected.first() < dataArrM().size()) {
        if (grid())
            grid()->setSelectedRowIndexes(selected);
    } else if (!dataArrM().isEmpty()) {
        setRecordedSelection({0});
    }
    if (hadRefreshed())
        refreshVisibleDataSuported();
    else
        manualRefreshVisibleListDetailData();
    subscribePush();
    setLastReqOrderedDate(now());
    refreshStockWarningSign();
}

void QVRelatedETFListModel::pbRefreshDetailDataCallback(const PBResponse& response)
{
    const QString requestId = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(requestId, this) || response.responsecode() != 0 ||
        requestId != lastDetailRequestId())
        return;
    // The flag makes later list answers take the refreshVisibleDataSuported branch.
    if (requestId.split(QStringLiteral("__")).size() == 2)
        setHadRefreshed(true);
    HqRealTimeQueryDetailListResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer))
        return;
    const auto apply = [this](const auto& records) {
        // False means the caller stops without redrawing or sorting; records handled before the
        // failing one have already been applied to their rows.
        if (records.empty())
            return false;
        for (const auto& vo : records) {
            const HqRelatedEtfDetailVo& d = vo.hqrelatedetfdetailvo();
            const Row row = dataCache().value(QString::fromStdString(d.securitycode()));
            // A fund outside the list, or a record without a code, ends the answer: no redraw.
            if (d.securitycode().empty() || !row)
                return false;
            QVariantMap fields;
            const QVariantMap all = qv::QVMessageFields::toVariantMap(d);
            // Only non-empty strings are passed on, so a blank field in the answer is not handed
            // over as a new value.
            for (auto it = all.cbegin(); it != all.cend(); ++it)
                if (it.value().typeId() == QMetaType::QString && !it.value().toString().isEmpty())
                    fields.insert(it.key(), it.value());
            applyDetailRecord(row, fields, false, {}, QString(), QString::fromStdString(vo.isrealtime()),
                              QStringLiteral("listingDate"), QStringLiteral("yyyyMMdd"));
        }
        return true;
    };
    // The tab shown when the answer arrives decides which record list is read; the A-share tab
    // reads neither and goes straight to sorting.
    if (m_etfListType == kHK && !apply(answer.hqhkdetailvo()))
        return;
    if (m_etfListType == kUS && !apply(answer.hqusdetailvo()))
        return;
    // Without Lv2 rights the Hong Kong tab is redrawn in its present order and its selection set
    // again, with no sorting.
    if (!UserModel::currentUser().canReadLv2() && m_etfListType == kHK) {
        if (grid()) {
            grid()->reloadVisibleLimited();
            grid()->setSelectedRowIndexes(selectedRowIndexes());
        }
        return;
    }
    sortVisibleData();
}
