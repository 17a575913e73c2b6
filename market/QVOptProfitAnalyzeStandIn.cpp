/*
 * Shows a title bar above an empty body that can be folded away. The fold button and outside
 * callers both go through setIsFold, which checks that folding is allowed, updates the display
 * through applyFold and then informs the owner. The stock and option legs are merely stored, and a
 * change of chart condition is passed on to the delegate.
 */
#include "market/QVOptProfitAnalyzeStandIn.h"

#include "core/base/QVLocalized.h"
#include "data/theme/QVSkinThemeManager.h"

#include "ui/controls/QVLabel.h"

#include <QToolButton>

QVOptProfitAnalyzeStandIn* QVOptProfitAnalyzeStandIn::optProfitAnalyzeVcWithSource(int source, QWidget* parent)
{
    return new QVOptProfitAnalyzeStandIn(source, parent);
}

QVOptProfitAnalyzeStandIn::QVOptProfitAnalyzeStandIn(int source, QWidget* parent) : QVBaseView(parent), m_source(source)
{
    setObjectName(QStringLiteral("QVOptProfitAnalyzeVc"));
    setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    m_titleBar = new QVBaseView(this);
    m_titleBar->setObjectName(QStringLiteral("profitTitleBar"));
    m_titleBar->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kline_subtitle_bg")));
    m_titleLabel = new QVLabel(QVLocalizedString("盈亏分析"), m_titleBar);
    m_titleLabel->setObjectName(QStringLiteral("profitTitleLabel"));
    QFont f = m_titleLabel->font();
    f.setPointSize(12);
    m_titleLabel->setFont(f);
    m_titleLabel->setTextColor(qv::ThemeColor::named(QStringLiteral("kTheme_t_main")));

    m_foldBtn = new QToolButton(m_titleBar);
    m_foldBtn->setObjectName(QStringLiteral("profitFoldBtn"));
    m_foldBtn->setAutoRaise(true);
    m_foldBtn->setFocusPolicy(Qt::NoFocus);
    m_foldBtn->setIconSize(QSize(12, 12));
    m_foldBtn->setToolTip(QVLocalizedString("展开/收起"));
    // Matches the initial m_needFold of false; setNeedFold brings the button into view.
    m_foldBtn->setVisible(false);
    connect(m_foldBtn, &QToolButton::clicked, this, [this] { setIsFold(!m_isFold); });
    // The arrow image comes from the current skin, so it has to be fetched again when the theme
    // changes.
    qv::followTheme(m_foldBtn, [this] { applyFold(); });

    m_body = new QVBaseView(this);
    m_body->setObjectName(QStringLiteral("profitBody"));
    m_body->setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    // Shows the initial unfolded state. applyFold uses both the button and the body, so both must
    // exist by this point.
    applyFold();
}

QVOptProfitAnalyzeStandIn::~QVOptProfitAnalyzeStandIn() = default;

// Call this with true before setIsFold, which otherwise ignores the request. The fold state itself
// is not touched here.
void QVOptProfitAnalyzeStandIn::setNeedFold(bool needFold)
{
    m_needFold = needFold;
    m_foldBtn->setVisible(needFold);
}

void QVOptProfitAnalyzeStandIn::setIsFold(bool fold)
{
    if (!m_needFold || fold == m_isFold)
        return;
    m_isFold = fold;
    applyFold();
    // Called last, so the owner already finds the new state in isFold and in the body's
    // visibility. A call back into setIsFold with the same value returns at once, which prevents a
    // loop.
    if (m_foldBlock)
        m_foldBlock(m_isFold);
}

// Changes the icon and the body only. The block's own height stays as it is, so making room is up
// to the owner.
void QVOptProfitAnalyzeStandIn::applyFold()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    m_foldBtn->setIcon(skin.commonImageForName(m_isFold ? QStringLiteral("QVPanel_arrow_down")
                                                        : QStringLiteral("QVPanel_arrow_up")));
    m_body->setVisible(!m_isFold);
}

void QVOptProfitAnalyzeStandIn::configDataWithRelatedStock(const std::optional<QVStockItem>& relatedStock,
                                                           const QList<QVOptsProfitStockModelPtr>& optionModels)
{
    m_relatedStock = relatedStock;
    m_optionModels = optionModels;
}

void QVOptProfitAnalyzeStandIn::conditionChanged()
{
    // The delegate is optional and not owned. Its owner must clear it with setDelegate before
    // destroying it.
    if (m_delegate)
        m_delegate->profitChartConditionChanged();
}

void QVOptProfitAnalyzeStandIn::resizeEvent(QResizeEvent* event)
{
    QVBaseView::resizeEvent(event);
    const int w = width();
    m_titleBar->setGeometry(0, 0, w, kTitleHeight);
    // At width 340 the label covers x 10 to 300 and the button starts at 312, so they do not
    // overlap. The lower bound of 0 avoids a negative width in a very narrow block.
    m_titleLabel->setGeometry(10, 0, std::max(0, w - 50), kTitleHeight);
    m_foldBtn->setGeometry(w - 28, (kTitleHeight - 20) / 2, 20, 20);
    // At height 200 the body gets 177 rows; below the title height it gets none.
    m_body->setGeometry(0, kTitleHeight, w, std::max(0, height() - kTitleHeight));
}
