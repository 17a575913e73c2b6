#pragma once

#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The two-button view that offers to switch Hong Kong quotes to real time (400 x 171). Return
// confirms, Escape closes its window; the confirm handler runs before the window closes.
class QVAlertView : public QWidget {
    Q_OBJECT
public:
    explicit QVAlertView(QWidget* parent = nullptr);

    void setOkBlock(std::function<void()> block) { m_ok = std::move(block); }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }
    QLabel* messageLabel() const { return m_message; }
    void confirm();
    void cancel();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> m_ok;
    QLabel* m_title = nullptr;
    QLabel* m_message = nullptr;
    QPushButton* m_okButton = nullptr;
    QPushButton* m_cancelButton = nullptr;
};

// The one-message notice view with a confirm button (410 x 188). Return and Escape close it.
class QVSureAlertVC : public QWidget {
    Q_OBJECT
public:
    explicit QVSureAlertVC(QWidget* parent = nullptr);

    void setTips(const QString& tips);
    QString tips() const;
    QPushButton* sureButton() const { return m_sure; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* m_tips = nullptr;
    QPushButton* m_sure = nullptr;
};
