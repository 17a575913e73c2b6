#pragma once

#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVLabel.h"

#include <QPointer>


// The plain text cell of the CCASS ranking tables (also the index-stock list's title cell): one
// label in the main text colour; setTitle shows a text, "--" for an absent one and nothing for an
// empty one. Owners set the label's alignment and font.
class QVCountingRankingBaseTableCellView : public QVBaseView {
    Q_OBJECT
public:
    static constexpr const char* kIdentifier = "QVCountingRankingBaseTableCellView";

    explicit QVCountingRankingBaseTableCellView(QWidget* parent = nullptr);
    ~QVCountingRankingBaseTableCellView() override;

    void setTitle(const QString& title);
    QString title() const { return m_title; }
    QVLabel* titleLabel() const { return m_titleLabel; }

private:
    void setupUI();

    QString m_title;
    QPointer<QVLabel> m_titleLabel;
};
