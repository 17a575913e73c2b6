#pragma once

#include <QSize>
#include <QWidget>

#include <functional>

class QPushButton;
class QVBaseView;
class QVKPatternChart;
class QVKPatternItem;
class QVLabel;

// One row of the saved-pattern list: the pattern's thumbnail, its name, the stock and the
// period, and a delete button shown while the pointer is over the row. Presses outside the
// button fall through to the list (selection, double click and drag belong to it).
class QVKlintPatternCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kChartWidth = 200;

    explicit QVKlintPatternCell(QWidget* parent = nullptr);
    ~QVKlintPatternCell() override;

    // Colours and the chart's border, once.
    void setup();
    // Fills the row from a pattern (hover off).
    void fill(const QVKPatternItem& item);
    void setToHoverState(bool hover);
    void setDeleteBlock(std::function<void(int row)> block) { m_deleteBlock = std::move(block); }
    void setRow(int row) { m_row = row; }
    int row() const { return m_row; }

    // The thumbnail, made on first use over the chart area.
    QVKPatternChart* kChart();
    QVBaseView* chartBgView() const { return m_chartBgView; }
    QVLabel* lblPatternName() const { return m_lblPatternName; }
    QVLabel* lblCodeName() const { return m_lblCodeName; }
    QVLabel* lblDatePrd() const { return m_lblDatePrd; }
    QPushButton* btnDelete() const { return m_btnDelete; }
    QVBaseView* btmSepLine() const { return m_btmSepLine; }

    void btnDeleteAction();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void layoutCell();

    QSize m_currentSize;
    bool m_hadLoaded = false;
    int m_row = -1;
    QVBaseView* m_chartBgView = nullptr;
    QVLabel* m_lblPatternName = nullptr;
    QVLabel* m_lblCodeName = nullptr;
    QVLabel* m_lblDatePrd = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QVBaseView* m_btmSepLine = nullptr;
    QVKPatternChart* m_kChart = nullptr;
    std::function<void(int row)> m_deleteBlock;
};
