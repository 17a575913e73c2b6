#pragma once

#include "watchlist/compact/QVAppMiniWC.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <memory>
#include <optional>

class QVAppMiniVC;
class QVStockModel;

// Opens, closes and swaps the mini window in place of the main window: made on the first opening
// (344 x 35, above the normal windows, in the skin's background), placed at the user's stored
// top-left point or centred the first time, and its point stored on every close. The shell keeps
// one per login and drops it at logout. What it needs of the main window comes through its
// services. Main thread only.
class QVAppMiniWindowCtr : public QObject, public QVAppMiniWCDelegate {
    Q_OBJECT
public:
    static inline const QString kOriginKey = QStringLiteral("QVAppMiniWindowOrignKey");
    static inline const QString kWillListOrMiniKey = QStringLiteral("QVWillListOrMiniWindowKey");

    struct Services {
        std::function<void()> showMainWindow;
        std::function<bool()> isMainWindowVisible;
        // Brings a miniaturised main window back.
        std::function<void()> deminiaturizeMainWindow;
        // The main window's switch to the compact window last used, miniaturising it when asked.
        std::function<void(bool needMiniWin)> mainWinMiniAction;
        // Module 1 (stock page) or 6 (fast trade) with a security.
        std::function<void(int module, const QVStockModel& stock)> swithToModule;
        // The fast trade window's direction ({"kStockItemKey", "kStockDireKey", "kStockDealAllKey"}).
        std::function<void(const QVariantMap& direction)> fastTradeChangeDirection;
    };

    explicit QVAppMiniWindowCtr(QObject* parent = nullptr);
    ~QVAppMiniWindowCtr() override;

    void setServices(Services services) { m_services = std::move(services); }
    // Called with a new view before it loads its rows (tests capture its requests here).
    std::function<void(QVAppMiniVC* vc)> configureView;

    QVAppMiniVC* miniVc();
    bool hasMiniVc() const { return bool(m_miniVc); }
    QVAppMiniWC* miniWC() const { return m_miniWC.get(); }
    bool isMiniWindowVisible() const;

    void openMiniWindow();
    // closeWindowAction, then the window closes.
    void closeMiniWindow();
    // The mini window's list button: the list window takes its place.
    void listWinBtnClick();

    // The main window's tick (while the mini window is visible).
    void threeSecondsRefresh();
    void queryCurrentTimeAndUpdateData();

    void miniWcWindowWillClose(QVAppMiniWC* wc) override;
    void miniWcWindowDidResignKey(QVAppMiniWC* wc) override;

    // The stored top-left point as it reads (null when absent or not a non-empty list).
    static std::optional<QPointF> storedOrigin();

private:
    void storeOrigin();

    Services m_services;
    std::unique_ptr<QVAppMiniVC> m_miniVcOwner;
    QVAppMiniVC* m_miniVc = nullptr;
    std::unique_ptr<QVAppMiniWC> m_miniWC;
};
