#include "analysis/ccass/QVParticipantQueryViewController.h"

#include "analysis/ccass/QVParticipantHistoryViewController.h"
#include "analysis/ccass/QVParticipantRightChartViewController.h"
#include "analysis/model/ccass/QVParticipantHistoryModel.h"
#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/security/QVStockModel.h"
#include "ui/controls/QVThemeColor.h"

#include <QMouseEvent>

QVParticipantQueryViewController::QVParticipantQueryViewController(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    setFocusPolicy(Qt::ClickFocus);
    m_searchBgView = new QVBaseView(this);
    m_historyChartBgView = new QVBaseView(this);
    m_rightChartBgView = new QVBaseView(this);
    qv::followTheme(this);
}

QVParticipantQueryViewController::~QVParticipantQueryViewController() = default;

QVParticipantSearchViewController* QVParticipantQueryViewController::searchParticipantVc()
{
    if (!m_searchParticipantVc) {
        m_searchParticipantVc = new QVParticipantSearchViewController(m_searchBgView);
        m_searchParticipantVc->setDelegate(this);
        m_searchParticipantVc->setGeometry(m_searchBgView->rect());
        m_searchParticipantVc->show();
    }
    return m_searchParticipantVc;
}

QVParticipantHistoryViewController* QVParticipantQueryViewController::historyChartVc()
{
    if (!m_historyChartVc) {
        m_historyChartVc = new QVParticipantHistoryViewController(m_historyChartBgView);
        // The handler before the pane's set-up, which hands it the stored fold state.
        QPointer<QVParticipantQueryViewController> self(this);
        m_historyChartVc->setExpandBtnClickBlock([self](bool expanded) {
            if (self)
                self->expandHistory(expanded);
        });
        m_historyChartVc->viewDidLoad();
        m_historyChartVc->setGeometry(m_historyChartBgView->rect());
        m_historyChartVc->show();
    }
    return m_historyChartVc;
}

QVParticipantRightChartViewController* QVParticipantQueryViewController::rightChartVc()
{
    if (!m_rightChartVc) {
        m_rightChartVc = new QVParticipantRightChartViewController(m_rightChartBgView);
        m_rightChartVc->setGeometry(m_rightChartBgView->rect());
        m_rightChartVc->show();
    }
    return m_rightChartVc;
}

void QVParticipantQueryViewController::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    searchParticipantVc();
    historyChartVc();
    // Until the holdings table selects a security the right side shows the index. The table may
    // have answered before the tab was first shown (a rebuilt window finds the answer at hand):
    // the security it chose stays.
    if (!rightChartVc()->stockItem())
        rightChartVc()->setStockItem(
            QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QVLocalizedString("恒生指数"), QStringLiteral("10001")));
    layoutAreas();
}

void QVParticipantQueryViewController::setDateArray(const QStringList& dateArray)
{
    if (dateArray.isEmpty())
        return;
    if (!m_dateArray.isEmpty() && m_dateArray.first() == dateArray.first())
        return; // the latest trade date has not moved
    m_dateArray = dateArray;
    searchParticipantVc()->setSearchDateWithDateString(m_dateArray.first());
}

void QVParticipantQueryViewController::selectParticipant(const QVParticipantModel& participant, const QDate& date)
{
    searchParticipantVc()->selectParticipant(participant, date);
    historyChartVc()->setParticipantDate(participant, date);
}

void QVParticipantQueryViewController::timerEventWithReloadCount(quint64 count)
{
    if (count % 2 != 0)
        return;
    searchParticipantVc()->timerEvent();
    historyChartVc()->threeSecondEvent();
}

void QVParticipantQueryViewController::participantVcSelectStock(const std::shared_ptr<QVStockModel>& stock)
{
    if (stock)
        rightChartVc()->setStockItem(QVStockItem::itemWithItem<QVStockItem>(*stock));
}

void QVParticipantQueryViewController::participantInfoChangedQuedate(const QVParticipantModel& participant,
                                                                      const QDate& date)
{
    // The table reports again each time it asks anew (its tick while it has no rows): the same
    // participant and day would only blank the history pane's lines and ask for them twice.
    const QVParticipantHistoryModel* history = historyChartVc()->model();
    if (history->participant() && history->participant()->participantCode() == participant.participantCode()
        && history->queryDate() == date)
        return;
    historyChartVc()->setParticipantDate(participant, date);
}

void QVParticipantQueryViewController::expandHistory(bool expanded)
{
    // The table is about to grow: it may want its next page first.
    if (!expanded && m_searchParticipantVc)
        m_searchParticipantVc->judgeNeedLoadMoreData();
    m_historyHeight = expanded ? kHistoryExpandedHeight : kHistoryCollapsedHeight;
    layoutAreas();
}

void QVParticipantQueryViewController::layoutAreas()
{
    const int w = width(), h = height();
    // The holdings table's nine columns (the trade date too) whole beside the charts on a
    // 1920-point screen, the charts keeping 680 points.
    const int leftWidth = std::max(0, w * 63 / 100);
    const int historyHeight = std::min(h, m_historyHeight);
    const int historyTop = std::max(0, h - historyHeight);
    m_searchBgView->setGeometry(0, 0, leftWidth, historyTop);
    m_historyChartBgView->setGeometry(0, historyTop, leftWidth, historyHeight);
    m_rightChartBgView->setGeometry(leftWidth + 1, -1, std::max(0, w - leftWidth - 1), h + 1);
    if (m_searchParticipantVc)
        m_searchParticipantVc->setGeometry(m_searchBgView->rect());
    if (m_historyChartVc)
        m_historyChartVc->setGeometry(m_historyChartBgView->rect());
    if (m_rightChartVc)
        m_rightChartVc->setGeometry(m_rightChartBgView->rect());
}

void QVParticipantQueryViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutAreas();
}

void QVParticipantQueryViewController::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    viewDidLoad();
    m_userEnterDate = QDateTime::currentDateTimeUtc();
}

void QVParticipantQueryViewController::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    if (m_userEnterDate.isValid())
        QVZHelper::defaultHelper().dataCollectTimeLengthForKey(
            double(m_userEnterDate.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0, kStayKey);
}

void QVParticipantQueryViewController::mousePressEvent(QMouseEvent* event)
{
    QVBaseView::mousePressEvent(event);
    // A click on an empty part takes the keyboard focus from the search box.
    setFocus(Qt::MouseFocusReason);
}
