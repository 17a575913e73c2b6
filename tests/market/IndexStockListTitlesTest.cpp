// The figure titles of the constituents' and the same-industry lists read whole in their columns
// in every interface language; the Chinese columns keep their own widths.
#include "core/base/QVLocalized.h"
#include "data/prefs/QVPreferenceManager.h"
#include "data/theme/QVSkinThemeManager.h"
#include "market/sectors/IndexStockList.h"
#include "ui/grid/QVTableGridHeaderCell.h"

#include <QFontMetricsF>
#include <QTest>

#include <gtest/gtest.h>

TEST(IndexStockListTitles, FigureTitlesReadWholeInEveryLanguage)
{
    struct Case {
        int language;
        int type;
        int width;
        double price, percent; // the Chinese widths, which the titles must not change
    } const cases[] = {
        {QVLocalizer::SimplifiedChinese, 1, 360, 90, 98},
        {QVLocalizer::SimplifiedChinese, 0, 400, 82, 94},
        {QVLocalizer::TraditionalChinese, 1, 360, 90, 98},
        {QVLocalizer::English, 1, 360, 0, 0},
        {QVLocalizer::English, 0, 400, 0, 0},
    };
    QVPreferenceManager::setCurrentAccountProvider([] { return QStringLiteral("60000051"); });
    QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << " type " << c.type);
        QVLocalizer::setLanguage(c.language);
        auto list = IndexStockList::indexStockListWithType(c.type);
        list->model().setRequestSender([](int, const google::protobuf::Message&, const QString&) {});
        list->resize(c.width, 300);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        for (const char* id : {"price", "percent"}) {
            const auto& column = (*list->columns())[size_t(list->columnOf(QString::fromLatin1(id)))];
            const QVTableGridHeaderCell* header = column->headerCell();
            // The title's insets of 8 points and the sort mark's 7 beside it.
            EXPECT_GE(column->currentWidth() - 16 - 7, QFontMetricsF(header->font()).horizontalAdvance(column->title()))
                << id << " " << column->title().toStdString();
            const double chinese = std::string_view(id) == "price" ? c.price : c.percent;
            if (chinese > 0)
                EXPECT_EQ(column->currentWidth(), chinese) << id;
            if (c.language == QVLocalizer::SimplifiedChinese)
                EXPECT_EQ(column->title(), std::string_view(id) == "price" ? QStringLiteral("最新价") : QStringLiteral("涨跌幅"));
        }
    }
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
}
