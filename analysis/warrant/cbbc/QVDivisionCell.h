#pragma once

#include <QWidget>

class DrawViewBgColor;
class QVLabel;

// The division row of the CBBC street distribution table, between the bear and the bull zones:
// one line "date 收盘价 close" written by the table between a rule above and a rule below. Its
// colours are read from the skin at every draw, so a skin switch shows at the next redraw.
class QVDivisionCell : public QWidget {
    Q_OBJECT
public:
    explicit QVDivisionCell(QWidget* parent = nullptr);
    QVLabel* priceTxt() const { return m_priceTxt; }
    DrawViewBgColor* topLine() const { return m_topLine; }
    DrawViewBgColor* bottomLine() const { return m_bottomLine; }
    // Gives the rules and the text their skin colours.
    void initUI();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVLabel* m_priceTxt = nullptr;
    DrawViewBgColor* m_topLine = nullptr;
    DrawViewBgColor* m_bottomLine = nullptr;
};
