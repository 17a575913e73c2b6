#pragma once

#include <QList>

#include <algorithm>

// The tick rule of the volatility pickers' check-box lists (expiries and strikes): at most six
// rows ticked, at least the host's minimum, rows that may not change are greyed (their enable
// flag off), and every accepted click is reported. The rule works on the host's own row flags;
// the selection list holds the ticked rows' keys in the order they were ticked (row indexes for
// the expiry list, the strike models for the strike list). Widget-free, shared by both pickers.
struct QVOptPickerRow {
    bool* selected = nullptr;
    bool* enable = nullptr;
    // A row without flags (the strike list's separator) takes no part in clicks or greying.
    bool takesPart() const { return selected && enable; }
};

struct QVOptPickerOutcome {
    bool report = false; // tell the host about the selection
    bool reload = false; // the rows' enable flags changed: redraw the list
};

class QVOptPickerTickRule {
public:
    static constexpr int kMaxSelCount = 6;

    // A click on row r whose check box now reads `checked`. Nothing happens for a row outside the
    // list or one that takes no part; otherwise the row's flag follows the box, the selection
    // and the enable flags follow the rule, and the click is reported (also when the selection
    // did not change).
    template <class Key>
    static QVOptPickerOutcome click(const QList<QVOptPickerRow>& rows, qsizetype r, bool checked, const Key& key,
                                    QList<Key>& selection, qsizetype leastSelCount)
    {
        QVOptPickerOutcome out;
        if (r < 0 || r >= rows.size() || !rows[r].takesPart())
            return out;
        out.report = true;
        *rows[r].selected = checked;
        if (!checked) {
            if (!selection.contains(key))
                return out;
            if (selection.size() == kMaxSelCount) {
                setAllEnabled(rows);
                out.reload = true;
            }
            selection.removeAll(key);
            if (selection.size() != leastSelCount)
                return out;
            // Down to the minimum: the ticked rows may no longer be unticked.
            for (const QVOptPickerRow& row : rows)
                if (row.takesPart() && *row.selected)
                    *row.enable = false;
            out.reload = true;
            return out;
        }
        if (selection.contains(key))
            return out;
        selection.append(key);
        if (selection.size() == kMaxSelCount) {
            // Full: only the six ticked rows stay clickable.
            for (const QVOptPickerRow& row : rows)
                if (row.takesPart())
                    *row.enable = *row.selected;
        } else if (selection.size() <= leastSelCount) {
            return out;
        } else {
            // Above the minimum again: rows the minimum greyed become clickable.
            for (const QVOptPickerRow& row : rows)
                if (row.takesPart() && *row.selected)
                    *row.enable = true;
        }
        out.reload = true;
        return out;
    }

    // The removal of a ticked key whose row flag the caller has already cleared (a strike chip's
    // remove button). Nothing happens for a key outside the selection; otherwise the rows are
    // reloaded and the removal reported.
    template <class Key>
    static QVOptPickerOutcome remove(const QList<QVOptPickerRow>& rows, const Key& key, QList<Key>& selection,
                                     qsizetype leastSelCount)
    {
        QVOptPickerOutcome out;
        if (!selection.contains(key))
            return out;
        if (selection.size() == kMaxSelCount)
            setAllEnabled(rows);
        selection.removeAll(key);
        if (selection.size() == leastSelCount)
            for (const QVOptPickerRow& row : rows)
                if (row.takesPart() && *row.selected)
                    *row.enable = false;
        out.report = out.reload = true;
        return out;
    }

private:
    static void setAllEnabled(const QList<QVOptPickerRow>& rows)
    {
        for (const QVOptPickerRow& row : rows)
            if (row.takesPart())
                *row.enable = true;
    }
};
