#pragma once

#include <QRect>
#include <QSize>

// The geometry of the IPO centre page and of its subscription tab, in Qt coordinates (origin at
// the top left) of the page or tab. Widget-free, so that the rules can be checked as tables.
class QVIpoPageLayout {
public:
    static constexpr int kRightPaneWidth = 360;
    static constexpr int kTabRowHeight = 26;
    static constexpr int kBannerHeight = 50;
    static constexpr int kExpandButtonWidth = 20;
    static constexpr int kGap = 12;
    static constexpr int kGridRowHeight = 24;
    static constexpr int kMinRecentHeight = 119;  // the header strip and three rows

    struct PageFrames {
        QRect tabRow;      // the tab bar's row, at the top left
        QRect rightPane;   // reaches from the banner to one point above the top
        QRect content;     // below the tab row, above the banner
        QRect tabBar;      // inside the tab row: one point wider and taller than it
        QRect expandBtn;   // inside the tab row, at its right end
        QRect banner;      // empty when no banner is shown
    };
    static PageFrames pageFrames(const QSize& page, bool rightExpanded, bool bannerShown);

    struct SubscribeFrames {
        QRect recent;       // at the top, as high as its rows (at least three), at most bottomHeight
        QRect performance;  // in the middle
        QRect filed;        // bottom left, three sevenths of the width
        QRect news;         // bottom right
        int bottomHeight = 0;
        int recentHeight = 0;
    };
    static SubscribeFrames subscribeFrames(const QSize& tab, int recentRows);
};
