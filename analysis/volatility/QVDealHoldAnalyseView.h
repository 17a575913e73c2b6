#pragma once

#include "analysis/model/volatility/QVTransactionHoldChartGeometry.h"
#include "ui/common/WeakDelegate.h"
#include "analysis/volatility/QVDealHoldChartView.h"
#include "analysis/volatility/QVDayChartScrolling.h"
#include "ui/controls/QVScrollView.h"
#include "ui/pickers/QVIndicatorModel.h"

#include <QPointer>

class QVDealHoldAnalyseView;


// What the put/call chart tells its pane. Both optional.
class QVDealHoldAnalyseDelegate {
public:
    virtual ~QVDealHoldAnalyseDelegate() = default;
    // The user scrolled to the left end with the pointer over the chart (older days wanted).
    virtual void kLineChartDidScrollToLeft(QVDealHoldAnalyseView* view) { (void)view; }
    // The chart is at its right end after a scroll.
    virtual void kLineChartDidScrollToRight(QVDealHoldAnalyseView* view) { (void)view; }
};

// The put/call chart of the put/call pane: a horizontally scrolling view of the selected tab's
// records (types 0 and 1 one slot per day at the zoom level's step, opening at the newest;
// type 2 one pair of bars per expiry over the whole width). Each reload works out the records on
// show, both axis ranges, the lines or bars, the record under the pointer and the hover rows, and
// hands them to its drawing view, which always covers the visible part.
class QVDealHoldAnalyseView : public QVScrollView, public QVScrollViewDelegate {
    Q_OBJECT
public:
    explicit QVDealHoldAnalyseView(QWidget* parent = nullptr);
    ~QVDealHoldAnalyseView() override;

    void setScrollViewDelegate(QVDealHoldAnalyseDelegate* delegate) { m_scrollViewDelegate = delegate; }
    void setDataArray(const QVPCRatioModelList& records);
    const QVPCRatioModelList& dataArray() const { return m_dataArray; }
    // Older days put before the held ones, keeping the same days on show.
    void prependRecords(const QVPCRatioModelList& older);
    void setNeedDrawArray(const QList<QVIndicatorModelPtr>& items) { m_needDrawArray = items; }
    const QList<QVIndicatorModelPtr>& needDrawArray() const { return m_needDrawArray; }
    void clickChangeChartType(int type);
    int chartType() const { return m_chartType; }
    void chartExpandOrShrinkKline(bool expand);
    void reloadData();

    qint64 kLineLvl() const { return m_kLineLvl; }
    double kLineWidth() const { return m_kLineWidth; }
    double kLinePadding() const { return m_kLinePadding; }
    double barChartWidth() const { return m_barChartWidth; }
    QVDealHoldChartView* chartView() const { return m_chartView; }
    const qv::pcrchart::Frame& lastFrame() const;

    // The pointer, in the view's own coordinates (tests drive these as the events do).
    void pointerMoved(const QPointF& viewPoint);
    void pointerExited();
    bool isMouseEnter() const { return m_isMouseEnter; }

    void scrollViewDidScroll(QVScrollView* scrollView) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // The wheel moves the days either way (the document has no height to scroll).
    void wheelEvent(QWheelEvent* event) override;

private:
    qv::pcrchart::Params params() const;
    void changeMarginWidth();
    void setVisibleOffset();
    void setDocumentViewWidth();

    QPointer<QVDealHoldChartView> m_chartView;
    qv::WeakDelegate<QVDealHoldAnalyseDelegate> m_scrollViewDelegate;
    QVPCRatioModelList m_dataArray;
    QList<QVIndicatorModelPtr> m_needDrawArray;
    int m_chartType = 0;
    qint64 m_kLineLvl = 4;
    double m_kLineWidth = 5, m_kLinePadding = 1, m_barChartWidth = 0;
    qint64 m_visibleStart = 0, m_visibleLength = 0;
    bool m_isMouseEnter = false;
    QPointF m_mousePoint;
    QSize m_currentSize;
    qv::DayChartDrag m_drag;
};
