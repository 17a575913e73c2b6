// The ticket as delegate of its fields: typing and code search, order types and sessions, price
// modes and following, stepping, the Return chain, price checks and hot keys.
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/gates/QVTicketGates.h"
#include "trade/gates/QVAttachedOrderBox.h"
#include "trade/gates/QVTakeProfitStopLossForm.h"

#include "core/common/TextNumber.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "core/common/CommonToolsContext.h"
#include "core/config/QVClientConfig.h"
#include "core/diagnostics/QVZHelper.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/search/SearchDataHandle.h"
#include "proto/basic_data.pb.h"
#include "models/trade/facade/QVTradeDataRequest.h"
#include "models/trade/rules/QVDealCommon.h"
#include "trade/confirm/QVGridCondPopVC.h"
#include "trade/ticket/QVFiveLevVC.h"
#include "trade/ticket/QVPrePostTradeVC.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace {

// Both arrays are indexed by the stored price mode, 0 to 4, where 0 is a price given by hand. The
// two must stay in the same order and keep five entries, as popPriceMenu walks 0 to 4 and
// priceTitleChange accepts the same range.
const char* const kModeTitles[] = {"价格", "现价2", "中间", "买一", "卖一"};
const char* const kModeMenu[] = {"指定价", "跟现价", "中间价1", "跟买一", "跟卖一"};

// Field text may carry thousands separators, so "1,234.5" becomes "1234.5" before it is parsed or
// before decimals are counted by position in the string.
QString strip(QString s)
{
    s.remove(u',');
    return s;
}

} // namespace

// ---- Typing and code search ----

void QVBuyAndSellTradeVC::controlTextFiledDidChange(QVOrderTextFiledVC* field)
{
    // This runs first because an edit of the code field may clear the whole order, and the
    // branches below must see the state it leaves behind.
    keyboardInputAction(field);
    if (field == m_priceTextBox) {
        // A typed price takes over from the automatic one: refilling is switched off, and
        // priceTitleChange(true) puts the stored mode for this side and market back to 0.
        // selectPriceMode sets the same two flags the other way round.
        m_autoRefPri = false;
        m_isTxtEdit = true;
        priceTitleChange(true);
        if (m_stockItem && isUSOption()) {
            // An option's price keeps no more decimals than the tick of its ladder at that price.
            const QString typed = strip(m_priceTextBox->stringValue());
            const QString tick = QVDealCommon::filterSpreadWithTickSize(m_tickSize, qv::textDoubleValue(typed), true);
            // With "1.2345" typed and a tick of "0.05", both points are at index 1 and the tick's
            // tail, point included, is 3 characters. The 6 typed characters exceed 1 + 3, so the
            // text is cut to "1.23". If either string has no point the text stays as typed.
            const qsizetype point = typed.indexOf(u'.');
            const qsizetype tickPoint = tick.indexOf(u'.');
            if (point >= 0 && tickPoint >= 0 && typed.size() > point + (tick.size() - tickPoint))
                m_priceTextBox->setStringValue(typed.left(point + (tick.size() - tickPoint)));
        }
        // modeSide() is 1 for buying, and there the maximum is asked again after each price edit.
        // On the selling side a new price does not ask for it here.
        if (m_stockItem && modeSide() == 1)
            requestedBiggestSellOrBuy();
        // The range check goes first, and the tick check runs only if it found nothing. Both write
        // the same warning through showPriceWarning, so a price that passes the tick check would
        // otherwise wipe out the range message just shown.
        if (!popPriceResult())
            putInPriceCheckoutSpread();
        m_isCopriceType = false;
        setPriceTxtCopriceState();
        unorderStock();
    } else if (field == m_numberTextBox) {
        m_autoRefNum = false;
        requestedBiggestSellOrBuy();
    }
}

void QVBuyAndSellTradeVC::keyboardInputAction(QVOrderTextFiledVC* field)
{
    if (field == m_codeTextBox) {
        // The new length must be compared with m_codeStrLength before that field is overwritten
        // below. Going from "700" to "70" counts as deleting, since 2 is less than 3, while "700"
        // to "7001" keeps the order data. A negative stored length marks a ticket in which nothing
        // has been typed yet.
        const QString text = m_codeTextBox->stringValue();
        // Deleting (or the first keystroke of a fresh ticket) clears the order and the buying
        // power it was sized by; typing on after a load keeps both.
        if (text.isEmpty() || (m_codeStrLength >= 0 && text.size() < m_codeStrLength) || m_codeStrLength < 0) {
            reSetDealOrderData();
            m_maxAvailableAssetVo.reset();
        }
        m_codeStrLength = int(text.size());
        chooseSession(qv::TicketRules::kSessionExtended);
        if (!text.isEmpty()) {
            if (!qv::TicketRules::isPriceless(m_entrustType))
                m_priceTextBox->setEnabled(true);
            m_numberTextBox->setEnabled(true);
        } else {
            m_stockItem.reset();
            // Legs set for the security that was in the field do not carry over to the next one.
            if (QVAttachedOrderBox* box = m_gates ? m_gates->attachedBox() : nullptr; box && box->checked() && box->form())
                box->form()->initStopProfitLossType();
            // With the code field empty, this disables price and quantity and empties the
            // quantity, so no order can be entered without a security.
            initPriceAndNum();
        }
        // The highlighted row belonged to the previous list of hits. Without this reset, Return
        // could pick a row by its old position in the new list.
        m_searchIndex = -1;
        seachResult(false);
        return;
    }
    if (field == m_priceTextBox || field == m_numberTextBox)
        refreshStockData();
}

void QVBuyAndSellTradeVC::seachResult(bool isClick)
{
    const QString text = m_codeTextBox->stringValue().trimmed();
    const int market = m_markType;
    // The counter is raised before the early returns below, so opening the history or emptying the
    // field also outdates a search that is still running. Its late answer then fails the
    // comparison in the callback and cannot replace what is shown now.
    const quint64 generation = ++m_searchGeneration;
    m_resultArr.clear();
    if (isClick) {
        // The history reads the per-account preferences, which belong to this thread.
        QStringList codes;
        // For market 0 with the grey-market type, a click offers the list from the configuration
        // instead of the user's history. A deal status of 9 leaves that list empty.
        const QVClientConfig& config = QVClientConfig::shareClientConfig();
        if (market == 0 && m_entrustType == qv::TicketRules::kGreyLimit) {
            if (config.preIpoDealStatus() != 9)
                codes = config.preIpoList();
        } else {
            codes = QVPreferenceManager::getPreferenceValueByKey(qv::TicketRules::historyKey(market)).toStringList();
        }
        // Codes the data center does not know are dropped, so the popup may list fewer rows than
        // the history holds.
        for (const QString& code : codes)
            if (auto m = QVDataCenter::shareInstance().getStockWithStockCode(code))
                m_resultArr.append(m);
        popSearchWindow();
        return;
    }
    if (text.isEmpty()) {
        popSearchWindow();
        return;
    }
    // The search reads the window's context on this thread and comes back here by a queued call;
    // none of it waits on this thread from another one (the window's painting itself waits on
    // the shared thread pool, so a search holding a pool thread while it asked this thread for
    // its context could stop both).
    // Futures rows are left out of every market's list but the A-share ticket's (trade type 1),
    // as the ticket has always listed them.
    const bool keepsFutures = m_tradeType == 1;
    SearchDataHandle::searchStockAsync(
        text, market, {}, false, std::nullopt, this, [this, generation, keepsFutures](std::optional<QVStockModel::ModelList> found) {
            if (generation != m_searchGeneration)
                return; // an older search finishing after a newer one
            // A search that brings back no value is treated as one with no hits. The popup still
            // opens while the field has text, because popSearchWindow closes it only when both the
            // list and the field are empty.
            QVStockModel::ModelList rows = found.value_or(QVStockModel::ModelList());
            rows.removeIf([keepsFutures](const std::shared_ptr<QVStockModel>& m) {
                return !m || CommonTools::isIndexType(int(m->stockType())) || (!keepsFutures && CommonTools::isFuturesType(int(m->stockType())));
            });
            // The cut to 20 rows comes after the filter. Done the other way round, indexes and
            // futures would use up places and push out securities that can be chosen.
            if (rows.size() > 20)
                rows = rows.mid(0, 20);
            m_resultArr = rows;
            popSearchWindow();
        });
}

void QVBuyAndSellTradeVC::popSearchWindow()
{
    if (m_resultArr.isEmpty() && m_codeTextBox->stringValue().isEmpty()) {
        if (m_popWindow)
            m_popWindow->popDownWindow();
        return;
    }
    const QRect r(m_codeTextBox->mapToGlobal(QPoint(0, 0)), m_codeTextBox->size());
    if (!m_popWindow) {
        // The window is made once and kept, and its first size is provisional, as width, height
        // and position are set again on each call below.
        m_popWindow = new QVPopWindow(QRect(0, 0, r.width() + 80, r.height() * 4), window());
        m_popWindow->setPopDelegate(this);
        m_popWindow->setContentView(searchVC());
    }
    searchVC()->setTempDataArray(m_resultArr);
    // A row counts 20 pixels, at most 8 rows are counted, and one more row is added as a margin.
    // With a field 24 high, 3 hits give max(96, 80) = 96, and 8 or more hits give max(96, 180) =
    // 180.
    m_popWindow->resize(std::max(200, r.width() + 80), std::max(4 * r.height(), 20 * int(std::min<qsizetype>(8, m_resultArr.size()) + 1)));
    m_popWindow->setFrameTopLeftPoint(r.bottomLeft());
    if (isVisible())
        m_popWindow->popUpWindow();
}

void QVBuyAndSellTradeVC::chooseSearchRow(int row)
{
    // The shared pointer is copied out because closing the popup clears m_resultArr through
    // qvPopWindowWillClosed, and the chosen security is still read after that. A row outside the
    // list leaves it null: nothing is loaded, but the popup closes all the same.
    std::shared_ptr<QVStockModel> chosen;
    if (row >= 0 && row < m_resultArr.size())
        chosen = m_resultArr.at(row);
    if (chosen) {
        QVStockItem stock = QVStockItem::itemWithItem(*chosen);
        stock.setMarketType(chosen->marketType());
        stock.setStockType(chosen->stockType());
        m_codeTextBox->setStringValue(stock.codeShowed());
        setStockNameText(stock);
        requestStockPrice(stock);
        if (auto* d = m_delegate.get())
            d->comboBoxEditVC(this, stock);
        saveSearchCode(stock);
    }
    m_searchIndex = -1;
    if (m_popWindow)
        m_popWindow->popDownWindow();
    // Cleared here as well as in the close callback, since the list may hold hits when there is no
    // popup to close. Left filled, it would make the next Return in the code field choose a row
    // again.
    m_resultArr.clear();
    if (chosen && !chosen->securityCode().isEmpty())
        QVZHelper::defaultHelper().dataCollectForStockItemForKey(chosen->securityCode(), chosen->name(),
                                                                 QStringLiteral("search_stat"));
}

void QVBuyAndSellTradeVC::searchViewPopViewSelectedRowCell(QVSearchVC*, int row)
{
    chooseSearchRow(row);
}

void QVBuyAndSellTradeVC::qvPopWindowWillClosed(QVPopWindow* window)
{
    // The hits live no longer than the popup, so Return after a click elsewhere moves the focus on
    // instead of choosing a security from a list the user no longer sees.
    if (window == m_popWindow)
        m_resultArr.clear();
    // The style chooser gives the entry back to the code field when it closes.
    if (window == m_stylePop)
        defaultSettingStyle(Qt::transparent);
    // However the price warning closes (a click elsewhere, Escape, the main window losing the
    // focus), the price row takes back the room the warning made above it.
    if (window == m_pricePopWC) {
        // Emptying the text also cancels a delayed placing started in showPriceWarning, which goes
        // ahead only if the warning is still the one it was started for.
        m_priceWarning.clear();
        if (m_priceWarningHeight != 0) {
            m_priceWarningHeight = 0;
            layoutViews();
        }
    }
}

void QVBuyAndSellTradeVC::saveSearchCode(const QVStockItem& stock)
{
    const QString key = qv::TicketRules::historyKey(m_markType);
    const QVariant stored = QVPreferenceManager::getPreferenceValueByKey(key);
    // The stored type is checked because toStringList would turn a plain string into a list with
    // one entry. A value that is neither kind of list counts as an empty history and is replaced
    // by the write below.
    const QStringList list = stored.typeId() == QMetaType::QStringList || stored.typeId() == QMetaType::QVariantList
                                 ? stored.toStringList()
                                 : QStringList();
    QVPreferenceManager::setPreferenceValue(qv::TicketRules::pushHistory(list, stock.securityCode()), key);
}

// ---- Order types and sessions ----

QStringList QVBuyAndSellTradeVC::orderTypeNames() const
{
    // The position of a name here is the row that dealTypeChangeAction and orderTypeEnabledAt
    // expect, so names must come out in the order of orderTypes, with none left out.
    QStringList names;
    for (int t : qv::TicketRules::orderTypes(m_tradeType))
        names << QVLocalizedString(qv::TicketRules::orderTypeKey(t));
    return names;
}

bool QVBuyAndSellTradeVC::orderTypeEnabledAt(int row) const
{
    // Row 4 of a list of at least five types, in market 0, is the one row that can be greyed out.
    // It stays enabled while the code field is empty. Otherwise the code in the field must be on
    // the configured list, and the deal status must not be 9.
    const QList<int> types = qv::TicketRules::orderTypes(m_tradeType);
    if (types.size() < 5 || row != 4 || m_markType != 0)
        return true;
    const QString code = m_codeTextBox->stringValue();
    if (code.isEmpty())
        return true;
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    if (config.preIpoDealStatus() == 9)
        return false;
    for (const QString& c : config.preIpoList())
        if (CommonTools::rangeOfString(c) == code)
            return true;
    return false;
}

void QVBuyAndSellTradeVC::popTypeMenu()
{
    // The menu is built anew each time, since the check mark follows the current type and the
    // enabled state follows the code in the field at that moment.
    delete m_typeMenu;
    m_typeMenu = new QMenu(this);
    const QStringList names = orderTypeNames();
    for (int i = 0; i < names.size(); ++i) {
        QAction* a = m_typeMenu->addAction(names.at(i));
        a->setCheckable(true);
        a->setChecked(qv::TicketRules::orderTypes(m_tradeType).at(i) == m_entrustType);
        a->setEnabled(orderTypeEnabledAt(i));
        connect(a, &QAction::triggered, this, [this, i] { dealTypeChangeAction(i); });
    }
    m_typeMenu->popup(m_typeTextBox->mapToGlobal(QPoint(0, m_typeTextBox->height() + 5)));
}

void QVBuyAndSellTradeVC::dealTypeChangeAction(int row)
{
    const QList<int> types = qv::TicketRules::orderTypes(m_tradeType);
    if (row < 0 || row >= types.size())
        return;
    // The grey-market and Hong Kong market-order types wait for their disclosures.
    if (typeChangeWaitsForDisclosure(row))
        return;
    selectRowChangeType(row);
    // A market order, or mode 0 with an empty price field, leaves no price to work out a maximum
    // from, so figures shown for the previous type are removed in market 2.
    if (m_markType == 2 && m_maxCanBuySellView
        && (m_entrustType == qv::TicketRules::kMarket
            || (QVDealCommon::preferencePriceValue(modeSide() == 1, m_markType) == 0
                && m_priceTextBox->stringValue().isEmpty())))
        clearMaxPanel();
    maxPanelFollowDirection();
    if (m_stockItem)
        m_dataReq->requestStockPrice(&*m_stockItem, true);
    // This comes after the type is set and the price requested, because it may open an alert whose
    // cancel button calls dealTypeChangeAction(0) from inside this call. That inner call ends up
    // on the limit order, fails this test and so does not ask again.
    if (m_markType == 2 && m_entrustType != qv::TicketRules::kLimit)
        tradingTimeConfirmation();
    if (m_stockItem)
        m_spreadCode.clear();
}

void QVBuyAndSellTradeVC::selectRowChangeType(int row)
{
    const QList<int> types = qv::TicketRules::orderTypes(m_tradeType);
    if (row < 0 || row >= types.size())
        return;
    // The type is set before anything else because the field states, the tip, the band line and
    // the gates below are all worked out from it.
    m_entrustType = types.at(row);
    m_typeTextBox->setStringValue(QVLocalizedString(qv::TicketRules::orderTypeKey(m_entrustType)));
    if (qv::TicketRules::isPriceless(m_entrustType))
        m_priceTextBox->setStringValue(QString());
    // This may replace the type just set, through a nested run of this same method, when the
    // loaded stock requires the grey-market type or no longer allows it. The lines below read
    // m_entrustType again, so they match whichever type was left standing.
    changeTradeTypeAction();
    setCurrentDealTypeUIState();
    // The band line and its help belong to the at-auction limit order alone.
    setPosPriceLimit(m_posLimitText);
    refreshStockData();
    if (m_gates)
        m_gates->typeChanged();
}

bool QVBuyAndSellTradeVC::currentStockIsGrteyCode() const
{
    // The loaded security is compared here, while orderTypeEnabledAt compares the text in the
    // field. The two can differ while the user is typing.
    if (m_markType != 0 || !m_stockItem)
        return false;
    const QVClientConfig& config = QVClientConfig::shareClientConfig();
    if (config.preIpoDealStatus() == 9)
        return false;
    for (const QString& c : config.preIpoList())
        if (CommonTools::rangeOfString(c) == m_stockItem->codeShowed())
            return true;
    return false;
}

void QVBuyAndSellTradeVC::changeTradeTypeAction()
{
    if (m_markType != 0 || !m_stockItem)
        return;
    if (currentStockIsGrteyCode()) {
        // The grey-market type is chosen as from the menu, so that its disclosure is asked
        // first; a stock whose disclosure the user declined keeps the type it fell back to.
        if (m_entrustType != qv::TicketRules::kGreyLimit && m_greyDeclinedCode != m_stockItem->securityCode())
            dealTypeChangeAction(4);
    } else if (m_entrustType == qv::TicketRules::kGreyLimit) {
        // A grey-market type left over from an earlier stock falls back to row 0. The row is set
        // directly, without the disclosure check or the new price request of dealTypeChangeAction.
        selectRowChangeType(0);
    }
}

void QVBuyAndSellTradeVC::setCurrentDealTypeUIState()
{
    setPriceTextIsEnabled();
    const bool showSession = m_markType == 2 && !isUSOption() && m_entrustType == qv::TicketRules::kLimit;
    m_prePostTradeBtn->setVisible(showSession);
    setTradeTypeTips();
    m_amountLabel->setVisible(!qv::TicketRules::isPriceless(m_entrustType));
    // isHidden is asked rather than isVisible, which is false for every child while the ticket
    // itself is not on screen. The title shows only beside a real amount: after a reset the label
    // holds the caption text itself, and showing both would print it twice.
    m_amountTit->setVisible(!m_amountLabel->isHidden() && m_amountLabel->text() != m_amountTit->text());
    layoutViews();
    update();
}

void QVBuyAndSellTradeVC::setTradeTypeTips()
{
    delete m_typeTipBtn;
    // The pointer is cleared at once because a type without a rule returns below without making a
    // new button, and the next call would then delete the old one a second time.
    m_typeTipBtn = nullptr;
    QString tip;
    switch (m_entrustType) {
    case 1: tip = QVLocalizedString("竞价交易需在9:00-9:20下单,无需指定价格,9:15之后将不能改单和撤单"); break;
    case 6:
        tip = QVLocalizedString("暗盘交易指在新股上市前一交易日进行交易,需指定价格,交易时间区分全日市和半日市:\n全日市：16:15-18:30\n半日市：14:15-16:30");
        break;
    case 7:
        tip = QVLocalizedString("碎股限价单为人工撮合，成交价格一般会差于市场实时价格，请耐心等待成交，适当的高买或低卖可以提高成交机会");
        break;
    default: break;
    }
    if (tip.isEmpty())
        return;
    // The alarm icon before the security's name; its tip is the type's rule, 250 wide.
    QFont f = font();
    qv::setFontPixels(f, 11);
    // The bounding box is made 10000 high so that it does not limit the wrapped text. The height
    // measured at 250 wide, plus 5, becomes the height of the tip, which is why the font must be
    // set to its 11 pixels first.
    const int h = QFontMetrics(f).boundingRect(QRect(0, 0, 250, 10000), Qt::TextWordWrap, tip).height();
    m_typeTipBtn = new QVTipsButton(QRect(0, 0, 18, 18), QStringLiteral("QVTrade_alarm"), tip, QSizeF(250, h + 5), this);
    m_typeTipBtn->setObjectName(QStringLiteral("typeTipBtn"));
    m_typeTipBtn->show();
}

void QVBuyAndSellTradeVC::getBasicDataTradeTime(const QList<const HqBasicDataTradeStatusVo*>& list,
                                                const QString& status)
{
    // Markets with fewer than four order types are left alone, and so is a grey-market stock,
    // whose type is set by changeTradeTypeAction and would be overwritten by the default of the
    // trading phase.
    if (qv::TicketRules::orderTypes(m_tradeType).size() < 4 || currentStockIsGrteyCode())
        return;
    QList<qv::TicketRules::TradePeriod> periods;
    for (const HqBasicDataTradeStatusVo* p : list)
        if (p)
            periods.append({p->type(), QString::fromStdString(p->start()), QString::fromStdString(p->end())});
    QDateTime now;
    // A clock that has been set takes precedence. Otherwise the server's time in milliseconds is
    // used, and the machine's own clock steps in when that is zero or negative. Both of these are
    // in UTC.
    if (m_phaseClock) {
        now = m_phaseClock();
    } else {
        const qint64 ms = qv::currentServerClock().currentSysTimestamp.toLongLong();
        now = ms > 0 ? QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC) : QDateTime::currentDateTimeUtc();
    }
    // A negative index means that the phase suggests no type, and the user's current one stays.
    const int index = qv::TicketRules::phaseDefaultIndex(status, periods, now);
    if (index >= 0)
        dealTypeChangeAction(index);
}

void QVBuyAndSellTradeVC::prePostTradingAction()
{
    QVPrePostTradeVC* chooser = prePostTradeVC();
    chooser->setSupportAfbf(m_supportAfBf);
    chooser->setSupportOverNightDeal(supportOvernight());
    // A second click on the button closes the chooser. The support flags above are passed on in
    // either case, so an open chooser also gets the current values.
    if (m_prePostPopWindow && m_prePostPopWindow->isOpen()) {
        m_prePostPopWindow->popDownWindow();
        return;
    }
    const QSize size = QVPrePostTradeVC::popupSize(int(QVClientConfig::shareClientConfig().localizedType()),
                                                   m_supportAfBf, supportOvernight());
    if (!m_prePostPopWindow) {
        m_prePostPopWindow = new QVPopWindow(QRect(QPoint(), size), window());
        m_prePostPopWindow->setContentView(chooser);
    }
    chooser->prepareForShowing();
    // The size depends on the language and on which sessions are offered, so it is applied at each
    // opening and not just when the window is made.
    m_prePostPopWindow->resize(size);
    const QPoint at = m_prePostTradeBtn->mapToGlobal(QPoint(0, m_prePostTradeBtn->height()));
    // The popup hangs to the left of the button: its right edge meets the button's left edge. With
    // the button at x = 500 and a popup 220 wide, it starts at 280.
    m_prePostPopWindow->setFrameTopLeftPoint(QPoint(at.x() - size.width(), at.y()));
    m_prePostPopWindow->popUpKeyWindow();
}

void QVBuyAndSellTradeVC::tradingTimeConfirmation()
{
    QVPrePostTradeVC* chooser = prePostTradeVC();
    // The member takes over the session picked in the chooser, and only the overnight session
    // needs the questions below.
    m_chosenSession = chooser->dealSessionType();
    if (m_chosenSession != qv::TicketRules::kSessionOvernight)
        return;
    QVTicketServices& s = QVTicketServices::current();
    const QString title = QVLocalizedString("交易时段确认");
    if (m_entrustType != qv::TicketRules::kLimit) {
        const int answer = s.warning(
            title, QVLocalizedString("夜盘下单仅支持限价单，如果您选择“继续”，系统将自动切换到该订单类型的默认交易时段。"),
            QString(), QString(), {QVLocalizedString("继续"), QVLocalizedString("取消")});
        // 1000 is the answer for the first button in the list, here the one that continues. It
        // keeps the order type and gives up the overnight session; any other answer keeps the
        // session and gives up the order type.
        if (answer == 1000) {
            chooseSession(qv::TicketRules::kSessionRegular);
        } else {
            // Back on the limit order as if chosen from the menu: its price is asked again, since
            // the answer for the market order came while the alert was open.
            dealTypeChangeAction(0);
            chooseSession(qv::TicketRules::kSessionOvernight);
        }
        return;
    }
    // With a state of -3 the overnight choice stands without a question. In other states the user
    // may insist on it; agreeing to switch picks the regular session for state 1 and the extended
    // one otherwise.
    const qint64 state = QVClientConfig::shareClientConfig().befAfterMarketType();
    if (state == -3)
        return;
    const int answer = s.warning(title, QVLocalizedString("当前时段不支持夜盘下单，是否切换到默认交易时段？"), QString(),
                                 QString(), {QVLocalizedString("切换"), QVLocalizedString("仍要夜盘下单")});
    if (answer == 1000)
        chooseSession(state == 1 ? qv::TicketRules::kSessionRegular : qv::TicketRules::kSessionExtended);
}

void QVBuyAndSellTradeVC::firstPrePostDealTipWindow()
{
    const QString key = QStringLiteral("USFirstPrePostDealKey");
    // A missing value counts as due, so the notice appears until false is stored below. The return
    // for options stores nothing, which leaves the notice waiting for the first order form that is
    // not for an option.
    const QVariant due = QVPreferenceManager::getPreferenceValueByKey(key);
    if ((due.isValid() && !qv::preferenceBool(due)) || isUSOption())
        return;
    QVTicketServices::current().warning(
        QString(), QVLocalizedString("交易提示"),
        QVLocalizedString("目前支持美股盘前盘后交易,该交易时段请注意流动性风险。如果不想参与美股盘前盘后交易请到下单界面修改设置项。\n盘前:美东时间04:00-09:30\n盘后:美东时间16:00-20:00"),
        QStringLiteral("QVTrade_alarm2"), {QVLocalizedString("知道了")});
    QVPreferenceManager::setPreferenceValue(false, key);
}

// ---- Price modes and following ----

void QVBuyAndSellTradeVC::priceTitleChange(bool reset)
{
    const bool buy = modeSide() == 1;
    if (reset) {
        // Typing calls this on each keystroke, so the preference is written and announced only if
        // the mode really changes. From the second character on, just the title is drawn again.
        if (QVDealCommon::preferencePriceValue(buy, m_markType) != 0) {
            QVPreferenceManager::setPreferenceValue(0, QVDealCommon::getPreferenceKey(buy, m_markType));
            QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("priceTitleSetKey"), this);
        }
        m_priceTitle->setText(QVLocalizedString("价格"));
        setPriceTxtCopriceState();
        return;
    }
    const int mode = QVDealCommon::preferencePriceValue(buy, m_markType);
    // Types 1, 4 and 5 show the plain title whatever mode is stored. The stored mode is left
    // untouched, so its title returns with the next type that uses it.
    const bool plainType = m_entrustType == 1 || m_entrustType == 4 || m_entrustType == 5;
    m_priceTitle->setText(QVLocalizedString(plainType || mode < 0 || mode > 4 ? "价格" : kModeTitles[mode]));
    setPriceTxtCopriceState();
}

void QVBuyAndSellTradeVC::popPriceMenu()
{
    delete m_priceMenu;
    m_priceMenu = new QMenu(this);
    const int mode = QVDealCommon::preferencePriceValue(modeSide() == 1, m_markType);
    for (int i = 0; i < 5; ++i) {
        QAction* a = m_priceMenu->addAction(QVLocalizedString(kModeMenu[i]));
        a->setCheckable(true);
        a->setChecked(i == mode);
        connect(a, &QAction::triggered, this, [this, i] { selectPriceMode(i); });
    }
    m_priceMenu->popup(m_priceTextBox->mapToGlobal(QPoint(m_priceTextBox->width() - 20, m_priceTextBox->height())));
}

void QVBuyAndSellTradeVC::selectPriceMode(int mode)
{
    const bool buy = modeSide() == 1;
    // The mode is stored before the rest because later steps read it back from the preferences,
    // priceTitleChange(false) at the end among them.
    QVPreferenceManager::setPreferenceValue(mode, QVDealCommon::getPreferenceKey(buy, m_markType));
    // An existing subscription is kept, so changing from one following mode to another does not
    // subscribe a second time.
    if (!m_orderedItem)
        subscriptionPrice();
    if (m_stockItem) {
        if (auto* d = m_delegate.get())
            d->comboBoxEditVC(this, *m_stockItem);
        m_spreadCode.clear();
        m_autoRefPri = true;
        m_isTxtEdit = false;
        // The quote already at hand is applied at once, so the ticket need not wait for the answer
        // to the request below.
        if (m_kLineModel)
            reLoadData(m_kLineModel.get());
        m_dataReq->requestStockPrice(&*m_stockItem, true);
    } else {
        judgeSelectedTextFiled();
        reqBiggestSellOrBuy(false);
    }
    QVNotificationCenter::defaultCenter().postNotification(QStringLiteral("priceTitleSetKey"), this);
    setCondiOrderIsEnabled();
    // This must precede priceTitleChange(false), which draws the title from the flag. Setting it
    // for mode 0 does no harm, because setPriceTxtCopriceState ignores it there.
    m_isCopriceType = true;
    priceTitleChange(false);
}

void QVBuyAndSellTradeVC::setPriceTxtCopriceState()
{
    const int mode = QVDealCommon::preferencePriceValue(modeSide() == 1, m_markType);
    // In mode 0 the title is plain text without a tip. In the other modes it looks like a button,
    // and m_isCopriceType decides between the border and tip for following and those for paused.
    if (mode == 0) {
        m_priceTitle->setToolTip(QString());
        m_priceTitle->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;background:transparent;text-align:left;}")
                                        .arg(qv::themeColor(QStringLiteral("kTheme_t_secondary")).name()));
        return;
    }
    m_priceTitle->setToolTip(QVLocalizedString(m_isCopriceType ? "正在跟价，点击停止跟价" : "已停止跟价，点击启动跟价"));
    const QColor border = qv::themeColor(m_isCopriceType ? QStringLiteral("kTheme_f_focus")
                                                         : QStringLiteral("kTheme_trade_borderColor"));
    m_priceTitle->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;border:1px solid %2;background:%3;border-radius:2px;}")
            .arg(qv::themeColor(QStringLiteral("kTheme_t_main")).name(), border.name(),
                 qv::themeColor(QStringLiteral("kTheme_btnc_R")).name()));
}

void QVBuyAndSellTradeVC::openOrCloseCopriceAction()
{
    // This pauses or resumes following while the stored mode stays as it is, so a second click
    // picks up the same mode. Typing a price, in contrast, resets the mode to 0.
    m_isCopriceType = !m_isCopriceType;
    if (m_isCopriceType)
        subscriptionPrice();
    else
        unorderStock();
    setPriceTxtCopriceState();
}

// ---- Enabled states, focus and clearing ----

void QVBuyAndSellTradeVC::setPriceTextIsEnabled()
{
    m_priceTextBox->setEnabled(!qv::TicketRules::isPriceless(m_entrustType) && !m_codeTextBox->stringValue().isEmpty());
}

void QVBuyAndSellTradeVC::setCondiOrderIsEnabled()
{
    // Unlike setPriceTextIsEnabled, this also removes the price when there is no code, so that a
    // leftover price is not taken for the next security.
    if (m_codeTextBox->stringValue().isEmpty()) {
        m_priceTextBox->setStringValue(QString());
        m_priceTextBox->setEnabled(false);
        return;
    }
    m_priceTextBox->setEnabled(!qv::TicketRules::isPriceless(m_entrustType));
}

void QVBuyAndSellTradeVC::initPriceAndNum()
{
    setCurrentDealTypeUIState();
    const bool hasCode = !m_codeTextBox->stringValue().isEmpty();
    if (qv::textDoubleValue(strip(m_priceTextBox->stringValue())) != 0)
        requestedBiggestSellOrBuy();
    if (hasCode) {
        m_priceTextBox->setEnabled(!qv::TicketRules::isPriceless(m_entrustType));
        m_numberTextBox->setEnabled(true);
    } else {
        m_priceTextBox->setEnabled(false);
        m_numberTextBox->setEnabled(false);
        m_numberTextBox->setStringValue(QString());
    }
}

void QVBuyAndSellTradeVC::judgeSelectedTextFiled()
{
    // The focus goes to the first thing still missing: the security, then the price, then the
    // quantity. A fast-trade ticket without a logged-in account leaves the focus where it is.
    if (!m_stockItem) {
        m_codeTextBox->becomeFirstResponder();
        return;
    }
    if (m_isFastTrade && !QVTicketServices::current().hasLoginStockAccount())
        return;
    if (qv::TicketRules::isPriceless(m_entrustType) || !m_priceTextBox->stringValue().isEmpty())
        m_numberTextBox->becomeFirstResponder();
    else
        m_priceTextBox->becomeFirstResponder();
}

void QVBuyAndSellTradeVC::removePlaceOrderData()
{
    m_codeTextBox->setStringValue(QString());
    reSetDealOrderData();
}

void QVBuyAndSellTradeVC::reSetDealOrderData()
{
    // The code field is not touched here, because keyboardInputAction calls this while the user is
    // typing in it. removePlaceOrderData is the variant that empties the code as well.
    unorderStock();
    m_stockItem.reset();
    m_kLineModel.reset();
    setNameText(QVLocalizedString("股票名称"));
    // Forgetting the declined code lets changeTradeTypeAction offer the grey-market type again,
    // with its disclosure, when the same stock is loaded later.
    m_greyDeclinedCode.clear();
    m_priceTextBox->setStringValue(QString());
    m_numberTextBox->setStringValue(QString());
    m_tempStep = 0;
    m_lastPrice.clear();
    m_upPrice.clear();
    m_downPrice.clear();
    if (m_fiveLevVC)
        m_fiveLevVC->emptyDataReload();
    m_amountLabel->setText(QVLocalizedString("订单金额"));
    m_marginTip->hide();
    syncAmountTitle();
    setPosPriceLimit(QString());
    showPriceWarning(QString());
    clearMaxPanel();
    maxPanelFollowDirection();
}

// ---- Steppers, keys and Return ----

void QVBuyAndSellTradeVC::setAddMin(int code)
{
    if (m_codeTextBox->stringValue().isEmpty() || !m_stockItem)
        return;
    // Codes 0 and 1 lower and raise the price, 2 and 3 lower and raise the quantity. Each pair
    // switches off automatic refilling for its own field only, so stepping the quantity does not
    // freeze the price.
    if (code == 0 || code == 1) {
        m_autoRefPri = false;
        const QString price = m_priceTextBox->stringValue();
        // An option steps along its tick ladder; other securities step by the spread for their
        // market, stock type and m_spreadCode.
        const QString next = isUSOption()
                                 ? QVDealCommon::optionOrderPriceAddMin(code == 1, price, m_tickSize)
                                 : QVDealCommon::orderPriceAddMin(code == 1, price, m_markType,
                                                                  int(m_stockItem->stockType()), m_spreadCode);
        m_priceTextBox->setStringValue(next);
    } else {
        m_autoRefNum = false;
        const qint64 step = qv::TicketRules::quantityStep(m_markType, m_entrustType, m_tempStep);
        const QString next = qv::TicketRules::stepQuantity(m_numberTextBox->stringValue(), code == 3, step);
        m_numberTextBox->setStringValue(QVDealCommon::thousandsFromString(next, false));
    }
}

void QVBuyAndSellTradeVC::dealTextFiledMinAddAction(QVOrderTextFiledVC* field, int code)
{
    // The step is taken first, because the range check, the refresh and the new maximum below must
    // all see the stepped price.
    setAddMin(code);
    m_currentPrice = m_priceTextBox->stringValue();
    if (field == m_priceTextBox) {
        // Stepping the price ends following just as typing does. Only the range is checked here,
        // not the tick, as the new price was itself worked out from the tick or spread.
        unorderStock();
        priceTitleChange(true);
        popPriceResult();
        m_isCopriceType = false;
        setPriceTxtCopriceState();
    }
    refreshStockData();
    if ((code == 0 || code == 1) && modeSide() == 1)
        requestedBiggestSellOrBuy();
}

void QVBuyAndSellTradeVC::textFiledMoveUpAndDownAction(QVOrderTextFiledVC* field, bool up)
{
    if (field == m_codeTextBox) {
        const int count = int(m_resultArr.size());
        // The first arrow key selects row 0 in either direction. With three hits, Down then gives
        // 1, 2 and stays at 2. Up from row 0 goes to -1, which highlights nothing new, and the
        // next arrow key starts at 0 again.
        if (m_searchIndex < 0)
            m_searchIndex = 0;
        else if (up)
            m_searchIndex -= 1;
        else if (m_searchIndex < count - 1)
            m_searchIndex += 1;
        if (m_searchVC && m_searchIndex >= 0 && m_searchIndex < count)
            m_searchVC->selectRow(m_searchIndex);
        return;
    }
    textFiledScrollWheelWithUpAndDownAction(field, up);
}

void QVBuyAndSellTradeVC::textFiledScrollWheelWithUpAndDownAction(QVOrderTextFiledVC* field, bool up)
{
    if (field == m_priceTextBox)
        dealTextFiledMinAddAction(field, up ? 1 : 0);
    else if (field == m_numberTextBox)
        dealTextFiledMinAddAction(field, up ? 3 : 2);
}

void QVBuyAndSellTradeVC::insertNewlineCommandSelector(QVOrderTextFiledVC* field)
{
    if (field == m_codeTextBox) {
        // Without a highlighted row Return takes the first hit. The focus then moves on, skipping
        // the price for types that have none, and stays put if the target field is disabled.
        // Further Returns lead from price to quantity and back to the code.
        if (!m_resultArr.isEmpty())
            chooseSearchRow(m_searchIndex >= 0 ? m_searchIndex : 0);
        QVOrderTextFiledVC* next = qv::TicketRules::isPriceless(m_entrustType) ? m_numberTextBox : m_priceTextBox;
        if (next->isEnabledField())
            next->becomeFirstResponder();
    } else if (field == m_priceTextBox) {
        if (m_priceTextBox->isEnabledField())
            m_numberTextBox->becomeFirstResponder();
    } else if (field == m_numberTextBox) {
        if (m_numberTextBox->isEnabledField())
            m_codeTextBox->becomeFirstResponder();
    }
}

void QVBuyAndSellTradeVC::txtFieldDidBecomeFirstResponder(QVOrderTextFiledVC* field)
{
    // m_tmpView remembers the field that had the focus last, so its border can go back to normal.
    // The check for the same field avoids a needless repaint when it gets the focus again.
    if (m_tmpView && m_tmpView != field)
        m_tmpView->setBorderColor(qv::themeColor(QStringLiteral("kTheme_trade_borderColor")));
    field->setBorderColor(qv::themeColor(QStringLiteral("kTheme_f_high")));
    m_tmpView = field;
}

void QVBuyAndSellTradeVC::stockDealTypeChange(QVOrderTextFiledVC* field)
{
    if (field == m_codeTextBox)
        seachResult(true);
    else if (field == m_typeTextBox)
        popTypeMenu();
}

void QVBuyAndSellTradeVC::lockClickActionCallBack(QVOrderTextFiledVC* field, int kind)
{
    if (kind == QVOrderTextFiledVC::kPrice && field == m_priceTextBox)
        popPriceMenu();
    else if (field == m_numberTextBox)
        openQuantityPresets();
}

void QVBuyAndSellTradeVC::handleHotKeyEventWithKeyId(const QString& keyId, bool needDeal)
{
    QVTicketServices& s = QVTicketServices::current();
    const bool buyKey = keyId == u"KeyId_Buy";
    const bool sellKey = keyId == u"KeyId_Sell";
    // This comes before the test for a loaded stock, so a buy or sell key without a login brings
    // up the lock screen even on an empty ticket.
    if ((buyKey || sellKey) && !s.hasLoginStockAccount()) {
        lockScreenAction();
        return;
    }
    if (!m_stockItem || m_stockItem->codeShowed().isEmpty())
        return;
    if (keyId == u"KeyId_PricePlus")
        dealTextFiledMinAddAction(m_priceTextBox, 1);
    else if (keyId == u"KeyId_PriceMinus")
        dealTextFiledMinAddAction(m_priceTextBox, 0);
    else if (keyId == u"KeyId_QuantityPlus")
        dealTextFiledMinAddAction(m_numberTextBox, 3);
    else if (keyId == u"KeyId_QuantityMinus")
        dealTextFiledMinAddAction(m_numberTextBox, 2);
    else if (presetHotKey(keyId))
        return;
    if (buyKey || sellKey) {
        // In show type 0 the ticket is first switched to the side of the key, so that the order
        // below is placed from a form set for that side. The order itself follows only when
        // needDeal is set.
        if (m_showType == 0)
            buyClickAction(buyKey);
        if (needDeal && s.hasLoginStockAccount())
            buyOrSellAction(buyKey ? 0 : 1);
    }
}

// ---- Price checks ----

void QVBuyAndSellTradeVC::putInPriceCheckoutSpread()
{
    if (!m_stockItem)
        return;
    const QString price = m_priceTextBox->stringValue();
    // An empty price has no tick to miss, so a warning left from the text before it is taken down.
    if (price.isEmpty()) {
        showPriceWarning(QString());
        return;
    }
    const bool option = QVDealCommon::checkIsOptionStockWithDataType(m_stockItem->dataType(), 0);
    // Options are measured against their tick ladder, other securities against the spread for
    // their price and market. The price is narrowed to float on the way to that spread lookup, so
    // the lookup works with single precision.
    const QString tick = option ? QVDealCommon::filterSpreadWithTickSize(m_tickSize, qv::textDoubleValue(price), true)
                                : CommonTools::minimumAddPriSpreadsCodeMarketTypeStockType(
                                      double(float(qv::textDoubleValue(price))), m_spreadCode, m_markType,
                                      int(m_stockItem->stockType()));
    showPriceWarning(qv::TicketRules::tickCheckMessage(price, tick, option));
}

bool QVBuyAndSellTradeVC::popPriceResult()
{
    QString message = qv::TicketRules::rangeCheckMessage(m_priceTextBox->stringValue(), m_entrustType, m_lowerPrice,
                                                         m_upperPrice, m_tradingSession, m_bidType);
    // The daily limits are looked at only in market 1, and only if the range check had no
    // objection, so the range message wins when both apply. An empty result still goes to
    // showPriceWarning, which takes down an earlier warning.
    if (message.isEmpty() && m_markType == 1)
        message = qv::TicketRules::dailyLimitMessage(m_priceTextBox->stringValue(), m_entrustType, m_downPrice, m_upPrice);
    showPriceWarning(message);
    return !message.isEmpty();
}

void QVBuyAndSellTradeVC::showPriceWarning(const QString& message)
{
    m_priceWarning = message.isEmpty() ? QString() : QVLocalizedString(message);
    if (m_priceWarning.isEmpty()) {
        if (m_pricePopWC)
            m_pricePopWC->popDownWindow();
        if (m_priceWarningHeight != 0) {
            m_priceWarningHeight = 0;
            layoutViews();
        }
        return;
    }
    if (!m_pricePopVC) {
        m_pricePopVC = new QVGridCondPopVC(false);
        // One point smaller than the other forms' bubbles: two lines hold a warning in the
        // ticket's column.
        m_pricePopVC->setTextPointSize(10);
        m_pricePopWC = new QVPopWindow(QRect(0, 0, 100, 21), window());
        m_pricePopWC->setNeedCornerRadius(true);
        m_pricePopWC->setPopDelegate(this);
        m_pricePopWC->setContentView(m_pricePopVC);
    }
    // The warning wraps inside the input column, and the price row moves down to make room for
    // it, so that it covers neither the type row above nor the order book beside.
    const int column = std::max(120, m_inputsWidth);
    // The text wraps at 8 pixels less than the column, which is taken as at least 120 wide so that
    // a ticket not yet laid out still gives a usable size.
    const QSize size = m_pricePopVC->getCurrentShowInfoWithSize(m_priceWarning, column - 8).toSize();
    m_pricePopWC->resize(size);
    // The layout is redone only when the height changes, so typing under an unchanged warning does
    // not move the rows. It must come before place(), which reads the price field's position after
    // it has moved down.
    if (m_priceWarningHeight != size.height()) {
        m_priceWarningHeight = size.height();
        layoutViews();
    }
    // Over the price field's upper edge, from the column's left; a field not on screen yet gets
    // one more try shortly.
    auto place = [this, size] {
        // The bubble is centred on the input column and kept inside the ticket. With a column of
        // 200 and a bubble of 160, x is 10 + 20 = 30. A bubble 30 high over a field at y = 100
        // starts at 68, leaving a gap of 2.
        const int x = std::clamp(10 + (m_inputsWidth - size.width()) / 2, 0, std::max(0, width() - size.width()));
        const QPoint at = mapToGlobal(QPoint(x, m_priceTextBox->y() - size.height() - 2));
        m_pricePopWC->setFrameTopLeftPoint(at);
        m_pricePopWC->popUpWindow();
    };
    if (m_priceTextBox->isVisible()) {
        place();
        return;
    }
    QTimer::singleShot(100, this, [this, place, shown = m_priceWarning] {
        // The text is compared with the one captured at the start, so a warning that was changed
        // or closed during the delay does not appear. If the field is still off screen, no further
        // try is made.
        if (m_priceWarning == shown && m_priceTextBox->isVisible())
            place();
    });
}

void QVBuyAndSellTradeVC::hqPosCasPriceLimitCallback(const HqPosCasPriceLimitVO* limit)
{
    // An answer may arrive after the user has moved to another security. A band for a different
    // code is not used, and the line is emptied instead.
    if (!limit || !m_stockItem || QString::fromStdString(limit->securitycode()) != m_stockItem->securityCode()) {
        setPosPriceLimit(QString());
        return;
    }
    // The values are stored before setPosPriceLimit runs, because it clears them again when the
    // at-auction type applies and the text is empty. That happens if one of the two bounds is
    // missing, so the range check does not work with half a band.
    m_bidType = QString::fromStdString(limit->bidtype());
    m_tradingSession = QString::fromStdString(limit->tradingsession());
    m_lowerPrice = QString::fromStdString(limit->lowerprice());
    m_upperPrice = QString::fromStdString(limit->upperprice());
    const QString text = (!m_lowerPrice.isEmpty() && !m_upperPrice.isEmpty())
                             ? QVLocalizedString("竞价范围 %1-%2").arg(m_lowerPrice, m_upperPrice)
                             : QString();
    setPosPriceLimit(text);
}

void QVBuyAndSellTradeVC::setPosPriceLimit(const QString& text)
{
    const bool applies = m_tradeType == 0 && m_entrustType == qv::TicketRules::kAtAuctionLimit;
    if (applies && text.isEmpty()) {
        m_bidType.clear();
        m_tradingSession.clear();
        m_lowerPrice.clear();
        m_upperPrice.clear();
    }
    // The text is kept even while the current type does not show it. selectRowChangeType passes it
    // in again, so a band that arrived under another type appears on switching to the at-auction
    // limit order.
    m_posLimitText = text;
    m_bidScopeTit->setText(text);
    // The help icon and the enlarged margin go with the band line: another order type or market
    // never keeps them from an earlier at-auction limit order.
    const bool shown = applies && !text.isEmpty();
    m_bidScopeTit->setVisible(shown);
    m_firTipBtn->setVisible(shown);
    // The layout comes last because it has to see whether the band line and its help icon are now
    // shown.
    layoutViews();
}

void QVBuyAndSellTradeVC::posPriceLimitHelpAction()
{
    const QString address = QVClientConfig::shareClientConfig().urls().hkAtAuctionLMT();
    // The page opens only if an address is configured and the services provide a way to open it;
    // otherwise the click does nothing.
    if (!address.isEmpty() && QVTicketServices::current().openUrl)
        QVTicketServices::current().openUrl(address);
}
