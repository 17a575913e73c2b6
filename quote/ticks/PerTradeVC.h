#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/security/QVStockItem.h"
#include "proto/order_book_tick.pb.h"
#include "quote/ticks/PerTradeCell.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QVPerTradeSubscribePushSubManager;
class QVSimpleDealsStatisticsVC;
class QVTipsButton;
struct QVNotification;

// The tick list: the latest trades of one security, live, newest last, in one or two columns
// that fill the height the host gives it, under a title bar with the title (the US trading-period
// menu), the legend, the statistics caption and the zoom button to the full tick page. Big trades
// (by the user's rule, "QVPerDealWindowSettingKey") have their quantity coloured, the newest row
// flashes after each redraw, and in the two-column style the compact deal statistics can take
// the right half. Pages and pushes come through the tick subscription manager; redraws are
// throttled to one per max(pushFrequencyNum, 0.35) s while the data are updated at once. Hosts
// own it (the stock page's order-book tab, the quote modules).
class PerTradeVC : public QWidget {
    Q_OBJECT
public:
    // isShowOneCol: the one-column style; isHKEdition: the letter style.
    static PerTradeVC* initWithMarketType(qint64 marketType, bool isShowOneCol, bool isHKEdition,
                                          const QVStockItem& stockItem, QWidget* parent = nullptr);
    PerTradeVC(qint64 marketType, bool isShowOneCol, bool isHKEdition, const QVStockItem& stockItem,
               QWidget* parent = nullptr);
    ~PerTradeVC() override;

    // ---- Host calls ----
    void setItem(const QVStockItem& item);
    void refreshPerTradeData(const QVStockItem& item);
    void setAlwaysHideTipsBtn(bool hide);
    bool alwaysHideTipsBtn() const { return m_alwaysHideTipsBtn; }
    QVTipsButton* zoomBtn() const { return m_zoomBtn; }
    void setPerVCBlock(std::function<void(PerTradeVC*)> block) { m_perVCBlock = std::move(block); }
    void setDataCollectBlock(std::function<void(PerTradeVC*)> block) { m_dataCollectBlock = std::move(block); }
    qint64 selBfAftType() const { return m_selBfAftType; }
    void setSelBfAftType(qint64 type) { m_selBfAftType = type; }
    // A choice of the period menu (its tag).
    void swithToBfAftType(qint64 type);
    // Re-applies the period from scratch (market state, auto-switch changes).
    void fetchPushTradeStockInfo();

    // ---- Pages and pushes (the subscription manager calls these) ----
    void refreshPerTradeDataBlockWithData(const HqTradeDataResponse& page, qint32 requestType, qint64 marketType,
                                          qint64 bfAfType);
    void recvPushBlockWithData(const QList<HqTradeDataVO>& ticks, const QVStockItem& stock, qint64 bfAfType);
    void delayRefresh(const QList<HqTradeDataVO>& ticks);
    void zoomInOnAction();
    void settingPerferenceChangedNotyEvent();

    // ---- State ----
    const std::optional<QVStockItem>& item() const { return m_item; }
    const QList<HqTradeDataVO>& dataArray() const { return m_dataArray; }
    int rowNum() const { return m_rowNum; }
    int columnNum() const { return m_columnNum; }
    qint64 markType() const { return m_markType; }
    qint64 currentBfAftType() const;
    qint64 preBfAftType() const { return m_preBfAftType; }
    bool autoSwitchUSBfAftFs() const { return m_autoSwitchUSBfAftFs; }
    bool isShowOneCol() const { return m_isShowOneCol; }
    bool isHKEdition() const { return m_isHKEdition; }
    QString criticalValue() const { return m_criticalValue; }
    double preClosePrice() const { return m_preClosePrice; }
    const QVariant& settingInfo() const { return m_settingInfo; }
    QString titleText() const;
    bool needShowDealsStatics() const;
    bool dealsStaticsShown() const;
    bool periodButtonShown() const;
    QVSimpleDealsStatisticsVC* simpleDealsStaticVC() const { return m_simpleDealsStaticVC; }
    QVPerTradeSubscribePushSubManager& manager() const { return *m_manager; }
    DelayTimeModel& delayModel() { return m_delayModel; }
    DelayTimeModel& layoutDelayer() { return m_layoutDelayer; }
    QMenu* bfAftSelMenu();
    // The cell of column c and row r of the grid (nullptr outside it).
    PerTradeCell* cellAt(int column, int row) const;
    QWidget* tableArea() const { return m_tableArea; }
    int reloadCount() const { return m_reloadCount; }
    // The quantity colour a big trade gets (arrow style) and the flash colours.
    struct Colors {
        QColor main, rise, stop, fall, bg, buyText, sellText, outNo, inNo, riseFlash, fallFlash, title, line;
    };
    const Colors& colors() const { return m_colors; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUpUI();
    void readColors();
    void applySkinColors();
    void resetState();
    void refreshPerTradeData(const std::optional<QVStockItem>& item, bool forceRefresh);
    void updateCurrentBfAftTypeState();
    void reqPerTradeData();
    void reqDealStatisticsData();
    void dataProcessing(const QList<HqTradeDataVO>& ticks);
    void reloadData(const QList<HqTradeDataVO>& ticks, bool isRefresh);
    void adjustDataArray();
    void reloadTable();
    void recalculateRowAndColum();
    void layoutUI();
    void updatePerTradeTitle();
    void updateLegend();
    void updateSimpleDealsStaticHidden();
    void fillCell(PerTradeCell* cell, int index);
    void usFsBfAftAutoSwitchStateChanged();
    void usBefAftMarketStateChange();
    void hqPermissionSwitch(const QVNotification& n);
    void marketOpenStateChange(const QVNotification& n);
    void showPerDealDetail();
    void showBfAftMenu();

    // Styles and security.
    qint64 m_markType = 0;
    bool m_isShowOneCol = false;
    bool m_isHKEdition = false;
    std::optional<QVStockItem> m_item;
    std::optional<QVStockItem> m_orderedItem;
    bool m_supportBfAft = false;
    bool m_supportUSOverNight = false;
    bool m_isTodayListing = false;
    bool m_autoSwitchUSBfAftFs = true;
    bool m_alwaysHideTipsBtn = false;
    qint64 m_selBfAftType = 9;
    qint64 m_preBfAftType = 9;
    double m_preClosePrice = 0;
    QString m_criticalValue;
    QVariant m_settingInfo;
    bool m_inverseArrows = false;

    // Data and grid.
    QList<HqTradeDataVO> m_dataArray;
    int m_rowNum = 0;
    int m_columnNum = 1;
    QSize m_viewSize;
    int m_reloadCount = 0;
    QList<QList<PerTradeCell*>> m_cells; // [column][row]
    DelayTimeModel m_delayModel;
    DelayTimeModel m_layoutDelayer;
    QVPerTradeSubscribePushSubManager* m_manager = nullptr;

    std::function<void(PerTradeVC*)> m_perVCBlock;
    std::function<void(PerTradeVC*)> m_dataCollectBlock;

    // Views.
    Colors m_colors;
    QWidget* m_titleView = nullptr;
    QLabel* m_leftLabel = nullptr;
    QLabel* m_dealsStaticsLabel = nullptr;
    QVTipsButton* m_tipsButton = nullptr;
    QVTipsButton* m_zoomBtn = nullptr;
    QPushButton* m_btnBfAftArrow = nullptr;
    QMenu* m_bfAftSelMenu = nullptr;
    QWidget* m_tableArea = nullptr;
    QWidget* m_lineView = nullptr;
    QVSimpleDealsStatisticsVC* m_simpleDealsStaticVC = nullptr;
    bool m_observingOpenType = false;
};
