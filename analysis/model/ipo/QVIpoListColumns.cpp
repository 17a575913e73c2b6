/*
 * Builds the column tables of three IPO lists and answers questions about a column by its
 * identifier: alignment, server sort key, first sort direction and header tip. The functions keep
 * no state between calls apart from one constant lookup table. The identifier ties everything
 * together: the same string names the column in its table, selects the sort key and picks the tip,
 * so renaming one means changing each place that compares it. QVIpoListService uses the sort key
 * when a performance header is clicked.
 */
#include "analysis/model/ipo/QVIpoListColumns.h"

#include "core/base/QVLocalized.h"

#include <QHash>

namespace {

// The title is localised on each call, so a table fetched after a language change carries the new
// titles, while one fetched before keeps the old ones.
QVIpoColumnInfo column(const char* identifier, const char* title, int width, std::optional<int> alignment)
{
    return {QString::fromLatin1(identifier), QVLocalizedString(QString::fromUtf8(title)), width, alignment};
}

// These values are what QVIpoColumnInfo::alignment holds, so they must agree with the numbers
// given in the header.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kCentre = 2;

} // namespace

// The order of the entries is the order of the columns in the list.
QList<QVIpoColumnInfo> QVIpoListColumns::recentColumns()
{
    return {column("num", "序号", 41, kCentre),
            column("securityCode", "代码", 60, kLeft),
            column("name", "名称", 150, kLeft),
            column("operation", "操作", 100, kCentre),
            column("issuePrice", "发行价", 100, kCentre),
            column("EntranceFee", "入场费", 100, kRight),
            column("perCount", "每手股数", 100, kRight),
            column("subscribeDeadline", "认购截止日", 140, kRight),
            column("ColID_DisSubscribeDeadline", "距认购截止日", 100, kCentre),
            column("PublicDate", "公布中签及暗盘", 120, kRight),
            column("listingDate", "上市日期", 100, kRight),
            column("Prospectus", "招股书", 60, kCentre)};
}

QList<QVIpoColumnInfo> QVIpoListColumns::filedColumns()
{
    return {column("num", "序号", 41, kCentre),
            column("name", "公司名称", 150, kLeft),
            column("industryName", "板块类型", 70, kCentre),
            column("deliveryStep", "状态", 86, kCentre),
            column("listingDate", "申请日期", 100, kRight),
            column("Prospectus", "招股书", 60, kCentre)};
}

// The entries with std::nullopt have no alignment of their own; alignmentOf centres them, just as
// kCentre would.
QList<QVIpoColumnInfo> QVIpoListColumns::performanceColumns()
{
    return {column("num", "序号", 41, std::nullopt),
            column("securityCode", "代码", 90, kLeft),
            column("name", "名称", 155, kLeft),
            column("lastPrice", "最新价", 100, kRight),
            column("highAndLowLimited", "涨跌幅", 100, kRight),
            column("issuePrice", "发行价", 100, kRight),
            column("greyMktZdf", "暗盘涨跌幅", 100, kRight),
            column("greyMktHighestZdf", "暗盘最高涨幅", 115, kRight),
            column("firstDayZdf", "首日涨跌幅", 100, kRight),
            column("firstOpenZdf", "首日开盘涨跌幅", 115, std::nullopt),
            column("totalZdf", "累计涨跌幅", 100, kRight),
            column("listingDate", "上市日期", 100, kRight),
            column("totalMarketCap", "总市值", 90, kRight)};
}

Qt::Alignment QVIpoListColumns::alignmentOf(const QVIpoColumnInfo& column)
{
    // A missing alignment becomes kCentre, and a number other than 0 or 1 also ends up centred.
    // For example, "firstOpenZdf" has none, so it yields AlignHCenter with AlignVCenter.
    const int a = column.alignment.value_or(kCentre);
    return (a == kLeft ? Qt::AlignLeft : a == kRight ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
}

QString QVIpoListColumns::performanceSortKey(const QString& identifier)
{
    // Built once, on the first call. Several server names differ from the column's identifier, for
    // example "firstDayZdf" is sorted by "highAndLowLimitedFd". The "totalMarketCap" column has no
    // entry and gets its key from the default below.
    static const QHash<QString, QString> keys{
        {QStringLiteral("securityCode"), QStringLiteral("securityCode")},
        {QStringLiteral("name"), QStringLiteral("securityName")},
        {QStringLiteral("lastPrice"), QStringLiteral("lastPrice")},
        {QStringLiteral("highAndLowLimited"), QStringLiteral("highAndLowLimited")},
        {QStringLiteral("issuePrice"), QStringLiteral("issuePrice")},
        {QStringLiteral("greyMktZdf"), QStringLiteral("preIpoHighAndLowLimited")},
        {QStringLiteral("greyMktHighestZdf"), QStringLiteral("preIpoHighAndLowLimitedHighest")},
        {QStringLiteral("firstDayZdf"), QStringLiteral("highAndLowLimitedFd")},
        {QStringLiteral("firstOpenZdf"), QStringLiteral("highAndLowLimitedOpenFd")},
        {QStringLiteral("totalZdf"), QStringLiteral("highAndLowLimitedTotal")},
        {QStringLiteral("listingDate"), QStringLiteral("listingDate")},
    };
    return keys.value(identifier, QStringLiteral("totalMarketCap"));
}

// The value is the grid's flag, not the server's direction. Passed on to sortByColumn, true is
// sent as "desc" and the false of "highAndLowLimited" as "asc".
bool QVIpoListColumns::performanceStartsAscending(const QString& identifier)
{
    return identifier != u"highAndLowLimited";
}

// The formulas are explanatory text and nothing is calculated here. By the first one, an issue
// price of 10 and a grey market close of 12 give (12 / 10 - 1) * 100% = 20%.
QString QVIpoListColumns::performanceHeaderTip(const QString& identifier)
{
    if (identifier == u"greyMktZdf")
        return QVLocalizedString(QStringLiteral("暗盘涨跌幅=(暗盘收盘价/IPO发行价-1)*100%"));
    if (identifier == u"greyMktHighestZdf")
        return QVLocalizedString(QStringLiteral("暗盘最高涨幅=(暗盘最高价/IPO发行价-1)*100%"));
    if (identifier == u"firstDayZdf")
        return QVLocalizedString(QStringLiteral("首日涨跌幅=(上市首日收盘价/IPO发行价-1)*100%"));
    if (identifier == u"firstOpenZdf")
        return QVLocalizedString(QStringLiteral("首日开盘涨跌幅=(上市首日开盘价/IPO发行价-1)*100%"));
    return {};
}

QString QVIpoListColumns::recentHeaderTip(const QString& identifier)
{
    // The two tips state the subscription cut-off and the trading hours as fixed sentences. No
    // code here derives them, so a change in those rules needs a change of the text.
    if (identifier == u"subscribeDeadline")
        return QVLocalizedString(QStringLiteral("因需处理认购手续，瑞曦的认购截止日比交易所公布的截止日会早一个交易日"));
    if (identifier == u"PublicDate")
        return QVLocalizedString(QStringLiteral(
            "全日市交易日:交易日当天16:15至18:30;半日市交易日:交易日当天下午14:15至下午16:30."));
    return {};
}
