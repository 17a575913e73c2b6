// Fuzz target: the corporate-event answer of the K-line chart ("data" of the info-mine call:
// dividend, split, financial-report, notice and buyback lists) hung on a chart's bars.
//
// The first input byte picks the chart type (day to year K-lines and a minute K-line) and whether
// the bars carry dashed dates; the rest is the answer's JSON text. Every path must end without a
// crash, and every event placed sits on a bar dated on or after the event's own day.
#include "fuzz/FuzzSupport.h"
#include "models/chart/ChartEventVos.h"
#include "models/chart/KLineChartEntity.h"
#include "models/chart/KLineChartRecordEntity.h"
#include "models/chart/KLineCommon.h"
#include "models/chart/RepurchaseDataVo.h"
#include "data/security/QVStockModel.h"

#include <QDate>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString compact(QString date)
{
    return date.remove(u'-');
}

// An event date placed on a bar must not lie after the bar's day.
void checkOn(const QString& eventDate, const QString& barDate)
{
    if (eventDate.size() != 8 || compact(barDate).size() != 8)
        __builtin_trap(); // an event on a bar without a day date, or with a malformed date
    if (KLineCommon::_compareIsSameDay(eventDate, compact(barDate)) == 1)
        __builtin_trap(); // the event landed on a bar before it
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    static const qint64 types[] = {2, 3, 4, 11, 12, 5, 9, 0};
    const qint64 type = types[data[0] % 8];
    const bool dashed = data[0] & 0x08;
    const QByteArray raw = qvfuzz::bytes(data + 1, size - 1);
    const QVariantMap answer = QJsonDocument::fromJson(raw).object().toVariantMap();

    KLineChartEntity e;
    e.entityType = type;
    e.stockModel = std::make_shared<QVStockModel>();
    e.stockModel->setSecurityCode(QStringLiteral("00700.HK"));
    for (int i = 0; i < 60; ++i) {
        auto bar = std::make_shared<KLineChartRecordEntity>();
        const QDate day = QDate(2024, 1, 2).addDays(i * 2);
        if (type >= 5 && type <= 10)
            bar->date = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:00");
        else
            bar->date = day.toString(dashed ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("yyyyMMdd"));
        e.records << bar;
    }
    KLineCommon::_parseInfoMines(answer, &e);

    for (const auto& r : e.records) {
        const auto* bar = static_cast<const KLineChartRecordEntity*>(r.get());
        for (const auto& d : bar->dividendtArr)
            checkOn(QString::fromStdString(d->vo.date()), bar->date);
        if (bar->splittArr)
            for (const auto& d : *bar->splittArr)
                checkOn(QString::fromStdString(d->vo.date()), bar->date);
        for (const auto& f : bar->finReportArr)
            checkOn(QString::fromStdString(f->vo.date()), bar->date);
        for (const auto& b : bar->bulletinArr)
            checkOn(QString::fromStdString(b->vo.date()), bar->date);
        for (const auto& p : bar->repurchaseArr)
            checkOn(p->date, bar->date);
    }
    return 0;
}
