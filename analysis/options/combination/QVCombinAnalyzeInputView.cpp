/*
 * Lays out and themes a stepper row and hands each button click to a weakly held delegate, without
 * changing the value itself. Width setters and resizes all end in layoutViews(), which places the
 * parts and then refits the text; typing refits it as well. The lock picture follows m_isLock,
 * which changes only through setIsLock(), so a click on the lock alone leaves it as it was.
 */
#include "analysis/options/combination/QVCombinAnalyzeInputView.h"

#include "data/theme/QVSkinThemeManager.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

#include <QFontMetricsF>
#include <QToolButton>

namespace {

// Gives the skin colour as #rrggbb for use in a style sheet; any alpha is dropped.
QString hexOf(const char* name)
{
    return qv::skinColor(QString::fromLatin1(name)).name(QColor::HexRgb);
}

} // namespace

QVCombinAnalyzeInputView::QVCombinAnalyzeInputView(QWidget* parent) : QWidget(parent)
{
    m_bgView = new QWidget(this);
    // The selectors in applyTheme() match this object name, so the two must change together.
    m_bgView->setObjectName(QStringLiteral("combinInputBox"));
    m_bgView->setAttribute(Qt::WA_StyledBackground, true);
    m_textField = new TextFiledCursorSet(m_bgView);
    m_textField->setFrame(false);
    m_textField->setAlignment(Qt::AlignCenter);
    // The unshrunk size is recorded before any fitting. fitText() starts from it each time, which
    // lets the text grow back when the value gets shorter.
    m_fontSize = qv::fontPixels(m_textField->font());
    connect(m_textField, &QLineEdit::textChanged, this, [this] { fitText(); });
    m_minusBtn = new QToolButton(m_bgView);
    m_addBtn = new QToolButton(m_bgView);
    m_dropBtn = new QToolButton(this);
    m_lockBtn = new QToolButton(this);
    for (QToolButton* b : {m_minusBtn, m_addBtn, m_dropBtn, m_lockBtn}) {
        b->setAutoRaise(true);
        // Clicking a button leaves the keyboard focus where it was, for example in the field being
        // edited.
        b->setFocusPolicy(Qt::NoFocus);
        b->setIconSize(QSize(12, 12));
    }
    connect(m_addBtn, &QToolButton::clicked, this, [this] {
        if (auto* d = m_delegate.get())
            d->inputViewDidClickBtn(this, true);
    });
    connect(m_minusBtn, &QToolButton::clicked, this, [this] {
        if (auto* d = m_delegate.get())
            d->inputViewDidClickBtn(this, false);
    });
    connect(m_dropBtn, &QToolButton::clicked, this, [this] {
        if (auto* d = m_delegate.get())
            d->inputViewDidClickDropBtn(this, m_dropBtn);
    });
    connect(m_lockBtn, &QToolButton::clicked, this, [this] {
        if (auto* d = m_delegate.get())
            d->inputViewDidClickLockBtn(this, m_lockBtn);
    });
    qv::followTheme(this, [this] { applyTheme(); });
    // Sets the first look directly, without counting on followTheme() to run its callback at once.
    applyTheme();
}

void QVCombinAnalyzeInputView::applyTheme()
{
    QVSkinThemeManager& skin = QVSkinThemeManager::shareSkinManager();
    m_minusBtn->setIcon(skin.imageForName(QStringLiteral("QVCommon_box_min")));
    m_addBtn->setIcon(skin.imageForName(QStringLiteral("QVCommon_box_add")));
    m_dropBtn->setIcon(skin.imageForName(QStringLiteral("QVStock_fold_down")));
    m_lockBtn->setIcon(skin.imageForName(lockImageName()));
    // The field is drawn on the box: transparent, borderless, in the main text colour.
    m_bgView->setStyleSheet(QStringLiteral("QWidget#combinInputBox { background: %1; border: 1px solid %2; }"
                                           " QWidget#combinInputBox QLineEdit { background: transparent; border: none;"
                                           " color: %3; }")
                                .arg(hexOf("kTheme_trade_txt_bg"), hexOf("kTheme_trade_borderColor"), hexOf("kTheme_t_main")));
}

void QVCombinAnalyzeInputView::setIsLock(bool lock)
{
    // The flag must be set first, since lockImageName() reads it.
    m_isLock = lock;
    m_lockBtn->setIcon(QVSkinThemeManager::shareSkinManager().imageForName(lockImageName()));
}

void QVCombinAnalyzeInputView::setBgViewWidth(int width)
{
    m_bgViewWidth = width;
    layoutViews();
}

void QVCombinAnalyzeInputView::setDropBtnWidth(int width)
{
    m_dropWidth = width;
    m_dropBtn->setVisible(width > 0);
    layoutViews();
}

void QVCombinAnalyzeInputView::setLockBtnWidth(int width)
{
    m_lockWidth = width;
    m_lockBtn->setVisible(width > 0);
    layoutViews();
}

void QVCombinAnalyzeInputView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutViews();
}

void QVCombinAnalyzeInputView::layoutViews()
{
    // From the right: lock, drop, then the box (minus, field, plus) ending before them.
    const int h = height();
    int right = width();
    // isHidden() is true only for a button hidden explicitly. isVisible() would also be false
    // while the parent is not yet shown, and the layout would then lose the button's width.
    const int lockW = m_lockBtn->isHidden() ? 0 : m_lockWidth;
    const int dropW = m_dropBtn->isHidden() ? 0 : m_dropWidth;
    m_lockBtn->setGeometry(right - lockW, 0, lockW, h);
    right -= lockW;
    m_dropBtn->setGeometry(right - dropW, 0, dropW, h);
    right -= dropW;
    // With a width of 120, both buttons at 16 and a box width of 80, the lock starts at 104, the
    // drop button at 88 and the box at 8. At a width of 100 only 68 is left, so the box shrinks to
    // 68.
    const int boxW = std::min(m_bgViewWidth, std::max(0, right));
    m_bgView->setGeometry(right - boxW, 0, boxW, h);
    m_minusBtn->setGeometry(0, 0, kStepButtonWidth, h);
    m_addBtn->setGeometry(boxW - kStepButtonWidth, 0, kStepButtonWidth, h);
    // Coordinates here are relative to the box. The field stays one point clear of the top and
    // bottom so that the box's border shows.
    m_textField->setGeometry(kStepButtonWidth, 1, std::max(0, boxW - 2 * kStepButtonWidth), std::max(0, h - 2));
    fitText();
}

void QVCombinAnalyzeInputView::fitText()
{
    // A frameless line edit keeps 2 points a side; a value wider than the rest (a premium of
    // 100000.00, a four-digit stock price) is drawn smaller rather than cut.
    if (m_fontSize <= 0)
        return;
    const QMargins margins = m_textField->textMargins();
    const double room = m_textField->width() - 4 - margins.left() - margins.right();
    const QString text = m_textField->text();
    QFont font = m_textField->font();
    double size = m_fontSize;
    qv::setFontPixels(font, size);
    // Steps down by half a pixel until the text fits or the floor is reached, so 12 goes to 11.5,
    // 11 and so on to 7. At 7 the loop ends even if the text is still too wide.
    while (size > kMinFontSize && QFontMetricsF(font).horizontalAdvance(text) > room) {
        size = std::max(kMinFontSize, size - 0.5);
        qv::setFontPixels(font, size);
    }
    // The font is set only when its size really changes, as this runs on every text change and
    // layout.
    if (qv::fontPixels(font) != qv::fontPixels(m_textField->font()))
        m_textField->setFont(font);
}
