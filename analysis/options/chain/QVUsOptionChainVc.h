#pragma once

#include "analysis/model/options/QVOptionChainTable.h"
#include "models/strategy/options/QVUsOptionChainModel.h"
#include "analysis/options/chain/QVOptionsStrikeSelectView.h"
#include "ui/pickers/QVSelectView.h"
#include "ui/section/QVSectionTableView.h"
#include "ui/section/QVSectionTableViewDatasource.h"
#include "ui/section/QVSectionTableViewDelegate.h"
#include "ui/section/QVSetionTableHeaderView.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>


class QPushButton;
class QVBaseView;
class QVLabel;
class QVOptionsStrikeTableCell;

// The US option chain: calls, strikes and puts in three section tables side by side (the T
// layout) or one side with the strikes at its left; one expiry at a time chosen in the expiry tag
// bar (tag mode) or every expiry as a collapsible section (list mode) with the strike-count
// selector; the host's column arrangement kept per host and layout; cell colours by rise and
// fall and in-the-money fills; the row menu (watchlist, alert, trade, calculator), leg picks on
// the bid and ask cells in the combination builder (source 3), column moves and the three
// tables scrolled together. The data side is QVUsOptionChainModel. Main thread only.
class QVUsOptionChainVc : public QWidget,
                          public QVSectionTableViewDatasource,
                          public QVSectionTableViewDelegate,
                          public QVSetionTableHeaderViewDelegate,
                          public QVSelectViewDelegate,
                          public QVOptionsStrikeSelectViewDelegate {
    Q_OBJECT
public:
    static constexpr int kTagBarHeight = 30;
    static constexpr int kHeaderRowHeight = 30;
    static constexpr int kDelayTipHeight = 22;
    static constexpr int kButtonAreaWidth = 132;
    static constexpr double kRowHeight = 23;

    // source: 0 option screener, 1 saved plan preview, 2 quote-page tab, 3 combination builder.
    static QVUsOptionChainVc* chainVcWithSource(quint64 source, QWidget* parent = nullptr);
    ~QVUsOptionChainVc() override;

    QVUsOptionChainModel& model() { return *m_model; }
    quint64 source() const { return m_model->source(); }
    void setDelegate(QVUsOptionChainVcDelegate* delegate);
    std::function<void(const std::shared_ptr<QVStockModel>&)> doubleClickRowBlock;

    // ---- host operations (the data side's, plus the layout they change)
    void setSelectItem(const QVStockItem& underlying) { m_model->setSelectItem(underlying); }
    void refreshAction() { m_model->refreshAction(); }
    void setListType(quint64 type);
    void setCallOrPutType(quint64 type);
    void setPriceType(quint64 type);
    quint64 listType() const { return m_model->listType(); }
    quint64 callOrPutType() const { return m_model->callOrPutType(); }
    quint64 priceType() const { return m_model->priceType(); }

    // ---- parts
    QVSectionTableView* callTableView() const { return m_callTable; }
    QVSectionTableView* strikeTableView() const { return m_strikeTable; }
    QVSectionTableView* putTableView() const { return m_putTable; }
    QVSelectView* dateSelectView() const { return m_dateSelectView; }
    QVOptionsStrikeSelectView* strikeSelView() const { return m_strikeSelView; }
    QVLabel* callLabel() const { return m_callLabel; }
    QVLabel* putLabel() const { return m_putLabel; }
    QPushButton* moreBtn() const { return m_moreBtn; }
    QPushButton* analyzeBtn() const { return m_analyzeBtn; }
    QWidget* tagBgView() const { return m_tagBgView; }
    QWidget* delayTipsBgView() const { return m_delayTipsBgView; }
    const QVOptionChainTable::Columns& columnInfoes() const { return m_columns; }
    QMenu* rightClickMenu() const { return m_rightClickMenu; }
    QString getTableColumnPreferenceKey() const;

    // The leg a table's row stands for (the strike table: the put), none past the data.
    std::shared_ptr<QVOptionsModel> legAt(QVSectionTableView* table, const QVSectionIndexPath& path) const;
    // Whether a row answers clicks, hover and selection under the moneyness filter.
    bool judgeNeedHandle(QVSectionTableView* table, const QVSectionIndexPath& path) const;
    // The row menu's titles for a leg (as a right click builds it).
    QStringList rowMenuTitles(bool inWatchlist) const;
    // A row-menu choice by its title, for the leg last right-clicked or selected.
    void rightMenuItemClick(const QString& title);
    // The column header menu's choice: swap the right-clicked column with the one of index k.
    void headerRightMenuItemClick(int k);
    // Text colour of a value against its reference.
    QColor cellTextColor(const QString& value, const QString& reference) const;

    // ---- section table data source
    std::optional<int> numberOfSectionsInTableView(QVSectionTableView* table) override;
    int tableViewNumberOfRowsInSection(QVSectionTableView* table, int section) override;
    QVariant tableViewObjectValueForColumn(QVSectionTableView* table, int column, const QVSectionIndexPath& path) override;
    QWidget* tableViewHeaderViewForSection(QVSectionTableView* table, int section) override;
    QVSectionTableRowView* tableViewRowViewForIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path) override;
    QColor tableViewBackgroundColorForColumn(QVSectionTableView* table, int column, const QVSectionIndexPath& path) override;
    QColor tableViewBorderColorForIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path) override;
    bool tableViewCanMoveColumns(QVSectionTableView* table, const std::set<int>& columns, int toIndex) override;
    std::optional<bool> tableViewMoveColumns(QVSectionTableView* table, const std::set<int>& columns, int toIndex) override;

    // ---- section table delegate
    bool tableViewShouldSelectedRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path) override;
    void tableViewDidSelectedRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path) override;
    void tableViewDidClickRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path) override;
    void tableViewDidDoubleClickRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path) override;
    void tableViewDidRightMouseClickRowAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path,
                                                   QMouseEvent* event) override;
    void tableViewDidClickCellWithColumnIdx(QVSectionTableView* table, int column, const QVSectionIndexPath& path) override;
    bool tableViewShouldShowRowHoverAtIndexPath(QVSectionTableView* table, const QVSectionIndexPath& path) override;
    bool tableViewShouldScroll(QVSectionTableView* table) override;
    void tableViewBeginScroll(QVSectionTableView* table) override;
    void tableViewDidScroll(QVSectionTableView* table) override;
    void tableViewScrollDidEnd(QVSectionTableView* table) override;

    // ---- header, tags, strike count
    bool tableHeaderShouldDisplayRightMenu(QVSetionTableHeaderView* header, QVSectionTableView* table, int column) override;
    void validateMenuForTableColumn(QMenu* menu, QVSectionTableColumn* column) override;
    void selectViewSelectChanged(QVSelectView* view, int index) override;
    void selectViewDidSelectModel(QVOptionsStrikeSelectView* view, const QVOptionsStrikeCountModel& model) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // The strike column's width in the T layout of a chain that wide.
    int strikeWidthFor(int chainWidth) const;
    explicit QVUsOptionChainVc(quint64 source, QWidget* parent);
    void setupColor();
    void setupUI();
    QVSectionTableView* creatTableView(const QString& identifier);
    void layoutUI();
    void applySourceRules();
    void reConfigColumnInfoAndTableView();
    void configTableView();
    void configTableViewScroller();
    void scrollSidesToStart();
    void saveColumns();
    void modesChanged();
    void reloadTables();
    std::shared_ptr<QVOptionDateModel> dateModelOfSection(int section) const;
    QList<QVUsOptionChainModel::IndexPath> visibleIndexPaths() const;
    void handleTableViewClickRow(QVSectionTableView* table);
    // Marks a row of a side selected; scroll: brings it to the middle once the rows are there.
    void selectSideRow(QVSectionTableView* side, const QVSectionIndexPath& path, bool scroll);
    void popRightMenu(bool inWatchlist, QMouseEvent* event);
    void applySkin();
    bool isSide(QVSectionTableView* table) const { return table == m_callTable || table == m_putTable; }

    std::unique_ptr<QVUsOptionChainModel> m_model;
    QVUsOptionChainVcDelegate* m_delegate = nullptr;
    QVOptionChainTable::Columns m_columns;
    QWidget* m_tagBgView = nullptr;
    QVSelectView* m_dateSelectView = nullptr;
    QWidget* m_btnBgView = nullptr;
    QPushButton* m_moreBtn = nullptr;
    QPushButton* m_analyzeBtn = nullptr;
    QWidget* m_delayTipsBgView = nullptr;
    QVLabel* m_lblDelayTips = nullptr;
    QWidget* m_headerView = nullptr;
    QVLabel* m_callLabel = nullptr;
    QVLabel* m_putLabel = nullptr;
    QVOptionsStrikeSelectView* m_strikeSelView = nullptr;
    QVBaseView* m_leftBgView = nullptr;
    QVBaseView* m_middleBgView = nullptr;
    QVBaseView* m_rightBgView = nullptr;
    bool m_anchorQueued = false; // the calls' re-anchoring after a resize is on its way
    int m_anchorFromStrike = 0;  // the distance from the strikes it keeps (the user's latest move)
    QVSectionTableView* m_callTable = nullptr;
    QVSectionTableView* m_strikeTable = nullptr;
    QVSectionTableView* m_putTable = nullptr;
    std::shared_ptr<QVOptionsStrikeTableCell> m_strikeCell;
    QPointer<QMenu> m_rightClickMenu;
    QPointer<QMenu> m_headerMenu;
    int m_rightClickColumnIdx = 0;
    bool m_isSelCallTableColumn = false;
    bool m_delayShown = false;
    quint64 m_moneyScroll = 0; // the latest at-the-money scroll; an older one still waiting gives way
    bool m_strikeSelWide = false;
    // Colours of the moment (taken again on a skin change).
    QColor m_mainBg, m_border, m_tMain, m_bg2, m_headerGrid, m_grid, m_tSecond, m_scroller, m_gridSel, m_strikeBg,
        m_callBg, m_putBg, m_gridSection, m_rise, m_fall, m_same, m_tLink, m_buy, m_sell;
};
