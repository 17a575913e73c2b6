#pragma once

#include "analysis/model/ccass/QVStockQuerySummarizingModel.h"
#include "ui/controls/QVBaseView.h"

#include <QList>
#include <QString>

// One titled table of the holder-type summary: two or three columns (holder type, shares held,
// share), in one of three kinds: 0 the holder types with the date as subtitle and a header row,
// 1 the shares moved out of CCASS, 2 the positions moved without a market trade (both without
// header and subtitle). It paints its rows itself; separator lines group related rows.
class QVSummarizingInfoTableViewContrller : public QVBaseView {
    Q_OBJECT
public:
    static constexpr double kTitleHeight = 30;
    static constexpr double kRowHeight = 24;
    // The six-row tables are 170 points high: their title takes what the rows leave.
    static constexpr double kTransferTitleHeight = 170 - 6 * kRowHeight;

    struct Column {
        QString identifier;
        double width;
        QString title;
    };

    explicit QVSummarizingInfoTableViewContrller(quint64 vcType, QWidget* parent = nullptr);

    quint64 vcType() const { return m_vcType; }
    const QList<Column>& columns() const { return m_columns; }
    QString title() const { return m_title; }
    QString subTitle() const { return m_subTitle; }
    bool subTitleHidden() const { return m_vcType != 0; }
    double headerHeight() const { return m_vcType == 0 ? 24 : 0; }
    double titleHeight() const { return m_vcType == 0 ? kTitleHeight : kTransferTitleHeight; }

    const QList<QVSummarizingInfoModel>& dataArray() const { return m_dataArray; }
    void setDataArray(const QList<QVSummarizingInfoModel>& rows);
    // A non-empty text becomes the subtitle; anything else is ignored.
    void setDateWithDateString(const QString& date);

    // The text of a cell as shown.
    QString cellText(int column, int row) const;
    // Where a row lies in the view (its separator line is its top edge).
    QRectF rowRect(int row) const;
    // The left edge and width of each column: the figures' columns are at least as wide as their
    // widest text, the holder type gives way (its text then ends in "…"), the last column reaches
    // the right edge.
    QList<QPair<double, double>> columnSpans() const;
    // The 12-point type of the header and the cells.
    QFont cellFont() const;

protected:
    void paintContent(QPainter& painter) override;

private:
    quint64 m_vcType;
    QList<Column> m_columns;
    QString m_title;
    QString m_subTitle;
    QList<QVSummarizingInfoModel> m_dataArray;
};
