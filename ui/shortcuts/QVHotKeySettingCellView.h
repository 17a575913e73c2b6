#pragma once

#include "data/shortcuts/QVShortcutDataCenter.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QVShortcutView;

// The key cell of the shortcuts page: one recorder for one table entry. A change recorded here
// is saved at once and marks the table as not uploaded; a conflict with another entry goes to
// the owner's conflict callback.
class QVHotKeySettingCellView : public QWidget {
    Q_OBJECT
public:
    using ConflictCallback = std::function<void(const QVShortCut& recorded, const QVShortCut& holder)>;

    explicit QVHotKeySettingCellView(QWidget* parent = nullptr);

    void setShortcut(const QVShortCutRef& entry);
    const QVShortCutRef& shortcut() const { return m_shortcut; }
    QVShortcutView* shortcutView() const { return m_shortcutView; }
    void setConfictCallback(ConflictCallback callback) { m_confictCallback = std::move(callback); }

private:
    QVShortCutRef m_shortcut;
    QPointer<QVShortcutView> m_shortcutView;
    ConflictCallback m_confictCallback;
};
