/*
 * Loads news, announcements or research for one security page by page and keeps the rows for a
 * grid. refreshWithStock and requestNextPage both go through request, which allows one request at
 * a time; its answer reaches applyAnswer, which checks it, updates m_items and m_offset and calls
 * itemsChanged. Answers arrive later, so each carries the security it was sent for and is dropped
 * when another one is shown by then. The static functions parse the answers and do the grid
 * arithmetic.
 */
#include "quote/model/StockNewsFeed.h"

#include "core/base/QVLogging.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "core/env/QVDebuger.h"
#include "net/http/HttpError.h"
#include "net/http/QVNetworking.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

Q_LOGGING_CATEGORY(lcStockNews, "qv.quote.news")

StockNewsFeed::StockNewsFeed(const QVStockItem& stock, QObject* parent) : QObject(parent), m_stockItem(stock) {}

QString StockNewsFeed::emptyTextKey(qint64 type)
{
    // Types other than 0 and 1 get the research text.
    return type == 0 ? QStringLiteral("暂无新闻") : type == 1 ? QStringLiteral("暂无公告") : QStringLiteral("暂无研报");
}

QString StockNewsFeed::webWindowTitleKey(qint64 type)
{
    return type == 1 ? QStringLiteral("公告") : QStringLiteral("研报");
}

void StockNewsFeed::refreshWithStock(const QVStockItem& stock, qint64 type)
{
    const bool changed = stock.securityCode() != m_stockItem.securityCode() || stock.dataType() != m_stockItem.dataType();
    m_newsType = type;
    // The offset and the rows have to be reset together, since request builds the next page from
    // both. Clearing m_isRequesting lets the new security's request go out while the old one is
    // still running.
    if (changed) {
        m_stockItem = QVStockItem(stock);
        m_isRequesting = false;
        m_offset = 0;
        m_items.clear();
        notify();
    }
    m_changedSecurity = changed;
    // A new type alone does not clear the list: filled rows stay and nothing is requested until
    // cleanDatas has emptied them.
    if (!m_items.isEmpty())
        return;
    request();
}

void StockNewsFeed::requestNextPage()
{
    // Marks the coming answer as a further page, so that applyAnswer appends its news instead of
    // clearing the list first.
    m_changedSecurity = false;
    request();
}

void StockNewsFeed::cleanDatas()
{
    if (m_items.isEmpty())
        return;
    m_offset = 0;
    m_items.clear();
    notify();
}

void StockNewsFeed::request()
{
    const QString code = m_stockItem.securityCode();
    // A call during a running request is dropped, not queued.
    if (m_isRequesting || code.isEmpty())
        return;
    m_isRequesting = true;
    m_lastReqOffset = m_offset;
    ++m_requestsSent;
    const QString host = QVClientConfig::shareClientConfig().debuger().newsHostUrl();
    QJsonObject p;
    QString path;
    if (m_newsType == 0) {
        path = kNewsPath;
        p.insert(QStringLiteral("stockCode"), code);
        p.insert(QStringLiteral("pageSize"), QString::number(kLimit));
        // News pages continue from the id of the last row held, with "0" for the first page; the
        // other types page by the number of rows received. The order of m_items therefore matters
        // for news.
        p.insert(QStringLiteral("sinceId"), m_offset > 0 && !m_items.isEmpty()
                                                ? QString::number(qv::textLongLongValue(m_items.last().id_p))
                                                : QStringLiteral("0"));
    } else {
        path = kInfoPath;
        p.insert(QStringLiteral("type"), QString::number(m_newsType));
        p.insert(QStringLiteral("code"), code);
        p.insert(QStringLiteral("dataType"), m_stockItem.dataType());
        p.insert(QStringLiteral("offset"), QString::number(m_offset));
        p.insert(QStringLiteral("limit"), QString::number(kLimit));
    }
    const QString dataType = m_stockItem.dataType();
    const qint64 requestOffset = m_offset;
    const qint64 type = m_newsType;
    // The feed may be destroyed before the answer comes; the guarded pointer is then null and both
    // callbacks do nothing.
    QPointer<StockNewsFeed> self(this);
    QVNetworking::sharedRequest().getDataWithHost(
        host, path, qv::HttpParameters(p),
        [self, code, dataType, requestOffset](const QJsonValue& answer) {
            if (self)
                self->applyAnswer(answer, code, dataType, requestOffset);
        },
        [self, code, dataType, type](const qv::HttpError&) {
            if (!self)
                return;
            // A failure of an older security's request leaves the current one's alone.
            if (code == self->m_stockItem.securityCode() && dataType == self->m_stockItem.dataType())
                self->m_isRequesting = false;
            if (type == 0)
                qCWarning(lcStockNews).noquote() << QStringLiteral("获取股票%1 新闻列表数据失败").arg(code);
        });
}

void StockNewsFeed::applyAnswer(const QJsonValue& answer, const QString& code, const QString& dataType, qint64 requestOffset)
{
    // An answer for a security no longer shown must not fill the new security's list.
    if (code != m_stockItem.securityCode() || dataType != m_stockItem.dataType())
        return;
    // Cleared before the checks, so a rejected answer leaves the rows and the offset as they were
    // and the same page can be requested again.
    m_isRequesting = false;
    QList<QVNewsItem> received;
    if (m_newsType == 0) {
        if (!newsAnswerAccepted(answer))
            return;
        received = newsItemsOf(answer);
        if (m_changedSecurity)
            m_items.clear();
        else if (requestOffset != m_offset)
            return;
    } else {
        if (!infoAnswerAccepted(answer))
            return;
        received = infoItemsOf(answer);
    }
    // A first page replaces what is there, so loading it again does not double the rows.
    if (m_offset == 0)
        m_items.clear();
    m_items.append(received);
    // Counts the rows received, not the pages: after answers of 20 and 7 rows the offset is 27. An
    // empty answer leaves it unchanged but still notifies.
    m_offset += received.size();
    notify();
}

void StockNewsFeed::notify()
{
    if (itemsChanged)
        itemsChanged();
}

int StockNewsFeed::columnCountForWidth(double w)
{
    // Both bounds belong to two columns: 900 and 1350 give 2.
    return w < 900 ? 1 : w <= 1350 ? 2 : 3;
}

qint64 StockNewsFeed::rowCount(qint64 items, int columns)
{
    // Rounds up, so 7 items in 3 columns need (7 + 2) / 3 = 3 rows. The test for zero columns also
    // guards the division.
    return columns <= 0 ? 0 : (items + columns - 1) / columns;
}

qint64 StockNewsFeed::itemIndex(qint64 row, qint64 column, int columns, qint64 items)
{
    // With zero or negative columns the last test catches every column, so the result is -1.
    if (row < 0 || column < 0 || column >= columns)
        return -1;
    const qint64 i = row * columns + column;
    // The last row may be partly filled: with 7 items in 3 columns, row 2 has item 6 in column 0,
    // and columns 1 and 2 give -1.
    return i < items ? i : -1;
}

namespace {

QJsonValue roCode(const QJsonValue& answer)
{
    // A missing level reads as an empty object and gives an undefined value, which both acceptance
    // checks reject.
    return answer.toObject().value(u"ro").toObject().value(u"respCode");
}

QString itemText(const QJsonValue& v)
{
    if (v.isString())
        return v.toString();
    if (v.isDouble()) {
        // Ids come as whole numbers; one beyond a 64-bit integer (or not finite) keeps its own
        // text instead of an undefined conversion.
        const double d = v.toDouble();
        if (std::isfinite(d) && std::abs(d) < 9.2e18)
            return QString::number(qint64(d));
        return qv::numberText(d);
    }
    // Null, missing and other kinds of values become an empty text.
    return {};
}

} // namespace

bool StockNewsFeed::newsAnswerAccepted(const QJsonValue& answer)
{
    const QJsonValue c = roCode(answer);
    if (c.isDouble())
        return c.toDouble() == 0;
    // The code may be the number 0 or a text such as "0" or "0000". The leading digit is required
    // so that a text without a number cannot pass by parsing to 0.
    return c.isString() && !c.toString().isEmpty() && qv::textLongLongValue(c.toString()) == 0 &&
           c.toString().trimmed().front().isDigit();
}

bool StockNewsFeed::infoAnswerAccepted(const QJsonValue& answer)
{
    // Stricter than the news check: a numeric 0 has no string value and is rejected.
    return roCode(answer).toString() == u"0000";
}

QList<QVNewsItem> StockNewsFeed::newsItemsOf(const QJsonValue& answer)
{
    QList<QVNewsItem> out;
    for (const QJsonValue& v : answer.toObject().value(u"data").toObject().value(u"stockNewsList").toArray()) {
        const QJsonObject o = v.toObject();
        // The values go in by position, in the same order as in infoItemsOf, so both answers give
        // the same kind of row although their keys differ. An entry with missing fields is kept
        // with empty texts.
        out.append({itemText(o.value(u"contentId")), itemText(o.value(u"title")), itemText(o.value(u"contentUrl")),
                    itemText(o.value(u"releasedDate"))});
    }
    return out;
}

QList<QVNewsItem> StockNewsFeed::infoItemsOf(const QJsonValue& answer)
{
    QList<QVNewsItem> out;
    // Here the list is directly under "data"; an answer of another shape gives no rows.
    for (const QJsonValue& v : answer.toObject().value(u"data").toArray()) {
        const QJsonObject o = v.toObject();
        out.append({itemText(o.value(u"id")), itemText(o.value(u"title")), itemText(o.value(u"contentUrl")),
                    itemText(o.value(u"time"))});
    }
    return out;
}
