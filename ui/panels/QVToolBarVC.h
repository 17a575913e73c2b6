#pragma once

#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QListWidget;
class QListWidgetItem;
class QVSegmentView;
class QVToolBarVC;

// Receives the module type of a tile the user clicked.
class QVToolBarVCDelegate {
public:
    virtual ~QVToolBarVCDelegate() = default;
    virtual void createDesignationVC(int moduleType) { (void)moduleType; }
};

// One tile of the palette.
struct QVToolBarModel {
    QString name;
    int cureatModuleType = -1;
    QPixmap img;
};

// The module palette of the panel workspace: four categories ("报价", "列表", "交易", "工具"),
// for two of them a list of sources (markets) and a grid of tiles, one per module kind. A single
// click on a tile records its usage event and hands the module type to the delegate. Which tiles
// show follows the user's entitlements and account states, read anew at every reload.
class QVToolBarVC : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileSize = 85;
    static constexpr int kSourceWidth = 53;
    static constexpr int kRowHeight = 36;
    static constexpr int kStripHeight = 30;

    explicit QVToolBarVC(QWidget* parent = nullptr);
    ~QVToolBarVC() override;

    void setDelegate(QVToolBarVCDelegate* d) { m_delegate = d; }
    void setReSetSizeBlock(std::function<void()> block) { m_reSetSizeBlock = std::move(block); }
    void reloadData();

    // ---- The palette's choices ----
    int currentIndex() const { return m_currentIndex; }
    int selectRow() const { return m_selectRow; }
    const QStringList& leftDataArray() const { return m_leftDataArray; }
    // Chooses a category (as the category strip does).
    void tabViewDidSelectIndex(int index);
    // Chooses a source row (as the list does); refused rows change nothing.
    void selectSourceRow(int row);
    // A click on a source row (the account-opening guidance).
    void sourceRowClicked(int row);
    // The module types of the tiles now offered.
    QList<int> currentSources() const;
    // Caption and picture of a type ("sys name" and "QVStock_config" outside the catalogue).
    static QVToolBarModel currentSelectTabModel(int moduleType);
    // The usage event of a type (empty: none is recorded).
    static QString usageEventKey(int moduleType);
    // A click on the tile of a type with the given click count.
    void tileClicked(int moduleType, int clickCount);

    QListWidget* sourceList() const { return m_sourceList; }
    QListWidget* tileGrid() const { return m_tileGrid; }
    QVSegmentView* categoryStrip() const { return m_categories; }
    // Usage events recorded (the analytics hook sees each one as well).
    const QStringList& recordedEvents() const { return m_recorded; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // The pointer over the palette makes its window the key window; leaving hands the keyboard
    // back to the window it belongs to.
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    class CategoryDelegate;
    void setUpUI();
    void applyColours();
    void leftDataArrayAdd(int category);
    void layoutLists();
    void dataCollectWithKey(int moduleType);

    QVToolBarVCDelegate* m_delegate = nullptr;
    std::function<void()> m_reSetSizeBlock;
    int m_currentIndex = 0;
    int m_selectRow = 0;
    QStringList m_leftDataArray;
    QSize m_currentSize;
    QVSegmentView* m_categories = nullptr;
    CategoryDelegate* m_categoryDelegate = nullptr;
    QListWidget* m_sourceList = nullptr;
    QListWidget* m_tileGrid = nullptr;
    QStringList m_recorded;
    bool m_observing = false;
    bool m_filling = false;
};
