#pragma once

#include "analysis/alerts/QVStockWarningIitemView.h"
#include "analysis/model/alerts/QVStockWarningList.h"
#include "analysis/model/alerts/QVStockWarningQuoteFeed.h"
#include "analysis/model/alerts/QVStockWarningSetRequest.h"
#include "ui/controls/QVScrollView.h"
#include "ui/search/QVStockSearchVc.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;
class QToolButton;
class QVStockWarningEditVC;
class QVTipsButton;

// The alert window's first tab: the member picks a security in the search box, sees its quote
// header, its alerts one row each (switched-on first), and adds or changes an alert in the
// editor panel above the list. A new alert is sent from here (request 104); changes, deletes and
// the list itself go through the window's blocks. Made by the window on first use and kept.
class QVStockWarningSettingNew : public QWidget,
                                 public WarningItemViewProtocol,
                                 public QVStockSearchVcDelegate,
                                 public QVScrollViewDelegate {
    Q_OBJECT
public:
    struct Entry {
        bool editState = false; // this row's alert is open in the editor
        QVStockRemindPtr record;
    };
    // What the page asks of the program around it (installed by the window's maker).
    struct Hooks {
        std::function<void(qint64 bannerType)> switchDelayMarket;
        std::function<void(bool usOption)> permissionPrompt;
    };

    static constexpr int kRowHeight = 32;
    static inline const QString kHighlightColor = QStringLiteral("008CFF");
    static inline const QString kDisabledColor = QStringLiteral("B6B6B6");
    static inline const QString kLineColor = QStringLiteral("#d8d8d8");
    static inline const QString kSearchBorderColor = QStringLiteral("#CFCFCF");

    explicit QVStockWarningSettingNew(QWidget* parent = nullptr);
    ~QVStockWarningSettingNew() override;

    // Blocks set once by the window.
    std::function<QVStockRemindList(const QVStockItem&)> getWarningList;
    std::function<void()> reloadWarningListBlock;
    std::function<void(const QVStockRemindPtr&)> modifyBlock;
    std::function<void(const QVStockRemindPtr&)> deleteBlock;
    Hooks& hooks() { return m_hooks; }

    // Shows a security (nullptr keeps the current one and only asks for its quote again).
    void request(const std::optional<QVStockItem>& stock);
    void reloadWarningListDatas();
    void updateEditState();
    void enterEditState(const QVStockRemindPtr& record);
    void cancelEditState();
    bool shouldUpdateEditState() const { return m_shouldUpdateEditState; }
    void setShouldUpdateEditState(bool on) { m_shouldUpdateEditState = on; }
    bool isEditState() const { return m_editorOpen; }
    void addNewWarningClick();

    // The editor's Save.
    void saveWarningConfig(const StockRemindVo& record);

    // Table rows.
    const QList<Entry>& arrWarningList() const { return m_arrWarningList; }
    QVStockRemindPtr stockRemindParam(int row) const;
    bool editStateAtRow(int row) const;
    QVStockWarningIitemView* rowView(int row) const;
    void rowEdit(int row, const QVStockRemindPtr& record);
    void rowDelete(int row, const QVStockRemindPtr& record);
    void rowSwitch(int row, const QVStockRemindPtr& record);
    bool warningItemViewSupportHover(QVStockWarningIitemView* view, int row) override;

    // Search box.
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool searchVCValidateStock(QVStockSearchVc* box, const QVStockModel& entry) override;
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;

    void scrollViewBeginScroll(QVScrollView* scrollView) override;
    void scrollViewScrollDidEnd(QVScrollView* scrollView) override;

    // The quote header.
    void updateStockInfo();
    void bmpRefBtnClick();
    QVStockWarningQuoteFeed& quoteFeed() { return *m_feed; }
    QVStockWarningSetRequest& setRequest() { return *m_setRequest; }

    // Parts, for the window and tests.
    QVStockWarningEditVC* editVc();
    QLabel* lblWarningCount() const { return m_lblWarningCount; }
    QPushButton* btnAddWarning() const { return m_btnAddWarning; }
    QLabel* lblNoData() const { return m_lblNoData; }
    QLabel* stockNameLabel() const { return m_stockNameLabel; }
    QLabel* priceLabel() const { return m_priceLabel; }
    QLabel* highAndLowLimitedLabel() const { return m_highAndLowLimitedLabel; }
    QToolButton* bmpRefreshBtn() const { return m_bmpRefreshBtn; }
    QVTipsButton* delayTipsBtn() const { return m_delayTipsBtn; }
    QVScrollView* scrollView() const { return m_scrollView; }
    int scrollTopVGap() const { return m_scrollTopVGap; }
    int editPanelHeight() const;
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void resetPropertyTypes(bool changed, bool dataTypeChanged);
    void resetEditViewContainUI();
    void layoutWarningListHeight();
    void syncLastPriceToEditView();
    void sortWarningList();
    void updateWarningCountTips();
    void reloadTable();
    void reloadRow(int row);
    void layoutParts();
    void updateDelayOrBMPRefreshButtonState();
    void layoutHeaderWidths();

    Hooks m_hooks;
    std::unique_ptr<QVStockWarningQuoteFeed> m_feed;
    std::unique_ptr<QVStockWarningSetRequest> m_setRequest;
    QList<Entry> m_arrWarningList;
    QVStockWarningEditVC* m_editVc = nullptr;
    bool m_editorOpen = false;
    bool m_shouldUpdateEditState = false;
    bool m_isScrolling = false;
    int m_scrollTopVGap = 0;
    QSize m_lastLayoutSize;

    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QWidget* m_searchViewBgView = nullptr;
    QLabel* m_stockNameLabel = nullptr;
    QLabel* m_priceLabel = nullptr;
    QLabel* m_highAndLowLimitedLabel = nullptr;
    QToolButton* m_bmpRefreshBtn = nullptr;
    QVTipsButton* m_delayTipsBtn = nullptr;
    QWidget* m_lineView = nullptr;
    QWidget* m_line2 = nullptr;
    QLabel* m_lblWarningCount = nullptr;
    QPushButton* m_btnAddWarning = nullptr;
    QVScrollView* m_scrollView = nullptr;
    QWidget* m_tableView = nullptr;
    QList<QVStockWarningIitemView*> m_rows;
    QLabel* m_lblNoData = nullptr;
};
