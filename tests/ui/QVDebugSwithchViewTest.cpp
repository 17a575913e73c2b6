/*
 * Drives the debug panel in builds where QV_PRODUCTION is not defined and checks its layout,
 * settings, node-list file and clearing buttons. The fixture replaces the panel's quit and
 * open-file services with recorders, so a press ends in a counter or a list that the test can
 * read. What the panel stores is read back straight from the shared user defaults and from the
 * application data folder. A test that needs to see stored values loaded writes them first and
 * then builds a new panel.
 */
#ifndef QV_PRODUCTION

#include "ui/debug/QVDebugSwithchView.h"

#include "ui/debug/QVDebugPanelFactory.h"
#include "ui/debug/QVDebugPanelServices.h"
#include "core/base/QVUserDefaults.h"
#include "ui/debug/TestWebWinCtr.h"
#include "tests/ui/UiTestHelpers.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

class QVDebugSwithchViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The reset comes first, so the recorders below are installed on the services object that
        // the panel will reach through current().
        QVDebugPanelServices::resetForTesting();
        QVDebugPanelServices& s = QVDebugPanelServices::current();
        // This lambda and the next capture the fixture, which gtest destroys after each test.
        // TearDown resets the services so that no callback keeps pointing at a dead fixture.
        s.terminate = [this] { ++terminations; };
        s.openFile = [this](const QString& path) {
            // The path is recorded in call order, and returning true reports the open as
            // successful.
            opened << path;
            return true;
        };
        dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // A file left by an earlier test would turn a "missing file" case into an "existing file"
        // case, so the folder is emptied before each test.
        QDir(dataFolder).removeRecursively();
        // QFile does not create directories, so the folder must exist before touch() can write
        // into it.
        QDir().mkpath(dataFolder);
    }
    void TearDown() override { QVDebugPanelServices::resetForTesting(); }

    // The size of 600 by 400 is the base of all the numbers in the layout test; changing it here
    // means recalculating them there.
    std::unique_ptr<QVDebugSwithchView> makePanel()
    {
        auto panel = std::make_unique<QVDebugSwithchView>();
        panel->resize(600, 400);
        panel->show();
        return panel;
    }

    // Opening with WriteOnly truncates, so passing an empty array leaves a file of zero bytes. A
    // failed ASSERT_TRUE returns from this helper only: the test is marked as failed but its body
    // runs on. The file is flushed and closed when f goes out of scope.
    static void touch(const QString& path, const QByteArray& content = "x")
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    QVUserDefaults& defaults() { return QVUserDefaults::standardUserDefaults(); }

    int terminations = 0;
    QStringList opened;
    QString dataFolder;
};

TEST_F(QVDebugSwithchViewTest, LayoutFromTheBottomUp)
{
    auto panel = makePanel();
    // Must equal the height set in makePanel(), because bottomY subtracts from it.
    constexpr int H = 400;
    // Positions are the bottom-left corners measured up from the panel's bottom edge.
    auto bottomY = [](QWidget* w) { return H - (w->y() + w->height()); };
    // Widget coordinates run down from the top, so these two are plain top-left values. The
    // selector is centred: (600 - 302) / 2 = 149.
    EXPECT_EQ(panel->btnClose()->geometry(), QRect(16, 40, 20, 20));
    EXPECT_EQ(panel->tabMenu()->geometry(), QRect(149, 70, 302, 42));
    ASSERT_EQ(panel->cleanBtnsArr().size(), 3);
    // Four gaps of 10 leave 560 for three buttons, and integer division gives 186 each. They start
    // at x = 10, 206 and 402, so the last one ends at 588, with the 2 lost pixels added to the
    // right margin.
    const int cleanWidth = (600 - 40) / 3;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(panel->cleanBtnsArr()[i]->geometry().size(), QSize(cleanWidth, 26));
        EXPECT_EQ(panel->cleanBtnsArr()[i]->x(), 10 + i * (cleanWidth + 10));
        // The selector's lower edge is at 70 + 42 = 112 from the top; 42 further down gives a
        // bottom edge 246 above the panel's bottom. Each row below is 30 lower: 216, 186, 156 and
        // 126.
        EXPECT_EQ(bottomY(panel->cleanBtnsArr()[i]), 400 - 112 - 42);
    }
    EXPECT_EQ(bottomY(panel->btnDisableCrashLog()), 246 - 30);
    // The check box and the button show their whole titles: at least 130 and 150 wide, wider
    // when the title needs it, the button 8 to the right of the check box.
    QCheckBox* crashLog = panel->btnDisableCrashLog();
    // Only x is tested here; the vertical position was already fixed by the bottom-edge check.
    EXPECT_EQ(crashLog->geometry().topLeft(), QPoint(12, crashLog->y()));
    EXPECT_GE(crashLog->width(), std::max(130, crashLog->sizeHint().width()));
    EXPECT_EQ(crashLog->height(), 22);
    QPushButton* web = panel->btnShowTestWebWin();
    // QRect::right() is left + width - 1, hence the + 1. With a check box 130 wide, right() is 141
    // and the button starts at 150.
    EXPECT_EQ(web->x(), crashLog->geometry().right() + 1 + 8);
    EXPECT_EQ(web->y(), crashLog->y());
    EXPECT_GE(web->width(), std::max(150, web->sizeHint().width()));
    EXPECT_EQ(web->height(), 22);
    EXPECT_EQ(bottomY(panel->txtGrayVersionSet()), 216 - 30);
    EXPECT_EQ(panel->btnGrayVersion()->geometry().topLeft().x(), 184);
    EXPECT_EQ(bottomY(panel->txtSiteCode()), 186 - 30);
    EXPECT_EQ(bottomY(panel->openIPFileBtn()), 156 - 30);
    EXPECT_EQ(panel->currentSize(), QSize(600, 400));

    panel->grab().save(uitest::shotPath(QStringLiteral("debug-panel.png")));

    // The factory makes a panel covering its parent; closing only hides it.
    QWidget about;
    // A size other than 600 by 400 shows that the panel takes its size from the parent.
    about.resize(500, 380);
    QWidget* made = qv::createDebugPanel(&about);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->geometry(), about.rect());
    // The factory returns a plain QWidget pointer, so the cast relies on the object really being a
    // QVDebugSwithchView.
    static_cast<QVDebugSwithchView*>(made)->closeAction();
    EXPECT_TRUE(made->isHidden());
    // Still being a child, the hidden panel is deleted together with its parent.
    EXPECT_EQ(made->parentWidget(), &about);
}

TEST_F(QVDebugSwithchViewTest, EnvironmentSelector)
{
    auto panel = makePanel();
    // The list gives the order of the buttons, and a button's id is its index here, not the stored
    // type. Index 0 stands for type 4, while indexes 1 to 3 happen to equal their types.
    EXPECT_EQ(panel->envirTypes(), (QList<int>{4, 1, 2, 3}));
    EXPECT_EQ(panel->envirInfo().value(2), u"Beta");
    // Nothing stored: production (type 3, the fourth entry).
    EXPECT_EQ(panel->selectedEnvironIndex(), 3);
    auto* group = panel->tabMenu()->findChild<QButtonGroup*>();
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->button(3)->isChecked());

    // A checked button still emits clicked, so the panel itself has to notice that the choice is
    // unchanged. The key stays absent because the selection came from the fallback, not from a
    // stored value.
    group->button(3)->click();  // the current one: nothing happens
    EXPECT_EQ(terminations, 0);
    EXPECT_FALSE(defaults().containsKey(QStringLiteral("QVZDEBUGSTATE")));

    group->button(2)->click();  // Beta: stored, then quit
    // Index 2 maps to envirTypes()[2], which is 2, and that type is what gets stored.
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("QVZDEBUGSTATE")), 2);
    EXPECT_EQ(terminations, 1);

    // 9 and -1 lie on either side of the valid indexes 0 to 3, so both bounds are tested.
    panel->segmentViewDidSelectIndex(9);  // out of range: ignored
    panel->segmentViewDidSelectIndex(-1);
    EXPECT_EQ(terminations, 1);

    // A stored type outside 1..4 shows production.
    QVDebugPanelServices::resetForTesting();
    // 7 is not in the type list, so no index matches and the panel falls back to index 3. The
    // value is stored before the panel is built, because the selection is checked right after
    // construction.
    defaults().setInteger(7, QStringLiteral("QVZDEBUGSTATE"));
    QVDebugSwithchView other;
    EXPECT_EQ(other.selectedEnvironIndex(), 3);
    defaults().setInteger(1, QStringLiteral("QVZDEBUGSTATE"));
    QVDebugPanelServices::resetForTesting();
    QVDebugSwithchView local;
    EXPECT_EQ(local.selectedEnvironIndex(), 1);
}

TEST_F(QVDebugSwithchViewTest, TextSettingsQuitOnlyWhenChanged)
{
    // Pointers to the accessor methods let one sequence of steps run against both settings, each
    // with its own storage key.
    struct Field {
        QLineEdit* (QVDebugSwithchView::*text)();
        QPushButton* (QVDebugSwithchView::*save)();
        QString key;
    };
    const Field fields[] = {
        {&QVDebugSwithchView::txtGrayVersionSet, &QVDebugSwithchView::btnGrayVersion, QStringLiteral("QVGrayVersionSetKey")},
        {&QVDebugSwithchView::txtSiteCode, &QVDebugSwithchView::btnnSiteCode, QStringLiteral("QVLockedHqSiteCodeKey")},
    };
    for (const Field& f : fields) {
        // The counter belongs to the fixture and would otherwise carry over from the first field
        // to the second.
        terminations = 0;
        auto panel = makePanel();
        // The parentheses are required: a call binds tighter than ->*, so without them the
        // expression would not compile.
        QLineEdit* text = (panel.get()->*f.text)();
        QPushButton* save = (panel.get()->*f.save)();
        EXPECT_TRUE(text->text().isEmpty());
        save->click();  // nothing stored yet: the first save quits, even when empty
        // A missing key is tested separately because stringForKey() compared with an empty literal
        // cannot tell "absent" from "stored as empty".
        EXPECT_TRUE(defaults().containsKey(f.key));
        EXPECT_EQ(defaults().stringForKey(f.key), u"");
        EXPECT_EQ(terminations, 1);
        save->click();  // unchanged
        EXPECT_EQ(terminations, 1);
        // The spaces must survive both the save and the reload, so the panel has to compare and
        // store the raw text.
        text->setText(QStringLiteral(" sg "));  // no trimming
        save->click();
        EXPECT_EQ(defaults().stringForKey(f.key), u" sg ");
        EXPECT_EQ(terminations, 2);
        // A new panel shows the stored value.
        auto again = makePanel();
        EXPECT_EQ((again.get()->*f.text)()->text(), u" sg ");
    }
}

TEST_F(QVDebugSwithchViewTest, CrashLogCheckBox)
{
    auto panel = makePanel();
    EXPECT_FALSE(panel->btnDisableCrashLog()->isChecked());
    panel->btnDisableCrashLog()->click();
    // The check box state is stored as an integer, 1 or 0. Clearing it writes 0 and keeps the key,
    // rather than removing it.
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("DisableCrashLog")), 1);
    panel->btnDisableCrashLog()->click();
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("DisableCrashLog")), 0);
    EXPECT_TRUE(defaults().containsKey(QStringLiteral("DisableCrashLog")));
    defaults().setInteger(1, QStringLiteral("DisableCrashLog"));
    auto again = makePanel();
    EXPECT_TRUE(again->btnDisableCrashLog()->isChecked());
    // Unlike the environment and the text settings, this switch takes effect without a quit
    // request.
    EXPECT_EQ(terminations, 0);
}

TEST_F(QVDebugSwithchViewTest, NodeListFile)
{
    auto panel = makePanel();
    const QString path = dataFolder + QStringLiteral("/QVServerProfile.json");

    panel->openIPFileBtn()->click();  // missing: the sample is written and opened
    // Comparing the whole list proves both the path and that exactly one open was requested.
    ASSERT_EQ(opened, QStringList{path});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
    // The same QFile object is opened again further down, and open() fails on a file that is
    // already open.
    f.close();
    // The default of -1 separates a missing or non-numeric "enable" from a real 0.
    EXPECT_EQ(root.value(u"enable").toInt(-1), 0);
    const QJsonArray nodes = root.value(u"nodeList").toArray();
    ASSERT_EQ(nodes.size(), 2);
    const struct {
        int id;
        const char* code;
        const char* name;
        int weight;
    } expected[] = {{1, "SG-CON-POINT-1", "SG01", 1}, {2, "SG-CON-POINT-2", "SG02", 250}};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject node = nodes[i].toObject();
        EXPECT_EQ(node.value(u"id").toInt(), expected[i].id);
        EXPECT_EQ(node.value(u"code").toString(), QLatin1String(expected[i].code));
        EXPECT_EQ(node.value(u"name").toString(), QLatin1String(expected[i].name));
        EXPECT_EQ(node.value(u"tc_name").toString(), QLatin1String(expected[i].name));
        EXPECT_EQ(node.value(u"weight").toInt(), expected[i].weight);
        const QJsonArray servers = node.value(u"servers").toArray();
        ASSERT_EQ(servers.size(), 3);
        // The first server's address becomes the reference for the other two. It must not be
        // empty, or three missing addresses would compare as equal.
        const QString ip = servers[0].toObject().value(u"ip").toString();
        EXPECT_FALSE(ip.isEmpty());
        const std::pair<const char*, int> kinds[] = {
            {"pc-platform-socket", 8888}, {"pc-hq-socket", 8889}, {"pc-hq-push-socket", 8892}};
        // Servers are matched by position, so their order in the sample is part of what is tested.
        for (int s = 0; s < 3; ++s) {
            const QJsonObject server = servers[s].toObject();
            EXPECT_EQ(server.value(u"name").toString(), QLatin1String(kinds[s].first));
            EXPECT_EQ(server.value(u"owner_type").toString(), QLatin1String(kinds[s].first));
            EXPECT_EQ(server.value(u"port").toInt(), kinds[s].second);
            EXPECT_EQ(server.value(u"ip").toString(), ip);
        }
    }

    // An existing non-empty file is only opened.
    touch(path, "{\"enable\":1}");
    panel->openIPFileBtn()->click();
    // One open from the first press plus one from this press; the content check below shows that
    // nothing was rewritten.
    EXPECT_EQ(opened.size(), 2);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("{\"enable\":1}"));
    f.close();

    // An empty one is replaced by the sample.
    touch(path, QByteArray());
    panel->openIPFileBtn()->click();
    // The touch above left zero bytes, so a size equal to the sample's shows that it was written
    // again.
    EXPECT_EQ(QFileInfo(path).size(), QVDebugSwithchView::sampleServerProfile().size());
}

TEST_F(QVDebugSwithchViewTest, ClearingAsksFirst)
{
    auto panel = makePanel();
    // These three are the files the first button deletes. The user database created next to them
    // is the control that must survive it.
    const QStringList stockFiles{QStringLiteral("keyboardGeniusWeight.json"), QStringLiteral("CDefaultNetworkingFile.json"),
                                 QStringLiteral("StckInfo.db")};
    for (const QString& name : stockFiles)
        touch(dataFolder + u'/' + name);
    touch(dataFolder + QStringLiteral("/QVUserData.db"));
    defaults().setInteger(2, QStringLiteral("QVZDEBUGSTATE"));
    defaults().setString(QStringLiteral("v1"), QStringLiteral("QVGrayVersionSetKey"));

    // Cancelling any confirmation changes nothing.
    for (QPushButton* b : panel->cleanBtnsArr()) {
        // The answer is arranged before the click, since the checks run as soon as click() returns
        // and the confirmation has to be over by then.
        uitest::clickMessageBoxButtonLater(QStringLiteral("取消"));
        b->click();
    }
    for (const QString& name : stockFiles)
        EXPECT_TRUE(QFile::exists(dataFolder + u'/' + name)) << qPrintable(name);
    EXPECT_EQ(defaults().integerForKey(QStringLiteral("QVZDEBUGSTATE")), 2);

    // Stock files only.
    uitest::clickMessageBoxButtonLater(QStringLiteral("确定"), [](QMessageBox* box) {
        EXPECT_EQ(box->text(), u"即将清除本地股票文件?");
        box->grab().save(uitest::shotPath(QStringLiteral("debug-panel-confirm.png")));
    });
    // The buttons are addressed by index: 0 clears the stock files, 1 clears everything and 2
    // clears the preferences.
    panel->cleanBtnsArr()[0]->click();
    for (const QString& name : stockFiles)
        EXPECT_FALSE(QFile::exists(dataFolder + u'/' + name)) << qPrintable(name);
    EXPECT_TRUE(QFile::exists(dataFolder + QStringLiteral("/QVUserData.db")));
    uitest::clickMessageBoxButtonLater(QStringLiteral("确定"));
    panel->cleanBtnsArr()[0]->click();  // again, with the files gone: no failure

    // Preferences only.
    uitest::clickMessageBoxButtonLater(QStringLiteral("确定"));
    panel->cleanBtnsArr()[2]->click();
    EXPECT_FALSE(defaults().containsKey(QStringLiteral("QVZDEBUGSTATE")));
    EXPECT_FALSE(defaults().containsKey(QStringLiteral("QVGrayVersionSetKey")));
    EXPECT_TRUE(QFile::exists(dataFolder + QStringLiteral("/QVUserData.db")));

    // Everything: the data folder goes, and every preference.
    defaults().setInteger(4, QStringLiteral("QVZDEBUGSTATE"));
    uitest::clickMessageBoxButtonLater(QStringLiteral("确定"));
    panel->cleanBtnsArr()[1]->click();
    EXPECT_FALSE(QDir(dataFolder).exists());
    EXPECT_FALSE(defaults().containsKey(QStringLiteral("QVZDEBUGSTATE")));
    // None of the clearing actions asks the application to quit.
    EXPECT_EQ(terminations, 0);
}

// Clearing all caches deletes only inside the application's own data folder.
TEST_F(QVDebugSwithchViewTest, ClearingStaysInsideTheDataFolder)
{
    // The directory's random name comes from the XXXXXX part, and the directory is deleted when
    // the object goes out of scope. The file keep.txt in it is the marker that shows whether
    // anything outside was deleted.
    QTemporaryDir outside(qvtest::testHome() + QStringLiteral("/outside-XXXXXX"));
    ASSERT_TRUE(outside.isValid());
    touch(outside.path() + QStringLiteral("/keep.txt"));
    // A link inside the data folder that points outside it.
    const QString link = dataFolder + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(outside.path(), link));

    EXPECT_FALSE(QVDebugSwithchView::removeInsideApplicationData(outside.path()));
    // The link and the "/.." path both begin with the data folder's own path, so a plain prefix
    // comparison would accept them. They are refused only if the path is resolved before it is
    // compared.
    EXPECT_FALSE(QVDebugSwithchView::removeInsideApplicationData(link));
    EXPECT_FALSE(QVDebugSwithchView::removeInsideApplicationData(dataFolder + QStringLiteral("/..")));
    EXPECT_FALSE(QVDebugSwithchView::removeInsideApplicationData(QDir::homePath()));
    EXPECT_TRUE(QFile::exists(outside.path() + QStringLiteral("/keep.txt")));

    // Pointed at a folder outside, "clear all" leaves it alone but still clears preferences.
    QVDebugPanelServices::current().applicationSupportFolder = [&] { return outside.path(); };
    defaults().setInteger(2, QStringLiteral("QVZDEBUGSTATE"));
    auto panel = makePanel();
    uitest::clickMessageBoxButtonLater(QStringLiteral("确定"));
    panel->cleanBtnsArr()[1]->click();
    // A refused deletion does not stop the action: the files stay, yet the preferences are still
    // cleared.
    EXPECT_TRUE(QFile::exists(outside.path() + QStringLiteral("/keep.txt")));
    EXPECT_FALSE(defaults().containsKey(QStringLiteral("QVZDEBUGSTATE")));

    // The data folder itself may go; the link inside is removed, not what it points at.
    EXPECT_TRUE(QVDebugSwithchView::removeInsideApplicationData(dataFolder));
    EXPECT_FALSE(QDir(dataFolder).exists());
    // The recursive removal must delete the link as an entry and not descend through it, or this
    // file would be gone.
    EXPECT_TRUE(QFile::exists(outside.path() + QStringLiteral("/keep.txt")));
}

} // namespace

#endif // QV_PRODUCTION
