/*
 * A small dialog that asks for a short value, by default a number of days, and hands it back on
 * confirmation. Each edit is filtered, then judged by the delegate or, if it gives no verdict, by
 * the built-in rules, and the verdict switches the OK button. The caller can block in exec(),
 * which runs a nested event loop until the window closes, or receive the text through callbacks.
 * OK stores the text before closing, so the order within the click handlers matters.
 */
#include "strategy/similar/CustomInputWC.h"

#include "core/base/QVLocalized.h"
#include "strategy/model/similar/QVCustomInputRules.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using qv::QVCustomInputRules;

// Without a delegate the built-in texts are used. They are fixed during construction, so a
// delegate set afterwards would influence only the checking of input.
CustomInputWC::CustomInputWC(QWidget* parent) : CustomInputWC(nullptr, parent) {}

CustomInputWC::CustomInputWC(CustomInputWCDelegate* delegate, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CustomInputWC"));
    // Must come before setupUI(), which asks the delegate for the label texts.
    m_delegate.set(delegate);
    setupUI();
}

CustomInputWC::~CustomInputWC() = default;

void CustomInputWC::setupUI()
{
    setGeometry(0, 0, kWidth, kHeight);
    setFixedSize(kWidth, kHeight);
    m_iconImgView = new QLabel(this);
    m_iconImgView->setPixmap(qv::commonImage(QStringLiteral("QVTrade_answer2")));
    m_iconImgView->setScaledContents(true);
    m_lblDesc = new QVLabel(this);
    m_textField = new QLineEdit(this);
    m_lblInputTips = new QVLabel(this);
    // The pop-up fill and main text colour of the skin, followed when the skin changes.
    m_lblDesc->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_lblInputTips->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    qv::followTheme(this);
    m_lblError = new QVLabel(this);
    m_lblError->setTextColor(QColor(0xE6, 0x16, 0x2D));
    m_okBtn = new QPushButton(QVLocalizedString("确定"), this);
    m_okBtn->setDefault(true); // Return confirms
    m_cancelBtn = new QPushButton(QVLocalizedString("取消"), this);
    connect(m_okBtn, &QPushButton::clicked, this, &CustomInputWC::okBtnClick);
    connect(m_cancelBtn, &QPushButton::clicked, this, &CustomInputWC::cancelBtnClick);
    connect(m_textField, &QLineEdit::textChanged, this, &CustomInputWC::controlTextDidChange);
    // Return in the field reaches keyPressEvent (the field passes the key on after its
    // returnPressed), which confirms: confirming on returnPressed as well would confirm twice,
    // the second time with the field already emptied.

    CustomInputWCDelegate* d = m_delegate.get();
    // Only a missing value selects the default text. An empty string returned by the delegate is
    // used as it is and leaves that label blank.
    const std::optional<QString> desc = d ? d->inputDescription(this) : std::nullopt;
    const std::optional<QString> holder = d ? d->inputTxtPlaceHolder(this) : std::nullopt;
    const std::optional<QString> tips = d ? d->inputTxtTips(this) : std::nullopt;
    m_lblDesc->setText(desc ? *desc : QVLocalizedString("入选时间"));
    m_textField->setPlaceholderText(holder ? *holder : QVLocalizedString("最多能输入2位数字"));
    m_lblInputTips->setText(tips ? *tips : QVLocalizedString("天前"));
}

void CustomInputWC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_iconImgView->setGeometry(20, 24, 40, 40);
    m_lblDesc->adjustSize();
    m_lblDesc->move(76, 40 - m_lblDesc->height() / 2);
    // QRect::right() is x + width - 1, so a label 60 wide at 76 ends at 135 and the field starts
    // at 143.
    const int fieldX = m_lblDesc->geometry().right() + 8;
    m_lblInputTips->adjustSize();
    // The field takes what the tips label and the margins leave, but at least 60. With a window
    // 400 wide, fieldX 143 and tips 30 wide, that is 400 - 20 - 30 - 8 - 143 = 199.
    const int fieldW = std::max(width() - 20 - m_lblInputTips->width() - 8 - fieldX, 60);
    m_textField->setGeometry(fieldX, 28, fieldW, 24);
    m_lblInputTips->move(m_textField->geometry().right() + 8, 40 - m_lblInputTips->height() / 2);
    m_lblError->setGeometry(fieldX, 58, width() - fieldX - 20, 20);
    m_cancelBtn->setGeometry(width() - 20 - 80, height() - 20 - 28, 80, 28);
    m_okBtn->setGeometry(m_cancelBtn->x() - 12 - 80, height() - 20 - 28, 80, 28);
}

void CustomInputWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
    // A hairline frame sets the dialog off from the window it sits on.
    p.setPen(qv::skinColor(QStringLiteral("kTheme_l_main")));
    // drawRect() with a one-pixel pen reaches one pixel beyond the rectangle's width and height;
    // without the adjustment the right and bottom edges would be cut off.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CustomInputWC::keyPressEvent(QKeyEvent* event)
{
    // While OK is disabled, Return falls through to the base class, so rejected text cannot be
    // confirmed from the keyboard.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && m_okBtn->isEnabled()) {
        okBtnClick();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelBtnClick();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CustomInputWC::controlTextDidChange()
{
    // setText() below emits textChanged at once and re-enters this method; the flag makes that
    // inner call return.
    if (m_filtering)
        return;
    m_filtering = true;
    QString text = QVCustomInputRules::filtered(m_textField->text());
    if (text != m_textField->text())
        m_textField->setText(text);

    QString errorTips;
    std::optional<bool> verdict;
    if (CustomInputWCDelegate* d = m_delegate.get())
        verdict = d->inputWcVerifyValueErrorTips(this, text, &errorTips);
    // No delegate, or one without an opinion, leads here. The tips are cleared first so that text
    // the delegate wrote without deciding is not shown.
    if (!verdict) {
        errorTips.clear();
        verdict = QVCustomInputRules::acceptsDaysAgo(text, &errorTips);
    }
    m_lblError->setText(errorTips);
    m_okBtn->setEnabled(*verdict);
    if (*verdict) {
        const QString trimmed = QVCustomInputRules::trimmedAfterAccepting(text);
        if (trimmed != text)
            m_textField->setText(trimmed);
    }
    m_filtering = false;
}

std::optional<QString> CustomInputWC::exec()
{
    // A nested call while the dialog is already waiting returns at once with no value, leaving the
    // first call's loop and result untouched.
    if (m_modalLoop)
        return std::nullopt;
    QEventLoop loop;
    std::optional<QString> result;
    m_modalLoop = &loop;
    m_modalResult = &result;
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    m_textField->setFocus();
    loop.exec();
    // Both pointers refer to locals of this call, so they must be reset before it returns; later
    // clicks or closes would otherwise write to a dead stack frame.
    m_modalLoop = nullptr;
    m_modalResult = nullptr;
    return result;
}

void CustomInputWC::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Every close ends the wait, including one from the title bar, for which exec() returns no
    // value and the cancel block is not called.
    if (m_modalLoop)
        m_modalLoop->quit();
}

void CustomInputWC::okBtnClick()
{
    const QString text = m_textField->text();
    if (m_modalResult)
        *m_modalResult = text;
    if (m_inputOKBlock)
        m_inputOKBlock(text);
    // Clearing runs the input check again on the empty text, so the text is copied and delivered
    // first.
    m_textField->clear();
    close();
}

void CustomInputWC::cancelBtnClick()
{
    // Keeps the cancel block from running again once the dialog is hidden.
    if (!isVisible())
        return;
    m_textField->clear();
    // Comes after clearing the field, because that triggers the check, which may write a new error
    // message.
    m_lblError->clear();
    if (m_cancelBlock)
        m_cancelBlock();
    close();
}
