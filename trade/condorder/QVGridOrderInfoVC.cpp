#include "trade/condorder/QVGridOrderInfoVC.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/session/UserModel.h"
#include "data/theme/QVSkinThemeManager.h"
#include "trade/model/condlist/CondListTexts.h"
#include "ui/controls/QVReadableTextColor.h"
#include "ui/controls/QVShowUnfocused.h"
#include "core/theme/QVAppFont.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {

QString ginfo(const char* text)
{
    return QVLocalizedString(text);
}

} // namespace

QVGridOrderInfoVC::QVGridOrderInfoVC(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QVGridOrderInfoVC"));
    resize(QVGridPopWC::kWidth, QVGridPopWC::kHeight);
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        applyNoticeColors();
        update();
    });
}

QList<QPair<QString, QString>> QVGridOrderInfoVC::summaryRows(const CondOrder& order, bool dark)
{
    const GridCondOrderFeatures& g = order.gridcondorderfeatures();
    auto qs = [](const std::string& s) { return QString::fromStdString(s); };
    const QString pct = g.steptype() == "1" ? QStringLiteral("%") : QString();
    auto orUnset = [&](const std::string& s) { return s.empty() ? ginfo("未设置") : qs(s); };
    QString fall = qs(g.downstep()) + pct + u' ' + ginfo("触发买入");
    if (order.entrustflag() == "2" && dark)
        fall += ginfo("(允许暗盘)");
    return {
        {ginfo("倍数委托"), g.multientrust() == "1" ? ginfo("是") : ginfo("否")},
        {ginfo("最小持仓"), orUnset(g.amountmin())},
        {ginfo("最大持仓"), orUnset(g.amountmax())},
        {ginfo("下跌超过"), fall},
        {ginfo("上涨超过"), qs(g.upstep()) + pct + u' ' + ginfo("触发卖出")},
        {ginfo("基准价"), qv::condlist::gridLevelText(order, qv::condlist::tradeTypeOf(order))},
        {ginfo("价格区间"), QStringLiteral("[%1,%2]%3").arg(qs(g.gridminlimit()), qs(g.gridmaxlimit()), ginfo("内"))},
    };
}

QLabel* QVGridOrderInfoVC::setupTextFieldWithStringName(const QString& text)
{
    auto* l = new QLabel(text, this);
    QFont f = l->font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    l->setWordWrap(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0x18, 0x18, 0x18));
    l->setPalette(p);
    l->show();
    m_txtArray << l;
    return l;
}

void QVGridOrderInfoVC::clearLabels()
{
    qDeleteAll(m_txtArray);
    m_txtArray.clear();
    delete m_titleLabel;
    delete m_infoLabel;
    delete m_ensureBtn;
    m_titleLabel = m_infoLabel = nullptr;
    m_ensureBtn = nullptr;
}

void QVGridOrderInfoVC::setCondOrderModel(const CondOrder& order)
{
    clearLabels();
    m_hasRecord = true;
    const bool dark = m_darkSet ? m_dark : UserModel::currentUser().whiteList().supportDarkConditionSheet;
    for (const auto& [title, value] : summaryRows(order, dark)) {
        setupTextFieldWithStringName(title);
        setupTextFieldWithStringName(value);
    }
    layoutViews();
    update();
}

void QVGridOrderInfoVC::setGridCondPopInfo(const QVariantMap& info)
{
    clearLabels();
    m_hasRecord = false;
    m_popInfo = info;
    m_titleLabel = setupTextFieldWithStringName(info.value(QStringLiteral("title")).toString());
    QFont f = m_titleLabel->font();
    qv::setFontPixels(f, 16);
    m_titleLabel->setFont(f);
    m_infoLabel = setupTextFieldWithStringName(info.value(QStringLiteral("infoMsg")).toString());
    QFont small = m_infoLabel->font();
    qv::setFontPixels(small, 11);
    m_infoLabel->setFont(small);
    m_txtArray.clear();
    m_ensureBtn = new QPushButton(info.value(QStringLiteral("btnTitle")).toString(), this);
    m_ensureBtn->setObjectName(QStringLiteral("ensureBtn"));
    m_ensureBtn->setCursor(Qt::PointingHandCursor);
    m_ensureBtn->setFocusPolicy(Qt::NoFocus);
    // The skin's accent orange (kTheme_t_sysMaintain is it in both skins), in a shade white reads
    // on: the white skin's darker one as it is, the dark skin's bright one a shade darker.
    const QString accent =
        qv::readableShade(QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_sysMaintain")), Qt::white)
            .name();
    m_ensureBtn->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:#FFFFFF;border:none;border-radius:3px;font-size:14px;}").arg(accent));
    connect(m_ensureBtn, &QPushButton::clicked, this, [this] { btnClickAction(); });
    m_ensureBtn->show();
    applyNoticeColors();
    layoutViews();
    update();
}

void QVGridOrderInfoVC::applyNoticeColors()
{
    // The notice follows the skin: its text in the skin's main text colour.
    const QColor text = QVSkinThemeManager::shareSkinManager().colorForName(QStringLiteral("kTheme_t_main"));
    for (QLabel* l : {m_titleLabel, m_infoLabel}) {
        if (!l)
            continue;
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, text);
        l->setPalette(p);
    }
}

void QVGridOrderInfoVC::btnClickAction()
{
    QVPreferenceManager::setPreferenceValue(true, QVGridPopWC::kPreferenceKey);
    if (QWidget* w = window(); w && w != this)
        w->close();
    else
        close();
}

int QVGridOrderInfoVC::titleWidth() const
{
    return QVClientConfig::shareClientConfig().localizedType() == 2 ? 100 : 60;
}

void QVGridOrderInfoVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVGridOrderInfoVC::layoutViews()
{
    const int w = width(), h = height();
    if (m_hasRecord) {
        if (m_txtArray.size() < 14)
            return;
        // Pair 0 is the lowest row: the summary reads from the top, range first.
        const int tw = titleWidth();
        for (int p = 0; p < 7; ++p) {
            const int yUp = 18 * p + (p < 3 ? 5 : 10);
            const int y = h - yUp - 18;
            m_txtArray[2 * p]->setGeometry(8, y, tw, 18);
            m_txtArray[2 * p + 1]->setGeometry(8 + tw + 5, y, w - (8 + tw + 5), 18);
        }
        return;
    }
    if (m_ensureBtn) {
        m_ensureBtn->setGeometry(w - 100, h - 26 - 25, 80, 25);
        // The title at the top, the text below it (not under it), the button at the lower right.
        m_titleLabel->setGeometry(20, 12, 150, 22);
        m_infoLabel->setGeometry(20, 38, w - 40, std::max(20, h - 26 - 25 - 40 - 2));
        m_infoLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void QVGridOrderInfoVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_hasRecord) {
        p.fillRect(rect(), QColor(0xf7, 0xf7, 0xf8));
        // The separator between the steps and the holdings.
        p.fillRect(QRect(8, height() - 62 - 1, width() - 16, 1), QColor(0xda, 0xda, 0xda));
    } else if (m_ensureBtn) {
        // The skin's pop-over background and border (the light picture would stand white in the
        // dark skin).
        auto& skin = QVSkinThemeManager::shareSkinManager();
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        p.fillPath(path, skin.colorForName(QStringLiteral("kTheme_pop_bg")));
        p.setPen(skin.colorForName(QStringLiteral("kTheme_f_popTipsBorder")));
        p.drawPath(path);
    }
}

// ---------------------------------------------------------------- notice window

QVGridPopWC::QVGridPopWC(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
{
    setObjectName(QStringLiteral("QVGridPopWC"));
    // The notice opens by itself over the order list: it is shown without taking the keyboard from
    // a field being typed in (showUnfocused); its button answers a click and takes no focus.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QVLocalizedString("网格条件撤单"));
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(kWidth, kHeight);
    m_info = new QVGridOrderInfoVC(this);
    m_info->setGeometry(rect());
}

QVariantMap QVGridPopWC::notice()
{
    return {{QStringLiteral("title"), QVLocalizedString("网格条件撤单")},
            {QStringLiteral("infoMsg"),
             QVLocalizedString("该委托单与网格条件关联，若进行撤单，对应的网格条件也会被撤单，在列表最右侧可查看对应的条件单。")},
            {QStringLiteral("btnTitle"), QVLocalizedString("知道了")}};
}

bool QVGridPopWC::showNoticeAt(const QRect& cell, const QRect& screen)
{
    if (QVPreferenceManager::getPreferenceValueByKey(kPreferenceKey).toBool() || isVisible())
        return false;
    int x = cell.x() - 115;
    const int y = cell.y() + 30;
    if (x + kWidth > screen.right())
        x -= 250;
    // A dialog waiting for the user's answer (a reminder, a confirmation) is not covered by a
    // notice nobody asked for: the notice waits, and the list's next paint (the dialog's own going
    // repaints what it covered) offers it again.
    const QRect place(x, y, kWidth, kHeight);
    for (const QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && (w->windowType() == Qt::Dialog || w->isModal())
            && w->frameGeometry().intersects(place))
            return false;
    move(x, y);
    m_info->setGridCondPopInfo(notice());
    qv::showUnfocused(this);
    return true;
}
