#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

#include <QLabel>
#include <QPushButton>

// The small notice window that tells which of the three server services is up (trade platform,
// quote pull, quote push) and the overall connection state. It shows state only; its one action
// is closing. The status bar owns the one instance, opens it as a child window of the main window
// while the connections are not all up, refreshes it and closes it again.
class QVNetWarningWc : public QWidget {
    Q_OBJECT
public:
    explicit QVNetWarningWc(QWidget* parent = nullptr);

    // Refreshes every text and state icon from the socket manager.
    void updateConnectedState();

    void setCloseActionBlock(std::function<void()> block) { m_closeActionBlock = std::move(block); }
    const std::function<void()>& closeActionBlock() const { return m_closeActionBlock; }

    // The close button's action: the close callback when set, then the window closes.
    void closeWinAction();

    static QPixmap stateImage(bool connected);
    static QString stateTips(bool connected);

    QLabel* lblTitle() const { return m_lblTitle; }
    QLabel* lblMainTips() const { return m_lblMainTips; }
    QLabel* lblPtTips() const { return m_lblPtTips; }
    QLabel* lblHqTips() const { return m_lblHqTips; }
    QLabel* lblHqPushTips() const { return m_lblHqPushTips; }
    QLabel* lblConnectState() const { return m_lblConnectState; }
    QLabel* imgPt() const { return m_imgPt; }
    QLabel* imgHq() const { return m_imgHq; }
    QLabel* imgHqPush() const { return m_imgHqPush; }
    QPushButton* btnClose() const { return m_btnClose; }
    QLabel* imgWarn() const { return m_imgWarn; }
    // Which state icon each service line shows (true: connected).
    bool ptIconConnected() const { return m_iconState[0]; }
    bool hqIconConnected() const { return m_iconState[1]; }
    bool hqPushIconConnected() const { return m_iconState[2]; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    static QPixmap warningImage();
    // The close cross that reads on the window's fixed light grey (the white skin's in both).
    static QPixmap closeImage();

    std::function<void()> m_closeActionBlock;
    QPointer<QLabel> m_imgWarn;
    QPointer<QPushButton> m_btnClose;
    QPointer<QLabel> m_lblTitle;
    QPointer<QLabel> m_lblMainTips;
    QPointer<QLabel> m_imgPt, m_lblPtTips;
    QPointer<QLabel> m_imgHq, m_lblHqTips;
    QPointer<QLabel> m_imgHqPush, m_lblHqPushTips;
    QPointer<QWidget> m_line;
    QPointer<QLabel> m_lblConnectState;
    bool m_iconState[3] = {true, false, true};
};
