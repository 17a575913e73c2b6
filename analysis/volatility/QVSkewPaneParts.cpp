/*
 * Builds and places the controls of a skew pane without keeping any state; the calling pane owns
 * the widgets and holds the chosen kind and axis. The tags 0 and 1 put on the menu items are the
 * values that come back through the callback and that checkSkewCoordMenu compares. The menu is
 * therefore ticked from the pane's axis before it is popped up.
 */
#include "analysis/volatility/QVSkewPaneParts.h"

#include "analysis/volatility/QVOptAnaFoldButton.h"
#include "analysis/volatility/QVVolatiSkeChartView.h"
#include "core/base/QVLocalized.h"
#include "market/home/QVMarketTabView.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/pickers/QVIndicatorPickView.h"

#include <QMenu>

#include <algorithm>

namespace qv {

QVMarketTabView* makeSkewTypeTabView(QWidget* parent, QVMarketTabViewDelegate* delegate)
{
    auto* tabs = new QVMarketTabView({0, 1, 2},
                                     {{0, QVLocalizedString("综合(价外)")},
                                      {1, QVLocalizedString("认购")},
                                      {2, QVLocalizedString("认沽")}},
                                     parent);
    tabs->setObjectName(QStringLiteral("tabView"));
    tabs->setDelegate(delegate);
    tabs->setBackgroundColor(ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    tabs->setScrollViewBgColor(ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    return tabs;
}

QMenu* makeSkewCoordMenu(QWidget* owner, std::function<void(unsigned tag)> picked)
{
    auto* menu = new QMenu(owner);
    const QStringList titles{QVLocalizedString("行权价"), QStringLiteral("Delta")};
    for (int tag = 0; tag < 2; ++tag) {
        QAction* item = menu->addAction(titles[tag]);
        item->setCheckable(true);
        item->setData(tag);
        // The owner is both the menu's parent and the connection's context, so no callback arrives
        // after the pane is gone. Each item keeps its own copy of `picked`.
        QObject::connect(item, &QAction::triggered, owner, [picked, tag] { picked(unsigned(tag)); });
    }
    return menu;
}

// A checkable item toggles itself when clicked, so the ticks are set again from the pane's value.
// setChecked does not emit triggered, so `picked` is not called.
void checkSkewCoordMenu(QMenu* menu, unsigned coordType)
{
    for (QAction* item : menu->actions())
        item->setChecked(item->data().toUInt() == coordType);
}

void popUpSkewCoordMenu(QMenu* menu, QVOptAnaFoldButton* button)
{
    menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void layoutSkewPane(QWidget* pane, int titleBarHeight, int legendHeight, QVOptAnaFoldButton* dateButton,
                    QVMarketTabView* tabs, QVIndicatorPickView* legend, QVVolatiSkeChartView* chart,
                    QVOptAnaFoldButton* coordButton)
{
    const int w = pane->width(), h = pane->height(), bar = titleBarHeight;
    const int bw = dateButton->fittingWidth();
    dateButton->setGeometry(w - bw, 0, bw, bar);
    // In a pane 600 wide the tabs run from 150 to 450. They stop one point short of the bar's
    // height, leaving its bottom row uncovered.
    tabs->setGeometry((w - 300) / 2, 0, 300, bar - 1);
    legend->setGeometry(50, bar, std::max(0, w - 250), legendHeight);
    chart->setGeometry(0, bar + legendHeight, w, std::max(0, h - bar - legendHeight));
    coordButton->fitWithin(50);
    coordButton->setGeometry(4, h - 24, 50, 24);
    // The button lies within the chart's rectangle, so it has to be above the chart to be seen and
    // clicked.
    coordButton->raise();
}

} // namespace qv
