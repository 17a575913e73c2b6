#include "ui/statusbar/QVDataWarehouseWC.h"
#include "ui/controls/QVShowUnfocused.h"

#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/security/SecurityDisplayName.h"
#include "ui/controls/QVThemeColor.h"
#include "ui/statusbar/QVStatusBarRules.h"
#include "core/theme/QVAppFont.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {
const char* const kWarehouseLinkColor = "#008CFF";
}

QVDataWarehouseWC::QVDataWarehouseWC(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("QVDataWarehouseWC"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#QVDataWarehouseWC{background:rgb(236,236,236);}"));
    setFixedSize(500, 180);
    m_knowBtn = new QPushButton(QVLocalizedString("知道了"), this);
    m_knowBtn->setObjectName(QStringLiteral("knowBtn"));
    connect(m_knowBtn, &QPushButton::clicked, this, &QWidget::close);
}

QLabel* QVDataWarehouseWC::setupTextField(const QString& text)
{
    auto* l = new QLabel(text, this);
    QFont f = l->font();
    qv::setFontPixels(f, 12);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color:black;background:transparent;"));
    l->adjustSize();
    l->show();
    m_subViews << l;
    return l;
}

QPushButton* QVDataWarehouseWC::setButton(const QString& title, const QString& identifier, int tag)
{
    auto* b = new QPushButton(title, this);
    QFont f = b->font();
    qv::setFontPixels(f, 12);
    b->setFont(f);
    b->setFlat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;color:%1;}").arg(kWarehouseLinkColor));
    b->setProperty("identifier", identifier);
    b->setProperty("tag", tag);
    b->adjustSize();
    connect(b, &QPushButton::clicked, this, [this, identifier, tag] { btnJump(identifier, tag); });
    b->show();
    m_subViews << b;
    return b;
}

void QVDataWarehouseWC::setDataArray(const QList<QVTransferTip>& tips)
{
    m_dataArray = tips;
    qDeleteAll(m_subViews);
    m_subViews.clear();
    if (tips.isEmpty())
        return;
    m_dateArray.clear();
    QList<QVTransferTip> lines;
    for (const char* group : {"1", "2"})
        for (const QVTransferTip& t : tips)
            if (t.holdType == QLatin1String(group))
                lines << t;
    int y = 20;
    for (int i = 0; i < lines.size(); ++i) {
        const QVTransferTip& t = lines[i];
        QLabel* first = setupTextField(QVLocalizedString("您持仓的"));
        first->move(24, y);
        const int cy = y + first->height() / 2;
        // The holding named in the interface language (the notice carries its simplified name).
        QPushButton* code = setButton(QStringLiteral("%1(%2)").arg(t.shareCode, qv::securityDisplayName(t.shareCode, t.shareName)),
                                      t.shareCode, 0);
        code->move(first->geometry().right() + 1, cy - code->height() / 2);
        QLabel* second = setupTextField(QVLocalizedString("有大额股份转移"));
        second->move(code->geometry().right() + 1, cy - second->height() / 2);
        QPushButton* detail = setButton(QVLocalizedString("查看明细"), t.shareCode, i + 1);
        detail->move(second->geometry().right() + 1 + 32, cy - detail->height() / 2);
        m_dateArray << t.tradeDate;
        y += first->height() + 8;
    }
    // A line longer than the window's 500 (a long English name and wording) widens it, so that
    // "查看明细" stays on it; the button follows the right edge.
    int right = 0;
    for (const QWidget* v : std::as_const(m_subViews))
        right = std::max(right, v->geometry().right() + 1);
    if (right + 24 > width()) {
        setFixedSize(right + 24, height());
        m_knowBtn->move(width() - m_knowBtn->width() - 24, m_knowBtn->y());
    }
}

void QVDataWarehouseWC::showWithTips(const QList<QVTransferTip>& tips)
{
    setFixedSize(500, 25 * int(tips.size()) + 90);
    m_knowBtn->adjustSize();
    m_knowBtn->move(width() - m_knowBtn->width() - 24, height() - m_knowBtn->height() - 16);
    setDataArray(tips);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Above the other windows, without taking the keyboard from what the user is typing in.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    qv::showUnfocused(this);
}

QVStockItem QVDataWarehouseWC::stockOfTip(const QVTransferTip& tip, bool defaultDataType)
{
    const QString dataType = defaultDataType && tip.dataType.isEmpty() ? QStringLiteral("10000") : tip.dataType;
    return QVStockItem(tip.shareCode, tip.shareName, dataType);
}

void QVDataWarehouseWC::btnJump(const QString& identifier, int tag)
{
    if (tag == 0) {
        const QVTransferTip* last = nullptr;
        for (const QVTransferTip& t : std::as_const(m_dataArray))
            if (t.shareCode == identifier)
                last = &t;
        if (last && m_services.openStock)
            m_services.openStock(stockOfTip(*last, true));
        return;
    }
    const QString date = m_dateArray.value(tag - 1);
    for (const QVTransferTip& t : std::as_const(m_dataArray)) {
        if (t.shareCode != identifier)
            continue;
        const qv::statusbar::AnalysisRange r = qv::statusbar::analysisRange(date);
        if (m_services.openCountingAnalysis)
            m_services.openCountingAnalysis(stockOfTip(t, false), r.start, r.end);
        return;
    }
}

void QVDataWarehouseWC::checkTheDetailsAction(int tag)
{
    const QString group = tag == 0 ? QStringLiteral("1") : QStringLiteral("2");
    const QDate checked =
        QDate::fromString(QVPreferenceManager::getPreferenceValueByKey(QStringLiteral("MemberHoldTransferTips")).toString(),
                          QStringLiteral("yyyy-MM-dd"));
    for (const QVTransferTip& t : std::as_const(m_dataArray)) {
        if (t.holdType != group)
            continue;
        // The check's date less one day ends the range, as for a line traded on the check's day.
        const qv::statusbar::AnalysisRange r =
            qv::statusbar::analysisRange(checked.isValid() ? checked.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        if (m_services.openCountingAnalysis)
            m_services.openCountingAnalysis(stockOfTip(t, false), r.start, r.end);
        return;
    }
}
