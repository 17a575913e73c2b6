/*
 * Splits the IPO page and its subscription tab into rectangles by plain arithmetic on the size
 * passed in; nothing is kept between calls.
 */
#include "analysis/model/ipo/QVIpoPageLayout.h"

#include <algorithm>

QVIpoPageLayout::PageFrames QVIpoPageLayout::pageFrames(const QSize& page, bool rightExpanded, bool bannerShown)
{
    const int W = page.width(), H = page.height();
    const int r = rightExpanded ? kRightPaneWidth : 0;
    const int b = bannerShown ? kBannerHeight : 0;
    const int w = W - r, h = kTabRowHeight;
    PageFrames f;
    f.tabRow = QRect(0, 0, w, h);
    // The extra point of height makes up for starting at -1, so the bottom edge stays at H - b,
    // level with the content's.
    f.rightPane = QRect(w, -1, r, H - b + 1);
    f.content = QRect(0, h, w, H - b - h);
    f.tabBar = QRect(0, -1, w + 1, h + 1);
    f.expandBtn = QRect(w - kExpandButtonWidth, 0, kExpandButtonWidth, h);
    if (bannerShown)
        f.banner = QRect(0, H - b - 1, W, b + 1);
    return f;
}

QVIpoPageLayout::SubscribeFrames QVIpoPageLayout::subscribeFrames(const QSize& tab, int recentRows)
{
    const int W = tab.width(), H = tab.height();
    SubscribeFrames f;
    const int T = (H - 4 * kGap) / 3;
    // The cap T wins over the minimum on a short tab. With H = 648, T is 200: two rows need 95 and
    // get 119, ten rows need 287 and get 200.
    const int R = std::min(T, std::max(kMinRecentHeight, kGridRowHeight * std::max(recentRows, 0) + 47));
    const int L = (W - 2 * kGap - kGap) * 3 / 7;
    f.bottomHeight = T;
    f.recentHeight = R;
    f.recent = QRect(kGap, kGap, W - 2 * kGap, R);
    f.filed = QRect(kGap, H - kGap - T, L, T);
    f.news = QRect(kGap + L + kGap, H - kGap - T, W - 2 * kGap - L - kGap, T);
    // Absorbs whatever the four gaps and the other two bands leave: 648 - 48 - 119 - 200 = 281 for
    // two recent rows.
    f.performance = QRect(kGap, R + 2 * kGap, W - 2 * kGap, H - 4 * kGap - R - T);
    return f;
}
