#pragma once

#include "ui/common/WeakDelegate.h"
#include "ui/login/QVTradePwdVC.h"

#include <QPointer>
#include <QWidget>

class DrawViewBgColor;
class QLabel;
class QToolButton;
class QVBaseView;

// The dialog router's side of the trade password window (optional).
class QVLoginDealWCDelegate {
public:
    virtual ~QVLoginDealWCDelegate() = default;
    virtual void loginPwdIsNotCorrect(const PBResponse& response, const QString& callBackMsg)
    {
        Q_UNUSED(response);
        Q_UNUSED(callBackMsg);
    }
};

// The floating window "交易密码验证" in which the member unlocks trading: 360 x 246, frameless
// with its own 24-point title bar in the skin's colours, hosting the trade password panel in
// unlock mode and passing the panel's answers on to the dialog router. Made once by the router
// and kept; closing it changes no trading state.
class QVTradePwdWC : public QWidget, public loginTradeVCDelegate {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 246;
    static constexpr int kTitleBarHeight = 24;

    explicit QVTradePwdWC(QWidget* parent = nullptr);
    ~QVTradePwdWC() override;

    void setPwdDelegate(QVLoginDealWCDelegate* d) { m_pwdDelegate.set(d); }
    int tradeType() const { return m_tradeType; }
    void setTradeType(int type);
    void setErrorPromptTips(const QString& text, const QColor& color, bool needHidden);
    QVTradePwdVC* tradePwdVC();
    QLabel* titLabel() const { return m_titLabel; }
    QToolButton* closeButton() const { return m_closeButton; }
    // The window that was in front when this one came up (the main window's trade page, the fast
    // trade window): it gets the keyboard back when this one goes, whatever way it goes.
    QWidget* requester() const { return m_requester; }

    void loginPwdIsNotCorrect(const PBResponse& response, const QString& callBackMsg) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int m_tradeType = 0;
    qv::WeakDelegate<QVLoginDealWCDelegate> m_pwdDelegate;
    QVBaseView* m_barView = nullptr;
    QLabel* m_titLabel = nullptr;
    DrawViewBgColor* m_fengeView = nullptr;
    QToolButton* m_closeButton = nullptr;
    QPointer<QVTradePwdVC> m_tradePwdVC;
    QPoint m_dragFrom;
    // The last other window of the program that held the keyboard, and the one of them that was
    // in front when this window was shown.
    QPointer<QWidget> m_lastActive;
    QPointer<QWidget> m_requester;
};
