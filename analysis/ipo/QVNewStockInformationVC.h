#pragma once

#include "analysis/ipo/QVHeaderListBaseVC.h"
#include "analysis/model/ipo/QVIpoListService.h"

// The IPO news list ("新股资讯") at the bottom right of the IPO subscription tab: the headlines of
// Hong Kong IPO news with their release dates, 500 at once; once it has rows it asks the server
// again only on every twentieth refresh.
class QVNewStockInformationVC : public QVHeaderListBaseVC {
    Q_OBJECT
public:
    static constexpr int kDateWidth = 100;

    explicit QVNewStockInformationVC(QWidget* parent = nullptr);

    QList<QVIpoColumnInfo> defaultTableColumns() const override;
    void refreshListData() override;
    QVIpoListService& service() { return m_service; }
    const QList<CmsContentVo>& dataArr() const { return m_service.newsRows(); }
    // A double click on a row opens its article; below the last row nothing opens.
    void tableGridDidMouseDoubleClick(QVTableGrid* grid, QMouseEvent* event) override;
    void openRow(qint64 row);

protected:
    int rowCount() const override;
    QVIpoCellText cellText(const QString& identifier, int row) const override;
    qint64 frozenColumns() const override { return 0; }
    void resizeEvent(QResizeEvent* event) override;

private:
    QVIpoListService m_service;
};
