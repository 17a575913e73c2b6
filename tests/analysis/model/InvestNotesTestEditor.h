#pragma once

// The editor side of the notes screen as the store tests see it: fields they set, the table's
// selection reported back to the store as the list would, and the alerts recorded.
#include "analysis/model/notes/QVInvestmentNotesStore.h"

#include <QStringList>

namespace investnotestest {

class RecordingEditor : public QVInvestmentNotesEditor {
public:
    QVInvestmentNotesStore* store = nullptr;
    QString text, title, date = QStringLiteral("2026-12-21"), search;
    int cursor = 0;
    int tableRow = -1;
    int reloads = 0;
    QStringList reports;
    bool confirmAnswer = true;
    QString shownGuid;

    QString editorText() const override { return text; }
    QString titleFieldText() const override { return title; }
    QString dateFieldText() const override { return date; }
    QString searchFieldText() const override { return search; }
    int insertionPoint() const override { return cursor; }
    QStringList listedTitles; // the titles the list showed at its last reload
    void reloadTable() override
    {
        ++reloads;
        listedTitles.clear();
        for (const QVNotesModel& n : store->notesArray())
            listedTitles << n.Title;
    }
    void initWithUI() override {}
    void selectTableRow(int row) override
    {
        tableRow = row;
        if (row >= 0)
            store->tableSelectionChanged(row);
    }
    int tableSelectedRow() const override { return tableRow; }
    void updateContentForModel(const QVNotesModel& n) override
    {
        shownGuid = n.Guid;
        text = n.Cont;
        title = n.Title;
        date = n.Date;
    }
    void setPlaceholderHidden(bool) override {}
    void showNewNote(const QString& d) override
    {
        text.clear();
        title.clear();
        date = d;
        cursor = 0;
    }
    void clearSearchField() override { search.clear(); }
    bool warningPopWindow(const QString&, const QString&) override { return confirmAnswer; }
    void popWindow(const QString& message, const QString& t) override { reports << t + u':' + message; }
};

} // namespace investnotestest
