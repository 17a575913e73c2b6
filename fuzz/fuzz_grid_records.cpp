// Fuzz target: stored grid orders and attached legs as the server returns them (a CondOrder
// record), and the day texts of the trading-date answer.
//
// The first input byte picks the reading of the rest, its low bits the market:
//   0  a CondOrder record: filled into the grid form, its counts, tips, checks, immediate-trigger
//      code and request body; its summary rows
//   1  the text as a futures session list for the clock control ("HH:mm|HH:mm;..."), and after
//      its first 8 bytes as the trading-date answer's session text (a JSON list of sessions),
//      stepped
//   2  the text as typed input of the attached legs and as a stored validity date
// Every path must end without a crash; a request body always has its 25 texts.
#include "fuzz/FuzzSupport.h"
#include "proto/cond_order.pb.h"
#include "trade/model/condorder/DatePickerModel.h"
#include "trade/model/condorder/GridCondRules.h"
#include "trade/model/condorder/TakeProfitStopLossRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QByteArray raw = qvfuzz::bytes(data + 1, size - 1);
    const int market = (data[0] >> 2) % 3;
    switch (data[0] % 3) {
    case 0: {
        CondOrder record;
        if (!record.ParseFromArray(raw.constData(), int(raw.size())))
            return 0;
        GridCondForm f;
        f.tradeType = market;
        f.lastPrice = QString::fromStdString(record.gridcondorderfeatures().sleepprice());
        GridCondRules::fillFromRecord(f, record, data[0] & 0x20 ? 1 : 2);
        (void)GridCondRules::computeGridNumber(f, true);
        (void)GridCondRules::computeGridNumber(f, false);
        (void)GridCondRules::tipLines(f, true);
        (void)GridCondRules::tipLines(f, false);
        (void)GridCondRules::checkError(f);
        (void)GridCondRules::immediateTriggerCode(f);
        if (GridCondRules::requestBody(f).size() != 25)
            __builtin_trap();
        (void)GridCondRules::filterStep(f.upStep, f, 4);
        (void)GridCondRules::stepQuantity(f.quantity, f, true);
        break;
    }
    case 1: {
        DatePickerModel m;
        m.tradeType = 3;
        QVSpDealDateModel day;
        for (const QString& session : QString::fromUtf8(raw).split(u';')) {
            const QStringList parts = session.split(u'|');
            day.timeArray << (parts + QStringList{QStringLiteral("1")});
        }
        m.setTimeStr(QString::fromUtf8(raw.left(8)));
        m.setSpDealTimeArray({day, QVSpDealDateModel::fromTexts(QString::fromUtf8(raw.left(8)), QString::fromUtf8(raw.mid(8)))});
        for (int i = 0; i < 3; ++i) {
            m.select(i);
            for (int k = 0; k < 30; ++k)
                m.step(k % 3 != 0);
            (void)m.type(QString::fromUtf8(raw.left(3)));
        }
        break;
    }
    default: {
        const QString text = QString::fromUtf8(raw);
        (void)TakeProfitStopLossRules::inputFilter(text, market, QStringLiteral("30002"), data[0] & 0x20);
        (void)TakeProfitStopLossRules::judgeCurrentDateIsWeekDay(text);
        (void)TakeProfitStopLossRules::validityMenu(text.split(u','));
        (void)TakeProfitStopLossRules::shownTrigger(text.section(u' ', 0, 0), text.section(u' ', 1, 1), data[0] & 1,
                                                    market, QString(), data[0] & 2);
        break;
    }
    }
    return 0;
}
