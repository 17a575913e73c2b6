#include "ui/windows/ModuleHeaderView.h"

#include <QResizeEvent>

ModuleHeaderView::ModuleHeaderView(QWidget* parent) : QVBaseView(parent)
{
    addLine();
}

ModuleHeaderView::~ModuleHeaderView() = default;

void ModuleHeaderView::addLine()
{
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_tit")));
    m_topLine = new QVBaseView(this);
    m_topLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
    m_bottomLine = new QVBaseView(this);
    m_bottomLine->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_f_main")));
}

void ModuleHeaderView::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    m_topLine->setGeometry(0, 0, width(), 1);
    m_bottomLine->setGeometry(0, height() - 1, width(), 1);
}
