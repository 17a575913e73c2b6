#pragma once

#include "ui/web/QVWebWindowCtr.h"

#include <QPointer>

#include <QMenu>

// The window of news and announcement articles: a default web view without back and forward
// buttons, and a "more" button whose menu refreshes the page, copies its address (with the
// interface language) or opens it in the browser.
class QVNewsWebWindowCtr : public QVWebWindowCtr {
    Q_OBJECT
public:
    static std::unique_ptr<QVNewsWebWindowCtr> newsWebWinCtrWithNib();

    explicit QVNewsWebWindowCtr(QWidget* parent = nullptr);
    ~QVNewsWebWindowCtr() override;

    QVButton* moreButton() const { return m_moreButton; }
    // Made on the first use of the "more" button.
    QMenu* moreMenu() const { return m_moreMenu; }

    // The address shown (else the last one given), with "&lang=<language>" appended unless it
    // is a PDF address or already has it.
    QString currentWebUrl();
    static bool isPDFURLString(const QString& address);

    // The menu's actions.
    void refreshWebPage();
    void copyLinkToPasteboard();
    void openInBrowser();
    // Pops the menu up under the button, shortly after the click.
    void moreInteractAction(QWidget* sender);

protected:
    void layoutTitleBar() override;

private:
    QMenu* ensureMenu();

    QVButton* m_moreButton = nullptr;
    QPointer<QMenu> m_moreMenu;
};
