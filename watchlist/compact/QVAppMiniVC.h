#pragma once

#include "data/push/DelayTimeModel.h"
#include "watchlist/compact/QVAppMiniWC.h"
#include "watchlist/compact/QVCycleView.h"
#include "watchlist/model/QVAppMiniModel.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QPushButton;
class QToolButton;
class QVAppMiniMouseHoverVC;
class QVMiniZXVC;

// The content of the mini window (344 x 35): the rotating row strip and the buttons back to the
// main window, to the list window, pause, transparency, buy, sell, refresh of delayed quotes and
// close; resting on the strip floats the hover quote card, resting on the list button the
// watchlist pane. What it needs of the main window comes through its services. Main thread only.
class QVAppMiniVC : public QWidget, public QVCycleViewDelegate {
    Q_OBJECT
public:
    using StockPtr = QVAppMiniModel::StockPtr;
    static constexpr int kWidth = 344, kHeight = 35;
    static constexpr int kCycleWidth = 220;
    static constexpr int kHoverWidth = 300, kHoverHeight = 177;
    static constexpr int kPaneWidth = 300, kPaneHeight = 248;
    static constexpr double kHoverCloseDelay = 0.5, kPaneCheckDelay = 0.2;

    struct Services {
        // Brings the main window forward (the mini window stays).
        std::function<void()> showMainWindow;
        // Swaps the mini window for the list window.
        std::function<void()> listWindow;
        // The fast trade window for the row, direction 1 buy, 2 sell.
        std::function<void(const StockPtr& row, int direction)> fastTrade;
        // Opens the row on the main window's stock page.
        std::function<void(const StockPtr& row)> openStock;
        // Closes the mini window (closeWindowAction, then the window).
        std::function<void()> closeMiniWindow;
        // The mini window (the owner of the pop-ups); null before it exists.
        std::function<QVAppMiniWC*()> miniWindow;
    };

    explicit QVAppMiniVC(QWidget* parent = nullptr);
    ~QVAppMiniVC() override;

    void setServices(Services services) { m_services = std::move(services); }
    // Builds the rows and sends the first quote request (once, after the services are set).
    void viewDidLoad();
    QVAppMiniModel& model() { return *m_model; }
    QVCycleView* cycleView() const { return m_cycleView; }

    // ---- Buttons
    void returnAppBtnClick();
    void listWinBtnClick();
    void closeBtnClick();
    void closeWindowAction();
    void closePellucidityWindow();
    void pellucidityBtnClick();
    void changeAlpha(double value);
    void playBtnClick();
    void buyBtnClick() { tradeWithDirection(1); }
    void sellBtnClick() { tradeWithDirection(2); }
    void bmpRefreshBtnClick() { m_model->bmpRefreshBtnClick(); }
    bool pauseTimerManual() const { return m_model->pauseTimerManual(); }

    // ---- Hover card
    void handleMouseHoverEvents(bool hovering);
    void _showHoverWin(const QPoint& topLeft);
    void _closeHoverWin();
    void dismissKlineChart();
    // The card's top-left point for the mini window's frame on a screen (y grows downwards):
    // above the window with a 1-point gap when it fits, else 1 point below it.
    static QPoint hoverTopLeft(const QRect& frame, const QRect& screen);
    static QPoint paneTopLeft(const QRect& frame, const QRect& screen);

    // ---- Watchlist pane (list button hover)
    void listButtonEntered();
    void listButtonExited();
    void mouseInZXChanged(bool inside);

    // ---- The main window's tick
    void threeSecondsRefresh() { m_model->threeSecondsRefresh(); }
    void queryCurrentTimeAndUpdateData() { m_model->queryCurrentTimeAndUpdateData(); }
    void setupTimer() { m_model->setupTimer(); }

    void cycleViewDidScrollWithCurrentItem(QVCycleView* view, const StockPtr& item) override;

    // ---- Pop-ups (made on first use) and parts, for the host and checks
    QVAppMiniWC* pellucidityWindow();
    QVAppMiniPellucidityVC* pellucidityVC();
    QVAppMiniWC* mouseHoverWC();
    QVAppMiniMouseHoverVC* mouseHoverVC();
    QVAppMiniWC* mouseZXHoverWC();
    QVMiniZXVC* miniZXVC();
    bool hasHoverWindow() const { return bool(m_mouseHoverWC); }
    bool hasPane() const { return bool(m_mouseZXHoverWC); }
    bool isPaneVisible() const;
    bool isHoverVisible() const;
    DelayTimeModel& delayCloseHover() { return m_delayCloseHover; }
    // The clock of the hover close and of the pane checks (tests move it by hand).
    void setClock(DelayTimeModel::Clock clock);
    // Runs the pane's pending 0.2-second checks now (tests).
    void runPaneChecks();
    // The screen frame the placement uses and the pointer's place (tests: fixed ones).
    std::function<QRect()> screenFrame;
    std::function<QPoint()> cursorPos;

    QToolButton* playBtn() const { return m_playBtn; }
    QToolButton* pellucidityBtn() const { return m_pellucidityBtn; }
    QToolButton* listWindowBtn() const { return m_listWindowBtn; }
    QToolButton* bmpRefreshBtn() const { return m_bmpRefreshBtn; }
    QPushButton* buyBtn() const { return m_buyBtn; }
    QPushButton* sellBtn() const { return m_sellBtn; }
    QString listButtonImage() const { return m_listImage; }
    // The transparency last set (1 until changed) and the shadow.
    double windowAlpha() const { return m_alpha; }
    bool windowShadow() const { return m_shadow; }

    // Re-reads the skin's colours and images.
    void applySkin();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void tradeWithDirection(int direction);
    void setListButtonImage(const QString& name);
    void setRefreshButtonHidden(bool hidden);
    void updateRefreshButton();
    void schedulePaneCheck(bool cancelSubscriptions);
    QRect miniFrame() const;
    QRect currentScreenFrame() const;
    QWidget* miniWindowWidget() const;

    Services m_services;
    std::unique_ptr<QVAppMiniModel> m_model;
    QWidget* m_bgView = nullptr;
    QVCycleView* m_cycleView = nullptr;
    QToolButton* m_closeBtn = nullptr;
    QToolButton* m_returnAppBtn = nullptr;
    QToolButton* m_playBtn = nullptr;
    QToolButton* m_pellucidityBtn = nullptr;
    QToolButton* m_bmpRefreshBtn = nullptr;
    QToolButton* m_listWindowBtn = nullptr;
    QPushButton* m_buyBtn = nullptr;
    QPushButton* m_sellBtn = nullptr;
    QString m_listImage;
    bool m_mouseInZX = false;
    double m_alpha = 1.0;
    bool m_shadow = false;

    std::unique_ptr<QVAppMiniWC> m_pellucidityWindow;
    QVAppMiniPellucidityVC* m_pellucidityVC = nullptr;
    std::unique_ptr<QVAppMiniWC> m_mouseHoverWC;
    QVAppMiniMouseHoverVC* m_mouseHoverVC = nullptr;
    std::unique_ptr<QVAppMiniWC> m_mouseZXHoverWC;
    QPointer<QObject> m_paneWindow; // the pane's window, which this view watches
    QVMiniZXVC* m_miniZXVC = nullptr;
    DelayTimeModel m_delayCloseHover;
    // The pane's 0.2-second checks: one pending check (whether it cancels the subscriptions).
    DelayTimeModel m_paneCheck;
    bool m_paneCheckCancels = false;
};
