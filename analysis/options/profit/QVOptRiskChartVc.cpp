/*
 * Puts a header row with the greek chooser and the figures above a curve view and keeps the two in
 * step. configWithStock stores the position, the sampler turns it into samples for the chosen
 * greek, and the view draws them and hands the hovered sample back to the header. Picking another
 * greek empties the view and runs the stored position through the same path. The labels are as
 * wide as their texts, so a new figure is followed by layoutHeader.
 */
#include "analysis/options/profit/QVOptRiskChartVc.h"

#include "analysis/model/options/QVOptChartRiskSampler.h"
#include "analysis/model/options/QVOptionsProfitTool.h"
#include "analysis/options/profit/QVOptProfitRiskView.h"
#include "analysis/options/profit/QVOptionProfitChartView.h"
#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/DrawViewBgColor.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/controls/QVTipsButton.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>
#include <limits>

QVOptRiskChartVc* QVOptRiskChartVc::createOptRiskChartWithType(qint64 drawType, bool needExplain, QWidget* parent)
{
    return new QVOptRiskChartVc(drawType, needExplain, parent);
}

QVOptRiskChartVc::QVOptRiskChartVc(qint64 drawType, bool needExplain, QWidget* parent)
    : QWidget(parent), m_drawType(drawType), m_needExplain(needExplain)
{
    setupUI();
}

QVOptRiskChartVc::~QVOptRiskChartVc() = default;

QString QVOptRiskChartVc::explainText()
{
    return QVLocalizedString("通过期权盘中的隐含波动率，根据不同现货价格计算的希腊字，并线性加总得到的组合头寸希腊字曲线；"
                             "用于描述现货价格变动对组合头寸的影响");
}

const QStringList& QVOptRiskChartVc::menuTitArray()
{
    // A title's position is its drawType, as used by the menu and the sampler: type 1 is Gamma.
    // Changing the order would put a title over another greek's curve.
    if (m_menuTitArray.isEmpty())
        m_menuTitArray = {QVLocalizedString("Delta"), QVLocalizedString("Gamma"), QVLocalizedString("Vega"),
                          QVLocalizedString("Theta")};
    return m_menuTitArray;
}

void QVOptRiskChartVc::setupUI()
{
    const qv::ThemeColor mainText = qv::ThemeColor::named(QStringLiteral("kTheme_t_main"));
    const QFont font = qv::optChartFont(11);
    m_cashTit = new QVLabel(QVLocalizedString("头寸"), this);
    m_cashTit->setObjectName(QStringLiteral("cashTit"));
    m_lineColorPiece = new DrawViewBgColor(QColor(QString::fromLatin1(QVOptProfitRiskView::kCurveColor)), this);
    m_lineColorPiece->setObjectName(QStringLiteral("lineColorPiece"));
    m_selBtn = new QPushButton(this);
    m_selBtn->setObjectName(QStringLiteral("selBtn"));
    m_selBtn->setFont(font);
    m_selBtn->setLayoutDirection(Qt::RightToLeft); // the fold arrow after the title
    m_selBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")));
    m_selBtn->setIconSize(QSize(8, 8));
    connect(m_selBtn, &QPushButton::clicked, this, [this] { drawCategoryPopMenuAction(); });
    m_riskValue = new QVLabel(this);
    m_riskValue->setObjectName(QStringLiteral("riskValue"));
    m_sharePrice = new QVLabel(this);
    m_sharePrice->setObjectName(QStringLiteral("sharePrice"));
    for (QVLabel* label : {m_cashTit, m_riskValue, m_sharePrice}) {
        label->setFont(font);
        label->setTextColor(mainText);
    }
    m_tipsImage = new QLabel(this);
    m_tipsImage->setObjectName(QStringLiteral("tipsImage"));
    m_tipsImage->setPixmap(
        QVSkinThemeManager::shareSkinManager().commonImageForName(QStringLiteral("QVTrade_alarm")).pixmap(12, 12));
    m_tipsLabel = new QVLabel(this);
    m_tipsLabel->setObjectName(QStringLiteral("tipsLabel"));
    m_tipsLabel->setFont(font);
    m_tipsLabel->setTextColor(mainText);
    m_tipsImage->hide();
    m_tipsLabel->hide();

    // This call already lays out the header, so the labels, the colour piece and the two note
    // widgets must exist by now. value() gives an empty title for a type outside the list instead
    // of failing.
    setSelBtnWithTitle(menuTitArray().value(int(m_drawType)));
    if (m_needExplain) {
        m_tipsLabel->setText(QVLocalizedString("数据会在最早到期日前计算"));
        const QString tip = explainText();
        // Measures the wrapped text at the tip's width of 200 with no limit on height; the tip
        // gets 5 more, so a text 90 high asks for 95.
        const double h = CommonTools::getSizeWithStringSizeFontLineSpacing(
                             tip, QSizeF(200, std::numeric_limits<double>::max()), 11.5, 1.0)
                             .height();
        m_explainBtn = new QVTipsButton(
            QRect(0, 0, 20, 20), QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")),
            tip, QSizeF(200, h + 5), this);
        m_explainBtn->setObjectName(QStringLiteral("explainBtn"));
        m_explainBtn->tipWindow()->tipsTxt()->setWordWrap(true);
    }

    m_riskView = new QVOptProfitRiskView(this);
    m_riskView->setObjectName(QStringLiteral("riskView"));
    QPointer<QVOptRiskChartVc> self(this);
    m_riskView->setOptProfitRiskMouseMoveBlock([self](const QVOptRiskModel& m) {
        if (!self)
            return;
        self->m_riskValue->setText(QVOptionsProfitTool::figureText(m.riskValue));
        // A hovered price is a sampled number and is rounded to two decimals, 12.5 showing as
        // 12.50, while the current price is shown as the text it came in.
        self->m_sharePrice->setText(QStringLiteral("%1  %2").arg(QVLocalizedString("正股价"), QString::asprintf("%.2f", m.price)));
        self->layoutHeader();
    });
    m_riskView->setRiskMouseEnteredBlock([self](const QPointF& p) {
        if (self && self->m_enteredBlock)
            self->m_enteredBlock(p);
    });
    m_riskView->setRiskMouseMovedBlock([self](const QPointF& p) {
        if (self && self->m_movedBlock)
            self->m_movedBlock(p);
    });
    m_riskView->setRiskMouseExitedBlock([self](const QPointF& p) {
        if (self && self->m_exitedBlock)
            self->m_exitedBlock(p);
    });
    // The note may lie over the curve view's title line: above it, and letting the mouse through.
    for (QWidget* note : {static_cast<QWidget*>(m_tipsImage), static_cast<QWidget*>(m_tipsLabel)}) {
        note->setAttribute(Qt::WA_TransparentForMouseEvents);
        note->raise();
    }
    initUpdataUI();
    // The chooser's frame and arrow and the help icon are the skin's: set again on a switch.
    qv::followTheme(this, [this] {
        m_selBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVStock_fold_down")));
        setSelBtnWithTitle(m_selBtn->text());
        if (m_explainBtn)
            m_explainBtn->setImageName(
                QVSkinThemeManager::shareSkinManager().imageStringForName(QStringLiteral("QVStock_help")));
    });
}

void QVOptRiskChartVc::layoutHeader()
{
    const int h = kHeaderHeight;
    int x = 0;
    const auto place = [&](QWidget* w, int width, int height, int gap) {
        w->setGeometry(x, (h - height) / 2, width, height);
        x += width + gap;
    };
    const auto placeRow = [&] {
        x = int(riskTitLeadMargin());
        place(m_cashTit, m_cashTit->sizeHint().width(), h, 6);
        place(m_lineColorPiece, 12, 2, 6);
        place(m_selBtn, std::max(64, m_selBtn->sizeHint().width()), 18, 0);
        // The chooser adds no gap of its own, so the figure starts 26 pixels after it with the
        // help button and 6 without.
        if (m_explainBtn)
            place(m_explainBtn, 20, 20, 6);
        else
            x += 6;
        place(m_riskValue, m_riskValue->sizeHint().width(), h, 10);
        place(m_sharePrice, m_sharePrice->sizeHint().width(), h, 10);
    };
    // The figures take a step smaller where the row does not hold them (a large position at a
    // high price in the narrow right-hand column), so that they stay whole.
    for (const double points : {11.0, 10.0, 9.0}) {
        // Each layout starts again at 11 points, so the figures grow back when the row widens. A
        // new font changes the size hints, so the row is placed anew for each size; 9 points stays
        // even if the row is still too wide.
        const QFont font = qv::optChartFont(points);
        for (QWidget* figure : {static_cast<QWidget*>(m_cashTit), static_cast<QWidget*>(m_riskValue),
                                static_cast<QWidget*>(m_sharePrice)})
            if (figure->font() != font)
                figure->setFont(font);
        placeRow();
        // x ends 10 past the last figure, so that gap is taken off: at a width of 300 an x of 310
        // still fits.
        if (x - 10 <= width())
            break;
    }
    // The note keeps to the right edge of the header row. Where the row has no room left for it
    // (the narrow right-hand column), it goes to the right end of the curve's title line below,
    // whole, instead of running off the chart.
    const int noteWidth = m_tipsLabel->sizeHint().width();
    // 10 pixels stay free at the right, and the 14 used below are 12 for the icon and 2 of gap. At
    // a width of 400 a note 100 wide starts at 290 and its icon at 276, so a row ending at 280
    // sends the note down a line.
    const int noteX = std::max(0, width() - 10 - noteWidth);
    int noteTop = 0, noteHeight = h;
    if (noteX - 14 < x) {
        noteHeight = m_tipsLabel->sizeHint().height();
        noteTop = kHeaderHeight + kNoteLineTop;
    }
    m_tipsLabel->setGeometry(noteX, noteTop, noteWidth, noteHeight);
    m_tipsImage->setGeometry(noteX - 14, noteTop + (noteHeight - 12) / 2, 12, 12);
}

void QVOptRiskChartVc::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutHeader();
    // The whole view but the header band along the top.
    m_riskView->setGeometry(0, kHeaderHeight, width(), std::max(0, height() - kHeaderHeight));
}

void QVOptRiskChartVc::setSelBtnWithTitle(const QString& title)
{
    m_selBtn->setText(title);
    // The theme colours go into the sheet as fixed text, so a switch of skin needs this call again
    // with the same title.
    m_selBtn->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 2px; "
                                           "background: transparent; padding: 0 4px; }")
                                .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name(QColor::HexArgb),
                                     qv::skinColor(QStringLiteral("kTheme_f_edit")).name(QColor::HexArgb)));
    layoutHeader();
}

void QVOptRiskChartVc::initUpdataUI()
{
    m_riskValue->setText(QStringLiteral("----"));
    m_sharePrice->setText(QStringLiteral("%1  %2").arg(QVLocalizedString("正股价"), QStringLiteral("----")));
    m_riskView->setLastPrice(QString());
    layoutHeader();
}

void QVOptRiskChartVc::cleanData()
{
    // The stored inputs stay, so choosing another greek later samples them again.
    initUpdataUI();
    m_riskView->cleanData();
}

void QVOptRiskChartVc::configWithStock(const QVOptionsModelPtr& stock, const QVOptionsProfitParam& param,
                                       const QList<QVOptsProfitStockModelPtr>& options)
{
    // Hidden before the check, so a refused call shows no note; the curve and the stored inputs
    // stay as they were.
    m_tipsImage->hide();
    m_tipsLabel->hide();
    if (!QVOptChartRiskSampler::canSample(param, options))
        return;
    m_stock = stock;
    m_param = param;
    m_optionsArray = options;
    m_configured = true;
    caculateDrawDataWithStock();
    // The note is for positions whose parameter set says that the legs do not share one expiry
    // date, and only in the chart made with the explanation.
    const bool note = m_needExplain && !m_param.isSameExpireDate;
    m_tipsImage->setVisible(note);
    m_tipsLabel->setVisible(note);
}

void QVOptRiskChartVc::caculateDrawDataWithStock()
{
    const QList<QVOptRiskModel> samples = QVOptChartRiskSampler::samples(m_drawType, m_param, m_stock, m_optionsArray);
    const qsizetype current = QVOptChartRiskSampler::kCurrentPriceIndex;
    // While the twin's hover is mirrored here the header shows the hovered sample and is left
    // alone. The size check keeps the index inside a shorter list.
    if (!m_mouseEnter && samples.size() > current) {
        m_riskValue->setText(QVOptionsProfitTool::figureText(samples[current].riskValue));
        m_sharePrice->setText(QStringLiteral("%1  %2").arg(QVLocalizedString("正股价"), m_param.parentPrice));
        layoutHeader();
    }
    // The price goes first, because setChartDataArr uses it for the label's text and place.
    m_riskView->setLastPrice(m_param.parentPrice);
    m_riskView->setChartDataArr(samples);
}

// ---- The greek menu ----

void QVOptRiskChartVc::addMenuItem()
{
    // Clearing deletes the old actions and with them their connections, so one click gives one
    // call, and rebuilding puts the check mark on the present greek.
    m_menu->clear();
    const QStringList& titles = menuTitArray();
    for (int i = 0; i < titles.size(); ++i) {
        QAction* item = m_menu->addAction(titles[i]);
        item->setCheckable(true);
        item->setChecked(i == m_drawType);
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, item] { selCategoryClickAction(item); });
    }
}

QMenu* QVOptRiskChartVc::selCategoryMenu()
{
    if (!m_menu)
        m_menu = new QMenu(this);
    addMenuItem();
    return m_menu;
}

void QVOptRiskChartVc::drawCategoryPopMenuAction()
{
    popCarouselStyleAction(m_selBtn, selCategoryMenu(), this);
}

void QVOptRiskChartVc::popCarouselStyleAction(QWidget* sender, QMenu* menu, QWidget* supView)
{
    if (!sender || !menu || !supView)
        return;
    // The sender's frame in supView, 5 points lower: the menu hangs from its lower-left corner.
    const QRect frame = sender->geometry();
    const QPoint corner = sender->parentWidget() ? sender->parentWidget()->mapTo(supView->window(), frame.bottomLeft())
                                                 : frame.bottomLeft();
    // QRect's bottom is the last row inside, hence the extra 1: a button at y 10 with height 18
    // has its bottom at 27, and 33 is 5 below its edge at 28.
    menu->popup(supView->window()->mapToGlobal(corner + QPoint(0, 5 + 1)));
}

void QVOptRiskChartVc::selCategoryClickAction(QAction* item)
{
    if (!item)
        return;
    const qint64 tag = item->data().toLongLong();
    // Nothing to sample again. The click may have cleared the check mark, but the next opening
    // rebuilds the menu.
    if (tag == m_drawType)
        return;
    m_drawType = tag;
    setSelBtnWithTitle(item->text());
    // Removes the old greek's curve even when nothing is sampled after it, so it does not stay
    // under the new title.
    m_riskView->cleanData();
    if (m_configured) {
        // A copy, so that configWithStock does not assign m_optionsArray from a reference to
        // itself.
        const QList<QVOptsProfitStockModelPtr> rows = m_optionsArray;
        configWithStock(m_stock, m_param, rows);
    }
}

// ---- Mirroring the twin chart ----

void QVOptRiskChartVc::riskMouseEntered(const QPointF& globalPos)
{
    m_mouseEnter = true;
    m_riskView->riskMouseEntered(globalPos);
}

void QVOptRiskChartVc::riskMouseMoved(const QPointF& globalPos)
{
    m_riskView->riskMouseMoved(globalPos);
}

void QVOptRiskChartVc::riskMmouseExited(const QPointF& globalPos)
{
    // From here on new samples may set the header again; the view's exit then puts its middle
    // sample there.
    m_mouseEnter = false;
    m_riskView->riskMouseExited(globalPos);
}
