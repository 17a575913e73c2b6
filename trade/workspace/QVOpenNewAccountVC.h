#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// Stands in place of a trading page when the user has no account for the chosen trade market:
// it explains the state (not opened, or opening under review) and offers the account-opening
// page; for futures it shows the QR code of the futures account application instead. The host
// sets the trade market after placing it and again whenever the market changes.
class QVOpenNewAccountVC : public QWidget {
    Q_OBJECT
public:
    // Opens a signed-in broker page of a target with a fallback address; installed by the
    // application (unset: nothing opens).
    struct Hooks {
        std::function<void(const QString& target, const QString& fallbackUrl)> openWebTarget;
        // The partner broker's account-opening page (the fallback).
        std::function<QString()> accountOpeningUrl;
    };
    static Hooks& hooks();

    static QVOpenNewAccountVC* createNewAccount(QWidget* parent = nullptr);

    // 1 A-share (Stock Connect), 2 US, 3 futures.
    void setTradeType(int tradeType);
    int tradeType() const { return m_tradeType; }
    void setIsFastTrade(bool fast) { m_fast = fast; }
    bool isFastTrade() const { return m_fast; }
    // The open-account button's action: the page of the market (A-share "12013", US "12012").
    void clickActionJumpWeb();

    QLabel* txtInfo() const { return m_txtInfo; }
    QPushButton* jumpBtn() const { return m_jumpBtn; }
    // The picture shown: "QVCommon_openAandUS" or the futures code "QVTrade_futures_code".
    QString iconName() const { return m_iconName; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    explicit QVOpenNewAccountVC(QWidget* parent);
    void layoutParts();
    QRect iconRect() const;

    int m_tradeType = 0;
    bool m_fast = false;
    QString m_iconName;
    QLabel* m_txtInfo = nullptr;
    QPushButton* m_jumpBtn = nullptr;
};
