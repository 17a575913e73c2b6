#pragma once

#include "data/security/QVStockItem.h"
#include "models/panels/QVPanelModel.h"
#include "panels/QVAddTradeCardVC.h"
#include "panels/QVPanelAgentVC.h"
#include "ui/panels/QVTradeTabView.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QWidget>

#include <functional>
#include <optional>

class QVBMPSwithVC;

// The panel module of the main window: the card strip, the selected card's canvas (or, on the
// home tab, the template gallery) and the quote-permission banner under it. It owns the card list
// of the panel layout document, builds cards from templates and from the palette, copies and
// pastes modules between cards, and saves a card as a template. One per login.
class QVPanelVC : public QWidget,
                  public QVTradeTabViewDelegate,
                  public QVPanelAgentDelegate,
                  public PanelDelegate {
    Q_OBJECT
public:
    static constexpr int kBannerHeight = 50;
    static inline const QString kDealClipboardName = QStringLiteral("DealClipboardName");

    explicit QVPanelVC(QWidget* parent = nullptr);
    ~QVPanelVC() override;

    // ---- The main window's calls ----
    void refreshJumpPanelModuleData(const std::optional<QVStockItem>& stock);
    void createOrRefreshStockMarketWithStockItem(const QVStockItem& stock);
    bool keyAction(const QString& action);
    void hotKeysForCtrlR();
    // Stock changes of a card (an industry list's row) for the main window.
    std::function<void(const QVStockItem& stock, bool refresh)> panelStockItemChangeBlock;

    // Builds the workspace (what loading the view does; showing it does it once).
    void loadViewIfNeeded();
    QVTradeTabView* tradeTabView() const { return m_tabView; }
    QVPanelAgentVC* agentVC();
    const QList<QVAddTradeCardVC*>& tradeVCArray() const { return m_cards; }
    const QStringList& tabCardsArray() const { return m_names; }
    int curentIndex() const { return m_curentIndex; }
    QVAddTradeCardVC* selectedCard() const;
    QWidget* currentView() const { return m_currentView; }
    QWidget* contentBgView() const { return m_content; }
    QWidget* accountOpeningPage() const { return m_openStatus; }
    bool bannerShown() const { return m_bottom > 0; }
    const QVariantList& pasteBoardArr() const { return m_pasteBoardArr; }
    bool judgeCurrentTabIsStockDetailVC() const;

    // A key press as the key monitor sees it (true: it acted: the key went to the selected card,
    // a highlighted module was copied or the copy was pasted).
    bool handleKey(int character, QWidget* focus);
    void createPasteContent(const QVariantList& d);

    // QVTradeTabViewDelegate
    void tradeTabViewDidSelectIndex(QVTradeTabView* view, int index) override;
    void addCardTabView(QVTradeTabView* view, const QStringList& names, int index, bool autoAdd) override;
    bool removeTabView(QVTradeTabView* view, const QStringList& names, int selected, int removed) override;
    void changeCardTabView(QVTradeTabView* view, const QStringList& names, int index) override;
    void createDesignationModuleView(int moduleType, int selectedCard) override;
    void setHasAdsorb() override;
    void moduleClickAction() override;
    // QVPanelAgentDelegate
    void panelAgentDoubleClick(QVPanelAgentVC* agent, const QVPanelModel& model) override;
    // PanelDelegate
    void addSubMoudelModifyTabName(int cardIndex, const QString& name) override;
    void popOrDownToolWindow(bool on) override;
    void popToolWindow() override;
    void doubleClickSelectStockItemCreateStockMarket(const QVStockItem& stock) override;
    void marketStockItemChangeBlock(const QVStockItem& stock, bool refresh) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateUI();
    QVAddTradeCardVC* makeCard(int index, bool showsGallery);
    void renumberCards();
    void storeNamesAndSelection();
    // Shows the quote banner unless the user has real-time quotes or a detail card is selected;
    // without the banner the selected card refreshes its data when refreshCard is set.
    void changeBMPViewBottomConstant(bool refreshCard = true);
    void applyBackground();
    void pasteBoardAction(const QVariantMap& info);
    void layoutContent();

    QVTradeTabView* m_tabView = nullptr;
    QStringList m_names;
    QList<QVAddTradeCardVC*> m_cards;
    int m_curentIndex = -1;
    QPointer<QVPanelAgentVC> m_agent;
    QVPanelModel m_panelModel;
    bool m_hasAdsorb = true;
    QVariantList m_pasteBoardArr;
    QPointer<QWidget> m_currentView;
    QWidget* m_content = nullptr;
    QWidget* m_bannerArea = nullptr;
    QVBMPSwithVC* m_banner = nullptr;
    QPointer<QWidget> m_openStatus;
    int m_bottom = 0;
    bool m_loaded = false;
    bool m_keyMonitor = false;
    const QEvent* m_lastKeyPress = nullptr;
    quint64 m_lastKeyPressTime = 0;
};
