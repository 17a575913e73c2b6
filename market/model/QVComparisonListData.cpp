/*
 * Keeps one comparison list, AH or ADR, filled and current from the quote server. Requests leave
 * through sendListRequest, which notes what was asked; pageAnswer checks an answer against that
 * note and passes its records to applyPage, which replaces or extends the rows, or to
 * applyRefresh, which swaps new figures into rows already held. m_pbOffset links the pages:
 * applyPage moves it on and requestPage reads it. A page and a refresh may be under way together,
 * as each kind has its own note.
 */
#include "market/model/QVComparisonListData.h"

#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/security/QVStockModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/market_list.pb.h"
#include "proto/quote_snapshot.pb.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QSet>

#include <algorithm>

Q_LOGGING_CATEGORY(lcComparisonList, "qv.market.comparison")

namespace {

// The tag travels as the suffix of the request id, and pageAnswer reads it back to tell a refresh
// from a page.
const QString kCmpRefreshTag = QStringLiteral("refresh");
const QString kCmpRequestTag = QStringLiteral("request");
const QString kCmpLoadMoreTag = QStringLiteral("loadMore");

} // namespace

QVComparisonListData::QVComparisonListData(Kind kind, QObject* parent) : QVBaseMarketListModel(parent), m_kind(kind)
{
    setStockListType(kind == Kind::AH ? 1006 : 1007);
    // The first page selects its first row and shows it on the right, so the right-hand panel
    // never keeps the security of another list.
    setIsFirstIn(true);
    QVSocketNotifyCenter& sockets = QVSocketNotifyCenter::defaultCenter();
    sockets.addObserver(this, [this](const QVNotification&) { quoteConnectionReady(); }, kHqInitSuccessNotification);
    sockets.addObserver(
        this, [this](const QVNotification& n) { marketOpenTypeChanged(QVSocketNotifyCenter::objectOf(n).toInt()); },
        QString::fromLatin1(KSMarketOpenTypeNotification));
}

QVComparisonListData::~QVComparisonListData() = default;

std::shared_ptr<QVComparisonRecord> QVComparisonListData::recordAt(qint64 row) const
{
    const QVComparisonRow::Ptr r = comparisonRowAt(row);
    return r ? r->record() : nullptr;
}

QVComparisonRow::Ptr QVComparisonListData::comparisonRowAt(qint64 row) const
{
    return std::dynamic_pointer_cast<QVComparisonRow>(rowAt(row));
}

// ---------------------------------------------------------------- requests

void QVComparisonListData::sendListRequest(const QString& offset, const QString& limit, const QString& tag, bool page)
{
    // Sort key and order are noted at sending, because the sort may change before a refresh is
    // answered and pageAnswer compares the two.
    Sent sent{CommonTools::generalRequestID(this), offset, effectiveKey(), effectiveOrder(), tag};
    // Split at "__", an untagged id gives one part and a tagged one two. pageAnswer relies on
    // this, so the base id must not contain "__" itself.
    if (!tag.isEmpty())
        sent.id += QStringLiteral("__") + tag;
    observeAnswer(KSocketHqPbNotifyNamPrefix, requestType(),
                  static_cast<void (QVBaseMarketListModel::*)(const PBResponse&)>(&QVComparisonListData::pageAnswer));
    // The note is stored before the request is sent. Pages and refreshes have separate ones; with
    // a shared one, a refresh sent by the tick would make the answer to a pending page look
    // outdated.
    if (page) {
        m_lastPage = sent;
        m_lastPageId = sent.id;
    } else {
        m_lastRefresh = sent;
        m_lastRefreshId = sent.id;
    }
    if (m_kind == Kind::AH) {
        HqQueryAhkListRequest m;
        m.set_offset(offset.toStdString());
        m.set_limit(limit.toStdString());
        m.set_key(sent.key.toStdString());
        m.set_order(sent.order.toStdString());
        // (The server names the securities in the interface language.)
        m.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
        send(QVSocketManager::Hq, kAHRequest, m, sent.id);
    } else {
        HqPublicQueryAdrRankRequest m;
        m.set_offset(offset.toStdString());
        m.set_limit(limit.toStdString());
        m.set_key(sent.key.toStdString());
        m.set_order(sent.order.toStdString());
        // (The server names the securities in the interface language.)
        m.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
        send(QVSocketManager::Hq, kADRRequest, m, sent.id);
    }
}

void QVComparisonListData::requestPage(bool nextPage)
{
    // The AH branch ignores nextPage: m_pbOffset alone decides the page, so a caller that wants
    // the first one sets it to "0" beforehand. The ADR branch resets it itself when nextPage is
    // false.
    if (m_kind == Kind::AH) {
        sendListRequest(m_pbOffset.isEmpty() ? QStringLiteral("0") : m_pbOffset, m_pbLimit, QString(), true);
        return;
    }
    if (!nextPage)
        m_pbOffset = QStringLiteral("0");
    const QString offset = m_pbOffset.isEmpty() ? QStringLiteral("0") : m_pbOffset;
    const QString limit = m_pbLimit.isEmpty() ? kPageLimit : m_pbLimit;
    m_pbOffset = offset;
    sendListRequest(offset, limit, nextPage ? kCmpLoadMoreTag : kCmpRequestTag, true);
}

void QVComparisonListData::refreshList()
{
    if (isScrollViewing())
        return;
    if (dataArrM().isEmpty()) {
        requestPage(false);
        return;
    }
    if (m_kind == Kind::AH) {
        sendListRequest(QStringLiteral("0"), m_pbLimit, kCmpRefreshTag, false);
        return;
    }
    // ADR asks only for the rows on screen: with row 20 the first visible and 15 rows showing, the
    // offset is "20" and the limit "15". AH above asks from row 0 instead.
    const RowRange visible = currentScreenVisibleRowRange();
    if (visible.isNone() || visible.length <= 0)
        return;
    sendListRequest(QString::number(visible.location), QString::number(visible.length), kCmpRefreshTag, false);
}

void QVComparisonListData::reloadFromStart()
{
    setIsFirstIn(true);
    m_pbOffset = QStringLiteral("0");
    requestPage(false);
}

void QVComparisonListData::scrollEndedWithDistanceToBottom(double distance)
{
    // The offset moves on only in applyPage, so a second scroll before the answer asks for the
    // same rows again. No end of the list is recorded: an answer without records adds no rows and
    // leaves the offset where it was.
    if (distance <= kNextPageDistance && !dataArrM().isEmpty())
        requestPage(true);
}

void QVComparisonListData::_requestStockFundationInfoList(bool)
{
    // The frame's "ask the list again" (banner buttons, permission reactions, the page's data
    // restart): the first page.
    m_pbOffset = QStringLiteral("0");
    requestPage(false);
}

void QVComparisonListData::threeSecondEvent()
{
    // reqRefshStockDetail: the page's panel follows the tick.
    if (MarketSendDataDelegate* page = delegate())
        page->threeSecondsRefresh();
    // The panel call above runs even while the list is being scrolled, when refreshList returns at
    // once.
    refreshList();
}

void QVComparisonListData::quoteConnectionReady()
{
    if (!grid() || !grid()->isInVisibleWindow())
        return;
    // The old selection is dropped because the reload sets the first-in flag, with which applyPage
    // tries to select row 0 of the fresh list.
    setRecordedSelection({kNoRow});
    reloadFromStart();
}

void QVComparisonListData::marketOpenTypeChanged(int openType)
{
    if (!grid() || !grid()->isInVisibleWindow())
        return;
    if (!CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(0, 0, openType))
        return;
    // Unlike reloadFromStart, this leaves the first-in flag alone, so a list that has already had
    // its first page does not jump back to row 0.
    m_pbOffset = QStringLiteral("0");
    requestPage(false);
}

// ---------------------------------------------------------------- answers

void QVComparisonListData::pageAnswer(const PBResponse& response)
{
    const QString id = QString::fromStdString(response.requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this) || response.responsecode() != 0)
        return;
    const QStringList parts = id.split(QStringLiteral("__"));
    const bool refresh = parts.size() == 2 && parts.last() == kCmpRefreshTag;
    // AH pages carry no tag and ADR pages do, so an AH id has one part unless it is a refresh,
    // while an ADR id must have two.
    if (m_kind == Kind::AH ? !(parts.size() == 1 || refresh) : parts.size() != 2)
        return;
    if (refresh) {
        // A refresh asked under another sort would put rows in an order no longer shown.
        if (id != m_lastRefreshId || m_lastRefresh.key != effectiveKey() || m_lastRefresh.order != effectiveOrder())
            return;
    } else if (id != m_lastPageId) {
        qCDebug(lcComparisonList) << "page answer of an older request dropped";
        return;
    }
    QList<std::shared_ptr<QVComparisonRecord>> records;
    const auto take = [&records, this](const auto& rows) {
        for (const auto& vo : rows) {
            std::shared_ptr<QVComparisonRecord> record;
            if (m_kind == Kind::AH)
                record = std::make_shared<QVMarketAHListModel>();
            else
                record = std::make_shared<QVMarketADRModel>();
            record->setValuesFromMessage(vo);
            records.append(std::move(record));
        }
    };
    // A payload that does not unpack counts as an empty page.
    if (m_kind == Kind::AH) {
        HqQueryAhkListResponse answer;
        if (qv::QVAnyPacking::unpack(response.payload(), &answer))
            take(answer.data());
        qCInfo(lcComparisonList).noquote() << QStringLiteral("AH拉取列表回调：count = %1").arg(records.size());
    } else {
        HqPublicQueryAdrRankResponse answer;
        if (qv::QVAnyPacking::unpack(response.payload(), &answer))
            take(answer.data());
    }
    ++m_answersTaken;
    if (refresh)
        applyRefresh(std::move(records));
    else
        applyPage(m_lastPage, std::move(records));
}

void QVComparisonListData::applyPage(const Sent& sent, QList<std::shared_ptr<QVComparisonRecord>> records)
{
    // The AH list starts over when the page it asked is the first; the ADR list when it asked
    // its first page ("request") rather than the next one ("loadMore").
    const bool replace = m_kind == Kind::AH ? sent.offset == QLatin1String("0") : sent.tag == kCmpRequestTag;
    QList<Row>& rows = dataArrM();
    QHash<QString, Row>& cache = dataCache();
    // Rows and cache are cleared together, so the cache holds no row the list has lost. A first
    // page without records leaves both empty.
    if (replace) {
        rows.clear();
        cache.clear();
    }
    for (auto& record : records) {
        const QVComparisonRow::Ptr row = QVComparisonRow::rowWithRecord(std::move(record));
        const QString code = row->record()->hkSecurityCode();
        // For a repeated code the cache keeps the first row, while the list still shows both.
        if (!code.isEmpty() && !cache.contains(code))
            cache.insert(code, row);
        rows.append(row);
    }
    // This runs before reselect, so the selection recorded here is the one handed to the grid
    // after its reload.
    if (isFirstIn()) {
        selectRowAndUpdateRightView();
        setIsFirstIn(false);
    }
    // The next offset counts from the one asked, not from the current m_pbOffset: offset "40" with
    // 20 records gives "60". The loop moved the pointers out but not the list's entries, so size()
    // is still the number received.
    m_pbOffset = QString::number(qv::textLongLongValue(sent.offset) + records.size());
    if (grid())
        grid()->reloadData();
    reselect();
    refreshStockWarningSign();
}

void QVComparisonListData::applyRefresh(QList<std::shared_ptr<QVComparisonRecord>> records)
{
    QList<Row>& rows = dataArrM();
    for (auto& record : records) {
        const QString code = record->hkSecurityCode();
        // Rows are matched by Hong Kong code, and a record with no matching row is dropped, so a
        // refresh never adds or removes rows.
        for (const Row& held : std::as_const(rows)) {
            const auto row = std::dynamic_pointer_cast<QVComparisonRow>(held);
            if (row && row->record() && row->record()->hkSecurityCode() == code) {
                // The old record is held until its cells have been compared with the new ones. The
                // break below matters too: record has been moved from and must not be read for
                // another row.
                const std::shared_ptr<QVComparisonRecord> before = row->record();
                row->replaceRecord(std::move(record));
                blinkChangedCells(row, *before);
                break;
            }
        }
    }
    // New figures can change an ADR row's place under the current sort, so the rows are sorted
    // again; the stable sort leaves equal rows in their former order. AH rows keep their places.
    if (m_kind == Kind::ADR) {
        const QString key = effectiveKey();
        const bool ascending = effectiveOrder() == QLatin1String("ASC");
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const auto x = std::dynamic_pointer_cast<QVComparisonRow>(a);
            const auto y = std::dynamic_pointer_cast<QVComparisonRow>(b);
            if (!x || !y || !x->record() || !y->record())
                return false;
            return qv::comparison::compareAdrRows(key, ascending, *x->record(), *y->record()) < 0;
        });
    }
    redrawVisible();
}

void QVComparisonListData::blinkChangedCells(const QVComparisonRow::Ptr& row, const QVComparisonRecord& before)
{
    // The figures of a refreshed row light up in the rise or fall highlight for a second.
    static const QSet<QString> figures{
        QStringLiteral("hkLastPrice"),        QStringLiteral("hkHighAndLow"),         QStringLiteral("hkHighAndLowLimited"),
        QStringLiteral("ashareLastPrice"),    QStringLiteral("ashareHighAndLow"),     QStringLiteral("ashareHighAndLowLimited"),
        QStringLiteral("premiumLimited"),     QStringLiteral("usLastPrice"),          QStringLiteral("usHighAndLow"),
        QStringLiteral("usHighAndLowLimited"), QStringLiteral("exchangePrice"),       QStringLiteral("highAndLowLimitedToHk"),
        QStringLiteral("highAndLowToHk"),
    };
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    bool lit = false;
    const QList<QVariantMap>& columns = columnInfoes();
    for (int c = 0; c < columns.size(); ++c) {
        const QString id = columns.at(c).value(QStringLiteral("identifier")).toString();
        if (!figures.contains(id))
            continue;
        const QString was = before.value(id), now = row->record()->value(id);
        // Values are compared as numbers, so "1.50" turning into "1.5" does not blink. An empty
        // value on either side gives no direction to show.
        if (was.isEmpty() || now.isEmpty() || qv::textDoubleValue(was) == qv::textDoubleValue(now))
            continue;
        row->dictBlinkBgColor().insert(c, skin.colorForName(qv::textDoubleValue(now) > qv::textDoubleValue(was)
                                                                ? QStringLiteral("kTheme_rise_highlight")
                                                                : QStringLiteral("kTheme_fall_highlight")));
        lit = true;
    }
    if (!lit)
        return;
    QPointer<QVComparisonListData> self(this);
    // The block is handed to the row itself, so a strong pointer to the row inside it could keep
    // the row alive for good. The QPointer covers a list destroyed before the blink ends.
    std::weak_ptr<QVMarketListBlinkModel> weakRow = row;
    row->setBlinkEndBlock([self, weakRow] {
        const Row ended = weakRow.lock();
        if (!self || !ended)
            return;
        ended->dictBlinkBgColor().clear();
        self->redrawRow(ended);
    });
    row->blinkToNormalBgLatter();
}

void QVComparisonListData::reselect()
{
    const QList<qint64> selected = selectedRowIndexes();
    if (grid())
        grid()->setSelectedRowIndexes(selected);
}

void QVComparisonListData::selectRowAndUpdateRightView()
{
    const Row first = rowAt(0);
    // Without a usable first row, the panel and the recorded selection stay as they are.
    if (!first || !QVStockItem::isEffective(first->stockModel().get()))
        return;
    refreshRightViewData(*first->stockModel());
    setRecordedSelection({0});
}
