/*
 * Small helpers for the tick pages: a stored preference with its default, skin colours, palette
 * changes, and title labels that can pass their clicks to a button. The click forwarding works
 * through an event filter on the label, so the label needs no subclass.
 */
#include "quote/ticks/TicksPageShared.h"

#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "core/theme/QVAppFont.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>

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

void setPaletteColor(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    if (!widget)
        return;
    // Changes a copy of the widget's palette and sets it back, which leaves the other roles as
    // they were.
    QPalette p = widget->palette();
    p.setColor(role, color);
    widget->setPalette(p);
}

QLabel* titleLabel(QWidget* parent, const QString& text, const QColor& color)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    qv::setFontPixels(f, 12);
    label->setFont(f);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, color);
    label->setPalette(pal);
    // Drawn in WindowText whatever background role it inherits: inside the stock page's
    // scrolling column (Base) it would draw in the Text colour nobody sets, black on the dark skin.
    label->setForegroundRole(QPalette::WindowText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

namespace {

class TitleClicks : public QObject {
public:
    // The title is the filter's parent, so the two are destroyed together. The button may go
    // earlier; the QPointer then turns null and clicks stay with the label.
    TitleClicks(QLabel* title, QAbstractButton* button) : QObject(title), m_button(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && m_button && m_button->isVisible()) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const auto* title = static_cast<QWidget*>(watched);
            // A press that is dragged off the title and released outside it does not count as a
            // click.
            if (mouse->button() == Qt::LeftButton && title->rect().contains(mouse->position().toPoint())) {
                m_button->click();
                // The release stops here and the label does not see it, even when the button is
                // disabled and click() does nothing.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QAbstractButton> m_button;
};

} // namespace

void clickThroughTitle(QLabel* title, QAbstractButton* button)
{
    if (!title || !button)
        return;
    // Qt runs the filter installed last first. After a second call for the same title the newer
    // button gets the click, and the older one only while the newer is hidden or gone.
    title->installEventFilter(new TitleClicks(title, button));
}

} // namespace qv::ticks
