#pragma once

#include "quote/model/BrokerPanelRules.h"

#include <QColor>
#include <QWidget>

#include <functional>

// One of the monitor's two lists of where a seat stands ("经纪买盘" bids, "经纪卖盘" offers):
// rows of 24 points with the level, the security code without its market suffix and the price;
// the security's name is the row's tooltip. A click right of the level column opens the row's
// security; a click on the level opens nothing.
class QVBroMonitorCell : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 24;

    QVBroMonitorCell(bool isBuy, QWidget* parent = nullptr);
    bool isBuy() const { return m_isBuy; }
    void setRows(const QList<qv::BrokerPanel::PlaceRow>& rows);
    const QList<qv::BrokerPanel::PlaceRow>& rows() const { return m_rows; }
    // The three texts of a row: level, code, price.
    QStringList rowTexts(int row) const;
    int rowAt(const QPoint& point) const;

    // How a side's level text is drawn in the current skin: its colour and, where needed for
    // legibility on the light list, the badge behind it (invalid for none).
    struct LevelLook {
        QColor text;
        QColor badge;
    };
    static LevelLook levelLook(bool isBuy);

    // A click on a row right of the level column (row, bid list).
    std::function<void(int row, bool isBuy)> clickBroMonitorCellRow;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool event(QEvent* event) override;

private:
    bool m_isBuy = true;
    int m_hover = -1;
    int m_offset = 0;
    QList<qv::BrokerPanel::PlaceRow> m_rows;
};
