/*
 * Copies the editor's text, title and day into the record whose Guid equals m_attributeKey, then
 * sends that record in its stored form. Notes are found by key, not by row, because sorting,
 * filtering and inserting move the rows. Answers come back through the notification centre to a
 * callback that checks the request id before it touches any state. m_offSet links requests and
 * answers: at "0" the next list answer replaces both lists, at another value it adds to them.
 * Selecting a row saves the note being left first, so m_attributeKey must still name the old note
 * while that save runs.
 */
#include "analysis/model/notes/QVInvestmentNotesStore.h"
#include "data/clock/QVTimestamper.h"

#include "core/base/QVLocalized.h"
#include "core/common/CommonTools.h"
#include "data/search/SearchDataHandle.h"
#include "net/socket/QVSocketManager.h"
#include "net/socket/QVSocketNotifyCenter.h"
#include "proto/QVAnyPacking.h"
#include "proto/envelope.pb.h"
#include "proto/member_settings.pb.h"

#include <QDate>

QVInvestmentNotesStore::QVInvestmentNotesStore(QVInvestmentNotesEditor& editor, QObject* parent)
    : QObject(parent), m_editor(editor)
{
    m_sender = [](int type, const google::protobuf::Message& message, const QString& requestId) {
        QVSocketManager& m = QVSocketManager::shareSocketManager();
        m.getPbDataWithHost(m.socket(), 1, 1, quint32(type), &message, requestId);
    };
    m_timer.setSingleShot(true);
    m_timer.setInterval(kSaveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &QVInvestmentNotesStore::saveInvestmentNotesAction);
}

QVInvestmentNotesStore::~QVInvestmentNotesStore()
{
    // The observers added in send() capture this, so they must be gone before the object is.
    m_timer.stop();
    QVSocketNotifyCenter::defaultCenter().removeObserver(this);
}

QString QVInvestmentNotesStore::today()
{
    return QVTimestamper::shareTimestamper().serverDate().toString(kDateFormat);
}

// The pointer refers into m_notes, so it holds only until that list is next changed or replaced.
QVNotesModel* QVInvestmentNotesStore::currentNote()
{
    const int i = indexOfKey(m_attributeKey);
    return i < 0 ? nullptr : &m_notes[i];
}

int QVInvestmentNotesStore::indexOfKey(const QString& key) const
{
    // An empty key means that no note is open; without this test a record stored without a Guid
    // would be taken for the open one.
    if (key.isEmpty())
        return -1;
    for (int i = 0; i < m_notes.size(); ++i)
        if (m_notes[i].Guid == key)
            return i;
    return -1;
}

bool QVInvestmentNotesStore::ours(const PBResponse& response) const
{
    return CommonTools::judgeRequestIDHandleByObject(QString::fromStdString(response.requestid()), m_owner);
}

// ---- Requests ----

void QVInvestmentNotesStore::send(int type, const google::protobuf::Message& message)
{
    QVSocketNotifyCenter& center = QVSocketNotifyCenter::defaultCenter();
    // The observer is in place before the request goes out, so an answer cannot come while nobody
    // listens. The captured type picks the callback.
    center.addObserver(
        this,
        [this, type](const QVNotification& n) {
            const QVPBResponsePtr r = QVSocketNotifyCenter::responseOf(n);
            if (!r)
                return;
            if (type == kListRequest)
                notesListCallback(*r);
            else if (type == kSetRequest)
                setNotesListCallback(*r);
            else
                removeNotesListCallback(*r);
        },
        QVSocketNotifyCenter::nameWithType(KSocketPtPbNotifyNamPrefix, type));
    // setSender() can install an empty function; the request is then dropped.
    if (m_sender)
        m_sender(type, message, CommonTools::generalRequestID(m_owner));
}

void QVInvestmentNotesStore::reqForNotesList(const QString& offset, const QString& limit)
{
    MemberCustomizedAttributeBatchGetRequest req;
    req.set_attributetype(kNotesAttributeType);
    req.set_offset(offset.toStdString());
    req.set_limit(limit.toStdString());
    send(kListRequest, req);
}

void QVInvestmentNotesStore::reqForSetNotesList(const QString& attributeKey, const QString& value)
{
    MemberCustomizedAttributeSetRequest req;
    req.set_attributetype(kNotesAttributeType);
    req.set_attributekey(attributeKey.toStdString());
    req.set_attributevalue(value.toStdString());
    send(kSetRequest, req);
}

void QVInvestmentNotesStore::reqForRemoveNeotesList(const QString& attributeKey)
{
    MemberCustomizedAttributeDelRequest req;
    req.set_attributetype(kNotesAttributeType);
    req.set_attributekey(attributeKey.toStdString());
    send(kRemoveRequest, req);
}

bool QVInvestmentNotesStore::sendNote(const QVNotesModel& note)
{
    const std::optional<QString> stored = note.storedForm();
    if (!stored) {
        // The text is kept as GBK on the server; a character GBK has no code for would be lost,
        // so the note stays on screen unsaved and the member is told.
        qWarning("investment note %s not saved: its text has characters GBK cannot write", qPrintable(note.Guid));
        m_editor.popWindow(QVLocalizedString("笔记含有无法保存的字符，请修改后再试"), QVLocalizedString("修改笔记"));
        return false;
    }
    reqForSetNotesList(note.Guid, *stored);
    return true;
}

// ---- Entry points ----

void QVInvestmentNotesStore::viewDidAppear()
{
    // Back to the first page, so that the answer replaces the lists instead of being added to
    // them.
    m_offSet = QStringLiteral("0");
    reqForNotesList(m_offSet, QString::number(kPageSize));
}

void QVInvestmentNotesStore::refreshData(bool platformInited)
{
    // The bottom bar's refresh asks at most once in the screen's life; appearances reload.
    if (m_offSet == QStringLiteral("0") && platformInited && !m_isRefresh) {
        reqForNotesList(m_offSet, QString::number(kPageSize));
        m_isRefresh = true;
    }
}

void QVInvestmentNotesStore::scrollViewScrollDidEnd(bool atEnd)
{
    // A page shorter than 100 was the last one.
    if (atEnd && m_offSet.toInt() % kPageSize == 0)
        reqForNotesList(m_offSet, QString::number(kPageSize));
}

// Each call starts the delay afresh: calls at 0 s and 1.5 s give a single save at 3.5 s.
void QVInvestmentNotesStore::saveInvestmentNotes()
{
    if (m_timer.isActive())
        m_timer.stop();
    m_timer.start();
}

void QVInvestmentNotesStore::saveInvestmentNotesAction()
{
    // A new title is saved wherever the text's insertion point has gone since its last change
    // (the user clicks in the text, then names the note): else the list keeps the old name and
    // leaving the screen loses the new one.
    const QVNotesModel* note = currentNote();
    const bool renamed = note && titleForSave() != note->Title;
    // Without a new title the save goes ahead only while the insertion point is where the last
    // text change left it. With 12 recorded, a cursor still at 12 saves; a cursor moved to 5 does
    // not.
    if (renamed || m_editor.insertionPoint() == m_txtViewStrLength)
        synchronousChangeData();
}

QString QVInvestmentNotesStore::titleForSave() const
{
    const QString title = m_editor.titleFieldText();
    // The prompt shown in an untitled field counts as no title, so it is not stored as the note's
    // name.
    if (title.isEmpty() || title == QVLocalizedString("点击修改标题"))
        return QVLocalizedString("新建笔记");
    return title;
}

// Saves the open note with whatever the editor holds, empty text included. It differs from
// synchronousPreData() in pruning Keys, reloading the table and leaving Status alone.
void QVInvestmentNotesStore::synchronousChangeData()
{
    const int i = indexOfKey(m_attributeKey);
    if (i < 0)
        return;
    QVNotesModel& note = m_notes[i];
    note.Title = titleForSave();
    note.Cont = m_editor.editorText();
    // Tags are checked against the text just read, so Cont has to be set before this line.
    note.Keys = QVNotesModel::keysPrunedForText(note.Keys, note.Cont);
    note.Date = m_editor.dateFieldText();
    // The two lists hold separate copies. Without this, addNewData(), which rebuilds the shown
    // list from m_allNotes, would bring the old text back. A new note that the server has not
    // listed yet has no match here.
    for (QVNotesModel& full : m_allNotes)
        if (full.Guid == note.Guid)
            full = note;
    // The list shows the record as it now stands (a new title at once), whether or not the
    // save's answer brings the list again.
    m_editor.reloadTable();
    // A note without content is updated in memory only.
    if (note.Status == QVNotesModel::kStatusEmpty)
        return;
    sendNote(note);
}

// Saves the open note when it is left or gets a tag, and does nothing while the editor is empty.
// Keys go out as they are, and the table is not reloaded.
void QVInvestmentNotesStore::synchronousPreData()
{
    const QString text = m_editor.editorText();
    if (text.isEmpty())
        return;
    const int i = indexOfKey(m_attributeKey);
    if (i < 0)
        return;
    QVNotesModel& note = m_notes[i];
    // Text is present, so the note counts as one with content from here on.
    if (note.Status == QVNotesModel::kStatusEmpty)
        note.Status = QVNotesModel::kStatusContent;
    note.Date = m_editor.dateFieldText();
    note.Title = titleForSave();
    note.Cont = text;
    for (QVNotesModel& full : m_allNotes)
        if (full.Guid == note.Guid)
            full = note;
    sendNote(note);
}

void QVInvestmentNotesStore::creatNotesAction()
{
    for (const QVNotesModel& n : m_notes)
        if (n.Status == QVNotesModel::kStatusEmpty) {
            // A new note without content already exists, so it becomes the current one. With an
            // empty editor it is reused, and no second empty note is made.
            m_attributeKey = n.Guid;
            if (m_editor.editorText().isEmpty())
                return; // the empty new note stays as it is
            break;
        }
    // A successful save normally asks for the list again. Here that answer would clear m_notes,
    // and the note added below exists only there, so the flag makes setNotesListCallback() skip
    // the reload.
    m_synData = true;
    synchronousChangeData();
    addNewData();
}

void QVInvestmentNotesStore::addNewData()
{
    m_editor.clearSearchField();
    m_notes = m_allNotes;
    // Sorting comes before the new note is put in front, so the note stands at row 0 whatever its
    // day.
    QVNotesModel::dataSort(m_notes);
    m_txtViewStrLength = 0;
    QVNotesModel note;
    note.Date = today();
    note.Guid = QVNotesModel::get_ONLYID();
    note.Status = QVNotesModel::kStatusEmpty;
    note.Title = QVLocalizedString("新建笔记");
    // The key changes before the editor is emptied: a text change reported meanwhile finds no
    // current note, because the new one is not in m_notes yet, and so cannot mark the previous
    // note as empty. The selection of row 0 below then finds its note already open and leaves the
    // editor alone.
    m_attributeKey = note.Guid;
    m_editor.showNewNote(note.Date);
    m_notes.prepend(note);
    m_editor.initWithUI();
    m_editor.reloadTable();
    m_editor.selectTableRow(0);
}

void QVInvestmentNotesStore::removeNotesAction()
{
    const int i = indexOfKey(m_attributeKey);
    if (i < 0 || m_attributeKey.isEmpty())
        return;
    const bool stored = m_notes[i].Status != QVNotesModel::kStatusEmpty;
    if (!m_editor.warningPopWindow(QVLocalizedString("删除笔记"), QVLocalizedString("是否删除此条笔记？")))
        return;
    if (stored) {
        reqForRemoveNeotesList(m_attributeKey); // the lists change when the answer comes
        return;
    }
    // An unsaved empty note goes from the shown list only; nothing is sent.
    m_notes.removeAt(i);
    m_editor.reloadTable();
    m_editor.initWithUI();
    if (m_notes.isEmpty()) {
        m_selectRow = -1;
        m_attributeKey.clear();
        m_editor.selectTableRow(-1);
        return;
    }
    // The same row number now shows the following note, unless the last one was removed. With
    // three notes and row 2 removed, two are left and 2 >= 2, so row 1 is selected. No selection
    // (-1) becomes row 0.
    m_editor.selectTableRow(m_selectRow >= m_notes.size() ? m_selectRow - 1 : qMax(0, m_selectRow));
}

// Filters the full list by title. m_notes is cleared first, so no match leaves an empty table. An
// emptied filter starts again from the first page, and the rows come back with that answer.
void QVInvestmentNotesStore::searchTextDidChange(const QString& text)
{
    m_notes.clear();
    if (!text.isEmpty())
        if (const auto found = SearchDataHandle::searchUseNotesWithStock(
                text, m_allNotes, kPageSize, [](const QVNotesModel& n, const QString&) { return n.Title; }))
            m_notes = *found;
    if (text.isEmpty()) {
        m_offSet = QStringLiteral("0");
        reqForNotesList(m_offSet, QString::number(kPageSize));
    }
    QVNotesModel::dataSort(m_notes);
    m_editor.reloadTable();
    if (!m_notes.isEmpty()) {
        m_synData = true;
        // Opening the note directly sets m_attributeKey, so the selection reported by the next
        // call finds it open and does not fill the editor twice.
        selectRowIndex(0);
        m_editor.selectTableRow(0);
    }
    m_editor.initWithUI();
}

void QVInvestmentNotesStore::tableSelectionChanged(int row)
{
    m_selectRow = row;
    selectRowFillDate(row);
}

void QVInvestmentNotesStore::selectRowFillDate(int row)
{
    if (row < 0 || row >= m_notes.size())
        return;
    // While the title filter is in use, changing rows opens the new note without saving the one
    // being left.
    if (!m_editor.searchFieldText().isEmpty()) {
        selectRowIndex(row);
        return;
    }
    if (!m_quietSelect && !m_editor.editorText().isEmpty())
        if (QVNotesModel* leaving = currentNote()) {
            leaving->Status = QVNotesModel::kStatusContent;
            // The save below does the pending one's work. Left running, the timer would fire after
            // m_attributeKey has moved on to another note.
            m_timer.stop();
            synchronousPreData();
        }
    selectRowIndex(row);
}

void QVInvestmentNotesStore::selectRowIndex(int row)
{
    if (row < 0 || row >= m_notes.size())
        return;
    // A copy, so that changes to m_notes while the editor is being filled cannot affect the record
    // being shown.
    const QVNotesModel note = m_notes[row];
    // Filling the editor again from the record would overwrite text typed since the last save.
    if (note.Guid == m_attributeKey)
        return;
    m_editor.updateContentForModel(note);
    m_attributeKey = note.Guid;
}

void QVInvestmentNotesStore::tableDidMouseClick(int row)
{
    if (row <= 0 || row >= m_notes.size())
        return;
    // The removal below shifts the rows, so the clicked note is remembered by its Guid. With the
    // empty note at row 0 and a click on row 3, the clicked note ends up at row 2.
    const QString clicked = m_notes[row].Guid;
    for (int i = 0; i < m_notes.size(); ++i)
        if (m_notes[i].Status == QVNotesModel::kStatusEmpty && m_notes[i].Cont.isEmpty()) {
            if (m_notes[i].Guid == clicked)
                return;
            m_notes.removeAt(i);
            m_editor.initWithUI();
            m_editor.reloadTable();
            // The clicked note stays open at its new row: a selection, not a leaving.
            m_quietSelect = true;
            m_editor.selectTableRow(indexOfKey(clicked));
            m_quietSelect = false;
            return;
        }
}

// Status decides whether synchronousChangeData() sends anything, so a note whose text is cleared
// stops being sent until there is text again.
void QVInvestmentNotesStore::textDidChange(const QString& text)
{
    if (QVNotesModel* note = currentNote())
        note->Status = text.isEmpty() ? QVNotesModel::kStatusEmpty : QVNotesModel::kStatusContent;
}

void QVInvestmentNotesStore::addTagToCurrentNote(const QString& tag)
{
    // The tag is added before the save, so that Keys and the text holding the tag go out in the
    // same request.
    if (QVNotesModel* note = currentNote())
        note->Keys = QVNotesModel::keysAddingTag(note->Keys, tag);
    synchronousPreData();
}

void QVInvestmentNotesStore::dayPicked()
{
    synchronousChangeData();
}

// ---- Answers ----

void QVInvestmentNotesStore::notesListCallback(const PBResponse& response)
{
    if (!ours(response))
        return;
    if (response.responsecode() != 0) {
        qWarning("投资笔记拉取失败--%u,%s", unsigned(response.responsecode()), response.responsemsg().c_str());
        return;
    }
    const auto list = qv::QVAnyPacking::unpackAs<MemberCustomizedAttributeListResponse>(response.payload());
    if (!list) {
        qWarning("投资笔记拉取失败--%u,%s", 0u, "unreadable list");
        return;
    }
    // Taken before the lists are cleared, to tell a plain reload from one that brought more or
    // fewer notes.
    const qsizetype remembered = m_allNotes.size();
    if (m_offSet == QStringLiteral("0")) {
        m_allNotes.clear();
        m_notes.clear();
    }
    const bool filtering = !m_editor.searchFieldText().isEmpty();
    for (const std::string& entry : list->data()) {
        const std::optional<QVNotesModel> note = QVNotesModel::fromStoredText(QString::fromStdString(entry));
        if (!note)
            continue;
        m_allNotes.append(*note);
        // With a title filter in use the page goes to the full list only, so that unmatched notes
        // do not show up among the matches.
        if (!filtering)
            m_notes.append(*note);
    }
    if (!m_allNotes.isEmpty())
        m_editor.setPlaceholderHidden(true);
    // Counts the entries sent, unreadable ones included. If 2 of 100 are skipped the offset is
    // still 100: the next page starts at the right place, and the scroll test still sees a full
    // page.
    m_offSet = QString::number(m_offSet.toLongLong() + list->data_size());
    QVNotesModel::dataSort(m_notes);
    m_editor.reloadTable();
    m_editor.initWithUI();
    // A reload with an unchanged count keeps the open row without selecting it. A selection would
    // pass through selectRowFillDate(), which saves the open note, and the answer to that save can
    // ask for the list again. The first answer, or a changed count such as 40 to 41, selects row 0
    // instead.
    if (m_isFirReq && m_allNotes.size() == remembered && m_selectRow >= 0 && m_selectRow < m_notes.size()) {
        QVNotesModel& shown = m_notes[m_selectRow];
        if (shown.Guid == m_attributeKey && shown.Cont != m_editor.editorText()) {
            // The open note has changed since it was sent (typed while the list was on its way,
            // or refused by the server): the editor keeps the member's text, and so does the record,
            // for the next save.
            shown.Cont = m_editor.editorText();
            shown.Title = titleForSave();
            shown.Date = m_editor.dateFieldText();
            for (QVNotesModel& full : m_allNotes)
                if (full.Guid == shown.Guid)
                    full = shown;
        } else {
            m_editor.updateContentForModel(shown);
            m_attributeKey = shown.Guid;
        }
    } else {
        m_isFirReq = true;
        m_editor.selectTableRow(0);
    }
}

void QVInvestmentNotesStore::setNotesListCallback(const PBResponse& response)
{
    if (!ours(response))
        return;
    if (response.responsecode() != 0) {
        qWarning("投资笔记修改失败--%u,%s", unsigned(response.responsecode()), response.responsemsg().c_str());
        // The edit stays on screen; the member is told that it did not reach the server.
        m_editor.popWindow(QString::fromStdString(response.responsemsg()), QVLocalizedString("修改笔记"));
        return;
    }
    const auto verdict = qv::QVAnyPacking::unpackAs<CommonBoolResponse>(response.payload());
    if (verdict && verdict->success()) {
        // The flag covers one successful answer and is then spent.
        if (m_synData) {
            m_synData = false;
            return;
        }
        m_offSet = QStringLiteral("0");
        reqForNotesList(m_offSet, QString::number(kPageSize));
        return;
    }
    m_editor.popWindow(QString::fromStdString(response.responsemsg()), QVLocalizedString("修改笔记"));
}

void QVInvestmentNotesStore::removeNotesListCallback(const PBResponse& response)
{
    if (!ours(response))
        return;
    const auto verdict = qv::QVAnyPacking::unpackAs<CommonBoolResponse>(response.payload());
    if (response.responsecode() != 0 || !verdict || !verdict->success()) {
        // The note stays; the member is told it was not deleted.
        m_editor.popWindow(QString::fromStdString(response.responsemsg()), QVLocalizedString("删除笔记"));
        return;
    }
    m_offSet = QStringLiteral("0");
    const int c = int(m_notes.size());
    // Worked out from the count before the removal. With five notes, deleting row 2 keeps row 2,
    // where the next note moves up; deleting row 4 gives row 3. With a single note the target is
    // 0, which no longer exists below, so -1 is selected.
    const int target = m_selectRow <= 0 ? 0 : (m_selectRow >= c - 1 ? c - 2 : m_selectRow);
    const int i = indexOfKey(m_attributeKey);
    // From here m_attributeKey names no shown note, so the selection that follows has nothing to
    // save and cannot store the deleted note again.
    if (i >= 0)
        m_notes.removeAt(i);
    m_editor.reloadTable();
    m_editor.initWithUI();
    if (m_editor.tableSelectedRow() == m_selectRow || m_editor.tableSelectedRow() < 0)
        selectRowFillDate(target);
    m_editor.selectTableRow(target < m_notes.size() ? target : -1);
    // m_allNotes still holds the deleted note until this answer replaces it.
    reqForNotesList(m_offSet, QString::number(kPageSize));
}
