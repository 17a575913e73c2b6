/*
 * Wraps one recorder widget, passes its conflicts to the owner and saves the table when a key is
 * recorded.
 */
#include "ui/shortcuts/QVHotKeySettingCellView.h"

#include "ui/shortcuts/QVShortcutView.h"

#include <QHBoxLayout>

QVHotKeySettingCellView::QVHotKeySettingCellView(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 3, 8, 3);
    m_shortcutView = new QVShortcutView(this);
    m_shortcutView->setObjectName(QStringLiteral("shortcutView"));
    layout->addWidget(m_shortcutView);
    m_shortcutView->setConfictCallback([this](const QVShortCut& recorded, const QVShortCut& holder) {
        if (m_confictCallback)
            m_confictCallback(recorded, holder);
    });
    // Clearing the uploaded mark is what makes the page send the table when it is next hidden.
    // Without a current data centre nothing is saved.
    m_shortcutView->setShortcutValueChange([](const QVShortCutRef&) {
        if (QVShortcutDataCenter* dc = QVShortcutDataCenter::current()) {
            dc->savePreference();
            dc->setHadUpload(false);
        }
    });
}

void QVHotKeySettingCellView::setShortcut(const QVShortCutRef& entry)
{
    m_shortcut = entry;
    m_shortcutView->setShortcutValue(entry);
}
