#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QVStockItem;
class QWidget;

namespace qv {

// What the panel workspace needs of windows that live above the screen folders, installed by the
// application shell (app/QVDialogServices.cpp). An unset hook falls back as its comment says.
struct PanelServices {
    // The account-opening page shown instead of the workspace to a user whose securities account
    // is not open (parent: the workspace). Unset: a plain notice.
    std::function<QWidget*(QWidget* parent)> makeAccountOpeningPage;
    // The owned-sector window of a security. Unset: nothing opens.
    std::function<void(const QVStockItem& stock)> showSpecifiedSectionWin;
    // A modal question: window title, message, informative text and the buttons, first the
    // default one; the answer is the index of the button chosen (-1 closed). Unset: a message box.
    std::function<int(QWidget* parent, const QString& title, const QString& message, const QString& informative,
                      const QStringList& buttons)>
        ask;
    // Opens a page that needs the member's login (a page-jump target and its fallback address).
    // Unset: qv::openLoggedInPage.
    std::function<void(const QString& target, const QString& fallback)> openLoggedInPage;
    // The main window forgets its current security and watchlist group (the workspace shows no
    // selected security when it appears and after a card is removed). Unset: nothing.
    std::function<void()> clearCurrentStockInfo;

    static PanelServices& current();
    static void resetForTesting();

    // ask(), or the message box.
    static int askUser(QWidget* parent, const QString& title, const QString& message, const QString& informative,
                       const QStringList& buttons);
    // The account-opening guidance of the gallery and the palette: 1 A-share, 2 US.
    static void guideToOpenAccountTradeType(QWidget* parent, int tradeType);
};

} // namespace qv
