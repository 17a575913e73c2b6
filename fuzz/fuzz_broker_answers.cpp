// Fuzz target: the broker screens' answers from the quote and platform servers.
//
// The first input byte picks which answer the rest (a packed message) is read as:
//   0  the top-10 broker estimate (BrokerDealingTop10Response): the common scale, the rows and
//      their texts in both table styles
//   1  where a seat stands (HqPublicQueryBrokerResponse): the level runs and the row texts
//   2  a broker queue (HqBrokerListDataResponse): both sides' rows and their cells under a
//      monitor style list with a seat range, a seat and a broker entry
// Invariants: bars stay within [0, 1]; the scale is never negative; a level run never shows the
// same level twice in a row; a broker without a name is never highlighted.
#include "fuzz/FuzzSupport.h"
#include "proto/capital_flow_finance.pb.h"
#include "proto/ccass.pb.h"
#include "proto/order_book_tick.pb.h"
#include "quote/model/BrokerPanelRules.h"
#include "quote/model/BrokerTradeEstimateRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const std::string payload(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: {
        BrokerDealingTop10Response answer;
        if (!answer.ParseFromString(payload))
            return 0;
        const qint64 max = qv::BrokerEstimate::maxNetVolume(answer);
        if (max < 0)
            __builtin_trap();
        for (const auto* list : {&answer.top10buy(), &answer.top10sell()}) {
            for (const auto& row : qv::BrokerEstimate::rowsOf({list->begin(), list->end()}, max)) {
                const double p = qv::BrokerEstimate::clampProgress(row.fProgress);
                if (!(p >= 0 && p <= 1))
                    __builtin_trap();
                (void)qv::BrokerEstimate::fourFigures(row.netVolume);
                (void)qv::BrokerEstimate::fourFigures(row.turnover);
                (void)qv::BrokerEstimate::orDash(row.volumeRate);
            }
        }
        (void)qv::BrokerEstimate::riskLine(QString::fromStdString(answer.lastupdatetime()));
        for (const int style : {0, 1}) {
            const auto g = qv::BrokerEstimate::barGeometry(style, double(size % 400), 16, 14, 10);
            if (g.bar.width() < 0 || g.text.width() < 0)
                __builtin_trap();
        }
        break;
    }
    case 1: {
        HqPublicQueryBrokerResponse answer;
        if (!answer.ParseFromString(payload))
            return 0;
        QList<qv::BrokerPanel::PlaceRow> rows;
        for (const auto& vo : answer.biddata())
            rows << qv::BrokerPanel::PlaceRow{QString::fromStdString(vo.level()), QString::fromStdString(vo.securitycode()),
                                              QString::fromStdString(vo.price()), QString::fromStdString(vo.name()),
                                              QString::fromStdString(vo.datatype())};
        const QList<qv::BrokerPanel::PlaceRow> out = qv::BrokerPanel::placeRows(rows);
        if (out.size() != rows.size() || (!rows.isEmpty() && out.first().level != rows.first().level))
            __builtin_trap();
        QString shown;
        for (const auto& r : out) {
            if (!r.level.isEmpty() && r.level == shown && &r != &out.first())
                __builtin_trap(); // the same level twice in a row
            if (!r.level.isEmpty())
                shown = r.level;
            (void)qv::BrokerPanel::placeLevelText(r, true);
            (void)qv::BrokerPanel::codeWithoutSuffix(r.securityCode);
        }
        (void)qv::BrokerPanel::supervisionTime(QString::fromStdString(answer.date()));
        break;
    }
    default: {
        HqBrokerListDataResponse answer;
        if (!answer.ParseFromString(payload))
            return 0;
        const QVariantList styles{
            QVariantList{QStringLiteral("0100~0199"), QVariantList{true, QStringLiteral("#FF0000"), QStringLiteral("#######"), QStringLiteral("#FFFF00")}, QStringLiteral("1")},
            QVariantList{QStringLiteral("0042"), QVariantList{false, QStringLiteral("#00FF00")}, QStringLiteral("1")},
            QVariantList{QStringLiteral("某--0042"), QVariantList{false}, QStringLiteral("0")}};
        const QVTradeBrokers::Table table;
        for (const bool bid : {true, false}) {
            const auto& side = bid ? answer.data().bidbrokerlist() : answer.data().askbrokerlist();
            const QList<TradingBroker> entries =
                qv::BrokerQueue::entriesFromAnswer({side.begin(), side.end()}, table, 0);
            for (const int type : {0, 1}) {
                for (const TradingBroker& row : qv::BrokerQueue::sideRows(entries, bid, type)) {
                    for (const auto variant : {qv::BrokerPanel::Variant::SideBySide, qv::BrokerPanel::Variant::Vertical}) {
                        const qv::BrokerPanel::Cell c = qv::BrokerPanel::cellFor(row, bid, type, styles, table, 0, variant);
                        if (type == 0 && row.name.isEmpty() && c.code.style)
                            __builtin_trap(); // a broker without a name is never highlighted
                    }
                }
            }
        }
        break;
    }
    }
    return 0;
}
