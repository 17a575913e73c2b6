#pragma once

#include "ui/dialogs/QVTbHoverLineCell.h"

#include <QLabel>

// A row of the announcement lists of the chart's information mines: the title and its date on
// the hover-line cell; its list fills the two labels.
class QVInfoMineNewsCell : public QVTbHoverLineCell {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QVInfoMineNewsCell");
    explicit QVInfoMineNewsCell(QWidget* parent = nullptr);
    QLabel* lblTitle() const { return m_title; }
    QLabel* lblDate() const { return m_date; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_title;
    QLabel* m_date;
};
