#pragma once

#include "ui/common/WeakDelegate.h"

#include <QWidget>

#include <functional>
#include <optional>

class CustomInputWC;
class QEventLoop;
class QLabel;
class QLineEdit;
class QPushButton;
class QVLabel;

// What an owner may supply to the one-field input dialog; every operation is optional (nothing:
// the days-ago texts and check).
class CustomInputWCDelegate {
public:
    virtual ~CustomInputWCDelegate() = default;
    virtual std::optional<QString> inputDescription(CustomInputWC*) { return std::nullopt; }
    virtual std::optional<QString> inputTxtPlaceHolder(CustomInputWC*) { return std::nullopt; }
    virtual std::optional<QString> inputTxtTips(CustomInputWC*) { return std::nullopt; }
    // Whether the text is acceptable, with the error text to show (preset empty); nothing when
    // the delegate does not check.
    virtual std::optional<bool> inputWcVerifyValueErrorTips(CustomInputWC*, const QString& value, QString* errorTips)
    {
        (void)value;
        (void)errorTips;
        return std::nullopt;
    }
};

// A small window with one text field. Without a delegate it asks for the selected day of pattern
// picking as a number of days ago ("入选时间" … "天前", at most two digits); with one, the delegate
// gives the texts and the check. Characters outside the kept set (emoji and other symbols) are
// removed as they are typed or pasted; OK is enabled exactly while the text is acceptable and
// hands the text to the OK closure. The owner makes it once and keeps it.
class CustomInputWC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 360;
    static constexpr int kHeight = 174;

    explicit CustomInputWC(QWidget* parent = nullptr);
    CustomInputWC(CustomInputWCDelegate* delegate, QWidget* parent = nullptr);
    ~CustomInputWC() override;

    void setInputOKBlock(std::function<void(const QString&)> block) { m_inputOKBlock = std::move(block); }
    void setCancelBlock(std::function<void()> block) { m_cancelBlock = std::move(block); }

    // Shows the dialog modal to its parent window and waits until it closes: the text on OK,
    // nothing on Cancel or when it is closed otherwise. The closures run as well.
    std::optional<QString> exec();
    bool isWaiting() const { return m_modalLoop != nullptr; }

    void okBtnClick();
    void cancelBtnClick();
    // The field's change: filter, check, error line, OK state.
    void controlTextDidChange();

    QLineEdit* textField() const { return m_textField; }
    QVLabel* lblDesc() const { return m_lblDesc; }
    QVLabel* lblInputTips() const { return m_lblInputTips; }
    QVLabel* lblError() const { return m_lblError; }
    QPushButton* okBtn() const { return m_okBtn; }
    QPushButton* cancelBtn() const { return m_cancelBtn; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void setupUI();

    qv::WeakDelegate<CustomInputWCDelegate> m_delegate;
    std::function<void(const QString&)> m_inputOKBlock;
    std::function<void()> m_cancelBlock;
    bool m_filtering = false;
    QEventLoop* m_modalLoop = nullptr;
    std::optional<QString>* m_modalResult = nullptr;
    QLabel* m_iconImgView = nullptr;
    QVLabel* m_lblDesc = nullptr;
    QLineEdit* m_textField = nullptr;
    QVLabel* m_lblInputTips = nullptr;
    QVLabel* m_lblError = nullptr;
    QPushButton* m_okBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};
