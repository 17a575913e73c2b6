/*
 * Keeps the chosen session of a small pop-up in one number and derives the look of its three
 * buttons from it. A click runs through prePostTradeingAction, which stores the session, refreshes
 * the buttons and then informs the owner's block. The support setters only store flags, so
 * prepareForShowing has to follow them before the pop-up is shown, to apply visibility and layout.
 */
#include "trade/ticket/QVPrePostTradeVC.h"

#include "core/base/QVLocalized.h"
#include "core/config/QVClientConfig.h"
#include "ui/common/CommonToolsUI.h"
#include "ui/common/ThemeLookup.h"
#include "ui/controls/QVTipsButton.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

QVPrePostTradeVC::QVPrePostTradeVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVPrePostTradeVC"));
    m_titName = new QLabel(QVLocalizedString("交易时段"), this);
    m_titName->setObjectName(QStringLiteral("titName"));
    m_prePostRTHBtn = new QPushButton(QVLocalizedString("盘中+盘前盘后"), this);
    m_RTHBtn = new QPushButton(QVLocalizedString("仅盘中"), this);
    m_overNightBtn = new QPushButton(QVLocalizedString("仅夜盘"), this);
    // The number is a button tag, not a session: the overnight button has tag 2, which
    // prePostTradeingAction turns into session 3.
    const std::pair<QPushButton*, int> buttons[] = {{m_prePostRTHBtn, 1}, {m_RTHBtn, 0}, {m_overNightBtn, 2}};
    for (const auto& [b, tag] : buttons) {
        b->setCheckable(true);
        b->setFlat(true);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, tag = tag] { prePostTradeingAction(tag); });
    }
    // The session help of the tip positions; its link is read when clicked.
    const std::optional<QVHandoutsItem> tip =
        QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("204"));
    if (tip && !tip->currentRedirectUrl().isEmpty()) {
        m_helpBtn = new QVTipsButton(QRect(0, 0, 20, 20), QStringLiteral("QVStock_help"), QString(), QSizeF(200, 32),
                                     this);
        m_helpBtn->setObjectName(QStringLiteral("helpBtn"));
        m_helpBtn->setClickBlock([](QVTipsButton*) {
            const std::optional<QVHandoutsItem> item =
                QVClientConfig::shareClientConfig().urls().positionItem(QStringLiteral("204"));
            if (item && !item->currentRedirectUrl().isEmpty())
                CommonToolsUI::openUrlOnSafari(item->currentRedirectUrl());
        });
    }
    redraw();
}

QSize QVPrePostTradeVC::popupSize(int localizedType, bool supportAfbf, bool supportOverNight)
{
    // Must agree with resizeEvent: a title band of 24 plus 24 for each button shown. With both
    // kinds of support that is 48 + 24 + 24 = 96, where the overnight button ends.
    return QSize(localizedType == 2 ? 166 : 126, 48 + (supportAfbf ? 24 : 0) + (supportOverNight ? 24 : 0));
}

void QVPrePostTradeVC::selectDealTime(int session)
{
    m_hasSelected = true;
    m_session = session;
    redraw();
}

void QVPrePostTradeVC::prePostTradeingAction(int tag)
{
    const int session = tag == 1 ? 1 : tag == 0 ? 0 : 3;
    // Read before selectDealTime overwrites it. The block runs last, so dealSessionType already
    // gives the new session; clicking the current session again still calls it, with equal
    // arguments.
    const int previous = m_session;
    selectDealTime(session);
    if (m_block)
        m_block(session, previous);
}

void QVPrePostTradeVC::prepareForShowing()
{
    if (!m_hasSelected)
        m_session = 1;
    // This fallback does not call the block, so the owner learns of it only by reading
    // dealSessionType.
    if (m_session == 3 && !m_supportOverNight)
        m_session = 1;
    redraw();
    // Changed support flags move the buttons even when the size stays the same and Qt sends no
    // resize event. The handler ignores its argument, so null is fine.
    resizeEvent(nullptr);
}

void QVPrePostTradeVC::redraw()
{
    // A click toggles a checkable button, so clicking the checked one clears it; setting the state
    // from m_session puts the mark back.
    m_prePostRTHBtn->setChecked(m_session == 1);
    m_RTHBtn->setChecked(m_session == 0);
    m_overNightBtn->setChecked(m_session == 3);
    m_prePostRTHBtn->setVisible(m_supportAfbf);
    m_overNightBtn->setVisible(m_supportOverNight);
    const QColor focus = qv::themeColor(QStringLiteral("kTheme_t_focus"));
    for (QPushButton* b : {m_prePostRTHBtn, m_RTHBtn, m_overNightBtn})
        b->setStyleSheet(QStringLiteral("QPushButton{text-align:left;border:none;color:%1;padding-left:8px;}")
                             .arg(b->isChecked() ? focus.name() : QStringLiteral("#333333")));
}

void QVPrePostTradeVC::resizeEvent(QResizeEvent*)
{
    m_titName->setGeometry(8, 4, width() - 16, 20);
    if (m_helpBtn) {
        const int titleEnd = m_titName->x() + QFontMetrics(m_titName->font()).horizontalAdvance(m_titName->text());
        m_helpBtn->setGeometry(titleEnd, m_titName->y() - 1, 20, 20);
        m_helpBtn->raise();
    }
    int y = m_supportAfbf ? 29 : 8;
    if (m_supportAfbf)
        m_prePostRTHBtn->setGeometry(0, 24, width(), 24);
    m_RTHBtn->setGeometry(0, m_supportAfbf ? 48 : 24, width(), 24);
    // QRect::bottom() is y + height - 1, hence the + 1: 48 + 24 = 72 with pre/post support, 24 +
    // 24 = 48 without.
    y = m_RTHBtn->geometry().bottom() + 1;
    m_overNightBtn->setGeometry(0, y, width(), 24);
}

void QVPrePostTradeVC::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(rect(), 2, 2);
}
