// Fuzz target: the capital-flow tab's readings of its answers. The first input byte picks the
// answer; the rest is its wire bytes:
//   0  HqPublicFundDistributionResponse   the ring's shares and slices, the in/out table's lines
//   1  HqPublicQueryMultiFundFlowResponse the multi-day chart's scale, bars, close line and hover
//   with the high bit set (0x80 and up):
//      HqPublicQueryFundFlowMinuteResponse the minute chart's records, net inflows, scales, tags,
//                                          hover and value texts
#include "models/chart/KLineCommon.h"
#include "models/chart/TimeChartRecordEntity.h"
#include "core/common/TextNumber.h"
#include "fuzz/FuzzSupport.h"
#include "market/model/CapitalFlowRules.h"
#include "market/model/TodayCapitalChartModel.h"
#include "proto/capital_flow_finance.pb.h"

namespace {

using namespace qv::CapitalFlowRules;

QString flowFuzzText(const std::string& s) { return QString::fromStdString(s); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int kind = (data[0] & 0x80) ? 2 : data[0] % 2;
    const qint64 market = (data[0] / 2) % 4;
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    if (kind == 0) {
        HqPublicFundDistributionResponse m;
        if (!m.ParseFromArray(bytes.constData(), int(bytes.size())))
            return 0;
        const HqFundDistributionDataVO& d = m.data();
        const auto shares = distributionShares(flowValue(flowFuzzText(d.retailsell())), flowValue(flowFuzzText(d.retailbuy())),
                                               flowValue(flowFuzzText(d.largesell())), flowValue(flowFuzzText(d.largebuy())));
        if (shares) {
            const QStringList names{"a", "b", "c", "d"};
            (void)ringSharesValid(*shares, names);
            for (const RingSlice& s : ringSlices(*shares, 360, 226))
                (void)ringDirection(s.degrees);
        }
        // The texts as shares (the ring validates whatever its owner holds).
        const QStringList raw{flowFuzzText(d.retailsell()), flowFuzzText(d.retailbuy()), flowFuzzText(d.largebuy()),
                              flowFuzzText(d.largesell())};
        if (ringSharesValid(raw, {}))
            (void)ringSlices(raw, 360, 226);
        QList<QVFlowInOrOutTypeModel> groups = defaultFlowGroups();
        fillFlowTable(groups, &d);
    } else if (kind == 2) {
        HqPublicQueryFundFlowMinuteResponse m;
        if (!m.ParseFromArray(bytes.constData(), int(bytes.size())))
            return 0;
        namespace chart = qv::TodayCapitalChartModel;
        const QString preClose = flowFuzzText(m.precloseprice());
        const bool hkIndex = market == 0 && (data[0] & 0x40);
        const auto records = KLineCommon::_parseTimeChartTradeData(m.data(), market, hkIndex, preClose);
        // The net inflows pair with the minutes by position.
        for (int i = 0; i < m.flowdata_size() && i < records.size(); ++i)
            records[i]->capital = flowFuzzText(m.flowdata(i).fundflow());
        QList<chart::Minute> minutes;
        for (const auto& r : records)
            minutes << chart::Minute{r->price, r->capital, r->date};
        const qint64 board = (data[0] & 0x20) ? 301 : 0;
        for (const double height : {305.0, 60.0}) {
            const chart::Layout l = chart::layout(minutes, preClose, market, 3, board, 360, height);
            (void)chart::tags(l, 360, 10, market, 3, QStringLiteral("00700"));
            for (const double x : {0.0, 11.0, 180.0, 349.0, 400.0})
                if (const int i = chart::hoverIndex(l, x); i >= 0 && i < l.points.size())
                    (void)chart::dateTipX(l, l.points[i].price.x());
        }
        if (!records.isEmpty()) {
            (void)KLineCommon::floatPriceToString(qv::textDoubleValue(records.last()->price), market, 3, QString());
            (void)KLineCommon::changeValuePattern(qv::textDoubleValue(records.last()->capital), 2);
        }
    } else {
        HqPublicQueryMultiFundFlowResponse m;
        if (!m.ParseFromArray(bytes.constData(), int(bytes.size())))
            return 0;
        QList<QVDayInflowModel> days;
        for (const HqFundFlowDataVO& vo : m.data())
            days << QVDayInflowModel{flowFuzzText(vo.date()), flowFuzzText(vo.fundflow()), flowFuzzText(vo.close()), 0};
        const DayInflowPlot p = dayInflowPlot(days, 360, market, 0);
        for (const DayBar& b : p.bars)
            (void)searchDayIndex(days, b.centerX);
        (void)hoverDateX(p.zeroY, 40, 360);
    }
    return 0;
}
