// Fuzz target: the capital-flow tab's readings of its answers. The first input byte picks the
// answer; the rest is its wire bytes:
//   0  HqPublicFundDistributionResponse   the ring's shares and slices, the in/out table's lines
//   1  HqPublicQueryMultiFundFlowResponse the multi-day chart's scale, bars, close line and hover
#include "fuzz/FuzzSupport.h"
#include "market/model/CapitalFlowRules.h"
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
    const int kind = data[0] % 2;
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
