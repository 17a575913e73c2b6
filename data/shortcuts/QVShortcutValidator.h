#pragma once

#include "data/shortcuts/QVShortCut.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// One item of a menu as the validator sees it: its title, its key sequences, and its submenu.
struct QVMenuKeyItem {
    QString title;
    QList<QKeySequence> shortcuts;
    QList<QVMenuKeyItem> submenu;
};

// Decides whether a combination the user has just pressed in the shortcut recorder may become
// the key of a table entry: usable at all, used by another entry, held by another program, or
// the key of one of the application's menu items. Holds the texts of a refusal. One instance per
// process; main thread only.
class QVShortcutValidator {
public:
    // The application's main menu (the main window's menu bar), as items.
    using MenuProvider = std::function<QList<QVMenuKeyItem>()>;

    // The single instance; the texts are looked up again on every call (the language may change).
    static QVShortcutValidator& sharedValidator();
    static void resetForTesting();

    // Combinations whose modifiers are only Option (and Shift) are refused unless this is set.
    bool allowAnyShortcutWithOptionModifier() const { return m_allowOption; }
    void setAllowAnyShortcutWithOptionModifier(bool allow) { m_allowOption = allow; }

    QString hadUsedTipTitleF() const { return m_hadUsedTipTitleF; }
    QString takByMenuTipDescF() const { return m_takByMenuTipDescF; }
    QString hadUsedBuT() const { return m_hadUsedBuT; }
    QString hadUsedBySysTipDescF() const { return m_hadUsedBySysTipDescF; }

    bool isShortcutValid(const QVShortCut& shortcut) const;
    // The other entry of the logged-in user's table with the same combination.
    std::optional<QVShortCut> isShortcutAlreadyTakenInSettingWithCut(const QVShortCut& shortcut) const;
    // Held by another program system-wide, or the key of a main-menu item; the explanation (when
    // asked for) says which.
    bool isShortcutAlreadyTakenBySystem(const QVShortCut& shortcut, QString* explanation = nullptr) const;
    bool isShortcutAlreadyTakenInMenu(const QVShortCut& shortcut, const QList<QVMenuKeyItem>& menu,
                                      QString* explanation = nullptr) const;

    void setMainMenuProvider(MenuProvider provider) { m_menuProvider = std::move(provider); }

    QVShortcutValidator();

private:
    void refreshTexts();

    bool m_allowOption = false;
    QString m_hadUsedTipTitleF, m_takByMenuTipDescF, m_hadUsedBuT, m_hadUsedBySysTipDescF;
    MenuProvider m_menuProvider;
};
