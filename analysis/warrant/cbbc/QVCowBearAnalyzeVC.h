#pragma once

#include "analysis/model/warrant/QVCowBearStreetService.h"
#include "ui/search/QVStockSearchVc.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;
class QMenu;
class QVBarChartCell;
class QVBaseView;
class QVCowBearRowView;
class QVLabel;
class QVMobileImgView;
class QVWarrantStrategyTableVC;
class QPushButton;

// The CBBC street distribution page, tab 3 of the analysis centre: for one Hong Kong underlying
// (the Hang Seng Index at first) the bull and bear contracts the street holds, zone by zone
// around the close, as bars; the bull/bear split above them; and, for the chosen zone, the CBBC
// whose call price lies in it in the screener result table at the right. The centre owns it and
// sends refreshCowBearAnaluze on every 3-second tick while the tab is shown.
class QVCowBearAnalyzeVC : public QWidget, public QVStockSearchVcDelegate {
    Q_OBJECT
public:
    static constexpr int kTopHeight = 40;
    static constexpr int kLeftWidth = 600;
    static constexpr int kSplitBarWidth = 100;

    explicit QVCowBearAnalyzeVC(QWidget* parent = nullptr);
    ~QVCowBearAnalyzeVC() override;

    // ---- the centre's operations
    void refreshCowBearAnaluze();

    // ---- the underlying
    void searchResultReload(const QVStockItem& item);
    void stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry) override;
    bool txtFieldDidBecomeFirstResponder(TextFiledCursorSet* field) override;

    // ---- zone table
    void tableViewSelectionDidChange(int row);
    int zoneRowCount() const { return int(m_rows.size()); }
    QVCowBearRowView* rowView(int row) const { return m_rows.value(row); }
    double rowHeightOf(int row) const;

    // ---- menus (the zone width and date choices)
    void areaClickChangeAction(const QString& title);
    void dateClickChangeAction(const QString& title);
    QStringList areaMenuTitles() const { return m_service.spreadArray(); }
    QStringList dateMenuTitles() const { return m_service.tradeDateArray(); }

    // The "更多筛选条件" link: the warrant screener with the result table's conditions; isBear when
    // a bear zone is selected. Nothing before the first screening.
    void moreScreeningConditionsAction();
    using JumpWarrantMenu = std::function<void(int firstMenu, const QVStockItem& stock, const QVariantList& section, bool isBear)>;
    void setJumpWarrrantMenu(JumpWarrantMenu jump) { m_jumpWarrantMenu = std::move(jump); }

    // ---- state
    QVCowBearStreetService& service() { return m_service; }
    QVWarrantStrategyTableVC* warrantVC() const { return m_warrantVC; }
    QVStockSearchVc* stockSearchVc() const { return m_stockSearchVc.get(); }
    QVLabel* nameTxt() const { return m_nameTxt; }
    QVLabel* jhTxt() const { return m_jhTxt; }
    QVLabel* dateTxt() const { return m_dateTxt; }
    QVLabel* ratioTit() const { return m_ratioTit; }
    QVLabel* topFirTxt() const { return m_topFirTxt; }
    QVLabel* tipSecTxt() const { return m_tipSecTxt; }
    QVLabel* firRatioTxt() const { return m_firRatioTxt; }
    QVLabel* secRatioTxt() const { return m_secRatioTxt; }
    QVLabel* allTxt() const { return m_allTxt; }
    QVLabel* numTxt() const { return m_numTxt; }
    QVLabel* allTit() const { return m_allTit; }
    QVBaseView* firRatioBgView() const { return m_firRatioBgView; }
    QVBaseView* bgView() const { return m_bgView; }
    QWidget* tipView() const { return m_tipView; }
    QVMobileImgView* tipImgView() const { return m_tipImgView; }
    QVBaseView* lineBgView() const { return m_lineBgView; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setupUI();
    void upDateUI();
    // The texts over the ratio and interval bars in a colour that reads on them in the skin.
    void applyBarTextColors();
    void applyUnderlyingWording();
    void layoutViews();
    void hqSpreadAnswered();
    void hqDetailAnswered(int rowToSelect);
    void reloadZoneTable();
    // The zone table's selection moves to a row; the page reacts only when it changes.
    void selectTableRow(int row);
    void layoutZoneRows();
    void refreshTableRowSelectedColor(int row);
    void selectIndexRowScreenWarrant();
    void screenResult(qint64 count);
    void popMenu(QWidget* button, const QStringList& titles, int leftShift, std::function<void(const QString&)> chosen);

    QVCowBearStreetService m_service;
    std::unique_ptr<QVStockSearchVc> m_stockSearchVc;
    QVWarrantStrategyTableVC* m_warrantVC = nullptr;
    JumpWarrantMenu m_jumpWarrantMenu;
    QDateTime m_userEnterDate;
    bool m_observing = false;
    QSize m_currentSize;
    // The zone table's own selected row (-1 none): choosing it again changes nothing.
    int m_tableSelection = -1;

    QVBaseView* m_pageBg = nullptr;
    QVLabel* m_nameTxt = nullptr;
    QVBaseView* m_codeBgView = nullptr;
    QVLabel* m_jhTit = nullptr;
    QVBaseView* m_jhBgView = nullptr;
    QPushButton* m_jhBtn = nullptr;
    QVLabel* m_jhTxt = nullptr;
    QVLabel* m_dateTit = nullptr;
    QVBaseView* m_dateBgView = nullptr;
    QPushButton* m_dateBtn = nullptr;
    QVLabel* m_dateTxt = nullptr;
    QVLabel* m_ratioTit = nullptr;
    QVBaseView* m_firRatioBgView = nullptr;
    QVLabel* m_firRatioTxt = nullptr;
    QVBaseView* m_secRatioBgView = nullptr;
    QVLabel* m_secRatioTxt = nullptr;
    double m_firRatioWidth = 50;
    QVLabel* m_intervalTit = nullptr;
    QVBaseView* m_intervalBgView = nullptr;
    QVBaseView* m_secIntervalBgView = nullptr;
    QVLabel* m_intervalTxt = nullptr;
    QVLabel* m_secIntervalTxt = nullptr;
    QVBaseView* m_topBgView = nullptr;
    QVLabel* m_topFirTxt = nullptr;
    QVLabel* m_tipSecTxt = nullptr;
    QVLabel* m_allTxt = nullptr;
    QVLabel* m_numTxt = nullptr;
    QVLabel* m_allTit = nullptr;
    QPushButton* m_moreBtn = nullptr;
    QVBaseView* m_lineBgView = nullptr;
    QVBaseView* m_bgView = nullptr;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_tableContent = nullptr;
    QVBaseView* m_bottomLineView = nullptr;
    QWidget* m_tipView = nullptr;
    QVLabel* m_tipTit = nullptr;
    QVMobileImgView* m_tipImgView = nullptr;
    QList<QVCowBearRowView*> m_rows;
};
