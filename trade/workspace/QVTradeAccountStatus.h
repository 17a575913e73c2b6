#pragma once

#include <QWidget>

// Shown in place of the trading screens to a member without a securities account (account
// status other than "6"): a QR code of the mobile application with its caption and two selling
// points, each an icon, a title and an explanation. It has no actions, sends nothing and observes
// nothing. The fast variant (the fast trade window) uses a 120-point code, 58 x 64 icons and
// 14-point texts. The host owns it and places it over its whole area.
class QVTradeAccountStatus : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFastCodeSide = 120;
    static constexpr QSize kFastIconSize{58, 64};

    static QVTradeAccountStatus* createVCWithFastTrade(bool fast, QWidget* parent = nullptr);

    bool isFastTrade() const { return m_fast; }
    // The five texts in reading order (caption, title 1, explanation 1, title 2, explanation 2).
    static QStringList texts();
    // Where the QR code is drawn.
    QRect codeRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVTradeAccountStatus(bool fast, QWidget* parent);
    bool m_fast;
};
