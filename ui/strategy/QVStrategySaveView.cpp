/*
 * Runs a two-state bar: collapsed, with save and reset buttons, or naming, with a text field shown
 * above them. The reset button's title holds the state that savaBtnClick and resetBtnClick branch
 * on, so it has to change together with the field frame's visibility. Presses go to the delegate,
 * while typing only switches the save button on or off. The code that empties or fills the field
 * itself blocks its signals and then sets the save button explicitly.
 */
#include "ui/strategy/QVStrategySaveView.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/TextFiledCursorSet.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>

namespace {

// The application font at 12 points, as the screeners' other texts.
QFont saveBarFont()
{
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12);
    return f;
}

} // namespace

QVStrategySaveView::QVStrategySaveView(QWidget* parent) : QVBaseView(parent)
{
    setupUI();
}

void QVStrategySaveView::setupUI()
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_line = new QVBaseView(this);
    m_line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_FundFlow_Line")));

    m_saveBtn = new QVButton(QVLocalizedString("保存"), QPixmap(), true, this);
    m_saveBtn->setFont(saveBarFont());
    m_saveBtn->addTarget(this, [this](QVButton*) { savaBtnClick(); });
    // Starts enabled although the name is empty, because the first press is what opens the field.
    updateSaveBtnUI(true);

    m_resetBtn = new QVButton(QVLocalizedString("重置"), QPixmap(), true, this);
    m_resetBtn->setFont(saveBarFont());
    m_resetBtn->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_resetBtn->setDefaultBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_R")));
    m_resetBtn->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_R")));
    m_resetBtn->addTarget(this, [this](QVButton*) { resetBtnClick(); });

    m_saveTextFieldBgView = new QVBaseView(this);
    m_saveTextFieldBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")));
    m_saveTextFieldBgView->setDrawBlock([view = m_saveTextFieldBgView](QPainter& painter) {
        painter.setPen(qv::ThemeColor::named(QStringLiteral("kTheme_f_high")).color());
        // A one-pixel outline drawn on the full rect would put its right and bottom edges outside
        // the view, hence the -1.
        painter.drawRect(view->rect().adjusted(0, 0, -1, -1));
    });
    m_saveTextFieldBgView->hide();

    // As a child of the frame, the field is shown and hidden with it.
    m_saveTextField = new TextFiledCursorSet(m_saveTextFieldBgView);
    m_saveTextField->setFrame(false);
    m_saveTextField->setFont(saveBarFont());
    m_saveTextField->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")).color());
    m_saveTextField->setPlaceholderText(QVLocalizedString("请输入自定义名称"));
    QPalette pal = m_saveTextField->palette();
    pal.setColor(QPalette::PlaceholderText, qv::ThemeColor::named(QStringLiteral("kTheme_t_edit_def")).color());
    pal.setColor(QPalette::Base, qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")).color());
    m_saveTextField->setPalette(pal);
    connect(m_saveTextField, &QLineEdit::textChanged, this, [this] { controlTextDidChange(); });
}

void QVStrategySaveView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int w = width(), h = height();
    m_line->setGeometry(0, 0, w, 1);
    // Buttons are placed from the bottom right: at 400 by 76 save lands at x 266, y 42 and reset
    // at x 182, clear of the field frame that ends at y 32. At height 51 they move up to y 17,
    // over the area of the hidden frame.
    m_saveBtn->setGeometry(w - 64 - 70, h - 14 - 20, 70, 20);
    m_resetBtn->setGeometry(m_saveBtn->x() - 14 - 70, m_saveBtn->y(), 70, 20);
    m_saveTextFieldBgView->setGeometry(13, 10, qMax(0, w - 26), 22);
    // Uses the frame's new width, so the frame must be laid out first.
    m_saveTextField->setGeometry(1, 2, qMax(0, m_saveTextFieldBgView->width() - 2), 19);
}

bool QVStrategySaveView::isNaming() const
{
    // isHidden reads the frame's own flag, so the answer stays right while the whole bar or its
    // window is not on screen.
    return !m_saveTextFieldBgView->isHidden();
}

void QVStrategySaveView::updateSaveBtnUI(bool enabled)
{
    styleSaveButton(m_saveBtn, enabled);
}

void QVStrategySaveView::styleSaveButton(QVButton* button, bool enabled)
{
    if (!button)
        return;
    if (enabled) {
        button->setEnable(true);
        // The accent is pale in the dark skin: the 12-point title keeps the inverse text only where
        // that reads as body text on it (4.5:1), else a dark one.
        const qv::ThemeColor inverse = qv::ThemeColor::named(QStringLiteral("kTheme_t_inverse"));
        const bool reads = qv::contrastRatio(inverse.color(), qv::ThemeColor::named(QStringLiteral("kTheme_f_focus")).color()) >= 4.5;
        button->setTitleColor(reads ? inverse : qv::ThemeColor(QColor(QStringLiteral("#1A1A1A"))));
        button->setDefaultBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_focus")));
        button->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_focus")));
    } else {
        button->setDefaultBgColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_g")));
        button->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_btnc_g")));
        button->setTitleColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_gray")));
        button->setEnable(false);
    }
}

void QVStrategySaveView::savaBtnClick()
{
    QVStrategySaveViewDelegate* d = m_delegate.get();
    // Without a delegate the press does nothing, and the name field does not open either.
    if (!d)
        return;
    d->saveBtnClickWithSaveView(this, m_saveTextField->text());
    // Any title but "取消" means collapsed, so this press opens the field. A press while naming
    // skips this and only passes the name on.
    if (m_resetBtn->title() != QVLocalizedString("取消")) {
        m_saveTextFieldBgView->show();
        m_saveTextField->setFocus(Qt::OtherFocusReason);
        m_resetBtn->setTitle(QVLocalizedString("取消"));
    }
    // Stays off until the text changes to something non-empty, so an empty name can't be submitted
    // while naming.
    updateSaveBtnUI(false);
}

void QVStrategySaveView::controlTextDidChange()
{
    updateSaveBtnUI(!m_saveTextField->text().isEmpty());
}

void QVStrategySaveView::resetBtnClick()
{
    // Keeps clear() from reaching controlTextDidChange, which would disable the save button.
    const QSignalBlocker quiet(m_saveTextField);
    m_saveTextField->clear();
    m_saveTextFieldBgView->hide();
    bool isReset = true;
    // The title must be read before it is overwritten: it tells a cancel from a real reset.
    if (m_resetBtn->title() != QVLocalizedString("重置")) {
        isReset = false;
        m_resetBtn->setTitle(QVLocalizedString("重置"));
    }
    updateSaveBtnUI(true);
    // Called last, so the delegate finds the bar already collapsed.
    if (QVStrategySaveViewDelegate* d = m_delegate.get())
        d->resetBtnClickWithSaveView(this, isReset);
}

void QVStrategySaveView::handleSaveSuccessAction()
{
    const QSignalBlocker quiet(m_saveTextField);
    m_saveTextField->clear();
    m_saveTextFieldBgView->hide();
    m_resetBtn->setTitle(QVLocalizedString("重置"));
    updateSaveBtnUI(true);
}

void QVStrategySaveView::editWithName(const QString& name)
{
    // Makes savaBtnClick take its opening branch even if the bar is already naming. That call also
    // reports a save press to the delegate, before the new name is filled in.
    m_resetBtn->setTitle(QVLocalizedString("重置"));
    savaBtnClick();
    const QSignalBlocker quiet(m_saveTextField);
    m_saveTextField->setText(name);
    // savaBtnClick left the button disabled and the blocked setText can't re-enable it.
    updateSaveBtnUI(true);
}
