// The notes store against the local back end over the platform connection: a new note is stored
// once it has content and comes back in the re-fetched list, an edit replaces it, another session
// of the member lists it, a note the server refuses stays on screen with a report, and a delete
// removes it.
#include "analysis/model/notes/QVInvestmentNotesStore.h"

#include "tests/analysis/model/InvestNotesTestEditor.h"
#include "tests/data/MemberBackendFixture.h"
#include "tests/support/RequestBudgetCheck.h"

#include <gtest/gtest.h>

namespace investnotessynctest {

class InvestNotesSync : public membertest::BackendFixture {
protected:
    void SetUp() override
    {
        membertest::BackendFixture::SetUp();
        connectSockets(QStringLiteral("sid-notes"));
    }
    void TearDown() override
    {
        if (backend.isRunning()) {
            EXPECT_EQ(backend.controlGet(QStringLiteral("/socket/unhandled")).value(u"unhandled").toArray(), QJsonArray());
            EXPECT_REQUESTS_WITHIN_BUDGET(backend);
        }
        membertest::BackendFixture::TearDown();
    }
    // Waits for the next list answer the store handles.
    bool listed(investnotestest::RecordingEditor& editor, int reloadsBefore)
    {
        return membertest::waitFor([&] { return editor.reloads > reloadsBefore; });
    }
};

TEST_F(InvestNotesSync, NotesRoundTripThroughTheServer)
{
    investnotestest::RecordingEditor editor;
    QVInvestmentNotesStore store(editor);
    editor.store = &store;

    int before = editor.reloads;
    store.viewDidAppear();
    ASSERT_TRUE(listed(editor, before));
    EXPECT_TRUE(store.allNotesArray().isEmpty());

    // A new note, written and left by the delayed save: stored, then listed again from the server.
    store.creatNotesAction();
    const QString guid = store.attributeKey();
    editor.text = QStringLiteral("买入 \"A\\B\" 中文");
    editor.cursor = int(editor.text.size());
    store.textDidChange(editor.text);
    store.setTxtViewStrLength(editor.cursor);
    editor.title = QStringLiteral("计划");
    // The new-note command held back one re-fetch; this save is the one that reloads.
    store.synchronousChangeData();
    before = editor.reloads;
    store.synchronousChangeData();
    ASSERT_TRUE(membertest::waitFor([&] { return store.allNotesArray().size() == 1; }));
    const QVNotesModel back = store.allNotesArray().first();
    EXPECT_EQ(back.Guid, guid);
    EXPECT_EQ(back.Cont, editor.text);
    EXPECT_EQ(back.Title, QStringLiteral("计划"));
    EXPECT_EQ(back.Status, QStringLiteral("0"));

    // Another store of the same session lists it.
    investnotestest::RecordingEditor other;
    QVInvestmentNotesStore second(other);
    other.store = &second;
    before = other.reloads;
    second.viewDidAppear();
    ASSERT_TRUE(listed(other, before));
    ASSERT_EQ(second.allNotesArray().size(), 1);
    EXPECT_EQ(second.allNotesArray().first().Cont, editor.text);

    // Too long for the server: refused, reported, and the text stays in the local record.
    const QString longText(200 * 1024, u'x');
    editor.text = longText;
    store.synchronousChangeData();
    ASSERT_TRUE(membertest::waitFor([&] { return !editor.reports.isEmpty(); }));
    EXPECT_TRUE(editor.reports.first().startsWith(QStringLiteral("修改笔记")));
    // A reload keeps the unsaved text of the open note.
    before = editor.reloads;
    store.viewDidAppear();
    ASSERT_TRUE(listed(editor, before));
    ASSERT_TRUE(store.currentNote());
    EXPECT_EQ(store.currentNote()->Cont, longText);
    EXPECT_EQ(editor.text, longText);

    // Deleting: confirmed, sent, and the list comes back empty.
    before = editor.reloads;
    store.removeNotesAction();
    ASSERT_TRUE(membertest::waitFor([&] { return store.notesArray().isEmpty() && editor.reloads > before + 1; }));
    EXPECT_TRUE(store.allNotesArray().isEmpty());
    EXPECT_EQ(requests(122).size(), 1);
}

} // namespace investnotessynctest
