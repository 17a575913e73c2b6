// Fuzz target: the market column's related-warrant lists reading their answers. The first byte
// picks the page type (its value modulo 3: warrants, CBBCs, inline warrants) and, in bit 2,
// whether the page answered is the first (offset 0) or a later one; then HqWarrantDataResponse
// wire bytes each preceded by a two-byte big-endian length: two list pages (70) and a refresh
// (71), and last the text of a request id. The rows never hold a nameless record, the offset
// counts every record answered, a refresh never changes the number of rows, and every cell of
// every column reads as a text with one of the list's colours.
#include "fuzz/FuzzSupport.h"
#include "market/model/QVWarrantRelatedRows.h"

#include <QSet>

#include <cstdlib>

namespace {

void checkRows(const QList<HqWarrantDataVO>& rows, int page)
{
    static const QSet<QString> colours{QStringLiteral("kTheme_t_main"), QStringLiteral("kTheme_t_self_code"),
                                       QStringLiteral("kTheme_main_rise"), QStringLiteral("kTheme_main_fall"),
                                       QStringLiteral("kTheme_main_stop")};
    for (const HqWarrantDataVO& row : rows) {
        if (row.name().empty())
            std::abort(); // a nameless record is never shown
        for (const char* id : {"securityCode", "lastPrice", "highAndLowLimited", "strikePrice", "leverage",
                               "impliedVolatili", "nearUpperStrike"}) {
            const QString column = QString::fromLatin1(id);
            if (qv::warrantrows::cellText(row, column, page).isEmpty())
                std::abort(); // an absent value reads "--"
            for (bool mine : {false, true})
                if (!colours.contains(qv::warrantrows::cellColorName(row, column, page, mine)))
                    std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    const QByteArray body = qvfuzz::bytes(data, size);
    if (body.isEmpty())
        return 0;
    const quint8 flags = quint8(body.at(0));
    const int page = flags % 3 == 1 ? 2 : flags % 3 == 2 ? 9 : 3;
    qsizetype at = 1;
    const QByteArray first = qvfuzz::lengthPrefixedPart(body, &at);
    const QByteArray next = qvfuzz::lengthPrefixedPart(body, &at);
    const QByteArray refresh = qvfuzz::lengthPrefixedPart(body, &at);
    const QString requestId = QString::fromUtf8(body.mid(at));

    QList<HqWarrantDataVO> rows;
    int offset = (flags & 4) ? 60 : 0;
    for (const QByteArray& bytes : {first, next}) {
        HqWarrantDataResponse pageAnswer;
        if (!pageAnswer.ParseFromArray(bytes.constData(), int(bytes.size())))
            continue;
        const qsizetype before = rows.size();
        qsizetype named = 0;
        for (const HqWarrantDataVO& vo : pageAnswer.data())
            named += !vo.name().empty();
        const int was = offset;
        offset = qv::warrantrows::appendPage(&rows, offset, pageAnswer);
        if (offset != was + pageAnswer.data_size())
            std::abort(); // the offset counts every record, shown or not
        const qsizetype expected = pageAnswer.data_size() == 0 ? before : (was == 0 ? 0 : before) + named;
        if (rows.size() != expected)
            std::abort();
        checkRows(rows, page);
    }
    HqWarrantDataResponse refreshAnswer;
    if (refreshAnswer.ParseFromArray(refresh.constData(), int(refresh.size()))) {
        const qsizetype before = rows.size();
        qv::warrantrows::mergeRefresh(&rows, refreshAnswer);
        if (rows.size() != before)
            std::abort(); // a refresh never adds or drops rows
        // A refreshed record without a name may replace a row; only the list pages drop those.
        for (const HqWarrantDataVO& row : rows)
            for (const char* id : {"securityCode", "lastPrice", "highAndLowLimited"})
                if (qv::warrantrows::cellText(row, QString::fromLatin1(id), page).isEmpty())
                    std::abort();
    }
    // A request id names at most one page type.
    int pages = 0;
    for (int p : {2, 3, 9})
        pages += qv::warrantrows::answerIsForPage(requestId, p);
    if (pages > 1)
        std::abort();
    return 0;
}
