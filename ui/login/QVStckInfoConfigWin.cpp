#include "ui/login/QVStckInfoConfigWin.h"

#include "core/base/QVLocalized.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

QVStckInfoConfigWin::QVStckInfoConfigWin(const QRect& frame, bool customTitle, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_frame(frame), m_customTitleFlag(customTitle)
{
    m_titleBar = new QWidget(this);
    m_content = new QWidget(this);
    qv::followTheme(this);
}

void QVStckInfoConfigWin::showEvent(QShowEvent* event)
{
    if (!m_loaded) {
        m_loaded = true;
        setGeometry(m_frame);
        if (m_customTitleFlag)
            customTitleActon();
    }
    QWidget::showEvent(event);
}

void QVStckInfoConfigWin::customTitleActon()
{
    if (m_customTitle)
        return;
    m_customTitle = setupTextFieldWithStringName(QVLocalizedString("自定义常用数量"), m_titleBar->rect(), 12, m_titleBar);
    m_customTitle->setAlignment(Qt::AlignCenter);
    QPalette p = m_customTitle->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    m_customTitle->setPalette(p);
    m_customTitle->show();
}

QLabel* QVStckInfoConfigWin::setupTextFieldWithStringName(const QString& text, const QRect& frame, int fontSize, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    qv::setFontPixels(f, fontSize);
    l->setFont(f);
    l->setGeometry(frame);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

void QVStckInfoConfigWin::setContent(QWidget* content)
{
    if (!content)
        return;
    content->setParent(m_content);
    content->setGeometry(m_content->rect());
    content->show();
}

void QVStckInfoConfigWin::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int bar = m_customTitleFlag ? kTitleBarHeight : 0;
    m_titleBar->setGeometry(0, 0, width(), bar);
    if (m_customTitle)
        m_customTitle->setGeometry(m_titleBar->rect());
    m_content->setGeometry(0, bar, width(), height() - bar);
    for (QWidget* child : m_content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setGeometry(m_content->rect());
}

void QVStckInfoConfigWin::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_pop_bg")));
    if (m_customTitleFlag)
        p.fillRect(m_titleBar->geometry(), QColor(0xF0, 0xF0, 0xF0));
}

void QVStckInfoConfigWin::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
