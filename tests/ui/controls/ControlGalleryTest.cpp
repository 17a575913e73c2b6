// Renders every control of the kit's first part in its normal, hover, selected and disabled
// states in both skins, saves one picture sheet per skin (gallery-controls-white.png,
// gallery-controls-dark.png) for a person to look at, and probes the pictures.
#include "tests/ui/controls/ControlTestSupport.h"

#include "ui/common/WidgetTools.h"
#include "ui/controls/CustomButton.h"
#include "ui/controls/HoverButton.h"
#include "ui/controls/QVBaseView.h"
#include "ui/controls/QVButton.h"
#include "ui/controls/QVChartZoomVC.h"
#include "ui/controls/QVCustomButton.h"
#include "ui/controls/QVHoverLineButton.h"
#include "ui/controls/QVLabel.h"
#include "ui/controls/QVMobileImgView.h"
#include "ui/controls/QVPieChartView.h"
#include "ui/controls/QVSkinImage.h"
#include "ui/controls/QVVerticalTxtCell.h"
#include "ui/controls/QVViewGeometry.h"
#include "ui/controls/SortView.h"
#include "ui/controls/TagView.h"

#include <QPainter>

#include <functional>
#include <memory>

using namespace controltest;

namespace {

// The values serve as indexes into kStateNames and as the sheet's column numbers. A new state
// needs a name at the same position, and the loops and sheet width that count four must grow with
// it.
enum State { Normal, Hover, Selected, Disabled };
const char* const kStateNames[] = {"normal", "hover", "selected", "disabled"};

using Factory = std::function<std::unique_ptr<QWidget>(State)>;

// The size sets the widget's geometry, its picture and the row height. A width above the 100-point
// column would run into the next state's picture.
struct Entry {
    const char* name;
    QSize size;
    // The factory is run once per state, so a picture can't inherit hover or selection from the
    // one before.
    Factory make;
};

qv::ThemeColor named(const char* name)
{
    return qv::ThemeColor::named(QString::fromLatin1(name));
}

std::unique_ptr<QVButton> themedButton(const QString& title, const QPixmap& image, State state, bool vertical = false)
{
    // The last argument turns hover support on. Without it the hover picture would look like the
    // normal one.
    auto b = std::make_unique<QVButton>(title, image, true);
    b->setIsVertical(vertical);
    b->setTitleColor(named("kTheme_t_main"));
    b->setHoverTitleColor(named("kTheme_t_focus"));
    b->setDefaultBgColor(named("kTheme_btnc_nor"));
    b->setHoverBgColor(named("kTheme_btnc_over"));
    b->setBackgroundColor(named("kTheme_btnc_nor"));
    // The selected look is composed here: besides the state value, the background and title
    // colours are replaced. The default background stays as it was set above.
    if (state == Selected) {
        b->setState(1);
        b->setBackgroundColor(named("kTheme_btnc_tabSelBg"));
        b->setTitleColor(named("kTheme_t_focus"));
    }
    // Disabling comes after the colours, so the dimmed look is produced from a fully coloured
    // button.
    if (state == Disabled)
        b->setEnable(false);
    return b;
}

// The list holds recipes and no widgets. Colours and images are looked up when a factory runs,
// which is after the test has chosen its skin. A factory that ignores its State differs at most in
// the hover picture.
QList<Entry> entries()
{
    return {
        {"QVBaseView", {90, 30}, [](State) {
             auto v = std::make_unique<QVBaseView>();
             v->setBackgroundColor(named("kTheme_trade_bg"));
             return v;
         }},
        {"QVButton", {90, 30}, [](State s) {
             return themedButton(QStringLiteral("买入"), qv::skinImage(QStringLiteral("QVCommon_plus")), s);
         }},
        {"QVButton vertical", {90, 44}, [](State s) {
             return themedButton(QStringLiteral("自选"), qv::skinImage(QStringLiteral("QVCommon_plus")), s, true);
         }},
        {"HoverButton", {90, 30}, [](State s) {
             auto b = std::make_unique<HoverButton>();
             b->setNeedHover(true);
             // Two different images are used so that the swap on hover can be seen in the sheet.
             b->setImage(qv::skinImage(QStringLiteral("QVCommon_minus")));
             b->setAlternateImage(qv::skinImage(QStringLiteral("QVCommon_plus")));
             b->setEnabled(s != Disabled);
             return b;
         }},
        {"QVCustomButton", {90, 30}, [](State s) {
             auto* raw = QVCustomButton::buttonWithStyle(1);
             // Ownership is taken at once, while the typed pointer stays for the calls that
             // QWidget doesn't have.
             std::unique_ptr<QWidget> b(raw);
             raw->setText(QStringLiteral("设置"));
             // This helper takes a finished colour and not a theme name, so the value is that of
             // the skin active when the button is made.
             qv::WidgetTools::setButton(raw, qv::skinColor(QStringLiteral("kTheme_t_main")));
             raw->setHiddenDot(false);
             raw->setEnabled(s != Disabled);
             return b;
         }},
        {"QVHoverLineButton", {90, 30}, [](State s) {
             auto b = std::make_unique<QVHoverLineButton>();
             b->setText(QStringLiteral("恒生指数"));
             qv::WidgetTools::setButton(b.get(), qv::skinColor(QStringLiteral("kTheme_t_main")));
             b->setEnabled(s != Disabled);
             return b;
         }},
        {"CustomButton", {90, 30}, [](State s) {
             auto b = std::make_unique<CustomButton>();
             b->setText(QStringLiteral("刷新"));
             b->setImage(qv::skinImage(QStringLiteral("QVCommon_plus")));
             b->setEnabled(s != Disabled);
             return b;
         }},
        {"QVChartZoomVC", {24, 48}, [](State s) {
             auto z = std::make_unique<QVChartZoomVC>();
             z->setEnabled(s != Disabled);
             return z;
         }},
        {"QVPieChartView", {60, 60}, [](State) {
             auto p = std::make_unique<QVPieChartView>();
             p->setRadius(26);
             // The shares add up to 1. The first slice covers half the pie and is the one probed
             // later.
             p->setPieChartModels({QVPieChartModel(0.5, named("kTheme_main_rise")),
                                   QVPieChartModel(0.3, named("kTheme_main_fall")),
                                   QVPieChartModel(0.2, named("kTheme_main_stop"))});
             return p;
         }},
        {"SortView", {30, 18}, [](State) {
             auto v = std::make_unique<SortView>();
             v->setStringValue(QStringLiteral("3"));
             v->setBgColor(named("kTheme_main_rise"));
             v->setTxtColor(named("kTheme_t_white"));
             return v;
         }},
        {"TagView", {30, 18}, [](State) { return std::make_unique<TagView>(); }},
        {"QVMobileImgView", {30, 30}, [](State) {
             auto v = std::make_unique<QVMobileImgView>();
             v->setImage(qv::skinImage(QStringLiteral("QVCommon_plus")));
             return v;
         }},
        {"QVLabel", {90, 24}, [](State s) {
             auto l = std::make_unique<QVLabel>(QStringLiteral("腾讯控股 00700.HK 一段被截断的标题"));
             l->setLineBreakMode(Qt::ElideRight);
             l->setTextColor(named(s == Selected ? "kTheme_t_focus" : "kTheme_t_main"));
             l->setEnabled(s != Disabled);
             return l;
         }},
        {"dashed line", {90, 10}, [](State) {
             auto v = std::make_unique<QVBaseView>();
             v->setDrawBlock([](QPainter& p) {
                 qv::drawLine(p, QPointF(0, 5.5), QPointF(90, 5.5), qv::skinColor(QStringLiteral("kTheme_l_grid")), 1, true);
             });
             return v;
         }},
        {"QVVerticalTxtCell", {90, 24}, [](State) {
             auto v = std::make_unique<QVBaseView>();
             // A plain pointer is enough here, because the block is handed to the very view it
             // points to.
             v->setDrawBlock([w = v.get()](QPainter& p) {
                 // The cell isn't a widget, so it is drawn through a plain view's draw block and
                 // built anew on each paint.
                 QVVerticalTxtCell cell;
                 cell.setStringValue(QStringLiteral("开 12.30"));
                 cell.setTextColor(named("kTheme_t_main"));
                 cell.setBackgroundColor(named("kTheme_kline_infoform_bg"));
                 cell.setAlignment(Qt::AlignRight);
                 cell.drawInteriorWithFrame(p, QRectF(w->rect()));
             });
             return v;
         }},
    };
}

QImage renderState(const Entry& entry, State state, QWidget& host)
{
    // The widget is destroyed on return, which also takes it out of the host's children. The next
    // one starts on an empty host and nothing is deleted twice.
    std::unique_ptr<QWidget> w = entry.make(state);
    w->setParent(&host);
    w->setGeometry(QRect(QPoint(0, 0), entry.size));
    // Giving a widget a parent hides it, so it has to be shown after the move, and before the
    // hover.
    w->show();
    if (state == Hover)
        hover(w.get());
    QImage image(entry.size, QImage::Format_ARGB32);
    // A new image has undefined contents. Filling it with the view background also gives controls
    // with transparent parts, such as the dashed line, something to show through.
    image.fill(qv::skinColor(QStringLiteral("kTheme_bgView")));
    {
        // The inner scope ends the painter before the image is returned.
        QPainter p(&image);
        p.drawImage(0, 0, qvtest::renderWidget(*w));
    }
    return image;
}

class ControlGallery : public ::testing::TestWithParam<int> {
protected:
    // Set before the test body calls the factories, which look up their colours in the active
    // skin.
    void SetUp() override { useSkin(GetParam()); }
};

TEST_P(ControlGallery, EveryControlInEveryStateLooksRight)
{
    const QString skinName = GetParam() == QVSkinThemeManager::kDarkSkinID ? QStringLiteral("dark") : QStringLiteral("white");
    QWidget host;
    host.resize(200, 200);
    host.show();
    const QList<Entry> list = entries();
    QHash<QString, QImage> shots;
    const int cellW = 100, labelW = 130, rowGap = 8;
    // The first 24 points hold the column titles. Each entry then adds its height and a gap of 8,
    // so a 30-point control takes 38, and the drawing loop has to advance by the same amount.
    int sheetH = 24;
    for (const Entry& e : list)
        sheetH += e.size.height() + rowGap;
    // One label column and four state columns: 130 + 4 * 100 = 530 points wide.
    QImage sheet(labelW + 4 * cellW, sheetH, QImage::Format_ARGB32);
    sheet.fill(qv::skinColor(QStringLiteral("kTheme_bgView")));
    QPainter painter(&sheet);
    painter.setPen(qv::skinColor(QStringLiteral("kTheme_t_secondary")));
    for (int s = 0; s < 4; ++s)
        painter.drawText(QPoint(labelW + s * cellW, 16), QString::fromLatin1(kStateNames[s]));
    int y = 24;
    for (const Entry& e : list) {
        painter.drawText(QRect(4, y, labelW - 8, e.size.height()), Qt::AlignVCenter, QString::fromLatin1(e.name));
        for (int s = 0; s < 4; ++s) {
            const QImage shot = renderState(e, State(s), host);
            // The key is the name and state, such as "QVButton/hover". Entry names must differ
            // from one another, since a repeated key replaces the earlier picture.
            shots.insert(QString::fromLatin1(e.name) + u'/' + QString::fromLatin1(kStateNames[s]), shot);
            painter.drawImage(labelW + s * cellW, y, shot);
        }
        y += e.size.height() + rowGap;
    }
    // The painter must let go of the sheet before it is written to disk.
    painter.end();
    EXPECT_TRUE(sheet.save(qvtest::shotPath(QStringLiteral("gallery-controls-%1.png").arg(skinName))));

    // A key that isn't in the hash yields a null image, so the names used in the probes must match
    // those in entries() letter for letter.
    auto shot = [&](const char* name, State s) { return shots.value(QString::fromLatin1(name) + u'/' + QString::fromLatin1(kStateNames[s])); };
    EXPECT_TRUE(qvtest::colorAt(shot("QVBaseView", Normal), {45, 15}, skin("kTheme_trade_bg")));
    // The corner is clear of the centred icon and title, so the probes here read the background
    // alone.
    EXPECT_TRUE(qvtest::colorAt(shot("QVButton", Normal), {2, 2}, skin("kTheme_btnc_nor")));
    EXPECT_TRUE(qvtest::colorAt(shot("QVButton", Hover), {2, 2}, skin("kTheme_btnc_over")));
    EXPECT_TRUE(qvtest::colorAt(shot("QVButton", Selected), {2, 2}, skin("kTheme_btnc_tabSelBg")));
    EXPECT_TRUE(qvtest::hasColor(shot("QVButton", Normal), QRect(0, 0, 90, 30), skin("kTheme_t_main"), 40))
        << "the title is drawn in the main text colour";
    EXPECT_FALSE(qvtest::hasColor(shot("QVButton", Disabled), QRect(0, 0, 90, 30), skin("kTheme_t_main"), 10))
        << "a disabled title is dimmed";
    // The red dot: 8 points at the top, 14 points in from the right edge.
    EXPECT_TRUE(qvtest::colorAt(shot("QVCustomButton", Normal), {90 - 14 - 4, 4}, QColor(0xE6, 0x16, 0x2D), 40));
    // Row 28 in a height of 30 leaves one row free below the line. The normal picture is checked
    // next, to prove that the line comes from the hover.
    EXPECT_TRUE(qvtest::hasColor(shot("QVHoverLineButton", Hover), QRect(0, 28, 90, 1), Qt::red, 40));
    EXPECT_FALSE(qvtest::hasColor(shot("QVHoverLineButton", Normal), QRect(0, 28, 90, 1), Qt::red, 40));
    // The region starts at x = 30 to judge the title and not the icon at the left.
    EXPECT_TRUE(qvtest::hasColor(shot("CustomButton", Normal), QRect(30, 0, 60, 30), skin("kTheme_t_main"), 40));
    EXPECT_TRUE(qvtest::hasColor(shot("CustomButton", Disabled), QRect(30, 0, 60, 30), skin("kTheme_t_secondary"), 40));
    // Finding the secondary colour isn't enough: the main colour must also be gone from the title.
    EXPECT_FALSE(qvtest::hasColor(shot("CustomButton", Disabled), QRect(30, 0, 60, 30), skin("kTheme_t_main"), 10));
    EXPECT_TRUE(qvtest::colorAt(shot("QVChartZoomVC", Normal), {1, 1}, skin("kTheme_kmain_bg")));
    // The point is 18 above the middle of the 60 x 60 picture, inside the radius of 26, where the
    // half-pie slice is expected.
    EXPECT_TRUE(qvtest::colorAt(shot("QVPieChartView", Normal), {30, 12}, skin("kTheme_main_rise"), 12));
    EXPECT_TRUE(qvtest::colorAt(shot("SortView", Normal), {3, 9}, skin("kTheme_main_rise"), 12));
    // The dashed line: dark and background pixels alternate along it.
    const QImage dash = shot("dashed line", Normal);
    // Despite its name, `on` counts background pixels, that is the gaps. Along the 90 pixels a
    // solid line would give about 0 and a missing one 90, and both fall outside the accepted 31 to
    // 59.
    const int on = qvtest::countColor(dash, QRect(0, 5, 90, 1), skin("kTheme_bgView"), 6);
    EXPECT_GT(on, 30) << "the gaps show the background";
    EXPECT_LT(on, 60) << "the dashes are drawn";
    // The text is aligned right, so the top left corner shows the cell's own background.
    EXPECT_TRUE(qvtest::colorAt(shot("QVVerticalTxtCell", Normal), {2, 2}, skin("kTheme_kline_infoform_bg"), 6));
}

INSTANTIATE_TEST_SUITE_P(BothSkins, ControlGallery,
                         ::testing::Values(QVSkinThemeManager::kWhiteSkinID, QVSkinThemeManager::kDarkSkinID));

} // namespace
