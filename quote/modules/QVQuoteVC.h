#pragma once

#include "quote/QVLevCommonDelegate.h"
#include "models/quote/FiveLevRules.h"
#include "quote/model/QVQuoteViewModel.h"
#include "ui/controls/QVPopWindow.h"
#include "ui/search/QVStockSearchVc.h"

#include <QJsonObject>
#include <QPointer>
#include <QRect>
#include <QSizeF>
#include <QVariantMap>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DrawViewBgColor;
class PerTradeVC;
class QLabel;
class QToolButton;
class QVBaseInfoVC;
class QVBrokerQueueArea;
class QVFiveLevelVC;
class QVPanelTabVC;
class QVStockFiveLevView;
class QVTipsButton;

// The quote module of the panel workspace: one security in one of five styles (0-4) arranging
// the base quote box, the tick list, the horizontal or vertical order book and the broker queue
// area, under a 30-point header with the search box, the name, the style button (style picker
// in a pop-up) and the close button. The sub-views request and subscribe their own data; the
// module tells them what to show and when to refresh, reports its preferred size whenever its
// style or depth changes, and hands the user's choices to its card to keep. Sub-views are made
// when a style first needs them and kept (the tick list is made anew at each rebuild).
// Main thread.
class QVQuoteVC : public QWidget,
                  public QVQuoteViewModelDelegate,
                  public QVLevCommonDelegate,
                  public QVStockSearchVcDelegate,
                  public QVPopWindowDelegate {
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 30;
    static constexpr int kPopWidth = 320;
    static constexpr int kPopHeight = 230;
    static inline const QString kRemoveSubViewNotification = QStringLiteral("tradeRemoveSubViewNotification");

    // The frames of one style in the module's (top-left origin) coordinates; empty rectangles
    // for sub-views the style does not show.
    struct Geometry {
        QRect baseInfo, perTrade, fiveLev, verFiveLev, broker, verBroker, separator;
    };
    static Geometry geometryFor(qint64 style, qint64 depth, const QSize& size);
    // The preferred size of a style at a depth; none for a style outside 0-4.
    static std::optional<QSizeF> styleSize(qint64 style, qint64 depth);
    // The pop-up's top-left corner (global) under a button: at its left edge, or a pop-up width
    // to the left of it when it would pass the screen's right edge.
    static QPoint popOrigin(const QRect& buttonGlobal, int popWidth, int screenRight);
    static QStringList styleImages();

    QVQuoteVC(const std::optional<QVStockItem>& stock, qint64 panelStyle, QWidget* parent = nullptr);
    ~QVQuoteVC() override;
    static QVQuoteVC* initWithQuoteStockItem(const std::optional<QVStockItem>& stock, qint64 panelStyle,
                                             QWidget* parent = nullptr);

    // ---- Set by the card before the view loads ----
    void setIsShowDelBtn(bool on);
    bool isShowDelBtn() const { return m_isShowDelBtn; }
    void setIdentifier(const QString& id) { m_identifier = id; }
    QString identifier() const { return m_identifier; }
    // What the card hears (each optional).
    std::function<void(QVQuoteVC*, const qv::FiveLevFillData&)> fiveLevDidClickTradeInfo;
    std::function<void(QVQuoteVC*, qint64 style, const QVStockItem&)> didSearchStock;
    std::function<void(QVQuoteVC*, const QJsonObject& record)> savedUserBehaviorPreference;
    std::function<void(QVQuoteVC*, const std::optional<QVStockItem>&, qint64 style, const QSizeF& size)>
        panelModuleChanged;
    std::function<void(QVQuoteVC*)> quoteVCBlock;

    // Builds the view (the first show does it too).
    void viewDidLoad();
    bool isViewLoaded() const { return m_reloadView; }

    QVQuoteViewModel* viewModel() const { return m_viewModel.get(); }
    std::optional<QVStockItem> currentStock() const { return m_viewModel->stockItem(); }
    qint64 marketType() const;
    QSizeF preferredSize() const { return m_size; }

    // ---- Style machinery ----
    void reInitViewWithType(qint64 style);
    void layoutModule();
    void getCurrentStyleSize();
    void updateFiveLevViewLvType();
    void removeSubViewAction();
    void popUpToSwitchQuoteType(QWidget* button);
    void saveUserBehaviorAction();
    void setSearchViewData(const QVStockItem& stock);
    void removeSelfAction();
    // The copy descriptor {"control": [class, security, market, style, 0, record]}.
    QVariantMap copyDescriptor();

    // ---- Parts ----
    DrawViewBgColor* topView() const { return m_topView; }
    QLabel* stockName() const { return m_stockName; }
    QToolButton* delBtn() const { return m_delBtn; }
    QVTipsButton* setStyleBtn() const { return m_setStyleBtn; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QVPopWindow* qutePopWindow() const { return m_qutePopWindow; }
    QVPanelTabVC* panelTabVC() const { return m_panelTabVC; }
    DrawViewBgColor* styleOneLine() const { return m_styleOneLine; }
    QVBaseInfoVC* baseInfoVC() const { return m_baseInfoVC; }
    PerTradeVC* perTradeVC() const { return m_perTradeVC; }
    QVStockFiveLevView* fiveLecelVC() const { return m_fiveLecelVC; }
    QVFiveLevelVC* verFiveLevVC() const { return m_verFiveLevVC; }
    QVBrokerQueueArea* brokerVC() const { return m_brokerVC; }
    QVBrokerQueueArea* verBrokeVC() const { return m_verBrokeVC; }
    int sizeReports() const { return m_sizeReports; }
    int layoutCount() const { return m_layoutCount; }

    // QVQuoteViewModelDelegate
    void quoteVMDidRefreshQuoteData(QVQuoteViewModel* viewModel) override;
    void quoteVMDidBMPManualRefresh(QVQuoteViewModel* viewModel) override;
    qint64 quoteVMGetBrokerShowType(QVQuoteViewModel* viewModel) override;
    // QVLevCommonDelegate
    void fiveLevelViewDidSelectType(QWidget* book, int showLevType) override;
    void fiveLevClickCell(QWidget* book, const QVStockItem& stock, const qv::FiveLevFillData& fillData) override;
    // QVStockSearchVcDelegate
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void stockItemDidReload(const QVStockItem& stock, bool codeChanged);
    void panelTypeDidChanged(qint64 style);
    void levTypeDidChanged(qint64 depth);
    void noticeDelegatePanelTypeOrSizeChanged();
    void searchResultReload(const std::optional<QVStockItem>& stock);
    void layoutHeader();
    QVBaseInfoVC* ensureBaseInfo();
    QVStockFiveLevView* ensureFiveLev();
    QVFiveLevelVC* ensureVerFiveLev();
    QVBrokerQueueArea* ensureBroker();
    QVBrokerQueueArea* ensureVerBroker();
    void wireBroker(QVBrokerQueueArea* area);
    void makePerTrade(qint64 style);
    void fetchSettings(qint64 style);

    QSizeF m_size;
    bool m_reloadView = false;
    bool m_isShowDelBtn = false;
    QString m_identifier;
    std::unique_ptr<QVQuoteViewModel> m_viewModel;
    DrawViewBgColor* m_topView = nullptr;
    QToolButton* m_delBtn = nullptr;
    DrawViewBgColor* m_topLineView = nullptr;
    QLabel* m_stockName = nullptr;
    QVTipsButton* m_setStyleBtn = nullptr;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QPointer<QVPopWindow> m_qutePopWindow;
    QVPanelTabVC* m_panelTabVC = nullptr;
    DrawViewBgColor* m_styleOneLine = nullptr;
    QVBaseInfoVC* m_baseInfoVC = nullptr;
    PerTradeVC* m_perTradeVC = nullptr;
    QVStockFiveLevView* m_fiveLecelVC = nullptr;
    QVFiveLevelVC* m_verFiveLevVC = nullptr;
    QVBrokerQueueArea* m_brokerVC = nullptr;
    QVBrokerQueueArea* m_verBrokeVC = nullptr;
    int m_sizeReports = 0;
    int m_layoutCount = 0;
};
