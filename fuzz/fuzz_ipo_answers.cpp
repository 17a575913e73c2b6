// Fuzz target: the new-stock analyzer service's readings of its answers. The first input byte
// picks the answer (and, in its upper bits, the interface language and whether the response
// envelope carries the right message class); the rest is its wire bytes:
//   0  NewIpoPickResultResponse        screening: codes become records, buckets are read
//   1  NewIpoPickResultDetailResponse  detail rows copied into the records by code
//   2  StockRemindSignMapResponse      alert marks onto the records
//   3  HqQueryIpoAnalyseIndexResponse  analysis indices turned into similar-IPO presets
//   4  (first byte 0xF0 and up; its low bits the language and whether the user reads real-time
//      quotes) the result list and the distribution chart: a screening answer
//      (NewIpoPickResultResponse) and a detail answer (NewIpoPickResultDetailResponse), each
//      preceded by a two-byte big-endian length, then alert marks (StockRemindSignMapResponse);
//      the rows are those of the screening, every cell is read, the rows re-sort by every column
//      (keeping the same rows) and the buckets are laid out and hovered on the chart
#include "fuzz/FuzzAnswers.h"
#include "fuzz/FuzzSupport.h"
#include "analysis/model/ipo/QVNewStockAnalyzerColumns.h"
#include "analysis/model/ipo/QVNewStockAnalyzerDistribution.h"
#include "analysis/model/ipo/QVNewStockAnalyzerListData.h"
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"
#include "analysis/model/ipo/QVNewStockModel.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/watchlist_alert.pb.h"

#include <QHash>
#include <QSet>

namespace {

// The result list's part of each answer: records by code, filled and marked.
class IpoFuzzList : public QVNewStockAnalyzerShareInfoDelegate {
public:
    QHash<QString, QVNewStockModel> records;
    void newStockAnalyzerInfoRequestListDataCallBackWithResonse(const NewIpoPickResultResponse* r) override
    {
        if (!r)
            return;
        for (const std::string& code : r->stocks()) {
            const QVNewStockModel m = QVNewStockModel::recordWithCode(QString::fromStdString(code));
            if (!m.securityCode().isEmpty())
                records.insert(m.securityCode(), m);
        }
        int counted = 0;
        for (const PreIpoHighLowRangeDataVO& b : r->preipohighlowrangevolist())
            counted += b.count() > 0 ? 1 : 0;
        (void)counted;
    }
    void newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(const NewIpoPickResultDetailResponse* r) override
    {
        if (!r)
            return;
        for (const HqNewIpoPickResultDetailVO& d : r->data()) {
            QVNewStockModel& m = records[QString::fromStdString(d.securitycode())];
            m.setValuesWithDetail(d);
            QVNewStockModel copy;
            copy.setValuesForKeysWithDictionary(m.dictionaryWithValues());
        }
    }
    void stockWarmingCallBackWithResponse(const StockRemindSignMapResponse* r) override
    {
        if (!r)
            return;
        for (const StockRemindSign& s : r->stockremindsign()) {
            const auto it = records.find(QString::fromStdString(s.stockcode()));
            if (it != records.end()) {
                it->setWarningSign(QString::fromStdString(s.sign()));
                (void)it->hasWarning();
            }
        }
    }
    void newStockAnalyzerParamsCallbackWithResponse(const HqQueryIpoAnalyseIndexResponse* r) override
    {
        if (r)
            (void)QVNewStockAnalyzerShareInfo::convertParamsWithResp(*r);
    }
};

// The next length-prefixed part of the input.
QByteArray ipoFuzzPart(const QByteArray& bytes, qsizetype* at)
{
    if (*at + 2 > bytes.size())
        return {};
    const int n = (quint8(bytes.at(*at)) << 8) | quint8(bytes.at(*at + 1));
    *at += 2;
    const QByteArray part = bytes.mid(*at, n);
    *at += part.size();
    return part;
}

QSet<const void*> recordSet(const QList<QVNewStockAnalyzerListData::Record>& rows)
{
    QSet<const void*> out;
    for (const auto& r : rows)
        out.insert(r.get());
    return out;
}

// The result list and the chart as the analyzer's two screens hold them.
class AnalyzerFuzzScreens : public QVNewStockAnalyzerShareInfoDelegate {
public:
    explicit AnalyzerFuzzScreens(bool realTime) : m_realTime(realTime) {}
    QVNewStockAnalyzerListData list;
    QVNewStockAnalyzerDistribution distribution;
    qint64 largest = 0;

    void newStockAnalyzerInfoRequestListDataCallBackWithResonse(const NewIpoPickResultResponse* r) override
    {
        if (!r)
            return;
        QStringList codes;
        for (const std::string& c : r->stocks())
            codes << QString::fromStdString(c);
        list.takeScreening(codes, m_realTime);
        if (list.count() != codes.size())
            std::abort(); // one row per code of the screening
        largest = distribution.takeAnswer(*r);
        for (const auto& bucket : distribution.dataArray())
            if (bucket->count < 0 || bucket->count > largest)
                std::abort(); // the largest count bounds every bucket
    }
    void newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(const NewIpoPickResultDetailResponse* r) override
    {
        if (!r)
            return;
        list.takeDetails(*r);
        sortVisible(QStringLiteral("preIpoHighLowLimited"), QStringLiteral("DESC"));
    }
    void stockWarmingCallBackWithResponse(const StockRemindSignMapResponse* r) override
    {
        if (r)
            list.takeMarks(*r);
    }
    void sortVisible(const QString& key, const QString& order)
    {
        const qint64 shown = QVNewStockAnalyzerListData::shownRowCount(list.count(), m_realTime);
        const QVNewStockAnalyzerListData::Range range = list.clippedRange(0, shown);
        if (range.valid() && range.location + range.length > list.count())
            std::abort(); // a clipped range lies inside the rows
        const QSet<const void*> held = recordSet(list.rows());
        list.sortRange(range, key, order);
        (void)list.codesIn(range);
        if (recordSet(list.rows()) != held)
            std::abort(); // a re-sort keeps the same rows
    }

private:
    bool m_realTime;
};

void analyzerScreens(const QByteArray& bytes, bool realTime, QVNewStockAnalyzerShareInfo& service, const QString& id)
{
    AnalyzerFuzzScreens screens(realTime);
    service.setDelegate(&screens);
    qsizetype at = 0;
    const QByteArray screening = ipoFuzzPart(bytes, &at);
    const QByteArray detail = ipoFuzzPart(bytes, &at);
    service.listDataCallback(qvfuzz::answerNotification(screening, NewIpoPickResultResponse(), id));
    service.listDetailDataCallback(qvfuzz::answerNotification(detail, NewIpoPickResultDetailResponse(), id));
    service.stockWarmingCallback(qvfuzz::answerNotification(bytes.mid(at), StockRemindSignMapResponse(), id));
    service.setDelegate(nullptr);
    QVNewStockAnalyzerListData& list = screens.list;
    const QStringList& columns = QVNewStockAnalyzerColumns::catalogueIdentifiers();
    for (qint64 row = 0; row < std::min<qint64>(list.count(), 40); ++row) {
        const QVNewStockAnalyzerListData::Record r = list.row(row);
        if (!r)
            std::abort(); // every row in range has a record
        for (const QString& column : columns) {
            (void)QVNewStockAnalyzerColumns::cellText(*r, column, row);
            (void)QVNewStockAnalyzerColumns::cellTone(*r, column, row == 0, row % 2 == 1);
        }
    }
    for (const QString& column : columns) {
        if (!QVNewStockAnalyzerColumns::isSortable(column))
            continue;
        screens.sortVisible(column, QStringLiteral("ASC"));
        screens.sortVisible(column, QStringLiteral("DESC"));
    }
    const qint64 total = [&] {
        qint64 sum = 0;
        for (const auto& bucket : screens.distribution.dataArray())
            sum += bucket->count;
        return sum;
    }();
    const qint64 axis = QVNewStockAnalyzerChartGeometry::showMaxCount(screens.largest, 0);
    if (axis < screens.largest || axis % 5 != 0)
        std::abort(); // the axis maximum is the largest count rounded up to a multiple of 5
    for (const QSizeF& size : {QSizeF(600, 300), QSizeF(40, 40)}) {
        const auto g = QVNewStockAnalyzerChartGeometry::forSize(size, int(screens.distribution.dataArray().size()));
        for (int k = 0; k <= 5; ++k) {
            (void)QVNewStockAnalyzerChartGeometry::axisLabel(axis, k);
            (void)g.gridLineY(k);
        }
        for (int i = 0; i < g.buckets && i < 64; ++i) {
            const auto& bucket = screens.distribution.dataArray().at(i);
            (void)QVNewStockAnalyzerDistribution::titleOfRange(bucket->range);
            (void)g.barRect(i, g.barHeight(bucket->count, axis));
            (void)g.titleShown(i);
            (void)g.titleRect(i, 30);
            (void)g.hoveredIndex(g.barCentre(i));
            (void)g.rangeLabelRect(g.barCentre(i), 60);
            (void)g.infoBoxRect(g.barCentre(i));
            (void)newStockAnalyzerShareText(bucket->count, total);
        }
        (void)g.hoveredIndex(-1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const int kind = data[0] >= 0xF0 ? 4 : data[0] % 4;
    QVClientConfig::shareClientConfig().setLocalizedType(kind == 4 ? data[0] % 3 : (data[0] / 4) % 3);
    QVTimestamper::shareTimestamper().setClockFields(2026, 12, 16, 17, 0, 0);
    const bool wrongClass = (data[0] / 12) % 2 == 1;
    const QByteArray bytes = qvfuzz::bytes(data + 1, size - 1);
    IpoFuzzList list;
    QVNewStockAnalyzerShareInfo service;
    service.setDelegate(&list);
    const QString id = CommonTools::generalRequestID(&service);
    // The records the other answers land on: a screening of two codes first.
    NewIpoPickResultResponse known;
    known.add_stocks("02978.HK");
    known.add_stocks("00700.HK");
    known.set_totalcount(2);
    service.listDataCallback(qvfuzz::answerNotification(QByteArray::fromStdString(known.SerializeAsString()), known, id));
    switch (kind) {
    case 0:
        service.listDataCallback(qvfuzz::answerNotification(bytes, NewIpoPickResultResponse(), id));
        break;
    case 1:
        if (wrongClass) // a payload of another class: the delegate hears of no answer
            service.listDetailDataCallback(qvfuzz::answerNotification(bytes, StockRemindSignMapResponse(), id));
        else
            service.listDetailDataCallback(qvfuzz::answerNotification(bytes, NewIpoPickResultDetailResponse(), id));
        break;
    case 2:
        service.stockWarmingCallback(qvfuzz::answerNotification(bytes, StockRemindSignMapResponse(), id));
        break;
    case 3:
        service.paramsCallback(qvfuzz::answerNotification(bytes, HqQueryIpoAnalyseIndexResponse(), id));
        break;
    case 4:
        analyzerScreens(bytes, (data[0] / 4) % 2 == 1, service, id);
        break;
    }
    return 0;
}
