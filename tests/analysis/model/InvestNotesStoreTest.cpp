// The investment notes: their stored JSON form (text as hexadecimal GBK), tags in Keys, the order
// by day, and the store's paging, save rules, new notes, deletion and title filter, driven
// through a recording editor and answers built here.
#include "analysis/model/notes/QVInvestmentNotesStore.h"
#include "tests/analysis/model/InvestNotesTestEditor.h"

#include "core/common/CommonTools.h"
#include "core/common/CountStringCodec.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace investnotestest {

QString stored(const QString& guid, const QString& date, const QString& title = QStringLiteral("t"),
               const QString& cont = QStringLiteral("x"))
{
    QVNotesModel n;
    n.Guid = guid;
    n.Status = QStringLiteral("0");
    n.Title = title;
    n.Date = date;
    n.Cont = cont;
    return *n.storedForm();
}

TEST(InvestNoteRecord, StoredFormIsOrderedJsonWithGbkHexText)
{
    QVNotesModel n;
    n.Guid = QStringLiteral("G1");
    n.Status = QStringLiteral("0");
    n.Title = QStringLiteral("a\"b\\c");
    n.Date = QStringLiteral("2026-12-21");
    n.Cont = QStringLiteral("abc");
    n.Keys = QStringLiteral("$腾讯控股(00700.HK)$");
    const QString text = *n.storedForm();
    EXPECT_EQ(text, QStringLiteral("{\"Guid\":\"G1\",\"Status\":0,\"Title\":\"a\\\"b\\\\c\",\"Date\":\"2026-12-21\","
                                   "\"Cont\":\"616263\",\"Keys\":\"$腾讯控股(00700.HK)$\"}"));
    // It reads back unchanged, Status as its decimal text.
    const auto back = QVNotesModel::fromStoredText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Title, n.Title);
    EXPECT_EQ(back->Cont, n.Cont);
    EXPECT_EQ(back->Keys, n.Keys);
    EXPECT_EQ(back->Status, QStringLiteral("0"));
    // Chinese text goes as its two-byte GBK codes.
    n.Cont = QStringLiteral("中");
    EXPECT_TRUE(n.storedForm()->contains(QStringLiteral("\"Cont\":\"D6D0\"")));
}

TEST(InvestNoteRecord, ReadsStoredTextsAsTheServerMayHoldThem)
{
    struct Case {
        const char* stored;
        QString cont;
    };
    const Case cases[] = {
        {"{\"Cont\":\"4142\"}", QStringLiteral("AB")},
        {"{\"Cont\":\"abc\"}", QStringLiteral("abc")},  // odd count: kept as read
        {"{\"Cont\":\"xyz\"}", QStringLiteral("xyz")},  // not hexadecimal
        {"{\"Cont\":\"2024\"}", QStringLiteral(" $")},
        {"{\"Cont\":\"\"}", QString()},
    };
    for (const Case& c : cases) {
        const auto n = QVNotesModel::fromStoredText(QString::fromUtf8(c.stored));
        ASSERT_TRUE(n) << c.stored;
        EXPECT_EQ(n->Cont, c.cont) << c.stored;
    }
    // Unknown keys are ignored, numbers become text; unreadable JSON is no note.
    const auto n = QVNotesModel::fromStoredText(QStringLiteral("{\"Guid\":7,\"Other\":1,\"Status\":0}"));
    ASSERT_TRUE(n);
    EXPECT_EQ(n->Guid, QStringLiteral("7"));
    EXPECT_FALSE(QVNotesModel::fromStoredText(QStringLiteral("{\"Guid\":")));
    EXPECT_FALSE(QVNotesModel::fromStoredText(QStringLiteral("[1]")));
    // A decoded yen sign reads as the full-width one.
    const QString hex = qv::CountStringCodec::BinToHex(QStringLiteral("1￥"));
    ASSERT_FALSE(hex.isEmpty());
    EXPECT_EQ(QVNotesModel::fromStoredText(QStringLiteral("{\"Cont\":\"%1\"}").arg(hex))->Cont, QStringLiteral("1￥"));
}

TEST(InvestNoteRecord, TextGbkCannotWriteIsNotStored)
{
    QVNotesModel n;
    n.Guid = QStringLiteral("G1");
    n.Cont = QStringLiteral("up \U0001F680");
    EXPECT_FALSE(n.storedForm());
}

TEST(InvestNoteRecord, IdentifiersAndTags)
{
    const QString id = QVNotesModel::get_ONLYID();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(id)
                    .hasMatch())
        << id.toStdString();
    EXPECT_NE(id, QVNotesModel::get_ONLYID());

    const QString a = QVNotesModel::tagWith(QStringLiteral("腾讯控股"), QStringLiteral("00700.HK"));
    const QString b = QVNotesModel::tagWith(QStringLiteral("A(B)"), QStringLiteral("AAPL"));
    EXPECT_EQ(a, QStringLiteral("$腾讯控股(00700.HK)$"));
    EXPECT_EQ(QVNotesModel::codeOfTag(b), QStringLiteral("AAPL"));
    const QString both = QVNotesModel::keysAddingTag(QVNotesModel::keysAddingTag(QString(), a), b);
    EXPECT_EQ(both, a + u'^' + b);
    EXPECT_EQ(QVNotesModel::keysAddingTag(both, a), both);

    struct Case {
        QString text, keys;
    };
    const Case cases[] = {{QStringLiteral("x ") + b, b},
                          {a + QStringLiteral(" x"), a},
                          {a + b, both},
                          {QStringLiteral("none"), QString()}};
    for (const Case& c : cases)
        EXPECT_EQ(QVNotesModel::keysPrunedForText(both, c.text), c.keys) << c.text.toStdString();
}

TEST(InvestNoteRecord, SortsNewestDayFirstKeepingTiesAndUnreadableDays)
{
    auto note = [](const char* guid, const char* date) {
        QVNotesModel n;
        n.Guid = QString::fromLatin1(guid);
        n.Date = QString::fromLatin1(date);
        return n;
    };
    QList<QVNotesModel> list{note("a", "2026-01-02"), note("b", "2026/03/01"), note("c", "2026-01-02"),
                             note("d", "2026-12"),    note("e", "2025-05-05"), note("f", "2026-06-06")};
    QVNotesModel::dataSort(list);
    QStringList order;
    for (const QVNotesModel& n : list)
        order << n.Guid;
    EXPECT_EQ(order, (QStringList{"b", "a", "c", "d", "f", "e"}));
}

// ---- The store ----

struct Sent {
    int type;
    QString id;
    std::string bytes;
};

class InvestNotesStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        editor.store = &store;
        store.setSender([this](int type, const google::protobuf::Message& m, const QString& id) {
            sent.push_back({type, id, m.SerializeAsString()});
        });
    }

    PBResponse answer(const Sent& s, const google::protobuf::Message& payload, int code = 0)
    {
        PBResponse r;
        r.set_requestid(s.id.toStdString());
        r.set_responsecode(code);
        r.set_responsemsg(code ? "server busy" : "");
        qv::QVAnyPacking::pack(payload, r.mutable_payload());
        return r;
    }
    void answerList(const QStringList& entries)
    {
        ASSERT_FALSE(sent.empty());
        ASSERT_EQ(sent.back().type, 121);
        MemberCustomizedAttributeListResponse list;
        for (const QString& e : entries)
            list.add_data(e.toStdString());
        store.notesListCallback(answer(sent.back(), list));
    }
    void answerBool(bool ok, int code = 0)
    {
        CommonBoolResponse b;
        b.set_success(ok);
        const PBResponse r = answer(sent.back(), b, code);
        if (sent.back().type == 137)
            store.setNotesListCallback(r);
        else
            store.removeNotesListCallback(r);
    }
    QList<int> types() const
    {
        QList<int> out;
        for (const Sent& s : sent)
            out << s.type;
        return out;
    }
    MemberCustomizedAttributeSetRequest lastSet() const
    {
        MemberCustomizedAttributeSetRequest req;
        req.ParseFromString(sent.back().bytes);
        return req;
    }
    void loadFive()
    {
        store.viewDidAppear();
        answerList({stored("A", "2026-12-05"), stored("B", "2026-12-04"), stored("C", "2026-12-03"),
                    stored("D", "2026-12-02"), stored("E", "2026-12-01")});
        sent.clear();
    }

    investnotestest::RecordingEditor editor;
    QVInvestmentNotesStore store{editor};
    std::vector<Sent> sent;
};

TEST_F(InvestNotesStore, PagesByHundredUntilAShortPage)
{
    store.viewDidAppear();
    QStringList page;
    for (int i = 0; i < 100; ++i)
        page << stored(QStringLiteral("G%1").arg(i), QStringLiteral("2026-01-01"));
    page[5] = QStringLiteral("{unreadable"); // skipped, still counted
    answerList(page);
    EXPECT_EQ(store.offSet(), QStringLiteral("100"));
    EXPECT_EQ(store.allNotesArray().size(), 99);
    EXPECT_EQ(editor.shownGuid, QStringLiteral("G0")); // row 0 opened
    store.scrollViewScrollDidEnd(true);
    MemberCustomizedAttributeBatchGetRequest req;
    ASSERT_TRUE(req.ParseFromString(sent.back().bytes));
    EXPECT_EQ(req.offset(), "100");
    EXPECT_EQ(req.limit(), "100");
    EXPECT_EQ(req.attributetype(), 2);
    answerList(page.mid(0, 37));
    EXPECT_EQ(store.offSet(), QStringLiteral("137"));
    const size_t before = sent.size();
    store.scrollViewScrollDidEnd(true);
    EXPECT_EQ(sent.size(), before);
    // Another owner's answer changes nothing; a failed list leaves the lists.
    Sent foreign{121, CommonTools::generalRequestID(qv::RequestOwnerToken()), {}};
    store.notesListCallback(answer(foreign, MemberCustomizedAttributeListResponse()));
    store.notesListCallback(answer(sent.back(), MemberCustomizedAttributeListResponse(), 500));
    EXPECT_EQ(store.allNotesArray().size(), 99 + 36);
}

TEST_F(InvestNotesStore, RefreshAsksOnceAndOnlyWhenConnected)
{
    store.refreshData(false);
    EXPECT_TRUE(sent.empty());
    store.refreshData(true);
    store.refreshData(true);
    EXPECT_EQ(types(), QList<int>{121});
}

TEST_F(InvestNotesStore, NewNoteIsSentOnlyOnceItHasContent)
{
    store.viewDidAppear();
    answerList({});
    sent.clear();
    store.creatNotesAction();
    ASSERT_EQ(store.notesArray().size(), 1);
    EXPECT_EQ(store.notesArray()[0].Status, QStringLiteral("1"));
    EXPECT_EQ(store.notesArray()[0].Title, QStringLiteral("新建笔记"));
    EXPECT_EQ(store.selectRow(), 0);
    // A second new note while the first is empty changes nothing; no save path sends it.
    store.creatNotesAction();
    store.saveInvestmentNotesAction();
    store.dayPicked();
    EXPECT_EQ(store.notesArray().size(), 1);
    EXPECT_TRUE(sent.empty());

    // Typing gives it content: the delayed save starts and, once it fires, stores it.
    editor.text = QStringLiteral("buy");
    editor.cursor = 3;
    store.textDidChange(editor.text);
    store.setTxtViewStrLength(3);
    store.saveInvestmentNotes();
    EXPECT_TRUE(store.isSaveTimerActive());
    editor.cursor = 1; // the insertion point moved since the change: nothing is saved
    store.saveInvestmentNotesAction();
    EXPECT_TRUE(sent.empty());
    editor.cursor = 3;
    store.saveInvestmentNotesAction();
    ASSERT_EQ(types(), QList<int>{137});
    const MemberCustomizedAttributeSetRequest req = lastSet();
    EXPECT_EQ(QString::fromStdString(req.attributekey()), store.attributeKey());
    EXPECT_EQ(req.attributetype(), 2);
    const auto back = QVNotesModel::fromStoredText(QString::fromStdString(req.attributevalue()));
    EXPECT_EQ(back->Cont, QStringLiteral("buy"));
    EXPECT_EQ(back->Title, QStringLiteral("新建笔记"));
    // The new-note command holds back one re-fetch; the next accepted save fetches the list again.
    answerBool(true);
    EXPECT_EQ(types(), QList<int>{137});
    store.synchronousChangeData();
    answerBool(true);
    EXPECT_EQ(types(), (QList<int>{137, 137, 121}));
}

// A new note named and saved shows its name in the list at once: the new-note command holds back
// the re-fetch the first accepted save would make, so the list must not wait for it. So does a
// stored note renamed.
TEST_F(InvestNotesStore, ANamedNoteShowsItsNameInTheListAtOnce)
{
    loadFive();
    store.creatNotesAction();
    ASSERT_EQ(editor.listedTitles.value(0), QStringLiteral("新建笔记"));
    sent.clear();
    editor.text = QStringLiteral("buy");
    editor.cursor = 3;
    store.textDidChange(editor.text);
    store.setTxtViewStrLength(3);
    editor.title = QStringLiteral("Tencent");
    store.saveInvestmentNotesAction();
    ASSERT_EQ(types(), QList<int>{137});
    answerBool(true);
    EXPECT_EQ(types(), QList<int>{137}) << "the held-back re-fetch";
    EXPECT_EQ(editor.listedTitles.value(0), QStringLiteral("Tencent"));
    EXPECT_EQ(editor.listedTitles.size(), 6);

    // A stored note given a new title, and a cleared title that falls back to the default.
    editor.title = QStringLiteral("Tencent, long");
    store.synchronousChangeData();
    EXPECT_EQ(editor.listedTitles.value(0), QStringLiteral("Tencent, long"));
    editor.title = QStringLiteral("点击修改标题");
    store.synchronousChangeData();
    EXPECT_EQ(editor.listedTitles.value(0), QStringLiteral("新建笔记"));
}

// A note named after the insertion point left the place of the text's last change (the user
// clicked in the text, then named the note): the delayed save still stores the name and the list
// shows it; without a new name the moved insertion point still holds the save back.
TEST_F(InvestNotesStore, ANameGivenAfterAClickInTheTextIsSavedAndListed)
{
    loadFive();
    store.creatNotesAction();
    editor.text = QStringLiteral("buy more");
    editor.cursor = 8;
    store.textDidChange(editor.text);
    store.setTxtViewStrLength(8);
    store.saveInvestmentNotesAction();
    ASSERT_FALSE(sent.empty()) << "the text is stored";
    answerBool(true);
    sent.clear();

    editor.cursor = 0; // a click at the start of the text
    store.saveInvestmentNotesAction();
    EXPECT_TRUE(sent.empty()) << "nothing new to save";
    editor.title = QStringLiteral("Plan B");
    store.saveInvestmentNotes();
    store.saveInvestmentNotesAction();
    ASSERT_EQ(types(), QList<int>{137}) << "the name is sent";
    const auto back = QVNotesModel::fromStoredText(QString::fromStdString(lastSet().attributevalue()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Title, QStringLiteral("Plan B"));
    EXPECT_EQ(back->Cont, QStringLiteral("buy more"));
    EXPECT_EQ(editor.listedTitles.value(0), QStringLiteral("Plan B"));
}

TEST_F(InvestNotesStore, CreatingAndDeletingAnEmptyNoteSendsNothing)
{
    store.viewDidAppear();
    answerList({});
    sent.clear();
    store.creatNotesAction();
    store.removeNotesAction();
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(store.notesArray().isEmpty());
    EXPECT_EQ(store.selectRow(), -1);
    EXPECT_EQ(editor.tableRow, -1);
}

TEST_F(InvestNotesStore, DeletingSelectsTheNeighbourRow)
{
    struct Case {
        int row, selected;
        const char* opened;
    };
    for (const Case c : {Case{4, 3, "D"}, Case{2, 2, "D"}, Case{0, 0, "B"}}) {
        loadFive();
        editor.selectTableRow(c.row);
        sent.clear(); // leaving row 0 saved it
        editor.confirmAnswer = false;
        store.removeNotesAction();
        EXPECT_TRUE(sent.empty());
        editor.confirmAnswer = true;
        sent.clear();
        store.removeNotesAction();
        ASSERT_EQ(types(), QList<int>{122}) << c.row;
        answerBool(true);
        EXPECT_EQ(editor.tableRow, c.selected) << c.row;
        EXPECT_EQ(editor.shownGuid, QString::fromLatin1(c.opened)) << c.row;
        EXPECT_EQ(store.notesArray().size(), 4);
        EXPECT_EQ(types().last(), 121);
    }
}

TEST_F(InvestNotesStore, RefusedSaveOrDeleteKeepsTheNoteAndSaysSo)
{
    loadFive();
    editor.text = QStringLiteral("edited");
    store.synchronousChangeData();
    answerBool(false);
    ASSERT_EQ(editor.reports, QStringList{QStringLiteral("修改笔记:")});
    EXPECT_EQ(store.notesArray()[0].Cont, QStringLiteral("edited"));
    EXPECT_EQ(types(), QList<int>{137}); // no re-fetch
    store.synchronousChangeData();
    answerBool(true, 500);
    EXPECT_EQ(editor.reports.last(), QStringLiteral("修改笔记:server busy"));
    store.removeNotesAction();
    answerBool(false);
    EXPECT_EQ(editor.reports.last(), QStringLiteral("删除笔记:"));
    EXPECT_EQ(store.notesArray().size(), 5);
    // A text GBK cannot write is not sent, and is kept on screen.
    sent.clear();
    editor.text = QStringLiteral("\U0001F680");
    store.synchronousChangeData();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(store.notesArray()[0].Cont, editor.text);
    EXPECT_EQ(editor.reports.size(), 4);
}

TEST_F(InvestNotesStore, SavePrunesTagsThatLeftTheText)
{
    loadFive();
    const QString a = QVNotesModel::tagWith(QStringLiteral("腾讯控股"), QStringLiteral("00700.HK"));
    const QString b = QVNotesModel::tagWith(QStringLiteral("汇丰控股"), QStringLiteral("00005.HK"));
    editor.text = a + u' ' + b;
    store.addTagToCurrentNote(a);
    store.addTagToCurrentNote(b);
    store.addTagToCurrentNote(a);
    EXPECT_EQ(store.notesArray()[0].Keys, a + u'^' + b);
    editor.text = QStringLiteral("only ") + b;
    store.synchronousChangeData();
    EXPECT_EQ(QString::fromStdString(lastSet().attributevalue()).contains(QStringLiteral("\"Keys\":\"") + b + u'"'),
              true);
}

TEST_F(InvestNotesStore, LeavingANoteSavesItUnlessFiltering)
{
    loadFive();
    editor.text = QStringLiteral("changed A");
    editor.selectTableRow(1);
    ASSERT_EQ(types(), QList<int>{137});
    EXPECT_EQ(QString::fromStdString(lastSet().attributekey()), QStringLiteral("A"));
    EXPECT_EQ(editor.shownGuid, QStringLiteral("B"));

    // The title filter: matches shown, row 0 opened, the next accepted save does not re-fetch.
    sent.clear();
    editor.search = QStringLiteral("t");
    store.searchTextDidChange(editor.search);
    EXPECT_EQ(store.notesArray().size(), 5);
    EXPECT_TRUE(store.synData());
    editor.text = QStringLiteral("changed");
    editor.selectTableRow(2);
    EXPECT_TRUE(sent.empty());
    // A reload while the filter holds text fills the full list only.
    store.viewDidAppear();
    answerList({stored("A", "2026-12-05")});
    EXPECT_TRUE(store.notesArray().isEmpty());
    EXPECT_EQ(store.allNotesArray().size(), 1);
    // Clearing the filter asks for the list again.
    editor.search.clear();
    store.searchTextDidChange(editor.search);
    EXPECT_EQ(types().last(), 121);
}

TEST_F(InvestNotesStore, ClickElsewhereDropsTheEmptyNewNote)
{
    loadFive();
    store.creatNotesAction(); // saves the note it leaves
    ASSERT_EQ(store.notesArray().size(), 6);
    sent.clear();
    editor.selectTableRow(2);
    store.tableDidMouseClick(2);
    EXPECT_EQ(store.notesArray().size(), 5);
    EXPECT_EQ(editor.tableRow, 1);
    EXPECT_EQ(store.notesArray()[1].Guid, editor.shownGuid);
    EXPECT_TRUE(sent.empty());
}

} // namespace investnotestest
