#include "models/trade/workspace/QVTradeWorkspaceRules.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qv::tradews {

namespace {

const char* titleWording(int tradeType)
{
    switch (tradeType) {
    case kAShare:
        return "A股交易";
    case kUS:
        return "美股交易";
    case kFutures:
        return "期货交易";
    default:
        return "港股交易";
    }
}

double trunc0(double v)
{
    return std::trunc(v);
}

} // namespace

QString titleOfTradeType(int tradeType)
{
    return QVLocalizedString(titleWording(tradeType));
}

int tradeTypeOfTitle(const QString& title)
{
    for (int t : {kUS, kAShare, kFutures})
        if (title == titleOfTradeType(t))
            return t;
    return kHongKong;
}

int tradeTypeOfSecurity(qint64 marketType, qint64 stockType)
{
    if (CommonTools::isFuturesSupportedTrade(int(stockType)))
        return kFutures;
    if (marketType == 2)
        return kUS;
    if (marketType == 1)
        return kAShare;
    return kHongKong;
}

int marketTypeOfTradeType(int tradeType)
{
    return tradeType == kAShare || tradeType == kUS ? tradeType : 0;
}

QString lastStockKey(int tradeType)
{
    switch (tradeType) {
    case kAShare:
        return QStringLiteral("HSStockItemKey");
    case kUS:
        return QStringLiteral("USStockItemKey");
    case kFutures:
        return QStringLiteral("SPStockItemKey");
    default:
        return QStringLiteral("HKStockItemKey");
    }
}

QString pageDataKey(int tradeType)
{
    switch (tradeType) {
    case kAShare:
        return QStringLiteral("HSTradeTabKey");
    case kUS:
        return QStringLiteral("USTradeTabKey");
    case kFutures:
        return QStringLiteral("SPTradeTabKey");
    default:
        return QStringLiteral("HKTradeTabKey");
    }
}

bool marketAccountOpen(int tradeType, const Rights& rights)
{
    switch (tradeType) {
    case kAShare:
        return rights.aShareStatus == u"2";
    case kUS:
        return rights.usStatus == u"2";
    case kFutures:
        return rights.futuresStatus == u"2";
    default:
        return rights.status == u"6";
    }
}

QStringList initialTitles(const Rights& rights)
{
    QStringList titles{titleOfTradeType(kHongKong), titleOfTradeType(kUS)};
    if (rights.aSharePermission)
        titles << titleOfTradeType(kAShare);
    if (rights.supportSpTrade)
        titles << titleOfTradeType(kFutures);
    return titles;
}

std::optional<int> insertionIndex(const QStringList& titles, int tradeType)
{
    if ((tradeType != kAShare && tradeType != kFutures) || titles.contains(titleOfTradeType(tradeType)))
        return std::nullopt;
    if (tradeType == kFutures)
        return int(titles.size());
    return int(std::min<qsizetype>(2, titles.size()));
}

int storedTabIndex(const QVariant& stored, int tabCount)
{
    bool ok = false;
    const int index = stored.toString().toInt(&ok);
    if (!ok || index < 0 || index >= tabCount)
        return 0;
    return index;
}

PageChoice choosePage(int index, const QString& title, const Rights& rights)
{
    const auto regularOrPrompt = [&](int tradeType) {
        return PageChoice{marketAccountOpen(tradeType, rights) ? PageChoice::Regular : PageChoice::OpenAccount, tradeType};
    };
    if (index == 0)
        return PageChoice{PageChoice::Regular, kHongKong};
    const int type = tradeTypeOfTitle(title);
    if (index == 1 && type == kUS)
        return regularOrPrompt(kUS);
    if ((index == 1 || index == 2) && type == kAShare)
        return rights.aSharePermission ? regularOrPrompt(kAShare) : PageChoice{};
    if (((index == 1 || index == 2) && type == kFutures) || index == 3)
        return regularOrPrompt(kFutures);
    return PageChoice{};
}

std::optional<int> hotKeyTradeType(const std::optional<PageChoice>& shown)
{
    if (!shown || shown->kind != PageChoice::Regular)
        return std::nullopt;
    return shown->tradeType;
}

int bannerHeight(int index, bool canReadHKLevels, bool displayUSMarket)
{
    if (index == 0)
        return canReadHKLevels ? 0 : kBannerHeight;
    if (index == 1)
        return displayUSMarket ? 0 : kBannerHeight;
    return 0;
}

HotKeyRoute stockPageHotKeyRoute(const QString& keyId)
{
    if (keyId == u"KeyId_OrderPricePlus" || keyId == u"KeyId_OrderPriceMinus")
        return {false, true};
    return {true, keyId == u"KeyID_CancelAllOrders"};
}

RegularFrames regularFrames(double width, double height, bool wideWatchlist, double chartHeight, double ticketNeeds,
                            double summaryNeeds)
{
    RegularFrames f;
    const double L = wideWatchlist ? kWideWatchlist : kNarrowWatchlist;
    const double W = width, H = height;
    const double ticket = std::max(kTicketHeight, std::min(ticketNeeds, H));
    f.watchlist = QRectF(0, 0, L, H);
    f.ticket = QRectF(L, trunc0(H) - ticket, kMiddleWidth, ticket);
    const double X = f.ticket.x() + f.ticket.width();
    // The chart keeps its height where the page holds it under the ticket, and ends at the
    // page's bottom where it does not (a short screen), so its time axis stays in sight.
    const double chart = std::min(chartHeight, std::max(0.0, H - ticket));
    f.chart = QRectF(L, H - ticket - chart, kMiddleWidth, chart);
    const double summary = std::min(std::max(kSummaryHeight, trunc0(summaryNeeds)), std::max(kSummaryHeight, H / 3));
    f.summary = QRectF(trunc0(X), trunc0(H) - summary, trunc0(W) - X, summary);
    f.orderList = QRectF(trunc0(X), 0, trunc0(W) - X, 2 * trunc0(H - summary) / 3);
    const double orderTop = f.orderList.y() + f.orderList.height();
    f.positions = QRectF(trunc0(X), trunc0(orderTop), trunc0(W) - X, trunc0(H - summary) / 3);
    f.separators = {QRectF(L, 0, 1, H),
                    QRectF(X, 0, 1, H),
                    QRectF(X, f.summary.y(), f.summary.width(), 1),
                    QRectF(X, orderTop - 1, f.summary.width(), 1),
                    QRectF(f.ticket.x(), f.ticket.y() - 1, f.ticket.width(), 1),
                    QRectF(L, f.chart.y(), f.chart.width(), 1)};
    return f;
}

double chartHeightAfterFold(bool packedUp, double baseInfoHeight)
{
    return packedUp ? kDefaultChartHeight : trunc0(baseInfoHeight + 340);
}

QRect flipped(const QRectF& frame, double viewHeight)
{
    const double top = viewHeight - frame.y() - frame.height();
    return QRect(int(std::floor(frame.x())), int(std::floor(top)), int(std::ceil(frame.width())),
                 int(std::ceil(frame.height())));
}

int unfoldedHeaderHeight(qsizetype fields, bool afterSecurityChange)
{
    const int rows = int((std::max<qsizetype>(0, fields) + 2) / 3);
    return rows * kHeaderRowHeight + (afterSecurityChange ? 16 : 19);
}

std::optional<DefaultSecurity> defaultChartSecurity(int marketType)
{
    switch (marketType) {
    case 0:
        return DefaultSecurity{QStringLiteral("00700.HK"), QStringLiteral("10000")};
    case 1:
        return DefaultSecurity{QStringLiteral("000001.SZ"), QStringLiteral("30000")};
    case 2:
        return DefaultSecurity{QStringLiteral("BABA"), QStringLiteral("20000")};
    default:
        return std::nullopt;
    }
}

const QList<Period>& periods()
{
    static const QList<Period> list{
        {"分时", true, false}, {"五日", true, false}, {"日K", true, true},   {"周K", true, true},
        {"月K", true, true},   {"1分", false, true},  {"5分", false, true},  {"15分", false, true},
        {"30分", false, true}, {"60分", false, true}, {"120分", false, true},
    };
    return list;
}

StripFrames stripFrames(double width, double height, int tabCount, bool showHomePage, bool canAddTab)
{
    StripFrames f;
    const double H = height;
    double L = 0;
    if (showHomePage) {
        f.home = QRectF(0, 0, kHomeWidth, H);
        L = kHomeWidth;
    }
    const int n = std::max(0, tabCount);
    const auto evenTabs = [&] {
        for (int i = 0; i < n; ++i)
            f.tabs << QRectF(i * kTabWidth + L, 0, kTabWidth, trunc0(H));
    };
    const auto shrunkTabs = [&](double room) {
        if (n <= 0)
            return;
        const float w = float(room / n);
        for (int i = 0; i < n; ++i)
            f.tabs << QRectF(trunc0(L + float(i) * w), 0, trunc0(w), trunc0(H));
    };
    if (canAddTab) {
        const float free = float(width - (n * kTabWidth + kAddButtonSide) - kToolAreaWidth - L);
        if (free >= 0) {
            evenTabs();
            f.addButton = QRectF(n * kTabWidth + L, 0, kAddButtonSide, kAddButtonSide);
        } else {
            shrunkTabs(width - kAddButtonSide - kToolAreaWidth - L);
            f.addButton = QRectF(width - kAddButtonSide - kToolAreaWidth, 0, kAddButtonSide, kAddButtonSide);
        }
        f.toolLineX = width - kToolAreaWidth;
    } else {
        const float free = float(width - n * kTabWidth - L);
        if (free >= 0)
            evenTabs();
        else
            shrunkTabs(width - L);
    }
    return f;
}

int selectionAfterDelete(int selected, int removed, bool hasHomePage)
{
    int s = selected >= removed ? selected - 1 : selected;
    if (!hasHomePage && s < 0)
        s = 0;
    return s;
}

QString generatedTitle(const QString& word, const QStringList& existingTitles)
{
    if (existingTitles.isEmpty())
        return word;
    // Every existing title is compared; one more number than there are titles always suffices.
    for (qsizetype n = 1; n <= existingTitles.size() + 1; ++n) {
        const QString candidate = word + QString::number(n);
        if (!existingTitles.contains(candidate))
            return candidate;
    }
    return word;
}

QString filterRenameText(const QString& text)
{
    static const QRegularExpression outside(
        QStringLiteral("[^\\x{0020}-\\x{007E}\\x{00A0}-\\x{00BE}\\x{2E80}-\\x{A4CF}\\x{F900}-\\x{FAFF}\\x{FE30}-\\x{FE4F}"
                       "\\x{FF00}-\\x{FFEF}\\x{0080}-\\x{009F}\\x{2000}-\\x{201F}\\r\\n]"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression allowed(QStringLiteral("^[a-zA-Z\\x{4E00}-\\x{9FA5}0-9]*$"));
    QString s = text;
    s.remove(outside);
    if (s.size() > kRenameMaxLength)
        return s.left(kRenameMaxLength);
    if (!allowed.match(s).hasMatch())
        s.chop(1);
    return s;
}

bool renameCandidateAllowed(const QString& text)
{
    static const QRegularExpression one(QStringLiteral("^[a-zA-Z\\x{4E00}-\\x{9FA5}0-9]$"));
    return text.isEmpty() || one.match(text).hasMatch();
}

} // namespace qv::tradews
