// Fuzz target: the analysis screens' server answers read without widgets.
//
// The first byte picks the input:
//   0, 1  an options analysis answer (HqOptionProfitLossParamResponse, request 10142) given to
//         the profit analysis of a detail page (0) or of a combination (1) holding two legs; odd
//         entries are given the held legs' codes so that the answer reaches them. The analysis
//         date must stay within today and the earliest expiry, the day counts must agree with it,
//         and every held leg keeps a contract.
//   2     a CBBC street answer (HqStockOutstandingDetailResponse, request 10058) laid out as the
//         zone table: every row is walked, selected and screened; bar lengths stay at least 1,
//         the bull part of the split bar within 0 to 100.
//   3     today's warrant turnover (HqWarrantMarketTurnoverResponse, request 10089) turned into
//         the ring's shares: valid shares give three rows and three percentages.
#include "analysis/model/options/QVOptProfitAnalyzeModel.h"
#include "analysis/model/warrant/QVCowBearDistribution.h"
#include "analysis/model/warrant/QVWarrantMarketTexts.h"
#include "fuzz/FuzzSupport.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "proto/warrant_futures_quote.pb.h"

#include <cstdlib>

namespace {

QVOptsProfitStockModelPtr leg(const QString& code, const QString& expiry, const QString& ask)
{
    auto quote = std::make_shared<QVStockModel>();
    quote->setSecurityCode(code);
    quote->setExpireDate(expiry);
    quote->setAskPrice(ask);
    quote->setBidPrice(ask);
    return std::make_shared<QVOptsProfitStockModel>(QVOptionsModel::modelWithModel(quote));
}

void optionsAnswer(const QByteArray& body, quint64 source)
{
    HqOptionProfitLossParamResponse answer;
    if (!answer.ParseFromArray(body.constData(), int(body.size())))
        return;
    static const QString codes[] = {QStringLiteral("AAPL270115C190000"), QStringLiteral("AAPL270219P180000")};
    for (int i = 0; i < answer.optionlist_size(); ++i)
        if (i % 2 == 1)
            answer.mutable_optionlist(i)->set_securitycode(codes[(i / 2) % 2].toStdString());
    QVOptProfitAnalyzeModel model(source);
    const QDate today(2026, 12, 21);
    model.setTodayProvider([today] { return today; });
    model.setRequestSender([](const QList<QVOptsProfitStockModelPtr>&) {});
    model.confitDateData();
    auto stock = source == QVOptProfitAnalyzeModel::kSourceCombination
        ? QVOptionsModel::modelWithModel(std::make_shared<QVStockModel>())
        : QVOptionsModelPtr();
    model.configDataWithRelatedStock(stock, {leg(codes[0], QStringLiteral("2027/01/15"), QStringLiteral("2.5")),
                                             leg(codes[1], QStringLiteral("2027/02/19"), QStringLiteral("3.1"))});
    model.optionProfitAnalyzeDidReceiveDetail(nullptr, answer, false);
    // A second answer of the same kind, as the refresh brings.
    model.optionProfitAnalyzeDidReceiveDetail(nullptr, answer, true);
    for (const auto& row : model.optionModels())
        if (!row || !row->optionsModel || !row->optionsModel->stockModel)
            std::abort();
    const QDate sel = model.currentSelDate();
    const QDate expiry = model.expireDate();
    if (sel.isValid() && sel < model.todayDate())
        std::abort();
    if (sel.isValid() && expiry.isValid() && expiry >= model.todayDate() && sel > expiry)
        std::abort();
    if (sel.isValid() && model.param().pastDay != model.todayDate().daysTo(sel))
        std::abort();
    (void)model.text(QVOptProfitAnalyzeModel::Field::Date);
}

void cbbcAnswer(const QByteArray& body)
{
    HqStockOutstandingDetailResponse answer;
    if (!answer.ParseFromArray(body.constData(), int(body.size())))
        return;
    QVCowBearDistribution table;
    table.applyDetailAnswer(QList<HqOutstandingDetailVO>(answer.beardata().begin(), answer.beardata().end()),
                            QList<HqOutstandingDetailVO>(answer.bulldata().begin(), answer.bulldata().end()));
    const int rows = table.rowCount();
    for (int row = 0; row < rows; ++row) {
        (void)table.rowKind(row);
        if (const HqOutstandingDetailVO* zone = table.zoneAt(row)) {
            (void)QVCowBearDistribution::intervalText(*zone);
            if (table.barWidth(row) < 1)
                std::abort();
        }
        (void)table.showsHeavyLabel(row);
        (void)table.hasLargestChange(row);
        if (!(table.rowHeight(row, 600) >= 0))
            std::abort();
        table.selectionDidChange(row);
        (void)table.screeningOfSelectedRow();
    }
    const double bull = QVCowBearDistribution::bullPartWidth(QString::fromStdString(answer.bullratio()),
                                                             QString::fromStdString(answer.bearratio()));
    if (!(bull >= 0 && bull <= 100))
        std::abort();
}

void turnoverAnswer(const QByteArray& body)
{
    HqWarrantMarketTurnoverResponse answer;
    if (!answer.ParseFromArray(body.constData(), int(body.size())))
        return;
    using namespace QVWarrantMarketTexts;
    const double warrant = number(QString::fromStdString(answer.warrantturnover()));
    const double cbbc = number(QString::fromStdString(answer.cbbcturnover()));
    const double other = number(QString::fromStdString(answer.otherturnover()));
    const double market = number(QString::fromStdString(answer.marketturnover()));
    const TodayShares shares = todayShares(warrant, cbbc, other, market);
    if (shares.valid && (shares.rowTexts.size() != 3 || shares.percents.size() != 3))
        std::abort();
    if (shares.valid)
        (void)pieCombinedText(shares.percents);
    (void)amountText(warrant);
    (void)ratioText(warrant, cbbc);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size < 1)
        return 0;
    const QByteArray body = qvfuzz::bytes(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0:
        optionsAnswer(body, QVOptProfitAnalyzeModel::kSourceDetail);
        break;
    case 1:
        optionsAnswer(body, QVOptProfitAnalyzeModel::kSourceCombination);
        break;
    case 2:
        cbbcAnswer(body);
        break;
    default:
        turnoverAnswer(body);
        break;
    }
    return 0;
}
