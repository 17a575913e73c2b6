// Fuzz target: the condition-order list's readings of its answers. The first input byte picks
// the answer; the rest is its bytes:
//   0  StockCondOrderPageResponse (request 114) wire bytes: the three tabs, the selection, every
//      cell text of the upper grid, a sort by each column and the triggered-order query
//   1  "/condstock/common/queryTriggerEntrust" JSON: the placed-order rows and every lower cell
#include "fuzz/FuzzSupport.h"
#include "trade/model/condlist/CondListActions.h"
#include "trade/model/condlist/CondListData.h"
#include "trade/model/condlist/CondListTexts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

using namespace qv::condlist;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QByteArray body = qvfuzz::bytes(data + 1, size - 1);
    TextContext context;
    context.tradeType = data[0] % 4; // the market rides on the kind byte
    context.greyMarketAllowed = (data[0] & 0x10) != 0;
    context.now = [] { return QDateTime(QDate(2026, 12, 16), QTime(10, 0), QTimeZone("Asia/Shanghai")); };
    CondListData list(context.tradeType);
    if ((data[0] & 0x80) == 0) {
        StockCondOrderPageResponse page;
        if (!page.ParseFromArray(body.constData(), int(body.size())))
            return 0;
        list.setSelectRow(qint64(data[0] & 0x0f));
        (void)list.takeReply(page);
        for (int tab = 0; tab < 3; ++tab)
            list.setTab(tab);
        list.setTab(0);
        const QList<Column> columns = upperColumns(context.tradeType, false, {});
        for (const CondOrder& r : list.rows()) {
            for (const Column& c : columns)
                (void)upperCell(r, c.identifier, context);
            (void)priceRuleTip(r);
            (void)statusTip(r);
            (void)upperRowHeight(r);
            (void)condIcons(r);
            (void)CondListData::triggerQuery(r);
            (void)condWindowBaseData(r, context.tradeType, true);
        }
        for (const Column& c : columns)
            list.clickHeader(Grid::Upper, c.identifier);
    } else {
        (void)list.takeTriggered(QJsonDocument::fromJson(body).object());
        const QList<Column> columns = lowerColumns(context.tradeType);
        for (const UserTradeModel& row : list.triggered()) {
            for (const Column& c : columns)
                (void)lowerCell(row, c.identifier, context);
            (void)menuItems(true, context.tradeType, &row);
        }
        for (const Column& c : columns)
            list.clickHeader(Grid::Lower, c.identifier);
    }
    return 0;
}
