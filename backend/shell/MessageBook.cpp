#include "backend/shell/MessageBook.h"

#include "backend/BackendServer.h"
#include "backend/accounts/AccountStore.h"
#include "backend/accounts/CentRounding.h"
#include "backend/accounts/OrderEngine.h"
#include "backend/market/LiveMarket.h"
#include "backend/market/PriceHistory.h"
#include "backend/market/SimulatedMarket.h"
#include "backend/market/TradeQuoteHandlers.h"
#include "backend/trade/SeededHistory.h"

#include <QDateTime>
#include <QLocale>
#include <QTimeZone>

#include <algorithm>
#include <optional>

namespace backend {

namespace {

constexpr int kAnnouncementCount = 230;
constexpr int kReminderCount = 12;

QString stampAt(const QDateTime& base, int hoursBack)
{
    return base.addSecs(-qint64(hoursBack) * 3600 - 17 * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The messages are dated by the market's clock (the machine's once the market runs, before).
QDateTime bookBase(BackendServer& server)
{
    const LiveMarket* live = tradequotes::liveMarketOf(server);
    const QDateTime now = live ? live->now() : QDateTime::currentDateTimeUtc();
    return now.toTimeZone(QTimeZone("Asia/Shanghai"));
}

// Moments a security's price reminders may have fired at, newest first: in its regular sessions
// (no night, weekend or holiday), one at least every `gap` of trading time going back from now.
QList<QDateTime> reminderMoments(int calendar, const QDateTime& now, int count)
{
    constexpr qint64 kStepSecs = 10 * 60;
    constexpr qint64 kGapSecs = 50 * 60;
    constexpr int kLookBackSteps = 21 * 24 * 6; // three weeks
    QList<QDateTime> out;
    qint64 sinceLast = kGapSecs;
    QDateTime at = now.addSecs(-(now.toSecsSinceEpoch() % kStepSecs));
    for (int i = 0; i < kLookBackSteps && out.size() < count; ++i, at = at.addSecs(-kStepSecs)) {
        if (LiveMarket::sessionOnCalendar(calendar, at) != LiveSession::Regular
            || LiveMarket::sessionOnCalendar(calendar, at.addSecs(-60)) != LiveSession::Regular)
            continue;
        if (sinceLast >= kGapSecs) {
            out << at.addSecs(-7 * 60);
            sinceLast = 0;
        }
        sinceLast += kStepSecs;
    }
    return out;
}

// A security's price at a moment of a trading day: the close of the last regular minute that
// ended by then (the day's open before its first minute ended), as that day's minutes give it, so
// that a reminder quotes a price of its own day, within its high and low.
double priceAt(const PriceHistory& history, const SimSecurity& s, const QDateTime& at)
{
    const QList<HistoryBar> minutes = history.dayMinutes(s, at.toTimeZone(LiveMarket::zoneOf(s)).date());
    const qint64 ms = at.toMSecsSinceEpoch();
    double price = minutes.isEmpty() ? s.lastPrice : minutes.first().open;
    for (const HistoryBar& m : minutes) {
        if (m.endMs > ms)
            break;
        if (m.session == 1)
            price = m.close;
    }
    return price;
}

// A fill's quantity as its market counts it: an option or a future in contracts (张), else shares.
bool tradesInContracts(const SimOrder& o)
{
    return o.exchangeType == u"F" || o.dataType == u"20003" || o.dataType == u"20010" || o.dataType == u"20011";
}

QList<MessageBook::Message> announcements(const QDateTime& base)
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

QList<MessageBook::Message> riskWarnings(const QDateTime& base)
{
    static const char* const rows[][2] = {
        {"市场波动风险提示", "近期市场波动加剧，请注意控制仓位，理性投资。"},
        {"衍生品交易风险提示", "牛熊证与窝轮价格波动较大，可能在短时间内损失全部本金。"},
        {"融资交易风险提示", "您的融资账户维持担保比例接近预警线，请及时补充保证金。"},
        {"美股盘前交易风险提示", "盘前时段流动性较低，成交价格可能与正常时段差异较大。"}};
    QList<MessageBook::Message> list;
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

namespace {

// An order message's wording in simplified Chinese, traditional Chinese and English.
struct FillWording {
    const char* filled;
    const char* partlyFilled;
    const char* text; // side, code, name, quantity, unit, price, amount
    const char* buy;
    const char* sell;
    const char* share;
    const char* shares;
    const char* contract;
    const char* contracts;
};

const FillWording& fillWording(int language)
{
    static const FillWording wordings[] = {
        {"委托成交", "委托部分成交", "您的%1委托 %2 %3 已成交 %4 %5，成交价 %6，成交金额 %7。", "买入", "卖出", "股", "股", "张", "张"},
        {"委託成交", "委託部分成交", "您的%1委託 %2 %3 已成交 %4 %5，成交價 %6，成交金額 %7。", "買入", "賣出", "股", "股", "張", "張"},
        {"Order filled", "Order partly filled", "Your %1 order %2 %3 has filled %4 %5 at %6, amount %7.", "buy", "sell",
         "share", "shares", "contract", "contracts"},
    };
    return wordings[language];
}

} // namespace

QList<MessageBook::Message> MessageBook::fillsOf(const QString& memberId, bool withPast, const QString& language) const
{
    const bool english = language.startsWith(u"en");
    const bool traditional = language == u"zh_HK" || language == u"zh_TW";
    QList<Message> list;
    if (memberId.isEmpty())
        return list;
    // The member's fills of the order engine and, before them, those of the account's past.
    QList<SimOrder> orders;
    for (const SimOrder& o : m_server.orders().orders())
        if (o.memberId == memberId && o.filled > 0)
            orders << o;
    if (withPast)
        if (const SimAccount* account = m_server.accounts().findByMember(memberId))
            for (const SimOrder& o : seededhistory::seededPast(*account, m_server.market(), m_server.orders().historyStart()))
                if (o.filled > 0)
                    orders << o;
    std::sort(orders.begin(), orders.end(), [](const SimOrder& a, const SimOrder& b) { return a.dealTime() > b.dealTime(); });
    for (const SimOrder& o : orders) {
        Message m;
        const bool whole = o.filled >= o.quantity;
        const bool contracts = tradesInContracts(o);
        // The money of the fills: their prices times the contract's multiplier (an option of 100
        // shares at 10.06 is 1,006.00). The price is written as the order lists write it (a
        // Hong Kong index future in whole points, 6135, not a share's 6135.000).
        const double amount = o.filledBalance * o.multiplier;
        const QString price = OrderEngine::orderPriceText(o, o.filledBalance / double(o.filled));
        const QString money = QLocale(QLocale::English, QLocale::UnitedStates).toString(tocent::rounded(amount), 'f', 2);
        // The security in the message's language (the order keeps the simplified name).
        const SimSecurity* s = m_server.market().find(o.code);
        const QString name = english && s && !s->nameEn.isEmpty() ? s->nameEn
                           : traditional && s && !s->nameTw.isEmpty() ? s->nameTw
                                                                      : o.name;
        const FillWording& w = fillWording(english ? 2 : traditional ? 1 : 0);
        m.title = QString::fromUtf8(whole ? w.filled : w.partlyFilled);
        m.content = QString::fromUtf8(w.text)
                        .arg(QString::fromUtf8(o.isBuy() ? w.buy : w.sell), o.code, name)
                        .arg(o.filled)
                        .arg(QString::fromUtf8(contracts ? (o.filled == 1 ? w.contract : w.contracts)
                                                         : (o.filled == 1 ? w.share : w.shares)))
                        .arg(price, money);
        m.publishTime = o.dealTime().toTimeZone(QTimeZone("Asia/Shanghai")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        m.fillId = o.orderId;
        list << m;
    }
    return list;
}

QList<MessageBook::Message> MessageBook::messages(const QString& memberId, int type, const QString& language) const
{
    const bool english = language.startsWith(u"en");
    const bool traditional = language == u"zh_HK" || language == u"zh_TW";
    QList<Message> list;
    const QDateTime base = bookBase(m_server);
    if (type == 13 || type == 1)
        list << announcements(base);
    // The order messages are the member's own fills alone.
    if (type == 6 || type == 1)
        list << fillsOf(memberId, true, language);
    if (type == 5 || type == 1) {
        // Price reminders on the first Hong Kong and US stocks of the market, and one index, each
        // fired while its market traded.
        QHash<int, QList<QDateTime>> moments;
        const LiveMarket* live = tradequotes::liveMarketOf(m_server);
        const std::optional<PriceHistory> history =
            live ? std::optional<PriceHistory>(std::in_place, *live, tradequotes::entitlementsOf(m_server)) : std::nullopt;
        QHash<int, int> used;
        QList<Message> reminders;
        int n = 0;
        for (const SimSecurity& s : m_server.market().securities()) {
            const bool hk = s.market == 0 && s.dataType.startsWith(u'1') && s.code.endsWith(QStringLiteral(".HK"));
            const bool us = s.market == 2;
            if (!(hk || us) || n >= kReminderCount)
                continue;
            const int calendar = LiveMarket::calendarOf(s);
            if (!moments.contains(calendar))
                moments.insert(calendar, reminderMoments(calendar, base, kReminderCount));
            const QList<QDateTime>& when = moments[calendar];
            const int k = used[calendar]++;
            if (k >= when.size())
                continue;
            Message m;
            const double price = live ? priceAt(*history, s, when[k]) : s.lastPrice;
            const QString priceText = LiveMarket::priceText(price, s.market);
            if (english) {
                m.title = QStringLiteral("Price alert");
                m.content = QStringLiteral("%1(%2) last price %3 has met your price alert.")
                                .arg(s.nameEn.isEmpty() ? s.nameCn : s.nameEn, s.code, priceText);
            } else if (traditional) {
                m.title = QString::fromUtf8("股價提醒");
                m.content = QString::fromUtf8("%1(%2) 最新價 %3，已達到您設置的股價提醒條件。")
                                .arg(s.nameTw.isEmpty() ? s.nameCn : s.nameTw, s.code, priceText);
            } else {
                m.title = QString::fromUtf8("股价提醒");
                m.content = QString::fromUtf8("%1(%2) 最新价 %3，已达到您设置的股价提醒条件。").arg(s.nameCn, s.code, priceText);
            }
            m.publishTime = when[k].toTimeZone(QTimeZone("Asia/Shanghai")).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            m.stockCode = s.code;
            m.stockName = s.nameCn;
            m.dataType = s.dataType;
            reminders << m;
            ++n;
        }
        // Newest first, as the other lists.
        std::stable_sort(reminders.begin(), reminders.end(),
                         [](const Message& a, const Message& b) { return a.publishTime > b.publishTime; });
        list << reminders;
    }
    if (type == 7 || type == 1)
        list << riskWarnings(base);
    return list;
}

QList<MessageBook::Message> MessageBook::page(const QString& memberId, int type, int offset, int limit,
                                              const QString& language)
{
    const QList<Message> all = messages(memberId, type, language);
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
    // Today's fills are news; the account's past is not.
    for (const Message& m : fillsOf(memberId, false))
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
