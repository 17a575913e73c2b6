/*
 * Asks for one security's holder summary of one trade day and turns the answer into rows of ready
 * display text. The constructor registers for the answers, selectStockItem() sends the request and
 * notes its id, and pbRequestSummaryCallback() lets an answer through to applyResponse() when it
 * carries that id. The id in m_lastRequestId is what ties the two halves together. Failed or
 * unreadable answers leave the rows as they are. Nothing here draws: the changed handler tells the
 * outside to read the lists again.
 */
#include "analysis/model/ccass/QVStockQuerySummarizingModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/CountString.h"
#include "core/common/TextNumber.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

namespace {

QString summaryText(const std::string& s) { return QString::fromStdString(s); }

// Without a share both percent texts stay empty, so a row of the transfer tables does not show a
// lone "%". The ratio rows there carry their "%" inside the count text instead.
QVSummarizingInfoModel summaryRow(const char* label, const std::string& count, const std::string* share = nullptr)
{
    QVSummarizingInfoModel row;
    row.setName(QVLocalizedString(label));
    row.setHoldingCount(summaryText(count));
    if (share)
        row.setHoldingPersent(summaryText(*share));
    return row;
}

} // namespace

void QVSummarizingInfoModel::setHoldingCount(const QString& v)
{
    m_holdingCount = v;
    m_holdingCountShow = qv::CountString::thousandNum(v);
}

void QVSummarizingInfoModel::setHoldingPersent(const QString& v)
{
    m_holdingPersent = v;
    m_holdingPersentShow = v + u'%';
}

QVStockQuerySummarizingModel::QVStockQuerySummarizingModel(QObject* parent) : QObject(parent)
{
    // The handler captures this, so the registration must not outlive the object; the destructor
    // removes it.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbRequestSummaryCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, ShareSummaryRequestMsgType));
}

QVStockQuerySummarizingModel::~QVStockQuerySummarizingModel() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

void QVStockQuerySummarizingModel::selectStockItem(const QVStockItem& item, const QDate& date)
{
    m_stock = item;
    m_date = date;
    // An invalid date is stored but sends nothing, as the request needs a yyyy-MM-dd day.
    if (!date.isValid())
        return;
    ShareSummaryRequest r;
    r.set_sharecode(item.securityCode().toStdString());
    r.set_datatype(item.dataType().toStdString());
    r.set_tradedate(date.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
    const QString id = CommonTools::generalRequestID(this);
    // Noted before sending: a sender that answers within the call would otherwise be compared with
    // the previous id and dropped.
    m_lastRequestId = id;
    if (m_sender)
        m_sender(ShareSummaryRequestMsgType, r, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, ShareSummaryRequestMsgType, &r, id);
}

void QVStockQuerySummarizingModel::pbRequestSummaryCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r || r->responsecode() != 0)
        return;
    const QString id = QString::fromStdString(r->requestid());
    // Only the answer to the latest request: a late answer for an earlier security or day would
    // show its figures under the new date.
    if (!CommonTools::judgeRequestIDHandleByObject(id, this) || id != m_lastRequestId)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<ShareSummaryResponse>(r->payload());
    if (!answer)
        return;
    applyResponse(*answer);
}

void QVStockQuerySummarizingModel::applyResponse(const ShareSummaryResponse& a)
{
    // showsTopLine() knows these rows by position (0 to 8), so a row added or moved here needs the
    // same change there.
    m_summaryRows = {
        summaryRow("托管人", a.custodianholdcount(), &a.custodianstake()),
        summaryRow("经纪商", a.brokerholdcount(), &a.brokerstake()),
        summaryRow("其他中间人", a.otherintermediaryholdcount(), &a.otherintermediarystake()),
        summaryRow("中间人", a.intermediaryholdcount(), &a.intermediarystake()),
        summaryRow("记名投资者", a.namedinvestorholdcount(), &a.namedinvestorstake()),
        summaryRow("不记名投资者", a.unnamedinvestorholdcount(), &a.unnamedinvestorstake()),
        summaryRow("CCASS总数", a.inccassholdcount(), &a.inccassstake()),
        summaryRow("CCASS以外", a.notinccassholdcount(), &a.notinccassstake()),
        summaryRow("总发行股数", a.issuedsecuritiesholdcount(), &a.issuedsecuritiesstake()),
    };
    // Both changes are whole share counts: the leading integer of the text, 0 without one.
    const qint64 dayChange = qv::textLongLongValue(summaryText(a.notinccass1daychange()));
    const qint64 transferChange = qv::textLongLongValue(summaryText(a.positiontransferchange()));
    m_transferOutRows.clear();
    // A change in either direction counts: "-500" shows this table, while the test for the broker
    // transfers below turns the same figure away.
    if (dayChange != 0)
        m_transferOutRows = {
            summaryRow("当日股数", a.notinccassholdcount()),
            summaryRow("上日股数", a.notinccasspreholdcount()),
            summaryRow("变动股数", a.notinccass1daychange()),
            summaryRow("转出比例", a.nonccass1ratio() + "%"),
            summaryRow("市场成交均价", a.notinccassaverageprice()),
            summaryRow("涉及市值", a.notinccasschangemarketvalue()),
        };
    // Emptied before the test, since an answer without a transfer must also remove the table of
    // the answer before it.
    m_notMarketRows.clear();
    if (transferChange >= 1)
        m_notMarketRows = {
            summaryRow("券商单边交易总股数", a.positiontransfercount()),
            summaryRow("市场成交量", a.marketvolume()),
            summaryRow("转仓股数", a.positiontransferchange()),
            summaryRow("转仓比例", a.positiontransferradio() + "%"),
            summaryRow("市场成交均价", a.averageprice()),
            summaryRow("涉及市值", a.transfermarketvalue()),
        };
    // Called last, so the handler finds all three lists built from the same answer.
    if (m_changed)
        m_changed();
}

bool QVStockQuerySummarizingModel::showsTopLine(int kind, int row)
{
    // Lines lie above rows 0, 3, 6 and 8: the three single intermediary kinds, their sum with the
    // two investor rows, the CCASS totals, and the issued shares.
    if (kind == 0)
        return row % 3 == 0 || row == 8;
    // Splits the six rows into pairs: 0-1, 2-3 and 4-5.
    return row == 2 || row == 4;
}
