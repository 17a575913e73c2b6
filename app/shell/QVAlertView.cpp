/*
 * Builds two small fixed-size notice views with themed text and a background they paint
 * themselves. Buttons and keys lead to the same end, closing the window that holds the view; in
 * the two-button view the confirm path first runs the handler set by the caller. Keys that a view
 * does not use go on to QWidget.
 */
#include "app/shell/QVAlertView.h"

#include "core/base/QVLocalized.h"
#include "ui/common/ThemeLookup.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The view may sit inside a host window or be a window itself. Closing only an embedded view would
// leave its empty host open, so the top-level window is closed; window() returns the widget itself
// when there is no host, and then the view is closed directly.
void closeWindowOf(QWidget* w)
{
    if (QWidget* top = w->window(); top && top != w)
        top->close();
    else
        w->close();
}

// Size 15 with bold gives "color: #rrggbb; font-size: 15px; font-weight: bold;". The leading space
// in the bold part separates it from the size rule.
QString labelStyle(const char* colorName, int px, bool bold = false)
{
    return QStringLiteral("color: %1; font-size: %2px;%3")
        .arg(qv::themeColor(QString::fromLatin1(colorName)).name())
        .arg(px)
        .arg(bold ? QStringLiteral(" font-weight: bold;") : QString());
}

void paintBackground(QWidget* w)
{
    QPainter p(w);
    p.fillRect(w->rect(), qv::themeColor(QStringLiteral("kTheme_pop_bg")));
}
} // namespace

QVAlertView::QVAlertView(QWidget* parent) : QWidget(parent)
{
    setFixedSize(400, 171);
    // Without a focus policy the view could not take focus by click or Tab, and keyPressEvent
    // depends on key events reaching it.
    setFocusPolicy(Qt::StrongFocus);
    m_title = new QLabel(QVLocalizedString("港股实时行情"), this);
    m_title->setStyleSheet(labelStyle("kTheme_t_main", 15, true));
    m_message = new QLabel(
        QVLocalizedString("您当前使用的是港股基本市场报价（BMP行情），是否切换至港股实时行情？"), this);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(labelStyle("kTheme_t_main", 13));
    m_cancelButton = new QPushButton(QVLocalizedString("暂不切换"), this);
    m_okButton = new QPushButton(QVLocalizedString("立即切换"), this);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QVAlertView::confirm);
    connect(m_cancelButton, &QPushButton::clicked, this, &QVAlertView::cancel);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelButton);
    buttons->addWidget(m_okButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 18);
    layout->addWidget(m_title);
    layout->addSpacing(8);
    // The stretch of 1 gives the message the spare height and keeps the buttons at the bottom.
    layout->addWidget(m_message, 1);
    layout->addLayout(buttons);
}

void QVAlertView::confirm()
{
    // The handler is optional; without one, confirming just closes the window.
    if (m_ok)
        m_ok();
    closeWindowOf(this);
}

// Runs no handler, so the caller is not told about a refusal.
void QVAlertView::cancel()
{
    closeWindowOf(this);
}

void QVAlertView::paintEvent(QPaintEvent*)
{
    paintBackground(this);
}

void QVAlertView::keyPressEvent(QKeyEvent* event)
{
    // Qt reports the main Return key and the keypad's Enter as different keys, so both are tested.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        confirm();
    else if (event->key() == Qt::Key_Escape)
        cancel();
    else
        QWidget::keyPressEvent(event);
}

QVSureAlertVC::QVSureAlertVC(QWidget* parent) : QWidget(parent)
{
    setFixedSize(410, 188);
    setFocusPolicy(Qt::StrongFocus);
    m_tips = new QLabel(this);
    m_tips->setWordWrap(true);
    // QLabel would otherwise guess the format and render markup in the caller's text; as plain
    // text, "<b>" appears as typed.
    m_tips->setTextFormat(Qt::PlainText);
    m_tips->setStyleSheet(labelStyle("kTheme_t_main", 13));
    m_sure = new QPushButton(QVLocalizedString("确定"), this);
    m_sure->setDefault(true);
    connect(m_sure, &QPushButton::clicked, this, [this] { closeWindowOf(this); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_sure);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 18);
    layout->addWidget(m_tips, 1);
    layout->addLayout(buttons);
}

void QVSureAlertVC::setTips(const QString& tips)
{
    m_tips->setText(tips);
}

QString QVSureAlertVC::tips() const
{
    return m_tips->text();
}

void QVSureAlertVC::paintEvent(QPaintEvent*)
{
    paintBackground(this);
}

void QVSureAlertVC::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape)
        closeWindowOf(this);
    else
        QWidget::keyPressEvent(event);
}
