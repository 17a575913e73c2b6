/*
 * Builds its labels and buttons once, then on each setStockCondModel call refills them, shows or
 * hides them for the given record and places them by hand. The security, the option flag and the
 * identifier are plain stored values, so setStockItem and setIsOption must come before
 * setStockCondModel, which reads them. Visibility drives placement: layoutViews asks which labels
 * are hidden, so it has to run after that is settled. A button press hands the stored order, the
 * button's tag and the identifier to the callback and leaves the window as it is.
 */
#include "trade/orders/actions/QVStopProLossAddOrderWC.h"

#include "core/base/QVLocalized.h"
#include "core/base/QVUnitFigures.h"
#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

QColor legTheme(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

} // namespace

QVStopProLossAddOrderWC::QVStopProLossAddOrderWC(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("QVStopProLossAddOrderWC"));
    setWindowTitle(QVLocalizedString("止盈止损信息"));
    setFixedSize(kWidth, kHeight);
    // The window as parent deletes the labels and lets findChildren in applyColors reach them.
    auto label = [this](const char* name, int size) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        QFont f = QApplication::font();
        qv::setFontPixels(f, size);
        l->setFont(f);
        return l;
    };
    m_stock = label("stockCode", 14);
    m_afbfTit = label("afbfTit", 12);
    m_afbfTxt = label("afbfTxt", 12);
    m_profitInfo = label("stopProfitInfo", 12);
    m_profitCond = label("stopProfitCondTxt", 12);
    m_profitPriTit = label("stopProfitPriTit", 12);
    m_profitPri = label("stopProfitPriTxt", 12);
    m_lossInfo = label("stopLossInfo", 12);
    m_lossCond = label("stopLossCondTxt", 12);
    m_lossPriTit = label("stopLossPriTit", 12);
    m_lossPri = label("stopLossPriTxt", 12);
    m_numInfo = label("dealNumInfo", 12);
    m_num = label("numTxt", 12);
    m_remove = new QPushButton(QVLocalizedString("删除"), this);
    m_remove->setObjectName(QStringLiteral("removeButton"));
    m_close = new QPushButton(QVLocalizedString("确认"), this);
    m_close->setObjectName(QStringLiteral("closeButton"));
    connect(m_remove, &QPushButton::clicked, this, [this] { buttonPressed(1); });
    connect(m_close, &QPushButton::clicked, this, [this] { buttonPressed(0); });
    // Brings the window to its empty state; it touches the labels and the remove button, so all of
    // them must exist by now.
    setStockCondModel(std::nullopt);
    // A skin switch while the window is open recolours it.
    qv::followTheme(this, [this] { applyColors(); });
}

// The price is used for type 1 alone: "12.5" with type 1 gives "12.5", with type 2 "最新价". An
// unknown type gives an empty text.
QString QVStopProLossAddOrderWC::condType(const QString& price, int type)
{
    switch (type) {
    case 1: return price;
    case 2: return QVLocalizedString("最新价");
    case 3: return QVLocalizedString("买一价");
    case 4: return QVLocalizedString("卖一价");
    default: return QString();
    }
}

void QVStopProLossAddOrderWC::setStopProfitCondHiddenState(bool hidden)
{
    for (QLabel* l : {m_profitInfo, m_profitCond, m_profitPriTit, m_profitPri})
        l->setVisible(!hidden);
}

void QVStopProLossAddOrderWC::setStopLossCondHiddenState(bool hidden)
{
    for (QLabel* l : {m_lossInfo, m_lossCond, m_lossPriTit, m_lossPri})
        l->setVisible(!hidden);
}

// Covers both legs and the quantity row, so it overrides an earlier call for one leg. Hide a
// single leg after this call, not before.
void QVStopProLossAddOrderWC::setStopLossIsHidden(bool hidden)
{
    setStopProfitCondHiddenState(hidden);
    setStopLossCondHiddenState(hidden);
    m_numInfo->setVisible(!hidden);
    m_num->setVisible(!hidden);
}

// The flag picks the upper or lower block of labels, while the type picks the rising or falling
// wording. A falling leg can therefore stand in the upper block.
void QVStopProLossAddOrderWC::fillLeg(bool first, const std::string& type, const std::string& value,
                                      const std::string& price, int priceType)
{
    QLabel* info = first ? m_profitInfo : m_lossInfo;
    QLabel* cond = first ? m_profitCond : m_lossCond;
    QLabel* priTit = first ? m_profitPriTit : m_lossPriTit;
    QLabel* pri = first ? m_profitPri : m_lossPri;
    if (type == "1") {
        info->setText(QVLocalizedString("上涨触发价"));
        priTit->setText(QVLocalizedString("上涨委托价"));
    } else if (type == "2") {
        info->setText(QVLocalizedString("下跌触发价"));
        priTit->setText(QVLocalizedString("下跌委托价"));
    } else {
        // An unknown type writes nothing, so the block stays blank as setStockCondModel cleared
        // it.
        return;
    }
    cond->setText(QString::fromStdString(value));
    pri->setText(condType(QString::fromStdString(price), priceType));
}

void QVStopProLossAddOrderWC::applyColors()
{
    const QColor main = legTheme("kTheme_t_main");
    const QColor secondary = legTheme("kTheme_t_secondary");
    for (QLabel* l : findChildren<QLabel*>()) {
        QPalette pal = l->palette();
        // Values take the main colour; every other label, being a title, takes the secondary one.
        const bool value = l == m_stock || l == m_afbfTxt || l == m_profitCond || l == m_profitPri || l == m_lossCond
                           || l == m_lossPri || l == m_num;
        pal.setColor(QPalette::WindowText, value ? main : secondary);
        l->setPalette(pal);
    }
}

void QVStopProLossAddOrderWC::setStockCondModel(const std::optional<CondOrder>& record)
{
    applyColors();
    // An option shows its name alone. Others show code and name, with securityCode standing in for
    // an empty codeShowed. Passing both texts to one arg call keeps a "%1" inside the code from
    // being replaced by the name.
    m_stock->setText(m_isOption ? m_item.name()
                                : QStringLiteral("%1 %2").arg(m_item.codeShowed().isEmpty() ? m_item.securityCode()
                                                                                            : m_item.codeShowed(),
                                                              m_item.name()));
    // The window is reused, so the margin of 25 from an earlier record must not carry over.
    m_topMargin = 5;
    m_afbfTit->hide();
    m_afbfTxt->hide();
    for (QLabel* l : {m_profitInfo, m_profitCond, m_profitPriTit, m_profitPri, m_lossInfo, m_lossCond, m_lossPriTit,
                      m_lossPri, m_num})
        l->clear();
    if (!record) {
        // Drops the previous order, so a button press can't report it for a row without legs.
        m_order = CondOrder();
        // Hides everything first, then brings back the one label that carries the message; the
        // other order would hide the message too.
        setStopLossIsHidden(true);
        m_numInfo->setText(QVLocalizedString("无止盈止损条件"));
        m_numInfo->show();
        m_remove->hide();
        layoutViews();
        return;
    }
    const CondOrder& r = *record;
    if (r.exchangetype() == "P") {
        m_afbfTit->setText(QVLocalizedString("盘前盘后"));
        m_afbfTxt->setText(r.entrustflag() == "4" ? QVLocalizedString("允许") : QVLocalizedString("不允许"));
        m_afbfTit->show();
        m_afbfTxt->show();
        // Moves the leg rows from 38 to 38 + 25 - 5 = 58, just below the 20-point row placed at
        // 38.
        m_topMargin = 25;
    }
    m_order = r;
    // A leg exists when its trigger value is not empty; its type plays no part in this.
    const bool leg1 = !r.cond1value().empty();
    const bool leg2 = !r.cond2value().empty();
    if (leg1)
        fillLeg(true, r.cond1type(), r.cond1value(), r.condprice(), r.condpricetype());
    // A second leg without a first moves into the upper block, so that the lower block is the one
    // to hide for any single leg.
    if (leg2)
        fillLeg(leg1 ? false : true, r.cond2type(), r.cond2value(), r.cond2price(), r.cond2pricetype());
    // Shows all rows again after an earlier empty record; the cases below then hide what isn't
    // needed.
    setStopLossIsHidden(false);
    const QString quantity = m_isOption ? qv::units::contractsText(QString::number(r.volume())) : QString::number(r.volume());
    if (leg1 || leg2) {
        // A volume of 0 means nothing is left to cover: the message replaces the number, and the
        // remove button is hidden below.
        if (r.volume() != 0) {
            m_numInfo->setText(QVLocalizedString("数量"));
            m_num->setText(quantity);
        } else {
            m_numInfo->setText(QVLocalizedString("已全部提交"));
            m_num->clear();
        }
        if (!(leg1 && leg2))
            setStopLossCondHiddenState(true);
    } else {
        setStopLossIsHidden(true);
    }
    m_remove->setVisible(r.volume() != 0);
    layoutViews();
}

void QVStopProLossAddOrderWC::layoutViews()
{
    // Values start at 20 + 84 + 6 = 110 and are 320 - 110 - 20 = 190 wide.
    const int x = 20, titW = 84, valX = x + titW + 6, valW = kWidth - valX - 20;
    m_stock->setGeometry(x, 10, kWidth - 2 * x, 22);
    int y = 38;
    // isVisibleTo also answers correctly before the window is shown, when isVisible is false for
    // every child.
    if (m_afbfTit->isVisibleTo(this)) {
        m_afbfTit->setGeometry(x, y, titW, 20);
        m_afbfTxt->setGeometry(valX, y, valW, 20);
    }
    y = 38 + m_topMargin - 5;
    auto row = [&](QLabel* t, QLabel* v) {
        t->setGeometry(x, y, titW, 20);
        v->setGeometry(valX, y, valW, 20);
        y += 20;
    };
    row(m_profitInfo, m_profitCond);
    row(m_profitPriTit, m_profitPri);
    // The lower block takes room only when shown: with a margin of 5 the quantity row lands at 78
    // for one leg and at 118 for two.
    if (m_lossInfo->isVisibleTo(this)) {
        row(m_lossInfo, m_lossCond);
        row(m_lossPriTit, m_lossPri);
    }
    // With the legs hidden, the message moves up to where the first leg row would be.
    if (!m_profitInfo->isVisibleTo(this))
        y = 38 + m_topMargin - 5;
    m_numInfo->setGeometry(x, y, m_num->isVisibleTo(this) ? titW : kWidth - 2 * x, 20);
    m_num->setGeometry(valX, y, valW, 20);
    m_remove->setGeometry(kWidth - 20 - 72 - 10 - 72, kHeight - 36, 72, 26);
    m_close->setGeometry(kWidth - 20 - 72, kHeight - 36, 72, 26);
}

// Without a callback a press does nothing. With no legs loaded, the order passed is a default
// CondOrder.
void QVStopProLossAddOrderWC::buttonPressed(int tag)
{
    if (m_block)
        m_block(m_order, tag, m_identifier);
}

void QVStopProLossAddOrderWC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), legTheme("kTheme_kmain_bg"));
}
