#pragma once

// The two small views of superimposed securities:
// - QVStockSuperimposeTipsVC: the legend tip of one superimposed security in a row of tips (the
//   chart tool bar and the indicator overlay bar): the name in brackets in the colour of its line
//   and a close button that takes the security off the chart. A tip cut off by its host's right
//   edge keeps its close button inside the visible part, on the subtitle background; a tip with
//   less than 16 points visible shows nothing.
// - QVStockSuperimposeCell: a row of the picked list of the superimpose window (code, name and a
//   delete button).
// Main thread only.

#include "data/security/QVStockItem.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QPushButton;

class QVStockSuperimposeTipsVC : public QWidget {
    Q_OBJECT
public:
    // The host's right strip that does not count as visible.
    static constexpr int kHiddenRightStrip = 30;
    static constexpr int kMinVisibleWidth = 16;
    static constexpr int kCrowdedCloseInset = 14;

    explicit QVStockSuperimposeTipsVC(QWidget* parent = nullptr);

    // Stores both; an invalid colour draws black. The label reads "[name]", or nothing without a name.
    void updateWithStock(const std::shared_ptr<QVStockItem>& stock, const QColor& color);
    const std::shared_ptr<QVStockItem>& stockItem() const { return m_stock; }
    QColor txtColor() const { return m_txtColor.isValid() ? m_txtColor : QColor(Qt::black); }
    // What the name is written in: the line's colour, or a shade of it that reads on the row.
    QColor shownColour() const;
    // The width a host gives the tip: the name's width + 6 + 16, at least 41.
    int preferredWidth() const;
    void closeAction();
    std::function<void(const std::shared_ptr<QVStockItem>&)> closeBlock;

    QLabel* lblName() const { return m_lblName; }
    QPushButton* btnClose() const { return m_btnClose; }
    // The close button sits on the subtitle background (the tip is cut off on the right).
    bool isCrowded() const { return m_crowded; }
    void _layoutUI();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void applyCloseLook();

    QLabel* m_lblName = nullptr;
    QPushButton* m_btnClose = nullptr;
    std::shared_ptr<QVStockItem> m_stock;
    QColor m_txtColor;
    QColor m_crowdedBg;
    bool m_crowded = false;
};

class QVStockSuperimposeCell : public QWidget {
    Q_OBJECT
public:
    static inline const QString kIdentifier = QStringLiteral("QVStockSuperimposeCell");

    explicit QVStockSuperimposeCell(QWidget* parent = nullptr);

    QLabel* lblCode() const { return m_lblCode; }
    QLabel* lblName() const { return m_lblName; }
    QPushButton* btnDel() const { return m_btnDel; }
    qint64 rowIndex = 0;
    std::function<void(qint64 row)> DeleteBlock;
    void deleteAction();
    void setTextColor(const QColor& color);
    QColor textColor() const { return m_textColor; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_lblCode = nullptr;
    QLabel* m_lblName = nullptr;
    QPushButton* m_btnDel = nullptr;
    QColor m_textColor;
};
