#include "app/mainwindow/QVTodoWC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QCloseEvent>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QVBoxLayout>

QVTodoWC::QVTodoWC(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("QVTodoWC"));
    setWindowTitle(QVLocalizedString("待办事项"));
    resize(420, 320);
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    setStyleSheet(QStringLiteral("QVTodoWC{background:%1;}")
                      .arg(skin.colorForName(QStringLiteral("kTheme_kmain_bg2")).name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    m_list = new QListWidget(this);
    m_list->setStyleSheet(QStringLiteral("QListWidget{border:none;background:transparent;color:%1;font-size:13px;}"
                                         "QListWidget::item{height:36px;}")
                              .arg(skin.colorForName(QStringLiteral("kTheme_t_main")).name()));
    column->addWidget(m_list);
    m_empty = new QLabel(QVLocalizedString("暂无待办事项"), this);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color:%1;font-size:13px;")
                               .arg(skin.colorForName(QStringLiteral("kTheme_t_left")).name()));
    column->addWidget(m_empty);
    reloadData({});
}

void QVTodoWC::openTodoWin()
{
    show();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
}

void QVTodoWC::reloadData(const QVariantList& tasks)
{
    m_list->clear();
    for (const QVariant& task : tasks) {
        const QVariantMap m = task.toMap();
        QString title = m.value(QStringLiteral("title")).toString();
        if (title.isEmpty())
            title = m.value(QStringLiteral("content")).toString();
        if (!title.isEmpty())
            m_list->addItem(title);
    }
    m_list->setVisible(m_list->count() > 0);
    m_empty->setVisible(m_list->count() == 0);
}

QStringList QVTodoWC::shownTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_list->count(); ++i)
        titles << m_list->item(i)->text();
    return titles;
}

bool QVTodoWC::showsEmptyTip() const
{
    return m_list->count() == 0;
}

void QVTodoWC::closeEvent(QCloseEvent* event)
{
    QVPreferenceManager::setPreferenceValue(CommonTools::GetCurrentTimeNode(), kDealTodoTimeKey);
    QWidget::closeEvent(event);
}
