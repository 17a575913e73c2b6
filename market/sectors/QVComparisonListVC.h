#pragma once

#include "market/model/QVComparisonListData.h"
#include "market/pages/QVMarketListPages.h"

#include <QPointer>
#include <QStringList>

#include <functional>

class QVWebWindowCtr;

// What the AH and ADR comparison lists of the Hong Kong page share on the market list frame:
// their own list data (server pages, refresh and sort), the cell texts and colours by the sign
// of each side's change, header sorting on the server from offset 0 (a click on "序号" only
// clears the arrows), the next page at the end of a scroll, double clicks that open the Hong
// Kong share or the other listing by the column clicked, the row menu of the comparison lists
// and the Hong Kong quote-level reaction (banner, first page again). Remind signs of the visible
// rows, the name cell's bell and delay badge, the header's column menu and the saved column
// layout are the frame's.
class QVComparisonListVC : public QVMarketListPage {
    Q_OBJECT
public:
    using Kind = QVComparisonListData::Kind;

    QVComparisonListData& data() const { return static_cast<QVComparisonListData&>(listModel()); }

    // The next page when a scroll ends this near the end of the list.
    void gridTableScrollViewScrollDidEnd(QVTableGrid* grid, QWidget* scrollView) override;
    // How far the list's bottom lies below the visible part (points).
    double distanceToBottom() const;

    void tableGridSortDescriptorsDidChange(QVTableGrid* grid, const QList<QVSortDescriptor>& oldDescriptors,
                                           qint64 column) override;
    void tableGridDidClickGridColumn(QVTableGrid* grid, QVGridColumn* column) override;
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    QVariant cellText(qint64 column, qint64 row) override;
    QStringList rowMenuItemIds() const override;
    // The add pop-up lists every own group (the group already holding a security too).
    void _handleAddStockToOptional() override;
    void hqPermissionSwitch(int mask) override;
    void _setUpColumnWidth(QVGridColumn& column, const QString& identifier) override;

    // The double click's choice: whether a column opens the Hong Kong share.
    virtual bool columnOpensHongKongShare(qint64 column) const = 0;
    // Opens the security of a row: the Hong Kong share or the other listing (nothing when the
    // row is outside the list or the security is not known).
    void openRow(qint64 row, bool hongKongShare);
    // "查看报价": the Hong Kong share of the first selected row.
    void jumpToDetailStock() override;

protected:
    QVComparisonListVC(Kind kind, QWidget* parent);
    int permissionBits() const override { return kHkLevelBit; }
    // The other listing of a row (A share or ADR); nothing when unknown.
    virtual std::shared_ptr<QVStockModel> otherListingOf(const QVComparisonRecord& record) const = 0;
    // Whether opening remembers the list for the stock page's previous/next stepping.
    virtual bool remembersListForStepping() const { return false; }
    // The text of a column of this list, with its colour on the cell.
    virtual QString ownText(const QString& identifier, const QVComparisonRecord& record, qint64 row,
                            QVTableGridCell& cell) = 0;
    QColor signColor(const QString& text) const;
    QString percentText(const QString& text) const;
};

// The AH comparison list (list type 1006): H shares beside their A shares.
class QVAHMarketVC : public QVComparisonListVC {
    Q_OBJECT
public:
    using F10Opener = std::function<void(const QString& url)>;
    // The nine identifiers of the H side (a double click there opens the H share).
    static const QStringList& hkIDs();

    explicit QVAHMarketVC(QWidget* parent = nullptr);
    ~QVAHMarketVC() override;
    void viewDidLoad() override;

    void requestAHList() { data().requestPage(false); }
    void refreshAHList() { data().refreshList(); }
    bool columnOpensHongKongShare(qint64 column) const override;
    // F10: the company profile of the chosen row's H share (stock type 0 only), in the "F10"
    // web window; without a configured address the window opens empty. Tests replace the window.
    void showCompanyProfile();
    void setF10Opener(F10Opener opener) { m_f10Opener = std::move(opener); }
    QVWebWindowCtr* f10WebWinCtrl() const;

    // "删除自选": the group pop-up offers the whole watchlist only (one entry, preselected).
    void _handleDeleteStockFromOptional() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    std::shared_ptr<QVStockModel> otherListingOf(const QVComparisonRecord& record) const override;
    bool remembersListForStepping() const override { return true; }
    QString ownText(const QString& identifier, const QVComparisonRecord& record, qint64 row,
                    QVTableGridCell& cell) override;

private:
    F10Opener m_f10Opener;
    QPointer<QWidget> m_f10WebWinCtrl;
};

// The ADR comparison list (list type 1007): Hong Kong shares beside their depositary receipts.
class QVADRMarketViewController : public QVComparisonListVC {
    Q_OBJECT
public:
    explicit QVADRMarketViewController(QWidget* parent = nullptr);
    void viewDidLoad() override;

    void requestDataList() { data().requestPage(false); }
    void refreshDataList() { data().refreshList(); }
    // The titles of the first ten columns as built (a double click under one opens the H share).
    const QStringList& hkTitles() const { return m_hkTitles; }
    bool columnOpensHongKongShare(qint64 column) const override;
    void columnsDidChange() override;

protected:
    // The ADR list has no keys of its own.
    void keyPressEvent(QKeyEvent* event) override { QWidget::keyPressEvent(event); }
    std::shared_ptr<QVStockModel> otherListingOf(const QVComparisonRecord& record) const override;
    QString ownText(const QString& identifier, const QVComparisonRecord& record, qint64 row,
                    QVTableGridCell& cell) override;

private:
    void rememberHkTitles();
    QStringList m_hkTitles;
};
