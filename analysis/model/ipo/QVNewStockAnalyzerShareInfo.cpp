/*
 * Sends four kinds of IPO request over the socket, hands accepted answers to one delegate, and
 * builds the filter catalogue from static methods. A request method fills its message and calls
 * send, which registers the answer's observer and tags the request with an id made from this
 * object. The matching callback runs the notification through takes, unpacks the payload and calls
 * the delegate. The static side shares row identifiers: a preset from convertParamsWithResp names
 * a row of getDropSections or getConditonSections, so an identifier must change in both places.
 */
#include "analysis/model/ipo/QVNewStockAnalyzerShareInfo.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "proto/screener.pb.h"
#include "proto/watchlist_alert.pb.h"
#include "models/strategy/QVStrategyShareInfo.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Heads the board and sponsor lists. The year list builds its own first item because its rows also
// carry a minimum and a maximum.
QVDropDownMenuItem analyzerAllItem()
{
    return QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("全部"), QStringLiteral(""));
}

// A range row: three decimals, no tip.
QVNewStockAnalyzerConditionSection analyzerRange(const QString& name, bool minus, const char* identifier,
                                                 const char* unit = "")
{
    QVNewStockAnalyzerConditionSection s;
    // Only condition is filled here and only header in analyzerHeader, so the non-null pointer
    // tells which kind of row it is.
    s.condition = QVStrategyConditionModel::modelWithName(name, minus, QString::fromLatin1(identifier),
                                                          QString::fromLatin1(unit), QStringLiteral(""), 3);
    return s;
}

QVNewStockAnalyzerConditionSection analyzerHeader(const QString& title)
{
    QVNewStockAnalyzerConditionSection s;
    s.header = QVNewStockAnalyHeaderModel::hederModelWithTitle(title);
    return s;
}

// Answers delivered to the delegate unchanged; a payload of another message gives none.
template <class T>
std::optional<T> analyzerAnswer(const PBResponse& r)
{
    // A response with no payload and one whose payload fails to unpack end the same way, as an
    // empty optional, which the callbacks turn into a null pointer for the delegate.
    return r.has_payload() ? qv::QVAnyPacking::unpackAs<T>(r.payload()) : std::nullopt;
}

} // namespace

QVNewStockAnalyzerShareInfo::QVNewStockAnalyzerShareInfo(QObject* parent) : QObject(parent) {}

QVNewStockAnalyzerShareInfo::~QVNewStockAnalyzerShareInfo() = default;

QVNewStockAnalyzerShareInfoDelegate* QVNewStockAnalyzerShareInfo::delegate() const
{
    // Once a QObject delegate is destroyed the QPointer reads null while m_delegate still holds
    // the old address, so the raw pointer must not be returned. A delegate that is no QObject has
    // no such tracking and has to be cleared with setDelegate(nullptr) before it goes away.
    if (m_delegateIsObject && !m_delegateObject)
        return nullptr;
    return m_delegate;
}

void QVNewStockAnalyzerShareInfo::setDelegate(QVNewStockAnalyzerShareInfoDelegate* delegate)
{
    m_delegate = delegate;
    // The delegate interface is not a QObject, so this looks at run time for a QObject in the same
    // object. Passing null gives null here too, which clears all three members.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
    // Kept apart from the QPointer, since a null QPointer alone cannot tell a delegate that never
    // was a QObject from one that has been destroyed.
    m_delegateIsObject = m_delegateObject != nullptr;
}

// Registers the observer before the request goes out, so an answer always finds its handler in
// place. The request type picks the handler, and the connection picks both the name prefix and the
// route.
void QVNewStockAnalyzerShareInfo::send(QVSocketManager::Connection c, quint32 type, const google::protobuf::Message& m)
{
    // One registration per answer name, for the life of the service (the centre ignores repeats
    // and drops them with the service).
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(
        c == QVSocketManager::Pt ? KSocketPtPbNotifyNamPrefix : KSocketHqPbNotifyNamPrefix, int(type));
    switch (type) {
    case HqQueryNewIpoPickResultCodeRequestMsgType:
        center.addObserver(this, [this](const QVNotification& n) { listDataCallback(n); }, name);
        break;
    case HqQueryNewIpoPickResultDetailRequestMsgType:
        center.addObserver(this, [this](const QVNotification& n) { listDetailDataCallback(n); }, name);
        break;
    case StockRemindSignRequestMsgType:
        center.addObserver(this, [this](const QVNotification& n) { stockWarmingCallback(n); }, name);
        break;
    // Serves the analysis-index request, the one type not listed above. A further request type
    // needs its own case, or its answers would be unpacked as index answers.
    default:
        center.addObserver(this, [this](const QVNotification& n) { paramsCallback(n); }, name);
        break;
    }
    // Made from this object so that takes can recognise the answer as its own. The message is a
    // local of the calling method, so a custom sender must finish with it or copy it before
    // returning.
    const QString id = CommonTools::generalRequestID(this);
    if (m_sender)
        m_sender(c, type, m, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(c, type, &m, id);
}

void QVNewStockAnalyzerShareInfo::requestNewStockListDataWithSortKey(const QString& sortKey, const QString& sortAsc,
                                                                     const QList<PickerConditionParam>& conditions)
{
    StockPickerQueryListRequest request;
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    // Fixed for every screening; callers narrow the result only through the conditions.
    request.set_exchangetype("K");
    if (!sortKey.isEmpty())
        request.set_orderby(sortKey.toStdString());
    if (!sortAsc.isEmpty())
        request.set_order(sortAsc.toStdString());
    // An empty list is still sent, as a screening without conditions, unlike the code-based
    // requests below, which return early.
    for (const PickerConditionParam& c : conditions)
        *request.add_condition() = c;
    send(QVSocketManager::Hq, HqQueryNewIpoPickResultCodeRequestMsgType, request);
}

void QVNewStockAnalyzerShareInfo::requestNewStockListDetailDataWithStockCodes(const QStringList& codes)
{
    if (codes.isEmpty())
        return;
    NewIpoPickResultDetailRequest request;
    for (const QString& code : codes)
        request.add_securitycodes(code.toStdString());
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    send(QVSocketManager::Hq, HqQueryNewIpoPickResultDetailRequestMsgType, request);
}

void QVNewStockAnalyzerShareInfo::requestStockWarmingWithStockCodes(const QStringList& codes)
{
    if (codes.isEmpty())
        return;
    StockRemindSignGetRequest request;
    for (const QString& code : codes)
        request.add_stockcode(code.toStdString());
    // The only request here on the Pt connection. The value also selects the answer's name prefix
    // in send, so the two stay in step.
    send(QVSocketManager::Pt, StockRemindSignRequestMsgType, request);
}

void QVNewStockAnalyzerShareInfo::requestNewStockParamsWithCode(const QString& code)
{
    if (code.isEmpty())
        return;
    HqQueryIpoAnalyseIndexRequest request;
    request.set_securitycode(code.toStdString());
    send(QVSocketManager::Hq, HqQueryIpoAnalyseIndexRequestMsgType, request);
}

// Shared gate of the four callbacks. The notification centre is common to all services, so an
// observer also hears answers to requests of other instances, and the id test drops those. An
// answer with a non-zero code is dropped as well: the delegate is not told, so a screen cannot
// count on a callback to end its waiting state.
std::shared_ptr<const PBResponse> QVNewStockAnalyzerShareInfo::takes(const QVNotification& n) const
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    // The null test has to come first, since the two tests after it read the response.
    if (!r || r->responsecode() != 0
        || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this))
        return nullptr;
    return r;
}

void QVNewStockAnalyzerShareInfo::listDataCallback(const QVNotification& n)
{
    const std::shared_ptr<const PBResponse> r = takes(n);
    if (!r)
        return;
    const std::optional<NewIpoPickResultResponse> answer = analyzerAnswer<NewIpoPickResultResponse>(*r);
    // The delegate is looked up at delivery, so a late answer goes to whoever is set now, or
    // nowhere. The pointer refers to a local of this callback: the delegate must copy whatever it
    // wants to keep.
    if (QVNewStockAnalyzerShareInfoDelegate* d = delegate())
        d->newStockAnalyzerInfoRequestListDataCallBackWithResonse(answer ? &*answer : nullptr);
}

void QVNewStockAnalyzerShareInfo::listDetailDataCallback(const QVNotification& n)
{
    const std::shared_ptr<const PBResponse> r = takes(n);
    if (!r)
        return;
    const auto answer = analyzerAnswer<NewIpoPickResultDetailResponse>(*r);
    if (QVNewStockAnalyzerShareInfoDelegate* d = delegate())
        d->newStockAnalyzerInfoRequestListDetailDataCallBackWithResonse(answer ? &*answer : nullptr);
}

void QVNewStockAnalyzerShareInfo::stockWarmingCallback(const QVNotification& n)
{
    const std::shared_ptr<const PBResponse> r = takes(n);
    if (!r)
        return;
    // The type named here must belong to the request type that send ties to this callback; a
    // mismatch shows up only as a null answer at the delegate.
    const auto answer = analyzerAnswer<StockRemindSignMapResponse>(*r);
    if (QVNewStockAnalyzerShareInfoDelegate* d = delegate())
        d->stockWarmingCallBackWithResponse(answer ? &*answer : nullptr);
}

void QVNewStockAnalyzerShareInfo::paramsCallback(const QVNotification& n)
{
    const std::shared_ptr<const PBResponse> r = takes(n);
    if (!r)
        return;
    const auto answer = analyzerAnswer<HqQueryIpoAnalyseIndexResponse>(*r);
    if (QVNewStockAnalyzerShareInfoDelegate* d = delegate())
        d->newStockAnalyzerParamsCallbackWithResponse(answer ? &*answer : nullptr);
}

int QVNewStockAnalyzerShareInfo::serverYear()
{
    // The shown time's year: a fast server clock leaves the tick-counted fields behind it.
    const QDateTime now = QVTimestamper::shareTimestamper().displayedTime();
    const int y = now.isValid() ? now.date().year() : 0;
    // Only years 1 to 9999 pass; an invalid time or anything outside that range becomes 0, which
    // convertParamsWithResp takes as no year known.
    return y > 0 && y < 10000 ? y : 0;
}

// Turns one IPO's indices into presets in a fixed order: industry, board, cornerstone share, year.
// Empty texts add no preset, while the cornerstone range is added every time, so the result is
// never empty.
QList<QVNewStockAnalyzerPreset> QVNewStockAnalyzerShareInfo::convertParamsWithResp(const HqQueryIpoAnalyseIndexResponse& resp)
{
    QList<QVNewStockAnalyzerPreset> out;
    auto selection = [](const QString& id, const QString& item) {
        QVNewStockAnalyzerPreset p;
        p.identifier = id;
        // The server's code is used unchanged as the item id, so it selects something only if the
        // catalogue row has an item with that same id.
        p.selectedItems = {item};
        return p;
    };
    const QString industry = QString::fromStdString(resp.industrycode());
    const QString board = QString::fromStdString(resp.marketcode());
    if (!industry.isEmpty())
        out << selection(QStringLiteral("industryCode"), industry);
    if (!board.isEmpty())
        out << selection(QStringLiteral("marketCode"), board);
    QVNewStockAnalyzerPreset corners;
    corners.identifier = QStringLiteral("proportionOfCorners");
    corners.isRange = true;
    // Any positive share with cornerstone investors, exactly none without.
    corners.valMin = resp.hascornerstoneinvestors() ? QStringLiteral("0.01") : QStringLiteral("0");
    corners.valMax = resp.hascornerstoneinvestors() ? QStringLiteral("") : QStringLiteral("0");
    out << corners;
    const QString listing = QString::fromStdString(resp.listingyear());
    const int y = serverYear();
    // The year ids are relative to the current year, so without a server year the listing year
    // cannot be placed and the preset is left out.
    if (!listing.isEmpty() && y > 0) {
        bool ok = false;
        const int year = listing.trimmed().toInt(&ok);
        // Starts in the oldest group and moves only on an exact match. With a server year of 2025,
        // 2025 gives kThisYear and 2022 gives kThreeYearsAgo, while 2021 stays in
        // kBeforeThreeYears.
        QString id = kBeforeThreeYears;
        if (ok && year == y)
            id = kThisYear;
        else if (ok && year == y - 1)
            id = kLastYear;
        else if (ok && year == y - 2)
            id = kTwoYearsAgo;
        else if (ok && year == y - 3)
            id = kThreeYearsAgo;
        out << selection(QStringLiteral("year"), id);
    }
    return out;
}

QList<QVDropDownMenuItem> QVNewStockAnalyzerShareInfo::yearItems(int y)
{
    QList<QVDropDownMenuItem> items{QVDropDownMenuItem::dropDownItemWithTitleMinMax(QVLocalizedString("全部"), QStringLiteral(""),
                                                                                    QStringLiteral(""), QStringLiteral(""))};
    // Ordered by distance from y, so index i must mean i years ago, the same offsets
    // convertParamsWithResp uses.
    const QString ids[] = {kThisYear, kLastYear, kTwoYearsAgo, kThreeYearsAgo};
    for (int i = 0; i < 4; ++i) {
        const QString year = QString::number(y - i);
        // A single year is a range with equal ends: for y = 2025 and i = 1 both bounds are "2024".
        items << QVDropDownMenuItem::dropDownItemWithTitleMinMax(year, ids[i], year, year);
    }
    // The year in the title is itself excluded: for 2025 the row reads "2022以前" but its upper
    // bound is "2021", because 2022 has its own row above.
    items << QVDropDownMenuItem::dropDownItemWithTitleMinMax(QString::number(y - 3) + QVLocalizedString("以前"),
                                                             kBeforeThreeYears, QStringLiteral(""), QString::number(y - 4));
    return items;
}

QList<QVDropDownMenuItem> QVNewStockAnalyzerShareInfo::sponsorItems()
{
    QList<QVDropDownMenuItem> items{analyzerAllItem()};
    const bool english = QVClientConfig::shareClientConfig().localizedType() == 2;
    QString previous;
    const QJsonArray sponsors = QVClientConfig::shareClientConfig().analyzerSponsors();
    for (const QJsonValue& v : sponsors) {
        const QJsonObject o = v.toObject();
        const QString name = o.value(u"sponsorName").toString();
        // The name serves as both title and id, so sponsors are selected by name and two entries
        // with one name would share an id.
        QVDropDownMenuItem item = QVDropDownMenuItem::dropDownItemWithTitle(name, name);
        const QString source = english ? name : o.value(u"cnSpell").toString();
        const QString letter = source.trimmed().left(1).toUpper();
        // Compared only with the item just before, so the configured order matters: letters A, A,
        // B, A mark the first, third and fourth items. A list sorted by letter gets one mark per
        // letter.
        if (letter != previous)
            item.setIndexLetter(letter);
        previous = letter;
        items << item;
    }
    return items;
}

// Built anew on each call from the current language, client configuration and server year; a
// caller that keeps the result must ask again to see a change in them.
QList<QVNewStockAnalyzerDropSection> QVNewStockAnalyzerShareInfo::getDropSections()
{
    QList<QVNewStockAnalyzerDropSection> out;
    QVNewStockAnalyzerDropSection header;
    // Header rows have no identifier and no items, so a reader must test this flag before taking
    // the first item as a default.
    header.isSectionHeader = true;
    header.name = QVLocalizedString("范围");
    out << header;

    QVNewStockAnalyzerDropSection board;
    board.identifier = QStringLiteral("marketCode");
    board.name = QVLocalizedString("上市板块");
    // These ids must equal the server's board codes, because convertParamsWithResp passes such a
    // code on as the item to select.
    board.items = {analyzerAllItem(), QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("主板"), QStringLiteral("MAIN")),
                   QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("创业板"), QStringLiteral("GEM"))};
    out << board;

    QVNewStockAnalyzerDropSection industry;
    industry.identifier = QStringLiteral("industryCode");
    industry.name = QVLocalizedString("行业板块");
    industry.isMulti = true;
    industry.items = QVStrategyShareInfo::getIndustryOrConceptArrayWithMarketType(0, true);
    industry.tipsText = QVLocalizedString("属该行业的股票");
    out << industry;

    QVNewStockAnalyzerDropSection year;
    year.identifier = QStringLiteral("year");
    year.name = QVLocalizedString("上市年份");
    // Uses the same year source as the presets, so a relative id points at the row showing the
    // matching year.
    year.items = yearItems(serverYear());
    out << year;

    QVNewStockAnalyzerDropSection sponsor;
    sponsor.identifier = QStringLiteral("sponsor");
    sponsor.name = QVLocalizedString("保荐人");
    sponsor.isMulti = true;
    sponsor.items = sponsorItems();
    // Goes with the index letters that sponsorItems puts on its items.
    sponsor.hasLetter = true;
    out << sponsor;
    return out;
}

// Each header covers the ranges up to the next header. The identifiers double as detail field
// names in QVNewStockModel, so their spelling must stay as it is. The flag is true for price
// changes and lot income, which can fall below zero. The last row is titled in 亿 and carries that
// unit, 100000000, so 2 there stands for 200000000.
QList<QVNewStockAnalyzerConditionSection> QVNewStockAnalyzerShareInfo::getConditonSections()
{
    // Joined on after translation, so the text keys stay free of the sign.
    const QString pct = QStringLiteral("%");
    return {
        analyzerHeader(QVLocalizedString("行情指标")),
        analyzerRange(QVLocalizedString("暗盘涨跌幅") + pct, true, "preIpoHighLowLimited"),
        analyzerRange(QVLocalizedString("暗盘最高涨幅") + pct, true, "preIpoHighLowLimitedHighest"),
        analyzerRange(QVLocalizedString("首日涨跌幅") + pct, true, "closeChg"),
        analyzerRange(QVLocalizedString("首日开盘涨跌幅") + pct, true, "openChg"),
        analyzerHeader(QVLocalizedString("打新指标")),
        analyzerRange(QVLocalizedString("入场费"), false, "entranceFee"),
        analyzerRange(QVLocalizedString("一手打新收益"), true, "ipoStockIncome"),
        analyzerRange(QVLocalizedString("一手中签率") + pct, false, "successRate"),
        analyzerRange(QVLocalizedString("认购倍数"), false, "subscriptionRate"),
        analyzerRange(QVLocalizedString("最终发行价"), false, "ipoInitialPrice"),
        analyzerRange(QVLocalizedString("定价范围") + pct, false, "rangeOfTheIpoPrice"),
        analyzerRange(QVLocalizedString("基石认购比例") + pct, false, "proportionOfCorners"),
        analyzerRange(QVLocalizedString("集资额") + QStringLiteral("(") + QVLocalizedString("亿1") + QStringLiteral(")"), false,
                      "rasingMoney", "100000000"),
    };
}
