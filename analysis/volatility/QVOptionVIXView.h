#pragma once

#include "analysis/model/volatility/QVVolatiIndexChartGeometry.h"
#include "analysis/model/volatility/QVVolatiIndexRecords.h"
#include "ui/common/WeakDelegate.h"
#include "analysis/volatility/QVDayChartScrolling.h"
#include "ui/controls/QVScrollView.h"
#include "ui/pickers/QVIndicatorModel.h"

#include <QPointer>

class QVLabel;
class QVOptionKLine;
class QVOptionVIXView;

// What the volatility index chart tells its page. Every method is optional.
class QVVIXViewDelegate {
public:
    virtual ~QVVIXViewDelegate() = default;
    // The user scrolled close to the left end of the day chart (older records wanted).
    virtual void kLineChartDidScrollToLeft(QVOptionVIXView* view) { (void)view; }
    // The day chart is at its right end after a scroll (the user's or its own).
    virtual void kLineChartDidScrollToRight(QVOptionVIXView* view) { (void)view; }
    // The legend items now carry the hovered record's values.
    virtual void upDateMouseHoverVixInfo(const QList<QVIndicatorModelPtr>& items) { (void)items; }
};

// The volatility index chart: a horizontally scrolling view of the page's records (day mode:
// one slot per day at a zoom level's step, opening at the newest record; intraday mode: the
// regular US session over the whole width, with a time grid). It works out the visible window,
// both scales and every point and hands them to its drawing surface, which always covers the
// visible part. The pointer snaps a crosshair to a record, shows its date under the chart and
// sends its values to the delegate for the legend.
class QVOptionVIXView : public QVScrollView, public QVScrollViewDelegate {
    Q_OBJECT
public:
    explicit QVOptionVIXView(QWidget* parent = nullptr);
    ~QVOptionVIXView() override;

    void setScrollViewDelegate(QVVIXViewDelegate* delegate) { m_scrollViewDelegate = delegate; }
    QVVIXViewDelegate* scrollViewDelegate() const { return m_scrollViewDelegate.get(); }

    // Switches between intraday (true) and day mode: zoom back to level 4, records emptied.
    void selectChangeDrawCharType(bool isFs);
    bool isFsView() const { return m_isFsView; }
    // The five-digit data type that selects the intraday sessions; empty means "20003".
    void setOptionDataType(const QString& dataType);
    const QString& optionDataType() const { return m_optionDataType; }
    qint64 marketType() const { return m_marketType; }
    qint64 stockType() const { return m_stockType; }

    // Hands the view its records (oldest first) and shows the newest.
    void setDataArray(const QVOptionModelList& records);
    // Older records put before the held ones, keeping the same records on show.
    void prependRecords(const QVOptionModelList& older);
    const QVOptionModelList& dataArray() const { return m_dataArray; }
    // The legend items; their flags switch the series (the page reloads after a change).
    void setNeedDrawArray(const QList<QVIndicatorModelPtr>& items) { m_needDrawArray = items; }
    const QList<QVIndicatorModelPtr>& needDrawArray() const { return m_needDrawArray; }

    void reloadData();
    // true zooms in, false out.
    void klineScalingAction(bool zoomIn);
    qint64 kLineLvl() const { return m_kLineLvl; }
    // Fills the legend with the visible record i and returns the date tag's text.
    QString refreshTabVixInfo(qsizetype index);

    QVOptionKLine* kLine() const { return m_kLine; }
    QVLabel* dateLab() const { return m_dateLab; }
    const QVOptionModelList& visibleDataArray() const { return m_visibleDataArray; }
    std::pair<qint64, qint64> visibleRange() const { return {m_visibleFirst, m_visibleLength}; }
    double step() const { return m_kLineWidth + m_kLinePadding; }
    double kLineWidth() const { return m_kLineWidth; }

    // The pointer, in the view's own coordinates (tests drive these as the events do).
    void pointerEntered();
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
    qv::vixchart::Window window() const;
    QRectF trackingRect() const;
    void updateKlineTradeTimeRules();
    void updateFsTradeTimeRules();
    void setDocumentViewWidth();
    void setVisibleOffset();
    void drawLine();
    void layoutUi();

    QPointer<QVOptionKLine> m_kLine;
    QVLabel* m_dateLab = nullptr;
    qv::WeakDelegate<QVVIXViewDelegate> m_scrollViewDelegate;
    QVOptionModelList m_dataArray;
    QVOptionModelList m_visibleDataArray;
    QList<QVIndicatorModelPtr> m_needDrawArray;
    QString m_optionDataType;
    qint64 m_marketType = 2, m_stockType = 0;
    bool m_isFsView = false;
    bool m_isMouseEnter = false;
    qint64 m_kLineLvl = 4;
    double m_kLineWidth = 5, m_kLinePadding = 1;
    double m_contentOffset = 0;
    qint64 m_visibleFirst = 0, m_visibleLength = 0;
    QSize m_currentSize;
    QPointF m_mousePoint;
    qv::DayChartDrag m_drag;
};
