#pragma once

#include "analysis/model/tracking/QVSmartMarketTrackingListModel.h"
#include "data/push/DelayTimeModel.h"
#include "ui/grid/QVGridColumn.h"
#include "ui/grid/QVTableGridDataSource.h"
#include "ui/grid/QVTableGridDelegate.h"
#include "ui/grid/QVTableGridScrollViewDelegate.h"

#include <QColor>
#include <QPointer>
#include <QSizeF>
#include <QWidget>

#include <functional>
#include <memory>

class QVAppMiniMouseHoverVC;
class QVAppMiniWC;
class QVStockItem;
class QVStockModel;
class QVTableGrid;

// What the scope tab hears of its event list (each optional).
class QVSmartMarketTrackingListVcDelegate {
public:
    virtual ~QVSmartMarketTrackingListVcDelegate() = default;
    virtual void listVcMouseClickEvent() {}
    virtual void listVcDoubleClickEventWithSelectItem(const QVStockModel& stock) { (void)stock; }
};

// The smart tracking event list: the feed's rows in a four-column grid (time, name, movement,
// figures) with the movement coloured by direction, older pages when a scroll ends near the
// last row, the selected event kept across pushes, and a quote card beside the name or movement
// cell under the pointer (its content follows 0.1 s after a burst of row changes began, it closes
// 0.5 s after the pointer left the cells and the card). Main thread.
class QVSmartMarketTrackingListVc : public QWidget,
                                    public QVTableGridDataSource,
                                    public QVTableGridDelegate,
                                    public QVTableGridScrollViewDelegate {
    Q_OBJECT
public:
    static constexpr double kRowHeight = 24;
    static constexpr int kHoverWidth = 276, kHoverHeight = 177;
    static constexpr double kShowDelay = 0.1, kCloseDelay = 0.5, kRelayoutDelay = 0.05;
    static inline const QString kColDate = QStringLiteral("ColID_Date");
    static inline const QString kColName = QStringLiteral("ColID_StockName");
    static inline const QString kColType = QStringLiteral("ColID_TransactionType");
    static inline const QString kColData = QStringLiteral("ColID_TransactionData");

    explicit QVSmartMarketTrackingListVc(QWidget* parent = nullptr);
    ~QVSmartMarketTrackingListVc() override;

    QVSmartMarketTrackingListModel& model() { return m_model; }
    QVTableGrid* tableView() const { return m_grid; }
    void setDelegate(QVSmartMarketTrackingListVcDelegate* delegate) { m_delegate = delegate; }

    // Forwarded to the feed.
    void setLocSettingConfigs(const std::optional<QVTrackingSections>& configs) { m_model.setLocSettingConfigs(configs); }
    void configListVcWithTrackType(quint64 trackType, const QVariantMap& secondInfo, bool settingHasChanged)
    {
        m_model.configListVcWithTrackType(trackType, secondInfo, settingHasChanged);
    }

    // Column definitions for the current width: identifier, title key, width, alignment (0 left, 1 right).
    QVariantList defaultTableInfoes() const;
    const std::shared_ptr<QVGridColumnArray>& columnModels() const { return m_columns; }
    void setupTableColumns();
    // Widens the type and figure columns to their widest texts; the name column gives way.
    // Whether a width or the figures' type size changed.
    bool fitColumns();
    void setupColor();
    // The text and colour of a cell (none beyond the rows or columns).
    std::optional<std::pair<QString, QColor>> cellFor(qint64 column, qint64 row) const;
    void selectTableViewWithModel(const QVSmartTrackingPtr& model);

    // The quote card (made on first use) and its two debouncers.
    QVAppMiniWC* mouseHoverWC();
    QVAppMiniMouseHoverVC* mouseHoverVC();
    DelayTimeModel& delayHover() { return m_delayHover; }
    DelayTimeModel& delayCloseWin() { return m_delayCloseWin; }
    void setDelayClock(DelayTimeModel::Clock clock);
    bool hoverWindowVisible() const;
    void dismissKlineChart();
    // The width of the main screen the card must fit in (tests set it).
    std::function<int()> screenWidth;
    // The security of a code (default: the data centre).
    std::function<std::shared_ptr<QVStockModel>(const QString& code)> stockLookup;
    // Where the card's top-left corner goes for the grid's frame in screen coordinates.
    QPoint hoverOrigin(const QRect& gridOnScreen) const;

    // ---- Grid
    qint64 numberOfRowsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfColumnsInTableGrid(QVTableGrid* grid) override;
    qint64 numberOfFreezedColumnsInTableGrid(QVTableGrid* grid) override;
    QVariant tableGridObjectValueForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QColor tableGridBackgroundColorForColumn(QVTableGrid* grid, qint64 column, qint64 row) override;
    QString tableGridHeaderStringForColumn(QVTableGrid* grid, qint64 column) override;
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidMouseClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void tableGridHoverEnterRow(QVTableGrid* grid, qint64 row, qint64 column) override;
    void tableGridHoverExitRow(QVTableGrid* grid, qint64 row, qint64 column) override;
    void gridTableScrollViewBeginScroll(QVTableGrid* grid, QWidget* scrollView) override;
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;
    // The end of a scroll with these rows visible (first index, count).
    void scrollEndedWithVisibleRows(qint64 first, qint64 count);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void resetHoverItem(const QVStockItem& stock);

    QVSmartMarketTrackingListModel m_model;
    QVSmartMarketTrackingListVcDelegate* m_delegate = nullptr;
    QVTableGrid* m_grid = nullptr;
    std::shared_ptr<QVGridColumnArray> m_columns;
    QColor m_raiseColor, m_fallColor, m_sameColor, m_bgColor, m_tMainColor;
    QSizeF m_currentSize;
    QVAppMiniWC* m_hoverWC = nullptr;
    QPointer<QVAppMiniMouseHoverVC> m_hoverVC;
    DelayTimeModel m_delayHover;
    DelayTimeModel m_delayCloseWin;
};
