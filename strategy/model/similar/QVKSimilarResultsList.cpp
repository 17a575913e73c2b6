/*
 * Holds the rows of a similar-pattern result list, with the pattern's own stock as a separate
 * origin row above the matches, and turns them into header titles, cell texts, colours and tick
 * states. The selected time decides whether two columns show today's figures or the change since
 * selection, and texts, colours and sorting all follow that one switch. Quote details are
 * requested in batches; an answer comes back through a socket notification, is checked against
 * this object's request id, merged into the rows by security code, sorted again and announced with
 * rowsChanged. Sorting moves the matches and leaves the origin on top.
 */
#include "strategy/model/similar/QVKSimilarResultsList.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/security/QVStockModel.h"
#include "data/session/UserModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The position in this list is the column number, so the order has to agree with the column
// constants used in the switches below. The ids double as sort keys.
const QStringList kSimilarColumnIds = {QStringLiteral("selState"), QStringLiteral("name"),
                                       QStringLiteral("matchingDegree"), QStringLiteral("highAndLowLimited"),
                                       QStringLiteral("totalMarketCap")};

// The number at the start of a text (0 when there is none), as the list compares and shows them.
double leadingNumber(const QString& text)
{
    return qv::textDoubleValue(text);
}

QString percentText(double value)
{
    return QString::asprintf("%.2f%%", value);
}

QString riseFallName(double value)
{
    if (value > 0)
        return QStringLiteral("kTheme_main_rise");
    if (value < 0)
        return QStringLiteral("kTheme_main_fall");
    return QStringLiteral("kTheme_t_main");
}

// Gives the value behind a sort key as text. Besides the column ids it knows higlow and
// maxHighLow, which sortField substitutes; an unknown key falls through to the name.
QString similarField(const SimilarFormatModel& row, const QString& key)
{
    if (key == u"selState")
        return QString::number(row.selState);
    if (key == u"matchingDegree")
        return row.matchingDegree;
    if (key == u"higlow")
        return row.higlow;
    if (key == u"maxHighLow")
        return row.maxHighLow;
    if (key == u"highAndLowLimited")
        return row.highAndLowLimited();
    if (key == u"totalMarketCap")
        return row.totalMarketCap();
    return row.name();
}

} // namespace

QVKSimilarResultsList::QVKSimilarResultsList(QObject* parent) : QObject(parent) {}

QVKSimilarResultsList::~QVKSimilarResultsList() = default;

// A column outside the list yields an empty id, which clickHeader relies on to reject it; columnOf
// answers -1 for an unknown id.
QString QVKSimilarResultsList::columnId(int column)
{
    return kSimilarColumnIds.value(column);
}

int QVKSimilarResultsList::columnOf(const QString& id)
{
    return int(kSimilarColumnIds.indexOf(id));
}

// Builds a fresh, unticked row from the stock, so figures merged into a previous origin are gone
// until the next details arrive. The matches are left as they are.
void QVKSimilarResultsList::setOrigin(const QVStockItem& stock)
{
    auto origin = std::make_shared<SimilarFormatModel>();
    origin->setSecurityCode(stock.securityCode());
    QString name = stock.name();
    // A stock handed over by code alone is named from the data centre.
    if (name.isEmpty() && !stock.securityCode().isEmpty())
        if (const auto known = QVDataCenter::shareInstance().getStockWithStockCode(stock.securityCode()))
            name = known->name();
    origin->setName(name);
    origin->setDataType(stock.dataType());
    origin->selState = 0;
    m_origin = std::move(origin);
}

// Null rows are dropped here because sorting, ticking and merging dereference the results without
// a check. The rows stay shared with the caller, so ticks and merged figures show up there too.
// The given order is kept until the next sort.
void QVKSimilarResultsList::setResults(const SimilarFormatRows& rows)
{
    m_results.clear();
    for (const auto& r : rows)
        if (r)
            m_results << r;
}

int QVKSimilarResultsList::rowCount() const
{
    return int(m_results.size()) + (m_origin ? 1 : 0);
}

// Maps a visible row to its model. With an origin, row 0 is the origin and row 3 is result 2;
// without one, row 3 is result 3. A row out of range gives null, and the pointer lasts only as
// long as the list or another owner keeps the row.
SimilarFormatModel* QVKSimilarResultsList::rowAt(int row) const
{
    if (m_origin) {
        if (row == 0)
            return m_origin.get();
        --row;
    }
    return row >= 0 && row < m_results.size() ? m_results[row].get() : nullptr;
}

// The switch between the two sets of figures: a selected time of 0 or 1 means today's change and
// market cap, 2 or more means the changes since selection. Empty or non-numeric text converts to 0
// and so counts as today.
bool QVKSimilarResultsList::showMarketCap() const
{
    return m_selTime.toLongLong() < 2;
}

QString QVKSimilarResultsList::headerTitle(int column) const
{
    const bool today = showMarketCap();
    switch (column) {
    case kName:
        // The count covers the matches without the origin row. The placeholder is replaced as
        // plain text, so it must survive in each translation.
        return QVLocalizedString("股票名称(%ld只)").replace(QStringLiteral("%ld"), QString::number(m_results.size()));
    case kMatchingDegree:
        return QVLocalizedString("相似度");
    case kHighAndLowLimited:
        return QVLocalizedString(today ? "今日涨幅" : "入选至今涨幅");
    case kTotalMarketCap:
        return QVLocalizedString(today ? "总市值" : "入选后最高涨幅");
    default:
        return QString();
    }
}

QString QVKSimilarResultsList::cellText(int row, int column) const
{
    const SimilarFormatModel* m = rowAt(row);
    if (!m)
        return QString();
    const bool origin = isOriginRow(row);
    const bool today = showMarketCap();
    QString text;
    switch (column) {
    case kName:
        text = m->name();
        break;
    case kMatchingDegree:
        // The degree is a fraction, so 0.9231 becomes 92.31%. The origin has no degree of its own
        // and shows a label instead.
        text = origin ? QVLocalizedString("形态源") : percentText(leadingNumber(m->matchingDegree) * 100);
        break;
    case kHighAndLowLimited:
        // Today's change is already in percent and is printed unscaled, while higlow and
        // maxHighLow are fractions and need the factor 100. The origin gets no since-selection
        // figure, so its text stays empty and ends up as "--".
        if (today)
            text = percentText(leadingNumber(m->highAndLowLimited()));
        else if (!origin)
            text = percentText(leadingNumber(m->higlow) * 100);
        break;
    case kTotalMarketCap:
        if (today)
            text = m->totalMarketCap();
        else if (!origin)
            text = percentText(leadingNumber(m->maxHighLow) * 100);
        break;
    default:
        break;
    }
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString QVKSimilarResultsList::cellColorName(int row, int column) const
{
    const SimilarFormatModel* m = rowAt(row);
    // The origin row has one colour across its columns, so this test comes before the rise and
    // fall colours.
    if (m && isOriginRow(row))
        return QStringLiteral("kTheme_btnc_h");
    if (!m)
        return QStringLiteral("kTheme_t_main");
    const bool today = showMarketCap();
    // Only the sign matters for the colour, so the fractions are not scaled to percent here.
    if (column == kHighAndLowLimited)
        return riseFallName(today ? leadingNumber(m->highAndLowLimited()) : leadingNumber(m->higlow));
    if (column == kTotalMarketCap && !today)
        return riseFallName(leadingNumber(m->maxHighLow));
    return QStringLiteral("kTheme_t_main");
}

// The sort key keeps the column id, and the field behind it is resolved at each sort. A list
// sorted on totalMarketCap therefore orders by maxHighLow once the selected time is 2 or more,
// without another click.
QString QVKSimilarResultsList::sortField() const
{
    if (!showMarketCap()) {
        if (sortKey == u"highAndLowLimited")
            return QStringLiteral("higlow");
        if (sortKey == u"totalMarketCap")
            return QStringLiteral("maxHighLow");
    }
    return sortKey;
}

void QVKSimilarResultsList::sortResults()
{
    const QString key = sortField();
    // Sorting by name leaves the present order alone, since the comparison below is numeric.
    if (key == u"name")
        return;
    const bool asc = sortAsc;
    // The sort is stable, so rows with equal figures keep their previous relative order and do not
    // jump about on a refresh. Texts without a number compare as 0.
    std::stable_sort(m_results.begin(), m_results.end(), [&](const auto& a, const auto& b) {
        const double x = leadingNumber(similarField(*a, key));
        const double y = leadingNumber(similarField(*b, key));
        return asc ? x < y : x > y;
    });
}

bool QVKSimilarResultsList::clickHeader(int column)
{
    const QString id = columnId(column);
    // The name column and unknown columns return before any state changes, so the present sort and
    // its arrow stay.
    if (id.isEmpty() || column == kName)
        return false;
    // The clicked column's order: ascending at the first click, flipped at each further one;
    // the list runs the other way, so a first click puts the largest values on top.
    m_descriptorAscending = id == m_descriptorKey ? !m_descriptorAscending : true;
    m_descriptorKey = id;
    sortKey = id;
    sortAsc = !m_descriptorAscending;
    m_arrowColumn = column;
    m_arrowAscending = m_descriptorAscending;
    sortResults();
    return true;
}

void QVKSimilarResultsList::setTicked(int row, bool ticked)
{
    if (SimilarFormatModel* m = rowAt(row))
        m->selState = ticked ? 1 : 0;
}

// With no rows at all there is nothing to judge by, so the box keeps the state passed in.
// Otherwise the origin must exist and be ticked along with each match; a ticked origin with no
// matches counts as all selected.
bool QVKSimilarResultsList::isAllSelected(bool boxState) const
{
    if (!m_origin)
        return m_results.isEmpty() ? boxState : false;
    if (m_origin->selState != 1)
        return false;
    return std::all_of(m_results.cbegin(), m_results.cend(), [](const auto& r) { return r->selState == 1; });
}

void QVKSimilarResultsList::setAllTicked(bool ticked)
{
    if (m_origin)
        m_origin->selState = ticked ? 1 : 0;
    for (const auto& r : m_results)
        r->selState = ticked ? 1 : 0;
}

bool QVKSimilarResultsList::anyTicked() const
{
    if (m_origin && m_origin->selState == 1)
        return true;
    return std::any_of(m_results.cbegin(), m_results.cend(), [](const auto& r) { return r->selState == 1; });
}

QList<QVStockItem> QVKSimilarResultsList::tickedStocks() const
{
    QList<QVStockItem> out;
    auto add = [&](const SimilarFormatModel& m) {
        out << QVStockItem::itemWithCode(m.securityCode(), m.name(), m.dataType());
    };
    if (m_origin && m_origin->selState == 1)
        add(*m_origin);
    for (const auto& r : m_results)
        if (r->selState == 1)
            add(*r);
    return out;
}

// Cuts the origin followed by the matches into pieces of at most kDetailBatch rows, the last one
// possibly shorter. The batches share the row objects with the list, which lets realTimeCount find
// them by pointer.
QList<SimilarFormatRows> QVKSimilarResultsList::detailBatches() const
{
    SimilarFormatRows all;
    if (m_origin)
        all << m_origin;
    all << m_results;
    QList<SimilarFormatRows> out;
    for (qsizetype i = 0; i < all.size(); i += kDetailBatch)
        out << all.mid(i, kDetailBatch);
    return out;
}

// Tells the service how many rows of the batch get real-time values. With Level 2 rights it is the
// whole batch; otherwise it counts qualifying rows, 20 at most per batch. The origin itself is not
// among the results and is not counted.
int QVKSimilarResultsList::realTimeCount(const SimilarFormatRows& batch, bool canReadLv2) const
{
    if (canReadLv2)
        return int(batch.size());
    // Hong Kong real-time values for the first results only, when the pattern's stock is a Hong
    // Kong one.
    if (!m_origin || m_origin->marketType() != 0)
        return 0;
    const SimilarFormatRows first = m_results.mid(0, kRealTimeResults);
    int n = 0;
    for (const auto& row : batch) {
        if (!first.contains(row) || row->marketType() != 0)
            continue;
        // Indices and futures do not use up the real-time allowance.
        if (CommonTools::isIndexType(int(row->stockType())) || CommonTools::isFuturesType(int(row->stockType())))
            continue;
        if (++n == 20)
            break;
    }
    return n;
}

QString QVKSimilarResultsList::securityCodesText(const SimilarFormatRows& batch)
{
    QString out = QStringLiteral("[");
    // Both values go into one arg call, so a percent sign followed by a digit in the code is not
    // taken for the second placeholder.
    for (const auto& row : batch)
        out += QStringLiteral("{\"securityCode\":                            \"%1\",\"dataType\":\"%2\"},")
                   .arg(row->securityCode(), row->dataType());
    out += u']';
    return out;
}

void QVKSimilarResultsList::refreshDetails()
{
    for (const SimilarFormatRows& batch : detailBatches())
        requestBatch(batch);
}

void QVKSimilarResultsList::requestBatch(const SimilarFormatRows& batch)
{
    if (batch.isEmpty())
        return;
    const bool lv2 = m_canReadLv2 ? m_canReadLv2() : UserModel::currentUser().canReadLv2();
    HqRealTimeQueryDetailRequest request;
    request.set_securitycodes(securityCodesText(batch).toStdString());
    request.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    request.set_hkneedrealtimenum(QString::number(realTimeCount(batch, lv2)).toStdString());
    request.set_apiversion("5");
    // The observer is registered before the request goes out, so that the answer finds a listener.
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this,
        [this](const QVNotification& n) {
            if (const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n))
                queryDetailCallback(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kDetailRequest));
    // The id is derived from this object, and queryDetailCallback uses it to recognise its own
    // answers.
    const QString id = CommonTools::generalRequestID(this);
    // An installed sender takes the place of the socket; the observer above is registered either
    // way.
    if (m_sender) {
        m_sender(kDetailRequest, request, id);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.hqSocket(), 1, 1, quint32(kDetailRequest), &request, id);
}

void QVKSimilarResultsList::queryDetailCallback(const PBResponse& response)
{
    // The notification name depends only on the request type, so answers meant for other
    // requesters can arrive here and are ignored. A failed or unreadable answer leaves the rows
    // with their previous figures.
    if (!CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), this))
        return;
    if (response.responsecode() != 0)
        return;
    HqDetailBySecurityCodesResponse answer;
    if (!qv::QVAnyPacking::unpack(response.payload(), &answer))
        return;
    mergeDetails(QList<HqDetailBySecurityCodesVO>(answer.data().begin(), answer.data().end()));
}

void QVKSimilarResultsList::mergeDetails(const QList<HqDetailBySecurityCodesVO>& entries)
{
    // A working copy from which each entry is removed once used. If a code is both the origin and
    // a match, the first entry goes to the origin and a second one to the match. Rows without an
    // entry keep their figures.
    QList<HqDetailBySecurityCodesVO> left = entries;
    auto apply = [&left](SimilarFormatModel& row) {
        for (qsizetype i = 0; i < left.size(); ++i) {
            if (QString::fromStdString(left[i].securitycode()) != row.securityCode())
                continue;
            const HqDetailBySecurityCodesVO& vo = left[i];
            // A figure the answer leaves out stays unknown ("--"), not zero.
            auto scaled = [](const std::string& text) {
                const QString t = QString::fromStdString(text).trimmed();
                return t.isEmpty() ? QString() : KLineCommon::fourSignificantFigures(leadingNumber(t));
            };
            row.setFloatMarketCap(scaled(vo.floatmarketcap()));
            row.setTotalMarketCap(scaled(vo.totalmarketcap()));
            row.setHighAndLowLimited(QString::fromStdString(vo.highandlowlimited()));
            // Removal comes last because vo refers to this element.
            left.removeAt(i);
            return;
        }
    };
    if (m_origin)
        apply(*m_origin);
    for (const auto& r : m_results)
        apply(*r);
    // New figures can change the order, so the list is sorted before the signal; listeners then
    // read rows in their final places. Row numbers held from before may point to other stocks.
    sortResults();
    emit rowsChanged();
}
