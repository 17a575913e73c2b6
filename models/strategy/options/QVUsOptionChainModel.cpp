/*
 * Holds the US option chain of one underlying and keeps the view's rows, the selected contract and
 * the quotes in step. Data arrives in stages: the expiry list, then the strikes of an expiry, then
 * detail quotes for the visible rows. Expiries are found by a composite key and legs by security
 * code, so a later answer updates the objects the rows already show. Each expiry keeps all its
 * strikes in dataArray and the filtered window in showArray; a change of filter, strike count or
 * price rebuilds the window, and this has to happen before a row is picked from it.
 */
#include "models/strategy/options/QVUsOptionChainModel.h"

#include "models/chart/ChartVIewDataRequestHandel.h"
#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "core/common/CommonTools.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/clock/QVTimestamper.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/basic_data.pb.h"
#include "models/strategy/QVStrategyReqHandler.h"

#include <google/protobuf/util/json_util.h>

#include <algorithm>

#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimeZone>

using namespace QVOptionChainRules;

namespace {

QString chainText(const std::string& s)
{
    return QString::fromStdString(s);
}

// A text that reads as true: after blanks, a sign and zeros, one of Y, y, T, t or a digit 1-9.
bool chainFlagIsTrue(const QString& text)
{
    // Only the start of the text is tested, so "true", "YES" and "10" pass, while "", "0", "00"
    // and "false" do not.
    static const QRegularExpression re(QStringLiteral("^\\s*[+-]?0*[YyTt1-9]"));
    return re.match(text).hasMatch();
}

// The keys keep their .proto spelling; by default the printer would turn them into lowerCamelCase.
// Unset fields are not printed, so they are absent from the object, and a failed conversion gives
// an empty one.
QJsonObject chainJsonOf(const google::protobuf::Message& m)
{
    std::string json;
    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    if (!google::protobuf::util::MessageToJsonString(m, &json, options).ok())
        return {};
    return QJsonDocument::fromJson(QByteArray::fromStdString(json)).object();
}

// An empty text for a missing leg or stock lets callers compare with a non-empty held code without
// null checks of their own.
QString legCodeOf(const std::shared_ptr<QVOptionsModel>& leg)
{
    return leg && leg->stockModel ? leg->stockModel->securityCode() : QString();
}

} // namespace

QVUsOptionChainModel::QVUsOptionChainModel(quint64 source, QObject* parent) : QObject(parent), m_source(source)
{
    // The three tests are replaceable members with these defaults. Each is checked for being set
    // before it is called, and an unset one counts as false.
    m_tests.shouldReload = [](int openType) {
        return CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(kUsOptionMarket, kUsOptionStockType, openType);
    };
    m_tests.shouldRefreshPermission = [](qint64 mask) {
        return CommonTools::shouldRefreshHQPermissinForMarketStockType(mask, kUsOptionMarket, kUsOptionStockType);
    };
    m_tests.isDelay = [] { return CommonTools::isDelayMarketStockType(kUsOptionMarket, kUsOptionStockType); };
}

QVUsOptionChainModel::~QVUsOptionChainModel()
{
    // The observers registered in viewWillAppear capture this, so they have to be gone before the
    // object is.
    viewDidDisappear();
}

// The handler passed in is not owned here. Becoming its delegate is what brings the option list
// and detail answers to this object.
void QVUsOptionChainModel::setRequestHandle(QVStrategyReqHandler* handler)
{
    m_requestHandle = handler;
    if (handler)
        handler->setDelegate(this);
}

void QVUsOptionChainModel::setStockReqHandle(ChartVIewDataRequestHandel* handler)
{
    m_stockReqHandle = handler;
    if (handler)
        handler->setDelegate(this);
}

QVStrategyReqHandler* QVUsOptionChainModel::requestHandle()
{
    if (!m_requestHandle) {
        // Made at the first request if no handler was supplied, and owned here. It goes through
        // the setter so that the delegate is set as well.
        m_ownRequestHandle = std::make_unique<QVStrategyReqHandler>();
        setRequestHandle(m_ownRequestHandle.get());
    }
    return m_requestHandle;
}

ChartVIewDataRequestHandel* QVUsOptionChainModel::stockReqHandle()
{
    if (!m_stockReqHandle) {
        m_ownStockReqHandle = std::make_unique<ChartVIewDataRequestHandel>();
        setStockReqHandle(m_ownStockReqHandle.get());
    }
    return m_stockReqHandle;
}

QDateTime QVUsOptionChainModel::now() const
{
    if (m_clock)
        return m_clock();
    // The server-synced US Eastern clock fields.
    qint64 y = 0, mo = 0, d = 0, h = 0;
    QVTimestamper::shareTimestamper().usYear(&y, &mo, &d, &h);
    const QDate date{int(y), int(mo), int(d)};
    // Clock fields that form no date, such as zeros, fall back to the UTC time. isExpired converts
    // to New York time and compares dates only, so either form serves it, and the missing minutes
    // do not matter.
    if (!date.isValid())
        return QDateTime::currentDateTimeUtc();
    return QDateTime(date, QTime(int(h), 0), QTimeZone("America/New_York"));
}

QVOptionChainRules::Conditions QVUsOptionChainModel::conditions() const
{
    Conditions c;
    c.lastPrice = m_lastPrice;
    c.listType = m_listType;
    c.callOrPutType = m_callOrPutType;
    c.priceType = m_priceType;
    c.countModel = m_countModel;
    return c;
}

// ---- host operations ----

void QVUsOptionChainModel::setSelectItem(const QVStockItem& underlying)
{
    // Compared before m_selectItem is overwritten. The same underlying keeps its loaded chain and
    // merely asks for the expiries again; another one starts from nothing.
    if (!m_selectItem || m_selectItem->securityCode() != underlying.securityCode())
        cleanData();
    m_selectItem = underlying;
    requestDueDate();
}

void QVUsOptionChainModel::setSelectOption(std::shared_ptr<QVOptionsModel> leg)
{
    // Choosing another leg, or none, ends the hold; otherwise handleDefaultSelect would jump back
    // to the held contract at the next answer.
    if (!m_heldCode.isEmpty() && legCodeOf(leg) != m_heldCode)
        holdContract(QString(), QString());
    m_selectOption = std::move(leg);
}

// An empty code also drops the expiry, which handleSaveExpireDate would otherwise still prefer to
// the saved one.
void QVUsOptionChainModel::holdContract(const QString& code, const QString& expireDate)
{
    m_heldCode = code;
    m_heldExpiry = code.isEmpty() ? QString() : expireDate;
}

void QVUsOptionChainModel::setListType(quint64 type)
{
    if (type == m_listType)
        return;
    m_listType = type;
    // The windows are rebuilt first, because the selection below picks an index in showArray, and
    // an index from the old window could name another strike. The setters for side and price type
    // follow the same order.
    conditionsChange(true);
    if (m_listType == 0 && !conditions().oneSideOneMoneyness())
        selectOptionWithDateModel(m_selDateModel);
}

void QVUsOptionChainModel::setCallOrPutType(quint64 type)
{
    if (type == m_callOrPutType)
        return;
    m_callOrPutType = type;
    conditionsChange(true);
    if (m_listType == 0 && !conditions().oneSideOneMoneyness())
        selectOptionWithDateModel(m_selDateModel);
}

void QVUsOptionChainModel::setPriceType(quint64 type)
{
    if (type == m_priceType)
        return;
    m_priceType = type;
    conditionsChange(true);
    if (m_listType == 0 && !conditions().oneSideOneMoneyness())
        selectOptionWithDateModel(m_selDateModel);
}

void QVUsOptionChainModel::configSaveDataWithExpireDate(const QString& date, const QString& strikeCount)
{
    if (!date.isEmpty()) {
        m_saveExpireDate = date;
        // If the expiry list has not arrived, this returns without effect and the saved date is
        // applied by the answer that brings the list.
        handleSaveExpireDate();
    }
    if (!strikeCount.isEmpty()) {
        m_saveStrikeCount = strikeCount;
        // Text that is no number converts to 0 and so selects all strikes. 4, 8 and 16 have ids of
        // their own, as in kStrikeCountId8; another count, say 12, gets the shared custom id.
        const qint64 n = strikeCount.toLongLong();
        using C = QVOptionsStrikeCountModel;
        if (n == 0)
            selectStrikeCount(C(QVLocalizedString("全部"), C::kStrikeCountIdAll, 0));
        else if (n == 4 || n == 8 || n == 16)
            selectStrikeCount(C(QString::number(n), QStringLiteral("kStrikeCountId%1").arg(n), n));
        else
            selectStrikeCount(C(QString::number(n), C::kStrikeCountIdCus, n));
    }
}

// The date is just remembered; the next expiry answer applies it. For a new underlying call this
// after setSelectItem, whose cleanData clears it.
void QVUsOptionChainModel::selectDateWithDateStr(const QString& date)
{
    if (!date.isEmpty())
        m_externalDateStr = date;
}

void QVUsOptionChainModel::resetConditions()
{
    if (m_view.selectTag)
        m_view.selectTag(0);
    selectStrikeCount(QVOptionsStrikeCountModel(QStringLiteral("4"), QVOptionsStrikeCountModel::kStrikeCountId4, 4));
}

// Clears what belongs to one underlying. The filters, the strike count, the saved expiry and the
// held contract stay and apply to the next chain.
void QVUsOptionChainModel::cleanData()
{
    m_selDateModel.reset();
    m_selectOption.reset();
    m_expireDateArr.clear();
    m_hasExpiryList = false;
    if (m_view.setTagTitles)
        m_view.setTagTitles({});
    m_lastPrice.clear();
    m_dateDictM.clear();
    m_dataMap.clear();
    m_cacuDataMap.clear();
    m_cacuDataMrr.clear();
    m_hadAllOptionsLoaded = false;
    m_externalDateStr.clear();
    reloadView();
}

void QVUsOptionChainModel::reloadData()
{
    reloadView();
}

void QVUsOptionChainModel::reloadView()
{
    if (m_view.reloadData)
        m_view.reloadData();
}

// Removes the collected legs whose priceType has gone back to 0, then works out priceHadSelect
// again for the expiries they belonged to. Other expiries keep their mark.
void QVUsOptionChainModel::optionStateChangedEvent()
{
    QStringList removedDates;
    for (auto it = m_cacuDataMrr.begin(); it != m_cacuDataMrr.end();) {
        const std::shared_ptr<QVOptionsModel> leg = *it;
        if (leg && leg->priceType == 0) {
            m_cacuDataMap.remove(legCodeOf(leg));
            if (leg->stockModel && !leg->stockModel->expireDate().isEmpty())
                removedDates << leg->stockModel->expireDate();
            // erase() returns the next position, so the iterator is advanced only in the other
            // branch. The map entry is removed beforehand, while the leg is still at hand.
            it = m_cacuDataMrr.erase(it);
        } else {
            ++it;
        }
    }
    // Legs only in the map (picked by the view without order) leave as well.
    for (auto it = m_cacuDataMap.begin(); it != m_cacuDataMap.end();) {
        if (it.value() && it.value()->priceType == 0) {
            if (it.value()->stockModel && !it.value()->stockModel->expireDate().isEmpty())
                removedDates << it.value()->stockModel->expireDate();
            it = m_cacuDataMap.erase(it);
        } else {
            ++it;
        }
    }
    // Matching goes by plain date, so when several expiries share a day, each of them is worked
    // out again from its own rows.
    for (const auto& date : m_expireDateArr)
        if (removedDates.contains(date->expireDate))
            date->priceHadSelect = sectionHasSelectedPrice(*date);
    reloadView();
}

void QVUsOptionChainModel::selectStrikeCount(const QVOptionsStrikeCountModel& choice)
{
    // Both parts are compared because custom counts share one id: going from 12 to 20 changes the
    // count alone. An unchanged choice causes no reload and no delegate call.
    if (m_countModel && m_countModel->countId == choice.countId && m_countModel->count == choice.count)
        return;
    m_countModel = choice;
    conditionsChange(true);
    if (m_delegate)
        m_delegate->optionChainVcDidSelectStrikeCount(this, choice.count);
}

void QVUsOptionChainModel::selectExpireDateAtIndex(qint64 index)
{
    if (index < 0 || index >= m_expireDateArr.size())
        return;
    m_selDateModel = m_expireDateArr.at(index);
    if (m_selDateModel->dataArray && !m_selDateModel->dataArray->isEmpty()) {
        reloadView();
        refreshVisibleDetailData();
    } else {
        requestOptionDataWithDateModel(m_selDateModel);
    }
    if (m_delegate)
        m_delegate->optionChainVcDidSelectExpireDate(this, m_selDateModel->expireDate);
    // If the strikes were just requested for the first time, showArray is still empty and this
    // selects nothing; the answer makes the selection later.
    selectOptionWithDateModel(m_selDateModel);
}

void QVUsOptionChainModel::handleSaveExpireDate()
{
    if (m_expireDateArr.isEmpty())
        return;
    // Stays at 0, the first expiry, when neither date is set or found in the list.
    qint64 index = 0;
    // A held contract's expiry comes before the saved one.
    for (const QString& wanted : {m_heldExpiry, m_saveExpireDate}) {
        if (wanted.isEmpty())
            continue;
        const auto at = std::find_if(m_expireDateArr.cbegin(), m_expireDateArr.cend(),
                                     [&](const auto& date) { return date->expireDate == wanted; });
        if (at != m_expireDateArr.cend()) {
            index = at - m_expireDateArr.cbegin();
            break;
        }
    }
    if (m_view.selectTag)
        m_view.selectTag(index);
    selectExpireDateAtIndex(index);
}

// ---- requests ----

void QVUsOptionChainModel::requestDueDate()
{
    if (m_forbidRequest || !m_selectItem)
        return;
    if (m_requests.optionList)
        m_requests.optionList(*m_selectItem, nullptr);
    else
        requestHandle()->reqOptionListFor(*m_selectItem, nullptr);
}

void QVUsOptionChainModel::requestOptionDataWithDateModel(const std::shared_ptr<QVOptionDateModel>& date)
{
    if (m_forbidRequest || !m_selectItem || !date)
        return;
    if (m_requests.optionList)
        m_requests.optionList(*m_selectItem, &date->expireDateVo);
    else
        requestHandle()->reqOptionListFor(*m_selectItem, &date->expireDateVo);
}

void QVUsOptionChainModel::requestParentStockBaseInfoData()
{
    if (!m_selectItem)
        return;
    if (m_requests.baseStockInfo)
        m_requests.baseStockInfo(m_selectItem->securityCode(), m_selectItem->dataType());
    else
        stockReqHandle()->reqBaseStockInfo(m_selectItem->securityCode(), m_selectItem->dataType());
}

void QVUsOptionChainModel::refreshVisibleDetailData()
{
    // The underlying's quote is asked for along with the details, since its last price decides
    // where the strike windows lie.
    requestParentStockBaseInfoData();
    const QList<IndexPath> visible = m_view.visibleIndexPaths ? m_view.visibleIndexPaths() : QList<IndexPath>{};
    const Conditions c = conditions();
    QStringList codes;
    for (const IndexPath& p : visible) {
        std::shared_ptr<QVOptionDateModel> date;
        // In list type 1 every expiry is a section of the table; otherwise the table shows the
        // selected expiry alone and the section is ignored.
        if (m_listType == 1)
            date = p.section >= 0 && p.section < m_expireDateArr.size() ? m_expireDateArr.at(p.section) : nullptr;
        else
            date = m_selDateModel;
        if (!date || p.row < 0 || p.row >= date->showArray.size())
            return; // the table is not reloaded yet: the next refresh asks
        codes << detailCodesOfRow(*date->showArray.at(p.row), c);
    }
    if (m_requests.optionDetail)
        m_requests.optionDetail(codes.join(u','));
    else
        requestHandle()->reqOptionChainDetailData(codes.join(u','));
}

// Meant to be called repeatedly: each call loads at most one expiry that has no strikes, so
// loading is spread over several refreshes. With three expiries and one loaded, two answered calls
// fetch the rest, and the next one reports the total and sets the flag. Source 1 skips this
// loading and refreshes details alone.
void QVUsOptionChainModel::refreshAction()
{
    if (m_expireDateArr.isEmpty()) {
        requestDueDate();
        return;
    }
    if (m_hadAllOptionsLoaded || m_source == 1) {
        refreshVisibleDetailData();
        return;
    }
    for (const auto& date : m_expireDateArr) {
        // An expiry whose answer is still outstanding looks empty as well and is asked for again
        // by the next call.
        if (!date->dataArray || date->dataArray->isEmpty()) {
            requestOptionDataWithDateModel(date);
            refreshVisibleDetailData();
            return;
        }
    }
    m_hadAllOptionsLoaded = true;
    qint64 total = 0;
    for (const auto& date : m_expireDateArr)
        total += date->dataArray ? date->dataArray->size() : 0;
    if (m_delegate)
        m_delegate->updateRequstDataCountLabelWithCount(total);
    refreshVisibleDetailData();
}

// ---- lifecycle ----

void QVUsOptionChainModel::viewWillAppear()
{
    // The flag keeps repeated appearances from registering the observers twice and lets
    // viewDidDisappear be called at any time.
    if (!m_observing) {
        m_observing = true;
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this,
            [this](const QVNotification& n) { handleMarketOpenType(QVSocketNotifyCenter::objectOf(n).toInt()); },
            QVClientConfig::KSMarketOpenTypeNotification);
        QVNotificationCenter::defaultCenter().addObserver(
            this, QVClientConfig::KQVNotificationHqPermissionSwitch, [this](const QVNotification& n) {
                handleHqPermissionSwitch(n.userInfo.value(QStringLiteral("object")).toLongLong());
            });
    }
    if (!m_expireDateArr.isEmpty() && firstExpiryExpired())
        requestDueDate();
    updateDelayStrip();
}

void QVUsOptionChainModel::viewDidDisappear()
{
    if (!m_observing)
        return;
    m_observing = false;
    QVSocketNotifyCenter::defaultCenter().removeObserver(this, QVClientConfig::KSMarketOpenTypeNotification);
    QVNotificationCenter::defaultCenter().removeObserver(this, QVClientConfig::KQVNotificationHqPermissionSwitch);
}

void QVUsOptionChainModel::handleMarketOpenType(int openType)
{
    if (m_tests.shouldReload && m_tests.shouldReload(openType) && !m_expireDateArr.isEmpty()) {
        if (firstExpiryExpired())
            requestDueDate();
        updateDelayStrip();
    }
}

void QVUsOptionChainModel::handleHqPermissionSwitch(qint64 mask)
{
    if (m_tests.shouldRefreshPermission && m_tests.shouldRefreshPermission(mask) && !m_expireDateArr.isEmpty()
        && firstExpiryExpired())
        requestDueDate();
    // The strip is updated for every permission switch, even if the mask does not concern this
    // market or no expiry is loaded.
    updateDelayStrip();
}

void QVUsOptionChainModel::updateDelayStrip()
{
    m_delayShown = m_tests.isDelay && m_tests.isDelay();
    if (m_view.showDelayStrip)
        m_view.showDelayStrip(m_delayShown);
}

// ---- rules ----

QString QVUsOptionChainModel::expiryKey(const ExpireDateVO& e)
{
    return QStringLiteral("%1_%2_%3_%4")
        .arg(chainText(e.expiredate()), chainText(e.expirationtype()), chainText(e.settlementdatetype()),
             chainText(e.optioncategory()));
}

QString QVUsOptionChainModel::expiryCaption(const ExpireDateVO& e, qint64 leftDays)
{
    const QString date = chainText(e.expiredate()).replace(u'-', u'/');
    QString marker;
    // The markers are superscript capitals: W for 2, an O with a tilde drawn over it for 4, and
    // EOM for 19. A type that is no number converts to 0 and gets none.
    switch (chainText(e.expirationtype()).toInt()) {
    case 2: marker = QString(QChar(0x1D42)); break;
    case 4: marker = QString(QChar(0x1D3C)) + QChar(0x0334); break;
    case 19: marker = QString(QChar(0x1D31)) + QChar(0x1D3C) + QChar(0x1D39); break;
    default: break;
    }
    const QString category = chainText(e.optioncategory());
    QString suffix;
    // For categories 1 and 2 the special symbol takes the suffix place, even when settlement is
    // "Y". Otherwise "Y" adds AM, so type 2 with five days left reads date, W, (5天), AM.
    if (category == u"1" || category == u"2")
        suffix = chainText(e.specialsymbol());
    else if (e.settlementdatetype() == "Y")
        suffix = QStringLiteral("AM");
    if (leftDays >= 1)
        return QStringLiteral("%1%2(%3%4)%5").arg(date, marker).arg(leftDays).arg(QVLocalizedString("天"), suffix);
    return date + marker + suffix;
}

// An expiry stays valid through its own day in New York, wherever the user is. Text that is no
// date counts as expired, which makes the callers ask for a new list.
bool QVUsOptionChainModel::isExpired(const QString& expireDate, const QDateTime& now)
{
    QString text = expireDate.trimmed();
    text.replace(u'/', u'-');
    const QDate date = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return true;
    const QDate today = now.toTimeZone(QTimeZone("America/New_York")).date();
    return date < today;
}

// Looks at the first entry alone, which relies on the list starting with the nearest expiry.
bool QVUsOptionChainModel::firstExpiryExpired() const
{
    return !m_expireDateArr.isEmpty() && isExpired(m_expireDateArr.first()->expireDate, now());
}

bool QVUsOptionChainModel::sectionHasSelectedPrice(const QVOptionDateModel& date)
{
    if (!date.dataArray)
        return false;
    // Goes through all strikes, not the visible window, so a leg hidden by the current filter
    // still marks its expiry.
    for (const auto& row : *date.dataArray)
        if (row->callModel()->priceType != 0 || row->putModel()->priceType != 0)
            return true;
    return false;
}

void QVUsOptionChainModel::selectLeg(const std::shared_ptr<QVOptionsModel>& leg)
{
    // Set directly and not through setSelectOption, so a selection made by the chain itself does
    // not end a hold on a contract.
    m_selectOption = leg;
    if (m_delegate)
        m_delegate->optionTableVcSelectChangeWithOptionStock(leg);
}

// Searches the rows being shown, so a held contract outside the strike window is not found; the
// hold remains and a wider window can bring it back. The section only tells the view where the row
// is.
bool QVUsOptionChainModel::selectHeldIn(const std::shared_ptr<QVOptionDateModel>& date, qint64 section)
{
    if (m_heldCode.isEmpty() || !date)
        return false;
    for (qsizetype r = 0; r < date->showArray.size(); ++r) {
        const auto& row = date->showArray.at(r);
        // Only a side the chain shows: calls only (1), puts only (2) or both.
        for (const bool put : {false, true}) {
            if ((put && m_callOrPutType == 1) || (!put && m_callOrPutType == 2))
                continue;
            const std::shared_ptr<QVOptionsModel> leg = put ? row->putModel() : row->callModel();
            if (legCodeOf(leg) != m_heldCode)
                continue;
            selectLeg(leg);
            if (m_view.selectContractRow)
                m_view.selectContractRow(section, r, put);
            return true;
        }
    }
    return false;
}

void QVUsOptionChainModel::selectOptionWithDateModel(const std::shared_ptr<QVOptionDateModel>& date)
{
    if (!date)
        return;
    if (selectHeldIn(date, m_listType == 1 ? m_expireDateArr.indexOf(date) : 0))
        return;
    const qint64 s = separateIndex(date->showArray, m_lastPrice);
    // An index outside the rows, which includes every index for an empty window, leaves the
    // current selection as it was.
    if (s < 0 || s >= date->showArray.size())
        return;
    selectLeg(selectedLegOf(*date->showArray.at(s), conditions()));
    if (m_listType == 0 && m_view.selectRow)
        m_view.selectRow(s, true);
}

void QVUsOptionChainModel::handleDefaultSelect()
{
    // A held contract goes before an existing selection, and that before the default row. New
    // strikes come with new leg objects, so selecting again moves the selection to the current
    // one.
    if (!m_heldCode.isEmpty()) {
        if (m_listType == 1) {
            for (qsizetype i = 0; i < m_expireDateArr.size(); ++i)
                if (selectHeldIn(m_expireDateArr.at(i), i))
                    return;
        } else if (selectHeldIn(m_selDateModel, 0)) {
            return;
        }
    }
    if (m_selectOption)
        return;
    const std::shared_ptr<QVOptionDateModel> date =
        m_listType == 1 ? (m_expireDateArr.isEmpty() ? nullptr : m_expireDateArr.first()) : m_selDateModel;
    if (!date)
        return;
    const auto row = defaultSelectRow(date->showArray, conditions());
    if (!row)
        return;
    selectLeg(selectedLegOf(*date->showArray.at(*row), conditions()));
    if (m_listType == 0 && m_view.selectRow)
        m_view.selectRow(*row, false);
}

// dataArray is left alone, so widening a filter needs no request. Code that handles an answer
// passes false: a detail answer that asked for details again would keep requests going without
// end.
void QVUsOptionChainModel::conditionsChange(bool refresh)
{
    const Conditions c = conditions();
    for (const auto& date : m_expireDateArr)
        date->showArray = date->dataArray ? strikeWindow(*date->dataArray, c) : Rows{};
    reloadView();
    if (refresh)
        refreshVisibleDetailData();
}

// ---- answers ----

void QVUsOptionChainModel::strategyReqDidRecvOptionList(QVStrategyReqHandler*, const UsOptionChainBaseFrameVOV2& data,
                                                        bool isReqExpire)
{
    // An answer without strikes, or whose first call has no name, is dropped before anything
    // stored is touched.
    if (data.baselinelist_size() == 0 || data.baselinelist(0).call().securityname().empty())
        return;
    m_lastPrice = chainText(data.underlyingprice());
    if (!isReqExpire) {
        handleOptionsDataWithData(data);
        if (m_selDateModel && expiryKey(data.currentexpiredate()) == expiryKey(m_selDateModel->expireDateVo)
            && m_listType == 0) {
            // New strikes of the selected expiry let the next detail answer pick the row once
            // more, when its values are in.
            m_hadReqDetail = false;
            selectOptionWithDateModel(m_selDateModel);
        }
        // The table is reloaded before details are asked for, because the codes to request come
        // from the rows it shows.
        reloadView();
        handleDefaultSelect();
        refreshVisibleDetailData();
        return;
    }
    QList<std::shared_ptr<QVOptionDateModel>> list;
    QStringList titles;
    QString selectedKey = m_selDateModel ? expiryKey(m_selDateModel->expireDateVo) : QString();
    for (int i = 0; i < data.expiredatelist_size(); ++i) {
        auto date = std::make_shared<QVOptionDateModel>();
        date->expireDateVo = data.expiredatelist(i);
        date->expireDate = chainText(date->expireDateVo.expiredate());
        // A day list shorter than the expiry list leaves 0, and the caption then has no day count.
        date->leftDays = i < data.remaindayslist_size() ? data.remaindayslist(i) : 0;
        date->title = expiryCaption(date->expireDateVo, date->leftDays);
        const QString key = expiryKey(date->expireDateVo);
        // The same expiry asked again keeps the strikes already loaded, the rows they show and
        // its open state, so choosing it again finds its money row at once.
        if (const auto old = m_dateDictM.value(key)) {
            date->dataArray = old->dataArray;
            date->showArray = old->dataArray ? strikeWindow(*old->dataArray, conditions()) : Rows{};
            date->expand = old->expand;
            date->priceHadSelect = old->priceHadSelect;
            // The selection has to move to the new object, since later strikes are stored in the
            // one m_dateDictM holds.
            if (key == selectedKey)
                m_selDateModel = date;
        }
        m_dateDictM.insert(key, date);
        list << date;
        titles << date->title;
    }
    m_expireDateArr = list;
    m_hasExpiryList = true;
    if (m_view.setTagTitles)
        m_view.setTagTitles(titles);
    if (m_expireDateArr.isEmpty())
        return;
    // An external date goes before the held and saved ones. It is not cleared here, so it applies
    // again when the list is refreshed.
    if (!m_externalDateStr.isEmpty()) {
        if (m_listType == 0)
            for (qsizetype i = 0; i < m_expireDateArr.size(); ++i)
                if (m_expireDateArr[i]->expireDate == m_externalDateStr) {
                    if (m_view.selectTag)
                        m_view.selectTag(i);
                    selectExpireDateAtIndex(i);
                    break;
                }
    } else {
        handleSaveExpireDate();
    }
    // An expiry answer also carries strikes for one expiry. They can be stored only now, because
    // the expiry is looked up in m_dateDictM, which the loop above has filled.
    handleOptionsDataWithData(data);
    conditionsChange(false);
    handleDefaultSelect();
}

void QVUsOptionChainModel::handleOptionsDataWithData(const UsOptionChainBaseFrameVOV2& data)
{
    if (data.baselinelist_size() == 0)
        return;
    const QString expiry = chainText(data.currentexpiredate().expiredate());
    Rows rows;
    for (const UsOptionBaseLineVO& line : data.baselinelist()) {
        // For source 3 a side with its corporate action flag set is left out. A row disappears
        // only if both sides are; with one dropped it stays and that leg gets no stock here.
        const bool dropCall = m_source == 3 && chainFlagIsTrue(chainText(line.call().corporateactionflag()));
        const bool dropPut = m_source == 3 && chainFlagIsTrue(chainText(line.put().corporateactionflag()));
        if (dropCall && dropPut)
            continue;
        auto row = std::make_shared<QVOptionsTModel>();
        row->strikePrice = chainText(line.call().strikeprice());
        for (const bool call : {true, false}) {
            if (call ? dropCall : dropPut)
                continue;
            const UsOptionBaseVO& side = call ? line.call() : line.put();
            const QString code = chainText(side.securitycode());
            const std::shared_ptr<QVOptionsModel>& leg = call ? row->callModel() : row->putModel();
            auto stock = QVDataCenter::shareInstance().getStockWithStockCode(code, chainText(side.datatype()));
            if (!stock)
                stock = std::make_shared<QVStockModel>();
            stock->setIsCall(call);
            stock->modelSetWithJSON(chainJsonOf(side));
            // The name from the message fills in only where the JSON left the stock without one.
            if (stock->name().isEmpty())
                stock->setName(chainText(side.securityname()));
            stock->setExpireDate(expiry);
            leg->stockModel = stock;
            // This index is how a detail answer finds the leg. A later leg with the same code
            // replaces the earlier entry, so quotes reach the newest rows.
            if (!code.isEmpty())
                m_dataMap.insert(code, leg);
            else
                stock->setSecurityCode(QString());
        }
        rows << row;
    }
    const auto date = m_dateDictM.value(expiryKey(data.currentexpiredate()));
    // Strikes of an expiry that is not in the list have no place to go and are not kept as rows.
    if (!date)
        return;
    date->dataArray = rows;
    date->showArray = strikeWindow(rows, conditions());
}

void QVUsOptionChainModel::strategyReqDidRecvOptionDetail(QVStrategyReqHandler*, const QList<UsOptionVO>& list)
{
    if (list.isEmpty())
        return;
    for (const UsOptionVO& vo : list) {
        const auto leg = m_dataMap.value(chainText(vo.securitycode()));
        if (!leg || !leg->stockModel)
            continue;
        // The rows hold this same leg, so writing to its stock is enough for them to show the new
        // values; codes without a leg were skipped above.
        leg->stockModel->modelSetWithJSON(chainJsonOf(vo));
    }
    conditionsChange(false);
    // Done for the first detail answer after new strikes only; repeating it at each refresh would
    // pull the selection away from a row the user has chosen.
    if (m_listType == 0 && !m_hadReqDetail)
        selectOptionWithDateModel(m_selDateModel);
    m_hadReqDetail = true;
}

bool QVUsOptionChainModel::chartDataHandlerDidRecvStockDetail(ChartVIewDataRequestHandel*, const HqBasicDataVo& quote)
{
    // A quote for another security, for instance one that arrives after the underlying was
    // changed, is refused with false and changes nothing.
    if (!m_selectItem || chainText(quote.securitycode()) != m_selectItem->securityCode())
        return false;
    const QString price = chainText(quote.lastprice());
    // Prices are compared as text, so "10" and "10.0" count as different; the cost is one extra
    // rebuild of the windows.
    if (price != m_lastPrice) {
        m_lastPrice = price;
        conditionsChange(false);
    }
    return true;
}
