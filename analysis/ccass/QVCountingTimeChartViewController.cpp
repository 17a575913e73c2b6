/*
 * Shows one security as a chart under a header strip with its name, price figures, a chart type
 * button and a search box. Picks from the host, the search box and the constructor all go through
 * selectStock, which hands the security to the search field, the chart and the price view and then
 * lays the header out again. layoutHeader works from the right edge to the left and gives the name
 * whatever remains, so it has to run whenever the name, the width of the figures or the panel's
 * size changes.
 */
#include "analysis/ccass/QVCountingTimeChartViewController.h"

#include "analysis/ccass/QVCcassHoldersGridSupport.h"
#include "core/base/QVLocalized.h"
#include "data/security/QVStockModel.h"
#include "chart/QVRealTimePriceView.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <algorithm>

#include <QMenu>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QToolButton>

QVCountingTimeChartViewController::QVCountingTimeChartViewController(QWidget* parent) : QVBaseView(parent)
{
    setObjectName(QStringLiteral("QVCountingTimeChartViewController"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_header = new QVBaseView(this);
    m_header->setObjectName(QStringLiteral("countingChartHeader"));
    m_header->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg2")));
    m_line = new QVBaseView(this);
    m_line->setObjectName(QStringLiteral("countingChartLine"));
    m_line->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_l_main")));

    QFont f;
    qv::setFontPixels(f, 13);
    m_nameLabel = new QVLabel(QStringLiteral("--"), m_header);
    m_nameLabel->setObjectName(QStringLiteral("countingChartName"));
    m_nameLabel->setFont(f);
    m_nameLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_priceView = new QVRealTimePriceView(0, m_header);
    m_priceView->setObjectName(QStringLiteral("countingChartPrice"));
    // The figures take their room from the name, so a change in their width has to share out the
    // header again.
    connect(m_priceView, &QVRealTimePriceView::contentWidthChanged, this, [this] { layoutHeader(); });

    m_typeMenu = new QMenu(this);
    m_typeMenu->setObjectName(QStringLiteral("countingChartTypeMenu"));
    const QStringList titles = chartTypeTitles();
    for (int i = 0; i < titles.size(); ++i) {
        QAction* a = m_typeMenu->addAction(titles[i]);
        a->setCheckable(true);
        a->setChecked(i == 0);
        // The position in the menu is itself the chart type, captured by value for each entry.
        connect(a, &QAction::triggered, this, [this, i] { selectChartType(i); });
    }
    m_typeButton = new QToolButton(m_header);
    m_typeButton->setObjectName(QStringLiteral("countingChartTypeButton"));
    m_typeButton->setText(titles.first());
    m_typeButton->setMenu(m_typeMenu);
    m_typeMenu->installEventFilter(this);
    m_typeButton->setPopupMode(QToolButton::InstantPopup);
    m_typeButton->setAutoRaise(true);
    m_typeButton->setFocusPolicy(Qt::NoFocus);
    // The style sheet holds a fixed colour value, so it must be written anew for each skin: once
    // right here, and again through followTheme.
    auto recolour = [this] {
        QPalette p = m_typeButton->palette();
        p.setColor(QPalette::ButtonText, qv::skinColor(QStringLiteral("kTheme_t_main")));
        m_typeButton->setPalette(p);
        // Flat on the header in every state: a raised panel left behind by the menu's mouse grab
        // would put the light style panel under the title, unreadable in the dark skin.
        m_typeButton->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; color: %1; }")
                                        .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
    };
    recolour();
    qv::followTheme(m_typeButton, recolour);

    // The box is narrow: its results open 275 points wider, with the type column.
    m_searchBg = new qv::ccassgrid::BorderedView("kTheme_f_edit", m_header);
    m_searchBg->setObjectName(QStringLiteral("countingChartSearchBg"));
    m_searchBg->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")));
    // release() takes the object out of its owning pointer, which would otherwise delete it at the
    // end of this statement.
    m_searchVc = QVStockSearchVc::searchVcWithShowTypeColumn(true, 0, m_searchBg).release();
    m_searchVc->setObjectName(QStringLiteral("countingChartSearch"));
    m_searchVc->setResultViewOffset(QRectF(0, 0, 275, 0));
    m_searchVc->setSupportTechIdx(false);
    m_searchVc->setPlaceHolder(QVLocalizedString("代码/简拼"));
    m_searchVc->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_trade_txt_bg")));
    m_searchVc->setDelegate(this);

    m_chartHost = new QWidget(this);
    m_chartHost->setObjectName(QStringLiteral("countingChartHost"));
    // Starts with an empty security; the selectStock call at the end of the constructor supplies
    // the first real one.
    m_chart = new KlineTimeChartSwitchView(QVStockItem(), 0, false, true, 1, m_chartHost);
    resize(400, 300);
    // The panel opens on the Hang Seng Index until a host or the search box picks a security.
    selectStock(QVStockItem::itemWithCode(QStringLiteral("HSI.HK"), QVLocalizedString("恒生指数"), QStringLiteral("10001")));
}

QVCountingTimeChartViewController::~QVCountingTimeChartViewController() = default;

// The order matters beyond the menu: an index into this list is what selectChartType passes to the
// chart as its type.
QStringList QVCountingTimeChartViewController::chartTypeTitles()
{
    return {QVLocalizedString("分时"), QVLocalizedString("五日"), QVLocalizedString("日K"), QVLocalizedString("周K"),
            QVLocalizedString("月K")};
}

void QVCountingTimeChartViewController::selectStock(const QVStockItem& stock)
{
    // A copy of its own, kept for the double click on the header, so the caller's item need not
    // outlive this call.
    m_stock = QVStockItem::itemWithItem(stock);
    // The full name is kept apart because the label may hold only a shortened one, and each layout
    // has to start from the whole text.
    m_nameText = stock.name();
    m_searchVc->setCurrentItem(std::make_shared<QVStockModel>(QVStockItem::itemWithItem<QVStockModel>(stock)));
    m_chart->setStockItem(stock);
    // Comes after setStockItem, so that the reload is for the new security.
    m_chart->reloadData();
    m_priceView->setItem(stock);
    layoutHeader();
}

// Reloads the chart alone; the name, the figures and the search field stay as selectStock left
// them.
void QVCountingTimeChartViewController::refreshData()
{
    ++m_refreshCount;
    m_chart->reloadData();
}

void QVCountingTimeChartViewController::selectChartType(qint64 type)
{
    const QStringList titles = chartTypeTitles();
    // A type outside the list, such as -1 or 5, is dropped before the menu or the button changes.
    if (type < 0 || type >= titles.size())
        return;
    const QList<QAction*> actions = m_typeMenu->actions();
    // Clicking a checkable entry toggles it, so choosing the current type again would remove its
    // mark. The marks are therefore set before the early return for an unchanged type.
    for (int i = 0; i < actions.size(); ++i)
        actions[i]->setChecked(i == type);
    m_typeButton->setText(titles[int(type)]);
    if (type == m_chartType)
        return;
    m_chartType = type;
    m_chart->setChartViewType(type);
    m_chart->setFocus(Qt::OtherFocusReason);
}

QPoint QVCountingTimeChartViewController::typeMenuTopLeft() const
{
    const QRect button = m_typeButton->geometry();
    // A menu on screen has its real width; before that only the size hint tells how wide it will
    // be.
    const int menuWidth = m_typeMenu->isVisible() ? m_typeMenu->width() : m_typeMenu->sizeHint().width();
    // QRect::right() is x + width - 1, hence the + 1. A button at x = 150 with width 46 ends at
    // 196, so a menu 120 wide starts at 76. The point is global because a menu is a window of its
    // own.
    return m_header->mapToGlobal(QPoint(button.right() + 1 - menuWidth, m_header->height()));
}

bool QVCountingTimeChartViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The menu lines its right edge up with the button's, under the header.
    if (watched == m_typeMenu && event->type() == QEvent::Show)
        m_typeMenu->move(typeMenuTopLeft());
    // The show event is passed on and not swallowed; the filter only corrects the position the
    // menu was opened at.
    return QVBaseView::eventFilter(watched, event);
}

void QVCountingTimeChartViewController::stockItemChangedWithSearchItem(const std::shared_ptr<QVStockModel>& entry)
{
    // An empty result, or one without a code, leaves the present security on show.
    if (entry && !entry->securityCode().isEmpty())
        selectStock(*entry);
}

void QVCountingTimeChartViewController::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    // A size that selectStock has already laid out, as on the first show at the constructor's
    // size, needs no second pass.
    if (size() != m_currentSize)
        layoutHeader();
}

void QVCountingTimeChartViewController::layoutHeader()
{
    m_currentSize = size();
    const int w = width();
    const int h = kHeaderHeight;
    m_header->setGeometry(0, 0, w, h);
    m_line->setGeometry(0, h, w, 1);
    // Placement starts at the right edge with a margin of 6; on a very narrow panel the positions
    // stop at 0 instead of turning negative.
    const int searchX = std::max(0, w - kSearchWidth - 6);
    // The type button holds its widest title whole (an English one is wider than the 46
    // points the Chinese ones need), so it keeps its place whichever type is chosen.
    const QFontMetrics typeMetrics = m_typeButton->fontMetrics();
    int widestTitle = 0;
    for (const QString& title : chartTypeTitles())
        widestTitle = std::max(widestTitle, typeMetrics.horizontalAdvance(title));
    // The size hint minus the present title leaves the button's own padding and arrow. With a hint
    // of 58, a title of 24 and a widest title of 40 that makes 34 + 40 = 74, unless
    // kTypeButtonWidth is larger.
    const int typeWidth = std::max(kTypeButtonWidth, m_typeButton->sizeHint().width() -
                                                         typeMetrics.horizontalAdvance(m_typeButton->text()) + widestTitle);
    const int typeX = std::max(0, searchX - typeWidth - 4);
    // The figures keep their whole width; the name takes what is left, elided.
    const int room = typeX - 4 - 6 - 8 - m_priceView->contentWidth();
    const QString name = m_nameText.isEmpty() ? QStringLiteral("--") : m_nameText;
    // (The code stays in the search field beside, so a panel too narrow for a character of the
    // name shows none of it.)
    const int nameWidth = std::clamp(m_nameLabel->fontMetrics().horizontalAdvance(name) + 10, 0, std::max(0, room));
    // Eliding to 4 less than the label still leaves a fitting name 6 to spare, so only a name
    // short of room is cut.
    const QString shown = m_nameLabel->fontMetrics().elidedText(name, Qt::ElideRight, std::max(0, nameWidth - 4));
    // A single character that is not the whole name is a lone ellipsis, and the label is left
    // blank instead; a name of one character stays.
    m_nameLabel->setText(shown.size() <= 1 && shown != name ? QString() : shown);
    m_nameLabel->setToolTip(name);
    m_nameLabel->setAccessibleName(name);
    m_nameLabel->setGeometry(8, 0, nameWidth, h);
    m_priceView->setGeometry(8 + nameWidth + 6, (h - 15) / 2, std::max(0, typeX - (8 + nameWidth + 6) - 4), 15);
    m_typeButton->setGeometry(typeX, 3, typeWidth, h - 6);
    m_searchBg->setGeometry(searchX, 3, kSearchWidth, h - 6);
    // Inset by 1 on each side for the border of m_searchBg, whose height is h - 6, hence h - 8.
    m_searchVc->setGeometry(1, 1, std::max(0, kSearchWidth - 2), std::max(0, h - 8));
    m_chartHost->setGeometry(0, h + 1, w, std::max(0, height() - h - 1));
    m_chart->setGeometry(0, 0, m_chartHost->width(), m_chartHost->height());
}

void QVCountingTimeChartViewController::mousePressEvent(QMouseEvent* event)
{
    QVBaseView::mousePressEvent(event);
    // A click on the panel gives the keyboard to the chart (its zoom and cursor keys).
    m_chart->setFocus(Qt::MouseFocusReason);
}

void QVCountingTimeChartViewController::mouseDoubleClickEvent(QMouseEvent* event)
{
    QVBaseView::mouseDoubleClickEvent(event);
    m_chart->setFocus(Qt::MouseFocusReason);
    // The header is a direct child, so its geometry and the event position share this panel's
    // coordinates. Other buttons and clicks below the header only move the focus.
    if (event->button() != Qt::LeftButton || !m_stock || !m_header->geometry().contains(event->position().toPoint()))
        return;
    // A double click on the header opens the security's detail page.
    CommonToolsUI::swithToModule(1, QVariant::fromValue(*m_stock));
}
