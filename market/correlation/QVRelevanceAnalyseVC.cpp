/*
 * Builds the correlation card in two stages. The constructor makes only the matrix and restores
 * the stored selection and securities into it; viewDidLoad later adds the bars, tabs and chart,
 * lays them out and starts the first refresh. From then on control runs through the matrix: a tab
 * change sets its day count and asks for a full refresh, a chosen pair goes from it to the chart,
 * and an edit comes back through storePreference to the owner's block.
 */
#include "market/correlation/QVRelevanceAnalyseVC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVNotificationCenter.h"
#include "data/center/QVDataCenter.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace {

QLabel* relevanceCardLabel(const QString& text, const char* colour, int size, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    qv::setFontPixels(f, size);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, qv::skinColor(QString::fromLatin1(colour)));
    label->setPalette(pal);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// Sets either the icon or the fallback text and clears the other, since the expand button passes
// here again on each fold and would otherwise keep the former state's icon or text. The imageName
// property records the requested name even when the skin has no such image.
void setRelevanceButtonImage(QToolButton* button, const QString& name, const QString& fallback)
{
    const QPixmap image = qv::skinImage(name);
    if (!image.isNull()) {
        button->setIcon(QIcon(image));
        button->setText(QString());
    } else {
        button->setIcon(QIcon());
        button->setText(fallback);
    }
    button->setProperty("imageName", name);
}

} // namespace

QVRelevanceAnalyseVC::QVRelevanceAnalyseVC(const QVariantMap& preference, QWidget* parent)
    : QWidget(parent), m_dicPreference(preference)
{
    setObjectName(QStringLiteral("QVRelevanceAnalyseVC"));
    m_relevanceGrid = new QVRelevanceGridVC(this);
    QPointer<QVRelevanceAnalyseVC> self(this);
    m_relevanceGrid->setRelevanceGrideDidEditBlock([self](QVRelevanceGridVC*) {
        if (self)
            self->storePreference();
    });
    initialPreferenceData();
}

QVRelevanceAnalyseVC::~QVRelevanceAnalyseVC() = default;

void QVRelevanceAnalyseVC::initialPreferenceData()
{
    if (m_dicPreference.isEmpty())
        return;
    // A key the layout entry lost reads null there: no selection.
    const QString row = m_dicPreference.value(QVRelevanceMatrixModel::kSelectRowCode).toString();
    const QString col = m_dicPreference.value(QVRelevanceMatrixModel::kSelectColCode).toString();
    if (!row.isEmpty())
        m_relevanceGrid->setSelRowStockCode(row);
    if (!col.isEmpty())
        m_relevanceGrid->setSelColStockCode(col);
    QVRelevanceGridVC::EntityList list;
    for (const auto& stored : QVRelevanceMatrixModel::storedStocks(m_dicPreference)) {
        const auto model = QVDataCenter::shareInstance().getStockWithStockCode(stored.code, stored.dataType);
        // A stored security the data center does not find is left out; the others keep their
        // order.
        if (!model)
            continue;
        auto entity = std::make_shared<KLineChartEntity>();
        entity->stockModel = model;
        list.append(entity);
        // The growing list is handed over after each hit: of three stored securities with the
        // second unknown, the matrix gets a list of one and then of two. With no hit the call is
        // not made.
        m_relevanceGrid->setStockArr(list);
    }
}

void QVRelevanceAnalyseVC::storePreference()
{
    // The dictionary is replaced before the block runs, so an owner reading dicPreference or
    // layoutKeys from the block gets the state after the edit.
    m_dicPreference = m_relevanceGrid->model().storePreference(m_dicPreference);
    if (m_relevanceGridEditBlock)
        m_relevanceGridEditBlock(this);
}

QJsonObject QVRelevanceAnalyseVC::layoutKeys() const
{
    // The object holds all three keys in every case: contains tells a missing key, written as
    // null, from one stored with an empty text, which is passed on as it is.
    QJsonObject keys;
    for (const QString& key : {QVRelevanceMatrixModel::kExtraInfo, QVRelevanceMatrixModel::kSelectRowCode,
                               QVRelevanceMatrixModel::kSelectColCode})
        keys.insert(key, m_dicPreference.contains(key) ? QJsonValue::fromVariant(m_dicPreference.value(key))
                                                       : QJsonValue());
    return keys;
}

void QVRelevanceAnalyseVC::viewDidLoad()
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_expended = true;
    const QColor bar = qv::skinColor(QStringLiteral("kTheme_kmain_bg2"));
    m_topTitleBgView = new DrawViewBgColor(bar, this);
    m_topTitleBgView->setNeedRightMouseMenu(true);
    QPointer<QVRelevanceAnalyseVC> self(this);
    m_topTitleBgView->setPanelCreateNeedDataBlock([self] { return self ? self->copyDescription() : QVariantMap(); });
    m_lblTitle = relevanceCardLabel(QVLocalizedString("相关性分析"), "kTheme_t_main", 13, m_topTitleBgView);
    m_lblTitle->setObjectName(QStringLiteral("lblTitle"));
    m_lblSubTitle = relevanceCardLabel(QVLocalizedString("相关性系数由区间日K收盘价计算得到"), "kTheme_t_gray", 11,
                              m_topTitleBgView);
    m_lblSubTitle->setObjectName(QStringLiteral("lblSubTitle"));
    m_btnClose = new QToolButton(m_topTitleBgView);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setAutoRaise(true);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    setRelevanceButtonImage(m_btnClose, QStringLiteral("QVPanel_closed"), QStringLiteral("×"));
    connect(m_btnClose, &QToolButton::clicked, this, [this] { closeAction(); });

    // Plain child widgets get no show() of their own here: Qt shows them together with the card,
    // so this must run before the card becomes visible.
    m_tabBgView = new QWidget(this);
    m_tabBgView->setObjectName(QStringLiteral("tabBgView"));
    initTabMenu();

    m_relevanceGrid->viewDidLoad();
    m_relevanceGrid->show();
    // The chart is made further down, so the block tests for it; a pair chosen before then is
    // dropped.
    m_relevanceGrid->setSelStockRelevance([self](const QVRelevanceGridVC::EntityList& pair) {
        if (self && self->m_relevanceChartVc)
            self->m_relevanceChartVc->refreshData(pair);
    });

    m_btmBgView = new QWidget(this);
    m_btmBgView->setObjectName(QStringLiteral("btmBgView"));
    m_btmTitleBgView = new DrawViewBgColor(bar, m_btmBgView);
    m_lblChartTitle = relevanceCardLabel(QVLocalizedString("相关走势图"), "kTheme_t_secondary", 12, m_btmTitleBgView);
    m_lblChartTitle->setObjectName(QStringLiteral("lblChartTitle"));
    m_btnExpand = new QToolButton(m_btmTitleBgView);
    m_btnExpand->setObjectName(QStringLiteral("btnExpand"));
    m_btnExpand->setAutoRaise(true);
    m_btnExpand->setFocusPolicy(Qt::NoFocus);
    connect(m_btnExpand, &QToolButton::clicked, this, [this] { expandAction(); });
    resetExpendState();
    m_relevanceChartVc = new QVRelevanceChartVC(m_btmBgView);
    // Every view that layoutCard touches exists from here on. The reload comes last, so a pair
    // reported during it already finds a chart.
    layoutCard();
    reloadRelevanceGrid();
}

void QVRelevanceAnalyseVC::initTabMenu()
{
    QVSegmentView::Style style;
    QFont f = font();
    qv::setFontPixels(f, 12);
    style.font = f;
    style.fontColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    style.selectColor = qv::ThemeColor::named(QStringLiteral("kTheme_t_focus"));
    style.backgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    style.selectBackgroundColor = qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg"));
    style.borderColor = qv::ThemeColor::named(QStringLiteral("kTheme_trade_bg"));
    style.borderWidth = 1;
    style.isAdaptiveSize = false;
    style.superViewSize = QSizeF(200, 28);
    style.marginWidth = 16;
    // A title's position is the index later given to daysCountInTab, so titles and day counts must
    // keep the same order.
    m_tabMenu = new QVSegmentView({QVLocalizedString("近1月"), QVLocalizedString("近3月"), QVLocalizedString("近6月"),
                                   QVLocalizedString("近1年")},
                                  style, this, m_tabBgView);
    m_tabMenu->setObjectName(QStringLiteral("RelevanceTabs"));
    m_tabMenu->selectSegment(0, false);
}

void QVRelevanceAnalyseVC::segmentViewDidSelectIndex(QVSegmentView*, int)
{
    reloadRelevanceGrid();
}

void QVRelevanceAnalyseVC::reloadRelevanceGrid()
{
    const int index = m_tabMenu ? m_tabMenu->currentIndex() : 0;
    m_relevanceGrid->setRecentDayes(daysCountInTab(index));
    // The day count goes in before the refresh, which is asked for in full (false) because the
    // period may have changed.
    m_relevanceGrid->autoRefreshRelevance(false);
}

void QVRelevanceAnalyseVC::autoRefresh(bool onlyMissing)
{
    m_relevanceGrid->autoRefreshRelevance(onlyMissing);
}

void QVRelevanceAnalyseVC::expandAction()
{
    // The flag must change first: both the button image and the layout are derived from it.
    m_expended = !m_expended;
    resetExpendState();
    layoutCard();
}

void QVRelevanceAnalyseVC::resetExpendState()
{
    if (!m_btnExpand)
        return;
    setRelevanceButtonImage(m_btnExpand,
                   m_expended ? QStringLiteral("QVStock_bottomShrink") : QStringLiteral("QVStock_bottomExpand"),
                   m_expended ? QStringLiteral("▾") : QStringLiteral("▴"));
}

void QVRelevanceAnalyseVC::closeAction()
{
    // The card neither hides nor deletes itself here; it only announces the wish, with its
    // identifier telling the receiver which card is meant.
    QVNotificationCenter::defaultCenter().postNotification(kRemoveSubViewNotification, this,
                                                           {{QStringLiteral("identifier"), m_identifier}});
}

QVariantMap QVRelevanceAnalyseVC::copyDescription() const
{
    const QVariantMap stock = {{QStringLiteral("code"), QStringLiteral("00700.HK")},
                               {QStringLiteral("name"), QVLocalizedString("腾讯控股")},
                               {QStringLiteral("dataType"), QStringLiteral("10000")}};
    // Only the card's own keys travel: the frame keys of the dictionary date from the card's
    // creation and would move the pasted card off the place the paste gives it.
    QVariantMap own;
    for (const QString& key : {QVRelevanceMatrixModel::kExtraInfo, QVRelevanceMatrixModel::kSelectRowCode,
                               QVRelevanceMatrixModel::kSelectColCode})
        if (m_dicPreference.contains(key))
            own.insert(key, m_dicPreference.value(key));
    return {{QStringLiteral("control"), QVariantList{QStringLiteral("QVRelevanceAnalyseVC"), stock, 0, 0, 0, own}}};
}

void QVRelevanceAnalyseVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutCard();
}

void QVRelevanceAnalyseVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), qv::skinColor(QStringLiteral("kTheme_kmain_bg")));
}

void QVRelevanceAnalyseVC::layoutCard()
{
    // Resizes can arrive before viewDidLoad, when the views below are still null pointers.
    if (!m_loaded)
        return;
    const int w = width(), h = height();
    m_topTitleBgView->setGeometry(0, 0, w, kTitleHeight);
    m_lblTitle->setGeometry(12, 0, 90, kTitleHeight);
    // The lower bound keeps the width from going negative on a narrow card: w = 120 gives -18,
    // which becomes 0.
    m_lblSubTitle->setGeometry(104, 0, std::max(0, w - 104 - 34), kTitleHeight);
    m_btnClose->setGeometry(w - 28, 3, 24, kTitleHeight - 6);
    m_tabBgView->setGeometry(0, kTitleHeight, w, kTabHeight);
    m_tabMenu->setGeometry(12, (kTabHeight - 24) / 2, 240, 24);
    // The bottom area holds the chart's title bar and the chart; folding moves it 209 below the
    // card's edge, so only the bar stays in view and the matrix takes the room.
    const int btmHeight = kChartTitleHeight + kFoldDistance;
    // With h = 600 the area is 30 + 209 = 239 high; its top lies at 361 when expanded and at 570
    // when folded, which leaves 30 for the bar.
    const int btmTop = h + chartBtmGap() - btmHeight;
    m_btmBgView->setGeometry(0, btmTop, w, btmHeight);
    m_btmTitleBgView->setGeometry(0, 0, w, kChartTitleHeight);
    m_lblChartTitle->setGeometry(12, 0, 120, kChartTitleHeight);
    m_btnExpand->setGeometry(w - 28, 3, 24, kChartTitleHeight - 6);
    m_relevanceChartVc->setGeometry(0, kChartTitleHeight, w, btmHeight - kChartTitleHeight);
    // The matrix: from 1 above the tab bar's bottom to 1 below the bottom area's top.
    const int gridTop = kTitleHeight + kTabHeight - 1;
    // With h = 600 the matrix starts at 65 and is 297 high expanded, 506 folded. On an expanded
    // card 303 high or less nothing is left for it, so the height is held at 0.
    m_relevanceGrid->setGeometry(0, gridTop, w, std::max(0, btmTop + 1 - gridTop));
    // Both overlap by 1, so the bottom area is raised to keep its bar on top of the matrix's edge.
    m_btmBgView->raise();
}
