#pragma once

#include "core/common/QVDropDownMenuItem.h"
#include "strategy/model/similar/QVKSimilarFormatHandler.h"
#include "strategy/model/similar/QVKSimilarResultsList.h"
#include "ui/strategy/QVStrategyDropDrowMenuView.h"
#include "ui/controls/QVTabView.h"
#include "ui/table/QVTableView.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QVCustomHeaderCell;
class QPushButton;
class QVBaseView;
class QVLabel;
class QVMyKlinePatternVC;
class QVTipsButton;
class SimilarResultsTableModel;

// The floating window of K-line pattern picking: the pick results (the pattern-source row and the
// stocks found, sortable, tickable, added to a watchlist group) with the selected day and market
// scope above them, and the saved patterns on the second tab. The pick controller creates, places
// and feeds it; the window asks it again when a selector changes and hands it the pattern to save.
class QVKSimilarListWC : public QWidget,
                         public QVKSimilarResultsWindow,
                         public QVTabViewDelegate,
                         public QVStrategyDropDrowMenuViewDelegate,
                         public QVTableViewEventDelegate {
    Q_OBJECT
public:
    static inline const QString kSelTimeIdxKey = QStringLiteral("KSP_SelTimeIdx");
    static inline const QString kSelTimeCustomKey = QStringLiteral("KSP_SelTime_CustomValue");
    static inline const QString kSelPeriodIdxKey = QStringLiteral("KSP_SelPeriodIdx");
    static inline const QString kCloseNotify = QStringLiteral("QVSimilarKlineWinCloseNotify");
    static constexpr int kCustomDayIndex = 5;
    static constexpr int kNameMaxBytes = 20;

    // The number of days of the custom selected day, or nothing when the input is cancelled.
    using DayInput = std::function<std::optional<int>()>;
    // The pattern name (the text field starts with the given one), or nothing when cancelled.
    using NameInput = std::function<std::optional<QString>(const QString& prefill)>;
    using Alert = std::function<void(const QString& title, const QString& text)>;

    explicit QVKSimilarListWC(QWidget* parent = nullptr);
    ~QVKSimilarListWC() override;

    // QVKSimilarResultsWindow
    QString currentSelPeriod() const override;
    QString currentSelTime() const override;
    void reloadData(const SimilarFormatRows& rows) override;
    void setStockOrigin(const QVStockItem& stock) override;
    void setCloseBlock(std::function<void()> block) override { m_closeBlock = std::move(block); }
    void openWithTab(int tab) override;
    // Also while it only stepped aside for another application.
    bool isVisible() const override { return QWidget::isVisible() || m_hiddenWhileInactive; }
    void close() override { QWidget::close(); }
    void autoRefreshStockListDetail() override;
    QSizeF windowSize() const override { return QSizeF(size()); }
    void setWindowOrigin(const QPointF& origin) override { move(origin.toPoint()); }
    void setSelBlock(std::function<void(const SimilarFormatModel&)> block) override { m_selBlock = std::move(block); }
    void setReqChooseKlineBlock(std::function<void()> block) override { m_reqChooseKlineBlock = std::move(block); }
    void setReqForMyPatternSelBlock(std::function<void(const QVKPatternItem&)> block) override
    {
        m_reqForMyPatternSelBlock = std::move(block);
    }
    void setSavePatternBlock(SavePatternBlock block) override { m_savePatternBlock = std::move(block); }
    void endEditState() override { m_editPatternItem.reset(); }

    // Hidden while the application is not active, shown again when it is.
    void applicationStateChanged(Qt::ApplicationState state);
    bool isHiddenWhileInactive() const { return m_hiddenWhileInactive; }

    // 0 results, 1 my patterns, as a click on the tab.
    void switchWithTab(int tab);
    int currentTab() const;

    // Wiring for hosts and tests (defaults: the one-field input dialogs, modal alerts).
    void setDayInput(DayInput input) { m_dayInput = std::move(input); }
    void setNameInput(NameInput input) { m_nameInput = std::move(input); }
    void setAlert(Alert alert) { m_alert = std::move(alert); }
    // The watchlist group pop-up for the ticked stocks (default: the watchlist's own).
    void setAddToWatchlist(std::function<void(const QList<QVStockItem>&)> add) { m_addToWatchlist = std::move(add); }
    // The main window's frame, where the group pop-up is put (the pop-up stays where it opened
    // without it), and the pop-up's window once shown (default: the watchlist's group pop-up).
    void setMainWindowFrame(std::function<QRect()> frame) { m_mainWindowFrame = std::move(frame); }
    void setGroupPopupWindow(std::function<QWidget*()> popup) { m_groupPopupWindow = std::move(popup); }
    // The group pop-up keeps its size, its top right corner 126 points below the main window's.
    static QPoint groupPopupOrigin(const QRect& mainFrame, const QSize& popup);

    // A pattern name fits when it counts at most 20, every non-ASCII character counting twice.
    static bool isValidPatternName(const QString& name);
    static QString dayTitle(qint64 days);

    // Controls.
    void clickBtnSave();
    void selectAllClick();
    void addZxClick();
    // A selector item chosen, as the drop-down reports it.
    void chooseSelTimeItem(int index);
    void chooseSelPeriodItem(int index);
    // A table row chosen (0 the pattern-source row).
    void chooseRow(int row);
    // A saved pattern chosen on the second tab: picked again, in edit state (not without a count).
    void choosePattern(const QVKPatternItem& item);

    QVKSimilarResultsList& list() { return m_list; }
    const SimilarFormatRows& arrData() const { return m_list.results(); }
    QVTabView* tabMenu() const { return m_tabMenu; }
    QVTableView* tableView() const { return m_tableView; }
    // The themed title of a column, with its sort arrow.
    QVCustomHeaderCell* headerCell(int column) const;
    QVLabel* lblNoData() const { return m_lblNoData; }
    QCheckBox* btnSelectAll() const { return m_btnSelectAll; }
    QPushButton* btnAddZx() const { return m_btnAddZx; }
    QPushButton* btnSave() const { return m_btnSave; }
    QVStrategyDropDrowMenuView* selTimeMenu() const { return m_selTimeMenu; }
    QVStrategyDropDrowMenuView* selPeriodMenu() const { return m_selPeriodMenu; }
    QVMyKlinePatternVC* myPatternVc() const { return m_myPatternVc; }
    QWidget* contentBgView() const { return m_contentBgView; }
    QVTipsButton* tipsButton() const { return m_tipsButton; }
    qint64 customSelTimeValue() const { return m_customSelTimeValue; }
    int selectRow() const { return m_selectRow; }
    bool isEditState() const { return m_editPatternItem.has_value(); }
    static QVStrategyDropDrowMenuView::Items selTimeItems();
    static QVStrategyDropDrowMenuView::Items selPeriodItems();

    // QVTabViewDelegate
    void tabViewDidSelectIndex(QVTabView* view, int index) override;
    // QVStrategyDropDrowMenuViewDelegate
    void dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                         const QVDropDownMenuItem& item) override;
    std::optional<bool> dropMenuShouldRepeatSelect(QVStrategyDropDrowMenuView* view,
                                                   const QVDropDownMenuItem& item) override;
    // QVTableViewEventDelegate
    void tableViewDidMouseClick(QVTableView* table, QInputEvent* event) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setupUI();
    void applySkin();
    void setupDropMenus();
    void updateContentView();
    void resetHoverTipsBtn();
    void resetColumnTitles();
    void showRows();
    void refreshHeaderCells();
    void updateBtnSelectAllState();
    void updateAddZxBtnEnable();
    void updateCustomSelTimeTitle();
    void reqKlineChooseSimilar();
    void cleanState();
    void layoutContent();
    int selTimeIndex() const;

    QVKSimilarResultsList m_list;
    int m_selectRow = 0;
    std::function<void(const SimilarFormatModel&)> m_selBlock;
    std::function<void()> m_closeBlock;
    SavePatternBlock m_savePatternBlock;
    std::function<void()> m_reqChooseKlineBlock;
    std::function<void(const QVKPatternItem&)> m_reqForMyPatternSelBlock;
    std::optional<QVStockItem> m_stockOrigin;
    std::optional<QVKPatternItem> m_editPatternItem;
    qint64 m_customSelTimeValue = -1;
    bool m_hiddenWhileInactive = false;
    std::optional<QVDropDownMenuItem> m_preSelTimeMenuItem;

    QVBaseView* m_bgView = nullptr;
    QVBaseView* m_tabMenuBgView = nullptr;
    QVTabView* m_tabMenu = nullptr;
    QVTipsButton* m_tipsButton = nullptr;
    QWidget* m_contentBgView = nullptr;
    QVBaseView* m_midEditBgView = nullptr;
    QVLabel* m_lblSelTime = nullptr;
    QVLabel* m_lblSelPeriod = nullptr;
    QVTipsButton* m_btnSelTimeTips = nullptr;
    QVStrategyDropDrowMenuView* m_selTimeMenu = nullptr;
    QVStrategyDropDrowMenuView* m_selPeriodMenu = nullptr;
    QVBaseView* m_midSepLine = nullptr;
    QVTableView* m_tableView = nullptr;
    SimilarResultsTableModel* m_model = nullptr;
    QVLabel* m_lblNoData = nullptr;
    QVBaseView* m_btmSepLine = nullptr;
    QCheckBox* m_btnSelectAll = nullptr;
    QPushButton* m_btnAddZx = nullptr;
    QPushButton* m_btnSave = nullptr;
    QVMyKlinePatternVC* m_myPatternVc = nullptr;

    DayInput m_dayInput;
    NameInput m_nameInput;
    Alert m_alert;
    std::function<void(const QList<QVStockItem>&)> m_addToWatchlist;
    std::function<QRect()> m_mainWindowFrame;
    std::function<QWidget*()> m_groupPopupWindow;
};
