/*
 * Shows the to-do tasks as a list, or a tip when there are none, and opens a task's link on a
 * click. reloadData() keeps m_tasks and the list rows in step, one row per task in the same order,
 * and jumpWebEWin() relies on that to get from the clicked row to its link. The chosen row is
 * remembered so that a reload can mark it again, and closing stores the current time in the
 * preferences.
 */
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

// The window flag makes this a window of its own even with a parent, which still owns it.
QVTodoWC::QVTodoWC(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("QVTodoWC"));
    setWindowTitle(QVLocalizedString("待办任务"));
    setMinimumSize(420, 480);
    resize(420, 480);
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    setStyleSheet(QStringLiteral("QVTodoWC{background:%1;}")
                      .arg(skin.colorForName(QStringLiteral("kTheme_kmain_bg2")).name()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("todoTableView"));
    m_list->setWordWrap(true);
    m_list->setStyleSheet(QStringLiteral("QListWidget{border:none;background:transparent;color:%1;font-size:13px;}"
                                         "QListWidget::item{min-height:35px;max-height:100px;}")
                              .arg(skin.colorForName(QStringLiteral("kTheme_t_main")).name()));
    column->addWidget(m_list);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Remembered before the link is opened, and also for a task without a link.
        m_chosen = m_list->row(item);
        jumpWebEWin(m_chosen);
    });
    m_empty = new QLabel(QVLocalizedString("暂无待办任务"), this);
    m_empty->setObjectName(QStringLiteral("tipsTitle"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setStyleSheet(QStringLiteral("color:%1;font-size:13px;")
                               .arg(skin.colorForName(QStringLiteral("kTheme_t_left")).name()));
    column->addWidget(m_empty);
    // An empty load settles which of the list and the tip is visible before any tasks arrive.
    reloadData({});
}

void QVTodoWC::openTodoWin()
{
    show();
    // Centres the window on every call, even if the user had moved it. On an available area of
    // 1920 by 1040 from the origin, the centre 959, 519 less 209, 239 puts the 420 by 480 window
    // at 750, 280.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    raise();
    activateWindow();
}

void QVTodoWC::reloadData(const QVariantList& tasks)
{
    // Has to run before m_tasks is replaced. A shorter list forgets the choice; an equal or longer
    // one keeps the row number, whichever task now stands there.
    if (tasks.size() < m_tasks.size())
        m_chosen = -1;
    m_tasks = tasks;
    m_list->clear();
    for (const QVariant& task : tasks) {
        const QVariantMap m = task.toMap();
        const QString title = m.value(QStringLiteral("title")).toString();
        const QString content = m.value(QStringLiteral("content")).toString();
        auto* item = new QListWidgetItem(content.isEmpty() ? title : title + u'\n' + content, m_list);
        // The visible text may also hold the content, so the bare title is kept apart for
        // shownTitles().
        item->setData(Qt::UserRole, title);
    }
    // Setting the current row does not emit itemClicked, so a reload marks the row without opening
    // its link.
    if (m_chosen >= 0 && m_chosen < m_list->count())
        m_list->setCurrentRow(m_chosen);
    m_list->setVisible(m_list->count() > 0);
    m_empty->setVisible(m_list->count() == 0);
}

QStringList QVTodoWC::shownTitles() const
{
    QStringList titles;
    for (int i = 0; i < m_list->count(); ++i)
        titles << m_list->item(i)->data(Qt::UserRole).toString();
    return titles;
}

bool QVTodoWC::showsEmptyTip() const
{
    return m_list->count() == 0;
}

void QVTodoWC::jumpWebEWin(int row)
{
    // Guards direct callers too, since the row need not come from a click.
    if (row < 0 || row >= m_tasks.size())
        return;
    const QString link = m_tasks.at(row).toMap().value(QStringLiteral("link")).toString();
    // A task without a link, or a window without an openLink callback, makes the click do nothing
    // more.
    if (link.isEmpty() || !openLink)
        return;
    openLink(link);
}

void QVTodoWC::closeEvent(QCloseEvent* event)
{
    // Written on each close event, before the base class handles it; merely hiding the window does
    // not pass through here.
    QVPreferenceManager::setPreferenceValue(CommonTools::GetCurrentTimeNode(), kDealTodoTimeKey);
    QWidget::closeEvent(event);
}
