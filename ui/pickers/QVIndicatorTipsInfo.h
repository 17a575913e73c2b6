#pragma once

#include <QSizeF>
#include <QString>

// The help tip of a legend entry: the icon's image, the tip's text and the tip window's size.
class QVIndicatorTipsInfo {
public:
    // The icon is the skin's "QVStock_help" image.
    QVIndicatorTipsInfo();

    bool hidden() const { return m_hidden; }
    void setHidden(bool on) { m_hidden = on; }
    const QString& imageName() const { return m_imageName; }
    void setImageName(const QString& name) { m_imageName = name; }
    const QString& tipsText() const { return m_tipsText; }
    void setTipsText(const QString& text) { m_tipsText = text; }
    QSizeF tipSize() const { return m_tipSize; }
    void setTipSize(const QSizeF& size) { m_tipSize = size; }

private:
    bool m_hidden = false;
    QString m_imageName;
    QString m_tipsText;
    QSizeF m_tipSize{0, 0};
};
