#include "analysis/ccass/QVStockQueryViewController.h"

#include "core/base/QVLocalized.h"
#include "core/diagnostics/QVZHelper.h"
#include "data/center/QVDataCenter.h"
#include "data/security/SecurityDisplayName.h"
#include "ui/controls/QVThemeColor.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QDate tabDate(const QStringList& dates, int index)
{
    return index < dates.size() ? QDate::fromString(dates.at(index), QStringLiteral("yyyy/MM/dd")) : QDate();
}

// The summary's container: a 1-point border in the frame colour.
class SummaryFrameView : public QVBaseView {
public:
    using QVBaseView::QVBaseView;

protected:
    void paintContent(QPainter& painter) override
    {
        painter.setPen(QPen(qv::skinColor(QStringLiteral("kTheme_f_main")), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

} // namespace

QVStockQueryViewController::QVStockQueryViewController(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    setFocusPolicy(Qt::ClickFocus);
    m_queryStockBgView = new QVBaseView(this);
    m_summarizingBgView = new SummaryFrameView(this);
    m_historyBgView = new QVBaseView(this);
    qv::followTheme(this);
}

QVStockQueryViewController::~QVStockQueryViewController() = default;

QVStockQuerySearchViewController* QVStockQueryViewController::stockSearchVc()
{
    if (!m_stockSearchVc) {
        m_stockSearchVc = new QVStockQuerySearchViewController(m_queryStockBgView);
        m_stockSearchVc->setDelegate(this);
        m_stockSearchVc->show();
    }
    return m_stockSearchVc;
}

QVStockQuerySummarizingViewController* QVStockQueryViewController::summarizingVc()
{
    if (!m_summarizingVc) {
        m_summarizingVc = new QVStockQuerySummarizingViewController(m_summarizingBgView);
        m_summarizingVc->show();
    }
    return m_summarizingVc;
}

QVStockQueryHistoricalTrendChartViewController* QVStockQueryViewController::historyVc()
{
    if (!m_historyVc) {
        m_historyVc = new QVStockQueryHistoricalTrendChartViewController(m_historyBgView);
        // The handler before the panel's set-up, which hands it the stored fold state.
        QPointer<QVStockQueryViewController> self(this);
        m_historyVc->setExpandBtnClickBlock([self](bool expanded) {
            if (self)
                self->expandHistory(expanded);
        });
        m_historyVc->viewDidLoad();
        m_historyVc->show();
    }
    return m_historyVc;
}

void QVStockQueryViewController::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    const QString code = QStringLiteral("00700.HK");
    const QVDataCenter::StockPtr known = QVDataCenter::shareInstance().getStockWithStockCode(code);
    if (known && !known->securityCode().isEmpty() && !known->name().isEmpty())
        m_defaultStock = QVStockItem::itemWithItem<QVStockItem>(*known);
    else
        m_defaultStock = QVStockItem(code, qv::securityMasterName(code, QVLocalizedString("腾讯控股")), QStringLiteral("10000"));
    stockSearchVc();
    summarizingVc();
    historyVc();
    layoutAreas();
    if (m_dateArray.size() >= 2) {
        const QDate end = tabDate(m_dateArray, 0), start = tabDate(m_dateArray, 1);
        m_stockSearchVc->selectStockItem(m_defaultStock, start, end);
        pointSummary(m_defaultStock, end);
    }
}

void QVStockQueryViewController::setDateArray(const QStringList& dateArray)
{
    if (dateArray.isEmpty())
        return;
    if (!m_dateArray.isEmpty() && m_dateArray.first() == dateArray.first())
        return; // the latest trade date has not moved
    m_dateArray = dateArray;
    // Before the set-up the dates are only kept: the set-up queries with them.
    if (m_hasSelectStock || !m_loaded)
        return;
    const QDate end = tabDate(m_dateArray, 0), start = tabDate(m_dateArray, 1);
    if (m_stockSearchVc)
        m_stockSearchVc->selectStockItem(m_stockSearchVc->stockItem().value_or(m_defaultStock), start, end);
    if (m_summarizingVc)
        pointSummary(m_summarizingVc->stock().value_or(m_defaultStock), end);
    if (m_historyVc)
        pointHistory(m_historyVc->stockItem().value_or(m_defaultStock), end);
}

void QVStockQueryViewController::selectStockItem(const QVStockItem& stock, const QDate& startDate, const QDate& endDate)
{
    m_hasSelectStock = true;
    stockSearchVc()->selectStockItem(stock, startDate, endDate);
    pointSummary(stock, endDate);
}

void QVStockQueryViewController::searchVcDataChanged(const QVStockItem& item, const QDate& endDate)
{
    summarizingVc()->selectStockItem(item, endDate);
    historyVc()->selectStockItem(item, endDate);
}

void QVStockQueryViewController::pointSummary(const QVStockItem& item, const QDate& date)
{
    QVStockQuerySummarizingViewController* summary = summarizingVc();
    if (summary->stock() && summary->stock()->securityCode() == item.securityCode() && summary->date() == date)
        return;
    summary->selectStockItem(item, date);
}

void QVStockQueryViewController::pointHistory(const QVStockItem& item, const QDate& date)
{
    QVStockQueryHistoricalTrendChartViewController* history = historyVc();
    if (history->stockItem() && history->stockItem()->securityCode() == item.securityCode()
        && history->model()->currentDate() == date)
        return;
    history->selectStockItem(item, date);
}

void QVStockQueryViewController::timerEventWithReloadCount(quint64 count)
{
    if (count % 2 != 0)
        return;
    stockSearchVc()->timerEvent();
    historyVc()->timerEvent();
}

void QVStockQueryViewController::expandHistory(bool expanded)
{
    m_historyHeight = expanded ? kHistoryExpandedHeight : kHistoryCollapsedHeight;
    layoutAreas();
}

void QVStockQueryViewController::layoutAreas()
{
    const int w = width(), h = height();
    const int historyTop = std::max(0, h - m_historyHeight);
    m_historyBgView->setGeometry(0, historyTop, w, std::min(h, m_historyHeight));
    const int summaryWidth = std::min(kSummaryWidth, w / 2);
    m_queryStockBgView->setGeometry(0, 0, std::max(0, w - summaryWidth), historyTop);
    m_summarizingBgView->setGeometry(w - summaryWidth, 12, summaryWidth - 12, std::max(0, historyTop - 12));
    if (m_stockSearchVc)
        m_stockSearchVc->setGeometry(m_queryStockBgView->rect());
    if (m_summarizingVc)
        m_summarizingVc->setGeometry(m_summarizingBgView->rect().adjusted(1, 1, -1, -1));
    if (m_historyVc)
        m_historyVc->setGeometry(m_historyBgView->rect());
}

void QVStockQueryViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutAreas();
}

void QVStockQueryViewController::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    viewDidLoad();
    m_userEnterDate = QDateTime::currentDateTimeUtc();
}

void QVStockQueryViewController::hideEvent(QHideEvent* event)
{
    QVBaseView::hideEvent(event);
    if (m_userEnterDate.isValid())
        QVZHelper::defaultHelper().dataCollectTimeLengthForKey(
            double(m_userEnterDate.msecsTo(QDateTime::currentDateTimeUtc())) / 1000.0, kStayKey);
}

void QVStockQueryViewController::mousePressEvent(QMouseEvent* event)
{
    QVBaseView::mousePressEvent(event);
    // A click on an empty part takes the keyboard focus from the search box.
    setFocus(Qt::MouseFocusReason);
}
