#pragma once

#include "analysis/model/warrant/QVWarrantPlanState.h"
#include "analysis/model/warrant/QVWarrantStrategyFeed.h"
#include "analysis/warrant/QVWarrantStrategyMenuTopView.h"
#include "analysis/warrant/QVWarrantStrategyMenuView.h"
#include "analysis/bubble/QVBubbleChartVC.h"
#include "ui/strategy/QVStrategyDelegate.h"
#include "ui/search/QVStockSearchVc.h"

#include <QDateTime>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBaseView;
class QVTipsButton;
class QVWarrantStrategyTableVC;
class QVWarrantUpDownView;
struct QVNotification;

// The strategy centre's warrant screener: the warrants, CBBCs and inline warrants of one
// underlying filtered by type, issuer, status, dates and ranges. A folding left column holds the
// header (search box, the underlying's quote, the call/put and bull/bear ratio bars, the five
// type toggles) above the condition menu, with reset, save and the plan name editor under them;
// the right side shows the server-ordered results as a live table or as a bubble chart, with the
// result count above. Every change screens again (10056) through the view on show. The strategy
// centre owns the page, passes its 3-second tick and receives its selections.
class QVWarrantStrategy : public QWidget,
                          public QVWarrantStrategyMenuTopViewDelegate,
                          public QVWarrantStrategyMenuViewDelegate,
                          public QVBubbleChartVCDelegate,
                          public QVStockSearchVcDelegate {
    Q_OBJECT
public:
    static constexpr int kLeftWidth = 282;
    static constexpr int kRightTopHeight = 36;
    static constexpr int kMenuRowHeight = 32;
    // This screen's strategy type in what it tells the strategy centre.
    static constexpr int kStrategyType = 0;
    // The main window's module of the fast trade window.
    static constexpr int kFastTradeModule = 6;
    static inline const QString kDefaultCode = QStringLiteral("HSI.HK");
    static inline const QString kDefaultDataType = QStringLiteral("10001");

    explicit QVWarrantStrategy(QWidget* parent = nullptr);
    ~QVWarrantStrategy() override;

    // The start-up (default underlying, its quote, the first screen and the ratios) runs once,
    // when the page is first shown or first called by its host, whichever comes first; tests set
    // the senders of the table, the bubble chart and the feed before.
    void loadViewIfNeeded();
    bool isLoaded() const { return m_loaded; }

    void setDelegate(QVStrategyDelegate* delegate) { m_delegate = delegate; }
    void setJumpMyStrategyPlanBlock(std::function<void(bool isEdit)> block) { m_jumpMyStrategyPlanBlock = std::move(block); }

    // ---- the strategy centre's calls
    void refreshWarrantStrategy();
    void searchViewSelectItem(const QVStockItem& item);
    // Five flags: call, put, bull, bear, inline; any other count changes nothing.
    void configWithTypesArr(const QVariantList& types);
    void reloadDataSortedBy(const QString& sortKey, const QString& dc, const QString& dp, const QString& bu,
                            const QString& be, int orderDirection);
    // A CBBC zone of the street distribution page: the first element of the sections is the
    // zone's conditions (each a serialised HqPickerConditionVo).
    void reloadDate(const QVStockItem& item, const QVariantList& sectionArray, bool isBear);
    void setupWarrantStrategyPlanWithModel(const QVStrataryMyPlanModel& plan, bool needRequest);
    void setStockModel(const QVStockItem& stock);

    // ---- page operations
    QList<HqPickerConditionVo> getWarrantConditions() const;
    void requestWarrantData();
    void requestWarrantTypeRate() { m_feed->requestWarrantTypeRate(); }
    void switchViewAction(int tag);
    void refreshBtnClick();
    void resetBtnClick();
    void saveBtnClick();
    void foldBtnClick();
    void updateWarrantCountLabel(qint64 count);
    void updateDownViewWithModel(const HqWarrantTypeRatioResponse& response);
    // A permission bit mask change ("KQVNotificationHqPermissionSwitch").
    void hqPermissionSwitch(int mask);

    // ---- state
    int rightChartType() const { return m_rightChartType; }
    bool isTableListState() const { return m_rightChartType == 0; }
    const QVStockModel& stockModel() const { return m_feed->stockModel(); }
    const QVStockModel& defaultStock() const { return m_defaultStock; }
    const QVWarrantPlanState& planState() const { return m_plan; }
    QVWarrantStrategyFeed& feed() const { return *m_feed; }
    const QVStockModel& gouguModel() const { return m_gouguModel; }
    const QVStockModel& bullBearModel() const { return m_bullBearModel; }
    bool leftFolded() const { return m_leftWidth == 0; }
    // The name editor's border: "kTheme_f_high" while the field has the focus.
    QColor nameEditorBorderColor() const;
    // Left columns in the page (one, or none while folded).
    int leftColumnCount() const;

    // ---- parts
    QVWarrantStrategyMenuTopView* menuTopView() const { return m_menuTopView; }
    QVWarrantStrategyMenuView* menuView() const { return m_menuView; }
    QVWarrantStrategyTableVC* warrantTableVC() const { return m_table; }
    QVBubbleChartVC* bubbleChartVc();
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QVWarrantUpDownView* gouguView() const { return m_gouguView; }
    QVWarrantUpDownView* bullBearView() const { return m_bullBearView; }
    QLabel* warrantCountLabel() const { return m_countLabel; }
    QToolButton* btnTableList() const { return m_btnTableList; }
    QToolButton* btnBubble() const { return m_btnBubble; }
    QPushButton* resetBtn() const { return m_resetBtn; }
    QPushButton* saveBtn() const { return m_saveBtn; }
    QLineEdit* nominateTextField() const { return m_nameField; }
    QVTipsButton* foldBtn() const { return m_foldBtn; }
    QScrollArea* scrollView() const { return m_scroll; }
    QWidget* leftView() const { return m_leftView; }
    QWidget* rightBottomView() const { return m_rightBottomView; }

    // ---- delegates
    void warrantStrategyMenuTopViewTypeBtnClick(QVWarrantStrategyMenuTopView*, QAbstractButton*) override;
    void warrantStrategyMenuViewConditionsDidChanged(QVWarrantStrategyMenuView*) override { requestWarrantData(); }
    void bubbleChartVcSelectStockItem(const QVStockItem& stock) override;
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    // The result table's row menu: its trade item for this security reaches the strategy centre.
    void listVcDidClickRightItem(const QVStockItem& item);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUI();
    void layoutUI();
    void layoutPage();
    void styleSwitchButtons();
    void configMenuView();
    void resetUI();
    void showHeader(const QVWarrantStrategyFeed::Header& header);
    void showPlanState();
    void cancelSaveAction();
    void saveAnswered(const QVNotification& n);
    void tellSelected(const QVStockItem& stock);
    void saveDataForCentre(const QVStockItem& item);
    void setTypeButtons(bool call, bool put, bool bull, bool bear, bool inside);
    void showResultView();

    bool m_loaded = false;
    bool m_permissionObserved = false;
    QVStrategyDelegate* m_delegate = nullptr;
    std::function<void(bool)> m_jumpMyStrategyPlanBlock;
    std::unique_ptr<QVWarrantStrategyFeed> m_feed;
    QVStockModel m_defaultStock;
    QVStockModel m_gouguModel;
    QVStockModel m_bullBearModel;
    QVWarrantPlanState m_plan;
    QString m_saveRequestId;
    int m_rightChartType = 0;
    int m_leftWidth = kLeftWidth;
    QDateTime m_userEnterDate;
    QSize m_lastSize;

    QWidget* m_leftView = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_scrollContent = nullptr;
    QVWarrantStrategyMenuTopView* m_menuTopView = nullptr;
    QVWarrantStrategyMenuView* m_menuView = nullptr;
    QVBaseView* m_resetBgView = nullptr;
    QVBaseView* m_resetLineView = nullptr;
    QPushButton* m_resetBtn = nullptr;
    QPushButton* m_saveBtn = nullptr;
    QVBaseView* m_nominateBgView = nullptr;
    QLineEdit* m_nameField = nullptr;
    QVBaseView* m_vLineView = nullptr;
    QVBaseView* m_rightTopView = nullptr;
    QVBaseView* m_refreshBgHorLine = nullptr;
    QVTipsButton* m_foldBtn = nullptr;
    QLabel* m_countLabel = nullptr;
    QToolButton* m_btnTableList = nullptr;
    QToolButton* m_btnBubble = nullptr;
    QToolButton* m_refreshBtn = nullptr;
    QWidget* m_rightBottomView = nullptr;
    QVWarrantStrategyTableVC* m_table = nullptr;
    QVBubbleChartVC* m_bubbleChartVc = nullptr;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QVWarrantUpDownView* m_gouguView = nullptr;
    QVWarrantUpDownView* m_bullBearView = nullptr;
};
