#pragma once

#include "chart/module/KLineTimeChartFactory.h"
#include "data/security/QVStockItem.h"
#include "quote/model/SubStockPriceFeed.h"
#include "quote/modules/QVQuotePanelVC.h"
#include "ui/search/QVStockSearchVc.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class DrawViewBgColor;
class QLabel;
class QMenu;
class QPushButton;
class QVSubStockPanelVC;

// What a stock sub-panel tells its page; every call optional.
class QVSubStockPanelVCDelegate {
public:
    virtual ~QVSubStockPanelVCDelegate() = default;
    virtual void drawRectBorder(QVSubStockPanelVC* panel, bool isFillStockItem) { (void)panel, (void)isFillStockItem; }
    virtual void didMouseDoubleClick(const std::optional<QVStockItem>& stock) { (void)stock; }
    virtual void changeStockItem(const std::optional<QVStockItem>& stock) { (void)stock; }
    virtual void upDataAddOptionalIcon() {}
};

// One cell of the multi-stock page: a header with the search box, the name, the period switch
// (a menu of the page's contents), the watchlist, trade and close buttons and the price line,
// over a content area that shows one of fifteen contents: a time-sharing, five-day or K-line
// chart of one period, or one of the two quote panel layouts. Contents are made when the first
// security arrives and kept; the shown one is refreshed on the page's tick. All K-line periods
// share the zoom level last chosen in any of them. Main thread.
class QVSubStockPanelVC : public QWidget,
                          public QVStockSearchVcDelegate,
                          public KLineTimeFactoryDelegate {
    Q_OBJECT
public:
    static constexpr int kTopViewHeight = 30;
    static inline const QString kEmptyName = QStringLiteral("股票名称");

    QVSubStockPanelVC(qint64 marketType, const QStringList& titles, const QList<qint64>& kinds,
                      QWidget* parent = nullptr);
    ~QVSubStockPanelVC() override;

    void setDelegate(QVSubStockPanelVCDelegate* delegate) { m_delegate = delegate; }

    // ---- What the page calls ----
    void stockPanelJumpRefreshUI(const QVStockItem& stock);
    void setTabMenuNomValue(const std::optional<QVStockItem>& stock, const QStringList& titles,
                            const QList<qint64>& kinds, bool isRemoveTiele);
    void refreshPanelData();
    void reloadAddOptionalIcon();
    void changeSelectViewUI();
    void configSearchVcWithStockItem(const QVStockItem& stock);
    const std::optional<QVStockItem>& stockItem() const { return m_stockItem; }
    QLabel* stockName() const { return m_stockName; }

    // ---- The panel's own steps ----
    void setStockItem(const std::optional<QVStockItem>& stock);
    void didSelectMenuIndex(int index);
    void switchTypeAction();
    void removePanelAction();
    void addOptionalAction();
    void jumpTradeAction();
    void setStockNameFrame();
    // The name field's width for a text measured w points wide: w + 10 up to 276, else 100.
    static int nameWidthFor(double textWidth);

    // ---- State and parts ----
    int currentIndex() const { return m_currentIndex; }
    QWidget* currentVc() const { return m_currentVc; }
    const QList<QPointer<QWidget>>& subVCArray() const { return m_subVCArray; }
    const QStringList& titleArray() const { return m_titleArray; }
    const QList<qint64>& contrArr() const { return m_contrArr; }
    double klineLvl() const { return m_klineLvl; }
    qint64 marketType() const { return m_marketType; }
    KLineTimeChartFactory* chartForKind(qint64 kind) const;
    QVQuotePanelVC* quotePanel(int layout) const { return layout == 0 ? m_quoteOnePanelVC : m_quoteTwoPanelVC; }
    DrawViewBgColor* topMenuBgView() const { return m_topMenuBgView; }
    QPushButton* switchBtn() const { return m_switchBtn; }
    QPushButton* addOptionalBtn() const { return m_addOptionalBtn; }
    QPushButton* tradeBtn() const { return m_tradeBtn; }
    QPushButton* closeBtn() const { return m_closeBtn; }
    QLabel* lastPrice() const { return m_lastPrice; }
    QLabel* highAndLow() const { return m_highAndLow; }
    QLabel* highAndLowLimited() const { return m_highAndLowLimited; }
    QLabel* defaultLogoImgView() const { return m_defaultLogo; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QMenu* minutesKMenu() const { return m_minutesKMenu; }
    int nameWidth() const { return m_nameWidth; }
    int addPptBtnTrading() const { return m_addPptBtnTrading; }
    SubStockPriceFeed& priceFeed() { return m_feed; }
    QString addOptionalImageName() const { return m_addOptionalImage; }

    // QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    bool txtFieldDidResignFirstResponder(TextFiledCursorSet* field) override;
    // KLineTimeFactoryDelegate
    void kLineTimeFactoryKlineLvlDidChanged(KLineTimeChartFactory* factory, double level) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setUpViews();
    void applyTheme();
    void layoutHeader();
    void setBtnType(bool hidden);
    void initStockPanels(const QList<qint64>& kinds);
    void updateTabMenu(const QStringList& titles);
    void refreshCurrentViewPanelData(qint64 kind);
    void stockMarketTypeIsChange();
    void changeCodeReqData();
    void updateBtnState(bool fromAllGroup);
    void drawPriceLine(const SubStockPriceFeed::PriceLine& line);
    void showContent(QWidget* content);
    void clickedAt(const QPoint& pointInPanel, int clickCount);
    QWidget* makeContent(qint64 kind);

    QVSubStockPanelVCDelegate* m_delegate = nullptr;
    std::optional<QVStockItem> m_stockItem;
    qint64 m_marketType = 0;
    qint64 m_stockType = 0;
    QStringList m_titleArray;
    QList<qint64> m_contrArr;
    QList<QPointer<QWidget>> m_subVCArray;
    QList<qint64> m_subKinds;
    int m_currentIndex = 0;
    QPointer<QWidget> m_currentVc;
    QList<QPointer<KLineTimeChartFactory>> m_charts; // by chart kind 0-12
    QPointer<QVQuotePanelVC> m_quoteOnePanelVC, m_quoteTwoPanelVC;
    double m_klineLvl = 0;
    bool m_isFirstRespond = false;
    QSize m_currentViewSize;
    int m_nameWidth = 100;
    int m_addPptBtnTrading = 75;
    QString m_addOptionalImage;
    SubStockPriceFeed m_feed;

    DrawViewBgColor* m_topMenuBgView = nullptr;
    QLabel* m_stockName = nullptr;
    QLabel* m_lastPrice = nullptr;
    QLabel* m_highAndLow = nullptr;
    QLabel* m_highAndLowLimited = nullptr;
    QPushButton* m_switchBtn = nullptr;
    QPushButton* m_addOptionalBtn = nullptr;
    QPushButton* m_tradeBtn = nullptr;
    QPushButton* m_closeBtn = nullptr;
    DrawViewBgColor* m_contentBgView = nullptr;
    DrawViewBgColor* m_lineView = nullptr;
    QLabel* m_defaultLogo = nullptr;
    QPointer<QMenu> m_minutesKMenu;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
};
