#include "backend/shell/MessageBook.h"

#include "backend/BackendServer.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/SimulatedMarket.h"

#include <QDateTime>
#include <QTimeZone>

#include <algorithm>

namespace backend {

namespace {

constexpr int kAnnouncementCount = 230;
constexpr int kOrderHistoryCount = 6;

QString stampAt(const QDateTime& base, int hoursBack)
{
    return base.addSecs(-qint64(hoursBack) * 3600 - 17 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime bookBase()
{
    return QDateTime::currentDateTime().toTimeZone(QTimeZone("Asia/Shanghai"));
}

QList<MessageBook::Message> announcements()
{
    static const char* const titles[] = {"系统维护通知", "港股通交易日历调整", "新股认购服务上线", "",
                                         "客户端版本更新说明", "节假日休市安排"};
    static const char* const bodies[] = {
        "本公司将于本周六 02:00 至 06:00 进行系统维护，期间行情与交易服务暂停，敬请留意。",
        "根据交易所安排，港股通下周一暂停服务一日，恢复时间另行通知。",
        "新股认购现已支持融资认购，认购截止前可随时修改或撤销申请。",
        "尊敬的客户：为保障账户安全，请定期更换登录密码，切勿向他人透露验证码。",
        "新版客户端优化了行情刷新与图表绘制，建议尽快升级。",
        "圣诞节及新年假期期间，港股与美股休市安排如下，请提前做好资金安排。"};
    QList<MessageBook::Message> list;
    const QDateTime base = bookBase();
    for (int i = 0; i < kAnnouncementCount; ++i) {
        MessageBook::Message m;
        m.title = QString::fromUtf8(titles[i % 6]);
        m.content = QString::fromUtf8(bodies[i % 6]);
        if (i % 7 == 2)
            m.content += QString::fromUtf8("详情请登录官网查看公告全文，如有疑问请致电客服热线，我们将竭诚为您服务。"
                                           "本通知自发布之日起生效。");
        m.publishTime = stampAt(base, 5 + i * 11);
        list << m;
    }
    return list;
}

QList<MessageBook::Message> riskWarnings()
{
    static const char* const rows[][2] = {
        {"市场波动风险提示", "近期市场波动加剧，请注意控制仓位，理性投资。"},
        {"衍生品交易风险提示", "牛熊证与窝轮价格波动较大，可能在短时间内损失全部本金。"},
        {"融资交易风险提示", "您的融资账户维持担保比例接近预警线，请及时补充保证金。"},
        {"美股盘前交易风险提示", "盘前时段流动性较低，成交价格可能与正常时段差异较大。"}};
    QList<MessageBook::Message> list;
    const QDateTime base = bookBase();
    int i = 0;
    for (const auto& row : rows) {
        MessageBook::Message m;
        m.title = QString::fromUtf8(row[0]);
        m.content = QString::fromUtf8(row[1]);
        m.publishTime = stampAt(base, 30 + 48 * i++);
        list << m;
    }
    return list;
}

QList<MessageBook::Message> orderHistory()
{
    static const char* const rows[][2] = {
        {"委托成交", "您的买入委托 00700 已全部成交，成交数量 200 股，成交均价 318.60。"},
        {"委托撤销", "您的卖出委托 09988 已撤销，撤销数量 100 股。"},
        {"委托成交", "您的卖出委托 AAPL 已全部成交，成交数量 10 股，成交均价 188.20。"},
        {"委托部分成交", "您的买入委托 03690 部分成交，成交数量 100 股，成交均价 92.35。"},
        {"委托失败", "您的买入委托 00005 未能报出：可用资金不足。"},
        {"委托成交", "您的买入委托 600519 已全部成交，成交数量 100 股，成交均价 1688.00。"}};
    QList<MessageBook::Message> list;
    const QDateTime base = bookBase();
    for (int i = 0; i < kOrderHistoryCount; ++i) {
        MessageBook::Message m;
        m.title = QString::fromUtf8(rows[i][0]);
        m.content = QString::fromUtf8(rows[i][1]);
        m.publishTime = stampAt(base, 26 + 24 * i);
        list << m;
    }
    return list;
}

} // namespace

QString MessageBook::unreadKeyOfType(int type)
{
    switch (type) {
    case 13:
        return QStringLiteral("sys");
    case 6:
        return QStringLiteral("personal");
    case 5:
        return QStringLiteral("stockDeliverRemind");
    case 7:
        return QStringLiteral("stockRemind");
    default:
        return {};
    }
}

MessageBook::MessageBook(BackendServer& server) : m_server(server) {}

QList<MessageBook::Message> MessageBook::fillsOf(const QString& memberId) const
{
    QList<Message> list;
    if (memberId.isEmpty())
        return list;
    QList<SimOrder> orders;
    for (const SimOrder& o : m_server.orders().orders())
        if (o.memberId == memberId && o.filled > 0)
            orders << o;
    std::sort(orders.begin(), orders.end(), [](const SimOrder& a, const SimOrder& b) { return a.created > b.created; });
    for (const SimOrder& o : orders) {
        Message m;
        m.title = o.filled >= o.quantity ? QString::fromUtf8("委托成交") : QString::fromUtf8("委托部分成交");
        m.content = QString::fromUtf8("您的%1委托 %2 %3 已成交 %4 股，成交价 %5。")
                        .arg(o.isBuy() ? QString::fromUtf8("买入") : QString::fromUtf8("卖出"), o.code, o.name)
                        .arg(o.filled)
                        .arg(LiveMarket::priceText(o.lastFillPrice, o.market));
        m.publishTime = o.created.toTimeZone(QTimeZone("Asia/Shanghai")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        m.fillId = o.orderId;
        list << m;
    }
    return list;
}

QList<MessageBook::Message> MessageBook::messages(const QString& memberId, int type) const
{
    QList<Message> list;
    if (type == 13 || type == 1)
        list << announcements();
    if (type == 6 || type == 1)
        list << fillsOf(memberId) << orderHistory();
    if (type == 5 || type == 1) {
        // Price reminders on the first Hong Kong and US stocks of the market, and one index.
        const QDateTime base = bookBase();
        int n = 0;
        for (const SimSecurity& s : m_server.market().securities()) {
            const bool hk = s.market == 0 && s.dataType.startsWith(u'1') && s.code.endsWith(QStringLiteral(".HK"));
            const bool us = s.market == 2;
            if (!(hk || us) || n >= 12)
                continue;
            Message m;
            m.title = QString::fromUtf8("股价提醒");
            m.content = QString::fromUtf8("%1(%2) 最新价 %3，已达到您设置的股价提醒条件。")
                            .arg(s.nameCn, s.code, LiveMarket::priceText(s.lastPrice, s.market));
            m.publishTime = stampAt(base, 1 + 3 * n);
            m.stockCode = s.code;
            m.stockName = s.nameCn;
            m.dataType = s.dataType;
            list << m;
            ++n;
        }
    }
    if (type == 7 || type == 1)
        list << riskWarnings();
    return list;
}

QList<MessageBook::Message> MessageBook::page(const QString& memberId, int type, int offset, int limit)
{
    const QList<Message> all = messages(memberId, type);
    QList<Message> out;
    if (offset >= 0 && limit > 0 && offset < all.size())
        out = all.mid(offset, limit);
    const QString key = unreadKeyOfType(type);
    if (!key.isEmpty() && !out.isEmpty()) {
        QJsonObject& counts = m_unread[memberId];
        counts.insert(key, std::max(0, counts.value(key).toInt() - int(out.size())));
    }
    if (type == 6 || type == 1)
        for (const Message& m : std::as_const(out))
            if (!m.fillId.isEmpty())
                m_readFills[memberId].insert(m.fillId);
    return out;
}

QJsonObject MessageBook::unread(const QString& memberId) const
{
    QJsonObject counts = m_unread.value(memberId);
    int unreadFills = 0;
    const QSet<QString> read = m_readFills.value(memberId);
    for (const Message& m : fillsOf(memberId))
        if (!read.contains(m.fillId))
            ++unreadFills;
    if (unreadFills > 0)
        counts.insert(QStringLiteral("personal"), counts.value(u"personal").toInt() + unreadFills);
    return counts;
}

void MessageBook::setUnread(const QString& memberId, const QJsonObject& counts)
{
    m_unread.insert(memberId, counts);
}

} // namespace backend
