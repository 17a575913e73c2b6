// The template gallery: the tab contents by entitlement, the list answer's kinds and ticket
// styles, renames and deletes, thumbnail pairing, sizes and retries; its items and the style
// picker.
#include "tests/quote/panels/PanelTestSupport.h"

#include "core/base/QVLocalized.h"
#include "net/http/QVRequestContext.h"
#include "net/http/RequestSigning.h"
#include "panels/QVAgentCollectionViewItem.h"
#include "panels/QVPanelAgentVC.h"
#include "ui/panels/QVPanelTabVC.h"
#include "tests/support/WidgetProbe.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVThemeColor.h"

#include <QLabel>

#include <QJsonDocument>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

using paneltest::PanelWidgetTest;

namespace {

// Thumbnails answered from a table by image path; a path missing from it fails.
struct TableFetcher : qv::PanelThumbnailFetcher {
    explicit TableFetcher(QHash<QString, QImage> table, int* calls) : table(std::move(table)), calls(calls) {}
    void fetch(const QList<Request>& requests, std::function<void(const QHash<QString, QImage>&, bool)> done) override
    {
        ++*calls;
        QHash<QString, QImage> out;
        bool all = true;
        for (const Request& r : requests) {
            urls << r.url;
            if (table.contains(r.imgPath))
                out.insert(r.imgPath, table.value(r.imgPath));
            else
                all = false;
        }
        done(out, all);
    }
    QHash<QString, QImage> table;
    int* calls;
    QStringList urls;
};

QString galleryRecord(const QString& name, const QString& imgPath, const QJsonValue& kind = 0,
                      const QJsonArray& modules = {})
{
    const QJsonObject model{{"Pannel", name}, {"Module", modules}, {"customPanelType", kind}};
    return QString::fromUtf8(QJsonDocument(QJsonObject{{"model", model}, {"imgPath", imgPath}, {"customPanelType", kind}})
                                 .toJson(QJsonDocument::Compact));
}

QImage galleryImage(int width, QColor colour)
{
    QImage image(width, 100, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QStringList galleryNames(const QList<QVPanelModel>& models)
{
    QStringList out;
    for (const QVPanelModel& m : models)
        out << m.panelName();
    return out;
}

class PanelGallery : public PanelWidgetTest {
protected:
    void SetUp() override
    {
        PanelWidgetTest::SetUp();
        gallery = std::make_unique<QVPanelAgentVC>();
        auto f = std::make_unique<TableFetcher>(QHash<QString, QImage>{{"a.jpg", galleryImage(200, Qt::red)},
                                                                      {"c.jpg", galleryImage(223, Qt::blue)}},
                                                &fetches);
        fetcher = f.get();
        gallery->setThumbnailFetcher(std::move(f));
    }
    std::unique_ptr<QVPanelAgentVC> gallery;
    TableFetcher* fetcher = nullptr;
    int fetches = 0;
};

} // namespace

TEST_F(PanelGallery, SystemTemplatesFollowEntitlementsAndAllListsTheBlankPageOnce)
{
    struct Case {
        const char* what;
        bool aShare;
        bool futuresSwitch;
        QString futuresStatus;
        QStringList system;
    };
    const Case cases[] = {
        {"nothing extra", false, false, "", {"空白页", "港股交易", "美股交易", "个股详情"}},
        {"A-share quotes", true, false, "", {"空白页", "港股交易", "美股交易", "A股交易", "个股详情"}},
        {"futures switch, account closed", false, true, "1", {"空白页", "港股交易", "美股交易", "个股详情"}},
        {"futures open", false, true, "2", {"空白页", "港股交易", "美股交易", "期货交易", "个股详情"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UserModel& u = UserModel::currentUser();
        u.marketPermission().ASharePermission = c.aShare;
        u.whiteList().supportSpTrade = c.futuresSwitch;
        u.setHkFuturesStockStatus(c.futuresStatus);
        EXPECT_EQ(galleryNames(gallery->datasUnAuto()), c.system);
    }
    // No custom templates: "自定义" holds the blank page alone, "全部" the system list alone.
    EXPECT_EQ(galleryNames(gallery->datasCustom()), QStringList{QStringLiteral("空白页")});
    EXPECT_EQ(galleryNames(gallery->datasAll()), galleryNames(gallery->datasUnAuto()));
    gallery->reqHandlerDidRecvBatchCustomData(nullptr, {galleryRecord("B", ""), galleryRecord("A", "")});
    const QStringList all = galleryNames(gallery->datasAll());
    EXPECT_EQ(all.count(QStringLiteral("空白页")), 1);
    EXPECT_EQ(all.mid(all.size() - 2), (QStringList{"B", "A"}));
}

TEST_F(PanelGallery, TheListAnswerReadsKindsAndTicketStyles)
{
    const QJsonArray tickets{QJsonObject{{"moduleId", "3"}, {"selectStyle", 0}}, QJsonObject{{"moduleId", 31}, {"selectStyle", 1}},
                             QJsonObject{{"moduleId", "35"}, {"selectStyle", 2}}, QJsonObject{{"moduleId", 2}, {"selectStyle", 2}}};
    bool complete = false;
    const QList<qv::LoadedPanelTemplate> loaded = qv::loadPanelTemplates(
        {galleryRecord("multi", "m.jpg", 2000), galleryRecord("detail", "", "3"), galleryRecord("two", "", 2, tickets),
         QStringLiteral(R"({"model":{"Pannel":"nullModules","Module":null}})"), galleryRecord(" blanks  kept ", "")},
        &complete);
    EXPECT_TRUE(complete);
    ASSERT_EQ(loaded.size(), 3);
    EXPECT_EQ(qv::PanelLayoutDocument::cardKind(loaded[0].model), 2001);
    EXPECT_EQ(qv::PanelLayoutDocument::cardKind(loaded[1].model), 0);
    QList<int> styles;
    for (const QJsonValue& m : loaded[1].model.value("Module").toArray())
        styles << qv::PanelLayoutDocument::intValue(m.toObject().value("selectStyle"));
    EXPECT_EQ(styles, (QList<int>{0, 0, 1, 2})); // tickets one less, never below 0; others kept
    EXPECT_EQ(loaded[2].model.value("Pannel").toString(), QStringLiteral(" blanks  kept "));

    // A malformed record stops the reading there: the templates before it stay.
    const QList<qv::LoadedPanelTemplate> cut =
        qv::loadPanelTemplates({galleryRecord("first", ""), QStringLiteral("not json"), galleryRecord("after", "")}, &complete);
    EXPECT_FALSE(complete);
    EXPECT_EQ(cut.size(), 1);
    // The custom model keeps its blanks in the JSON handed to the card.
    gallery->reqHandlerDidRecvBatchCustomData(nullptr, {galleryRecord(" blanks  kept ", "")});
    EXPECT_TRUE(gallery->datasCustom().at(1).moduleOriginJsonData().contains(QStringLiteral("\" blanks  kept \"")));
}

TEST_F(PanelGallery, ThumbnailsPairWithTheirOwnRecordsAndShowAtTheirSizes)
{
    gallery->reqHandlerDidRecvBatchCustomData(nullptr, {galleryRecord("A", "a.jpg"), galleryRecord("B", ""), galleryRecord("C", "c.jpg")});
    const QList<QVPanelModel> custom = gallery->datasCustom();
    ASSERT_EQ(custom.size(), 4);
    // B has no picture: it does not take C's.
    EXPECT_EQ(custom[1].thumbImg().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_NE(custom[2].thumbImg().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(custom[3].thumbImg().pixelColor(0, 0), QColor(Qt::blue));
    EXPECT_EQ(QVPanelAgentVC::displayedThumbnail(custom[1].thumbImg()).width(), 400);
    EXPECT_EQ(QVPanelAgentVC::displayedThumbnail(custom[3].thumbImg()).width(), 223);
    // Everything arrived: no retry.
    EXPECT_FALSE(gallery->retryTimer()->isActive());
    // The addresses carry no image path in the clear beyond the signed query, and are signed.
    ASSERT_EQ(fetcher->urls.size(), 2);
    const QUrlQuery query(QUrl(fetcher->urls[0]).query(QUrl::FullyDecoded));
    const QString base = query.queryItemValue(QStringLiteral("base"), QUrl::FullyDecoded);
    const QString buzz = query.queryItemValue(QStringLiteral("buzz"), QUrl::FullyDecoded);
    EXPECT_EQ(buzz, QStringLiteral("{\"path\":\"a.jpg\"}"));
    EXPECT_TRUE(base.contains(QStringLiteral("\"clientType\":\"8\"")));
    EXPECT_TRUE(base.contains(QStringLiteral("\"timestamp\":\"")));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("sign"), QUrl::FullyDecoded),
              qv::RequestSigning::signature(QVRequestContext::current().channelKey(),
                                            QStringLiteral("base=%1&buzz=%2&format=json").arg(base, buzz)));
}

TEST_F(PanelGallery, AMissingThumbnailIsAskedForAgainAtMostTenTimes)
{
    fetcher->table.remove("c.jpg");
    const QStringList answer = {galleryRecord("A", "a.jpg"), galleryRecord("C", "c.jpg")};
    gallery->reqHandlerDidRecvBatchCustomData(nullptr, answer);
    EXPECT_EQ(gallery->retryTimer()->interval(), 3000);
    int retries = 0;
    while (gallery->retryTimer()->isActive() && retries < 20) {
        gallery->retryTimer()->stop();
        gallery->retryListRequest(); // what the timer does
        ++retries;
        gallery->reqHandlerDidRecvBatchCustomData(nullptr, answer); // the list answered again
    }
    EXPECT_EQ(retries, 10);
    EXPECT_EQ(gallery->picDownloadNum(), 10);
    // The failed picture shows the placeholder; the one that arrived its own.
    EXPECT_EQ(gallery->datasCustom().at(1).thumbImg().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_NE(gallery->datasCustom().at(2).thumbImg().pixelColor(0, 0), QColor(Qt::red));
}

TEST_F(PanelGallery, RenamesAreRefusedForADuplicateAndSkippedWhenUnchanged)
{
    gallery->reqHandlerDidRecvBatchCustomData(nullptr, {galleryRecord("A", ""), galleryRecord("B", "")});
    EXPECT_FALSE(gallery->renameTemplate(QStringLiteral("A"), QStringLiteral("B")));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("此名称已存在")));
    EXPECT_TRUE(gallery->renameTemplate(QStringLiteral("A"), QString())); // an empty name goes as typed
    EXPECT_EQ(gallery->customPanelInfoArray().first().value("Pannel").toString(), QString());

    // An unchanged name never reaches the gallery: the item reports only a changed one.
    QVAgentCollectionViewItem item;
    int finished = 0;
    item.editFinishedBlock = [&](QVAgentCollectionViewItem*) { ++finished; };
    item.setName(QStringLiteral("A"));
    item.setIdentifier(QStringLiteral("A"));
    item.editAction();
    item.endEditingAction();
    EXPECT_EQ(finished, 0);
    item.editAction();
    item.tmpEdit()->setText(QStringLiteral("A2"));
    item.endEditingAction();
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(item.name(), QStringLiteral("A2"));
}

TEST_F(PanelGallery, ItemsShowButtonsOnlyOnHoveredCustomTemplatesAndCountTheirClicks)
{
    for (const qint64 kind : {qint64(1002), qint64(0)}) {
        QVAgentCollectionViewItem item;
        item.setCustomPanelType(kind);
        item.setSupportEdit(kind == 0);
        item.show();
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&item, &enter);
        EXPECT_EQ(item.btnDel()->isVisible(), kind == 0) << kind;
        EXPECT_EQ(item.borderThemeName(), QStringLiteral("kTheme_f_focus"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&item, &leave);
        EXPECT_FALSE(item.btnDel()->isVisible());
        EXPECT_EQ(item.borderThemeName(), QStringLiteral("kTheme_f_main"));
    }

    // A double click first commits a running rename; a triple click reports two double clicks.
    QVAgentCollectionViewItem item;
    item.setName(QStringLiteral("old"));
    item.setIdentifier(QStringLiteral("old"));
    QStringList order;
    item.editFinishedBlock = [&](QVAgentCollectionViewItem*) { order << QStringLiteral("rename"); };
    item.doubleClickBlock = [&](QVAgentCollectionViewItem*) { order << QStringLiteral("double"); };
    item.editAction();
    item.tmpEdit()->setText(QStringLiteral("new"));
    auto press = [&](quint64 t) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(10, 10), item.mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(t);
        QCoreApplication::sendEvent(&item, &e);
    };
    press(1000);
    press(1100);
    press(1200);
    EXPECT_EQ(order, (QStringList{"rename", "double", "double"}));
    // Presses far apart in time are single clicks.
    order.clear();
    press(10000);
    EXPECT_TRUE(order.isEmpty());
}

TEST_F(PanelGallery, TheStylePickerMarksOneStyleAndReportsEveryPress)
{
    std::unique_ptr<QVPanelTabVC> picker(QVPanelTabVC::createPanelTabWithImageArray(
        {"QVTrade_qute1", "QVTrade_qute2", "QVTrade_qute3", "QVTrade_qute4", "QVTrade_qute5"}));
    picker->resize(320, 230);
    picker->setSelectIndex(2);
    picker->reloadData();
    auto marked = [&] {
        QList<int> out;
        for (int i = 0; i < picker->items().size(); ++i)
            if (picker->items()[i]->selState())
                out << i;
        return out;
    };
    EXPECT_EQ(marked(), QList<int>{2});
    // Five styles fill two rows of three and two.
    EXPECT_EQ(picker->items()[3]->pos(), QPoint(0, 100));
    QList<int> picks;
    QList<int> markedAtPick;
    picker->setItemSelIndexBlock([&](int i) {
        picks << i;
        markedAtPick = marked();
    });
    QTest::mouseClick(picker->items()[2], Qt::LeftButton);
    QTest::mouseClick(picker->items()[4], Qt::LeftButton);
    EXPECT_EQ(picks, (QList<int>{2, 4}));
    EXPECT_EQ(markedAtPick, QList<int>{2}); // the host acts before the grid redraws
    EXPECT_EQ(marked(), QList<int>{4});
    picker->setSelectIndex(9);
    picker->reloadData();
    EXPECT_TRUE(marked().isEmpty());
}

// One click picks a template: its cell alone is marked, nothing is opened, and the cell's tip
// says that a double click opens it; the second click of a double click opens it.
TEST_F(PanelGallery, AClickPicksATemplateAndItsTipSaysADoubleClickOpensIt)
{
    struct Recorder : QVPanelAgentDelegate {
        void panelAgentDoubleClick(QVPanelAgentVC*, const QVPanelModel& model) override { opened << model.panelName(); }
        QStringList opened;
    } recorder;
    gallery->setDelegate(&recorder);
    gallery->resize(1200, 800);
    gallery->show();
    QVAgentCollectionViewItem* hk = nullptr;
    for (QVAgentCollectionViewItem* item : gallery->items())
        if (item->identifier() == u"港股交易")
            hk = item;
    ASSERT_NE(hk, nullptr);
    QTest::mouseClick(hk, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(hk->isSelected());
    for (QVAgentCollectionViewItem* item : gallery->items())
        EXPECT_EQ(item->isSelected(), item == hk) << item->identifier().toStdString();
    EXPECT_TRUE(recorder.opened.isEmpty());
    EXPECT_TRUE(hk->toolTip().contains(QVLocalizedString("双击"))) << hk->toolTip().toStdString();
    const auto press = [&](quint64 t) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(20, 20), hk->mapToGlobal(QPointF(20, 20)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(t);
        QCoreApplication::sendEvent(hk, &e);
    };
    press(100000);
    EXPECT_TRUE(recorder.opened.isEmpty());
    press(100100);
    EXPECT_EQ(recorder.opened, QStringList{QStringLiteral("港股交易")});
}

// The top bar says, in words and without a hover, that a template opens with a double click.
TEST_F(PanelGallery, TheTopBarSaysADoubleClickOpensATemplate)
{
    gallery->resize(1200, 800);
    gallery->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(gallery.get()));
    QLabel* hint = gallery->hintLabel();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->text().contains(QVLocalizedString("双击"))) << hint->text().toStdString();
    EXPECT_GE(hint->width(), hint->fontMetrics().horizontalAdvance(hint->text())) << "the hint is cut";
    const QRect tabs = gallery->tabMenu()->geometry();
    const QRect shown = QRect(hint->mapTo(gallery.get(), QPoint(0, 0)), hint->size());
    EXPECT_FALSE(shown.intersects(QRect(gallery->tabMenu()->mapTo(gallery.get(), QPoint(0, 0)), tabs.size())));
    EXPECT_LE(shown.right(), gallery->width());
}

TEST_F(PanelGallery, ADoubleClickSpanningAListAnswerStillOpensTheTemplate)
{
    struct Recorder : QVPanelAgentDelegate {
        void panelAgentDoubleClick(QVPanelAgentVC*, const QVPanelModel& model) override { opened << model.panelName(); }
        QStringList opened;
    } recorder;
    gallery->setDelegate(&recorder);
    gallery->resize(1200, 800);
    gallery->show();
    auto blankCell = [&]() -> QVAgentCollectionViewItem* {
        for (QVAgentCollectionViewItem* item : gallery->items())
            if (item->identifier() == u"空白页")
                return item;
        return nullptr;
    };
    auto press = [&](quint64 t) {
        QVAgentCollectionViewItem* item = blankCell();
        ASSERT_NE(item, nullptr);
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(10, 10), item->mapToGlobal(QPointF(10, 10)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
        e.setTimestamp(t);
        QCoreApplication::sendEvent(item, &e);
    };
    // The custom list and its thumbnails arrive between the two presses; the cell is kept.
    QVAgentCollectionViewItem* before = blankCell();
    press(1000);
    gallery->reqHandlerDidRecvBatchCustomData(nullptr, {galleryRecord("A", "a.jpg"), galleryRecord("B", "")});
    EXPECT_EQ(blankCell(), before);
    press(1100);
    EXPECT_EQ(recorder.opened, QStringList{QStringLiteral("空白页")});
    // A template that left the list leaves the grid; one that came stays after the next answer.
    gallery->reqHandlerDidRecvBatchCustomData(nullptr, {galleryRecord("B", "")});
    QStringList shown;
    for (QVAgentCollectionViewItem* item : gallery->items())
        shown << item->identifier();
    EXPECT_TRUE(shown.contains(QStringLiteral("B")));
    EXPECT_FALSE(shown.contains(QStringLiteral("A")));
    EXPECT_EQ(gallery->findChildren<QVAgentCollectionViewItem*>().size(), gallery->items().size());
}

// A cell made in one skin shows its name in the next skin's colour, and its kind badge ("自定义",
// "自适应") reads on its tag in either skin.
TEST_F(PanelGallery, ACellsNameAndKindBadgeReadInEitherSkin)
{
    for (const qint64 kind : {qint64(0), qint64(2001)}) {
        QVAgentCollectionViewItem item;
        item.setName(QStringLiteral("mine"));
        item.setCustomPanelType(kind);
        item.resize(240, 170);
        item.show();
        for (const int skin : {QVSkinThemeManager::kDarkSkinID, QVSkinThemeManager::kWhiteSkinID}) {
            SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(skin));
            QVSkinThemeManager::shareSkinManager().switchThemeStyleByID(skin);
            auto* badge = item.findChild<QLabel*>(QStringLiteral("tipsLab"));
            ASSERT_TRUE(badge);
            ASSERT_TRUE(badge->isVisible());
            const QImage shot = qvtest::renderWidget(item);
            EXPECT_GE(qvtest::inkContrast(shot, badge->geometry().adjusted(2, 2, -2, -2)), 3.0);
            // The kind's own tag picture.
            const QImage tag = qv::commonImage(kind == 0 ? QStringLiteral("QVTrade_customize") : QStringLiteral("QVTrade_adaptive")).toImage();
            ASSERT_FALSE(tag.isNull());
            EXPECT_TRUE(qvtest::colorAt(shot, badge->geometry().topLeft() + QPoint(3, badge->height() / 2),
                                        tag.pixelColor(tag.width() / 2, tag.height() / 2), 16));
            EXPECT_EQ(item.findChild<QLabel*>(QStringLiteral("textField"))->palette().color(QPalette::WindowText),
                      qv::skinColor(QStringLiteral("kTheme_t_main")));
        }
    }
}

// Showing the templates leaves no security current in the main window.
TEST_F(PanelGallery, ShowingTheGalleryClearsTheCurrentSecurity)
{
    int clears = 0;
    qv::PanelServices::current().clearCurrentStockInfo = [&] { ++clears; };
    gallery->resize(800, 600);
    gallery->show();
    EXPECT_EQ(clears, 1);
    gallery->hide();
    gallery->show();
    EXPECT_EQ(clears, 2);
}

// A cell renamed to another template's name: the alert, no request, and the editor open again
// on the name as typed.
TEST_F(PanelGallery, ARenameToATakenNameReopensTheEditorOnTheTypedName)
{
    gallery->reqHandlerDidRecvBatchCustomData(nullptr, {galleryRecord("A", ""), galleryRecord("B", "")});
    QVAgentCollectionViewItem* a = nullptr;
    for (QVAgentCollectionViewItem* item : gallery->items())
        if (item->identifier() == u"A")
            a = item;
    ASSERT_TRUE(a);
    a->editAction();
    a->tmpEdit()->setText(QStringLiteral("B"));
    a->endEditingAction();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions.first().contains(QStringLiteral("此名称已存在")));
    EXPECT_TRUE(a->isEditing());
    EXPECT_EQ(a->tmpEdit()->text(), QStringLiteral("B"));
    EXPECT_EQ(gallery->customPanelInfoArray().first().value("Pannel").toString(), QStringLiteral("A"));
}

namespace {

struct PickRecorder : QVPanelAgentDelegate {
    void panelAgentDoubleClick(QVPanelAgentVC*, const QVPanelModel& model) override { kinds << model.customPanelType(); }
    QList<qint64> kinds;
};

} // namespace

// A trade template whose account is not open guides to the opening page instead of being handed
// on: the US one with "美股" and page 12012, the A-share one with "A股" and page 12013; "取消"
// opens nothing. The Hong Kong and futures templates go on without an account test.
TEST_F(PanelGallery, TradeTemplatesWithoutTheirAccountGuideToAccountOpening)
{
    PickRecorder host;
    gallery->setDelegate(&host);
    QStringList opened;
    qv::PanelServices::current().openLoggedInPage = [&](const QString& target, const QString&) { opened << target; };
    UserModel& u = UserModel::currentUser();
    struct Case {
        qint64 kind;
        const char* usStatus;
        const char* aStatus;
        int answer;
        const char* market; // guidance for this market, or none
        const char* page;
    };
    const Case cases[] = {
        {1003, "0", "2", 0, "美股", "12012"}, {1004, "2", "1", 0, "A股", "12013"}, {1003, "0", "2", 1, "美股", nullptr},
        {1003, "2", "0", 0, nullptr, nullptr}, {1004, "0", "2", 0, nullptr, nullptr}, {1002, "0", "0", 0, nullptr, nullptr},
        {1005, "0", "0", 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.usStatus + c.aStatus + " answer " + std::to_string(c.answer));
        questions.clear();
        opened.clear();
        host.kinds.clear();
        u.setUsStockStatus(QString::fromLatin1(c.usStatus));
        u.setAgtStockStatus(QString::fromLatin1(c.aStatus));
        answer = c.answer;
        QVPanelModel m;
        m.setCustomPanelType(c.kind);
        gallery->doubleClickTemplate(m);
        if (c.market) {
            ASSERT_EQ(questions.size(), 1);
            EXPECT_EQ(questions.first(), QStringLiteral("开户引导|您需要先开通%1账号才能使用该功能").arg(QString::fromUtf8(c.market)));
            EXPECT_EQ(lastButtons, (QStringList{QStringLiteral("去开户"), QStringLiteral("取消")}));
            EXPECT_TRUE(host.kinds.isEmpty());
        } else {
            EXPECT_TRUE(questions.isEmpty());
            EXPECT_EQ(host.kinds, QList<qint64>{c.kind});
        }
        EXPECT_EQ(opened, c.page ? QStringList{QString::fromLatin1(c.page)} : QStringList());
    }
}
