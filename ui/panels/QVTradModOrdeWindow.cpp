/*
 * Builds a top-level window split into a themed bar and a content area below it. The content
 * widget exists from construction, while the bar and its children are made by setUpTitleBar, which
 * loadWindow calls once, at the latest on the first show. Values set before that are stored and
 * picked up then; later a change of height or close button runs setUpTitleBar again, which reuses
 * the widgets it made. layoutBar divides the space and also runs on resize.
 */
#include "ui/panels/QVTradModOrdeWindow.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QPainter>

#include <algorithm>
#include <cmath>

QVTradModOrdeWindow::QVTradModOrdeWindow(const QRect& frame, double titleBarHeight, QWidget* parent)
    : QWidget(parent, Qt::Window), m_frame(frame), m_height(titleBarHeight)
{
    setObjectName(QStringLiteral("QVTradModOrdeWindow"));
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    // The label's palette and the button's style sheet hold resolved colours, so both are written
    // again at a theme change. Until the bar is built both pointers are null and the callback
    // changes nothing.
    qv::followTheme(this, [this] {
        if (m_label) {
            QPalette p = m_label->palette();
            p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_entrust_tit")));
            m_label->setPalette(p);
        }
        styleCloseButton();
    });
}

void QVTradModOrdeWindow::styleCloseButton()
{
    // In the title's colour, so that it reads on the bar of either skin.
    if (m_closeBtn)
        m_closeBtn->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent; font-size: 16px; }")
                                      .arg(qv::skinColor(QStringLiteral("kTheme_entrust_tit")).name()));
}

QVTradModOrdeWindow::~QVTradModOrdeWindow() = default;

void QVTradModOrdeWindow::setTitleName(const QString& title)
{
    m_titleName = title;
    if (m_label)
        m_label->setText(title);
}

void QVTradModOrdeWindow::setCloseButtonShown(bool on)
{
    m_closeShown = on;
    if (m_loaded)
        setUpTitleBar();
}

void QVTradModOrdeWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape counts without modifiers; Shift+Escape, for example, goes on to QWidget.
    if (m_closeShown && event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void QVTradModOrdeWindow::setTitleBarHeight(double height)
{
    m_height = height;
    if (m_loaded)
        setUpTitleBar();
}

QRect QVTradModOrdeWindow::titleBarRect() const
{
    // Rounds to whole pixels, so a height of 29.5 gives a bar of 30.
    return QRect(0, 0, width(), int(std::lround(m_height)));
}

void QVTradModOrdeWindow::loadWindow()
{
    // showEvent comes here at each show; without this check a later show would put the window back
    // to its creation frame.
    if (m_loaded)
        return;
    m_loaded = true;
    // A frame without a positive width and height leaves the geometry as it is.
    if (m_frame.isValid())
        setGeometry(m_frame);
    setUpTitleBar();
}

void QVTradModOrdeWindow::resetTitBarViewFrame()
{
    if (m_loaded)
        setUpTitleBar();
}

void QVTradModOrdeWindow::setUpTitleBar()
{
    // Only the window manager's close, minimise and zoom buttons: no other title-bar button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Runs the first time only; later calls just refresh what follows.
    if (!m_barView) {
        m_barView = new QVBaseView(this);
        m_barView->setObjectName(QStringLiteral("barView"));
        m_label = new QLabel(m_barView);
        m_label->setObjectName(QStringLiteral("titLabel"));
        m_label->setAlignment(Qt::AlignCenter);
        QFont f = m_label->font();
        qv::setFontPixels(f, 12);
        m_label->setFont(f);
        m_line = new QVBaseView(m_barView);
        m_line->setObjectName(QStringLiteral("barLine"));
    }
    // The skins define "kTheme_entrust_tit" as the colour of a title's text (the order ticket's
    // title takes it), so the bar takes the pop-up title bar's fill under it.
    m_barView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_pop_tit")));
    m_line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, qv::skinColor(QStringLiteral("kTheme_entrust_tit")));
    m_label->setPalette(p);
    m_label->setText(m_titleName);
    // Made at first need. Switching the button off later hides it and keeps the object.
    if (m_closeShown && !m_closeBtn) {
        m_closeBtn = new QToolButton(m_barView);
        m_closeBtn->setObjectName(QStringLiteral("closeBtn"));
        m_closeBtn->setAutoRaise(true);
        m_closeBtn->setFocusPolicy(Qt::NoFocus);
        m_closeBtn->setText(QString(QChar(0x00D7)));
        m_closeBtn->setToolTip(QVLocalizedString("关闭"));
        connect(m_closeBtn, &QToolButton::clicked, this, [this] { close(); });
    }
    if (m_closeBtn) {
        m_closeBtn->setVisible(m_closeShown);
        styleCloseButton();
    }
    // Qt does not show a child added while its parent is already being shown, so the bar needs its
    // own show().
    m_barView->show();
    m_barView->raise();
    layoutBar();
}

void QVTradModOrdeWindow::layoutBar()
{
    const QRect bar = titleBarRect();
    // In a window 400 by 300 with a bar of 30, the content gets y 30 and height 270. A window
    // lower than the bar gives height 0, not a negative one.
    m_contentView->setGeometry(0, bar.height(), width(), std::max(0, height() - bar.height()));
    // A resize can arrive before the bar is built; the content has been placed by then.
    if (!m_barView)
        return;
    m_barView->setGeometry(bar);
    m_label->setGeometry(0, 0, bar.width(), bar.height());
    m_line->setGeometry(0, bar.height() - 1, bar.width(), 1);
    // A square at the right end, one pixel lower than the bar so that the separator stays visible:
    // a bar 200 by 30 gives x 170 and a size of 30 by 29.
    if (m_closeBtn)
        m_closeBtn->setGeometry(bar.width() - bar.height(), 0, bar.height(), bar.height() - 1);
}

void QVTradModOrdeWindow::showEvent(QShowEvent* event)
{
    loadWindow();
    QWidget::showEvent(event);
}

void QVTradModOrdeWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutBar();
}

void QVTradModOrdeWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
