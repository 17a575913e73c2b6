/*
 * Builds a frameless themed window whose title strip is a child widget laid over the caller's
 * content. Two free functions create the strip and place it; the class calls them from its
 * constructor and from layoutBar(). The content fills the whole window, the strip's area included,
 * so a new bar, label, content or size ends in layoutBar(), which raises the bar above the content
 * again. The child widgets sit in QPointers and are tested before use, since one may be destroyed
 * elsewhere.
 */
#include "ui/dialogs/QVAlertWindow.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace qv {

// The window must not be null, while closeButton may be. The object names set here are the keys by
// which layoutAlertTitleBar() finds the line and the button, so both functions must change
// together.
QVBaseView* installAlertTitleBar(QVDragWindow* window, QAbstractButton** closeButton)
{
    auto* bar = new QVBaseView(window);
    bar->setObjectName(QStringLiteral("alertTitleBar"));
    // The skins define "kTheme_entrust_tit" as a title's text colour (near black in the white
    // skin): the bar takes the pop-up title bar's fill, as the trade windows do.
    bar->setBackgroundColor(ThemeColor::named(QStringLiteral("kTheme_pop_tit")));
    auto* line = new QVBaseView(bar);
    line->setObjectName(QStringLiteral("alertTitleLine"));
    line->setBackgroundColor(ThemeColor::named(QStringLiteral("kTheme_f_main")));
    auto* close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("alertCloseButton"));
    close->setText(QStringLiteral("\u2715"));
    close->setToolTip(QVLocalizedString("关闭"));
    close->setAutoRaise(true);
    close->setFocusPolicy(Qt::NoFocus);
    // The mark takes the skin's main text colour, and takes it again at every skin change: a
    // window made under one skin and shown under the other would otherwise keep a mark as dark
    // as the dark title bar.
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    const auto paintMark = [close] {
        QPalette p = close->palette();
        const QColor mark = ThemeColor::named(QStringLiteral("kTheme_t_main")).color();
        p.setColor(QPalette::ButtonText, mark);
        p.setColor(QPalette::WindowText, mark);
        close->setPalette(p);
    };
    // The signal reports later skin changes alone, so the first colouring is done by hand.
    paintMark();
    // With the button as context the connection ends when the button is destroyed, and the
    // captured pointer is not used after that.
    QObject::connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, close, paintMark);
    QObject::connect(close, &QToolButton::clicked, window, &QWidget::close);
    window->setTitleBarView(bar);
    if (closeButton)
        *closeButton = close;
    return bar;
}

void layoutAlertTitleBar(QWidget* bar, int width)
{
    if (!bar)
        return;
    bar->setGeometry(0, 0, width, QVAlertWindow::kTitleBarHeight);
    if (auto* line = bar->findChild<QWidget*>(QStringLiteral("alertTitleLine"), Qt::FindDirectChildrenOnly))
        line->setGeometry(0, QVAlertWindow::kTitleBarHeight - 1, width, 1);
    if (auto* close = bar->findChild<QWidget*>(QStringLiteral("alertCloseButton"), Qt::FindDirectChildrenOnly)) {
        // In the 24-high strip an 18-high button at y 3 leaves 3 above and 3 below.
        close->setGeometry(6, 3, 18, 18);
        close->raise();
    }
    bar->raise();
}

} // namespace qv

QVAlertWindow::QVAlertWindow(QWidget* parent)
    : QVDragWindow(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("alertWindow"));
    setAttribute(Qt::WA_DeleteOnClose, false);
    QAbstractButton* close = nullptr;
    m_barView = qv::installAlertTitleBar(this, &close);
    m_closeButton = close;
    resize(400, 300);
    // Qt holds back the resize event of a hidden window until it is shown, so the bar is placed
    // here by hand.
    layoutBar();
}

QVAlertWindow::~QVAlertWindow() = default;

void QVAlertWindow::setBarView(QVBaseView* bar)
{
    if (bar == m_barView)
        return;
    // The close button moves along only if it still sits in the bar being replaced.
    if (m_barView && m_closeButton && m_closeButton->parentWidget() == m_barView)
        m_closeButton->setParent(bar);
    m_barView = bar;
    if (bar) {
        bar->setParent(this);
        bar->show();
    }
    setTitleBarView(bar);
    layoutBar();
}

void QVAlertWindow::setAlertLabel(QLabel* label)
{
    m_alertLabel = label;
    if (label && m_barView) {
        label->setParent(m_barView);
        label->setAlignment(Qt::AlignCenter);
        label->show();
    }
    layoutBar();
}

void QVAlertWindow::setAlertContentView(QWidget* view)
{
    if (m_content && m_content != view)
        m_content->hide();
    m_content = view;
    if (!view)
        return;
    // The size is read before the view joins the window, because resizeEvent() later stretches the
    // content to the window.
    const QSize size = view->size();
    view->setParent(this);
    view->move(0, 0);
    // setParent() hides a widget, so it has to be shown again.
    view->show();
    // Qt's origin is the top-left corner: keeping it keeps the top edge.
    const QPoint topLeft = pos();
    resize(size);
    move(topLeft);
    layoutBar();
}

void QVAlertWindow::resizeEvent(QResizeEvent* event)
{
    QVDragWindow::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(0, 0, width(), height());
    layoutBar();
}

void QVAlertWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_closeButton) {
        close();
        return;
    }
    QVDragWindow::keyPressEvent(event);
}

void QVAlertWindow::layoutBar()
{
    qv::layoutAlertTitleBar(m_barView, width());
    if (m_alertLabel && m_barView) {
        const QSize hint = m_alertLabel->sizeHint();
        // The label takes its text's width plus 8, at most the window's: a hint of 92 in a
        // 400-wide window gives 100 at x 150. Its height stops 1 short of the bar's and leaves the
        // line uncovered.
        const int w = std::min(width(), hint.width() + 8);
        m_alertLabel->setGeometry((width() - w) / 2, 0, w, kTitleBarHeight - 1);
    }
}

void QVAlertWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")).color());
}
