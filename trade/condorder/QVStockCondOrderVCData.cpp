// The condition-order form's security and market data: opening for a new, modified or copied
// order, the code search and recent codes, the quote and its pushes, the holdings, the US
// extended-hours check, the futures contract, and the hand-over to the submission pipeline.
#include "trade/condorder/QVStockCondOrderVC.h"
#include "trade/model/accounts/QVAccountsListModel.h"

#include "trade/condorder/QVGridCondOrderVC.h"
#include "core/base/QVNotificationCenter.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/model/condorder/GridCondSubmission.h"

#include "models/chart/KLineCommon.h"
#include "core/base/QVLocalized.h"
#include "data/security/SecurityDisplayName.h"
#include "core/common/CommonTools.h"
#include "core/common/TextNumber.h"
#include "core/config/QVClientConfig.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/search/SearchDataHandle.h"
#include "data/session/UserModel.h"
#include "data/storage/DataTypeFilter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "net/trade/QVTradeServices.h"
#include "proto/cond_order.pb.h"
#include "proto/basic_data.pb.h"
#include "proto/futures_trade.pb.h"
#include "proto/push.pb.h"
#include "proto/stock_order.pb.h"
#include "trade/confirm/QVDealDeteWindow.h"
#include "trade/gates/QVRiskDisclosureGate.h"
#include "models/trade/accounts/QVPositionModel.h"
#include "trade/model/condorder/CondOrderCodes.h"
#include "trade/model/condorder/CondOrderInputRules.h"
#include "trade/model/condorder/CondOrderPrefill.h"
#include "trade/model/orders/OrderRowRecords.h"
#include "trade/model/condorder/CondOrderSubmission.h"
#include "trade/model/condorder/CondOrderWarnings.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/quantity/QVMaxCanBuySellView.h"
#include "net/trade/UserTradeModel.h"
#include "trade/rules/QVDealCommonUI.h"
#include "trade/ticket/QVTicketServices.h"
#include "core/diagnostics/QVZHelper.h"
#include "ui/controls/QVTipsButton.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>

namespace {

// Subscribing and unsubscribing both build their notification names here. A name made any other
// way in one of the two would leave an observer registered after the security is dropped.
QString condPushName(int type)
{
    return QVSocketNotifyCenter::nameWithType(KSocketHqPbPushNotifyNamPrefix, type);
}

// The push topic takes a list of securities, each a pair of code and data type, so a single
// security is still wrapped twice. The cancel request passes the same shape as the subscribe
// request, built from the same stored item.
QVariant condTopicParameters(const QVStockItem& s)
{
    return QVariantList{QVariant(QVariantList{s.securityCode(), s.dataType()})};
}

// Picks the exchange filter for the holdings query: market 2 gives "P", market 1 gives "v,t", and
// any other value falls through to "K". Futures do not come this way, because loginTradeReqDate
// asks for their positions with a separate request.
QString exchangeOfTrade(int tradeType)
{
    return tradeType == 2 ? QStringLiteral("P") : tradeType == 1 ? QStringLiteral("v,t") : QStringLiteral("K");
}

// Turns a search row into the form's own security value. Market type and stock type are set
// explicitly after the copy, since the choices made later (futures or not, tracked market, main
// code) rest on those two.
QVStockItem itemOfModel(const QVStockModel& m)
{
    QVStockItem s = QVStockItem::itemWithItem(m);
    s.setMarketType(m.marketType());
    s.setStockType(m.stockType());
    return s;
}

} // namespace

bool QVStockCondOrderVC::isUsFuturesMainCode(const QVStockItem& s)
{
    // Hong Kong futures (their types start at 1000) are contracts of their own, main codes
    // included: only the main codes of the other markets stand for a current contract.
    if (CommonTools::isHKFuturesType(int(s.stockType())))
        return false;
    // The displayed code is preferred and the security code stands in when there is none. The
    // suffix test takes all capitals or all small letters, so a code ending in "MAIN" or "main"
    // matches and one ending in "Main" does not.
    const QString shown = s.codeShowed().isEmpty() ? s.securityCode() : s.codeShowed();
    return shown.endsWith(QLatin1String("MAIN")) || shown.endsWith(QLatin1String("main")) || s.stockType() == 1000;
}

// Futures are traded through an account of their own, so the login asked about depends on the
// form's current market. Call it after the market is set: the same user can be logged in for
// stocks and not for futures.
bool QVStockCondOrderVC::loggedIn() const
{
    const UserModel& u = UserModel::currentUser();
    return m_form->isFutures() ? u.hasLoginStockSpAccount() : u.hasLoginStockAccount();
}

// ---------------------------------------------------------------- opening

void QVStockCondOrderVC::refashScreenDate(const std::optional<QVStockItem>& stock, qint64 tradeType)
{
    // Traces of a stored order go before anything is requested. The quote handler fills the price
    // of a new order only while palceOrderType is 0 and condOrderModel is empty, so a record left
    // here would keep the next security from getting its price and its maximum query.
    m_recordHidesSession = false;
    m_form->condOrderModel.reset();
    m_form->isFillData = false;
    m_form->palceOrderType = 0;
    // An index (or a contract that cannot be traded) opens the form without a security.
    const bool tradable =
        stock && !stock->securityCode().isEmpty() && CommonTools::isSupportTrade(int(stock->stockType()));
    // Opening again with the same tradable security keeps its push subscription. With another
    // security, or none, the subscription is cancelled first, while the old item is still known,
    // and then the item and the values that belong to it are cleared.
    if (!tradable || stock->securityCode() != m_form->stockItem.securityCode()) {
        reqUnorderStock();
        m_form->stockItem = QVStockItem();
        m_costPrice.clear();
        m_form->currentAmount.clear();
        // The contract's margin and night session go with it; the next security's answer brings
        // its own.
        m_form->initialMargin.clear();
        m_form->isSupportT1 = false;
    }
    reSetUI(tradeType);
    // m_settingFields is held true around writes that the code makes to the input fields, as
    // opposed to typing by the user. Keep the pair tight: a return between the two lines would
    // leave the flag up.
    m_settingFields = true;
    m_codeField->setStringValue(QString());
    m_codeName->setText(QVLocalizedString("股票名称"));
    m_settingFields = false;
    // The security is taken after reSetUI, because takeSecurity reads the market to decide between
    // the futures, US and other requests. It also comes after the code field was emptied, as it
    // writes the new code there.
    if (tradable)
        takeSecurity(*stock);
    m_codeField->becomeFirstResponder();
}

// Fills the form from a stored record in a fixed order: reset for the market, set the security,
// load the calendar, apply the record, build the rows from the form, show the values, then send
// the requests. The answers come back through the same callbacks as for a new order, which look at
// palceOrderType to avoid overwriting what the record set.
void QVStockCondOrderVC::changeCondOrder(const std::optional<QVStockItem>& stock, const QVariantMap& baseData,
                                         qint64 tradeType)
{
    const QVariant recordValue = baseData.value(QStringLiteral("CondOrder"));
    // Base data without a usable record is no modification or copy, so the form opens as a new
    // order with whatever security was given.
    if (!recordValue.canConvert<CondOrder>()) {
        refashScreenDate(stock, tradeType);
        return;
    }
    const CondOrder record = recordValue.value<CondOrder>();
    // Mode 1 is a modification and any other mode is treated as a copy. The value is taken here,
    // before later steps and answers can change palceOrderType.
    const bool copy = m_form->palceOrderType != 1;
    reSetUI(tradeType);
    if (stock && !stock->securityCode().isEmpty()) {
        m_form->stockItem = *stock;
        m_time->stockItem = *stock;
    }
    // The calendar must be loaded before the record is applied, since the prefill works on the
    // time rules and is told whether the session choice applies to this security.
    followGreyMarket();
    const CondOrderPrefill::View view = CondOrderPrefill::apply(record, *m_form, *m_time, copy, sessionApplies());
    // The rows are derived from the form, so they are rebuilt once the record is in it. The
    // tracking title and text that the prefill returned are laid over the result afterwards; done
    // earlier, rowsOf would replace the title.
    m_rows = CondOrderLayout::rowsOf(*m_form);
    configureValueFields();
    m_customTag = CondOrderLayout::customTicked(*m_form);
    if (!view.trackTit.isEmpty())
        m_rows.trackTitText = view.trackTit;
    if (!view.trackTxt.isEmpty())
        m_trackTxt->setText(view.trackTxt);
    else if (m_form->orderType == 5)
        m_trackTxt->setText(m_form->trackTxt.isEmpty() ? QStringLiteral("--") : m_form->trackTxt);
    m_typeField->setStringValue(CondOrderLayout::typeName(m_form->orderType));
    // The grid form keeps its own fields, so it receives the same record and the same mode in a
    // copy of the base data. It is created here if this is the first grid order.
    if (m_form->orderType == 6) {
        QVariantMap gridData = baseData;
        gridData.insert(QStringLiteral("CondOrder"), QVariant::fromValue(record));
        gridData.insert(QStringLiteral("palceOrderType"), m_form->palceOrderType);
        gridCondOrderVC()->changeCondOrder(m_form->stockItem, gridData, m_form->tradeType);
    }
    // A modification may not change the security or the condition type, so both fields are locked.
    // A copy leaves them open.
    const bool modifying = m_form->palceOrderType == 1;
    m_codeField->setEnabled(!modifying);
    m_typeField->setEnabled(!modifying);
    showFormInFields();
    // The record's session permission decides the session row (a copied grey-market order and
    // an unknown permission hide it); futures keep their night-session rule.
    const QString flag = QString::fromStdString(record.entrustflag());
    // Traced by flag: "0" and "4" never hide the row, "2" hides it for a copy but not for a
    // modification, and any other value hides it. None of this applies to futures, to a security
    // without a session choice, or when the prefill says the row is shown.
    m_recordHidesSession = !m_form->isFutures() && sessionApplies() && !view.sessionRowShown
                           && ((flag == u"2" && copy) || (flag != u"0" && flag != u"2" && flag != u"4"));
    // The fields open as the type needs now that the security is in (the quantity above all,
    // which takes the focus); the reference field keeps the record's text.
    {
        // Both the visible text and the form's own text are saved, because they are separate
        // values and opening the fields can change either. They are put back for type 2 alone.
        const QString reference = m_costField->stringValue();
        const QString referenceText = m_form->costPriText;
        setInputFieldEnabled();
        if (m_form->orderType == 2) {
            m_settingFields = true;
            m_costField->setStringValue(reference);
            m_form->costPriText = referenceText;
            m_settingFields = false;
        }
    }
    m_entrNumField->becomeFirstResponder();
    applyFace(m_form->isBuy);
    setGreyOrderCondAndAfbfCond();
    applyShortRow();
    reloadTipsInfo();
    layoutRows();
    // The requests start only now, when the form holds the record. Their answers write prices,
    // holdings and permissions into the same form.
    if (!m_form->stockItem.securityCode().isEmpty()) {
        // The holdings request also asks for a futures contract's product information.
        m_spInfoFor.clear();
        // This sends the quote request and, for the types that need a position, the holdings
        // request. Clearing m_spInfoFor just before makes the product information count as not yet
        // arrived, so it is asked for again even if the contract is the same as last time.
        reqBaseDate(m_form->stockItem);
        // The holding of the stored order's security: what may be sold, and whether it is short.
        reqBiggestSellOrBuy();
        m_dataReq->reqForQueryCondOrderSecurity(&m_form->stockItem);
        if (m_form->tradeType == 2) {
            // The record's permission stands while the support check runs; the check's answer
            // decides whether "允许" is shown and sent.
            const bool allow = m_form->allowGreyAfbf;
            reqCurrentStockCodeAllowAfBf();
            m_form->allowGreyAfbf = allow;
            setGreyOrderCondAndAfbfCond();
        }
        if (m_form->isFutures())
            m_dataReq->reqSpCondOrderDealDateWithStockItem(&m_form->stockItem, m_form->tradeType);
    }
    // An associated order watches its tracked security: its price (and a contract's base data)
    // is asked for, and the trigger field takes its market.
    if (m_form->orderType == 5 && !m_form->assCondStockItem.securityCode().isEmpty()) {
        const QVStockItem tracked = m_form->assCondStockItem;
        // The trigger field takes the tracked security's market, which can differ from the
        // order's. Futures count as 3 whatever their market type; otherwise market types 2 and 1
        // map to themselves and the rest to 0.
        const int market = CommonTools::isFuturesType(int(tracked.stockType())) ? 3
                           : tracked.marketType() == 2                          ? 2
                           : tracked.marketType() == 1                          ? 1
                                                                                : 0;
        m_proPriField->setTradeType(market);
        m_proPriField->setDataType(tracked.dataType());
        // The flag must be up before the price is requested. It tells the quote handler that the
        // next matching answer belongs to the tracked security and must not touch the order's
        // prices.
        m_isAssCond = true;
        if (market == 3)
            requestSpStockBaseData(tracked);
        m_dataReq->requestStockPrice(&tracked, false);
        ++m_quoteRequests;
    }
}

// Makes a security the form's own, and is the common end of a search choice, a translated main
// code and opening with a security. It drops what belonged to the former security, sets the
// defaults, then asks for quote, holdings, associated codes and the checks of the market. Values
// such as the lot size and cost stay empty until those answers arrive.
void QVStockCondOrderVC::takeSecurity(const QVStockItem& stock)
{
    CondOrderForm& f = *m_form;
    // The old subscription is cancelled while the form still names the old security. For the same
    // code it is kept, so choosing a security again does not interrupt its pushes.
    if (!f.stockItem.securityCode().isEmpty() && f.stockItem.securityCode() != stock.securityCode())
        reqUnorderStock();
    f.stockItem = stock;
    // The main code is remembered only when this contract is the one that the last translation
    // produced. A contract month chosen directly gets an empty main code, so a position held on
    // the main code is not counted as its own.
    f.mainCode = f.isFutures() && !stock.securityCode().isEmpty() && stock.securityCode() == m_mainOfContract.first
        ? m_mainOfContract.second
        : QString();
    m_time->stockItem = stock;
    f.lotSize = 0;
    // The grid form is reset after the item is stored, because resetGridForm passes the stored
    // item on to it.
    if (f.orderType == 6)
        resetGridForm();
    m_costPrice.clear();
    f.currentAmount.clear();
    m_settingFields = true;
    // The field shows the display code where there is one, while the form keeps the full item.
    // Requests go out with the item's security code and not with the text seen here.
    m_codeField->setStringValue(stock.codeShowed().isEmpty() ? stock.securityCode() : stock.codeShowed());
    m_codeName->setText(shownName(stock));
    m_settingFields = false;
    f.isHKFuturesDeal = f.isFutures() && CommonTools::isHKFuturesType(int(stock.stockType()));
    followGreyMarket();
    // The session switch starts from the new security's own default, not the choice made for the
    // one before (a contract's comes with its night-session flag, a US security's with its check).
    if (!f.isFutures())
        CondOrderLayout::allowClicked(f, true, sessionApplies());
    CondOrderLayout::setPriceDefLockValue(f);
    configureValueFields();
    clearScreenDate();
    setInputFieldEnabled();
    hiddenGrayOrAfBfIcon();
    setGreyOrderCondAndAfbfCond();
    // The holdings request also asks for a futures contract's product information.
    m_spInfoFor.clear();
    reqBaseDate(stock);
    m_dataReq->reqForQueryCondOrderSecurity(&stock);
    if (f.tradeType == 2)
        reqCurrentStockCodeAllowAfBf();
    if (f.isFutures())
        m_dataReq->reqSpCondOrderDealDateWithStockItem(&stock, f.tradeType);
}

void QVStockCondOrderVC::followGreyMarket()
{
    // A Hong Kong grey-market security takes its dates from the grey market's calendar, marks its
    // first trigger date "(暗盘)" and holds its trigger times against the grey-market session.
    m_time->stockItem = m_form->stockItem;
    m_time->greyMarket = m_form->tradeType == 0 && sessionApplies();
    // The same answer serves both session rules: grey market for Hong Kong securities and extended
    // hours for US ones. The calendar is loaded last, after the item and the grey-market mark it
    // belongs to are in place.
    m_form->greyOrAfBf = sessionApplies();
    m_time->loadCalendar();
}

QString QVStockCondOrderVC::shownName(const QVStockItem& stock)
{
    if (stock.name().isEmpty())
        return QStringLiteral("--");
    return qv::securityDisplayName(stock.securityCode(), stock.exchangeType(), stock.name());
}

void QVStockCondOrderVC::refreshSpStockItem(const QVStockItem& stock)
{
    m_settingFields = true;
    m_codeField->setStringValue(stock.codeShowed().isEmpty() ? stock.securityCode() : stock.codeShowed());
    m_codeName->setText(shownName(stock));
    m_settingFields = false;
    // Only a new order adopts the security. In the other modes the code and name are shown, but
    // the form's item, its subscription and the record's values stay as they are.
    if (m_form->palceOrderType == 0)
        takeSecurity(stock);
}

// The answer to the main-code request made in chooseSearchRow. The contract and its main code are
// stored as a pair before the security is taken, since takeSecurity looks the contract up in that
// pair. The pending code is emptied in the same step, so a later answer cannot be tied to it. A
// null item leaves the form unchanged.
void QVStockCondOrderVC::usFuturesMainCodeTransCallBack(const QVStockItem* item)
{
    if (!item)
        return;
    m_mainOfContract = {item->securityCode(), std::exchange(m_pendingMainCode, QString())};
    refreshSpStockItem(*item);
}

// ---------------------------------------------------------------- search

void QVStockCondOrderVC::accordInputContentSearchCodeList(QVOrderTextFiledVC* field, bool isClick)
{
    // Serves both the code field of the order and the field of the tracked security, which have
    // separate recent lists and separate filters. A click shows the recent codes at once; typed
    // text starts an asynchronous search whose rows are shown when it answers.
    const bool entrust = field == m_codeField;
    const int tradeType = m_form->tradeType;
    // Each call takes a new number, also for a click or an empty text. A slower answer to earlier
    // typing then finds its number outdated and is dropped, instead of replacing the rows now on
    // show.
    const quint64 generation = ++m_searchGeneration;
    m_searchField = field;
    m_resultArr.clear();
    if (isClick) {
        // Recent codes are stored as plain codes and looked up again for their current data. A
        // code that the data centre no longer finds is left out of the list.
        const QStringList codes =
            QVPreferenceManager::getPreferenceValueByKey(CondOrderLayout::recentCodeKey(tradeType, entrust)).toStringList();
        for (const QString& code : codes)
            if (auto m = QVDataCenter::shareInstance().getStockWithStockCode(code))
                m_resultArr.append(m);
        popSearchWindow(field);
        return;
    }
    const QString text = field->stringValue().trimmed();
    if (text.isEmpty()) {
        popSearchWindow(field);
        return;
    }
    qint64 market = -1;
    QList<qint64> types;
    std::optional<qv::DataTypeFilter> filter;
    bool dropFutures = false;
    // The order's own security must belong to the form's market: futures are limited by a type
    // filter and the other markets by their number. The tracked security may come from a wider
    // set, so markets 0 and 1 share one filter and market 2 has its own type range.
    if (entrust) {
        if (tradeType == 3)
            filter = qv::DataTypeFilter::futuresSupportedTrade();
        else
            market = tradeType;
        dropFutures = tradeType == 0;
    } else if (tradeType == 0 || tradeType == 1) {
        filter = qv::DataTypeFilter::condOrderSecurities();
    } else if (tradeType == 2) {
        market = 2;
        filter = qv::DataTypeFilter().between(QStringLiteral("20000"), QStringLiteral("20002")).equals(QStringLiteral("20009"));
    }
    QPointer<QVStockCondOrderVC> self(this);
    SearchDataHandle::searchStockAsync(
        text, market, types, false, filter, this,
        [self, generation, field, dropFutures, tradeType, entrust](std::optional<QVStockModel::ModelList> found) {
            // The form may have been destroyed while the search ran, so the guarded pointer is
            // tested before any member is read, the generation included.
            if (!self || generation != self->m_searchGeneration)
                return;
            QVStockModel::ModelList rows = found.value_or(QVStockModel::ModelList());
            // The service's filter is not relied on alone. Null rows are removed, and for the
            // order's own security so are futures in market 0 and, in market 3, contracts that
            // cannot be traded. A search without an answer becomes an empty list, and the pop-up
            // still opens.
            rows.removeIf([&](const std::shared_ptr<QVStockModel>& m) {
                if (!m)
                    return true;
                const int st = int(m->stockType());
                if (dropFutures && CommonTools::isFuturesType(st))
                    return true;
                if (entrust && tradeType == 3 && !CommonTools::isFuturesSupportedTrade(st))
                    return true;
                // The code field lists no index; the tracked security may be one (its filters
                // take the index types of each market).
                return entrust && CommonTools::isIndexType(st);
            });
            // At most 20 rows are kept. The cut comes after the filtering, so rows that were
            // thrown out do not use up places.
            if (rows.size() > 20)
                rows = rows.mid(0, 20);
            self->m_resultArr = rows;
            self->popSearchWindow(field);
        });
}

// Creates the search view and its window on first use and keeps both. Each call then fills them
// again from m_resultArr and places them under the field, so the rows must be stored before this
// is called.
void QVStockCondOrderVC::popSearchWindow(QVOrderTextFiledVC* field)
{
    if (!field)
        return;
    if (!m_searchVC) {
        m_searchVC = new QVSearchVC();
        m_searchVC->setSearchDelegate(this);
    }
    const QRect r(field->mapToGlobal(QPoint(0, 0)), field->size());
    if (!m_popWindow) {
        m_popWindow = new QVPopWindow(QRect(0, 0, r.width(), r.height() * 4), window());
        m_popWindow->setPopDelegate(this);
        m_popWindow->setContentView(m_searchVC);
    }
    m_searchVC->setSupObject(field);
    m_searchVC->setNeedParam(field != m_codeField);
    m_searchVC->setTempDataArray(m_resultArr);
    // At least 180 wide and four field heights tall, otherwise 20 for each of up to eight rows
    // plus one more. With a field 24 high, 3 rows give max(96, 80) = 96, and 12 rows give max(96,
    // 180) = 180.
    m_popWindow->resize(std::max(180, r.width()), std::max(4 * r.height(), 20 * int(std::min<qsizetype>(8, m_resultArr.size()) + 1)));
    m_popWindow->setFrameTopLeftPoint(r.bottomLeft());
    if (isVisible())
        m_popWindow->popUpWindow();
}

// Acts on the row that was chosen and then closes the pop-up. A row outside the list takes no
// security but still closes the window and clears the rows. Which role the choice plays depends on
// the field that opened the search; if that is gone, the order's code field is assumed.
void QVStockCondOrderVC::chooseSearchRow(int row)
{
    // A shared pointer of its own keeps the chosen row alive. The list it came from is emptied
    // when the pop-up closes.
    std::shared_ptr<QVStockModel> chosen;
    if (row >= 0 && row < m_resultArr.size())
        chosen = m_resultArr.at(row);
    const bool entrust = m_searchField == m_codeField || !m_searchField;
    if (chosen) {
        const QVStockItem stock = itemOfModel(*chosen);
        if (entrust) {
            // A main code cannot be ordered directly, so its current contract is asked for first
            // and nothing is taken yet. The form changes when usFuturesMainCodeTransCallBack
            // brings the contract.
            if (m_form->isFutures() && isUsFuturesMainCode(stock)) {
                m_pendingMainCode = stock.securityCode();
                m_dataReq->reqForUsFuturesMainCodeWithStockItem(&stock);
            }
            else
                refreshSpStockItem(stock);
        } else {
            CondOrderForm& f = *m_form;
            m_settingFields = true;
            m_costField->setStringValue(stock.codeShowed().isEmpty() ? stock.securityCode() : stock.codeShowed());
            m_settingFields = false;
            // The field shows the display code, while the form keeps the security code as the
            // reference. The two texts can differ, so do not read one back from the other.
            f.costPriText = stock.securityCode();
            f.trackTxt = stock.name().isEmpty() ? QStringLiteral("--") : stock.name();
            m_trackTxt->setText(f.trackTxt);
            // The old trigger price belonged to the security tracked before, so both the field and
            // the form's copy of it are emptied.
            m_proPriField->setStringValue(QString());
            f.proPriText.clear();
            const int market = CommonTools::isFuturesType(int(stock.stockType())) ? 3
                               : stock.marketType() == 2                        ? 2
                               : stock.marketType() == 1                        ? 1
                                                                                : 0;
            m_proPriField->setTradeType(market);
            m_proPriField->setDataType(stock.dataType());
            m_isAssCond = true;
            f.assCondStockItem = stock;
            if (market == 3)
                requestSpStockBaseData(stock);
            m_dataReq->requestStockPrice(&stock, false);
            ++m_quoteRequests;
        }
        // What is remembered is the row as chosen. After a main code this is the main code itself
        // and not the contract it was translated to, so choosing it again later asks for the
        // contract current at that time.
        saveSearchCode(stock, entrust);
    }
    m_searchIndex = -1;
    if (m_popWindow)
        m_popWindow->popDownWindow();
    m_resultArr.clear();
}

void QVStockCondOrderVC::searchViewPopViewSelectedRowCell(QVSearchVC*, int row)
{
    chooseSearchRow(row);
}

void QVStockCondOrderVC::qvPopWindowWillClosed(QVPopWindow* window)
{
    if (window == m_popWindow)
        m_resultArr.clear();
}

void QVStockCondOrderVC::saveSearchCode(const QVStockItem& stock, bool entrustCode)
{
    if (stock.securityCode().isEmpty())
        return;
    // The key depends on the market and on the field's role, so recent codes of the order's
    // security and of the tracked one do not mix. The list is read, extended and written back in
    // one step.
    const QString key = CondOrderLayout::recentCodeKey(m_form->tradeType, entrustCode);
    QVPreferenceManager::setPreferenceValue(
        CondOrderLayout::pushRecentCode(QVPreferenceManager::getPreferenceValueByKey(key), stock.securityCode()), key);
}

void QVStockCondOrderVC::hqQueryCondOrderSecurityInfo(const QList<const HqCondSecurityVO*>& list)
{
    // Each answer replaces the whole list, so codes from the former security do not remain.
    m_associated.clear();
    for (const HqCondSecurityVO* vo : list)
        if (vo)
            m_associated << QString::fromStdString(vo->securitycode());
}

// ---------------------------------------------------------------- quote

void QVStockCondOrderVC::reqBaseDate(const QVStockItem& stock)
{
    // The multiplier is unknown until the quote arrives, and the quote sets it only for markets
    // other than futures. Zeroing it first keeps an option's multiplier from being applied to the
    // next security.
    m_form->contractValue = 0;
    if (!stock.securityCode().isEmpty()) {
        m_dataReq->requestStockPrice(&stock, false);
        ++m_quoteRequests;
    }
    loginTradeReqDate(stock);
}

// Receives the quotes of the order's security and of the tracked one. After storing the prices it
// passes them to the grid form, moves the push subscription to the current security, and then
// follows one of three paths: answer a waiting submission, fill in a new order's price, or turn a
// copy into a new order.
void QVStockCondOrderVC::reqStockHqBaseInfoCallBack(const QVStockModel* model)
{
    if (!model)
        return;
    CondOrderForm& f = *m_form;
    const QString shown = model->codeShowed();
    // The tracked security's quote changes nothing of the order's prices.
    if (f.orderType == 5 && m_isAssCond
        && (shown == f.assCondStockItem.codeShowed() || model->securityCode() == f.assCondStockItem.securityCode())) {
        // The mark is used up by one answer. If the order's security and the tracked one are the
        // same, the next quote with that code is handled as the order's own.
        m_isAssCond = false;
        f.assCondLastPrice = model->lastPrice();
        f.assSpreadCode = model->spreadCode();
        return;
    }
    // Quotes are asked for again whenever the security changes, so an answer for the former one
    // may still come in. It is dropped here before it can set prices or the lot size.
    if (model->securityCode() != f.stockItem.securityCode())
        return;
    m_kLineModel = std::make_shared<QVStockModel>(*model);
    m_askPrice = model->askPrice();
    m_bidPrice = model->bidPrice();
    f.lastPrice = model->lastPrice();
    m_openPrice = model->openPrice();
    m_yClose = model->preClosePrice();
    f.spreadCode = model->spreadCode();
    if (!model->tickSize().isEmpty())
        f.tickSize = model->tickSize();
    const bool usOption = CondOrderCodes::isUSOption(f.stockItem);
    if (!f.isFutures()) {
        // For a US option quoted with a lot of 1, the lot size is 1 and the multiplier 100; quoted
        // with 10, the lot size is still 1 and the multiplier 10. Other securities take the quoted
        // lot as it is and a multiplier of 0.
        const qint64 lot = qv::textLongLongValue(model->lotSize());
        f.lotSize = usOption ? 1 : lot;
        // A US option's multiplier: 100 shares a contract unless the quote names a larger lot (its
        // lot of 1 is the trading unit, one contract).
        f.contractValue = usOption ? (lot > 1 ? lot : 100) : 0;
    }
    if (f.orderType == 6 && m_gridVC) {
        m_gridVC->setStockItem(f.stockItem);
        m_gridVC->requsetBaseInfo(*model);
    }
    // The outdated subscription has to go first. The next test subscribes only when nothing is
    // subscribed, so in the opposite order the new security would get no pushes until another
    // quote arrived.
    if (m_orderedItem && m_orderedItem->securityCode() != f.stockItem.securityCode())
        reqUnorderStock();
    if (!m_orderedItem && KLineCommon::supportHQPush(f.stockItem, QVClientConfig::shareClientConfig().befAfterMarketType()))
        reqOrderStockInfo(f.stockItem);
    // The submission is waiting for a fresh price, requested by lastPriceForSubmission. The flag
    // is lowered before the pipeline is called, so that a request it makes in turn is not
    // cancelled by this one.
    if (m_waitingLastPrice) {
        m_waitingLastPrice = false;
        const bool held = m_holdArray.isEmpty() ? false : true;
        // Types 2 and 3 need a holding to act on. Without one the user is told and the pipeline
        // receives an empty price; in the other cases it gets the price just stored.
        if ((f.orderType == 2 || f.orderType == 3)
            && (!held || qv::textDoubleValue(f.currentAmount) == 0) && !QVDealCommon::judgeCurrentStockIsPositionCode(&f.stockItem)) {
            if (const auto& tip = qv::TradeServices::current().alertTipMessage)
                tip(QVLocalizedString("请选择持仓股票进行止盈止损条件委托."));
            m_submit->lastPriceArrived(QString());
            return;
        }
        m_submit->lastPriceArrived(f.lastPrice);
    } else if (f.palceOrderType == 0 && !f.condOrderModel) {
        // Where the price type has a text of its own, the field shows that text and the form's
        // price is left alone. Where it has none, the last price goes into the field and the form
        // together. Type 2 skips this step, but its maximum is queried all the same.
        const QString title = CondOrderLayout::entrustPriceText(f);
        if (f.orderType != 2) {
            m_settingFields = true;
            m_entrPri1Field->setStringValue(title.isEmpty() ? f.lastPrice : title);
            m_settingFields = false;
            if (title.isEmpty())
                f.entrPri1Text = f.lastPrice;
        }
        reqBiggestSellOrBuy();
    } else if (f.palceOrderType == 2 && !f.isFutures()) {
        // A copy turns into a new order with its first quote.
        f.palceOrderType = 0;
        m_time->palceOrderType = 0;
    }
    m_orderAmount->setText(orderAmountText());
}

void QVStockCondOrderVC::reqOrderStockInfo(const QVStockItem& stock)
{
    // The subscribed item is stored apart from the form's security. The form may already have
    // moved on when the subscription is cancelled, and the cancel request needs the old code and
    // data type.
    m_orderedItem = QVStockItem::itemWithCode(stock.securityCode(), stock.name(), stock.dataType());
    if (stock.securityCode().isEmpty() || stock.dataType().isEmpty())
        return;
    const bool us = stock.marketType() == 2 || m_form->tradeType == 2;
    const qint64 session = QVClientConfig::shareClientConfig().befAfterMarketType();
    // Topic and notification name must change together: "23" is received under 33 and "11" under
    // 0. The pair for US securities depends on the session preference at the time of subscribing,
    // which is why cancelling covers both.
    const QString topic = us && session != 1 ? QStringLiteral("23") : QStringLiteral("11");
    const int notify = us && session != 1 ? 33 : 0;
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    center.addObserver(this, [this](const QVNotification& n) { dealPushCallback(n); }, condPushName(notify));
    if (KLineCommon::isGreyMarketStock(stock.securityCode()))
        center.addObserver(this, [this](const QVNotification& n) { dealPushCallback(n); }, condPushName(20));
    QVSocketManager::shareSocketManager().subscribePbPushWithSocketType(0, topic, condTopicParameters(*m_orderedItem),
                                                                        CommonTools::generalRequestID(this), this);
}

// Safe to call without a subscription, where it does nothing. It removes the observers of 0, 20
// and 33 and cancels both topics, since the preference that chose between them may have changed
// since. An item without code or data type was never subscribed and is simply forgotten.
void QVStockCondOrderVC::reqUnorderStock()
{
    if (!m_orderedItem)
        return;
    if (!m_orderedItem->securityCode().isEmpty() && !m_orderedItem->dataType().isEmpty()) {
        QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
        for (int t : {0, 20, 33})
            center.removeObserver(this, condPushName(t));
        const QString id = CommonTools::generalRequestID(this);
        for (const char* topic : {"11", "23"})
            QVSocketManager::shareSocketManager().cancelPbSubscribeWithSocketType(
                0, QString::fromLatin1(topic), condTopicParameters(*m_orderedItem), id, this);
    }
    m_orderedItem.reset();
}

// Takes the last price from a push. A payload of another message type, an empty price or a push
// for another security is ignored; the last can still arrive shortly after the security was
// changed. The price is stored at once, so an order uses the latest one even while the display
// waits.
void QVStockCondOrderVC::dealPushCallback(const QVNotification& note)
{
    const QVPBAnyPtr any = QVSocketNotifyCenter::payloadOf(note);
    StatisticsNotify push;
    if (!any || !any->UnpackTo(&push))
        return;
    const QString last = QString::fromStdString(push.lastprice());
    if (last.isEmpty() || QString::fromStdString(push.stockcode()) != m_form->stockItem.securityCode())
        return;
    m_form->lastPrice = last;
    if (m_kLineModel)
        m_kLineModel->setLastPrice(last);
    // The last price follows every push; the redraw at most once per push interval, with a
    // trailing one for the latest push.
    const qint64 intervalMs = qint64(QVClientConfig::shareClientConfig().pushFrequencyNum() * 1000);
    const qint64 now = redrawClockMs();
    // With an interval of 2000 ms and a redraw at 0, a push at 500 sets the timer to 2500 and one
    // at 1900 moves it to 3900. A push at 2100 is past the interval, so it redraws directly and
    // stops the timer. If no more pushes come, the timer shows the last price.
    if (now - m_lastRedrawMs < intervalMs) {
        m_redrawTimer.start(int(intervalMs));
        return;
    }
    m_redrawTimer.stop();
    m_lastRedrawMs = now;
    refreshPopWinPrice();
}

qint64 QVStockCondOrderVC::redrawClockMs() const
{
    return redrawClock ? redrawClock() : QDateTime::currentMSecsSinceEpoch();
}

void QVStockCondOrderVC::delayedRedraw()
{
    // A redraw held back by the throttle counts as one: the next push measures from it.
    m_lastRedrawMs = redrawClockMs();
    refreshPopWinPrice();
}

void QVStockCondOrderVC::refreshPopWinPrice()
{
    ++m_redraws;
    CondOrderForm& f = *m_form;
    // In a grid order the prices belong to the grid form, which is told if it exists. For the
    // other types the input tip follows, but not in a modification, nor while the tracking text is
    // no number, such as "--", which converts to 0.
    if (f.orderType == 6) {
        if (m_gridVC)
            m_gridVC->pushRefreshPrice(f.lastPrice);
    } else if (inputTipShown() && f.palceOrderType != 1 && m_trackTxt->text().toDouble() != 0) {
        // The price hint of a trailing condition follows the pushed price.
        popPriceResult(m_proPriField);
    }
    m_orderAmount->setText(orderAmountText());
}

// ---------------------------------------------------------------- US extended hours

void QVStockCondOrderVC::reqCurrentStockCodeAllowAfBf()
{
    // Starts the session check for the current security. Futures have no such check and ask for
    // their product information instead, which carries the night-session flag. For a US security
    // the permission is switched off here, so a caller that wants to keep a stored one must save
    // it and put it back afterwards.
    CondOrderForm& f = *m_form;
    if (f.isFutures()) {
        requestSpStockBaseData(f.stockItem);
        return;
    }
    if (f.tradeType != 2)
        return;
    // A US security counts as supporting the extended sessions until the check says otherwise
    // (it answers only on success, with an unlocked account); an option never does.
    f.supportAfBf = true;
    m_time->supportAfBf = true;
    f.allowGreyAfbf = false;
    setAfbfTipText(QVLocalizedString("出于风险考虑,选择市价单,盘前盘后不可选择允许。"));
    // An option is answered on the spot through the same callback that a reply would use, so the
    // tip, the mask and the trigger time are set in one place.
    if (CondOrderCodes::isUSOption(f.stockItem)) {
        checkBeforeAndAfterSupportCallBack(false);
        return;
    }
    m_dataReq->checkBeforeAndAfterSupportWithStockItem(&f.stockItem);
    setGreyOrderCondAndAfbfCond();
    layoutRows();
}

void QVStockCondOrderVC::checkBeforeAndAfterSupportCallBack(bool support)
{
    CondOrderForm& f = *m_form;
    f.supportAfBf = support;
    // The form and the time rules each hold a copy of this flag, and they must agree:
    // setArriveTime below is asked after the change and answers from the time rules.
    m_time->supportAfBf = support;
    setAfbfTipText(support ? QVLocalizedString("出于风险考虑,选择市价单,盘前盘后不可选择允许。")
                           : QVLocalizedString("由于上游券商限制，您的该股票暂不支持盘前盘后交易。"));
    setGreyOrderCondAndAfbfCond();
    // A time condition keeps the trigger time the user chose. For the other types the time is
    // worked out anew, and the old one stays when no new value is given.
    if (f.orderType != 1) {
        if (const std::optional<QString> t = m_time->setArriveTime())
            m_time->timeStr = *t;
    }
    layoutRows();
}

// ---------------------------------------------------------------- futures

void QVStockCondOrderVC::requestSpStockBaseData(const QVStockItem& stock)
{
    CondOrderForm& f = *m_form;
    if (!f.isFutures())
        return;
    // Provisional values for the order's own contract: one unit a contract and a price step in the
    // eighth decimal. They stand until the product answer arrives and are not applied for a
    // tracked contract, whose request must leave the order's values alone.
    if (stock.codeShowed() == f.stockItem.codeShowed()) {
        f.decInPrice = 8;
        f.priceStep = QStringLiteral("0.00000001");
        f.contractSize = QStringLiteral("1");
    }
    // While trading is locked nothing is sent and only the provisional values remain. m_spInfoFor
    // is left as it was, and loginTradeReqDate uses that to ask again later.
    if (!QVDealCommon::currentDealStateAllowShowData(3) || stock.securityCode().isEmpty())
        return;
    if (stock.codeShowed() == f.stockItem.codeShowed()) {
        f.allowGreyAfbf = false;
        f.isSupportT1 = false;
    }
    m_dataReq->requestSpTradeQueryProductInfo({stock.securityCode()});
}

// One answer can serve the tracked contract or the order's own. The code is built from two parts
// and compared with the tracked security first; a match sets just its price step and decimals. Any
// other entry is taken for the form's contract and also refreshes the fields, the session row and
// the margin text.
void QVStockCondOrderVC::spTradeQueryProductInfoCallback(const QList<const SpProductInfoVo*>& list)
{
    CondOrderForm& f = *m_form;
    for (const SpProductInfoVo* vo : list) {
        if (!vo)
            continue;
        const QString code = QString::fromStdString(vo->instcode() + vo->prodcode());
        if (!f.assCondStockItem.securityCode().isEmpty()
            && (code == f.assCondStockItem.codeShowed() || code == f.assCondStockItem.securityCode())) {
            f.assCondPriceStep = qv::textDoubleValue(QString::fromStdString(vo->pricedecimalpoint()));
            f.assCondDecInPrice = vo->decinprice();
            continue;
        }
        m_spInfoFor = f.stockItem.securityCode();
        f.priceStep = QString::fromStdString(vo->pricedecimalpoint());
        f.decInPrice = vo->decinprice();
        f.contractSize = QString::fromStdString(vo->contractsize());
        // A lot size of zero keeps the earlier value. For a new order with a code entered, one lot
        // also becomes the quantity, in the field and in the form; a modification or copy keeps
        // its stored quantity.
        if (vo->lotsize() != 0) {
            f.lotSize = vo->lotsize();
            if (f.palceOrderType == 0 && !m_codeField->stringValue().isEmpty()) {
                m_entrNumField->setStringValue(QString::number(vo->lotsize()));
                f.entrNumText = QString::number(vo->lotsize());
            }
        }
        f.isSupportT1 = vo->issupportt1() != 0;
        // A stored order decides by its own flag, where "8" allows the night session. A new order
        // follows the contract, so it starts allowed when the contract supports it.
        f.allowGreyAfbf = f.palceOrderType != 0 && f.condOrderModel ? f.condOrderModel->entrustflag() == "8"
                                                                     : f.isSupportT1;
        // This must follow the lines above. Once the copy counts as a new order, the stored
        // permission would no longer be read.
        if (f.palceOrderType == 2)
            f.palceOrderType = 0;
        configureValueFields();
        setGreyOrderCondAndAfbfCond();
        layoutRows();
        m_spOrderAmount->setText(CondOrderInputRules::initialMarginResult(f));
    }
    m_orderAmount->setText(orderAmountText());
}

void QVStockCondOrderVC::spCondOrderDealDateList(const QList<const HqTradeTimeVO*>& list)
{
    CondOrderForm& f = *m_form;
    if (!f.isFutures())
        return;
    QList<QVSpDealDateModel> dates;
    for (const HqTradeTimeVO* vo : list)
        if (vo)
            dates << QVSpDealDateModel::fromVO(*vo);
    // The time rules choose dates by market, condition type and mode, so their copies are brought
    // up to date before the dates are handed over.
    m_time->tradeType = f.tradeType;
    m_time->orderType = f.orderType;
    m_time->palceOrderType = f.palceOrderType;
    const std::optional<QString> time = m_time->spCondOrderDealDateList(dates);
    // A new order starts on the first date (both fields), a copy takes its trigger date anew, a
    // modification keeps both.
    if (f.palceOrderType != 1) {
        m_settingFields = true;
        f.timeDateText = m_time->timeDateText;
        m_timeDateField->setStringValue(m_time->timeDateText);
        if (f.palceOrderType == 0)
            m_expDateField->setStringValue(m_time->expDateText);
        m_settingFields = false;
    }
    if (time) {
        m_time->timeStr = *time;
        f.timeStr = *time;
    }
    // Without a time from the rules, the picker is set again to the time it already shows.
    setPickerTime(m_time->timeStr.isEmpty() ? m_datePicker->timeStr() : m_time->timeStr);
}

// ---------------------------------------------------------------- holdings

void QVStockCondOrderVC::loginTradeReqDate(const QVStockItem& stock)
{
    // Asks for what depends on the account. Positions are requested for types 2, 3 and 4 alone,
    // and the cost and amount are emptied first, so a security without a holding does not show the
    // values of the one before.
    CondOrderForm& f = *m_form;
    if (stock.securityCode().isEmpty())
        return;
    // A futures contract's product information (price step, decimals, lot, night session) is
    // asked for with its holdings until it has arrived: a form opened while trading was locked
    // gets it once the account is unlocked.
    if (f.isFutures() && m_spInfoFor != stock.securityCode())
        requestSpStockBaseData(stock);
    if (f.orderType == 2 || f.orderType == 3 || f.orderType == 4) {
        m_costPrice.clear();
        f.currentAmount.clear();
        ++m_holdingsRequests;
        if (!f.isFutures()) {
            m_dataReq->reqForHoldsList(exchangeOfTrade(f.tradeType), static_cast<const QVStockItem*>(nullptr));
        } else {
            if (f.orderType != 3 && f.orderType != 4)
                setInputFieldEnabled();
            m_dataReq->reqForSpHoldsList(QString(), true, 0);
        }
    }
}

void QVStockCondOrderVC::getHoldsListInfo(const QVariantMap& info)
{
    // Positions are not shown while trading is locked for this market. The answer may arrive after
    // the lock, so the state is tested here and not just when asking.
    if (!QVDealCommon::currentDealStateAllowShowData(m_form->tradeType))
        return;
    QList<QVPositionModel> positions;
    for (const QVariant& v : info.value(QStringLiteral("holdsList")).toList()) {
        QVPositionModel p;
        p.setValuesForKeysWithDictionary(v.toMap());
        positions << p;
    }
    costPriceFill(positions);
}

void QVStockCondOrderVC::getAccountListCostPrice(const QList<QVPositionModel>& positions, qint64 tradeType)
{
    // An answer for another market is dropped: the form may have changed its market since the
    // request, and codes of two markets must not be matched against each other.
    if (tradeType == m_form->tradeType)
        costPriceFill(positions);
}

// Both holdings answers end here. The list is stored for the submission check, and the first
// position that matches the form's security by display code, security code or main code supplies
// cost and amount. If none matches, both stay empty as loginTradeReqDate left them.
void QVStockCondOrderVC::costPriceFill(const QList<QVPositionModel>& positions)
{
    CondOrderForm& f = *m_form;
    m_holdArray = positions;
    if (positions.isEmpty()) {
        // Types 2 and 3 close a position, so without holdings they show the sell side even if the
        // form says buy. With isBuy true, type 3 gives false and type 0 gives true; a sell order
        // remains a sell order.
        applyFace(f.isBuy ? !(f.orderType == 2 || f.orderType == 3) : false);
        if (f.orderType != 3 && f.orderType != 4)
            setInputFieldEnabled();
    } else if (f.orderType == 2 || f.orderType == 3 || f.orderType == 4) {
        for (const QVPositionModel& p : positions) {
            // A futures position held on the main code is the position of the month it stands for.
            const bool onMain = !f.mainCode.isEmpty() && (p.stockCode() == f.mainCode || p.codeShowed() == f.mainCode);
            if (p.codeShowed() == f.stockItem.codeShowed() || p.stockCode() == f.stockItem.securityCode() || onMain) {
                // The cost the positions list shows for the same holding, on the same basis.
                m_costPrice = QVAccountsListModel::shownCostPrice(p);
                // A contract's cost in its decimals, as the positions list writes it (2020.0 of gold).
                if (f.isFutures())
                    m_costPrice = qv::orderrows::futuresPriceText(m_costPrice, f.stockItem.securityCode(),
                                                                  f.stockItem.dataType());
                // Futures and securities report their held quantity in different members of the
                // position. The value must be set before stockHoldsInfoCallBack, which chooses
                // titles and sides from the form.
                f.currentAmount = f.isFutures() ? p.currentQty() : p.currentAmount();
                stockHoldsInfoCallBack();
                break;
            }
        }
    }
    m_orderAmount->setText(orderAmountText());
    layoutRows();
}

void QVStockCondOrderVC::stockHoldsInfoCallBack()
{
    CondOrderForm& f = *m_form;
    // The titles can depend on the holding, so they are replaced once it is known. Without a value
    // the titles from the ordinary row layout stay.
    if (const std::optional<CondOrderLayout::HoldingTitles> titles = CondOrderLayout::holdingTitles(f)) {
        m_rows.proPriTit = titles->proPriTit;
        m_rows.trackTitText = titles->trackTit;
        m_rows.costTit = titles->costTit;
    }
    if (f.orderType == 2)
        setInputFieldEnabled();
    const bool shorts = QVDealCommon::currentDealMarketSupShortWithTradeType(f.tradeType) || f.isFutures();
    // A modification keeps the side and the short-sell row of its record. For a new or copied
    // order in a market with short positions, both are set again now that the holding is known.
    if (shorts && f.palceOrderType != 1) {
        applyFace(f.isBuy ? !(f.orderType == 2 || f.orderType == 3) : false);
        applyShortRow();
    }
}

void QVStockCondOrderVC::shortDealAmountCallBack(const MaxAvailableAssetVo* asset, bool ok)
{
    if (!ok || !asset) {
        // An error is a missing reply: the maxima stay empty and a new order falls back to the
        // default quantity of one lot.
        maxCanBuySellView()->initScreenData();
        if (CondOrderInputRules::shortDealAmountCallBack(*m_form, nullptr))
            fillEntrNumber();
        return;
    }
    // The rules store the maxima in the form and say whether the quantity should be filled in. The
    // filling waits until the panel has been updated, because fillEntrNumber takes its default
    // from the maximum just stored.
    const bool fill = CondOrderInputRules::shortDealAmountCallBack(*m_form, asset);
    m_form->maxAvailableAssetVo = *asset;
    if (m_gridVC) {
        const QString sellable = QString::fromStdString(asset->longcloseavailable());
        m_gridVC->sellNumTxt()->setText(sellable.isEmpty() ? QStringLiteral("--") : sellable);
        m_gridVC->setMaxAvailableDataVo(*asset);
    }
    maxCanBuySellView()->setMaxAvailableAssetVo(asset);
    if (fill)
        fillEntrNumber();
    applyShortRow();
    layoutRows();
}

void QVStockCondOrderVC::queryCanBuy(const QString& amount)
{
    // The same sequence as for the short-sell answer: the form first, then the panel, then the
    // quantity if the rules ask for it. queryCanSell does this for the other side.
    const bool fill = CondOrderInputRules::queryCanBuy(*m_form, amount);
    maxCanBuySellView()->setQueryCanBuy(amount);
    if (fill)
        fillEntrNumber();
}

void QVStockCondOrderVC::queryCanSell(const QString& amount)
{
    const bool fill = CondOrderInputRules::queryCanSell(*m_form, amount);
    maxCanBuySellView()->setQueryCanSell(amount);
    if (fill)
        fillEntrNumber();
}

void QVStockCondOrderVC::marginCanBuy(const MarginBuyAmountVo* info)
{
    if (!info)
        return;
    const bool fill = CondOrderInputRules::marginCanBuy(*m_form, *info);
    if (m_form->orderType == 6) {
        // The grid shows what may be sold in its own row; its quantity is the user's.
        if (m_gridVC)
            m_gridVC->sellNumTxt()->setText(m_form->maxSellNum.isEmpty() ? QStringLiteral("--") : m_form->maxSellNum);
        return;
    }
    // The margin figures go to the panel just for a margin purchase. For a sale or a cash order
    // they update the form alone.
    if (m_form->isMargin && m_form->isBuy)
        maxCanBuySellView()->setFoundInfo(info);
    if (fill)
        fillEntrNumber();
}

void QVStockCondOrderVC::spBuyOrSellAmountCallBack(const SpTradeQueryBuySellAmountResponse* answer)
{
    if (!answer)
        return;
    CondOrderInputRules::spBuyOrSellAmountCallBack(*m_form, *answer);
    QVMaxCanBuySellView* panel = maxCanBuySellView();
    panel->setIsShortTrade(true);
    panel->setIsBuy(m_form->isBuy);
    panel->setSpBuySellAmountModel(answer);
    // The contract's initial margin for the quantity, in the answer's currency.
    m_spOrderAmount->setText(CondOrderInputRules::initialMarginResult(*m_form));
}

// Creates the panel on first use and, on every call, sets its market, side and login state from
// the form. Code that needs a current panel should therefore call this method instead of using
// m_maxPanel. An unknown market (-1) is shown as market 0.
QVMaxCanBuySellView* QVStockCondOrderVC::maxCanBuySellView()
{
    if (!m_maxPanel) {
        m_maxPanel = QVMaxCanBuySellView::createMaxBuySellView(m_form->tradeType < 0 ? 0 : m_form->tradeType, this);
        m_maxPanel->setObjectName(QStringLiteral("maxCanBuySellView"));
        // The timer that delays the maximum query is set up together with the panel, inside the
        // same condition. Moved out of it, each call would add another connection and one pause in
        // typing would send several queries.
        m_maxTimer.setSingleShot(true);
        m_maxTimer.setInterval(500);
        connect(&m_maxTimer, &QTimer::timeout, this, [this] { reqBiggestSellOrBuy(); });
    }
    QVMaxCanBuySellView* panel = m_maxPanel;
    panel->setShowType(0);
    panel->setTradeType(m_form->tradeType < 0 ? 0 : m_form->tradeType);
    panel->setIsShortTrade(m_form->tradeType == 2);
    panel->setIsBuy(m_form->isBuy);
    panel->model().accountUnlocked = loggedIn();
    QPointer<QVStockCondOrderVC> self(this);
    panel->setBuySellNumBlock([self](const QString& quantity) {
        if (!self)
            return;
        // A click on a maximum counts as a quantity entered by the user. The thousands separators
        // are removed before the text reaches the field, then the form is read again from the
        // fields, so the margin and the amount below are worked out with the new quantity.
        self->m_form->hasEditNumTxt = true;
        self->m_entrNumField->setStringValue(QVDealCommon::stringFromThousands(quantity));
        self->syncFormFromFields();
        self->m_spOrderAmount->setText(CondOrderInputRules::initialMarginResult(*self->m_form));
        self->m_orderAmount->setText(self->orderAmountText());
    });
    return panel;
}

// Asks for the largest quantity the order could have. The fields are read into the form first,
// because the query uses the price and side from there. The former maxima are dropped before the
// request, so old figures are not shown beside new input while the answer is under way.
void QVStockCondOrderVC::reqBiggestSellOrBuy()
{
    CondOrderForm& f = *m_form;
    syncFormFromFields();
    CondOrderInputRules::forgetMaxima(f);
    QVMaxCanBuySellView* panel = maxCanBuySellView();
    panel->initScreenData();
    layoutRows();
    // The rules choose the kind of query and are also told whether account data may be shown now.
    // When the quantity can be filled without asking, or no query fits, the method returns early,
    // and m_maxRequests counts just the requests sent.
    const CondOrderInputRules::MaxQuery q =
        CondOrderInputRules::reqBuySellAmount(f, loggedIn() && QVDealCommon::currentDealStateAllowShowData(f.tradeType));
    const QString code = f.stockItem.securityCode();
    const QString exchange = CondOrderCodes::exchangeCode(f);
    switch (q.kind) {
    case CondOrderInputRules::MaxQuery::Futures:
        m_dataReq->requestSpBuyOrSellAmountWithItem(&f.stockItem, q.entrustId);
        break;
    case CondOrderInputRules::MaxQuery::ShortSelling: {
        UserTradeModel order;
        order.setStockCode(code);
        order.setEntrustPrice(q.price);
        order.setDataType(f.stockItem.dataType());
        m_dataReq->reqForShortDealAmountStockCode(order, q.marketCode, q.entrustType.toInt());
        break;
    }
    case CondOrderInputRules::MaxQuery::Buy:
        m_dataReq->reqForQueryBuyAmount(code, q.price, exchange, q.entrustType);
        break;
    case CondOrderInputRules::MaxQuery::Sell:
        m_dataReq->reqForQuerySellAmount(code, exchange);
        break;
    case CondOrderInputRules::MaxQuery::FillOnly:
        fillEntrNumber();
        return;
    default:
        return;
    }
    ++m_maxRequests;
}

void QVStockCondOrderVC::timerRefreshTrackOrderCond(const QVariantMap& info)
{
    CondOrderForm& f = *m_form;
    const QVariantList records = info.value(QStringLiteral("selectDate")).toList();
    // The list's refresh matters only to an open modification of type 3, 4 or 6 in the same
    // market. For new orders and copies the record in the list is not the one being edited.
    if (records.isEmpty() || (f.orderType != 3 && f.orderType != 4 && f.orderType != 6) || f.palceOrderType != 1
        || !f.condOrderModel || info.value(QStringLiteral("tradeType")).toLongLong() != f.tradeType)
        return;
    QList<CondOrder> listed;
    for (const QVariant& v : records)
        if (v.canConvert<CondOrder>())
            listed << v.value<CondOrder>();
    // A grid being changed follows the level it steps to while the window is open.
    if (f.orderType == 6) {
        // The record is found by its id. The stored copy is replaced before the grid form follows
        // it, so later refreshes and the submission start from the same state.
        for (const CondOrder& c : listed)
            if (c.id() == f.condOrderModel->id()) {
                f.condOrderModel = c;
                gridCondOrderVC()->followStoredOrder(c);
                break;
            }
        return;
    }
    if (const std::optional<QString> text = CondOrderLayout::trackRefresh(*f.condOrderModel, listed))
        m_trackTxt->setText(*text);
}

// ---------------------------------------------------------------- submission

void QVStockCondOrderVC::installSubmissionHooks()
{
    // The first order on a US OTC security waits for its risk disclosure ("QVOTCDealFirOrderKey"
    // says it is still due); the gate records the acceptance and the press goes on.
    m_disclosure = new QVRiskDisclosureGate(this);
    m_submit->otcFirstOrder =
        QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("QVOTCDealFirOrderKey")).toBool();
    // The flag lives in two places, the pipeline and the preferences, and the two are written
    // together. If one were missed, the disclosure would be due again after a restart or stay due
    // for the rest of this run.
    m_disclosure->otcFlag = [this](bool due) {
        m_submit->otcFirstOrder = due;
        QVPreferenceManager::setPreferenceValue(due, QStringLiteral("QVOTCDealFirOrderKey"));
    };
    m_disclosure->continueOtcOrder = [this] {
        // The flag must be cleared before the pipeline continues, otherwise the press would find
        // the disclosure still due.
        m_submit->otcFirstOrder = false;
        QVPreferenceManager::setPreferenceValue(false, QStringLiteral("QVOTCDealFirOrderKey"));
        m_submit->disclosureAccepted();
    };
    // The pipeline has no access to windows or preferences and reaches them through these
    // functions. Those that capture this rely on the form owning the pipeline.
    CondOrderSubmission::Hooks& h = m_submit->hooks;
    h.showDisclosure = [this](QVRiskDisclosureRouter::Kind kind) { m_disclosure->showFor(kind); };
    h.hasTradeLogin = [this](int) { return loggedIn(); };
    h.dealUnlock = [](int tradeType) {
        if (const auto& open = QVTicketServices::current().unlockTrade)
            open(tradeType);
    };
    // A condition order is not yet an order, so closing a held derivative is no exemption here.
    h.experienceStops = [](const CondOrderForm& form, bool buy) {
        // Either check can stop the order. The second is not run when the first already stops it.
        return QVDealCommonUI::judgeHasDerivativeExperience(form.stockItem, buy, form.stockShortType, false)
               || QVDealCommonUI::judgeHasIdealMoneyExperience(form.stockItem, buy, form.stockShortType, false);
    };
    h.marketOrderReminder = [](int tradeType, bool marketOrder) {
        // The reminder is not even asked for unless this is a market order.
        return marketOrder && QVDealCommonUI::marketOrderReminder(5, tradeType, true);
    };
    h.requestLastPrice = [this] { lastPriceForSubmission(); };
    h.orderConfirmation = [] {
        const QVariant v = QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("OrderConfirmation"));
        // A preference that was never stored counts as yes, so a new user sees the confirmation
        // until it is switched off.
        return !v.isValid() || v.toBool();
    };
    h.showConfirmation = [this](const StockEntrustRequest& order, const QString& title) { showConfirmation(order, title); };
    h.rememberArriveTime = [this] { m_time->saveArriveTime(); };
    h.timeWarning = [this](const QString& reset) { dealTimeWaringTip(reset); };
    h.dataCollect = [](const QString& key) { QVZHelper::defaultHelper().dataCollectForKey(key); };
    // A grid order is placed by the grid form. It needs the current mode and session permission
    // before its own place action runs, as it keeps copies of both.
    h.gridHandOver = [this](qint64 palceOrderType, bool supportAfBfOrGrayDeal) {
        QVGridCondOrderVC* grid = gridCondOrderVC();
        grid->setPalceOrderType(palceOrderType);
        grid->setSupportAfBfOrGrayDeal(supportAfBfOrGrayDeal);
        grid->placeAnOrderClickAction();
    };
    h.closeWindow = [this] {
        // The callback is read when it is needed, so the owning window can set it after the form
        // has been built.
        if (closeWindow)
            closeWindow();
    };
    h.now = [this] { return CondOrderWarnings::currentTime(m_form->tradeType); };
}

void QVStockCondOrderVC::dealTimeWaringTip(const QString& reset)
{
    // A trigger time outside the day's sessions: the user is told, and the picker goes back to the
    // remembered time or the session's end.
    if (const auto& tip = qv::TradeServices::current().alertTipMessage)
        tip(QVLocalizedString("触发时间需在交易时间段"));
    if (reset.isEmpty())
        return;
    // The picker, the form and the time rules each hold the trigger time. All three are set back,
    // or the next press would be checked against a time other than the one shown.
    m_datePicker->setTimeStr(reset);
    m_form->timeStr = reset;
    m_time->timeStr = reset;
}

void QVStockCondOrderVC::lastPriceForSubmission()
{
    // Without a security no quote can be requested, so the pipeline continues at once with the
    // price at hand. Otherwise it waits, and reqStockHqBaseInfoCallBack continues it when the
    // quote arrives.
    if (m_form->stockItem.securityCode().isEmpty()) {
        m_submit->lastPriceArrived(m_form->lastPrice);
        return;
    }
    m_waitingLastPrice = true;
    m_dataReq->requestStockPrice(&m_form->stockItem, false);
    ++m_quoteRequests;
}

void QVStockCondOrderVC::showConfirmation(const StockEntrustRequest& order, const QString& title)
{
    CondOrderForm& f = *m_form;
    // One confirmation at a time: the previous window goes.
    if (m_orderWindow) {
        // The signals are cut before the window closes. Its closing would otherwise be reported as
        // a cancelled confirmation and end the press that is opening the new window.
        m_orderWindow->disconnect(this);
        m_orderWindow->close();
    }
    const CondOrderWarnings::Confirmation said =
        CondOrderWarnings::confirmationOf(f, QVDealCommon::currentDealMarketSupShortWithTradeType(f.tradeType));
    auto* w = new QVDealDeteWindow(window());
    w->setAttribute(Qt::WA_DeleteOnClose);
    QVDealConfirmInputs in;
    in.setStockItem(f.stockItem);
    in.tradeType = f.tradeType;
    in.name = f.stockItem.name();
    // The amount of a futures contract or a US option counts its multiplier.
    const qint64 multiplier = f.isFutures() ? qv::textLongLongValue(f.contractSize) : f.contractValue;
    in.lotSize = quint64(std::max<qint64>(0, multiplier));
    in.enableBalance = f.cashAvailableAmount;
    in.lastPrice = f.lastPrice;
    in.spreadCode = f.spreadCode;
    if (said.shortTypeSet)
        in.shortType = said.shortType;
    in.supportAfBfDeal = said.supportAfBfDeal;
    in.supportGrayDeal = said.supportGrayDeal;
    if (m_kLineModel)
        in.setKLineModel(*m_kLineModel);
    // A modification confirms as one ("确认改单"); the inputs carry it, as they replace the window's.
    in.isChangeOrder = f.palceOrderType == 1;
    w->setInputs(in);
    w->setTitleName(title);
    w->setTypeName(CondOrderLayout::typeName(f.orderType));
    if (said.isCondStopLoss) {
        // Take-profit/stop-loss: the window shows the two legs with their trigger prices.
        w->setIsCondStopLoss(true);
        w->setTradeModel(said.tradeModel);
    } else {
        w->setConditionText(said.conditionText);
        // The window names the price by its menu entry (the index in the market's price menu).
        w->setCondPriType(CondOrderCodes::placedPriceMenu(f).toInt());
        w->setCondOrderModel(order);
    }
    // The window reports an answer and its closing separately. The shared mark lets the closing
    // handler tell a window closed without an answer, which counts as a refusal, from one already
    // answered, so the pipeline is told once. It is shared because both handlers run after this
    // method has returned.
    auto answered = std::make_shared<bool>(false);
    connect(w, &QVDealDeteWindow::finished, this, [this, answered](bool confirmed) {
        *answered = true;
        if (confirmed)
            m_submit->confirm();
        else
            m_submit->confirmationClosed();
    });
    connect(w, &QVDealDeteWindow::windowClosed, this, [this, answered] {
        if (!*answered)
            m_submit->confirmationClosed();
        // The notification goes out whenever the window closes, also without a confirmation, and
        // carries the market it concerns.
        QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVCondOrderPlaceOrderSucessKey"), nullptr,
                                                               {{QStringLiteral("object"), qint64(m_form->tradeType)}});
    });
    // The window deletes itself on closing. The guarded pointer then becomes null, so the test at
    // the top of this method and confirmationWindow do not meet a deleted window.
    m_orderWindow = w;
    w->show();
    w->raise();
}

void QVStockCondOrderVC::placeAnOrderAction()
{
    // Without a login the unlock window opens and this press ends; the user has to press again
    // afterwards.
    if (!loggedIn()) {
        if (const auto& open = QVTicketServices::current().unlockTrade)
            open(m_form->tradeType);
        return;
    }
    // The pipeline reads the form and not the fields, so text still standing in a field is taken
    // over first.
    syncFormFromFields();
    m_submit->press();
}

QVDealDeteWindow* QVStockCondOrderVC::confirmationWindow() const
{
    return m_orderWindow.data();
}

// ---------------------------------------------------------------- grid form

QVGridCondOrderVC* QVStockCondOrderVC::gridCondOrderVC()
{
    // The grid form is made once, inside the grid area, and its connections are set up at the same
    // time. Later calls return it unchanged, so a new market or security has to be passed on by
    // resetGridForm or the callers.
    if (m_gridVC)
        return m_gridVC;
    m_gridVC = QVGridCondOrderVC::createGridCondVCWithTradeType(m_form->tradeType < 0 ? 0 : m_form->tradeType, m_gridArea);
    m_gridVC->setGeometry(m_gridArea->rect());
    QPointer<QVStockCondOrderVC> self(this);
    // The validity chosen in this form: its position among the coming trading days, and its date.
    m_gridVC->validDaysBlock = [self]() -> QString {
        if (!self)
            return QStringLiteral("1");
        // The validity is sent as a position counted from 1. A day text of the form YYYY/MM/DD
        // with a suffix is compared from its sixth character on, as the field shows it without the
        // year; the third day in the list therefore gives "3". If nothing matches, the first day
        // is used.
        const QList<CondOrderTimeRules::Day> days = self->m_time->getCurrent60TradeDay();
        const QString shown = self->m_time->expDateText;
        for (int i = 0; i < days.size(); ++i) {
            const QString& t = days.at(i).text;
            if ((t.size() < 6 ? t : t.mid(5)) == shown)
                return QString::number(i + 1);
        }
        return QStringLiteral("1");
    };
    m_gridVC->validDateBlock = [self]() -> QString {
        if (!self)
            return QString();
        QString out;
        const QString shown = self->m_time->expDateText;
        // The same comparison, but the result is the full date: the first ten characters with
        // hyphens in place of slashes. Texts shorter than 11 characters are skipped, and without a
        // match the answer is empty.
        for (const CondOrderTimeRules::Day& d : self->m_time->getCurrent60TradeDay())
            if (d.text.size() >= 11 && d.text.mid(5) == shown)
                out = d.text.left(10).replace(u'/', u'-');
        return out;
    };
    m_gridVC->priceLockTypeBlock = [self](const QStringList& pair) {
        if (self)
            self->setGridOrderCondGreyAndAfbfCond(pair.value(0));
    };
    m_gridVC->submission()->hooks.closeWindow = [self] {
        if (self && self->closeWindow)
            self->closeWindow();
    };
    connect(m_gridVC->submission(), &GridCondSubmission::finished, this, [this](bool accepted) {
        // Unlike the confirmation window, which notifies on every closing, the grid notifies only
        // when its order was accepted.
        if (accepted)
            QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("QVCondOrderPlaceOrderSucessKey"), nullptr,
                                                                   {{QStringLiteral("object"), qint64(m_form->tradeType)}});
    });
    return m_gridVC;
}

void QVStockCondOrderVC::resetGridForm()
{
    QVGridCondOrderVC* grid = gridCondOrderVC();
    // The values are passed on before reSetScreenData, which comes last so that the screen is
    // reset for the new market, mode and security.
    grid->setTradeType(m_form->tradeType < 0 ? 0 : m_form->tradeType);
    grid->setPalceOrderType(m_form->palceOrderType);
    grid->setStockItem(m_form->stockItem);
    grid->reSetScreenData();
}

void QVStockCondOrderVC::setGridOrderCondGreyAndAfbfCond(const QString& priceType)
{
    CondOrderForm& f = *m_form;
    // Three cases: price type "8" in market 2 turns the permission off and covers the allowed
    // choice, a security that supports the session leaves the choice open, and any other covers
    // it. Going back from "8" uncovers the choice but does not switch the permission on again;
    // that is left to the user.
    if (priceType == u"8" && f.tradeType == 2) {
        // A US market order never triggers outside the regular session.
        f.allowGreyAfbf = false;
        m_allowBtn->setIcon(QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVCommon_radiobutton")));
        m_notAllowBtn->setIcon(
            QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVCommon_radiobuttonSelected")));
        m_greyView->setGeometry(0, 0, 45, m_allowBtn->height());
        m_greyView->show();
        m_greyView->raise();
    } else if (f.supportAfBf) {
        m_greyView->hide();
    } else {
        m_greyView->setGeometry(0, 0, 45, m_allowBtn->height());
        m_greyView->show();
        m_greyView->raise();
    }
    m_sessionLock.masked = m_greyView->isVisible();
    m_sessionLock.allowShown = f.allowGreyAfbf;
    // The grid form is told the combined result: the session must be supported by the security and
    // also be allowed. With support but without permission it receives false.
    if (m_gridVC)
        m_gridVC->setSupportAfBfOrGrayDeal(f.supportAfBf && f.allowGreyAfbf);
}
