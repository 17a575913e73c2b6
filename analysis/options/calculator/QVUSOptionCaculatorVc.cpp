/*
 * Holds the calculator's state (underlying, contract, dates, price and volatilities) and moves it
 * between server, form and contract list. Each configuration asks for the base data and the
 * underlying's quote; the base data answer settles contract and expiry and then asks for the
 * contract's own quote, which brings rate and dividend yield. Answers are stored in members or row
 * models and shown through fillForm. Pricing is a separate round, started by the calculate button,
 * that reads the inputs back from the form. Base data and pricing answers count only if they carry
 * the id of the latest request.
 */
#include "analysis/options/calculator/QVUSOptionCaculatorVc.h"

#include "analysis/model/options/QVOptionCaculatorRules.h"
#include "models/chart/ChartVIewDataRequestHandel.h"
#include "models/chart/KLineCommon.h"
#include "core/common/CommonTools.h"
#include "data/clock/QVTimestamper.h"
#include "data/security/QVStockModel.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/basic_data.pb.h"
#include "proto/envelope.pb.h"
#include "proto/us_option.pb.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

using namespace qv::optcal;

QVUSOptionCaculatorVc::QVUSOptionCaculatorVc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("USOptionCaculatorVc"));
    // True until an answer says otherwise, so the refresh icon also works before the first base
    // data has come.
    m_hasOption = true;
    m_rows = caculatorRows();
    // Remembers the last rate the calculator itself put in the row; takeChainTerms compares with
    // it to tell that rate from one the user typed.
    m_rateShown = kDefaultRiskFreeRate;
    m_caculatorView = QVOptionCaculatorView::OptionCaculatorViewWithArray(m_rows, this);
    m_caculatorView->setDelegate(this);
    m_lineView = new QVBaseView(this);
    m_lineView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    m_lineView->hide();
    m_listVc = new QVOptionCaculatorListVc(this);
    m_listVc->setDelegate(this);
    m_listVc->hide();
    resize(kFormWidth, m_caculatorView->height());
    layoutParts();
}

QVUSOptionCaculatorVc::~QVUSOptionCaculatorVc() = default;

QDateTime QVUSOptionCaculatorVc::currentEasternTime()
{
    // The server clock's Eastern stamp (the Eastern wall clock read in Beijing time); before the
    // clock has its fields, New York's time from the machine's own clock in the same form.
    const QString stamp = QVTimestamper::shareTimestamper().currentUSSysTimestamp();
    if (!stamp.isEmpty())
        return KLineCommon::timestampToDate(stamp);
    const QDateTime ny = QDateTime::currentDateTimeUtc().toTimeZone(QVTimestamper::newYorkZone());
    // Keeps the clock reading and changes only the zone: 10:00 in New York becomes 10:00 Beijing
    // time. The result is therefore a wall-clock reading and not the true instant.
    return QDateTime(ny.date(), ny.time(), QVTimestamper::beijingZone());
}

void QVUSOptionCaculatorVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void QVUSOptionCaculatorVc::layoutParts()
{
    const int listWidth = m_needExpandListView ? kListWidth : 0;
    // The list takes its fixed width first and the form gets the rest, never less than 0. Until
    // the host has widened the window, an opened list therefore narrows the form.
    const int formWidth = std::max(0, width() - listWidth);
    m_caculatorView->setGeometry(0, 0, formWidth, height());
    m_lineView->setGeometry(formWidth - 1, 0, 1, height());
    // The line lies over the form's last pixel column, so it has to be raised above the form.
    m_lineView->raise();
    m_listVc->setGeometry(formWidth, 0, listWidth, height());
    m_listVc->setVisible(m_needExpandListView);
}

// Type and strike are kept apart from the form's texts because the requests need them in raw form.
// Clearing the contract, or giving it a name without readable terms, leaves the previous two
// values in place; the next base data request thus still carries the last option type.
void QVUSOptionCaculatorVc::setOptionStock(const std::optional<QVStockItem>& optionStock)
{
    m_optionStock = optionStock;
    if (!optionStock)
        return;
    if (const auto terms = contractTerms(optionStock->name())) {
        m_optionType = terms->typeLetter;
        m_strikPrice = terms->strike;
    }
}

// Sends the whole state each time, so a handler can update one member and call this. A price that
// is still empty does not overwrite the price row.
void QVUSOptionCaculatorVc::fillForm()
{
    m_caculatorView->configOptionCaculatorWithStock(m_stock, m_optionStock, m_startDate, m_expireDate, m_letfTimeStr,
                                                    m_lastPrice, m_impliedVol, m_historyVol);
}

void QVUSOptionCaculatorVc::clearResults()
{
    const QString none(QLatin1String(""));
    m_caculatorView->configOptionCaculatorWithPrice(none, none, none, none, none, none);
}

// refreshData passes m_stock and m_optionStock themselves as arguments, so neither member may be
// cleared here before it has been assigned.
void QVUSOptionCaculatorVc::configOptionCaculatorWithStock(const QVStockItem& stock,
                                                           const std::optional<QVStockItem>& optionStock,
                                                           const QDateTime& startDate)
{
    m_hasOption = true;
    auto differs = [](const std::optional<QVStockItem>& a, const std::optional<QVStockItem>& b) {
        const QString x = a ? a->securityCode() : QString();
        const QString y = b ? b->securityCode() : QString();
        // An empty code on either side counts as a change. The first call, or one without a
        // contract, therefore resets the results, while the same underlying with the same contract
        // keeps them.
        return x.isEmpty() || y.isEmpty() || x != y;
    };
    const bool changed = differs(m_stock, stock) || differs(m_optionStock, optionStock);
    m_stock = stock;
    setOptionStock(optionStock);
    m_startDate = easternReading(startDate);
    // An invalid start becomes no start at all, so that later code has just one case of a missing
    // date to handle.
    if (!m_startDate->isValid())
        m_startDate.reset();
    // Expiry and remaining time come with the base data, so the old ones are removed before the
    // form is filled.
    m_expireDate.reset();
    m_letfTimeStr = QString(QLatin1String(""));
    fillForm();
    if (changed)
        m_caculatorView->handleCodeChanged();
    // Both requests read the members, so they have to follow the assignments above.
    requestCaculateBaseData();
    requestStockInfo();
    if (m_needExpandListView)
        m_listVc->configDataWithStock(stock);
}

void QVUSOptionCaculatorVc::refreshData()
{
    if (!m_stock)
        return;
    // The start date is always the present moment, taken from m_clock when one is set.
    const QDateTime now = m_clock ? m_clock() : currentEasternTime();
    configOptionCaculatorWithStock(*m_stock, m_optionStock, now);
}

void QVUSOptionCaculatorVc::send(int requestType, const google::protobuf::Message& message, const QString& requestId)
{
    // A sender that has been set replaces the socket completely; base data and pricing requests
    // both pass through here.
    if (m_sender) {
        m_sender(requestType, message, requestId);
        return;
    }
    QVSocketManager& manager = QVSocketManager::shareSocketManager();
    manager.getPbDataWithHost(manager.hqSocket(), 1, 1, quint32(requestType), &message, requestId);
}

void QVUSOptionCaculatorVc::requestCaculateBaseData()
{
    if (!m_stock)
        return;
    // Asked once per configuration: opening, refresh, a new underlying or contract.
    HqOptionBasicRequest m;
    m.set_parentcode(m_stock->securityCode().toStdString());
    // Left unset when there is no contract; the answer then names one, and the callback takes it
    // over.
    if (m_optionStock)
        m.set_optioncode(m_optionStock->securityCode().toStdString());
    m.set_optiontype(m_optionType.toStdString());
    if (const auto row = m_caculatorView->getCaculatorModelWithModelID(kCalType); row && row->selectSwitchModel)
        m.set_caltype(row->selectSwitchModel->ID.toStdString());
    const QString requestId = CommonTools::generalRequestID(this);
    // The id is stored and the observer added before sending, so that an answer finds both in
    // place however early it comes.
    m_baseRequestId = requestId;
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    const QString name = QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kBaseDataType);
    // This runs on each configuration, so the earlier registration is removed first; otherwise one
    // answer could reach the callback more than once.
    center.removeObserver(this, name);
    center.addObserver(this, [this](const QVNotification& n) { caculatorBaseDataCallBack(n); }, name);
    send(kBaseDataType, m, requestId);
}

void QVUSOptionCaculatorVc::caculatorBaseDataCallBack(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    // The notice is shared by all requests of this type, so the id must have been issued for this
    // object and also be the latest. After two quick refreshes the first answer is dropped, and
    // its values cannot overwrite those of the second.
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this)
        || QString::fromStdString(response->requestid()) != m_baseRequestId)
        return;
    m_hasOption = response->responsecode() == 0;
    HqOptionBasicResponse a;
    if (m_hasOption && !qv::QVAnyPacking::unpack(response->payload(), &a))
        m_hasOption = false; // an answer that cannot be read names no option
    // Called for both outcomes, so a cover left from an earlier answer disappears again. It also
    // enables the button, which is why the expiry check further down has to come later.
    m_caculatorView->setEmptyViewWithShow(!m_hasOption);
    if (!m_hasOption)
        return;
    m_expireDate = parseBaseDate(QString::fromStdString(a.expiredate()));
    // Read before the list is given the new expiry, as the comparison below needs the old one. An
    // expiry that cannot be parsed gives an empty text and causes no list request.
    const QString listed = m_listVc->dueDateStr();
    const QString expiry = m_expireDate ? m_expireDate->toString(kListDateFormat) : QString();
    m_listVc->setCurrntExpireDateStr(expiry);
    // The open list follows the contract to its expiry (a new underlying's contract may lie at
    // another one): its rows are that expiry's, as its menu shows.
    if (m_needExpandListView && !expiry.isEmpty() && expiry != listed)
        m_listVc->requestDataList();
    bool expired = false;
    m_letfTimeStr = leftTimeText(m_startDate, m_expireDate, &expired);
    m_caculatorView->setCaculateBtnState(!expired);
    m_impliedVol = QString::fromStdString(a.vol());
    m_historyVol = QString::fromStdString(a.historyvol());
    const QString code = QString::fromStdString(a.optioncode());
    const QString name = QString::fromStdString(a.name());
    // A contract already chosen is never exchanged for another code. It changes at most its name,
    // and only when the codes agree, the server's name has readable terms and the present name has
    // none.
    if (!m_optionStock) {
        setOptionStock(QVStockItem(code, name, QString::fromStdString(a.datatype())));
    } else if (m_optionStock->securityCode() == code && contractTerms(name)
               && !contractTerms(m_optionStock->name())) {
        // A contract handed over under a name without its terms (the chain's own scheme) takes
        // the server's four-part name, so that the strike and type priced are this contract's.
        QVStockItem named = *m_optionStock;
        named.setName(name);
        setOptionStock(named);
    }
    fillForm();
    // Comes last because the contract may only just have been adopted from this answer.
    requestOptionQuote();
}

void QVUSOptionCaculatorVc::requestOptionQuote()
{
    // The contract's quote carries the rate its chain is priced with: the rate row's default.
    if (!m_optionStock || m_optionStock->securityCode().isEmpty())
        return;
    // The substitute type is used for this request only; the stored contract keeps its empty one.
    const QString dataType = m_optionStock->dataType().isEmpty() ? QStringLiteral("20003") : m_optionStock->dataType();
    if (m_quoteRequester) {
        m_quoteRequester(m_optionStock->securityCode(), dataType);
        return;
    }
    // Created at the first need and shared with requestStockInfo, so both quotes arrive in the
    // same callback and are told apart there by their code.
    if (!m_reqHandle) {
        m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>();
        m_reqHandle->setDelegate(this);
    }
    m_reqHandle->reqBaseStockInfo(m_optionStock->securityCode(), dataType);
}

void QVUSOptionCaculatorVc::takeChainTerms(const QString& rate, const QString& dividendRatio)
{
    const auto row = m_caculatorView->getCaculatorModelWithModelID(kRiskFreeRate);
    if (!row)
        return;
    // The dividend yield the server prices the contract with, beside the rate.
    row->noteText = dividendYieldNote(dividendRatio);
    bool ok = false;
    const double value = rate.toDouble(&ok);
    // A rate the user typed stays, whatever its value (the default's included); the rate the
    // calculator put there itself gives way.
    if (ok && value >= 0 && value <= 0.1 && row->rightText == m_rateShown) {
        // Has to change together with the row; otherwise the next contract's rate would find a
        // mismatch and be refused as if the user had typed this one.
        m_rateShown = rate;
        row->rightText = rate;
    }
    // The row model was written directly, so the form must reload to show it.
    fillForm();
}

void QVUSOptionCaculatorVc::requestStockInfo()
{
    if (!m_stock || !QVStockItem::isEffective(&*m_stock))
        return;
    if (m_quoteRequester) {
        m_quoteRequester(m_stock->securityCode(), m_stock->dataType());
        return;
    }
    if (!m_reqHandle) {
        m_reqHandle = std::make_unique<ChartVIewDataRequestHandel>();
        m_reqHandle->setDelegate(this);
    }
    m_reqHandle->reqBaseStockInfo(m_stock->securityCode(), m_stock->dataType());
}

void QVUSOptionCaculatorVc::chartDataHandlerDidRecvStockDetailReqId(ChartVIewDataRequestHandel*,
                                                                     const HqBasicDataVo& detail, const QString&)
{
    // Only a quote whose code is filled and equal to the contract's supplies the rate and dividend
    // yield; the code after this branch reads the price of the underlying.
    if (m_optionStock && !detail.securitycode().empty()
        && QString::fromStdString(detail.securitycode()) == m_optionStock->securityCode()) {
        takeChainTerms(QString::fromStdString(detail.riskfreerate()), QString::fromStdString(detail.dividendratio()));
        return;
    }
    if (!m_stock)
        return;
    // The parser fills a model made from the current underlying, and only the last price is taken
    // from it, so m_stock itself stays unchanged.
    QVStockModel model = QVStockItem::itemWithItem<QVStockModel>(*m_stock);
    KLineCommon::parseStockInfo(KLineCommon::basicDataDictionary(detail), &model);
    m_lastPrice = model.lastPrice();
    fillForm();
}

void QVUSOptionCaculatorVc::requestCaculateOptionIndex()
{
    // Sent only when the user presses calculate.
    PricingInputs in;
    // Reads the row models, so values the user typed are included. A missing row or an unset
    // switch gives an empty text.
    auto text = [this](const QString& id) {
        const auto row = m_caculatorView->getCaculatorModelWithModelID(id);
        return row ? row->rightText : QString();
    };
    auto choice = [this](const QString& id) {
        const auto row = m_caculatorView->getCaculatorModelWithModelID(id);
        return row && row->selectSwitchModel ? row->selectSwitchModel->ID : QString();
    };
    in.underlyingPrice = text(kStockPrice);
    // Expiry, type and strike come from the members because the rows hold display texts: the type
    // row shows "看涨期权" where m_optionType has "C".
    in.expireDate = m_expireDate;
    in.optionType = m_optionType;
    in.strikePrice = m_strikPrice;
    in.riskFreeRate = text(kRiskFreeRate);
    in.volatility = text(kVolatility);
    in.calcType = choice(kCalType);
    in.pricingModelType = choice(kPricingModel);
    in.optionCode = m_optionStock ? m_optionStock->securityCode() : QString();
    in.parentCode = m_stock ? m_stock->securityCode() : QString();
    HqOptionPriceCalculateRequest m;
    fillPricingRequest(in, &m);
    const QString requestId = CommonTools::generalRequestID(this);
    m_pricingRequestId = requestId;
    QVSocketNotifyCenter::defaultCenter().addObserver(
        this, [this](const QVNotification& n) { pbCaculateOptionIndexCallback(n); },
        QVSocketNotifyCenter::nameWithType(KSocketHqPbNotifyNamPrefix, kPricingType));
    send(kPricingType, m, requestId);
}

void QVUSOptionCaculatorVc::pbCaculateOptionIndexCallback(const QVNotification& notification)
{
    const QVPBResponsePtr response = QVSocketNotifyCenter::responseOf(notification);
    // As with the base data, only the answer to the latest press of the button counts, so figures
    // for older inputs are not shown.
    if (!response || !CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response->requestid()), this)
        || QString::fromStdString(response->requestid()) != m_pricingRequestId)
        return;
    if (response->responsecode() != 0) {
        // A refused pricing says why (a volatility above the limit, for one); without a message
        // the results stay empty.
        const QString message = QString::fromStdString(response->responsemsg());
        if (!message.isEmpty())
            m_caculatorView->showPricingMessage(message);
        return;
    }
    HqOptionPriceCalculateResponse a;
    if (!qv::QVAnyPacking::unpack(response->payload(), &a))
        return;
    const OptionCalcResultVO& r = a.calresult();
    m_caculatorView->configOptionCaculatorWithPrice(resultText(r.price()), resultText(r.delta()),
                                                    resultText(r.gamma()), resultText(r.vega()),
                                                    resultText(r.theta()), resultText(r.rho()));
}

// The flag is set before layoutParts, which reads it. The delegate is told last, so any resize it
// makes in reply lays the parts out again with the new state.
void QVUSOptionCaculatorVc::setListOpen(bool open)
{
    m_needExpandListView = open;
    layoutParts();
    if (auto* d = m_delegate.get()) {
        m_lineView->setVisible(open);
        d->optionCacalatorOptionBtnClick(open);
    }
}

void QVUSOptionCaculatorVc::optionCacalatorOptionBtnClick(QVOptionCaculatorView*)
{
    setListOpen(!m_needExpandListView);
    // Rows are loaded only on opening, and only once an underlying is known.
    if (m_needExpandListView && m_stock)
        m_listVc->configDataWithStock(*m_stock);
}

void QVUSOptionCaculatorVc::optionCacalatorStockChanged(QVOptionCaculatorView*, const QVStockItem& stock)
{
    // Picking the same underlying again keeps its contract and results and sends nothing.
    if (m_stock && m_stock->securityCode() == stock.securityCode())
        return;
    m_stock = stock;
    // The old contract belongs to the old underlying. Without one, the base data request lets the
    // server name another, and the configuration counts as changed, which resets results and
    // custom volatility.
    m_optionStock.reset();
    refreshData();
}

void QVUSOptionCaculatorVc::optionCacalatorShouldRefreshData(QVOptionCaculatorView*)
{
    // After an answer without an option, the icon sends no request and only clears the results.
    if (m_hasOption) {
        refreshData();
        if (m_needExpandListView && m_stock)
            m_listVc->configDataWithStock(*m_stock);
    }
    // A refresh with unchanged codes does not clear the results itself, yet they were computed
    // from the earlier price and time.
    clearResults();
}

void QVUSOptionCaculatorVc::optionCacalatorShouldCaculateData(QVOptionCaculatorView*)
{
    requestCaculateOptionIndex();
    // The inputs have already been read into the request, and clearing touches only the six result
    // rows. The old figures go at once, so they are not taken for the new result while the answer
    // is pending.
    clearResults();
}

void QVUSOptionCaculatorVc::optionCaculatorListVcFoldBtnClick(QVOptionCaculatorListVc*)
{
    setListOpen(false);
}

void QVUSOptionCaculatorVc::optionCaculatorListVcSelectOptionStock(QVOptionCaculatorListVc*,
                                                                   const QVStockItem& optionStock, bool needFold)
{
    if (needFold)
        setListOpen(false);
    // Another contract: the results of the one shown before are no figures of this one.
    const bool changed = !m_optionStock || m_optionStock->securityCode() != optionStock.securityCode();
    setOptionStock(optionStock);
    refreshData();
    if (changed)
        m_caculatorView->handleCodeChanged();
}
