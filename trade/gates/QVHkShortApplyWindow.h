#pragma once

#include <QWidget>

class QLabel;

// The window that tells how to apply for Hong Kong short selling: the application code to scan
// with the phone and the text beside it, 360 x 355, above normal windows. One per ticket, made on
// first use and brought to the front, centred, on every later call.
class QVHkShortApplyWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 355;
    static constexpr const char* kMessage = "您的账户尚未开通港股沽空权限，如需开通请用手机扫码申请。";

    // The ticket's window, made when first needed, shown centred in front.
    static QVHkShortApplyWindow* showFor(QWidget* ticket);

    QLabel* imageLabel() const { return m_image; }
    QLabel* messageLabel() const { return m_message; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit QVHkShortApplyWindow(QWidget* ticket);
    QLabel* m_image = nullptr;
    QLabel* m_message = nullptr;
};
