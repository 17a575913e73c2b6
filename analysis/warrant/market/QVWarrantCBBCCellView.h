#pragma once

#include <QWidget>

class DrawViewBgColor;
class QVLabel;

// A three-line cell of the most active underlyings list: the type column's captions, or a day's
// two turnover shares and their ratio, one above the other between two rules. The list writes
// the texts; the cell's colours are read from the skin at every draw. The list owns its cells.
class QVWarrantCBBCCellView : public QWidget {
    Q_OBJECT
public:
    explicit QVWarrantCBBCCellView(QWidget* parent = nullptr);

    // The three lines at once, top to bottom.
    void setTexts(const QString& top, const QString& mid, const QString& bottom);
    QStringList texts() const;

    QVLabel* topTxt() const { return m_topTxt; }
    QVLabel* midTxt() const { return m_midTxt; }
    QVLabel* bottomTxt() const { return m_bottomTxt; }
    DrawViewBgColor* topLine() const { return m_topLine; }
    DrawViewBgColor* bottomLine() const { return m_bottomLine; }
    // Gives the rules and the texts their skin colours.
    void initUI();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_topTxt = nullptr;
    QVLabel* m_midTxt = nullptr;
    QVLabel* m_bottomTxt = nullptr;
    DrawViewBgColor* m_topLine = nullptr;
    DrawViewBgColor* m_bottomLine = nullptr;
};
