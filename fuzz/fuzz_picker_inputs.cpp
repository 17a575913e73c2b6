// Fuzz target: the stock picker's outside inputs: a bound typed or pasted into a range field,
// and the screening answer (request 10050) turned into the result grid's rows.
//
// The first input byte picks the part (bit 0) and, in its other bits, the field's format (minus
// allowed, 0 to 3 decimals) or the market. Part 0 reads the rest as UTF-8 text typed one
// character at a time into a bound field; what the field keeps must be a text a bound of the
// format can hold. Part 1 reads the rest as StockPickerQueryListResponse wire bytes and applies
// the answer to a picker list: one row per code, in order, and a detail window inside the rows.
#include "fuzz/FuzzSupport.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/screener.pb.h"
#include "strategy/model/QVStockPickerListModel.h"
#include "models/strategy/QVStockPickerRules.h"

namespace {

class FuzzGrid : public QVMarketListGrid {
public:
    qv::marketlist::RowRange rowsInVisibleRect() const override { return {3, 20}; }
};

void typeBound(const QString& text, bool minus, qint64 digits)
{
    const QString allowed = qv::picker::allowedBoundCharacters(minus, digits);
    QString field;
    for (const QChar c : text) {
        const qv::picker::TypedBound typed = qv::picker::filterTypedBound(field + c, minus, digits);
        field = typed.text;
        if (!typed.accepted)
            continue;
        if (field.size() > 10 || field.count(u'.') > 1 || field.count(u'-') > 1)
            std::abort(); // at most 10 characters, one point, one minus
        for (const QChar k : field)
            if (!allowed.contains(k))
                std::abort(); // only characters of the format
        const qsizetype point = field.indexOf(u'.');
        if (point >= 0 && field.size() - point - 1 > digits)
            std::abort(); // no decimals beyond the format
    }
    const QString cut = qv::picker::cutToDecimalDigits(text, digits);
    if (!text.startsWith(cut))
        std::abort(); // cutting only shortens
}

void applyAnswer(const QByteArray& wire, int market)
{
    StockPickerQueryListResponse answer;
    if (!answer.ParseFromArray(wire.constData(), int(wire.size())))
        return;
    FuzzGrid grid;
    QVStockPickerListModel list;
    list.setGrid(&grid);
    list.setRequestSender([](int, int, const google::protobuf::Message&, const QString&) {});
    list.setMarketType(market);
    list.requestStockPickerWithConditionArr({});
    PBResponse r;
    r.set_requestid(list.lastScreeningRequestId().toStdString());
    qv::QVAnyPacking::pack(answer, r.mutable_payload());
    list.pbRequestStockFundationInfoListCallback(r);
    if (list.dataArrM().size() != answer.stockcode_size())
        std::abort(); // one row per code
    for (int i = 0; i < answer.stockcode_size(); ++i)
        if (list.dataArrM()[i]->stockModel()->securityCode() != QString::fromStdString(answer.stockcode(i)))
            std::abort(); // in the answer's order
    const auto window = list.lastDetailWindow();
    if (!window.isNone() && (window.location < 0 || window.end() > list.dataArrM().size()))
        std::abort(); // the detail window lies inside the rows
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const uint8_t head = data[0];
    const QByteArray rest = qvfuzz::bytes(data + 1, size - 1);
    if (head & 1)
        applyAnswer(rest, (head >> 1) % 5);
    else
        typeBound(QString::fromUtf8(rest), head & 2, (head >> 2) % 4);
    return 0;
}
