/*
 * Shows one question at a time in a reusable window and runs the block that belongs to the user's
 * answer. showAlert() stores both blocks and fills in the texts; the confirm button hides the
 * window and runs its block, while the cancel button and any other way of closing go through
 * closeEvent(), which runs the cancel block. Confirming therefore drops the cancel block first, so
 * one question does not get both answers.
 */
#include "watchlist/ui/QVOptionalAlertWc.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "watchlist/ui/QVOptionalStyle.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

QVOptionalAlertWc::QVOptionalAlertWc(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setFixedSize(330, 145);
    setAutoFillBackground(true);
    m_iconView = new QLabel(this);
    m_iconView->setFixedSize(32, 32);
    const QIcon icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_answer2"));
    if (!icon.isNull())
        m_iconView->setPixmap(icon.pixmap(32, 32));
    m_titleLabel = qv::optionalstyle::label(this, QString(), 13);
    m_infoLabel = qv::optionalstyle::label(this, QString(), 12);
    QFont bold = m_infoLabel->font();
    bold.setBold(true);
    m_infoLabel->setFont(bold);
    // The window's size is fixed, so a long text has to wrap inside it rather than widen it.
    m_infoLabel->setWordWrap(true);
    m_confirmBtn = qv::optionalstyle::button(this, QString(), true, true);
    m_cancelBtn = qv::optionalstyle::button(this, QString(), false, true);
    m_confirmBtn->setMinimumWidth(72);
    m_cancelBtn->setMinimumWidth(72);

    auto* texts = new QVBoxLayout;
    texts->addWidget(m_titleLabel);
    texts->addWidget(m_infoLabel, 1);
    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(m_iconView, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cancelBtn);
    buttons->addWidget(m_confirmBtn);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(18, 16, 18, 14);
    root->addLayout(top, 1);
    root->addLayout(buttons);
    qv::optionalstyle::applySkinLook(this);
    // The texts carry the skin's text colour of their own: under the window's style sheet they
    // would otherwise keep the platform's black, unreadable on the dark skin's ground.
    const auto colourTexts = [this] {
        const QColor text = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main"));
        qv::optionalstyle::setTextColor(m_titleLabel, text);
        qv::optionalstyle::setTextColor(m_infoLabel, text);
    };
    colourTexts();
    qv::followTheme(this, colourTexts);

    connect(m_confirmBtn, &QPushButton::clicked, this, [this] {
        // The block is copied because it may call showAlert() again, which replaces m_onConfirm
        // while the old block is still running.
        auto action = m_onConfirm;
        m_onCancel = nullptr;
        // hide() sends no close event, so the cancel path is not entered. Hiding before the action
        // also lets the action open this same window for a next question.
        hide();
        if (action)
            action();
    });
    // close() rather than hide(), since the cancel block is run from closeEvent().
    connect(m_cancelBtn, &QPushButton::clicked, this, [this] { close(); });
}

QVOptionalAlertWc::~QVOptionalAlertWc() = default;

void QVOptionalAlertWc::showAlert(const QString& informative, const QString& confirmTitle, const QString& cancelTitle,
                                  std::function<void()> onConfirm, std::function<void()> onCancel)
{
    m_titleLabel->hide();
    m_infoLabel->setText(informative);
    m_confirmBtn->setText(confirmTitle);
    m_cancelBtn->setText(cancelTitle);
    // An empty cancel title leaves a question with one button; closing the window by other means
    // still runs onCancel if one was given.
    m_cancelBtn->setHidden(cancelTitle.isEmpty());
    // A question that is still open is replaced by the new one, and neither of its blocks is
    // called.
    m_onConfirm = std::move(onConfirm);
    m_onCancel = std::move(onCancel);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    raise();
    activateWindow();
}

void QVOptionalAlertWc::closeEvent(QCloseEvent* event)
{
    // The member is emptied before the block runs, so a further close event cannot run it twice. A
    // moved-from std::function has no specified content, hence the explicit null.
    auto action = std::move(m_onCancel);
    m_onCancel = nullptr;
    QWidget::closeEvent(event);
    // The block runs while the window is still visible: Qt hides it only after this handler
    // returns.
    if (action)
        action();
}
