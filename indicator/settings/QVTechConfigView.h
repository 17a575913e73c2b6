#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;

class QScrollArea;
class QVTechConfigUnitView;
class QVTechIndexBaseModel;
struct QVNotification;

// The parameter page of one indicator: four column titles over a scrolling column of rows, one
// per parameter or line of the indicator as the row table (QVTechConfigRows) gives them. Every
// change is committed at once into the page's own copy of the indicator's model, which then
// replaces the account's model in the settings store; "KQVNotificationChangeTechPerfer" is posted
// so that every chart showing the indicator recomputes and redraws it, and the host's sync block
// uploads the indicator's parameters. Period fields take digits only: anything else empties the
// field, and the value is limited to the row's bounds (a typed value at or below the minimum is
// stored when editing ends). Owned by the settings window, one page per indicator type.
class QVTechConfigView : public QWidget {
    Q_OBJECT
public:
    // Four-character tag codes of the row controls (the row index is added).
    static constexpr qint64 kTagNameCheck = 1651797582; // "btnN"
    static constexpr qint64 kTagText = 1952807028;      // "text"
    static constexpr qint64 kTagColor = 1668246642;     // "colr"
    static constexpr qint64 kTagLine = 1818848869;      // "line"
    static constexpr qint64 kTagTech = 1952801640;      // "tech"
    static constexpr int kRowHeight = 22;
    static constexpr int kRowPitch = 32;
    static constexpr int kRowWidth = 420;

    // The notification that an indicator's parameters changed (user info "object": its type).
    static inline const QString kChangeTechPerferNotification = QStringLiteral("KQVNotificationChangeTechPerfer");
    static void postChangeTechPerfer(qint64 type);
    // The type a change notification names, -1 when it names none.
    static qint64 changedTechType(const QVNotification& notification);

    // A new page for the type, with a copy of the account's model of it.
    static std::unique_ptr<QVTechConfigView> techConfigView(qint64 type);
    // The name key of a type (29 entries), empty for any other code.
    static QString techIdxKey(qint64 type);

    ~QVTechConfigView() override;

    qint64 techType() const { return m_techType; }
    void setTechType(qint64 type) { m_techType = type; }
    const std::shared_ptr<QVTechIndexBaseModel>& saveModel() const { return m_saveModel; }
    void setSaveModel(std::shared_ptr<QVTechIndexBaseModel> model) { m_saveModel = std::move(model); }
    void setSyncPrefToNetWorkBlock(std::function<void(qint64 type)> block) { m_syncPrefToNetWorkBlock = std::move(block); }
    bool isMainTechIdx() const;

    // Both load the account's model into the page again (the rows stay).
    void resetTechIndexConfig();
    void reloadTechIdxView();
    // Commits the page's model (store, notification, sync block).
    void saveTechIndexInfo();

    const QList<QVTechConfigUnitView*>& arrUnitView() const { return m_arrUnitView; }
    QVTechConfigUnitView* unitViewForIdx(int index) const;
    QLineEdit* lblEditing() const { return m_lblEditing; }
    QLabel* lblParTitle() const { return m_lblParTitle; }

    // Text-field events of the period fields (public for the keyboard and for tests).
    void controlTextDidChange(QLineEdit* field);
    void controlTextDidEndEditing(QLineEdit* field);
    // Row control actions.
    void btnCheckTechNameAction(QWidget* control);
    void checkLineAction(QWidget* control);
    void configColorAction(QWidget* control);

    // Whether a text is a non-empty run of the digits 0 to 9.
    static bool inputShouldNumber(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    explicit QVTechConfigView(qint64 type);
    void setupUI();
    void refreshUIValue();
    void reloadLocalTechIdxData();
    void txtFieldDidEndEditing(QLineEdit* field);
    QLabel* labelWithTitle(const QString& title, const QRect& frame, QWidget* superView);
    QVariant rowValue(const QString& key, int row) const;
    void setRowValue(const QVariant& value, const QString& key, int row);

    qint64 m_techType = -1;
    std::shared_ptr<QVTechIndexBaseModel> m_saveModel;
    std::function<void(qint64)> m_syncPrefToNetWorkBlock;
    QList<QVTechConfigUnitView*> m_arrUnitView;
    QPointer<QLineEdit> m_lblEditing;
    QSize m_currentSize;
    QScrollArea* m_scrollView = nullptr;
    QWidget* m_contentView = nullptr;
    QLabel* m_lblParTitle = nullptr;
    QLabel* m_lblParValue = nullptr;
    QLabel* m_lblParLine = nullptr;
    QLabel* m_lblParColor = nullptr;
};
