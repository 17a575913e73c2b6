#pragma once

#include "data/push/DelayTimeModel.h"
#include "data/push/QVStockSubscribePushManager.h"
#include "data/security/QVStockItem.h"
#include "ui/controls/QVPopWindow.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>

class QVButton;
class QVLabel;
class QVStockBaseInfo;
class QVStockModel;
class QVStockSubscribeSubPushManager;
class QVAppMiniMouseHoverVC;
class QVAppMiniWC;
class QVTipsButton;
class QVAroundMarketVC;
struct QVNotification;

// A small box with the day's base quote of one security: "今开", "最高", "最低", "昨收", "成交量"
// and "成交额", laid out one per row (vertical) or three per row (horizontal), optionally under a
// last-price row with the change, a trend button and the delayed-quote tip. It keeps its security
// quoted through a one-security manager and draws pushes at most once per push interval. In a box
// with the last-price row, resting the pointer on the trend button shows the security's chart in a
// hover window, and a click on the field area opens the complete base-quote fields in a pop-up.
// The quote modules and the multi-stock panels own boxes.
class QVBaseInfoVC : public QWidget, public QVStockSubscrobePushDelegate, public QVPopWindowDelegate {
    Q_OBJECT
public:
    static constexpr double kPriceFontSize = 20;
    static constexpr double kHoverCloseDelay = 0.5;

    QVBaseInfoVC(bool isVertical, bool isShowLastPrice, QWidget* parent = nullptr);
    ~QVBaseInfoVC() override;

    void setStockItem(const QVStockItem* stock);
    const QVStockItem* stockItem() const { return m_stockItem ? &*m_stockItem : nullptr; }
    // The host's periodic refresh.
    void refreshPanelBaseInfo(const QVStockItem* stock, bool forceRefresh);
    void layoutUIWithIsVertical(bool isVertical);
    bool isVertical() const { return m_isVertical; }
    bool isShowPrice() const { return m_isShowPrice; }

    // ---- Parts, for hosts and tests ----
    enum Field { Open = 0, High, Low, PreClose, Volume, Amount, FieldCount };
    QVLabel* titleLabel(Field f) const { return m_tits[size_t(f)]; }
    QVLabel* valueLabel(Field f) const { return m_txts[size_t(f)]; }
    QVLabel* priceTxt() const { return m_priceTxt; }
    QVLabel* zdTxt() const { return m_zdTxt; }
    QVLabel* zdfTxt() const { return m_zdfTxt; }
    QVButton* kLineBtn() const { return m_kLineBtn; }
    QVTipsButton* delayTipsBtn() const { return m_delayTipsBtn; }
    int priceTopMargin() const { return m_priceTopMargin; }
    DelayTimeModel& delayModel() { return m_delayModel; }
    DelayTimeModel& delayCloseWin() { return m_delayCloseWin; }
    QVStockSubscribeSubPushManager& stockPushManager();
    const std::shared_ptr<QVStockModel>& stockEntity() const { return m_stockEntity; }
    int renderCount() const { return m_renderCount; }
    QWidget* hoverWindow() const;
    QVAppMiniMouseHoverVC* hoverCard() const { return m_mouseHoverVC; }
    bool isHoverShown() const;
    QVPopWindow* popWindow() const { return m_popWindow; }
    // The field table of the pop-up (from the first click until the pop-up closes).
    QVStockBaseInfo* popFieldTable() const { return m_stockBaseInfoVC; }
    // The US extended-session strip along the top edge (made on first need; shown while the
    // session and the security call for it).
    QVAroundMarketVC* aroundMarketVC() const { return m_aroundMarketVC.get(); }
    bool showsAroundMarket() const;
    // The strip tests (the US market-time type of the configuration, the security's rights).
    bool disPlayBfAftView();
    bool disPlayUSOverNightView();

    // ---- Steps, callable by tests ----
    void reloadRefreshData(const QVStockModel& snapshot);
    void layoutUI();
    // Pointer moved to a point of the box / mouse-down on a point of the box.
    void pointerMovedTo(const QPoint& point);
    void clickAt(const QPoint& point);
    void dismissHoverFSKlineChart();
    void fetchPushTradeStockInfo(const QVNotification& notification);
    void befAfterMarketAction();

    void stockSubRecvBaseStockInfo(QVStockSubscribePushManager*, QVStockModel*) override;
    void stockSubRecvPushCallBack(QVStockSubscribePushManager*, QVStockModel*) override;
    void qvPopWindowWillClosed(QVPopWindow* window) override;

    // The change text of a futures security: C printed with the type's decimals, "+" above 0.
    static QString futuresChangeText(double change, qint64 stockType);
    // The label width of a text: its width at 12 points within a height of 18, plus 8.
    static double getLabelWidth(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void saveData();
    void layoutUIInternal();
    void reqBaseStockInfo();
    void reqUnorderStock();
    void showBlank();
    void updateDelayTip();
    void initAroundView();
    QRect aroundFrame() const;
    void observe(bool on);
    void _showHoverFSKlineChartWin(const QPoint& globalAnchor);
    void _closeHoverFSKlineChartWin();
    void PopWindow(QWidget* anchor);
    QRect bottomUp(double x, double y, double w, double h) const;

    bool m_isVertical = true;
    bool m_isShowPrice = false;
    std::array<QVLabel*, FieldCount> m_tits{};
    std::array<QVLabel*, FieldCount> m_txts{};
    QList<QVLabel*> m_titArray, m_txtArray;
    QVLabel* m_priceTxt = nullptr;
    QVLabel* m_zdTxt = nullptr;
    QVLabel* m_zdfTxt = nullptr;
    QVButton* m_kLineBtn = nullptr;
    QVTipsButton* m_delayTipsBtn = nullptr;
    int m_priceTopMargin = 4;
    int m_zdLeftMargin = 4;
    int m_zdTopMargin = 0;
    std::shared_ptr<QVStockModel> m_stockEntity;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    bool m_supportUSOverNight = false;
    bool m_supportBfAft = false;
    std::optional<QVStockItem> m_stockItem;
    DelayTimeModel m_delayModel;
    DelayTimeModel m_delayCloseWin;
    std::unique_ptr<QVStockSubscribeSubPushManager> m_stockPushManager;
    std::unique_ptr<QVAppMiniWC> m_mouseHoverWC;
    QVAppMiniMouseHoverVC* m_mouseHoverVC = nullptr;
    QPointer<QVPopWindow> m_popWindow;
    QVStockBaseInfo* m_stockBaseInfoVC = nullptr;
    std::unique_ptr<QVAroundMarketVC> m_aroundMarketVC;
    bool m_observing = false;
    int m_renderCount = 0;
};
