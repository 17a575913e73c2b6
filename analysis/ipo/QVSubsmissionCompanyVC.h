#pragma once

#include "analysis/ipo/QVHeaderListBaseVC.h"
#include "analysis/model/ipo/QVIpoListService.h"

// The filed companies list ("已递表企业") at the bottom left of the IPO subscription tab: each
// company that filed for a listing, its board, state, filing date and prospectus. A reference
// list: rows are neither highlighted nor reported.
class QVSubsmissionCompanyVC : public QVHeaderListBaseVC {
    Q_OBJECT
public:
    explicit QVSubsmissionCompanyVC(QWidget* parent = nullptr);

    QList<QVIpoColumnInfo> defaultTableColumns() const override { return QVIpoListColumns::filedColumns(); }
    void refreshListData() override;
    QVIpoListService& service() { return m_service; }
    void applySkin() override;
    // A press on a prospectus cell at a point of the grid opens the prospectus.
    void clickProspectus(qint64 column, qint64 row, const QPointF& pointInGrid);
    // The pointing hand over a prospectus that opens, the arrow elsewhere.
    void setToHandCursor(qint64 column, qint64 row, const QPointF& pointInGrid);

protected:
    int rowCount() const override;
    QVIpoCellText cellText(const QString& identifier, int row) const override;
    std::unique_ptr<QVTableGridCell> makeDataCell(const QString& identifier) override;
    void prepareCell(QVTableGridCell* cell, const QString& identifier, int row) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fillNameColumn();
    QVIpoListService m_service;
};
