#pragma once

#include "data/security/QVStockItem.h"
#include "ui/controls/QVSegmentView.h"

#include <QWidget>

#include <array>
#include <functional>

class KlineTimeChartSwitchView;
class QLabel;
class QToolButton;

// The small quote card shown while the pointer rests on a stock: a title bar with the stock's name
// and code and a switch between the time-sharing chart and the day K-line, the stock's chart from
// the chart module below it and, on variant 1, a column of four caption/value pairs beside the
// chart. Hosts place it (as a floating window's content or embedded), hand it the stock under the
// pointer and hear when the pointer enters (true) and leaves (false) the card; an embedded card
// may be collapsed to its title bar and tells its host the new state. Main thread only.
class QVAppMiniMouseHoverVC : public QWidget, public QVSegmentViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTitleHeight = 24;
    static constexpr int kPairColumnWidth = 96;
    static constexpr int kTabWidth = 90, kTabHeight = 20;
    // The tab switch's trailing gap to the title bar's edge, without and with the expand button.
    static constexpr int kTabTrailing = 6, kTabTrailingFlex = 20;
    // The embedded card's heights while shown and collapsed (its host sizes it).
    static constexpr int kEmbeddedShownHeight = 230, kEmbeddedCollapsedHeight = 24;

    // Variant: 0 plain card, 1 card with the four pairs, 2 embedded chart card. A card made with a
    // type starts shown (showContent) and not collapsible; the plain constructor leaves both off.
    explicit QVAppMiniMouseHoverVC(int hoverType, QWidget* parent = nullptr);
    explicit QVAppMiniMouseHoverVC(QWidget* parent = nullptr);
    ~QVAppMiniMouseHoverVC() override;

    int hoverType() const { return m_hoverType; }
    const QVStockItem& item() const { return m_item; }
    bool revealStockRemarkName() const { return m_revealStockRemarkName; }
    void setRevealStockRemarkName(bool reveal) { m_revealStockRemarkName = reveal; }

    // Shows a stock: a new code rebuilds the title (not on the embedded variant); every call
    // hands the stock to the chart and reloads it.
    void setItem(const QVStockItem& stock);
    // The four pairs: captions 1 and 2 and values 1 and 2 show "--" when absent, captions and
    // values 3 and 4 also when empty; each label is drawn one point smaller when its text does
    // not fit.
    void updateTips(const QString& tip1, const QString& value1, const QString& tip2, const QString& value2,
                    const QString& tip3, const QString& value3, const QString& tip4, const QString& value4);
    // The title a stock gets on this card.
    QString titleFor(const QVStockItem& stock) const;
    // Shows the title in the label's width: the name gives way, the code stays whole.
    void fitTitle();
    // The font size a label's text gets for its width and default size.
    static int fittedFontSize(const QString& text, int labelWidth, int defaultSize);

    std::function<void(bool inside)> hoverInOutBlock;
    // Told the new showContent after every expand or collapse.
    std::function<void(bool shown)> expandBlock;

    // ---- Chart tabs: index 0 time-sharing (chart type 0), index 1 day K-line (chart type 2).
    static int menuIdxForChart(qint64 chartType) { return chartType == 0 ? 0 : 1; }
    static qint64 chartTypeForMenuIdx(int index) { return index == 0 ? 0 : 2; }
    // Selects the tab of a chart type; trigger: as if the user picked it.
    void selectTabMenuFor(qint64 chartType, bool trigger);
    QVSegmentView* tabView() const { return m_tabView; }
    void segmentViewDidSelectIndex(QVSegmentView* view, int index) override;

    // ---- Expansion
    bool allowFlex() const { return m_allowFlex; }
    void setAllowFlex(bool allow);
    bool showContent() const { return m_showContent; }
    void setShowContent(bool show);
    // The expand button was clicked (its state already toggled).
    void btnExpandAction();
    QToolButton* expandButton() const { return m_btnExpand; }
    // The tab switch's current trailing gap to the title bar's edge.
    int tabTrailingGap() const { return m_tabTrailing; }

    QLabel* nameLabel() const { return m_nameLabel; }
    KlineTimeChartSwitchView* klineView() const { return m_klineView; }
    QWidget* bottomView() const { return m_bottomView; }
    QWidget* leftBtmView() const { return m_leftBtmView; }
    QLabel* tipLabel(int i) const { return m_tips.at(size_t(i)); }
    QLabel* valueLabel(int i) const { return m_values.at(size_t(i)); }
    // How often the chart was reloaded (for checks).
    int chartReloads() const { return m_chartReloads; }

    // The pointer left the card at a global point: a point still inside the card is ignored.
    void pointerLeftAt(const QPoint& globalPos);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void layoutParts();
    void _updateExpandState();

    int m_hoverType = 0;
    QVStockItem m_item;
    // The title as built and the code it ends in (empty when it shows the name alone).
    QString m_title, m_titleCode;
    bool m_revealStockRemarkName = false;
    QWidget* m_topView = nullptr;
    QLabel* m_nameLabel = nullptr;
    QWidget* m_lineView = nullptr;
    QWidget* m_bottomView = nullptr;
    QWidget* m_leftBtmView = nullptr;
    QWidget* m_verticalLine = nullptr;
    std::array<QLabel*, 4> m_tips{};
    std::array<QLabel*, 4> m_values{};
    KlineTimeChartSwitchView* m_klineView = nullptr;
    QVSegmentView* m_tabView = nullptr;
    QToolButton* m_btnExpand = nullptr;
    bool m_allowFlex = false;
    bool m_showContent = false;
    int m_tabTrailing = kTabTrailing;
    int m_chartReloads = 0;
};
