#pragma once

#include "proto/envelope.pb.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// One message of the message centre: title, date, text and, for a stock reminder of a tradable
// security, buy and sell buttons that show while the pointer is over the cell. The layout depends
// on the selected category (setCurrentIndex); the message centre sets row, block, message,
// layout and texts each time it hands the cell out.
class QVMsgInfoTabViewCell : public QWidget {
    Q_OBJECT
public:
    // The layout of a message for a category tab.
    struct Layout {
        bool supportHover = false;
        int textWidth = 610;
        int textTop = 39;
        bool titleVisible = true;
        bool dateVisible = true;
        bool bottomDateVisible = false;
        int marketType = 4;
        int stockType = -1;
        bool isIndex = false;
    };
    static Layout layoutFor(int tab, const InternalMsg& message);
    static constexpr int kSideBuy = 0;
    static constexpr int kSideSell = 1;

    explicit QVMsgInfoTabViewCell(QWidget* parent = nullptr);

    void setRow(int row) { m_row = row; }
    int row() const { return m_row; }
    void setMsgInfoBlock(std::function<void(int row, int side)> block) { m_msgInfoBlock = std::move(block); }
    void setInfoModel(const InternalMsg& message) { m_infoModel = message; }
    const InternalMsg& infoModel() const { return m_infoModel; }
    // Lays the cell out for the selected tab (0 announcements, 1 orders, 2 stock reminders,
    // 3 risk warnings); the index itself is not kept.
    void setCurrentIndex(int tab);
    int currentIndex() const { return 0; }
    const Layout& layout() const { return m_layout; }
    void setTexts(const QString& title, const QString& content, const QString& publishTime);
    // Hides buy and sell (the list is scrolling).
    void hideTradeButtons();
    bool tradeButtonsVisible() const;
    QColor bottomLineColor() const { return m_lineColor; }
    QPushButton* buyBtn() const { return m_buyBtn; }
    QPushButton* sellBtn() const { return m_sellBtn; }
    QLabel* titleLabel() const { return m_titName; }
    QLabel* textLabel() const { return m_infoMsgTxt; }
    QLabel* dateLabel() const { return m_dateTxt; }
    QLabel* bottomDateLabel() const { return m_bottomDateTxt; }

    void buyAction();
    void sellAction();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void setButtonsVisible(bool visible);

    int m_row = 0;
    std::function<void(int, int)> m_msgInfoBlock;
    InternalMsg m_infoModel;
    Layout m_layout;
    QColor m_lineColor;
    QLabel* m_titName = nullptr;
    QLabel* m_dateTxt = nullptr;
    QLabel* m_bottomDateTxt = nullptr;
    QLabel* m_infoMsgTxt = nullptr;
    QPushButton* m_buyBtn = nullptr;
    QPushButton* m_sellBtn = nullptr;
};
