#pragma once

#include "data/security/QVStockItem.h"
#include "models/trade/workspace/QVTradeWorkspaceRules.h"
#include "ui/panels/QVTradeTabView.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QVBMPSwithVC;
class QVOpenNewAccountVC;
class QVTradeAccountStatus;
class QVTradeRegularVC;

// The trade module's workspace: a strip of market tabs ("港股交易", "美股交易", then "A股交易" and
// "期货交易" as the rights allow, inserted when they arrive later), the selected market's trading
// page (or its open-account prompt) and the quote-permission banner band of the Hong Kong and US
// tabs. A member without a securities account sees only the placeholder. It refreshes the shown
// market's page on the main window's timer, moves to a security's market on a jump and hands the
// trade hot keys to the page on screen.
class QVTradeVC : public QWidget, public QVTradeTabViewDelegate {
    Q_OBJECT
public:
    static inline const QString kTabIndexKey = QStringLiteral("tradeTabSelectIndexKey");
    static constexpr int kStripHeight = 30;

    explicit QVTradeVC(QWidget* parent = nullptr);
    ~QVTradeVC() override;

    // Builds the tabs or the placeholder once (the first showing does it too).
    void loadViewIfNeeded();

    // ---- The main window's calls ----
    // No stock: refresh the selected tab's page (timer: the periodic refresh); a stock: jump to its
    // market's tab and page when that account is unlocked.
    void refreshJumpTradeData(const std::optional<QVStockItem>& stock, bool timeRefresh);
    // An order notification: the market's tab and the order list's section.
    void orderPushJumpTab(int tradeType, const QString& orderType);
    // The trade module came on screen.
    void becameVisible();
    // Trade hot keys and the watchlist move keys; false for keys it does not take.
    bool keyAction(const QString& action);
    void handleHotKeyEventWithKeyId(const QString& keyId);
    // The trade and details actions of the pages' watchlists (module 6 fast trade, 1 stock page).
    std::function<void(int module, const QVStockItem& stock)> switchToModule;

    // ---- State ----
    const QStringList& titles() const { return m_titles; }
    int selectIndex() const { return m_selectIndex; }
    QVTradeTabView* tradeTabView() const { return m_strip; }
    QWidget* shownView() const { return m_shown; }
    std::optional<qv::tradews::PageChoice> shownChoice() const { return m_shownChoice; }
    QVTradeRegularVC* page(int tradeType) const { return m_pages.at(size_t(std::clamp(tradeType, 0, 3))); }
    QVTradeRegularVC* pageForTradeType(int tradeType);
    QVOpenNewAccountVC* openNewAccountVC() const { return m_prompt; }
    QVTradeAccountStatus* accountStatus() const { return m_placeholder; }
    int bannerBandHeight() const { return m_bannerHeight; }
    QWidget* bannerBand() const { return m_bannerBand; }
    QVBMPSwithVC* hkBanner() const { return m_hkBanner; }

    // QVTradeTabViewDelegate
    void tradeTabViewDidSelectIndex(QVTradeTabView* view, int index) override;
    void addCardTabView(QVTradeTabView* view, const QStringList& names, int index, bool autoAdd) override;
    bool removeTabView(QVTradeTabView* view, const QStringList& names, int selected, int removed) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setUpTabs();
    void addMarketTab(int tradeType);
    void placeBanner(int index);
    // The band's height for the selected tab; refresh: the Hong Kong and US tabs' page first.
    void applyBannerHeight(bool refresh = true);
    void layoutViews();
    int tabIndexOfTradeType(int tradeType) const;
    static qv::tradews::Rights currentRights();

    bool m_loaded = false;
    QStringList m_titles;
    int m_selectIndex = 0;
    QVTradeTabView* m_strip = nullptr;
    QWidget* m_content = nullptr;
    QWidget* m_bannerBand = nullptr;
    QVBMPSwithVC* m_hkBanner = nullptr;
    QVBMPSwithVC* m_usBanner = nullptr;
    QPointer<QVBMPSwithVC> m_placedBanner;
    int m_bannerHeight = 0;
    QPointer<QWidget> m_shown;
    std::optional<qv::tradews::PageChoice> m_shownChoice;
    std::array<QVTradeRegularVC*, 4> m_pages{};
    std::array<QVariantList, 4> m_pageData;
    QVOpenNewAccountVC* m_prompt = nullptr;
    QVTradeAccountStatus* m_placeholder = nullptr;
    bool m_observingPermission = false;
};
