/*
 * Checks how a list of sections lays out, folds and paints itself, and how a section header
 * reports being opened and closed. ListSource plays data source and delegate at once: a test fills
 * its vectors, registers it on a list, reloads, then compares geometry and row views with sums of
 * the fixed heights, 36 for a header and 30 for an open row. Later edits to the vectors reach the
 * list through a further reload call. The header test needs no list and records the delegate calls
 * itself.
 */
#include "tests/ui/section/SectionTestSupport.h"

#include "ui/controls/QVButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/section/QVSectionListSectionView.h"
#include "ui/section/QVSetionListView.h"

#include <QTest>

using namespace sectiontest;

namespace {

// Sections of given row counts; optional headers per section; collapsed sections give their
// rows the height 0. Each row keeps a state of its own (a toggled flag) to see it survive.
class ListSource : public QVSetionListViewDatasource, public QVSetionListViewDelegate {
public:
    // One entry per section, so the size is the section count; section numbers index it unchecked.
    std::vector<int> rows{3};
    // This and the next vector may be shorter than rows: a section past the end counts as false,
    // so it has no header or is not collapsed.
    std::vector<bool> withHeader;
    std::vector<bool> collapsed;
    int cellsMade = 0;

    std::optional<int> numberOfRowInSetionListView(QVSetionListView*) override { return int(rows.size()); }
    int setionListViewNumberOfRowInSection(QVSetionListView*, int section) override { return rows[size_t(section)]; }
    QVSetionListCell* setionListViewCellForRowAtIndexPath(QVSetionListView*, const QVSectionIndexPath&) override
    {
        // Lets a test tell rows that were kept from rows that were made again.
        ++cellsMade;
        return new QVSetionListCell;
    }
    std::optional<double> setionListViewHeightForRowAtIndexPath(QVSetionListView*, const QVSectionIndexPath& path) override
    {
        return size_t(path.section) < collapsed.size() && collapsed[size_t(path.section)] ? 0.0 : 30.0;
    }
    std::optional<double> setionListViewHeightForHeaderInSection(QVSetionListView*, int) override { return 36.0; }
    QWidget* setionListViewViewForHeaderInSection(QVSetionListView*, int section) override
    {
        // The size test must come first, as the vector may be empty. nullptr means no header, and
        // the 36 given above for such a section then takes no room in the list.
        if (size_t(section) >= withHeader.size() || !withHeader[size_t(section)])
            return nullptr;
        auto* header = new QVSectionListSectionView;
        header->setSection(section);
        return header;
    }
};

class SectionListTest : public SectionTest {};

TEST_F(SectionListTest, LayoutFromTheTop)
{
    // Without a data source: one section without rows; a header for section 0 shows alone.
    QVSetionListView bare;
    bare.resize(200, 300);
    ListSource headersOnly;
    headersOnly.withHeader = {true};
    bare.setDelegate(&headersOnly);
    // ListSource has rows of its own, but here it is registered as delegate only, so they do not
    // count: the one height is the header's 36.
    bare.reloadListView();
    EXPECT_EQ(bare.heightMrr(), QList<double>{36.0});
    ASSERT_NE(bare.sectionViewWithSection(0), nullptr);
    EXPECT_EQ(bare.sectionViewWithSection(0)->geometry(), QRect(0, 0, 200, 36));

    // Headers for some sections only; short content sits at the top.
    ListSource source;
    source.rows = {2, 1, 2};
    source.withHeader = {true, false, true};
    QVSetionListView list;
    list.resize(200, 400);
    list.setDatasource(&source);
    list.setDelegate(&source);
    list.reloadListView();
    EXPECT_EQ(list.totalHeight(), 36 + 60 + 30 + 36 + 60);
    // The second header shown heads section 2.
    EXPECT_EQ(static_cast<QVSectionListSectionView*>(list.sectionViewWithSection(1))->section(), 2);
    // The index runs over the headers shown, not over the sections: two exist here, so 2 is past
    // the end.
    EXPECT_EQ(list.sectionViewWithSection(2), nullptr);
    EXPECT_EQ(list.sectionViewWithSection(-1), nullptr);
    EXPECT_EQ(list.cellWithIndexPath({1, 0})->geometry(), QRect(0, 36 + 60, 200, 30));
    EXPECT_EQ(list.cellWithIndexPath({2, 1})->geometry(), QRect(0, 36 + 60 + 30 + 36 + 30, 200, 30));
    EXPECT_EQ(list.cellWithIndexPath({1, 0})->indexPath(), (QVSectionIndexPath{1, 0}));
    EXPECT_EQ(list.contentView()->height(), 400);
    // The same size again without a reload does no work.
    const int passes = list.layoutPasses();
    list.resize(200, 400);
    // Delivers posted layout requests first, so that a late pass would still show in the count.
    QApplication::processEvents();
    EXPECT_EQ(list.layoutPasses(), passes);
}

TEST_F(SectionListTest, CollapsingByHeightKeepsTheRowViews)
{
    ListSource source;
    source.rows = {3, 3};
    source.withHeader = {true, true};
    QVSetionListView list;
    list.resize(200, 120);
    list.setDatasource(&source);
    list.setDelegate(&source);
    list.show();
    list.reloadListView();
    QList<QVSetionListCell*> before;
    for (int s = 0; s < 2; ++s)
        for (int r = 0; r < 3; ++r)
            before << list.cellWithIndexPath({s, r});
    before[4]->setBackgroundColor(Qt::red); // some state of a row
    // Collapsing shrinks the content from 252 to 36 + 0 + 36 + 90 = 162. In a view 120 high that
    // still allows an offset of 42, so 40 needs no clamping.
    list.scrollView()->setContentOffset(QPoint(0, 40));
    source.collapsed = {true, false};
    list.reloadListViewHeight();
    // Still the 2 * 3 cells of the first reload: new heights must not fetch new cells.
    EXPECT_EQ(source.cellsMade, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list.cellWithIndexPath({i / 3, i % 3}), before[i]);
    EXPECT_EQ(before[0]->height(), 0);
    EXPECT_EQ(before[4]->backgroundColor(), QColor(Qt::red));
    EXPECT_EQ(list.sectionViewWithSection(1)->y(), 36);
    // The top edge stays where it was.
    EXPECT_EQ(list.scrollView()->contentOffset().y(), 40);
    source.collapsed = {false, false};
    list.reloadListViewHeight();
    EXPECT_EQ(before[0]->height(), 30);
    EXPECT_EQ(list.cellWithIndexPath({1, 0})->y(), 36 + 90 + 36);
}

TEST_F(SectionListTest, BackgroundInTheSkinsColourAcrossASkinSwitch)
{
    useSkin(QVSkinThemeManager::kWhiteSkinID);
    ListSource source;
    source.rows = {1};
    QVSetionListView list;
    list.resize(200, 200);
    list.setDatasource(&source);
    list.setDelegate(&source);
    // Given by name, not as a fixed colour, so the dark skin has to show without setting it again.
    list.setBackgroundColor(qv::ThemeColor::named(QStringLiteral("kTheme_kmain_bg")));
    list.show();
    list.reloadListView();
    for (int skinID : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        useSkin(skinID);
        QApplication::processEvents();
        // Below the one row: the content view's own background, as drawn.
        const QImage picture = list.grab().toImage();
        EXPECT_EQ(QColor(picture.pixel(100, 150)), skin("kTheme_kmain_bg")) << skinID;
    }
    useSkin(QVSkinThemeManager::kWhiteSkinID);
}

TEST_F(SectionListTest, SectionHeaderOpensAndClosesItsSection)
{
    struct Recorder : QVSectionListSectionViewDelegate {
        QList<bool> events;
        void sectionHeaderViewDidClickExpandEvent(QVSectionListSectionView*, bool expanded) override { events << expanded; }
    } recorder;
    QVSectionListSectionView header;
    header.resize(240, 36);
    header.setDelegate(&recorder);
    // The test keeps its share of the model to see that the header writes its state through to it.
    auto model = std::make_shared<QVPickerSectionModel>(QStringLiteral("技术指标"), false);
    model->setChangeCount(2);
    header.setSectionModel(model);
    EXPECT_EQ(header.titleLabel()->text(), QStringLiteral("技术指标(2)"));
    EXPECT_FALSE(header.expand());
    header.show();
    QTest::mouseClick(header.expandBtn(), Qt::LeftButton);
    EXPECT_TRUE(header.expand());
    EXPECT_TRUE(model->expand());
    header.expandBtn()->setFocus();
    QTest::keyClick(header.expandBtn(), Qt::Key_Space);
    EXPECT_FALSE(model->expand());
    // Opens rather than toggles, so the second call leaves the section open yet still sends an
    // event: click true, Space false, then true twice.
    header.expandSectionView();
    header.expandSectionView(); // reported again while open
    EXPECT_EQ(recorder.events, (QList<bool>{true, false, true, true}));
    // No title, no count.
    header.setSectionModel(std::make_shared<QVPickerSectionModel>());
    EXPECT_EQ(header.titleLabel()->text(), QString());
}

} // namespace
