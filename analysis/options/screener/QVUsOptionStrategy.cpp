/*
 * Joins a condition panel, an option chain and a save bar into one page whose choices are held in
 * m_state. A picker change passes through m_state first, and only an accepted one reaches the
 * chain and the preferences; expiry date and strike count travel the other way, from the chain
 * into m_state. Restored values and a plan opened for editing are pushed into the views by the
 * page itself, and m_applyingStored marks the part of that work whose echoes must not be stored.
 * Saving is asynchronous: the request id kept at sending time decides which answer belongs to this
 * page.
 */
#include "analysis/options/screener/QVUsOptionStrategy.h"

#include "analysis/common/QVLeftPaneFold.h"
#include "analysis/options/calculator/QVUSOptionCaculatorVc.h"
#include "analysis/options/chain/QVUsOptionChainVc.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/center/QVDataCenter.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"
#include "models/quote/StockDetailServices.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVTipsButton.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetrics>
#include <QMenu>

namespace {

using State = QVUsOptionScreenerState;

// Derived from the request number, so the observer listens for answers to exactly the request that
// requestSaveStrategyWithTitle sends.
QString saveAnswerName()
{
    return QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, QVUsOptionStrategy::kSaveRequest);
}

} // namespace

QVUsOptionStrategy::QVUsOptionStrategy(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVUsOptionStrategy"));
    setupUI();
}

QVUsOptionStrategy::~QVUsOptionStrategy()
{
    // The observer's lambda captures a bare this, so it has to be gone before the page is. The
    // call is made whether or not a save was ever sent.
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

// ---------------------------------------------------------------- set-up

void QVUsOptionStrategy::setupUI()
{
    const qv::ThemeColor lMain = qv::ThemeColor::named(QStringLiteral("kTheme_l_main"));
    const qv::ThemeColor mainBg = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    // Comes before the panel is built, because the panel's constructor already calls back into
    // conditionVcConditionChangedWithConditionID, which works on m_state.
    m_state.readConditionsInfoFromPreference();

    m_leftMenuInfoView = new QVBaseView(this);
    m_leftMenuInfoView->setObjectName(QStringLiteral("leftMenuInfoView"));
    m_leftMenuInfoView->setBackgroundColor(mainBg);
    m_bottomSaveBgView = new QVBaseView(m_leftMenuInfoView);
    m_saveView = new QVStrategySaveView(m_bottomSaveBgView);
    m_saveView->setDelegate(this);
    // The panel reports its pickers' first choices to this page, which already holds them.
    m_conditionVc = QVOptionConditionVc::conditionVcWithSource(false, this, m_leftMenuInfoView);
    m_lineView = new QVBaseView(this);
    m_lineView->setBackgroundColor(lMain);

    m_rightView = new QWidget(this);
    m_toolsView = new QVBaseView(m_rightView);
    m_toolsView->setObjectName(QStringLiteral("toolsView"));
    m_toolsView->setBackgroundColor(mainBg);
    m_topLineView = new QVBaseView(m_rightView);
    m_topLineView->setBackgroundColor(lMain);
    // Built at this point because its parent, m_rightView, now exists and the steps below and
    // layoutUI use the chain.
    optionChainVc();

    m_caculatorBtn = new QVButton(QString(), QVTipsButton::imgForName(QStringLiteral("QVPanel_Calculator")), false, m_toolsView);
    m_caculatorBtn->setObjectName(QStringLiteral("caculatorBtn"));
    connect(m_caculatorBtn, &QVButton::clicked, this, [this] { caculatorBtnClickEvent(); });
    m_optionsAnalyBtn = new QVButton(QVLocalizedString("期权分析"), QPixmap(), false, m_toolsView);
    m_optionsAnalyBtn->setObjectName(QStringLiteral("optionsAnalyBtn"));
    m_optionsAnalyBtn->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_link")));
    QFont f = m_optionsAnalyBtn->font();
    qv::setFontPixels(f, 12);
    m_optionsAnalyBtn->setFont(f);
    connect(m_optionsAnalyBtn, &QVButton::clicked, this, [this] { goOptionAnalyAction(); });

    // Needs both the panel and the chain, since it fills the two of them from the stored state.
    initConditionViews();

    m_foldBtnBgView = new QWidget(m_toolsView);
    m_foldBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_leftShrink"), QVLocalizedString("收起左侧"),
                                 QSizeF(52, 18), m_foldBtnBgView);
    m_foldBtn->setState(1);
    m_foldBtn->setNeedHover(true);
    m_foldBtn->setClickBlock([this](QVTipsButton*) { foldBtnClick(); });

    // Follows initConditionViews, which has restored the history that the drop list shows.
    readHistoryStocks();
    layoutUI();
    reportSelectedOption();
}

// Creates the chain on first use and returns the same one afterwards. The members that need it
// mostly come through here, so m_rightView must exist before the first call.
QVUsOptionChainVc* QVUsOptionStrategy::optionChainVc()
{
    if (!m_optionChainVc) {
        m_optionChainVc = QVUsOptionChainVc::chainVcWithSource(0, m_rightView);
        m_optionChainVc->setDelegate(this);
        QPointer<QVUsOptionStrategy> self(this);
        m_optionChainVc->doubleClickRowBlock = [self](const std::shared_ptr<QVStockModel>& contract) {
            if (!self || !contract)
                return;
            // The page's own action takes precedence and the shared service is the fallback.
            // Either may be empty, hence the test before the call.
            const auto& open = self->m_actions.openStockPage ? self->m_actions.openStockPage
                                                             : qv::StockDetailServices::current().openStockPage;
            if (open)
                open(*contract);
        };
    }
    return m_optionChainVc;
}

// Puts the page into its starting state: underlying first, then the stored conditions, then the
// pickers. The newest usable source wins, with the first history entry tried before the default
// code.
void QVUsOptionStrategy::initConditionViews()
{
    m_state.restoreHistoryItems();
    if (!m_state.historyItems().isEmpty())
        configWithStock(m_state.historyItems().first());
    // Reached when the history is empty. If the data centre does not know the default code, an
    // item is made from the code with an empty name, so the page always starts with an underlying.
    if (!m_searchSelectItem) {
        const auto known = QVDataCenter::shareInstance().getStockWithStockCode(kDefaultCode);
        configWithStock(known ? QVStockItem::itemWithItem(*known)
                              : QVStockItem::itemWithCode(kDefaultCode, QString(), QStringLiteral("20000")));
    }
    m_state.restoreConditionValues();
    QVUsOptionChainVc* chain = optionChainVc();
    chain->setListType(m_state.listType());
    chain->setCallOrPutType(m_state.callOrPutType());
    chain->setPriceType(m_state.priceType());
    // While the flag is set, the chain's expiry and strike reports return early, so restored
    // values are not written back as new choices. It covers only reports made during the call,
    // because it is cleared straight after.
    m_applyingStored = true;
    chain->model().configSaveDataWithExpireDate(m_state.dueDate(), m_state.strikeCount());
    m_applyingStored = false;
    updateConditionViewState();
}

// The stored values are used directly as option indexes, so their numbers must match the title
// order in QVOptionConditionVc::pickerDescriptions(): a price type of 1 marks 价内. Callers set
// m_state first, so that the pickers' reports carry values it already holds.
void QVUsOptionStrategy::updateConditionViewState()
{
    m_conditionVc->selectConditionView(State::kModeTypeKey, {int(m_state.listType())});
    m_conditionVc->selectConditionView(State::kTypeKey, {int(m_state.callOrPutType())});
    m_conditionVc->selectConditionView(State::kPriceTypeKey, {int(m_state.priceType())});
}

void QVUsOptionStrategy::readHistoryStocks()
{
    // Fresh models are made because configHistoryItems writes names into what it receives; the
    // history items themselves stay untouched.
    QVStockModel::ModelList models;
    for (const QVStockItem& item : m_state.historyItems()) {
        auto model = std::make_shared<QVStockModel>();
        model->setSecurityCode(item.securityCode());
        model->setDataType(item.dataType());
        model->setName(item.name());
        models << model;
    }
    m_conditionVc->configHistoryItems(models);
}

// ---------------------------------------------------------------- layout and visibility

void QVUsOptionStrategy::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

// Everything follows from m_leftWidth and m_saveBgHeight, so a change to either needs a call here
// to show. The separator keeps its one pixel even when the left side is folded: at a width of 1000
// with left 0, the right view starts at 1 and is 999 wide.
void QVUsOptionStrategy::layoutUI()
{
    const int w = width(), h = height();
    const int left = m_leftWidth;
    m_leftMenuInfoView->setGeometry(0, 0, left, h);
    m_leftMenuInfoView->setVisible(left > 0);
    m_bottomSaveBgView->setGeometry(0, std::max(0, h - m_saveBgHeight), left, m_saveBgHeight);
    m_saveView->setGeometry(0, 0, left, m_saveBgHeight);
    // The panel gets the height that the save bar leaves, so it shrinks when the bar grows for
    // naming.
    m_conditionVc->setGeometry(0, 0, left, std::max(0, h - m_saveBgHeight));
    m_lineView->setGeometry(left, 0, 1, h);
    const int rightX = left + 1;
    const int rw = std::max(0, w - rightX);
    m_rightView->setGeometry(rightX, 0, rw, h);
    m_toolsView->setGeometry(0, 0, rw, kToolsHeight);
    m_topLineView->setGeometry(0, kToolsHeight, rw, 1);
    m_optionChainVc->setGeometry(0, kToolsHeight + 1, rw, std::max(0, h - kToolsHeight - 1));
    m_foldBtnBgView->setGeometry(8, (kToolsHeight - 20) / 2, 20, 20);
    m_foldBtn->setGeometry(0, 0, 20, 20);
    m_caculatorBtn->setGeometry(rw - 20 - 14, (kToolsHeight - 14) / 2, 14, 14);
    const int linkW = QFontMetrics(m_optionsAnalyBtn->font()).horizontalAdvance(m_optionsAnalyBtn->title()) + 10;
    // Placed from the calculator button's x, which therefore has to be set first.
    m_optionsAnalyBtn->setGeometry(m_caculatorBtn->x() - 5 - linkW, (kToolsHeight - 18) / 2, linkW, 18);
}

void QVUsOptionStrategy::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The constructor takes no delegate, so showing the page is the point where a host set later
    // hears its type and the contract already chosen.
    if (QVStrategyDelegate* d = m_delegate.get())
        d->saveDataWithStrategyType(kStrategyType, {});
    reportSelectedOption();
}

void QVUsOptionStrategy::hideEvent(QHideEvent* event)
{
    // A half-typed name is dropped; a plan being edited stays.
    m_saveBgHeight = kSaveHeight;
    m_saveView->handleSaveSuccessAction();
    layoutUI();
    QWidget::hideEvent(event);
    // The calculator works on this page's underlying and contract, so it is closed together with
    // the page.
    if (m_actions.closeOptionCaculator)
        m_actions.closeOptionCaculator();
}

void QVUsOptionStrategy::foldBtnClick()
{
    // A width of 0 is the folded state; layoutUI then hides the left side and gives its room to
    // the chain.
    m_leftWidth = qv::leftpane::toggleFoldButton(*m_foldBtn) ? kLeftWidth : 0;
    layoutUI();
}

// ---------------------------------------------------------------- the centre's operations

void QVUsOptionStrategy::configWithStockSelectExpireDate(const QVStockItem& stock, const QString& expireDate)
{
    // The stock goes first so that the date is selected for this underlying and not for the former
    // one. An empty date leaves the choice to the chain.
    configWithStock(stock);
    if (!expireDate.isEmpty())
        optionChainVc()->model().selectDateWithDateStr(expireDate);
}

// Shows an underlying without adding it to the history or saving preferences, which selectStock
// does for a user's choice. m_searchSelectItem is set before the chain is told, because
// sameCodeAsCurrent compares the two when the chain reports.
void QVUsOptionStrategy::configWithStock(const QVStockItem& stock)
{
    m_searchSelectItem = stock;
    m_conditionVc->configStockItem(stock);
    optionChainVc()->setSelectItem(stock);
}

void QVUsOptionStrategy::refreshAction()
{
    m_conditionVc->refreshAction();
    optionChainVc()->refreshAction();
}

void QVUsOptionStrategy::editOptionConditionWithModel(const QVStrataryMyPlanModel& plan)
{
    // The kept plan supplies the id at the next save, which makes that save an edit. It lasts
    // until the bar's reset or a successful save.
    m_currentEditModel = plan;
    const QVStrategyReqHandler::OptionPlanSettings s = QVStrategyReqHandler::getItemFromPlanModel(plan);
    QVUsOptionChainVc* chain = optionChainVc();
    // The state takes the plan's values before the chain and the pickers do; otherwise each picker
    // report would count as a change and be saved to the preferences.
    m_state.setListType(s.listType);
    m_state.setCallOrPutType(s.callType);
    m_state.setPriceType(s.priceType);
    chain->setListType(s.listType);
    chain->setCallOrPutType(s.callType);
    chain->setPriceType(s.priceType);
    // The panel's reports of these values find them already taken and change nothing stored.
    updateConditionViewState();
    if (s.item) {
        configWithStock(*s.item);
    } else {
        // The master does not hold the plan's underlying: the page has none until one is chosen.
        m_searchSelectItem.reset();
    }
    // A plan's expiry and strike count are the plan's, not the page's stored choice.
    m_applyingStored = true;
    chain->model().configSaveDataWithExpireDate(s.dueDateStr, s.strikeCountStr);
    m_applyingStored = false;
    if (s.item)
        m_conditionVc->configStockItem(*s.item);
    // The bar opens through its save button: a name still in its field would be saved at once.
    m_saveView->handleSaveSuccessAction();
    m_saveView->editWithName(plan.name());
}

// ---------------------------------------------------------------- conditions

void QVUsOptionStrategy::selectStock(const QVStockItem& stock)
{
    // Compared before the next line overwrites the old value, and by code alone. Choosing the same
    // code again only refreshes the panel and its drop list, without a history write or a new
    // selection in the chain.
    const bool same = m_searchSelectItem && m_searchSelectItem->securityCode() == stock.securityCode();
    m_searchSelectItem = stock;
    m_conditionVc->configStockItem(stock);
    if (same) {
        readHistoryStocks();
        return;
    }
    // The stored list is read again first, so the new entry is added to what is on record now and
    // not to an older copy held by this page.
    m_state.reloadStoredHistory();
    m_state.pushItemToHistoryArray(stock);
    m_state.writeHistoryToRecord();
    m_state.saveConditionsToPreference();
    optionChainVc()->setSelectItem(stock);
    readHistoryStocks();
}

// The pickers are moved to index 0 and their reports carry the change on to m_state and the chain,
// so neither is set here. The remaining conditions have no picker and are reset in the chain's
// model.
void QVUsOptionStrategy::resetConditions()
{
    for (const QString& id : {State::kModeTypeKey, State::kTypeKey, State::kPriceTypeKey})
        m_conditionVc->selectConditionView(id, {0});
    optionChainVc()->model().resetConditions();
}

void QVUsOptionStrategy::conditionVcSearchStockChangedWithStock(QVOptionConditionVc*, const QVStockModel& stock)
{
    // The chosen contract belongs to the former underlying; keeping it would let the calculator or
    // a right click combine it with the new one.
    m_selOptionModel.reset();
    selectStock(stock);
}

void QVUsOptionStrategy::conditionVcConditionChangedWithConditionID(QVOptionConditionVc*, const QString& conditionID,
                                                                    quint64 type)
{
    // A refused change ends here, which stops the echo when the page itself moves a picker. This
    // can run while the panel is still being constructed, when m_conditionVc is not yet assigned,
    // so the method must not use it.
    if (!m_state.applyConditionChange(conditionID, type))
        return;
    QVUsOptionChainVc* chain = optionChainVc();
    if (conditionID == State::kModeTypeKey)
        chain->setListType(m_state.listType());
    else if (conditionID == State::kTypeKey)
        chain->setCallOrPutType(m_state.callOrPutType());
    else
        chain->setPriceType(m_state.priceType());
    conditionsChange();
}

void QVUsOptionStrategy::conditionsChange()
{
    m_state.saveConditionsToPreference();
}

void QVUsOptionStrategy::conditionVcDidPriceChanged(QVOptionConditionVc*, const QString& lastPrice)
{
    // The panel's price line is the source of the underlying's live price, which is passed on to
    // the chain's model.
    optionChainVc()->model().setLastPrice(lastPrice);
}

// ---------------------------------------------------------------- the chain's reports

bool QVUsOptionStrategy::sameCodeAsCurrent(QVUsOptionChainModel* chain) const
{
    // Guards the stored choice against a report made for another underlying. Both sides must be
    // present, so with no underlying on the page, as after opening a plan whose stock is unknown,
    // the chain's reports are refused.
    return chain && chain->selectItem() && m_searchSelectItem
        && chain->selectItem()->securityCode() == m_searchSelectItem->securityCode();
}

void QVUsOptionStrategy::optionChainVcDidSelectExpireDate(QVUsOptionChainModel* chain, const QString& expireDate)
{
    // An empty date is ignored too, so a chain without a selected expiry does not erase the stored
    // one.
    if (m_applyingStored || !sameCodeAsCurrent(chain) || expireDate.isEmpty())
        return;
    m_state.setDueDate(expireDate);
    m_state.saveConditionsToPreference();
}

void QVUsOptionStrategy::optionChainVcDidSelectStrikeCount(QVUsOptionChainModel* chain, qint64 count)
{
    if (m_applyingStored || !sameCodeAsCurrent(chain))
        return;
    m_state.setStrikeCount(count);
    m_state.saveConditionsToPreference();
}

QDateTime QVUsOptionStrategy::easternNow() const
{
    // A clock set on the page replaces the real Eastern time, so the calculator's starting time
    // can be controlled.
    return m_clock ? m_clock() : QVUSOptionCaculatorVc::currentEasternTime();
}

void QVUsOptionStrategy::optionTableVcSelectChangeWithOptionStock(const std::shared_ptr<QVOptionsModel>& leg)
{
    if (!leg || !leg->stockModel)
        return;
    // Changes the shared model itself, so the calculator and the delegate below see the same text:
    // ABC_C_100 becomes ABC C 100.
    leg->stockModel->setName(leg->stockModel->name().replace(u'_', u' '));
    m_selOptionModel = leg;
    // Choosing a row updates a calculator that is already open but does not open one. The three
    // tests come first because the actions are optional and may be empty.
    if (m_searchSelectItem && m_actions.isOptionCaculatorShown && m_actions.isOptionCaculatorShown()
        && m_actions.configOptionCaculator)
        m_actions.configOptionCaculator(*m_searchSelectItem, *leg->stockModel, easternNow());
    reportSelectedOption();
}

void QVUsOptionStrategy::reportSelectedOption()
{
    if (!m_selOptionModel || !m_selOptionModel->stockModel)
        return;
    if (QVStrategyDelegate* d = m_delegate.get())
        d->tableViewSelectStockWithStock(*m_selOptionModel->stockModel, kStrategyType);
}

void QVUsOptionStrategy::showOptionCaculatorWithOptionStock(const std::shared_ptr<QVStockModel>& contract)
{
    if (!m_actions.showOptionCaculator || !m_searchSelectItem)
        return;
    // Without a chosen contract the calculator opens on the underlying alone.
    m_actions.showOptionCaculator(*m_searchSelectItem, contract ? QVStockItem(*contract) : QVStockItem(), easternNow());
}

void QVUsOptionStrategy::listVcDidClickRightItem(const QString&)
{
    QVStrategyDelegate* d = m_delegate.get();
    if (!d)
        return;
    // The chosen contract is preferred; without one the click refers to the underlying, and with
    // neither nothing is sent.
    if (m_selOptionModel && m_selOptionModel->stockModel)
        d->listVcDidClickRightItem(*m_selOptionModel->stockModel, kStrategyType);
    else if (m_searchSelectItem)
        d->listVcDidClickRightItem(*m_searchSelectItem, kStrategyType);
}

// ---------------------------------------------------------------- tool strip

void QVUsOptionStrategy::caculatorBtnClickEvent()
{
    // With no contract chosen a null pointer is passed, which the callee accepts.
    showOptionCaculatorWithOptionStock(m_selOptionModel ? m_selOptionModel->stockModel : nullptr);
}

void QVUsOptionStrategy::goOptionAnalyAction()
{
    const auto& open = m_actions.openOptionAnalysis ? m_actions.openOptionAnalysis
                                                    : qv::StockDetailServices::current().openOptionAnalysis;
    if (m_searchSelectItem && open)
        open(*m_searchSelectItem);
}

// ---------------------------------------------------------------- plans

void QVUsOptionStrategy::saveBtnClickWithSaveView(QVStrategySaveView*, const QString& saveTitle)
{
    // Saving takes two clicks. The first arrives without a name and only enlarges the bar for the
    // name field; the next one brings the name and sends the request.
    if (!saveTitle.isEmpty()) {
        requestSaveStrategyWithTitle(saveTitle);
        return;
    }
    m_saveBgHeight = kSaveNamingHeight;
    layoutUI();
}

void QVUsOptionStrategy::resetBtnClickWithSaveView(QVStrategySaveView*, bool isResetClick)
{
    m_saveBgHeight = kSaveHeight;
    layoutUI();
    // Forgetting the plan makes the next save create a new one. This happens for both kinds of
    // click, while the conditions go back to their defaults only when isResetClick is true.
    m_currentEditModel.reset();
    if (isResetClick)
        resetConditions();
}

void QVUsOptionStrategy::requestSaveStrategyWithTitle(const QString& title)
{
    if (title.isEmpty())
        return;
    // An empty id stands for a new plan; a filled one makes the request an edit of that plan.
    const QString editID = m_currentEditModel ? m_currentEditModel->planID() : QString();
    const MemberStockPickPlanSetRequest req = State::saveRequest(title, editID, m_state.planConditions(m_searchSelectItem));
    // Each save replaces the kept id, and the same id goes out with the request whichever way it
    // is sent.
    m_saveRequestID = CommonTools::generalRequestID(this);
    // Registered once, since a second registration could run the callback twice for one answer,
    // and before sending, so that even an immediate answer is heard.
    if (!m_observingSave) {
        QVSocketNotifyCenter::defaultCenter().addObserver(
            this, [this](const QVNotification& n) { pbSaveStrategyCallBack(n); }, saveAnswerName());
        m_observingSave = true;
    }
    // A sender set on the page takes the place of the socket; the answer is still awaited through
    // the notification.
    if (m_planSender) {
        m_planSender(req, m_saveRequestID);
        return;
    }
    QVSocketManager& sockets = QVSocketManager::shareSocketManager();
    sockets.getPbDataWithHost(sockets.socket(), 1, 1, kSaveRequest, &req, m_saveRequestID);
}

void QVUsOptionStrategy::pbSaveStrategyCallBack(const QVNotification& notification)
{
    const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(notification);
    // The notification name is common to all answers of this request type, so the id must be
    // judged against this page. A failed save also returns here, leaving the bar open with the
    // typed name and the edited plan kept for another try.
    if (!r || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(r->requestid()), this)
        || r->responsecode() != 0)
        return;
    m_saveBgHeight = kSaveHeight;
    layoutUI();
    m_saveView->handleSaveSuccessAction();
    // Worked out before the delegate is called, because the callback may change the page's edited
    // plan.
    const bool isEdit = m_currentEditModel && !m_currentEditModel->planID().isEmpty();
    // The delegate may delete the page during the call, so the member is touched afterwards only
    // if the page still exists.
    QPointer<QVUsOptionStrategy> self(this);
    if (QVStrategyDelegate* d = m_delegate.get())
        d->strategyVcSaveSuccessWithStrategyType(kStrategyType, isEdit);
    // The centre reads the edited plan during the call above; it is forgotten only now.
    if (self)
        m_currentEditModel.reset();
}
