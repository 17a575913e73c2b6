/*
 * Fetches the notices page by page for the chosen scope, kind and levels, and keeps those choices
 * in the preferences. requeDataList() builds a request from the current members and marks a next
 * page in the request id; pbRequestDataListCallback() reads that mark to decide between replacing
 * m_rows and appending to it. The number of rows held is the only record of the page reached, so
 * rows must not be added or removed elsewhere. Filters and search choices are stored under two
 * separate keys, and the resolver has to be set before the search history is read back.
 */
#include "analysis/model/ccass/QVStockTransferPromptModel.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/ccass.pb.h"
#include "proto/envelope.pb.h"

#include <QVariantList>
#include <QVariantMap>

namespace {

const QString kWarehouseMenuKey = QStringLiteral("kWarehouseMenuKey");
const QString kActionMenuKey = QStringLiteral("kActionMenuKey");
const QString kSelectItemKey = QStringLiteral("kSelectItemKey");
const QString kHistoryPreferenceKey = QStringLiteral("kHistoryPreferenceKey");
// The callback recognises a next page by splitting the id at "__", so the generated part of the id
// must not contain that pair itself.
const QString kMoreSuffix = QStringLiteral("__loadMore");

// A missing value or one of another type gives an empty text; a stored number 5 does not become
// "5".
QString textOr(const QVariant& v) { return v.typeId() == QMetaType::QString ? v.toString() : QString(); }

QVariantMap codeEntry(const QString& code, const QString& dataType)
{
    return {{QStringLiteral("code"), code.isEmpty() ? QStringLiteral("") : code},
            {QStringLiteral("dataType"), dataType.isEmpty() ? QStringLiteral("") : dataType}};
}

bool isPseudo(const QString& code)
{
    return code == QVStockTransferPromptModel::kAllStockCode || code == QVStockTransferPromptModel::kOptionalStock;
}

} // namespace

QVStockTransferPromptModel::QVStockTransferPromptModel(QObject* parent) : QObject(parent)
{
    // Starts with the widest choice: all three kinds, and the three real levels without the "全部等级"
    // item that mid(1) drops.
    m_kind = warehouseItems().first();
    const QList<QVDropDownMenuItem> levels = actionMenuItems();
    m_levels = levels.mid(1);
}

QVStockTransferPromptModel::~QVStockTransferPromptModel() { QVSocketNotifyCenter::defaultCenter().removeObserver(this); }

QList<QVDropDownMenuItem> QVStockTransferPromptModel::warehouseItems()
{
    return {QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("提仓+转仓"), QStringLiteral("D1,D3,T1")),
            QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("提仓"), QStringLiteral("D1,D3")),
            QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("转仓"), QStringLiteral("T1"))};
}

QList<QVDropDownMenuItem> QVStockTransferPromptModel::actionMenuItems()
{
    return {QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("全部等级"), QStringLiteral("")),
            QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("重要"), QStringLiteral("L1")),
            QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("中等"), QStringLiteral("L2")),
            QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("轻量"), QStringLiteral("L3"))};
}

QVStockTransferPromptModel::Entry QVStockTransferPromptModel::allStocksEntry()
{
    return {kAllStockCode, QStringLiteral(""), QVLocalizedString("全部股票")};
}

QVStockTransferPromptModel::Entry QVStockTransferPromptModel::optionalStocksEntry()
{
    return {kOptionalStock, QStringLiteral(""), QVLocalizedString("自选股票")};
}

// Integer division rounds up through the added 99: 0 rows ask page 1, 100 rows page 2 (199 / 100 =
// 1, plus 1), and 150 rows page 3. A short last page therefore counts as a full one.
int QVStockTransferPromptModel::nextPageNo(qsizetype rows) { return int((rows + kPageSize - 1) / kPageSize) + 1; }

// Asked on the list's load and appearance, each filter or scope choice, the page's dates and its
// 12-second tick while empty; a next page when the user scrolls to the end.
void QVStockTransferPromptModel::requeDataList(bool more)
{
    MarketPositionChangeRequest r;
    // The two pseudo codes are markers of this program, so they travel as query types 1 and 2; a
    // code and data type are sent for a single stock alone.
    const int queryType = m_scope.securityCode == kAllStockCode ? 1 : m_scope.securityCode == kOptionalStock ? 2 : 3;
    r.set_querytype(queryType);
    if (queryType == 3) {
        r.set_stockcode(m_scope.securityCode.toStdString());
        r.set_datatype(m_scope.dataType.toStdString());
    }
    // A kind that is unset or has no id falls back to the first item, so the request names a kind
    // in either case.
    const QString kind = m_kind && !m_kind->itemID().isEmpty() ? m_kind->itemID() : warehouseItems().first().itemID();
    r.set_remindtype(kind.toStdString());
    // An empty choice means all levels. Items without an id are passed over, because they stand
    // for no single level.
    const QList<QVDropDownMenuItem> levels = m_levels.isEmpty() ? actionMenuItems() : m_levels;
    for (const QVDropDownMenuItem& l : levels)
        if (!l.itemID().isEmpty())
            r.add_remindlevel(l.itemID().toStdString());
    r.set_pagesize(kPageSize);
    r.set_lang(QVClientConfig::shareClientConfig().languageString().toStdString());
    QString id = CommonTools::generalRequestID(this);
    if (more) {
        id += kMoreSuffix;
        r.set_pageno(nextPageNo(m_rows.size()));
        m_isRequestMore = true;
    } else {
        r.set_pageno(1);
    }
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, MarketPositionChangeRequestMsgType);
    // The previous registration goes first, so repeated requests do not pile up handlers that
    // would append the same page again. Registering before the send also covers an answer that
    // arrives within the call.
    centre.removeObserver(this, name);
    centre.addObserver(this, [this](const QVNotification& n) { pbRequestDataListCallback(n); }, name);
    if (m_sender)
        m_sender(QVSocketManager::Pt, MarketPositionChangeRequestMsgType, r, id);
    else
        QVSocketManager::shareSocketManager().sendRequest(QVSocketManager::Pt, MarketPositionChangeRequestMsgType, &r, id);
}

void QVStockTransferPromptModel::pbRequestDataListCallback(const QVNotification& n)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
    if (!r)
        return;
    const QString id = QString::fromStdString(r->requestid());
    if (!CommonTools::judgeRequestIDHandleByObject(id, this))
        return;
    // "<id>__loadMore" splits into two parts, a first-page id into one.
    const bool more = id.split(QStringLiteral("__")).size() == 2;
    // Lowered before the response code is looked at; otherwise a failed page would leave
    // isRequestMore() true.
    if (more)
        m_isRequestMore = false;
    if (r->responsecode() != 0)
        return;
    const auto answer = qv::QVAnyPacking::unpackAs<MarketPositionChangeResponse>(r->payload());
    if (!answer) {
        qWarning("Transfer notices: an answer that does not read; the list stays");
        return;
    }
    // Cleared once the answer has proved readable, so a failed reload keeps the old list. An empty
    // first page does clear it.
    if (!more)
        m_rows.clear();
    // An empty page skips the page check, as it has no rows to misplace, but its total count is
    // still taken and the list told.
    if (answer->positionchange_size() == 0) {
        if (more)
            qInfo("当前页没有数据");
        m_totalCount = answer->totalcount();
        if (m_reload)
            m_reload();
        return;
    }
    if (more) {
        // Computed from the rows held now, not from those held when asking. With 200 rows page 3
        // is asked; if a reload cuts the list to 100 meanwhile, page 2 is expected and the late
        // page 3 is refused. A repeated page 3 fails too, as 300 rows expect page 4.
        const int expected = nextPageNo(m_rows.size());
        if (answer->pageno() != expected) {
            qInfo("页码校验不通过 本地：%d - 服务器:%d", expected, answer->pageno());
            return;
        }
    }
    for (const PositionChange& c : answer->positionchange())
        m_rows.append(QVStockTransferMessageModel::fromPositionChange(c));
    m_totalCount = answer->totalcount();
    if (m_reload)
        m_reload();
}

void QVStockTransferPromptModel::chooseScope(const Entry& entry)
{
    m_scope = entry;
    if (!isPseudo(entry.securityCode)) {
        // Compared by code alone, so a stock chosen again with another name or data type does not
        // get a second place.
        const auto at = std::find_if(m_history.begin(), m_history.end(),
                                     [&](const Entry& e) { return e.securityCode == entry.securityCode; });
        if (at == m_history.end()) {
            // Cut to 7 to make room, so that the prepend ends at 8.
            if (m_history.size() >= kHistoryMax)
                m_history = m_history.mid(0, kHistoryMax - 1);
            m_history.prepend(entry);
        } else if (at != m_history.begin()) {
            m_history.erase(at);
            m_history.prepend(entry);
        }
    }
    // Also reached for the pseudo entries: they leave the history alone, but the selected scope is
    // stored with it.
    saveSearchHistoryPreference();
}

// Stores ids without titles, since titles are localized; readMenuPreference() finds the current
// item again by its id.
void QVStockTransferPromptModel::saveMenuPreference() const
{
    const QVDropDownMenuItem kind = m_kind ? *m_kind : warehouseItems().first();
    QVariantList levels;
    for (const QVDropDownMenuItem& l : m_levels)
        levels << QVariantMap{{QStringLiteral("itemID"), l.itemID()}};
    QVPreferenceManager::setPreferenceValue(
        QVariantMap{{kWarehouseMenuKey, QVariantMap{{QStringLiteral("itemID"), kind.itemID()}}}, {kActionMenuKey, levels}},
        kMenuPreferenceKey);
}

// Changes no member: the caller hands the result to the setters. Empty levels are a valid result,
// which requeDataList() treats as all levels. An unknown kind id leaves the kind unset.
QVStockTransferPromptModel::MenuChoice QVStockTransferPromptModel::readMenuPreference()
{
    MenuChoice out;
    const QVariantMap stored = QVPreferenceManager::getPreferenceValueByKey(kMenuPreferenceKey).toMap();
    const QVariantMap kind = stored.value(kWarehouseMenuKey).toMap();
    if (!kind.isEmpty())
        for (const QVDropDownMenuItem& item : warehouseItems())
            if (item.itemID() == textOr(kind.value(QStringLiteral("itemID"))))
                out.kind = item;
    const QVariantList levels = stored.value(kActionMenuKey).toList();
    const QList<QVDropDownMenuItem> items = actionMenuItems();
    // One or two levels come back; all three (or none) leave the default "all levels".
    if (!levels.isEmpty() && levels.size() < items.size() - 1)
        for (const QVariant& v : levels) {
            // Ids that match no current item are skipped, so fewer levels may come back than were
            // stored.
            const QString id = textOr(v.toMap().value(QStringLiteral("itemID")));
            for (const QVDropDownMenuItem& item : items)
                if (!id.isEmpty() && item.itemID() == id) {
                    out.levels << item;
                    break;
                }
        }
    return out;
}

void QVStockTransferPromptModel::saveSearchHistoryPreference() const
{
    QVariantList history;
    for (const Entry& e : m_history)
        history << codeEntry(e.securityCode, e.dataType);
    QVPreferenceManager::setPreferenceValue(
        QVariantMap{{kSelectItemKey, codeEntry(m_scope.securityCode, m_scope.dataType)}, {kHistoryPreferenceKey, history}},
        kSearchPreferenceKey);
}

// Names are not stored, so the resolver supplies them. Entries it does not know are missing from
// m_history at once, but stay in the preference until the next save writes the shorter list.
void QVStockTransferPromptModel::readSearchHistoryPreference()
{
    const QVariantMap stored = QVPreferenceManager::getPreferenceValueByKey(kSearchPreferenceKey).toMap();
    m_history.clear();
    for (const QVariant& v : stored.value(kHistoryPreferenceKey).toList()) {
        const QVariantMap e = v.toMap();
        // Without a resolver no stored stock can be turned into an entry, and the history stays
        // empty.
        if (!m_resolver)
            break;
        if (const auto hit = m_resolver(textOr(e.value(QStringLiteral("code"))), textOr(e.value(QStringLiteral("dataType")))))
            m_history.append(*hit);
    }
    // Set first as the fallback; the branches below replace it when the stored choice is the
    // watchlist or a stock that resolves.
    m_scope = allStocksEntry();
    const QVariantMap selected = stored.value(kSelectItemKey).toMap();
    if (!selected.isEmpty()) {
        const QString code = textOr(selected.value(QStringLiteral("code")));
        if (code == kOptionalStock)
            m_scope = optionalStocksEntry();
        else if (code != kAllStockCode && m_resolver)
            if (const auto hit = m_resolver(code, QString()))
                m_scope = *hit;
    }
}
