/*
 * A flat button whose icon, padding and text colour are rebuilt by applyTheme, at construction, on
 * a theme change and when the compact state changes. fittingWidth adds up what the title and arrow
 * need, and fitWithin uses it to pick a type size. Call setCompact before fitWithin, since it
 * changes the width being measured.
 */
#include "analysis/volatility/QVOptAnaFoldButton.h"

#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"
#include "core/theme/QVAppFont.h"

QVOptAnaFoldButton::QVOptAnaFoldButton(const QString& title, double fontSize, QWidget* parent) : QPushButton(title, parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The arrow stands right of the title.
    setLayoutDirection(Qt::RightToLeft);
    m_fontSize = fontSize;
    QFont f = font();
    qv::setFontPixels(f, fontSize);
    setFont(f);
    applyTheme();
    qv::followTheme(this, [this] { applyTheme(); });
}

// The 2 or 8 is both sides of the padding set in applyTheme, and the two must change together. A
// title 40 wide needs 40 + 16 + 8 + 4 = 68 with a 16 point arrow, or 40 + 10 + 2 + 4 = 56 when
// compact.
int QVOptAnaFoldButton::fittingWidth() const
{
    // Side padding and the gap between arrow and title.
    return fontMetrics().horizontalAdvance(text()) + iconSize().width() + (m_compact ? 2 : 8) + 4;
}

void QVOptAnaFoldButton::setCompact(bool compact)
{
    m_compact = compact;
    setIconSize(compact ? QSize(10, 10) : QSize(16, 16));
    applyTheme();
}

void QVOptAnaFoldButton::fitWithin(int width)
{
    QFont f = font();
    // Starts from the stored size and not the current one, so the title grows back when there is
    // more room. If no size fits, the last one tried stays.
    for (double size = m_fontSize; size >= 8; size -= 0.5) {
        qv::setFontPixels(f, size);
        setFont(f);
        if (fittingWidth() <= width)
            return;
    }
}

void QVOptAnaFoldButton::applyTheme()
{
    setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_fold_down"))));
    // The colour is written into the style sheet as a fixed value, so the sheet has to be built
    // again for a new skin.
    setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;padding:0 %1px;color:%2;}")
                      .arg(m_compact ? 1 : 4)
                      .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
}
