#pragma once

#include "data/push/DelayTimeModel.h"
#include "ui/marketlist/QVBaseMarketListVC.h"
#include "market/model/QVIndustryConceptRecords.h"

#include <QPointer>
#include <QVariantMap>

#include <memory>

class QVAppMiniMouseHoverVC;
class QVAppMiniWC;
class QVIndustryConceptPanelListVc;

// What the industry and concept card hears of its list (each optional).
class QVIndustryConceptPanelListVcDelegate {
public:
    virtual ~QVIndustryConceptPanelListVcDelegate() = default;
    virtual void industryConceptPanelListVcClickEventWithItem(const QVBaseMarketListModel::Row& item, bool isFirstSelect)
    {
        (void)item;
        (void)isFirstSelect;
    }
    virtual void industryConceptPanelListVcDoubleClickEventWithItem(const QVBaseMarketListModel::Row& item,
                                                                    bool isSecondList)
    {
        (void)item;
        (void)isSecondList;
    }
    virtual void industryConceptPanelListVcSaveInfo(QVIndustryConceptPanelListVc* list) { (void)list; }
};

// The board list of the industry and concept card: a market list of the engine (boards on the
// first level, a board's constituents on the second) whose selection, double click, quote action
// and column changes go to the card instead of the engine's own handling (the card keeps the
// layout in its own record), whose three leading columns stay in place, and which shows a small
// quote card beside a row's code or name while the pointer rests there: the window moves at once,
// its content follows 0.1 s after the pointer first came, and it closes 0.5 s after the pointer
// left the code and name cells and the card. Main thread.
class QVIndustryConceptPanelListVc : public QVBaseMarketListVC {
    Q_OBJECT
public:
    static constexpr int kHoverWidth = 276, kHoverHeight = 177;
    static constexpr double kShowDelay = 0.1, kCloseDelay = 0.5, kRelayoutDelay = 0.05;

    explicit QVIndustryConceptPanelListVc(const QVariantMap& extraInfo, QWidget* parent = nullptr);
    ~QVIndustryConceptPanelListVc() override;

    void setPanelDelegate(QVIndustryConceptPanelListVcDelegate* delegate) { m_panelDelegate = delegate; }
    QVIndustryConceptPanelListVcDelegate* panelDelegate() const { return m_panelDelegate; }
    const QVariantMap& extraInfo() const { return m_extraInfo; }
    bool isFirstSelect() const { return m_isFirstSelect; }

    // The grid's columns in grid order, as the card records them.
    qv::industryconcept::ColumnRecords getCurrentColumns() const;
    QVariantList convertDataToJsonWithIds(const QStringList& ids, const QStringList& widths) const
    {
        return qv::industryconcept::convertDataToJson(ids, widths);
    }

    // The pop-up and its two delays (made on first use; tests set their clock and fire them).
    QVAppMiniWC* mouseHoverWC();
    QVAppMiniMouseHoverVC* mouseHoverVC();
    DelayTimeModel& delayHover() { return m_delayHover; }
    DelayTimeModel& delayCloseWin() { return m_delayCloseWin; }
    bool hoverWindowVisible() const;
    void setDelayClock(DelayTimeModel::Clock clock);
    // Closes the pop-up 0.5 s after the last dismissal (at once when that long has passed).
    void dismissKlineChart();
    // The grid rectangle (grid coordinates) the pop-up's top-left corner goes to the top right of.
    QRectF hoverAnchorRect(qint64 row) const;

    // ---- Handled here instead of by the engine
    void tableGridDidChangeSelection(const QVNotification& notification) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void jumpToDetailStock() override;
    void tableGridResizeColumnWithIndex(QVTableGrid* grid, qint64 column) override;
    bool tableGridMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    bool tableGridCanMoveColumns(QVTableGrid* grid, const qv::IndexSet& columns, qint64 toIndex) override;
    void tableGridHoverEnterRow(QVTableGrid* grid, qint64 row, qint64 column) override;
    void tableGridHoverExitRow(QVTableGrid* grid, qint64 row, qint64 column) override;
    // A double click on a row (rows outside the list are ignored).
    void doubleClickRow(qint64 row);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void resetHoverItem(const QVStockItem& stock);
    void saveInfo();

    QVIndustryConceptPanelListVcDelegate* m_panelDelegate = nullptr;
    QVariantMap m_extraInfo;
    bool m_isFirstSelect = true;
    QVAppMiniWC* m_hoverWC = nullptr;
    QPointer<QVAppMiniMouseHoverVC> m_hoverVC;
    DelayTimeModel m_delayHover;
    DelayTimeModel m_delayCloseWin;
};
