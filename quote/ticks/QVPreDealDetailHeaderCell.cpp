#include "quote/ticks/QVPreDealDetailHeaderCell.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "quote/model/PreDealDetailLayout.h"
#include "ui/grid/QVGridTextPainter.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QPainter>

void QVPreDealDetailHeaderCell::drawWithFrame(QPainter& painter, const QRectF& frame, QWidget* view)
{
    QVTableGridHeaderCell::drawWithFrame(painter, frame, view);
    QFont f = QApplication::font();
    qv::setFontPixels(f, 12); // as the tick cells below: the layout is fixed for this size
    auto& text = qv::GridTextPainter::shared();
    const QString quantity = QVLocalizedString("数量");
    const qv::ticks::DetailHeaderLayout l = qv::ticks::detailHeaderLayout(frame, text.size(quantity, f).width());
    painter.setPen(QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main")));
    text.draw(painter, l.time, QVLocalizedString("时间"), f, Qt::AlignLeft);
    text.draw(painter, l.price, QVLocalizedString("价格"), f, Qt::AlignLeft);
    text.draw(painter, l.quantity, quantity, f, Qt::AlignLeft);
}
