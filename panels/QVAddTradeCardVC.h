#pragma once

#include "data/security/QVStockItem.h"
#include "panels/QVDragView.h"
#include "panels/QVPanelAgentVC.h"

#include <QJsonObject>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QVariantList>
#include <QWidget>

#include "panels/QVPanelModuleWC.h"
#include "trade/orderlist/QVOrderListVC.h"
#include "trade/ticket/QVBuyAndSellTradeVC.h"
#include "trade/workspace/QVTradeChartsVC.h"

#include <QJsonArray>

class QScrollArea;
class QMenu;
class QVPanelRequestHandler;

// What a card canvas asks of its workspace.
class PanelDelegate {
public:
    virtual ~PanelDelegate() = default;
    virtual void addSubMoudelModifyTabName(int cardIndex, const QString& name) { (void)cardIndex, (void)name; }
    virtual void popOrDownToolWindow(bool on) { (void)on; }
    virtual void popToolWindow() {}
    virtual void doubleClickSelectStockItemCreateStockMarket(const QVStockItem& stock) { (void)stock; }
    virtual void marketStockItemChangeBlock(const QVStockItem& stock, bool refresh) { (void)stock, (void)refresh; }
};

// One card of the panel workspace: a scrolling canvas of freely placed modules, each in a module
// frame, built from the card's entry of the panel layout document and writing every change back
// (qv::TradePageRecord). A card made with "+" shows its own template gallery until a template is
// picked there. The canvas's document grows to hold modules placed beyond the visible area.
//
// Modules come only from the module catalogue (by id); a kind whose module this build does not
// offer yet is placed as a titled empty frame at its size limits, and keeps its entry.
//
// Linking: a security chosen in a module moves the topmost chart and quote module (and the
// module that chose it); the order tickets follow only a watchlist row, the one of the row's
// market. A fill from a watchlist, positions or order list goes to the first ticket of the
// security's market, placing one when the page has none and the member may trade there.
class QVAddTradeCardVC : public QWidget,
                         public QVDragViewDelegate,
                         public QVPanelAgentDelegate,
                         public QVPanelCommonDelegate,
                         public DealChartsDelegate,
                         public BuyOrSellTradeViewDelegate,
                         public QVOrderListDelegate {
    Q_OBJECT
public:
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");
    static inline const QString kDealClipboardName = QStringLiteral("DealClipboardName");

    explicit QVAddTradeCardVC(int identifTag, QWidget* parent = nullptr);
    ~QVAddTradeCardVC() override;

    // While set (the shell's skin switch tears the main window down), a card that goes keeps the
    // security of each of its tickets (and a stock ticket's side), and the card of the same
    // member and index made next takes them back into the same tickets when it is first built.
    // Setting it clears what an earlier switch left.
    static void keepTicketsAcrossRebuild(bool keep);
    struct HeldTicket {
        int moduleId = -1;
        QVStockItem stock;
        bool isBuy = true;
        int entrustType = -1;
    };

    void setPanelDelegate(PanelDelegate* d) { m_panelDelegate = d; }
    bool isShowAgentVC() const { return m_isShowAgentVC; }
    void setIsShowAgentVC(bool on) { m_isShowAgentVC = on; }
    int identifTag() const { return m_identifTag; }
    void setIdentifTag(int tag);
    bool isHasAdsorb() const { return m_isHasAdsorb; }
    void setIsHasAdsorb(bool on);

    // Builds the card the first time (what loading the view does).
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }
    QVPanelAgentVC* agentVC();
    bool galleryShown() const;

    void panelAgentDoubleClick(QVPanelAgentVC* agent, const QVPanelModel& model) override;
    // A module of a palette type at its default place.
    void createDesignationModuleView(int paletteType);
    // A ticket a fill needs, placed where it covers no other module.
    void placeTicketClearOfOthers(int moduleId);
    // The rectangle an entry asks for (a ticket's at least 310 high); whether one would cover a
    // frame; the part of the canvas in view.
    static QRectF entryRect(const QJsonObject& entry, bool ticket);
    bool coversAFrame(const QRectF& r) const;
    QRectF visibleCanvasRect() const;
    // Adds the module where it covers none of the others, scrolling to it as far as `keep` (the
    // frame the user works in) stays whole in view.
    bool addClearOfOthers(QJsonObject entry, bool ticket, const std::optional<QRectF>& keep);
    // Creates and records the module the keys describe (a module added by the user or pasted);
    // false when nothing was created.
    bool addSubVCFunctionInitialize(const QJsonObject& keys);
    void saveSubViewFrame(QVDragView* frame, const QJsonObject& extraKeys = {});
    void storeTicketSecurity(QVBuyAndSellTradeVC* ticket);
    void refreshPublicTradeData(const std::optional<QVStockItem>& stock);
    void manualRefreshPanelData();
    // Copy (tag 0): posts the selected module's description.
    void copySelectControl(int tag);
    // The module description of a module (class, centred frame, security, market, style, trade type).
    QVariantList moduleDescription(int index) const;
    void saveCurrentView(const QString& cardName);
    QVPanelModuleWC* saveWindow() const { return m_saveWindow; }
    void keyboardEventsAction(int character);
    bool watchlistKeyAction(const QString& action);

    // ---- Linking and fills ----
    // An order-fill dictionary ("kStockItemKey", "kStockDireKey", "kStockDealAllKey",
    // "kStockTradeTypeKey") from a list: to the first ticket of the security's market, placing one
    // first when there is none and the member may trade there; then a linked change.
    void mouseRightFillPlaceOrderInfo(const QVariantMap& info) override;
    void createDealModuleWithStockItem(const QVStockItem& stock, int tradeType, const QVariantMap& info,
                                       bool isFiveLev);
    // May the member trade this trade type (0 HK, 1 A-share, 2 US, 3 futures)?
    static bool hasTradingPower(int tradeType);
    // The white list changed: modules put aside by the trade-permission filter come back when
    // the member may now trade them.
    void supportSpTradeNotification();
    const QJsonArray& notSupportShowData() const { return m_notSupportShowData; }
    // The background's menu ("复制" disabled, "粘贴" when something was copied).
    QMenu* backgroundMenu();
    void backgroundMenuAction(int tag);
    // The document's size for the visible area and the frames (grown to the frames' far edges
    // plus 10).
    void reSetViewFrame();
    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* documentView() const { return m_doc; }
    // The canvas a module frame lies on (frames lie on the canvas's document).
    static QVAddTradeCardVC* canvasOfFrame(const QVDragView* frame);

    // QVPanelCommonDelegate / DealChartsDelegate
    void panelModuleVC(QWidget* module, const std::optional<QVStockItem>& stock, qint64 selectType,
                       const QSizeF& moduleSize) override;
    void tradeChartsView(QVTradeChartsVC* module, const QVariantMap& userBehavior) override;
    // BuyOrSellTradeViewDelegate
    void comboBoxEditVC(QVBuyAndSellTradeVC* ticket, const QVStockItem& stock) override;
    void clickFiveLevSelectPlaceOrderDealVC(QVBuyAndSellTradeVC* ticket) override;
    void ticketDidChooseStyle(QVBuyAndSellTradeVC* ticket, int style) override;
    // QVOrderListDelegate
    void orderListDidAdjustColumnWidthAndLocation(qint64 identifier) override;
    bool orderListJumpStockMarketInfo(QVOrderListVC* panel, const QVStockItem& stock) override;
    void getOrderListUserBehaviorCallBack(QVOrderListVC* panel, const QVariantMap& record) override;

    // ---- What the canvas holds ----
    const QList<QPointer<QVDragView>>& frames() const { return m_frames; }
    QWidget* moduleAt(int index) const;
    int selectedModule() const { return m_selected; }
    void selectDragView(QVDragView* frame);
    int cardKind() const;
    QWidget* stockDetailPage() const { return m_detailPage; }
    QVStockItem stockItem() const { return m_stock; }

    // QVDragViewDelegate
    void clickSelectDragView(QVDragView* view) override;
    void clickDragViewChangeSize(QVDragView* view) override;
    void clickSelectDragViewMouseDrag(QVDragView* view) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Module {
        QPointer<QVDragView> frame;
        QPointer<QWidget> content;
        int moduleId = -1;
    };
    void buildFromEntry();
    void clearModules();
    void createModule(const QJsonObject& entry, bool initializing);
    void documentPressed(QMouseEvent* event);
    void paintDocument(QPainter& p);
    void linkedChange(const QVStockItem& stock);
    void reloadModule(QWidget* module);
    int indexOfModule(const QWidget* module) const;
    void highlightOnly(QVDragView* frame);
    void lev2SwitchAction(const QVariantMap& info);
    QWidget* makeModuleContent(int moduleId, const QJsonObject& entry, QVDragView* frame, bool initializing);
    void applySizeLimits(QVDragView* frame, int moduleId, const QJsonObject& entry);
    void removeModuleAt(int index);
    void renumber();
    int indexOfFrame(const QVDragView* frame) const;
    int indexOfSender(QObject* sender) const;
    void showGallery(bool on);
    std::optional<QJsonObject> cardEntry() const;
    void keepHeldTickets();
    std::optional<HeldTicket> takeHeldTicket(int index, int moduleId);

    int m_identifTag = 0;
    bool m_isShowAgentVC = false;
    bool m_isHasAdsorb = true;
    bool m_loaded = false;
    PanelDelegate* m_panelDelegate = nullptr;
    QPointer<QVPanelAgentVC> m_agent;
    QList<QPointer<QVDragView>> m_frames;
    QList<Module> m_modules;
    int m_selected = -1;
    int m_lastAddedId = -1;
    int m_repeat = 0;
    bool m_isPushAdd = false;
    QPointer<QWidget> m_tempVC;
    // The module whose row or level a fill came from, while the fill runs.
    QPointer<QObject> m_fillSource;
    QPointer<QWidget> m_filledTicket;
    QJsonArray m_notSupportShowData;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_doc = nullptr;
    QPointer<QMenu> m_backgroundMenu;
    QVStockItem m_stock;
    QPointer<QWidget> m_detailPage;
    QPointer<QVPanelModuleWC> m_saveWindow;
    QVPanelRequestHandler* m_saveHandler = nullptr;
    // The tickets' securities held before a rebuild, by module index, for the first build.
    QHash<int, HeldTicket> m_heldTickets;
};
