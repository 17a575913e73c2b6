// The performance list's grey-market mark reads in the interface language: the artwork (with its
// simplified Chinese word) in simplified Chinese, a mark of the same frame and colour with the
// language's own word otherwise.
#include "analysis/ipo/QVNewStockSituationVC.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/ipo.pb.h"
#include "tests/ui/controls/ControlTestSupport.h"
#include "ui/grid/QVTableGrid.h"
#include "ui/grid/QVTableGridActionCell.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// Paints an icon into a 40 x 16 image of its own, so that two icons can be compared pixel by pixel
// with ==.
QImage greyMarkPainted(const QIcon& icon)
{
    QImage image(40, 16, QImage::Format_ARGB32);
    // A new QImage starts with undefined pixels. Without this fill, places the icon leaves
    // unpainted could differ between two equal marks, and the alpha count below would read noise.
    image.fill(Qt::transparent);
    QPainter p(&image);
    icon.paint(&p, image.rect());
    return image;
}

} // namespace

TEST(IpoGreyMarkWord, TheMarkReadsInTheInterfaceLanguage)
{
    struct Case {
        int language;
        bool artwork; // the skin's artwork itself
    } const cases[] = {
        {QVLocalizer::SimplifiedChinese, true},
        {QVLocalizer::TraditionalChinese, false},
        {QVLocalizer::English, false},
    };
    for (const int skin : {QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID}) {
        controltest::useSkin(skin);
        // The reference is taken after the skin switch, since the image is looked up by name in
        // the skin manager.
        const QImage artwork =
            greyMarkPainted(QVSkinThemeManager::shareSkinManager().imageForName(QStringLiteral("QVNewStockIpo_secretly")));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "skin " << skin << " language " << c.language);
            QVLocalizer::setLanguage(c.language);
            // The list is made anew for each pair of skin and language, after both are set, so no
            // mark prepared for an earlier case is compared.
            QVNewStockSituationVC list;
            list.resize(1400, 300);
            list.show();
            // Both senders swallow their requests; the answer is handed to answerCallback by hand
            // below.
            list.service().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
            list.infoHandle().setSender([](QVSocketManager::Connection, quint32, const google::protobuf::Message&, const QString&) {});
            HqQueryStockIpoPrefListResponse answer;
            HqStockIpoDetailVO* r = answer.add_data();
            r->set_securitycode("02630.HK");
            r->set_preipotradeflag(true);
            auto response = std::make_shared<PBResponse>();
            response->set_requestid(CommonTools::generalRequestID(&list.service()).toStdString());
            qv::QVAnyPacking::pack(answer, response->mutable_payload());
            list.service().answerCallback(QVNotification(
                QString(), nullptr,
                {{QString::fromLatin1(QVSocketNotificationObjectKey), QVariant::fromValue(QVPBResponsePtr(response))}}));
            (void)list.grab(); // draws the row, which prepares the name cell
            QVTableGridActionCell* name = nullptr;
            for (const auto& column : *list.columns())
                if (column->identifier() == u"name")
                    name = dynamic_cast<QVTableGridActionCell*>(column->dataCell());
            ASSERT_TRUE(name);
            // The row's grey-market flag has reached the name cell as the sign "1".
            ASSERT_EQ(name->warningSign(), u"1");
            const QImage mark = greyMarkPainted(name->warningImage());
            EXPECT_EQ(mark == artwork, c.artwork);
            // The frame fills the slot in the artwork's colour.
            EXPECT_EQ(mark.pixelColor(0, 8).rgb(), artwork.pixelColor(0, 8).rgb());
            EXPECT_EQ(mark.pixelColor(39, 8).rgb(), artwork.pixelColor(39, 8).rgb());
            // Counts the pixels more than half opaque in x 3 to 36 and y 3 to 12, 34 x 10 = 340
            // places. The three-pixel border is left out so that the frame cannot pass for a word.
            int inkInside = 0;
            for (int y = 3; y < 13; ++y)
                for (int x = 3; x < 37; ++x)
                    inkInside += mark.pixelColor(x, y).alpha() > 128;
            EXPECT_GT(inkInside, 10) << "the mark carries a word";
        }
    }
    // Language and skin outlive this test, so both are put back for the tests that follow.
    QVLocalizer::setLanguage(QVLocalizer::SimplifiedChinese);
    controltest::useSkin(QVSkinThemeManager::kWhiteSkinID);
}
