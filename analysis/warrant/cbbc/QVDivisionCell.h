#pragma once

#include <QWidget>

class QVLabel;

// The division row of the CBBC street distribution table, between the bear and the bull zones:
// the data date and closing price between two rules.
class QVDivisionCell : public QWidget {
    Q_OBJECT
public:
    explicit QVDivisionCell(QWidget* parent = nullptr);
    QVLabel* priceTxt() const { return m_priceTxt; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_priceTxt = nullptr;
};
