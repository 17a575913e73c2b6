/*
 * The screen acts as the hub between its parts: it serves the condition list as data source and
 * delegate, and the condition cells, drop-down, save handler, name field, result grid and bubble
 * chart report to it through the callbacks it overrides. The conditions live in three lists, one
 * per market, with a pointer selecting the list in force, while the pick type decides whether a
 * table or the chart is on show. The chart receives its input as BubbleFeed records. Outward, the
 * screen speaks through a weakly held delegate and a stored callback.
 */
#pragma once

#include "models/market/QVBaseMarketListModel.h"
#include "analysis/bubble/QVBubbleChartVC.h"
#include "ui/strategy/QVStrategyDelegate.h"
#include "models/strategy/QVStrataryMyPlanModel.h"
#include "models/strategy/QVStrategyConditionModel.h"
#include "models/strategy/QVStrategyReqHandler.h"
#include "models/strategy/QVStrategyReqHandlerDelegate.h"
#include "strategy/widgets/QVStockPickerSetionListCell.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "ui/section/QVSectionListSectionView.h"
#include "ui/section/QVSetionListView.h"
#include "models/section/QVPickerSectionModel.h"

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QRadioButton;
class QVBaseView;
class QVButton;
class QVLabel;
struct QVNotification;
class QVStockPickerListVC;
class QVTipsButton;

// The stock picker screen of the strategy centre: a market (Hong Kong, US, A-shares), the
// screening conditions in three folding sections (fundamentals, market data, technical) kept per
// market (the conditions common to all markets carry over), and the matching stocks at the right
// as the result set, the full list or the bubble chart. Every edit screens again at once; the
// conditions can be saved as a named plan and saved plans loaded back.
class QVStockPickerVC : public QWidget,
                        public QVSetionListViewDatasource,
                        public QVSetionListViewDelegate,
                        public QVSectionListSectionViewDelegate,
                        public QVStockPickerSetionListCellDelegate,
                        public QVStockPickerTechniqueSectionCellDelegate,
                        public QVStrategyDropDrowMenuViewDelegate,
                        public QVStrategyReqHandlerDelegate,
                        public TextFiledCursorSetResponderDelegate,
                        public MarketSendDataDelegate,
                        public QVBubbleChartVCDelegate {
    Q_OBJECT
public:
    // This and kBottomClosed are only the starting values of m_leftWidth and m_bottomHeight. Code
    // that needs the present size must read those members, through leftWidth() and bottomHeight(),
    // and not the constants.
    static constexpr int kLeftWidth = 282;
    static constexpr int kBottomClosed = 51;
    static constexpr int kBottomNaming = 76;
    static constexpr int kFastTradeModule = 6;
    static inline const QString kPickerTypeKey = QStringLiteral("QVStrategyPickerTypeKey");

    explicit QVStockPickerVC(QWidget* parent = nullptr);
    // The members of this class, among them the request handler and the condition lists, are
    // destroyed before the QWidget base deletes its child widgets. A child must therefore not call
    // back into this screen from its own destructor.
    ~QVStockPickerVC() override;

    // ---- the strategy centre's operations
    void setDelegate(QVStrategyDelegate* delegate) { m_delegate.set(delegate); }
    // A later call replaces the earlier block. An empty function is also a possible value, and is
    // the initial one, so the member has to be tested before it is called: calling an empty
    // std::function throws.
    void setJumpMyStrategyPlanBlock(std::function<void(bool isEdit)> block) { m_jumpMyStrategyPlanBlock = std::move(block); }
    void selectTypeWithMarketType(qint64 marketType, const QVariantMap& conditionsInfo);
    void configStockPickerViewWithPlanModel(const QVStrataryMyPlanModel& plan, bool needRequest);
    void refreshStockPicker();
    // The optional is empty until a plan is stored, so test it before dereferencing. The reference
    // follows the member, so its content can change or vanish after any call that alters the plan.
    const std::optional<QVStrataryMyPlanModel>& editPlanModel() const { return m_editPlanModel; }
    void viewWillAppear();
    void viewWillDisappear();

    // ---- state
    int currentIndex() const { return m_currentIndex; }
    int marketType() const { return m_marketType; }
    quint64 pickType() const { return m_pickType; }
    int strategyPlanType() const;
    static int marketTypeWithIndex(int index);
    // Only pick type 2 leaves the table state. The initial 0 gives true, as does 1, so a new
    // screen begins as a table, and any further pick type added later would count as a table too.
    bool isTableListState() const { return m_pickType != 2; }
    // Returns the list that m_currentCondMrr points to at the moment of the call. A reference kept
    // by the caller stays on that market's list even when the pointer moves to another, so fetch
    // it again after a market change.
    const QVStrategyConditionModels& currentCondMrr() const { return *m_currentCondMrr; }
    const QVStrategyConditionModels& conditionsOfMarket(int marketType) const;
    const QHash<QString, QVStrategyConditionModelPtr>& conditionMap() const { return m_conditionMap; }
    const QStringList& changedViewIds() const { return m_changedViewIds; }
    const std::array<std::shared_ptr<QVPickerSectionModel>, 3>& sectionModels() const { return m_sections; }
    // Valid sections are 0 to 2, matching the three entries of sectionModels(). The index is not
    // checked here; a negative one would turn into a huge size_t.
    const QVStrategyConditionModels& sectionRows(int section) const { return m_sectionRows[size_t(section)]; }
    // The entries are QPointers, which become null when their cell is destroyed. Check each one
    // before use, because the list keeps its length when a cell goes.
    const QList<QPointer<QVStockPickerSetionListCell>>& intervalCellMrr() const { return m_intervalCellMrr; }

    // ---- actions
    void marketTypeBtnClick(int tag);
    void respondsMarketTypeBtnClickAction(int tag);
    void updatePickBtnConstraint();
    void updateSecionHeaderChangeCount();
    void resetConditionData();
    void requestStockPicker();
    void handleChangeIdEvent();
    void handleSectionCellConditionChanged(QVStockPickerSetionListCell* cell);
    void handleSwitchBtnClickHandleWithItem(const QVDropDownMenuItem& item);
    void refreshBtnClick();
    void resetBtnClick();
    void saveBtnClick() { handleSaveBtnAction(true); }
    void handleSaveBtnAction(bool saveAtOnce);
    void requestSaveStrategyPlan(const QString& name);
    void cancelSaveAction();
    void updateSaveBtnUI(bool enabled);
    void foldBtnClick();
    // The Return key in the name field; true when handled.
    bool nameFieldReturnPressed();
    void updateWarrantCountLabel(qint64 count);

    // ---- views
    QRadioButton* marketButton(int tag) const { return m_marketBtns[size_t(tag)]; }
    QVSetionListView* sectionListView() const { return m_sectionList; }
    QVStockPickerListVC* pickerListVc() const { return m_pickerListVc; }
    // Hands out the same object as bubbleChartVc(), only as a plain widget. The conversion to
    // QWidget* needs the full class definition, which is why the chart's header is included and
    // not just forward declared. Both return null until the page exists.
    QWidget* bubbleChartView() const { return m_bubblePage; }
    QVBubbleChartVC* bubbleChartVc() const { return m_bubblePage; }
    QVStrategyDropDrowMenuView* typeMenuView() const { return m_typeMenuView; }
    QVLabel* countLabel() const { return m_countLabel; }
    QVButton* resetBtn() const { return m_resetBtn; }
    QVButton* saveBtn() const { return m_saveBtn; }
    QVBaseView* nominateBgView() const { return m_nominateBgView; }
    TextFiledCursorSet* nominateTextField() const { return m_nominateTextField; }
    QWidget* leftView() const { return m_leftView; }
    QWidget* bottomBar() const { return m_resetBgView; }
    QWidget* rightBgView() const { return m_rightBgView; }
    QVTipsButton* foldBtn() const { return m_foldBtn; }
    QVStrategyReqHandler* reqHandler();
    int leftWidth() const { return m_leftWidth; }
    int bottomHeight() const { return m_bottomHeight; }

    // ---- the bubble chart page, created and fed only here
    struct BubbleFeed {
        // An empty optional means that this feed says nothing about the value, which differs from
        // feeding an empty one. For example, conditions holding an empty list states that there
        // are no conditions, while conditions without a value leaves the subject out.
        std::optional<int> marketType;
        std::optional<int> strategyType;
        std::optional<QVStrategyConditionModels> conditions;
        std::optional<std::pair<quint64, QStringList>> pickType;
        // The three flags have no third state: a default BubbleFeed carries no values and asks for
        // none of these actions.
        bool refresh = false;
        bool cleanPlanChoice = false;
        bool detectDelayNotice = false;
    };
    void feedBubbleChart(const BubbleFeed& feed);
    // What the bubble page was last fed (for checks of the switch's rules).
    const QList<BubbleFeed>& bubbleFeeds() const { return m_bubbleFeeds; }

    // ---- section list
    std::optional<int> numberOfRowInSetionListView(QVSetionListView*) override;
    int setionListViewNumberOfRowInSection(QVSetionListView*, int section) override;
    QVSetionListCell* setionListViewCellForRowAtIndexPath(QVSetionListView*, const QVSectionIndexPath& path) override;
    std::optional<double> setionListViewHeightForRowAtIndexPath(QVSetionListView*, const QVSectionIndexPath& path) override;
    std::optional<double> setionListViewHeightForHeaderInSection(QVSetionListView*, int section) override;
    QWidget* setionListViewViewForHeaderInSection(QVSetionListView*, int section) override;
    void sectionHeaderViewDidClickExpandEvent(QVSectionListSectionView* header, bool expanded) override;

    // ---- condition cells
    void cellViewShouldLetNextViewBecomeFirstResponderWithModel(QVStockPickerSetionListCell* cell,
                                                               const QVStrategyConditionModelPtr&) override;
    // A constant true tells the cell that this screen takes the callback that follows;
    // handlesConditionChanged() works the same way. Keep each answer in step with its callback, or
    // edits made in a cell may go unnoticed.
    bool handlesConditionTextViewValueDidChanged() const override { return true; }
    void cellViewConditionTextViewValueDidChanged(QVStockPickerSetionListCell* cell) override;
    bool handlesConditionChanged() const override { return true; }
    void cellViewConditionChanged(QVStockPickerSetionListCell* cell, const QVStrategyConditionModelPtr&) override;
    void pickerTechniqueCellConditionChanged(QVStockPickerTechniqueSectionCell*, const QVStrategyConditionModels& conditions) override;

    // ---- drop-down, handler, name field, grid
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView*, const QVDropDownMenuItem& item) override;
    // Despite the name, the call does not itself mean success: ok carries the outcome, and isEdit
    // separates a changed plan from a new one.
    void strategyReqStockPlanDidSaveSuccess(QVStrategyReqHandler*, const QString& planId, bool isEdit, bool ok) override;
    void txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;
    // The grid delivers its selection as a shared QVStockModel, whereas the bubble chart delivers
    // a QVStockItem, the type reportSelectedStock takes. That is why the chart's callback can
    // forward its argument directly.
    void selectChangedWithVc(QVBaseMarketListModel*, const std::shared_ptr<QVStockModel>& stock) override;
    void bubbleChartVcSelectStockItem(const QVStockItem& stock) override { reportSelectedStock(stock); }
    // The grid's row menu trade item: the strategy centre hears of it (type 1).
    void listVcDidClickRightItem(const QVStockItem& item);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setupUI();
    void setupSectionListView();
    void setupObserver();
    void getSectionModel();
    void layoutViews();
    void ensurePickerListVc();
    void reportSelectedStock(const QVStockItem& stock);
    // The writable counterpart of conditionsOfMarket(). It returns a reference to a list, so
    // changes made through it affect the stored conditions and not a copy.
    QVStrategyConditionModels& listOfMarket(int marketType);
    void hqPermissionSwitch(const QVNotification& note);

    // Held weakly, so the screen does not keep the strategy centre alive. Fetch the delegate and
    // test it for null at each use.
    qv::WeakDelegate<QVStrategyDelegate> m_delegate;
    std::function<void(bool)> m_jumpMyStrategyPlanBlock;
    int m_currentIndex = -1;
    int m_marketType = 0;
    quint64 m_pickType = 0;
    QVStrategyConditionModels m_hkConditionMrr, m_usConditionMrr, m_hsConditionMrr;
    // Points into this object at one of the three lists above and owns nothing. It begins at the
    // Hong Kong list, so it can be dereferenced even while m_currentIndex is still -1.
    QVStrategyConditionModels* m_currentCondMrr = &m_hkConditionMrr;
    QHash<QString, QVStrategyConditionModelPtr> m_conditionMap;
    QVStrategyConditionModels m_techniqueArr;
    QStringList m_changedViewIds;
    QList<QPointer<QVStockPickerSetionListCell>> m_intervalCellMrr;
    // The three pointers start null, while the row lists below start empty. The same index, 0 to
    // 2, addresses one section in both arrays, so they have to be changed together.
    std::array<std::shared_ptr<QVPickerSectionModel>, 3> m_sections;
    std::array<QVStrategyConditionModels, 3> m_sectionRows;
    std::shared_ptr<QVStockPickerTechniqueCellModel> m_techniqueCellModel;
    // Guarded like the interval cells: it turns null by itself if the list destroys the cell,
    // whereas the cell model above is shared and outlives the cell.
    QPointer<QVStockPickerTechniqueSectionCell> m_techniqueCell;
    std::optional<QVStrataryMyPlanModel> m_editPlanModel;
    // Owned by this screen and empty at first, so it must be created before its first use.
    std::unique_ptr<QVStrategyReqHandler> m_reqHandler;
    QDateTime m_userEnterDate;
    int m_leftWidth = kLeftWidth;
    int m_bottomHeight = kBottomClosed;
    bool m_built = false;
    QList<BubbleFeed> m_bubbleFeeds;
    QList<QObject*> m_observerTokens;

    // The view pointers from here down start null and express no ownership. Code that can run
    // before the views are built, such as a resize or show handler, has to allow for that.
    QWidget* m_leftView = nullptr;
    QVBaseView* m_leftTopView = nullptr;
    QVBaseView* m_leftContentView = nullptr;
    QVBaseView* m_resetBgView = nullptr;
    QVBaseView* m_resetLineView = nullptr;
    QVBaseView* m_vLineView = nullptr;
    std::array<QRadioButton*, 3> m_marketBtns{};
    QVSetionListView* m_sectionList = nullptr;
    QVButton* m_resetBtn = nullptr;
    QVButton* m_saveBtn = nullptr;
    QVBaseView* m_nominateBgView = nullptr;
    TextFiledCursorSet* m_nominateTextField = nullptr;
    QVBaseView* m_rightTopView = nullptr;
    QWidget* m_rightBgView = nullptr;
    QVLabel* m_countLabel = nullptr;
    QVButton* m_refreshBtn = nullptr;
    QVTipsButton* m_foldBtn = nullptr;
    QVStrategyDropDrowMenuView* m_typeMenuView = nullptr;
    QVStockPickerListVC* m_pickerListVc = nullptr;
    QVBubbleChartVC* m_bubblePage = nullptr;
};
