/*
 * Shows one superimposed security as a small tip with a close button, and as a row of a list with
 * a delete button. Both widgets only report clicks through a callback that their owner sets;
 * removing the security or the row is left to that owner. The tip lays itself out again when it is
 * resized, moved or given another parent, because its look depends on how much of it the host
 * leaves visible. Skin colours are written into palettes and style sheets, so a handler for the
 * theme change sets them again.
 */
#include "ui/chart/QVStockSuperimposeTipsVC.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVReadableTextColor.h"
#include "core/theme/QVAppFont.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <cmath>

namespace {

QColor tipsSkin(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QIcon tipsImage(const char* name)
{
    // The skin's own image wins and the common set is the fallback. The result can still be null
    // when neither has the name.
    QIcon icon = QVSkinThemeManager::shareSkinManager().imageForName(QString::fromLatin1(name));
    if (icon.isNull())
        icon = QVSkinThemeManager::shareSkinManager().commonImageForName(QString::fromLatin1(name));
    return icon;
}

void paintLabel(QLabel* label, const QColor& color)
{
    // Changes one role on a copy of the palette, so the label's other colours are kept.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}

QFont tipsFont()
{
    QFont f;
    qv::setFontPixels(f, 12);
    return f;
}

} // namespace

// ---------------------------------------------------------------- legend tip

QVStockSuperimposeTipsVC::QVStockSuperimposeTipsVC(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("QVStockSuperimposeTipsVC"));
    m_lblName = new QLabel(this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    m_lblName->setFont(tipsFont());
    m_lblName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // No colour has been stored yet, so this starts from the black that txtColor() gives for an
    // invalid one.
    paintLabel(m_lblName, shownColour());
    m_btnClose = new QPushButton(this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setCursor(Qt::PointingHandCursor);
    m_btnClose->setIconSize(QSize(12, 12));
    connect(m_btnClose, &QPushButton::clicked, this, [this] { closeAction(); });
    // Has to be filled before applyCloseLook(), which writes it into the button's style sheet when
    // the tip is crowded.
    m_crowdedBg = tipsSkin("kTheme_kline_subtitle_bg");
    // With the tip as context object, the connection ends when the tip is destroyed. The stored
    // background is renewed before the style sheet is rebuilt from it.
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this, [this] {
        m_crowdedBg = tipsSkin("kTheme_kline_subtitle_bg");
        paintLabel(m_lblName, shownColour());
        applyCloseLook();
    });
    applyCloseLook();
}

void QVStockSuperimposeTipsVC::updateWithStock(const std::shared_ptr<QVStockItem>& stock, const QColor& color)
{
    m_stock = stock;
    // Stored before the label is painted, since shownColour() reads it. The new text also changes
    // preferredWidth(), but the tip does not resize itself: the host has to ask for the width
    // again.
    m_txtColor = color;
    paintLabel(m_lblName, shownColour());
    const QString name = stock ? stock->name() : QString();
    m_lblName->setText(name.isEmpty() ? QString() : QStringLiteral("[%1]").arg(name));
}

QColor QVStockSuperimposeTipsVC::shownColour() const
{
    // The name in its line's colour, in a shade of it that reads on the row.
    return qv::readableShade(txtColor(), tipsSkin("kTheme_kline_subtitle_bg"));
}

int QVStockSuperimposeTipsVC::preferredWidth() const
{
    const double text = QFontMetricsF(m_lblName->font()).horizontalAdvance(m_lblName->text());
    // The 16 is the strip that _layoutUI() keeps for the button. A name 50.4 wide gives 72.4, cut
    // to 72; a name 10 wide gives 32 and is raised to 41.
    return int(std::max(text + 6 + 16, 41.0));
}

void QVStockSuperimposeTipsVC::closeAction()
{
    if (!closeBlock)
        return;
    // Local copies keep the security and the callback alive during the call, even if the owner
    // replaces them or drops the tip meanwhile. Nothing of the tip is used after the call.
    const std::shared_ptr<QVStockItem> stock = m_stock;
    const auto block = closeBlock;
    block(stock);
}

void QVStockSuperimposeTipsVC::applyCloseLook()
{
    const QColor text = tipsSkin("kTheme_t_main");
    const QColor bg = m_crowded ? m_crowdedBg : QColor(Qt::transparent);
    // The background is written with its alpha, so the uncrowded button really is see-through; a
    // plain colour name would turn transparent into solid black.
    m_btnClose->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:0;color:%1;background:%2;}")
                                  .arg(text.name(), bg.name(QColor::HexArgb)));
    m_btnClose->setIcon(tipsImage("QVCommon_configClosed"));
}

void QVStockSuperimposeTipsVC::_layoutUI()
{
    const int W = width();
    const int H = height();
    // Centres a band 16 high: at height 30 it starts at 7, and the 12-high button starts one
    // lower, at 8.
    const int base = int(H - 16) / 2;
    m_lblName->setGeometry(0, base, std::max(0, W - 16), 16);
    int closeX = W - 16;
    bool crowded = false;
    bool shown = true;
    if (const QWidget* host = parentWidget()) {
        QRect visible = host->rect();
        // Example: a host 400 wide counts as visible up to 370. A tip at x 320, 80 wide, shows 50
        // and ends at 400, so it is crowded and its button goes to 370 - 320 - 14 = 36, which is
        // 356 to 368 in the host. A tip at x 360 shows only 10, less than 16, and hides its
        // contents. A tip ending exactly at 370 already counts as crowded.
        visible.setWidth(std::max(0, visible.width() - kHiddenRightStrip));
        const QRect inside = geometry().intersected(visible);
        if (inside.width() < kMinVisibleWidth) {
            shown = false;
        } else if (x() + W >= visible.x() + visible.width()) {
            // Cut off on the right: the button stays inside the visible part, over the name.
            closeX = int(visible.x() + visible.width() - x() - kCrowdedCloseInset);
            crowded = true;
        }
    }
    // Only the children are hidden, not the tip, so a later layout can bring them back.
    m_lblName->setVisible(shown);
    m_btnClose->setVisible(shown);
    m_btnClose->setGeometry(closeX, base + 1, 12, 12);
    // Layout runs at every move and resize, so the style sheet is rebuilt only when the state
    // flips.
    if (crowded != m_crowded) {
        m_crowded = crowded;
        applyCloseLook();
    }
}

void QVStockSuperimposeTipsVC::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _layoutUI();
}

void QVStockSuperimposeTipsVC::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    // The visible part depends on the position too, so a move needs a new layout even at the same
    // size. A change of the host's own width reaches none of these handlers; the host then calls
    // _layoutUI() itself.
    _layoutUI();
}

void QVStockSuperimposeTipsVC::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        _layoutUI();
}

// ---------------------------------------------------------------- list row

QVStockSuperimposeCell::QVStockSuperimposeCell(QWidget* parent) : QWidget(parent)
{
    setObjectName(kIdentifier);
    m_lblCode = new QLabel(this);
    m_lblCode->setObjectName(QStringLiteral("lblCode"));
    m_lblName = new QLabel(this);
    m_lblName->setObjectName(QStringLiteral("lblName"));
    for (QLabel* l : {m_lblCode, m_lblName}) {
        l->setFont(tipsFont());
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    m_btnDel = new QPushButton(this);
    m_btnDel->setObjectName(QStringLiteral("btnDel"));
    m_btnDel->setFocusPolicy(Qt::NoFocus);
    m_btnDel->setCursor(Qt::PointingHandCursor);
    m_btnDel->setFlat(true);
    m_btnDel->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:0;background:transparent;}"));
    m_btnDel->setIcon(tipsImage("QVCommon_clearIcon"));
    m_btnDel->setIconSize(QSize(14, 14));
    connect(m_btnDel, &QPushButton::clicked, this, [this] { deleteAction(); });
    connect(&QVSkinThemeManager::shareSkinManager(), &QVSkinThemeManager::themeChanged, this,
            [this] { m_btnDel->setIcon(tipsImage("QVCommon_clearIcon")); });
    setTextColor(tipsSkin("kTheme_t_main"));
}

void QVStockSuperimposeCell::deleteAction()
{
    // The index is read at the time of the click, so the owner must keep rowIndex up to date when
    // rows shift.
    if (DeleteBlock)
        DeleteBlock(rowIndex);
}

void QVStockSuperimposeCell::setTextColor(const QColor& color)
{
    m_textColor = color;
    paintLabel(m_lblCode, color);
    paintLabel(m_lblName, color);
}

void QVStockSuperimposeCell::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int W = width();
    const int H = height();
    m_lblCode->setGeometry(10, 0, 80, H);
    // At width 300 the name runs from 95 to 270 and the button from 274 to 290. In a very narrow
    // row the name's width stops at zero instead of going negative.
    m_lblName->setGeometry(95, 0, std::max(0, W - 95 - 30), H);
    m_btnDel->setGeometry(W - 26, (H - 16) / 2, 16, 16);
}
