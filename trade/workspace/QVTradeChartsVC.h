#pragma once

#include "chart/module/KLineTimeChartFactory.h"
#include "chart/module/KlineTimeChartSwitchView.h"
#include "data/security/QVStockItem.h"
#include "quote/QVStockBaseInfo.h"
#include "ui/panels/QVPanelTabVC.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/common/WeakDelegate.h"
#include "ui/search/QVStockSearchVc.h"

#include <QPointer>
#include <QSizeF>
#include <QVariantMap>
#include <QWidget>

#include <memory>
#include <optional>

class DrawViewBgColor;
class QLabel;
class QToolButton;
class QVTipsButton;
class QVTradeChartsVC;

// How the modules of a custom page report a change of security, style or size to their canvas.
class QVPanelCommonDelegate {
public:
    virtual ~QVPanelCommonDelegate() = default;
    virtual void panelModuleVC(QWidget* module, const std::optional<QVStockItem>& stock, qint64 selectType,
                               const QSizeF& moduleSize)
    {
        (void)module, (void)stock, (void)selectType, (void)moduleSize;
    }
};

// Told when the full chart module of a chart card switched its period.
class DealChartsDelegate {
public:
    virtual ~DealChartsDelegate() = default;
    virtual void tradeChartsView(QVTradeChartsVC* module, const QVariantMap& userBehavior)
    {
        (void)module, (void)userBehavior;
    }
};

// The chart card of a custom page: one security in one of three styles (0 the day's minute
// chart, 1 the day K-line, 2 the full chart module with its period bar), picked in the style
// window of the top bar; the search box of the bar changes the security. Every change of
// security, style or period goes to the canvas, which keeps it with the card's frame and gives it
// back when the page is built again. An optional base-information header sits under the bar.
class QVTradeChartsVC : public QWidget,
                        public QVStockSearchVcDelegate,
                        public KlineTimeChartSwitchViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTopHeight = 30;
    static constexpr int kPopWidth = 320;
    static constexpr int kPopHeight = 120;
    static constexpr int kModuleId = 1;
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");

    // Keys of the card's user-behaviour record.
    static inline const QString kCodeKey = QStringLiteral("code");
    static inline const QString kSelectStyleKey = QStringLiteral("selectStyle");
    static inline const QString kModuleIdKey = QStringLiteral("moduleId");
    static inline const QString kKIndexKey = QStringLiteral("kIndex");

    // Made without its view; loading it (viewDidLoad, or showing it) builds the charts.
    static QVTradeChartsVC* initWithTradeChartsStockItem(const std::optional<QVStockItem>& stock, qint64 panelStyle,
                                                         bool showBaseInfo, QWidget* parent = nullptr);
    ~QVTradeChartsVC() override;

    // ---- Set by the host before the view loads ----
    void setBehaviorDict(const QVariantMap& dict) { m_behaviorDict = dict; }
    const QVariantMap& behaviorDict() const { return m_behaviorDict; }
    void setIsShowDelBtn(bool on);
    bool isShowDelBtn() const { return m_isShowDelBtn; }
    void setIdentifier(const QString& id) { m_identifier = id; }
    const QString& identifier() const { return m_identifier; }
    void setDelegate(DealChartsDelegate* d) { m_delegate.set(d); }
    void setPanelCommonDelegate(QVPanelCommonDelegate* d) { m_panelDelegate.set(d); }
    void setNeedShowBaseInfo(bool on) { m_needShowBaseInfo = on; }
    bool needShowBaseInfo() const { return m_needShowBaseInfo; }

    void viewDidLoad();
    bool isViewLoaded() const { return m_loaded; }

    // ---- The host's calls ----
    void setStockItem(const std::optional<QVStockItem>& stock);
    void searchResultReload(const QVStockItem& stock);
    void initializeStyleTypeKline(qint64 style);
    void refreshChartsData(bool timeRefresh);
    QVariantMap getQuoteUserBehavior();
    // Down/Up zoom the day K-line (style 1), Return steps to the next style.
    void addKeyboardRemoveEvents(quint16 character);
    // The copy record of the card {"control": [class, security, 0, style, 0, record]}.
    QVariantMap copyDescriptor();
    void removeSelfAction();
    void changeStyleAction(QWidget* button);

    // ---- State ----
    const std::optional<QVStockItem>& stockItem() const { return m_stock; }
    qint64 selectIndex() const { return m_selectIndex; }
    qint64 chartViewType() const { return m_chartViewType; }
    int baseInfoHeight() const { return m_baseInfoHeight; }
    KLineTimeChartFactory* fsView() const { return m_fsView; }
    KLineTimeChartFactory* dayView() const { return m_dayView; }
    KlineTimeChartSwitchView* klineTimeChartView() const { return m_kline; }
    // The chart the current style shows (nothing outside styles 0 to 2).
    QWidget* currentChartView() const;
    QVTipsButton* setStyleBtn() const { return m_setStyleBtn; }
    QToolButton* delBtn() const { return m_delBtn; }
    QLabel* stockName() const { return m_stockName; }
    DrawViewBgColor* topView() const { return m_topView; }
    QVStockSearchVc* stockSearchVc() const { return m_search.get(); }
    QVStockBaseInfo* stockBaseInfoVC() const { return m_baseInfo.get(); }
    QVPopWindow* stylePopWindow() const { return m_stylePop; }
    QVPanelTabVC* panelTabVC() const { return m_panelTabVC; }
    // The images of the style picker, in style order.
    static QStringList styleImages();
    // The top-left corner of the style window for the button's rectangle on the screen.
    static QPoint stylePopOrigin(const QRect& buttonGlobal, int screenRight);
    // For tests: the field count of the header used instead of the catalogue's.
    std::function<qsizetype(const QVStockItem&)> fieldCount;

    // QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    // KlineTimeChartSwitchViewDelegate
    void klineTimeChartSwitchViewSwitchType(KlineTimeChartSwitchView* view, qint64 type) override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QVTradeChartsVC(const std::optional<QVStockItem>& stock, qint64 style, bool showBaseInfo, QWidget* parent);
    void detachCharts();
    void setUpStyle(qint64 style);
    void layoutParts();
    void refreshStockBaseInfo();
    void tellPanel();
    void showName();
    void lev2SwitchAction(const QVariantMap& info);

    std::optional<QVStockItem> m_stock;
    qint64 m_selectIndex = 0;
    qint64 m_chartViewType = 0;
    bool m_needShowBaseInfo = false;
    bool m_isShowDelBtn = false;
    bool m_loaded = false;
    int m_baseInfoHeight = 0;
    QString m_identifier;
    QVariantMap m_behaviorDict;
    qv::WeakDelegate<DealChartsDelegate> m_delegate;
    qv::WeakDelegate<QVPanelCommonDelegate> m_panelDelegate;

    DrawViewBgColor* m_topView = nullptr;
    DrawViewBgColor* m_topLineView = nullptr;
    QLabel* m_stockName = nullptr;
    QToolButton* m_delBtn = nullptr;
    QVTipsButton* m_setStyleBtn = nullptr;
    QWidget* m_baseInfoView = nullptr;
    std::unique_ptr<QVStockSearchVc> m_search;
    std::unique_ptr<QVStockBaseInfo> m_baseInfo;
    QPointer<KLineTimeChartFactory> m_fsView;
    QPointer<KLineTimeChartFactory> m_dayView;
    QPointer<KlineTimeChartSwitchView> m_kline;
    QPointer<QVPopWindow> m_stylePop;
    QPointer<QVPanelTabVC> m_panelTabVC;
};
