#pragma once

#include "analysis/model/ccass/QVCountingRankingRules.h"
#include "analysis/model/ccass/QVRankingModel.h"
#include "data/security/QVStockItem.h"
#include "market/hot/QVHotMarketTabView.h"
#include "net/socket/QVSocketManager.h"
#include "ui/common/NameFit.h"
#include "ui/common/WeakDelegate.h"
#include "ui/controls/QVBaseView.h"
#include "ui/table/QVTableView.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QStringList>

#include <functional>
#include <limits>
#include <optional>

#include <QMenu>
#include <QToolButton>
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVTipsButton.h"
class QVCountingRankingBaseViewController;
struct QVNotification;

class QVCountingRankingBaseViewControllerDelegate {
public:
    virtual ~QVCountingRankingBaseViewControllerDelegate() = default;
    // After every change of the chosen row: the panel and the row's security (none when the data
    // centre does not know its code).
    virtual void rankingBaseViewControllerSelectChanged(QVCountingRankingBaseViewController* panel,
                                                        const std::optional<QVStockItem>& item)
    {
        (void)panel, (void)item;
    }
};

// One ranking panel of the CCASS statistics page: a header strip (two tabs or a title, a date
// menu button at its right end, a hidden help button), and below it a list of up to 20 stocks
// that never scrolls: rows that do not fit are not shown. The kind (vcType) decides columns,
// dates, request and the jump of a double click; the tabs switch kinds 1/3, 2/4 and 6/7. It asks
// again when its dates are handed down, on a date or tab change, and on the page's 12-second tick
// while it holds no row. The statistics page owns it.
class QVCountingRankingBaseViewController : public QVBaseView,
                                            public QVHotMarketTabViewDelegate,
                                            public QVTableViewEventDelegate {
    Q_OBJECT
public:
    static constexpr qint64 kNoRow = std::numeric_limits<qint64>::max();
    static constexpr int kHeaderHeight = 28;
    static constexpr int kDateButtonWidth = 104;
    static constexpr int kTop5DateButtonWidth = 55;

    // Made for a kind; the owner sets titles and delegate before the panel is first shown.
    static QVCountingRankingBaseViewController* rankingViewControllerWithControllerType(int type, QWidget* parent = nullptr);
    explicit QVCountingRankingBaseViewController(int type, QWidget* parent = nullptr);
    ~QVCountingRankingBaseViewController() override;

    void setTitles(const QStringList& titles) { m_titles = titles; }
    const QStringList& titles() const { return m_titles; }
    void setDelegate(QVCountingRankingBaseViewControllerDelegate* delegate) { m_delegate.set(delegate); }
    // Builds the panel (runs once; also on the first show). Kind 5 asks for its first list here.
    void viewDidLoad();

    // The trade dates ("yyyy/MM/dd", newest first): rebuilds the menu and asks again (kind 5: ignored).
    void setDateArray(const QStringList& dates);
    // The short-position dates: rebuilds the menu (kind 7 shows them) and asks again.
    void setHollowDateArray(const QStringList& dates);
    void setLastTradDateStr(const QString& date) { m_lastTradDateStr = date; }
    // Asks again only while the panel holds no row.
    void timerEvent();

    int vcType() const { return m_vcType; }
    const QStringList& dateArray() const { return m_dateArray; }
    const QStringList& hollowDateArray() const { return m_hollowDateArray; }
    const QString& lastTradDateStr() const { return m_lastTradDateStr; }
    qsizetype dateIndex() const { return m_dateIndex; }
    // The rows in answer order; none until a list arrives, none again after an empty answer.
    const std::optional<QList<QVRankingModel>>& dataListArray() const { return m_dataListArray; }
    qint64 currentSelecRow() const { return m_currentSelecRow; }
    void setCurrentSelecRow(qint64 row)
    {
        m_currentSelecRow = row;
        m_selectWhenShown = false;
    }
    // Rows shown: the list's count, at most the whole rows that fit.
    int shownRowCount() const;

    QVTableView* tableView() const { return m_tableView; }
    // Over an empty list: "加载中…" while its list is asked for, "暂无数据" after an answer without
    // rows; hidden while rows are shown.
    QVLabel* stateLabel() const { return m_stateLabel; }
    QVTipsButton* tipBtn() const { return m_tipBtn; }
    QVHotMarketTabView* menuTableView() const { return m_menuTableView; }
    QToolButton* headerDateSelectBtn() const { return m_headerDateSelectBtn; }
    QVLabel* headerTitleLabel() const { return m_headerTitleLabel; }
    QMenu* datePickMenu() const { return m_datePickMenu; }
    QWidget* headerBgView() const { return m_headerBgView; }
    // The columns on show, by identifier, and their widths.
    QStringList columnIdentifiers() const;
    QList<int> columnWidths() const;
    // The text and colour name of a shown cell.
    qv::ccass::RankingCell cellAt(int row, const QString& columnId) const;
    // How a text cell (code, name, participant) is drawn in its column: whole in the table's font
    // or a step down to 10 pixels, else cut after what fits, its whole text then as the cell's tip.
    qv::NameFit textFit(int row, int column) const;
    // Whether a column's title is cut in its header (even at its least size).
    bool titleIsCut(int column) const;
    // Reloads the table (the page clears a highlight this way).
    void reloadTable();

    // ---- user actions, as the table, the menu and the tab strip deliver them
    void datePickMenuItemClick(int index);
    void selectDateBtnClick();
    void tableViewSelectionDidChange(int row);
    void doubleClickRow(int row);
    void widthSelfFitTabViewDidSelectIndex(QVHotMarketTabView* tabView, int index) override;
    void tableViewDidMouseDoubleClick(QVTableView* table, QInputEvent* event) override;

    // Tests capture requests instead of sending them (connection, type, message, request id).
    using Sender = std::function<void(QVSocketManager::Connection, quint32 requestType,
                                      const google::protobuf::Message& request, const QString& requestId)>;
    void setSender(Sender sender) { m_sender = std::move(sender); }
    // The answer handler, as the socket layer calls it.
    void pbRankingCallback(quint32 requestType, const QVNotification& notification);

protected:
    using QVBaseView::timerEvent;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void setup();
    void setupMenuView();
    void setupTableView();
    void updateTableViewColumnsInfo();
    void updateDatePickerMenu();
    void updateDatePickerMenuWithDateArray(const QStringList& dates);
    void requestHoldingSharesWithType(int type);
    void layoutHeader();
    void layoutColumns(bool force);
    void fitColumns();
    void markRow(int row, bool chosen);
    void selectRowInTable(int row);
    // Picks the row an answer chose while the table had no room for it.
    void selectPendingRow();

    class Rows;
    int m_vcType = 0;
    QStringList m_titles;
    qv::WeakDelegate<QVCountingRankingBaseViewControllerDelegate> m_delegate;
    QStringList m_dateArray;
    QStringList m_hollowDateArray;
    QStringList m_top5TitleArr;
    QString m_lastTradDateStr;
    qsizetype m_dateIndex = 0;
    std::optional<QList<QVRankingModel>> m_dataListArray;
    qint64 m_currentSelecRow = kNoRow;
    QSize m_currentSize;
    bool m_loaded = false;
    bool m_selecting = false;
    bool m_selectWhenShown = false;
    Sender m_sender;
    bool m_waiting = false;
    bool m_answeredEmpty = false;

    QPointer<QVBaseView> m_headerBgView;
    QPointer<QVLabel> m_headerTitleLabel;
    QPointer<QToolButton> m_headerDateSelectBtn;
    QPointer<QVBaseView> m_headerBottomLineView;
    QPointer<QVHotMarketTabView> m_menuTableView;
    QPointer<QVTipsButton> m_tipBtn;
    QPointer<QMenu> m_datePickMenu;
    QPointer<QVTableView> m_tableView;
    Rows* m_rows = nullptr;
    QPointer<QVLabel> m_stateLabel;

    void updateStateLabel();
};
