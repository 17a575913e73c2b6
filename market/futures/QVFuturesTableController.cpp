/*
 * Wraps one engine list with an optional title bar and decides when that list may ask for data.
 * Requests made here pass through requestListData, which holds them back until a list type is set
 * and, for a contract list, a main contract too. That main contract is kept as the list model's
 * second item, not in this class. Market-open and warning notifications are observed only between
 * show and hide, while row choices and data reports travel from the list through this class to
 * m_delegate.
 */
#include "market/futures/QVFuturesTableController.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/security/QVStockModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "models/market/QVMarketListBlinkModel.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QResizeEvent>

QVFuturesTableController* QVFuturesTableController::futuresTableVcWithFuturesType(int futuresType, int vcType,
                                                                                  QWidget* parent)
{
    return new QVFuturesTableController(futuresType, vcType, parent);
}

QVFuturesTableController::QVFuturesTableController(int futuresType, int vcType, QWidget* parent)
    : QWidget(parent), m_futuresType(futuresType), m_vcType(vcType)
{
    setObjectName(vcType == 0 ? QStringLiteral("futuresMainContracts") : QStringLiteral("futuresContracts"));
    setupUI();
    // Returns at once, since m_listType is still 0; the first real request follows setListType.
    requestListData();
}

QVFuturesTableController::~QVFuturesTableController()
{
    // Covers destruction without a hide event first: the callbacks capture this and must be gone.
    // After a hide it does nothing.
    observe(false);
}

void QVFuturesTableController::setupUI()
{
    // A height of 0 also hides the bar below and gives the list the full height; the label is
    // still created, so titleLabel() is never null after construction.
    m_topHeight = m_futuresType == 3 ? 0 : kTitleHeight;
    m_topView = new QWidget(this);
    m_topView->setObjectName(QStringLiteral("futuresTitleBar"));
    m_titleLabel = new QVLabel(m_vcType == 0 ? QVLocalizedString("主力合约连续行情") : QVLocalizedString("期货合约"), m_topView);
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    m_titleLabel->setFont(f);
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_topView->setVisible(m_topHeight > 0);
    m_tableVc = new QVBaseMarketListVC(this);
    m_tableVc->setObjectName(QStringLiteral("futuresList"));
    m_tableVc->setDelegate(this);
    // A contract list under a main-contract list draws its own line along its top.
    if (m_vcType == 1 && m_futuresType != 3) {
        m_separator = new QVBaseView(this);
        m_separator->setObjectName(QStringLiteral("futuresSeparator"));
        m_separator->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));
    }
    layoutUI();
}

void QVFuturesTableController::layoutUI()
{
    const int W = width();
    m_topView->setGeometry(0, 0, W, m_topHeight);
    m_titleLabel->setGeometry(8, 0, qMax(0, W - 16), m_topHeight);
    // At a height of 200 with the 24-high title bar the list gets 176; qMax keeps the height from
    // going negative while the widget is smaller than the bar.
    m_tableVc->setGeometry(0, m_topHeight, W, qMax(0, height() - m_topHeight));
    if (m_separator) {
        m_separator->setGeometry(0, 0, W, 1);
        // The line shares its top pixel row with the title bar, so it has to be raised above it to
        // be seen.
        m_separator->raise();
    }
}

void QVFuturesTableController::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

// Dropping the second item means a contract list asks for nothing at the end of this call and
// waits for setMainFuturesStock, so the type has to be set before the main contract. A
// main-contract list asks straight away.
void QVFuturesTableController::setListType(qint64 listType)
{
    m_listType = listType;
    QVBaseMarketListModel& model = m_tableVc->listModel();
    model.setSecondItem({});
    model.setIsSecondList(m_vcType == 1);
    m_tableVc->setStockListType(listType);
    requestListData();
}

// Going from contract A to A changes nothing; from A to B the rows are emptied and B's are
// requested; from A to null the rows are emptied and a contract list then stays empty, because
// requestListData finds no second item.
void QVFuturesTableController::setMainFuturesStock(const std::shared_ptr<QVStockModel>& stock)
{
    const QVBaseMarketListModel::Row current = m_tableVc->listModel().secondItem();
    const QString currentCode = current && current->stockModel() ? current->stockModel()->securityCode() : QString();
    const QString code = stock ? stock->securityCode() : QString();
    if (current && code == currentCode)
        return;
    if (!current && !stock)
        return;
    // The old rows belong to the previous main contract, so they go before the new one is set and
    // requested.
    clearDataArray();
    m_tableVc->listModel().setSecondItem(stock ? QVMarketListBlinkModel::modelWithStockModel(stock)
                                               : QVBaseMarketListModel::Row());
    requestListData();
}

void QVFuturesTableController::requestListData()
{
    // Nothing to ask before a list type; a contract list waits for its main contract.
    if (m_listType == 0)
        return;
    if (m_vcType == 1 && !m_tableVc->listModel().secondItem())
        return;
    m_tableVc->requestStockFundationInfoList();
}

// This class runs no timer of its own; its owner has to make this call at the interval.
void QVFuturesTableController::threeSecondRereshEvent()
{
    m_tableVc->threeSecondEvent();
    m_tableVc->listModel().refreshStockWarningSign();
}

void QVFuturesTableController::bmpRefresh()
{
    m_tableVc->listModel().manualRefreshVisibleListDetailData();
}

void QVFuturesTableController::clearDataArray()
{
    QVBaseMarketListModel& model = m_tableVc->listModel();
    model.dataArrM().clear();
    // The table is redrawn right after the model is emptied, so it does not go on showing rows
    // that are gone.
    m_tableVc->reloadData();
    model.setHadRefreshed(false);
}

bool QVFuturesTableController::reloadsOnOpenType(int openType) const
{
    // US futures follow the US futures type; every other page the Hong Kong futures type.
    return m_futuresType == 0 ? CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(2, 2200, openType)
                              : CommonTools::shouldReloadDataWithMarketTypeStockTypeOpenType(0, 1200, openType);
}

void QVFuturesTableController::marketOpenTypeNotification(int openType)
{
    if (!reloadsOnOpenType(openType))
        return;
    // Unlike clearDataArray, this leaves the present rows in place while the new request runs.
    m_tableVc->listModel().setHadRefreshed(false);
    requestListData();
}

void QVFuturesTableController::observe(bool on)
{
    // Makes repeated calls harmless: a second show event does not register the callbacks twice,
    // and hiding followed by destruction removes them once.
    if (on == m_observing)
        return;
    m_observing = on;
    // Both are posted by the socket layer (market opens) and the alert pushes.
    QVSocketNotifyCenter& centre = QVSocketNotifyCenter::defaultCenter();
    const QString open = QString::fromLatin1(KSMarketOpenTypeNotification);
    if (!on) {
        centre.removeObserver(this, open);
        centre.removeObserver(this, QVBaseMarketListModel::kStockWarningPushNotification);
        return;
    }
    centre.addObserver(
        this,
        [this](const QVNotification& n) {
            bool ok = false;
            const int openType = QVSocketNotifyCenter::objectOf(n).toInt(&ok);
            // toInt gives 0 on failure, so without this test a payload that is not a number would
            // pass as open type 0.
            if (ok)
                marketOpenTypeNotification(openType);
        },
        open);
    centre.addObserver(
        this, [this](const QVNotification&) { m_tableVc->listModel().refreshStockWarningSign(); },
        QVBaseMarketListModel::kStockWarningPushNotification);
}

void QVFuturesTableController::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    observe(true);
}

void QVFuturesTableController::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    observe(false);
}

void QVFuturesTableController::selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>& stock)
{
    // The delegate is told of this controller instead of the engine's model, so an owner of
    // several lists can tell them apart. Without a delegate the choice is dropped.
    if (m_delegate)
        m_delegate->selectChangedWithVc(this, stock);
}

void QVFuturesTableController::sendData(const QVariantMap& data)
{
    if (m_delegate)
        m_delegate->sendDataFromVc(this, data);
}
