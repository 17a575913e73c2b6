#pragma once

#include "quote/model/BrokerPanelRules.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <QHash>

#include <functional>

// One table of a broker-queue panel: rows of 20 points, each a level label and up to three
// broker labels (one number and its name in list display, three numbers in grid display),
// painted in the user's monitor styles. A click on a label reports its text; the wheel may be
// handed on to the page.
class DealBrokerTable : public QAbstractScrollArea {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 20;
    static constexpr int kLevelWidth = 36;
    static constexpr int kGridCodeWidth = 35; // the third number in grid display

    explicit DealBrokerTable(QWidget* parent = nullptr);

    void setCells(const QList<qv::BrokerPanel::Cell>& cells);
    const QList<qv::BrokerPanel::Cell>& cells() const { return m_cells; }
    int numberOfRows() const { return int(m_cells.size()); }

    // The three broker labels of a row in the viewport's coordinates (list display: number,
    // name and an empty third label).
    QRect labelRect(int row, int label) const;
    QRect levelRect(int row) const;
    // The level column: kLevelWidth, or wider where a level mark of the rows needs it (the
    // English "Sell10").
    int levelWidth() const { return m_levelWidth; }
    // The text of the last label whose box holds the point (viewport coordinates).
    QString textAt(const QPoint& point) const;
    void scrollToBottom();

    // Every click on the table; then the clicked label's text when it is not empty.
    std::function<void()> onClick;
    std::function<void(const QString& text)> onLabelClick;
    // Asked for each wheel event (delta y, this table): false hands the wheel to the page.
    std::function<bool(QWheelEvent* event, DealBrokerTable* table)> shouldScroll;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    void updateRange();
    void paintLabel(class QPainter& p, const QRect& r, const qv::BrokerPanel::Label& label, Qt::Alignment align) const;

    QList<qv::BrokerPanel::Cell> m_cells;
    int m_levelWidth = kLevelWidth;
    QFont m_levelFont;
    QHash<QString, int> m_levelAdvances;
};
