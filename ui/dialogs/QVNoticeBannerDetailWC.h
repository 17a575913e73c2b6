#pragma once

#include "ui/dialogs/QVBannerInfo.h"

#include <QWidget>

#include <optional>

class QTextBrowser;

// The window "公告" with a notice's title and content; the notice's highlighted phrase becomes a
// link to its address, which the window shows but never opens. Made by the notice strip on first
// use and kept; Escape closes it.
class QVNoticeBannerDetailWC : public QWidget {
    Q_OBJECT
public:
    explicit QVNoticeBannerDetailWC(QWidget* parent = nullptr);

    void updateBannerInfo(const std::optional<QVBannerInfo>& info);
    QTextBrowser* txtView() const { return m_txtView; }
    QString strTitle() const { return m_strTitle; }
    QString strContent() const { return m_strContent; }
    // The address the phrase links to; empty when the text carries no link.
    QString linkTarget() const { return m_link; }
    bool isSelectable() const { return m_selectable; }
    int linkClicks() const { return m_linkClicks; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refreshData();
    void setHyperlinkWithTextView(const QString& hyperLinkStr, const QString& urlString);

    std::optional<QVBannerInfo> m_bannerInfo;
    QTextBrowser* m_txtView = nullptr;
    QString m_strTitle;
    QString m_strContent;
    QString m_link;
    bool m_selectable = false;
    int m_linkClicks = 0;
};
