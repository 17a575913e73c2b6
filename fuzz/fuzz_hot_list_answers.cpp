// Fuzz target: the hot dashboards' list panels reading their answers. The first input byte picks
// the answer (its value modulo 3) and, in its high bits, the market and the tab it answers; the
// rest is the answer's payload bytes:
//   0  HqPublicQueryFundFlowListResponse  the fund in/out lists (10033), rows merged into the
//                                         data centre's snapshots
//   1  HqDetailBySecurityCodesResponse    the turnover rankings (10024, 10045 for A-shares)
//   2  HqDetailBySecurityCodesResponse    the amplitude and order-ratio rankings
// After the answer every cell of the rows is read, as the tables draw them.
#include "fuzz/FuzzAnswers.h"
#include "fuzz/FuzzSupport.h"
#include "data/security/QVStockModel.h"
#include "market/model/HotListQuoteCells.h"
#include "market/model/QVHotFundFlowModel.h"
#include "market/model/QVHotListRankingModel.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <google/protobuf/message.h>

namespace {

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    using namespace qv::hotmarket;
    const int answer = data[0] % 3;
    const qint64 market = (data[0] / 3) % 3;
    const int tab = (data[0] / 9) % 3;
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    QString lastId;
    const auto capture = [&](int, int, const google::protobuf::Message&, const QString& id) { lastId = id; };

    if (answer == 0) {
        QVHotFundFlowRequests flows(market);
        flows.setRequestSender(capture);
        flows.setNumberOfRowCount(tab);
        flows.requestFundInOutListData(tab % 2);
        flows.handleAnswer(qvfuzz::rawAnswer(lastId, HqPublicQueryFundFlowListResponse::descriptor(), bytes));
        for (const auto& m : flows.list(tab % 2)) {
            if (!m)
                continue;
            const QString change = m->textForKey(QStringLiteral("highAndLowLimited"));
            for (int column = 0; column < 4; ++column)
                (void)listQuoteCell(column, m->securityCode(), m->name(), m->textForKey(QStringLiteral("lastPrice")), change);
            (void)fundFlowCell(m->textForKey(QStringLiteral("fundFlowIn")));
        }
        return 0;
    }
    const QStringList keys = answer == 1 ? QStringList{QStringLiteral("turnOverRatio"), QStringLiteral("turnOver"),
                                                       QStringLiteral("relativeRatio")}
                                         : QStringList{QStringLiteral("swing"), QStringLiteral("entrustRatio")};
    QVHotListRankingRequests rankings(market, keys);
    rankings.setRequestSender(capture);
    const int ranking = tab % int(keys.size());
    rankings.request(ranking);
    rankings.handleAnswer(rankings.requestType(), qvfuzz::rawAnswer(lastId, HqDetailBySecurityCodesResponse::descriptor(), bytes));
    for (const HqDetailBySecurityCodesVO& r : rankings.rows(ranking)) {
        const QString code = QString::fromStdString(r.securitycode());
        const QString change = QString::fromStdString(r.highandlowlimited());
        for (int column = 0; column < 4; ++column)
            (void)listQuoteCell(column, code, QString::fromStdString(r.name()), QString::fromStdString(r.lastprice()), change);
        const auto* field = r.GetDescriptor()->FindFieldByName(keys[ranking].toStdString());
        (void)rankingValueCell(keys[ranking], field ? QString::fromStdString(r.GetReflection()->GetString(r, field)) : QString());
    }
    return 0;
}
