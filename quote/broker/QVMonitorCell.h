#pragma once

#include <QWidget>

class QLabel;

// A row of the broker suggestion list and of the monitor's seat list: a first label (the seat
// number, or the name when the list shows names only) and a second label (the name). With hover
// on, a 1-point "#7DC4FF" underline shows while the pointer is over the cell.
class QVMonitorCell : public QWidget {
    Q_OBJECT
public:
    explicit QVMonitorCell(QWidget* parent = nullptr);

    QLabel* code() const { return m_code; }
    QLabel* name() const { return m_name; }
    void setTexts(const QString& first, const QString& second);

    bool isHover() const { return m_isHover; }
    // Turning hover off hides the underline at once.
    void setIsHover(bool on);
    bool isUnderlineShown() const;
    // The pointer entered / left the cell's row (the cell lets clicks and moves through to its
    // list, which reports them): the underline follows when hover is on.
    void mouseEntered();
    void mouseExited();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_code = nullptr;
    QLabel* m_name = nullptr;
    QWidget* m_line = nullptr;
    bool m_isHover = false;
};
