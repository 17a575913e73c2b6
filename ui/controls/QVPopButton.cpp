#include "ui/controls/QVPopButton.h"

#include "core/theme/QVHexColor.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVSkinImage.h"
#include "core/theme/QVAppFont.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

QVPopButton::QVPopButton(QWidget* parent) : QVBaseView(parent)
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")));
    setFocusPolicy(Qt::StrongFocus);
    m_lblText = new QVLabel(this);
    m_lblText->setLineBreakMode(Qt::ElideRight);
    QFont font = m_lblText->font();
    qv::setFontPixels(font, 12);
    m_lblText->setFont(font);
    m_lblText->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_lblText->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_lblText->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_arrow = new QVMobileImgView(this);
    m_arrow->setImage(qv::skinImage(QStringLiteral("QVStock_fold_down")));
    m_arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    qv::followTheme(this, [this] { m_arrow->setImage(qv::skinImage(QStringLiteral("QVStock_fold_down"))); });
}

void QVPopButton::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // 4 in from the left, 3 down from the top, 20 clear of the arrow, 4 below the bottom.
    m_lblText->setGeometry(4, 3, std::max(0, width() - 24), std::max(0, height() + 1));
    m_arrow->setGeometry(width() - 20, (height() - 20) / 2, 20, 20);
}

void QVPopButton::paintContent(QPainter& painter)
{
    auto& skin = QVSkinThemeManager::shareSkinManager();
    const QString name = m_menuOpen ? QStringLiteral("kTheme_f_high") : QStringLiteral("kTheme_trade_borderColor");
    painter.setPen(QPen(qv::colorWithHexString(skin.colorStringForName(name)), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

void QVPopButton::setSelectedIdx(int index)
{
    if (index < 0 || index >= m_arrMenus.size()) {
        m_lblText->setText(QString());
        m_selectedIdx = kNotFound;
        return;
    }
    m_lblText->setText(m_arrMenus[index]);
    m_selectedIdx = index;
}

int QVPopButton::selectedIdx() const
{
    return m_selectedIdx >= 0 && m_selectedIdx < m_arrMenus.size() ? m_selectedIdx : kNotFound;
}

QString QVPopButton::currentMenuTxt() const
{
    const int index = selectedIdx();
    return index == kNotFound ? QString() : m_arrMenus[index];
}

void QVPopButton::rebuildMenu()
{
    if (!m_popMenu) {
        m_popMenu = new QMenu(this);
        connect(m_popMenu, &QMenu::aboutToHide, this, &QVPopButton::menuClosed);
    }
    m_popMenu->clear();
    for (int i = 0; i < m_arrMenus.size(); ++i) {
        QAction* action = m_popMenu->addAction(m_arrMenus[i]);
        action->setData(i);
        action->setCheckable(true);
        action->setChecked(i == selectedIdx());
        action->setEnabled(!m_unableTags.contains(i));
        connect(action, &QAction::triggered, this, [this, i] { chooseEntry(i); });
    }
}

void QVPopButton::menuButtonAction()
{
    m_menuOpen = true;
    update();
    rebuildMenu();
    m_popMenu->popup(mapToGlobal(QPoint(0, height() + 4)));
}

void QVPopButton::chooseEntry(int index)
{
    setSelectedIdx(index);
    if (m_selectedBlock)
        m_selectedBlock(index);
}

void QVPopButton::menuClosed()
{
    m_menuOpen = false;
    update();
}

void QVPopButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        event->accept();
        menuButtonAction();
        return;
    }
    QVBaseView::mousePressEvent(event);
}

void QVPopButton::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
        event->accept();
        menuButtonAction();
        return;
    }
    QVBaseView::keyPressEvent(event);
}
