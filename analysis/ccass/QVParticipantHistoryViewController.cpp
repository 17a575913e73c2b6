/*
 * Builds a pane that joins a history model to a legend and a line chart, under a title bar that
 * folds the pane and picks the ranking. The model's reload handler pushes its lines to both views;
 * a selection in the legend goes on to the chart, and the values under the chart's pointer go back
 * to the legend. All three work on the same line objects, so hover values written there have to be
 * restored when the pointer leaves. Legend, chart and menu are made on first use by their getters,
 * and the set-up runs once, from the host's call or the first showing.
 */
#include "analysis/ccass/QVParticipantHistoryViewController.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"

#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>
#include <QToolButton>

namespace {
// A view with a 1-point border in a skin colour.
class HistoryBorderedView : public QVBaseView {
public:
    HistoryBorderedView(const char* borderName, QWidget* parent)
        : QVBaseView(parent), m_border(QString::fromLatin1(borderName))
    {
    }

protected:
    void paintContent(QPainter& painter) override
    {
        // The name is turned into a colour at each paint, so a repaint after a skin switch picks
        // up the new border colour.
        painter.setPen(QPen(qv::skinColor(m_border), 1));
        painter.setBrush(Qt::NoBrush);
        // A pen 1 wide is centred on its path. In a view 100 wide the sides lie at 0.5 and 99.5,
        // so the strokes cover 0 to 1 and 99 to 100 and nothing is cut off.
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }

private:
    QString m_border;
};

QString historySkinImage(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().imageStringForName(QString::fromLatin1(name));
}
} // namespace

QVParticipantHistoryViewController::QVParticipantHistoryViewController(QWidget* parent)
    : QVBaseView(parent), m_model(new QVParticipantHistoryModel(this))
{
    setObjectName(QStringLiteral("QVParticipantHistoryViewController"));
    m_contentView = new HistoryBorderedView("kTheme_f_main", this);
    m_topBgView = new HistoryBorderedView("kTheme_f_main", this);
    m_showOrHiddenBgView = new QVBaseView(m_topBgView);
    m_topTitleLabel = new QVLabel(m_topBgView);
    m_menuBtn = new QToolButton(m_topBgView);
    m_menuBtn->setObjectName(QStringLiteral("participantHistoryTypeButton"));
    m_menuBtn->setAutoRaise(true);
    m_menuBtn->setFocusPolicy(Qt::NoFocus);
    m_menuBtn->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Mirrors the button's own layout, which puts the arrow icon to the right of the text.
    m_menuBtn->setLayoutDirection(Qt::RightToLeft);
    connect(m_menuBtn, &QToolButton::clicked, this, [this] { menuBtnClick(); });
    m_model->setReloadHandler([this] { modelReloaded(); });
}

QVParticipantHistoryViewController::~QVParticipantHistoryViewController()
{
    // The legend and the chart point at the model's lines: they go first.
    delete m_stockIndicatorView.data();
    // The getters make these views on demand, so either pointer may be null here; deleting null
    // does nothing.
    delete m_lineChartView.data();
}

// The frame and the legend are made together, so m_legendFrame is set whenever this has run once.
// A model reload before viewDidLoad also ends up here and makes them early.
QVStockIndicatorView* QVParticipantHistoryViewController::stockIndicatorView()
{
    if (!m_stockIndicatorView) {
        m_legendFrame = new HistoryBorderedView("kTheme_kmain_bg2", m_contentView);
        m_stockIndicatorView = new QVStockIndicatorView(m_legendFrame);
        m_stockIndicatorView->setDelegate(this);
    }
    return m_stockIndicatorView;
}

QVParticipantQueryHistoryLineChartView* QVParticipantHistoryViewController::lineChartView()
{
    if (!m_lineChartView) {
        m_lineChartView = new QVParticipantQueryHistoryLineChartView(m_contentView);
        m_lineChartView->setDelegate(this);
    }
    return m_lineChartView;
}

// A title's position in the list is also the type index given to the model, so the order of
// typeTitles is binding. Entry 0 starts checked, matching the first title that viewDidLoad puts on
// the button.
QMenu* QVParticipantHistoryViewController::typeMenu()
{
    if (!m_typeMenu) {
        m_typeMenu = new QMenu(this);
        m_typeMenu->setObjectName(QStringLiteral("participantHistoryTypeMenu"));
        const QStringList titles = QVParticipantHistoryModel::typeTitles();
        for (int i = 0; i < titles.size(); ++i) {
            QAction* a = m_typeMenu->addAction(titles.at(i));
            a->setCheckable(true);
            a->setChecked(i == 0);
            a->setData(i);
            connect(a, &QAction::triggered, this, [this, i] { typeMenuItemClick(i); });
        }
    }
    return m_typeMenu;
}

void QVParticipantHistoryViewController::viewDidLoad()
{
    if (m_loaded)
        return;
    // Set before the rest, so that a host's own call followed by the first showEvent builds the
    // button and sends the first request only once.
    m_loaded = true;
    m_expendBtn = new QVTipsButton(QRect(), historySkinImage("QVStock_bottomShrink"), QVLocalizedString("收起历史走势图"),
                                   QSizeF(90, 18), m_showOrHiddenBgView);
    m_expendBtn->setNeedHover(true);
    // The block holds a guarded pointer rather than the bare pane, so a click after the pane is
    // gone does nothing.
    QPointer<QVParticipantHistoryViewController> self(this);
    m_expendBtn->setClickBlock([self](QVTipsButton*) {
        if (self)
            self->expendBtnClick();
    });
    m_topTitleLabel->setText(QVLocalizedString("历史走势图"));
    m_menuBtn->setText(QVParticipantHistoryModel::typeTitles().first());
    m_menuBtn->setIcon(QIcon(historySkinImage("QVStock_fold_down")));
    // Made while the pane may already be on screen: shown explicitly.
    m_expendBtn->show();
    // Has to come before the next line, because this getter is what creates m_legendFrame.
    stockIndicatorView()->show();
    m_legendFrame->show();
    lineChartView()->show();

    // Colours by skin name: the pane follows a skin switch.
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_contentView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_topBgView->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    m_topTitleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    // A palette keeps a fixed colour, unlike the named theme colours above, so the button's text
    // colour is looked up and set again at a skin switch.
    auto recolour = [this] {
        QPalette p = m_menuBtn->palette();
        p.setColor(QPalette::ButtonText, qv::skinColor(QStringLiteral("kTheme_t_main")));
        m_menuBtn->setPalette(p);
    };
    recolour();
    qv::followTheme(m_menuBtn, recolour);

    const std::optional<bool> stored = QVParticipantHistoryModel::expandStatus();
    // The host hears the stored state before the pane applies it. A handler set after this point
    // misses it and is told only of later clicks.
    if (stored) {
        if (m_expandBtnClickBlock)
            m_expandBtnClickBlock(*stored);
        updateExpandBtnInfoWithStatus(*stored);
        updateLayoutWithExpendStatus(*stored);
    } else {
        // First use: stored as expanded; the host is not told and the pane keeps its look.
        QVParticipantHistoryModel::setExpandStatus(true);
    }
    // Needed even when no state was stored: the fold button, legend and chart may have been made
    // only now, and earlier layouts skipped whatever did not exist yet.
    layoutPane();
    m_model->requestChartInfo();
}

void QVParticipantHistoryViewController::showEvent(QShowEvent* event)
{
    QVBaseView::showEvent(event);
    viewDidLoad();
}

void QVParticipantHistoryViewController::setParticipantDate(const QVParticipantModel& participant, const QDate& date)
{
    // The model drops its lines and tells modelReloaded, which empties legend and chart.
    m_model->setParticipantDate(participant, date);
}

void QVParticipantHistoryViewController::modelReloaded()
{
    const QList<QVHistoryStockItemModel*> lines = m_model->lineRefs();
    stockIndicatorView()->setInfoModels(lines);
    // The type goes first: setDrawType alone neither marks the plot as outdated nor repaints, and
    // the reload that follows rebuilds the scale.
    lineChartView()->setDrawType(m_model->currentTypeIndex());
    lineChartView()->reloadDataWithModelArr(lines, m_model->dateArr());
}

// Picture and text name what the next click will do, so the expanded pane shows the collapse
// button. Before viewDidLoad there is no button and the call does nothing.
void QVParticipantHistoryViewController::updateExpandBtnInfoWithStatus(bool expanded)
{
    if (!m_expendBtn)
        return;
    m_expendBtn->setImageName(historySkinImage(expanded ? "QVStock_bottomShrink" : "QVStock_bottomExpand"));
    m_expendBtn->setText(expanded ? QVLocalizedString("收起历史走势图") : QVLocalizedString("展开历史走势图"));
}

// Changes only the inner layout; the pane's own height is left to the host's handler.
void QVParticipantHistoryViewController::updateLayoutWithExpendStatus(bool expanded)
{
    m_collapsed = !expanded;
    layoutPane();
}

void QVParticipantHistoryViewController::expendBtnClick()
{
    // Toggles the stored state, not m_collapsed. With true stored, a click stores and applies
    // false; with nothing stored, value_or(false) makes the click expand.
    const bool expanded = !QVParticipantHistoryModel::expandStatus().value_or(false);
    QVParticipantHistoryModel::setExpandStatus(expanded);
    updateExpandBtnInfoWithStatus(expanded);
    updateLayoutWithExpendStatus(expanded);
    if (m_expandBtnClickBlock)
        m_expandBtnClickBlock(expanded);
}

QPoint QVParticipantHistoryViewController::menuPopupPoint(int menuWidth) const
{
    const QRect b = m_menuBtn->geometry();
    // With the button at left 300 and 90 wide, a menu 150 wide starts at 300 - 60 = 240 and ends
    // at 390, like the button. QRect::bottom() is the last row inside the button, so + 1 puts the
    // menu directly beneath it.
    return QPoint(b.left() - (menuWidth - b.width()), b.bottom() + 1);
}

void QVParticipantHistoryViewController::menuBtnClick()
{
    QMenu* menu = typeMenu();
    // The size hint is used because a menu that has not been shown has no settled width. The point
    // is in the title bar's coordinates, so the title bar must also do the mapping to the screen.
    const QPoint at = menuPopupPoint(menu->sizeHint().width());
    menu->popup(m_topBgView->mapToGlobal(at));
}

void QVParticipantHistoryViewController::typeMenuItemClick(int index)
{
    const QList<QAction*> actions = typeMenu()->actions();
    if (index < 0 || index >= actions.size())
        return;
    m_menuBtn->setText(actions.at(index)->text());
    // The actions are in no exclusive group, so the single check mark is kept by hand. This also
    // puts the mark back when the checked entry is clicked again, which Qt has just switched off.
    for (int i = 0; i < actions.size(); ++i)
        actions.at(i)->setChecked(i == index);
    m_model->setCurrentTypeIndex(index);
}

void QVParticipantHistoryViewController::stockIndicatorViewSelectStatusChanged(
    QVStockIndicatorView*, const QList<QVHistoryStockItemModel*>& selected)
{
    // The chart gets fewer lines but the full date list, and the reload rebuilds its scale for the
    // lines selected.
    lineChartView()->reloadDataWithModelArr(selected, m_model->dateArr());
}

void QVParticipantHistoryViewController::lineChartViewUpdateHoldingPercentWithInfoModels(
    const QList<QVHistoryStockItemModel*>& lines)
{
    stockIndicatorView()->updatePercentsWithModels(lines);
}

void QVParticipantHistoryViewController::lineChartViewRecoverHoldingPercent()
{
    // The model must restore the values first: hovering has overwritten them in the shared lines,
    // and the legend is then filled from those same lines.
    m_model->recoverHoldingPercent();
    stockIndicatorView()->setInfoModels(m_model->lineRefs());
}

void QVParticipantHistoryViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    layoutPane();
}

void QVParticipantHistoryViewController::layoutPane()
{
    const int w = width();
    const int h = kTitleBarHeight;
    m_topBgView->setGeometry(0, 0, w, h);
    // The content view covers the whole pane, including the strip behind the title bar, so the bar
    // is raised over it and the content below starts at h or lower.
    m_contentView->setGeometry(0, 0, w, height());
    m_topBgView->raise();
    m_topTitleLabel->setGeometry(12, 0, std::max(0, w / 2), h);
    m_showOrHiddenBgView->setGeometry(w - kButtonSize - 8, (h - kButtonSize) / 2, kButtonSize, kButtonSize);
    if (m_expendBtn)
        m_expendBtn->setGeometry(0, 0, kButtonSize, kButtonSize);
    const int menuWidth = std::max(90, m_menuBtn->sizeHint().width());
    // In a pane 600 wide the fold button starts at 600 - 20 - 8 = 572. A menu button 90 wide
    // starts at 474 and ends at 564, 8 short of it.
    m_menuBtn->setGeometry(w - kButtonSize - 8 - 8 - menuWidth, (h - 24) / 2, menuWidth, 24);
    // Resizes before the set-up place only the title bar.
    if (!m_legendFrame || !m_lineChartView)
        return;
    // Expanded, the legend takes 45 to 97 and the chart the rest, 303 in a pane 400 high.
    // Collapsed, the legend has no height and the chart starts at 36, which leaves it 0 in a pane
    // 36 high.
    const int legendTop = m_collapsed ? h : h + kLegendTop;
    const int legendHeight = m_collapsed ? 0 : kLegendHeight;
    const int legendWidth = std::max(0, w - 2 * kLegendInset);
    m_legendFrame->setGeometry(kLegendInset, legendTop, legendWidth, legendHeight);
    m_stockIndicatorView->setGeometry(0, 0, legendWidth, legendHeight);
    const int chartTop = legendTop + legendHeight;
    m_lineChartView->setGeometry(kLegendInset, chartTop, legendWidth, std::max(0, height() - chartTop));
}
