// Fuzz target: the information bar's answers from the news host and the main REST host.
//
// The first input byte picks which answer the rest (JSON text) is read as:
//   0  a news page ("/cms/content/stockNewsV6"): the code rule, the items, applied to a list
//   1  an announcement or research page ("/cms/iisnews/queryInfo"), applied to a list
//   2  the company-data navigation ("/config/config-file/pc/f10-nav/v1"): the tabs, their titles
//      in the three languages and the pages they address, and whether those may be loaded
// Invariants: a list's offset counts its items; an address judged openable is http or https.
#include "fuzz/FuzzSupport.h"
#include "data/security/QVStockItem.h"
#include "quote/model/F10Rules.h"
#include "quote/model/StockNewsFeed.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::setUp();
    if (size == 0)
        return 0;
    const QJsonDocument doc = QJsonDocument::fromJson(qvfuzz::bytes(data + 1, size - 1));
    const QJsonValue answer = doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array());
    const QVStockItem stock = QVStockItem::itemWithCode(QStringLiteral("00700.HK"), QStringLiteral("n"), QStringLiteral("10000"));
    switch (data[0] % 3) {
    case 0:
    case 1: {
        const qint64 type = data[0] % 3;
        StockNewsFeed feed(stock);
        feed.refreshWithStock(stock, type);
        for (int page = 0; page < 2; ++page)
            feed.applyAnswer(answer, stock.securityCode(), stock.dataType(), feed.offset());
        if (feed.offset() != feed.items().size())
            __builtin_trap(); // the offset counts the items
        for (const QVNewsItem& item : feed.items()) {
            const qint64 index = StockNewsFeed::itemIndex(0, 0, StockNewsFeed::columnCountForWidth(item.title.size()), 1);
            (void)index;
            if (qv::f10::isOpenableAddress(item.URL)) {
                const QString scheme = QUrl(item.URL).scheme().toLower();
                if (scheme != u"http" && scheme != u"https")
                    __builtin_trap();
            }
            (void)qv::f10::readerShareAddress(item.URL, QStringLiteral("zh_CN"));
        }
        break;
    }
    default: {
        for (const QJsonValue& v : answer.toObject().value(u"data").toArray()) {
            const qv::f10::F10Node node = qv::f10::F10Node::fromJson(v.toObject());
            for (qint64 language : {0, 1, 2})
                if (qv::f10::nodeTitle(node, language).isNull())
                    __builtin_trap(); // a tab always has a title
            const QString page = qv::f10::tabPageAddress(node, stock);
            if (qv::f10::isOpenableAddress(page) && !page.startsWith(u"http", Qt::CaseInsensitive))
                __builtin_trap();
        }
        break;
    }
    }
    return 0;
}
