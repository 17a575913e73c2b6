#include "analysis/volatility/QVOptAnaFoldButton.h"

#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

QVOptAnaFoldButton::QVOptAnaFoldButton(const QString& title, double fontSize, QWidget* parent) : QPushButton(title, parent)
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // The arrow stands right of the title.
    setLayoutDirection(Qt::RightToLeft);
    QFont f = font();
    f.setPointSizeF(fontSize);
    setFont(f);
    applyTheme();
    qv::followTheme(this, [this] { applyTheme(); });
}

int QVOptAnaFoldButton::fittingWidth() const
{
    return fontMetrics().horizontalAdvance(text()) + iconSize().width() + 12;
}

void QVOptAnaFoldButton::applyTheme()
{
    setIcon(QIcon(qv::skinImage(QStringLiteral("QVStock_fold_down"))));
    setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent;padding:0 4px;color:%1;}")
                      .arg(qv::skinColor(QStringLiteral("kTheme_t_main")).name()));
}
