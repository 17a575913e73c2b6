#pragma once

// The notes screen's lists and their synchronisation with the server: the full list of loaded
// notes (server order) and the shown list (sorted by day, or the title filter's matches, plus a
// new note at the top), paging by 100, the save rules with their 2-second delayed save, new
// notes, deletion and the title filter. Requests 121 (list), 137 (store) and 122 (delete) go on
// the platform connection; answers are matched by this store's request ids. The notes screen
// owns the store and is its editor (QVInvestmentNotesEditor).

#include "analysis/model/notes/QVNotesModel.h"
#include "core/common/RequestOwnerToken.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class PBResponse;
struct QVNotification;
namespace google::protobuf {
class Message;
}

// What the store reads from and asks of the editor side of the screen.
class QVInvestmentNotesEditor {
public:
    virtual ~QVInvestmentNotesEditor() = default;
    virtual QString editorText() const = 0;
    virtual QString titleFieldText() const = 0;
    virtual QString dateFieldText() const = 0;
    virtual QString searchFieldText() const = 0;
    // The location of the editor's insertion point.
    virtual int insertionPoint() const = 0;
    // The table shows the shown list again; the list or empty states and the count follow it.
    virtual void reloadTable() = 0;
    virtual void initWithUI() = 0;
    // Selects a table row (-1: none); the table then reports the selection (tableSelectionChanged).
    virtual void selectTableRow(int row) = 0;
    virtual int tableSelectedRow() const = 0;
    // Fills the editor from a record (title, day, placeholder, styled text).
    virtual void updateContentForModel(const QVNotesModel& note) = 0;
    virtual void setPlaceholderHidden(bool hidden) = 0;
    // Empties the editor and the title filter for a new note of the given day, and focuses it.
    virtual void showNewNote(const QString& date) = 0;
    virtual void clearSearchField() = 0;
    // A confirmation ("确认" / "取消"); true on "确认".
    virtual bool warningPopWindow(const QString& message, const QString& informative) = 0;
    // A failure report with the server's message.
    virtual void popWindow(const QString& message, const QString& title) = 0;
};

class QVInvestmentNotesStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kListRequest = 121;
    static constexpr int kSetRequest = 137;
    static constexpr int kRemoveRequest = 122;
    static constexpr int kNotesAttributeType = 2;
    static constexpr int kPageSize = 100;
    static constexpr int kSaveDelayMs = 2000;
    // The screen's day format (year, month, day), also what a new note is given.
    static inline const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

    // Sends one platform request (type, message, request id); the socket manager by default.
    using Sender = std::function<void(int type, const google::protobuf::Message& message, const QString& requestId)>;

    explicit QVInvestmentNotesStore(QVInvestmentNotesEditor& editor, QObject* parent = nullptr);
    ~QVInvestmentNotesStore() override;

    void setSender(Sender sender) { m_sender = std::move(sender); }
    // Today as the day format writes it (tests set their own day).
    static QString today();

    const QList<QVNotesModel>& allNotesArray() const { return m_allNotes; }
    const QList<QVNotesModel>& notesArray() const { return m_notes; }
    QString offSet() const { return m_offSet; }
    QString attributeKey() const { return m_attributeKey; }
    int selectRow() const { return m_selectRow; }
    bool synData() const { return m_synData; }
    bool isSaveTimerActive() const { return m_timer.isActive(); }
    // The current note (Guid = attributeKey) in the shown list, or nullptr.
    QVNotesModel* currentNote();
    // txtViewStrLength: the insertion point recorded after the last change of the text.
    void setTxtViewStrLength(int location) { m_txtViewStrLength = location; }
    int txtViewStrLength() const { return m_txtViewStrLength; }

    // Entry points of the screen.
    void viewDidAppear();
    void refreshData(bool platformInited);
    void scrollViewScrollDidEnd(bool atEnd);
    void creatNotesAction();
    void removeNotesAction();
    void saveInvestmentNotes();
    void saveInvestmentNotesAction();
    void synchronousChangeData();
    void synchronousPreData();
    void searchTextDidChange(const QString& text);
    // The table selected a row; the previous note is saved and the row opened.
    void tableSelectionChanged(int row);
    void selectRowFillDate(int row);
    void selectRowIndex(int row);
    // After the table handled a single click on a row: an unsaved empty note elsewhere goes.
    void tableDidMouseClick(int row);
    // The editor's text changed: the current note's Status follows whether it is empty.
    void textDidChange(const QString& text);
    // A stock tag was inserted into the current note's text.
    void addTagToCurrentNote(const QString& tag);
    // A day was picked in the calendar (already shown in the date field).
    void dayPicked();

    // Answers (also the socket notification handlers' path).
    void notesListCallback(const PBResponse& response);
    void setNotesListCallback(const PBResponse& response);
    void removeNotesListCallback(const PBResponse& response);

    void reqForNotesList(const QString& offset, const QString& limit);

private:
    void reqForSetNotesList(const QString& attributeKey, const QString& value);
    void reqForRemoveNeotesList(const QString& attributeKey);
    void send(int type, const google::protobuf::Message& message);
    // The stored form of a record, or a report when it cannot be written (nothing is sent).
    bool sendNote(const QVNotesModel& note);
    void addNewData();
    QString titleForSave() const;
    int indexOfKey(const QString& key) const;
    bool ours(const PBResponse& response) const;

    QVInvestmentNotesEditor& m_editor;
    qv::RequestOwnerToken m_owner;
    Sender m_sender;
    QList<QVNotesModel> m_allNotes;
    QList<QVNotesModel> m_notes;
    QString m_offSet = QStringLiteral("0");
    QString m_attributeKey;
    int m_selectRow = -1;
    bool m_isRefresh = false;
    bool m_isFirReq = false;
    bool m_synData = false;
    bool m_quietSelect = false;
    QTimer m_timer;
    int m_txtViewStrLength = 0;
};
