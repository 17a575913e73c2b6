/*
 * Builds the menu once with a fixed set of items and refreshes their state each time it is about
 * to open. The owner's hooks are the only source of that state, so a change of period or session
 * needs no call into the menu.
 */
#include "quote/ticks/TickSessionMenu.h"

#include "core/base/QVLocalized.h"

#include <QAction>
#include <QMenu>

#include <memory>
#include <utility>

namespace qv::ticks {

QMenu* makeSessionMenu(QWidget* parent, const QString& regularTitle, SessionMenuHooks hooks)
{
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("bfAftSelMenu"));
    const std::pair<qint64, QString> items[] = {{-3, QVLocalizedString("夜盘逐笔")},
                                                {-1, QVLocalizedString("盘前逐笔")},
                                                {1, regularTitle},
                                                {-2, QVLocalizedString("盘后逐笔")}};
    // The lambdas outlive this function, so they share one copy of the hooks, which lives as long
    // as a connection holds it.
    auto shared = std::make_shared<SessionMenuHooks>(std::move(hooks));
    for (const auto& [tag, title] : items) {
        QAction* a = menu->addAction(title);
        a->setData(tag);
        a->setCheckable(true);
        QObject::connect(a, &QAction::triggered, menu, [shared, tag = tag] {
            if (shared->chosen)
                shared->chosen(tag);
        });
    }
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, shared] {
        const qint64 c = shared->current ? shared->current() : 1;
        const bool overnight = shared->offersOvernight && shared->offersOvernight();
        const bool extended = shared->offersExtended && shared->offersExtended();
        for (QAction* a : menu->actions()) {
            const qint64 tag = a->data().toLongLong();
            // setChecked() does not emit triggered, so this refresh never calls the chosen hook.
            // It also corrects the toggle that a click makes on a checkable action.
            a->setChecked(tag == c);
            // A missing offer hook counts as false and hides its items; the regular item always
            // shows.
            a->setVisible(tag == -3 ? overnight : tag == -1 || tag == -2 ? extended : true);
            a->setEnabled(true);
        }
    });
    return menu;
}

} // namespace qv::ticks
