// Fuzz target: the back end's stock screening of request 10050 (the conditions a terminal sends).
//
// The input is a serialised StockPickerQueryListRequest; its conditions are read and run over a
// few made-up subjects with figures, boards and bars of every cycle (the last bytes of the input
// shape the bars), sorted and paged as the request asks. Every code returned must be a subject's
// and the page never holds more than the matches.
#include "fuzz/FuzzSupport.h"
#include "backend/market/StockScreener.h"
#include "proto/screener.pb.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    StockPickerQueryListRequest request;
    if (!request.ParseFromArray(data, int(size)))
        return 0;
    using namespace backend::screener;
    QList<Condition> conditions;
    for (const PickerConditionParam& p : request.condition())
        conditions << conditionOf(p);
    QList<Subject> subjects;
    for (int k = 0; k < 4; ++k) {
        Subject s;
        s.code = QStringLiteral("%1.HK").arg(k);
        for (const char* key : {"PE", "lastPrice", "volume", "totalMarketCap", "highAndLowLimited", "roe"})
            s.values.insert(QLatin1String(key), double(int(size) % 97 - 20 + k * 7));
        s.listingDate = QStringLiteral("2010010%1").arg(k + 1);
        s.exchangeNumber = QString::number(k % 3 + 1);
        s.boards.insert(QStringLiteral("BK100%1").arg(k));
        for (CycleBars& bars : s.cycles)
            for (size_t i = 0; i < size % 80; ++i) {
                const double c = 10.0 + double(data[i % size] % 17) / 4.0 + k;
                bars.close << c;
                bars.high << c + 0.5;
                bars.low << c - 0.5;
            }
        subjects << s;
    }
    int total = -1;
    const QStringList codes = screen(subjects, conditions, QString::fromStdString(request.orderby()),
                                     QString::fromStdString(request.order()), QString::fromStdString(request.offset()).toInt(),
                                     QString::fromStdString(request.limit()).toInt(), &total);
    QSet<QString> known;
    for (const Subject& s : subjects)
        known.insert(s.code);
    if (total < 0 || codes.size() > total)
        std::abort();
    for (const QString& c : codes)
        if (!known.contains(c))
            std::abort();
    return 0;
}
