// The indicator menu helpers of KLineCommon (they need widgets, so they live above the models).
#include "models/chart/KLineCommon.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

void KLineCommon::setTechItemForMenu(QMenu* menu, const QList<qint64>& types, const QList<qint64>& selTypes,
                                     const std::function<void(qint64 type)>& triggered)
{
    if (!menu)
        return;
    for (qint64 type : types) {
        QAction* item = menu->addAction(techIdxLocalizedTipsWithType(type));
        item->setData(qlonglong(type));
        item->setCheckable(true);
        item->setChecked(selTypes.contains(type));
        if (triggered)
            QObject::connect(item, &QAction::triggered, menu, [triggered, type] { triggered(type); });
    }
}

void KLineCommon::popCarouselStyleAction(const QWidget* anchor, QMenu* menu)
{
    if (!menu)
        return;
    // Top-left corner of the menu 5 points below the anchor's bottom-left corner.
    const QPoint at = anchor && anchor->window() ? anchor->mapToGlobal(QPoint(0, anchor->height() + 5)) : QPoint(0, 5);
    menu->popup(at);
}
