#pragma once

#include "ui/dialogs/QVBannerInfo.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QToolButton;
class QVNoticeBannerDetailWC;

// The notice strip at the top of the stock page's information column (31 points high): a speaker,
// the notice's title, a detail button when the notice offers the detail window, and a close
// button. The notice banner handler makes it and the page places it.
class QVNoticeBannerVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 31;

    explicit QVNoticeBannerVC(QWidget* parent = nullptr);
    ~QVNoticeBannerVC() override;

    void updateBannerInfo(const QVBannerInfo& info);
    const std::optional<QVBannerInfo>& bannerInfo() const { return m_bannerInfo; }
    // Run by the close button.
    std::function<void()> bannerCloseBlock;
    // The title's distance from the strip's right edge: 60 with the detail button, 30 without.
    int titleRightConstraint() const { return m_titleRight; }
    QString titleText() const;
    bool detailButtonVisible() const;
    QToolButton* btnClose() const { return m_btnClose; }
    QToolButton* btnDetail() const { return m_btnDetail; }
    // Opens the detail window with the notice.
    void showDetailWinWithInfo();
    QVNoticeBannerDetailWC* detailWc();
    bool hasDetailWc() const { return m_detailWc != nullptr; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshData();
    void layoutUI();

    std::optional<QVBannerInfo> m_bannerInfo;
    QLabel* m_imgViewTips = nullptr;
    QLabel* m_lblTitle = nullptr;
    QToolButton* m_btnDetail = nullptr;
    QToolButton* m_btnClose = nullptr;
    int m_titleRight = 30;
    std::unique_ptr<QVNoticeBannerDetailWC> m_detailWc;
};
