#pragma once

// The insides of small alert windows that the caller owns (usually a drag window over the main
// window): QVAlertView, one message with OK and cancel (OK the default; Return acts on the default
// button, Tab moves it); QVSureAlertVC, one message with OK; QVAlertVC, a title, an informative
// text and an icon with confirm and cancel. The first two close their window before running the
// block; QVAlertVC leaves closing to the caller's block. Callers keep one and show it again.
// Main thread only.

#include <QIcon>
#include <QVariant>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;

class QVAlertView : public QWidget {
    Q_OBJECT
public:
    explicit QVAlertView(QWidget* parent = nullptr);

    // A string shows in the message; no string keeps the current text.
    void setTips(const QVariant& tips);
    // A non-empty title is translated and taken; anything else is ignored.
    void setBtnOKTitle(const QString& title);
    void setBtnCancelTitle(const QString& title);
    void setOkBlock(std::function<void()> block) { m_okBlock = std::move(block); }
    void setCancelBlock(std::function<void()> block) { m_cancelBlock = std::move(block); }

    QLabel* lblContent() const { return m_content; }
    QPushButton* btnOK() const { return m_ok; }
    QPushButton* btnCancel() const { return m_cancel; }
    // Which button Return presses.
    bool okIsDefault() const { return m_okDefault; }

    void okAction();
    void cancelAction();
    void tabSwitchButtonState();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setDefaultButton(bool ok);

    std::function<void()> m_okBlock, m_cancelBlock;
    QLabel* m_content = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_okDefault = false;
};

class QVSureAlertVC : public QWidget {
    Q_OBJECT
public:
    explicit QVSureAlertVC(QWidget* parent = nullptr);
    // A notice showing the text as given (an empty one shows an empty message).
    static QVSureAlertVC* suerAlertWithTips(const QString& tips, QWidget* parent = nullptr);

    // Shows the text, or "--" when it is not a non-empty string.
    void setTips(const QVariant& tips);
    QString tips() const;
    void setOkBlock(std::function<void()> block) { m_okBlock = std::move(block); }
    void okAction();

    QLabel* lblContent() const { return m_content; }
    QPushButton* btnOK() const { return m_ok; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> m_okBlock;
    QLabel* m_content = nullptr;
    QPushButton* m_ok = nullptr;
};

class QVAlertVC : public QWidget {
    Q_OBJECT
public:
    explicit QVAlertVC(QWidget* parent = nullptr);

    void setMessageText(const QString& text);
    QString messageText() const { return m_messageText; }
    // A null icon keeps the shown one.
    void setIconImage(const QIcon& icon);
    void setSureBlock(std::function<void()> block) { m_sureBlock = std::move(block); }
    void setCancelBlock(std::function<void()> block) { m_cancelBlock = std::move(block); }
    void sureClickAciton();
    void cancelBtnClick();

    QLabel* titleLabel() const { return m_title; }
    QLabel* informativeTextLabl() const { return m_info; }
    QPushButton* sureBtn() const { return m_sure; }
    QPushButton* cancelBtn() const { return m_cancel; }
    QLabel* iconImg() const { return m_icon; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_messageText;
    std::function<void()> m_sureBlock, m_cancelBlock;
    QLabel* m_title = nullptr;
    QLabel* m_info = nullptr;
    QLabel* m_icon = nullptr;
    QPushButton* m_sure = nullptr;
    QPushButton* m_cancel = nullptr;
};
