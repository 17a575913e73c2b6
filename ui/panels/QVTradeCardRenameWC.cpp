/*
 * Asks for one line of text in a modal dialog. Typing and pasting run through the filter in
 * controlTextDidChange; Enter or the confirm button hands the text to renameCardCallBack and
 * accepts, while cancelling rejects without calling it. setTitle refills the field, so one dialog
 * can serve several renames.
 */
#include "ui/panels/QVTradeCardRenameWC.h"

#include "core/base/QVLocalized.h"
#include "models/trade/workspace/QVTradeWorkspaceRules.h"
#include "ui/common/ThemeLookup.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QVTradeCardRenameWC::QVTradeCardRenameWC(const QString& title, QWidget* parent) : QDialog(parent), m_title(title)
{
    setObjectName(QStringLiteral("QVTradeCardRenameWC"));
    setWindowTitle(QVLocalizedString("自定义名称"));
    setModal(true);
    setFixedSize(kSize);
    applySkin();
    setAutoFillBackground(true);

    m_field = new QLineEdit(m_title, this);
    m_field->setObjectName(QStringLiteral("renameTxt"));
    m_cancel = new QPushButton(QVLocalizedString("取消"), this);
    m_cancel->setObjectName(QStringLiteral("cancelBtn"));
    // With auto-default on, Enter in the field would also click a button of the dialog, on top of
    // the returnPressed handler.
    m_cancel->setAutoDefault(false);
    m_affirm = new QPushButton(QVLocalizedString("确定"), this);
    m_affirm->setObjectName(QStringLiteral("affirmBtn"));
    m_affirm->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_affirm);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 12);
    layout->addWidget(m_field);
    layout->addStretch();
    layout->addLayout(buttons);

    // textEdited: the user's typing and pasting, not the window's own setText.
    connect(m_field, &QLineEdit::textEdited, this, [this] { controlTextDidChange(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { ensureRenameAction(); });
    connect(m_affirm, &QPushButton::clicked, this, [this] { ensureRenameAction(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { cancelAction(); });
    m_field->setFocus();
}

// The palette stores plain colour values, so a skin change shows only after this has run again.
void QVTradeCardRenameWC::applySkin()
{
    QPalette pal = palette();
    pal.setColor(QPalette::Window, qv::themeColor(QStringLiteral("kTheme_kmain_bg")));
    pal.setColor(QPalette::WindowText, qv::themeColor(QStringLiteral("kTheme_t_main")));
    setPalette(pal);
}

void QVTradeCardRenameWC::setTitle(const QString& title)
{
    // The window is kept between renames: it takes the skin of the moment each time it opens.
    applySkin();
    // title() keeps returning this text; what the user types stays in the field.
    m_title = title;
    m_field->setText(title);
    m_field->setFocus();
}

void QVTradeCardRenameWC::controlTextDidChange()
{
    const QString filtered = qv::tradews::filterRenameText(m_field->text());
    // setText moves the cursor to the end, so it is called only when the filter changed something.
    // It emits no textEdited, so this does not call itself.
    if (filtered != m_field->text())
        m_field->setText(filtered);
}

void QVTradeCardRenameWC::ensureRenameAction()
{
    const QString text = m_field->text();
    // Runs before accept(), while the dialog is still open. With no callback set, confirming just
    // closes.
    if (renameCardCallBack)
        renameCardCallBack(text);
    accept();
}

void QVTradeCardRenameWC::cancelAction()
{
    reject();
}
