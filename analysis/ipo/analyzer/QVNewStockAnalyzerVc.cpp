/*
 * Assembles the analyzer page and routes changes between its parts. Conditions reported by the
 * left menu go to the list and the chart, and the list's count comes back through the middle view
 * into the label above it. The mode menu switches the list's columns, and both the mode and the
 * left menu's expanded state are kept through QVNewStockAnalyzerPageState. m_stockItem is shared
 * state: it decides whether the count text is built with a stock name, and user edits and reset
 * clear it. layoutUI touches nearly all child widgets, so it may run only after they exist.
 */
#include "analysis/ipo/analyzer/QVNewStockAnalyzerVc.h"

#include "analysis/ipo/analyzer/QVNewStockAnalyzerChartVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerListVc.h"
#include "analysis/ipo/analyzer/QVNewStockAnalyzerMiddleVc.h"
#include "analysis/model/ipo/QVNewStockAnalyzerPageState.h"
#include "core/base/QVLocalized.h"
#include "core/common/CountString.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>

namespace {

QString analyzerPageImage(const char* name)
{
    // The result depends on the current skin, so stored names have to be fetched again after a
    // theme change.
    return QVSkinThemeManager::shareSkinManager().imageStringForName(QString::fromLatin1(name));
}

QList<QVDropDownMenuItem> analyzerModeItems()
{
    // The ids do double duty: they are matched against the stored mode and converted to the list's
    // pick type. The first entry is the menu's initial selection.
    return {QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("结果集"), QStringLiteral("0"),
                                                      QStringLiteral("QVStrategy_result"), QStringLiteral("QVStrategy_result_sel")),
            QVDropDownMenuItem::dropDownItemWithTitle(QVLocalizedString("全列表"), QStringLiteral("1"),
                                                      QStringLiteral("QVStrategy_list"), QStringLiteral("QVStrategy_list_sel"))};
}

} // namespace

QVNewStockAnalyzerVc::QVNewStockAnalyzerVc(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVNewStockAnalyzerVc"));
    m_leftMenuBgView = new QWidget(this);
    m_listTopBgView = new QWidget(this);
    m_leftExpandBgView = new QWidget(m_listTopBgView);
    m_resultBgView = new QWidget(m_listTopBgView);
    m_countLabel = new QLabel(m_listTopBgView);
    // renderCountLabel sets HTML spans, which have to be interpreted as markup. The label is
    // created before the middle view because the list can report a count during its construction.
    m_countLabel->setTextFormat(Qt::RichText);
    m_listBgView = new QWidget(this);

    m_leftMenuVc = new QVNewStockAnalyzerMenuVc(m_leftMenuBgView);
    m_leftMenuVc->setDelegate(this);

    m_leftExpandBtn = new QVTipsButton(QRect(), analyzerPageImage("QVStock_rightShrink"), QString(), QSizeF(52, 18),
                                       m_leftExpandBgView);
    // The callbacks hold a guarded pointer and do nothing once the page is gone.
    const QPointer<QVNewStockAnalyzerVc> self(this);
    m_leftExpandBtn->setClickBlock([self](QVTipsButton*) {
        if (self)
            self->toggleLeftExpand();
    });
    m_leftImageName = analyzerPageImage("QVStock_rightExpand");
    m_rightImageName = analyzerPageImage("QVStock_rightShrink");

    const QList<QVDropDownMenuItem> modes = analyzerModeItems();
    m_typeMenuView = QVStrategyDropDrowMenuView::dropMenuViewWithStyle(3, modes.first(), QString(), QString(), m_resultBgView);
    m_typeMenuView->setBgColor(qv::ThemeColor(Qt::transparent));
    m_typeMenuView->setBorderColor(qv::ThemeColor(Qt::transparent));
    m_typeMenuView->setNeedHighLight(false);
    m_typeMenuView->setDelegate(this);
    m_typeMenuView->setMenuItems(modes);
    const QString mode = QVNewStockAnalyzerPageState::storedMode();
    // An empty value means no stored mode, so the menu keeps its first item and the list its own
    // pick type.
    if (!mode.isEmpty()) {
        // A stored id that matches no item passes kNotFound on to the menu.
        qint64 index = QVStrategyDropDrowMenuView::kNotFound;
        for (qsizetype i = 0; i < modes.size(); ++i)
            if (modes.at(i).itemID() == mode)
                index = i;
        m_typeMenuView->updateSelectTitleWithIdex(index);
    }

    // The list loads inside this constructor, so updateCountLabel may run before m_middleVc is
    // assigned; it must not use that member.
    m_middleVc = new QVNewStockAnalyzerMiddleVc(
        [self](qint64 count) {
            if (self)
                self->updateCountLabel(count);
        },
        [self](const QVStockItem& stock) {
            if (self && self->m_selectStockChangedBlock)
                self->m_selectStockChangedBlock(stock);
        },
        m_listBgView);
    if (!mode.isEmpty()) {
        // The pick type is set first, then the grid is configured from it. The lower bound of 0
        // matters because a negative number cast to quint64 would become a huge value.
        m_middleVc->listVc()->setPickType(quint64(std::max(0, qv::preferenceInt(mode))));
        m_middleVc->listVc()->configGridTableView();
    }

    m_leftExpandState = QVNewStockAnalyzerPageState::leftExpanded();
    // Ends in layoutUI, which dereferences m_middleVc, so it cannot move above the creation of the
    // middle view.
    configLeftExpandState();
    // Passing this as context ends the connection with the page. The label is rendered anew
    // because its HTML carries fixed colour values from the previous theme.
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        m_leftImageName = analyzerPageImage("QVStock_rightExpand");
        m_rightImageName = analyzerPageImage("QVStock_rightShrink");
        configLeftExpandState();
        renderCountLabel();
        update();
    });
}

QVNewStockAnalyzerVc::~QVNewStockAnalyzerVc()
{
    // The child widgets are still alive here and are destroyed later, by the QWidget base; until
    // then they must not call into this class.
    m_leftMenuVc->setDelegate(nullptr);
    m_typeMenuView->setDelegate(nullptr);
}

void QVNewStockAnalyzerVc::configLeftExpandState()
{
    m_leftExpandTip = m_leftExpandState ? QVLocalizedString("收起左侧") : QVLocalizedString("展开左侧");
    m_leftExpandImage = m_leftExpandState ? m_leftImageName : m_rightImageName;
    // The tip's width follows its text, which differs between the two states, plus 5 pixels of
    // room.
    const double w = qv::CountString::widthWithTextFontSizeMaxHeight(m_leftExpandTip, 11.5, 20) + 5;
    m_leftExpandBtn->setTipViewSize(QSizeF(w, 20));
    m_leftExpandBtn->setText(m_leftExpandTip);
    m_leftExpandBtn->setImageName(m_leftExpandImage);
    layoutUI();
}

void QVNewStockAnalyzerVc::toggleLeftExpand()
{
    m_leftExpandState = !m_leftExpandState;
    configLeftExpandState();
    // Stored here and not in configLeftExpandState, which also runs at startup and on theme
    // changes, when the state has not changed.
    QVNewStockAnalyzerPageState::storeLeftExpanded(m_leftExpandState);
}

void QVNewStockAnalyzerVc::dropMenuViewItemClickWithDropMenuViewSelectItem(QVStrategyDropDrowMenuView* view,
                                                                           const QVDropDownMenuItem& item)
{
    if (view != m_typeMenuView)
        return;
    const qint64 mode = std::max(0, qv::preferenceInt(item.itemID()));
    QVNewStockAnalyzerListVc* list = m_middleVc->listVc();
    // Choosing the current mode again neither rebuilds the columns nor writes the setting.
    if (quint64(mode) == list->pickType())
        return;
    // Only the columns change: the rows stay and nothing is asked.
    list->setPickType(quint64(mode));
    list->configGridTableView();
    QVNewStockAnalyzerPageState::storeMode(mode);
}

void QVNewStockAnalyzerVc::menuVcDidConditionChangedWithParams(const QList<PickerConditionParam>& params,
                                                               const QStringList& changedIds, bool isAutoChange)
{
    // A change by the user ends the similar-IPO view in the label; the list keeps the stock's
    // row highlighted.
    if (!isAutoChange)
        m_stockItem.reset();
    // The list also receives the identifiers, which run parallel to params; the chart needs the
    // conditions alone.
    m_middleVc->listVc()->conditionsChangedWithParams(params, changedIds);
    m_middleVc->chartVc()->conditionsChangedWithParams(params);
}

void QVNewStockAnalyzerVc::menuVcDidClickResetBtn()
{
    // The menu calls this before it reports the cleared rows. Unlike an ordinary edit, it also
    // takes the stock away from the list.
    m_stockItem.reset();
    m_middleVc->listVc()->setStockItem(std::nullopt);
}

void QVNewStockAnalyzerVc::filtrateWithConditionInfoes(const QList<QVNewStockAnalyzerPreset>& presets,
                                                       const std::optional<QVStockItem>& stock)
{
    // The stock is put in place before the presets run: their report is automatic and so keeps it,
    // and the counts that follow are rendered with its name.
    m_stockItem = stock;
    m_middleVc->listVc()->setStockItem(stock);
    filtrateWithConditionInfoes(presets);
}

void QVNewStockAnalyzerVc::filtrateWithConditionInfoes(const QList<QVNewStockAnalyzerPreset>& presets)
{
    // An empty list leaves the rows as they are; passed on, it would clear them all and report.
    if (!presets.isEmpty())
        m_leftMenuVc->filtrateWithConditionInfoes(presets);
}

void QVNewStockAnalyzerVc::threeSecondRefreshEvent() { m_middleVc->threeSecondRefreshEvent(); }

void QVNewStockAnalyzerVc::updateCountLabel(qint64 count)
{
    m_count = count;
    renderCountLabel();
}

void QVNewStockAnalyzerVc::renderCountLabel()
{
    // A negative focusStart means that no part is highlighted. Otherwise the text is cut in three:
    // start 2 and length 3 give characters 0-1, 2-4 and the rest from 5.
    const QVNewStockAnalyzerPageState::CountText t = QVNewStockAnalyzerPageState::countText(
        m_count, m_stockItem ? std::optional<QString>(m_stockItem->name()) : std::nullopt);
    m_countText = t.text;
    m_focusStart = t.focusStart;
    m_countFocus = t.focusStart >= 0 ? t.text.mid(t.focusStart, t.focusLength) : QString();
    const QString main = qv::skinColor(QStringLiteral("kTheme_t_main")).name();
    const QString focus = qv::skinColor(QStringLiteral("kTheme_t_focus")).name();
    auto span = [](const QString& colour, const QString& text) {
        // Escaping keeps characters such as & or < in a stock name from being read as markup. The
        // two-argument arg fills both places in one pass, so a %1 inside the text stays literal.
        return QStringLiteral("<span style=\"color:%1\">%2</span>").arg(colour, text.toHtmlEscaped());
    };
    QString html;
    if (t.focusStart < 0) {
        html = span(main, t.text);
    } else {
        html = span(main, t.text.left(t.focusStart)) + span(focus, m_countFocus)
               + span(main, t.text.mid(t.focusStart + t.focusLength));
    }
    m_countLabel->setText(html);
}

void QVNewStockAnalyzerVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutUI();
}

void QVNewStockAnalyzerVc::layoutUI()
{
    // A collapsed menu has width 0 and is hidden, and the right side takes the whole page.
    const int leftW = m_leftExpandState ? kLeftMenuWidth : 0;
    m_leftMenuBgView->setGeometry(0, 0, leftW, height());
    m_leftMenuBgView->setVisible(leftW > 0);
    // Children filling their container read its rect, so each container must be placed before its
    // child; the same holds for the pairs below.
    m_leftMenuVc->setGeometry(m_leftMenuBgView->rect());
    const int rightW = std::max(0, width() - leftW);
    m_listTopBgView->setGeometry(leftW, 0, rightW, kTopBarHeight);
    m_leftExpandBgView->setGeometry(8, (kTopBarHeight - 20) / 2, 20, 20);
    m_leftExpandBtn->setGeometry(m_leftExpandBgView->rect());
    const int modeW = 110;
    m_resultBgView->setGeometry(std::max(0, rightW - modeW - 10), (kTopBarHeight - 22) / 2, modeW, 22);
    m_typeMenuView->setGeometry(m_resultBgView->rect());
    // Uses the x set just above. With rightW 1000 the mode box starts at 880, and the label spans
    // 36 to 870, leaving 10 pixels between them. On a narrow page both values stop at 0.
    m_countLabel->setGeometry(36, 0, std::max(0, m_resultBgView->x() - 46), kTopBarHeight);
    m_listBgView->setGeometry(leftW, kTopBarHeight, rightW, std::max(0, height() - kTopBarHeight));
    m_middleVc->setGeometry(m_listBgView->rect());
    update();
}

void QVNewStockAnalyzerVc::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
    p.fillRect(m_listTopBgView->geometry(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}
