// Fuzz target: the buyback and short-selling readings of their answers. The first input byte
// picks the answer (and, in its upper bits, the interface language and the list's page); the rest
// is its wire bytes:
//   0  HkBuyBackListResponse                   the buyback list model's answer (one company scope)
//   1  HkBuyBackListResponse                   the same in market scope
//   2  ShortSellListResponse                   daily records, then sorted under every column
//   3  NotClosePositionShortSellListResponse   weekly table and ratio chart records, sorted
//   4  history answers                         the buyback history model in company and market mode,
//                                              the bytes as every answer it reads (10088, 34, 10095)
#include "fuzz/FuzzAnswers.h"
#include "fuzz/FuzzSupport.h"
#include "analysis/model/buyback/QVOpenShortModel.h"
#include "analysis/model/buyback/QVRepoHistoryModel.h"
#include "analysis/model/buyback/QVRepoSearchListModel.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/buyback_short_sell.pb.h"
#include "proto/chart_data.pb.h"
#include "proto/envelope.pb.h"

namespace {

const char* const kShortColumns[] = {"ColID_HollowDate", "ColID_HollowCount", "ColID_HollowMoney",
                                     "ColID_HollowAvgPrice", "ColID_HollowRatioOfTheMarket", "ColID_HollowRatio",
                                     "ColID_TotalShareCapital", "ColID_ChangeFromLastWeek", "ColID_ChangeFromThisWeek",
                                     "ColID_TotalHollowCountThisWeek", "ColID_TotalClosePositionCountThisWeek",
                                     "ColID_ClosingPrice", "none"};

void sortEveryWay(const QList<QVOpenShortModel>& records, QVOpenShortModel::Table table)
{
    for (const char* key : kShortColumns)
        for (bool ascending : {true, false})
            (void)QVOpenShortModel::sortArrayWithArray(records, QString::fromLatin1(key), ascending, table);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int kind = data[0] % 5;
    QVClientConfig::shareClientConfig().setLocalizedType((data[0] / 5) % 4);
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    switch (kind) {
    case 0:
    case 1: {
        QVRepoSearchListModel list;
        QString id; // the list takes answers to the queries it sent
        list.setSender([&id](QVSocketManager::Connection, quint32, const google::protobuf::Message&,
                             const QString& sent) { id = sent; });
        if (kind == 0) {
            list.setCurrentSelectType(1);
            list.setSelectedEntry({QStringLiteral("00700"), QStringLiteral("10000")});
        }
        list.setDateTitles(QStringLiteral("2024/01/02"), QStringLiteral("2024/12/31"));
        list.setCurrentPage(1 + (data[0] / 16) % 2);
        list.requestDataList();
        list.pbRequstDataListCallback(qvfuzz::answerNotification(bytes, HkBuyBackListResponse(), id));
        list.setCurrentPage(list.currentPage() + 1);
        list.requestDataList();
        list.pbRequstDataListCallback(qvfuzz::answerNotification(bytes, HkBuyBackListResponse(), id));
        break;
    }
    case 2: {
        ShortSellListResponse answer;
        if (answer.ParseFromArray(bytes.constData(), int(bytes.size())))
            sortEveryWay(QVOpenShortModel::dailyRecords(answer), QVOpenShortModel::Table::Daily);
        break;
    }
    case 4: {
        QVRepoHistoryModel history;
        QList<QPair<quint32, QString>> ids;
        history.setSender([&](QVSocketManager::Connection, quint32 type, const google::protobuf::Message&,
                              const QString& id) { ids.append({type, id}); });
        history.setToday([] { return QDate(2026, 12, 16); });
        history.setSelecType(1);
        history.setStockItem(QVStockItem(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000")));
        history.setDates(QDate(2020, 1, 1), QDate(2026, 12, 15));
        history.requestChartDate();
        history.setSelecType(0);
        history.requestChartDate(); // market mode: the index line and the statistics too
        for (qsizetype i = 0; i < ids.size(); ++i) {
            const auto& [type, id] = ids.at(i);
            if (type == HkBuyBackListRequestMsgType)
                history.pbStockChartDataCallback(qvfuzz::answerNotification(bytes, HkBuyBackListResponse(), id));
            else if (type == HkBuyBackStatRequestMsgType)
                history.pbAllRepoChartDataCallback(qvfuzz::answerNotification(bytes, HkBuyBackStatResponse(), id));
            else if (ids.size() < 64)
                history.pbPriceDataWithStock(qvfuzz::answerNotification(bytes, HqHistoryQueryKlineResponse(), id));
        }
        break;
    }
    default: {
        NotClosePositionShortSellListResponse answer;
        if (answer.ParseFromArray(bytes.constData(), int(bytes.size()))) {
            sortEveryWay(QVOpenShortModel::weeklyRecords(answer), QVOpenShortModel::Table::Weekly);
            sortEveryWay(QVOpenShortModel::ratioChartRecords(answer), QVOpenShortModel::Table::Daily);
        }
        break;
    }
    }
    return 0;
}
