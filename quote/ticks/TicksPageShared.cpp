#include "quote/ticks/TicksPageShared.h"

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"

#include <QFont>
#include <QLabel>
#include <QPalette>

namespace qv::ticks {

bool autoSwitchPreference()
{
    const QVariant v = QVPreferenceManager::getPreferenceValueByKey(kAutoSwitchKey);
    return v.isValid() ? qv::preferenceBool(v) : true;
}

QColor skinColorNamed(const char* name)
{
    return QVSkinThemeManager::shareSkinManager().colorForName(QString::fromLatin1(name));
}

QLabel* titleLabel(QWidget* parent, const QString& text, const QColor& color)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setPointSizeF(12);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

} // namespace qv::ticks
