// The navigation stack: where Escape goes back to and which place is remembered at logout.
#include "app/mainwindow/QVStackArea.h"

#include <gtest/gtest.h>

namespace {

// Takes the model before the first menu, unlike paramViewWithModuleType, because most cases here
// vary the model. Arguments left out become invalid variants, which add no key to the path.
QVariantMap path(int module, const QVariant& model = {}, const QVariant& first = {})
{
    return QVStackArea::paramViewWithModuleType(module, first, {}, {}, model);
}

// Only the code differs between the items made here, so two of them stand for two securities on
// the same tab.
QVariant stock(const char* code)
{
    return qv::stockVariant(QVStockItem::itemWithCode(QString::fromLatin1(code), QString(), QStringLiteral("10000")));
}

// Reduces a list of paths to module numbers in the same order. A path without a module key would
// read as 0, the same number as the market.
QList<int> modulesOf(const QList<QVariantMap>& list)
{
    QList<int> out;
    for (const QVariantMap& p : list)
        out << p.value(qv::kPathModuleType).toInt();
    return out;
}

} // namespace

// Three menus, the module and the model make five keys. The empty string counts because it is a
// valid variant, whereas an omitted argument is an invalid one and leaves its key out.
TEST(NavigationStack, PathsCarryOnlyTheKeysGiven)
{
    EXPECT_EQ(QVStackArea::paramViewWithModuleType(3).keys(), QStringList{QStringLiteral("moduleType")});
    const QVariantMap full = QVStackArea::paramViewWithModuleType(1, QStringLiteral("0"), QStringLiteral("2"),
                                                                  QStringLiteral(""), stock("00700.HK"));
    EXPECT_EQ(full.size(), 5) << "an empty text is a given menu";
}

// The comparison is not symmetric, so the order of a and b matters: an empty menuCode in the first
// path against HK_MAIN in the second differs, while the same two paths swapped count as the same.
// Outside the market, the module alone decides here.
TEST(NavigationStack, SamenessByModuleAndMarketMenuCode)
{
    const QVariantMap menu1 = path(0, QVariantMap{{QStringLiteral("menuCode"), QStringLiteral("HK_MAIN")}});
    const QVariantMap menuEmpty = path(0, QVariantMap{{QStringLiteral("menuCode"), QString()}});
    struct Case {
        const char* what;
        QVariantMap a, b;
        bool same;
    } cases[] = {
        {"two stock paths with other securities", path(1, stock("00700.HK")), path(1, stock("AAPL")), true},
        {"menus never count", path(3, {}, QStringLiteral("1")), path(3, {}, QStringLiteral("2")), true},
        {"other modules", path(1), path(2), false},
        {"a missing module is the market", QVariantMap{}, path(0), true},
        {"first market path without model", path(0), menu1, true},
        {"first names no menu, second does", menuEmpty, menu1, false},
        {"both name menus, different ones", menu1, path(0, stock("00700.HK")), true},
        {"second names none", menu1, menuEmpty, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QVStackArea::_isPathSame(c.a, c.b), c.same) << c.what;
}

// Moving to another module puts the place being left on the back stack; staying in the module
// replaces the current place and records nothing. For 0, 1, 0, 1 the back stack grows as {0}, {0,
// 1}, {0, 1, 0}, while the shown paths reach four and lose the oldest, leaving {1, 0, 1}.
TEST(NavigationStack, RecordingAndGoingBack)
{
    struct Case {
        const char* what;
        QList<QVariantMap> shown;  // pushPreView in this order
        QList<int> recent;         // the shown paths afterwards, by module
        QList<int> back;           // the back stack, oldest first
    } cases[] = {
        {"market then stock", {path(0), path(1)}, {0, 1}, {0}},
        {"ten securities on the stock tab",
         {path(1, stock("A")), path(1, stock("B")), path(1, stock("C")), path(1, stock("D")), path(1, stock("E")),
          path(1, stock("F")), path(1, stock("G")), path(1, stock("H")), path(1, stock("I")), path(1, stock("J"))},
         {1},
         {}},
        {"four modules: three of each kept, oldest dropped", {path(0), path(1), path(2), path(3), path(4)},
         {2, 3, 4}, {1, 2, 3}},
        {"Escape keeps alternating between the two latest modules", {path(0), path(1), path(0), path(1)}, {1, 0, 1},
         {0, 1, 0}},
    };
    for (const Case& c : cases) {
        // A new stack for each case, so no history carries over from the row before.
        QVStackArea stack;
        for (const QVariantMap& p : c.shown)
            stack.pushPreView(p);
        EXPECT_EQ(modulesOf(stack.preViewArrM()), c.recent) << c.what;
        EXPECT_EQ(modulesOf(stack.stackArray()), c.back) << c.what;
    }
}

// Follows one stack through both effects of a push within the current module. With the stock tab
// current and {1, 0} behind it, a further security leaves the back stack alone because its top is
// the market. Once a stock path is on top, the next security removes it, so going back does not
// land on the tab the user is already on.
TEST(NavigationStack, SameKindOfPlaceReplacesTheCurrentAndPopsTheMatchingTop)
{
    QVStackArea stack;
    stack.pushPreView(path(1, stock("00700.HK")));
    stack.pushPreView(path(0));
    ASSERT_EQ(modulesOf(stack.stackArray()), QList<int>{1});
    stack.pushPreView(path(1, stock("AAPL")));
    EXPECT_EQ(modulesOf(stack.stackArray()), (QList<int>{1, 0}));
    // Another security on the stock tab replaces the current place; the market top stays.
    stack.pushPreView(path(1, stock("09988.HK")));
    const std::optional<QVariantMap> current = stack.getCurrentViewInstance();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->value(qv::kPathModel).value<QVStockItem>().securityCode(), u"09988.HK");
    EXPECT_EQ(modulesOf(stack.stackArray()), (QList<int>{1, 0}));
    // A stock top matching the new place is popped.
    stack._pushForEsc(path(1, stock("AAPL")));
    stack.pushPreView(path(1, stock("00005.HK")));
    EXPECT_EQ(modulesOf(stack.stackArray()), (QList<int>{1, 0}));
}

// Reading an empty stack yields an empty result, not a default path. An empty map is refused by
// push although the sameness check would treat it as the market, and values that are not maps are
// refused by both push and pushPreView.
TEST(NavigationStack, EmptyAndInvalidInputChangeNothing)
{
    QVStackArea stack;
    EXPECT_FALSE(stack.getTop());
    EXPECT_FALSE(stack.pop());
    EXPECT_FALSE(stack.getCurrentViewInstance());
    stack.push(QVariantMap{});
    stack.push(QStringLiteral("not a path"));
    stack.pushPreView(QVariantList{1, 2});
    stack.pushPreView(42);
    EXPECT_TRUE(stack.isNilStack());
    EXPECT_TRUE(stack.isPreViewArrNil());
}

TEST(NavigationStack, StoredPathsAreCopies)
{
    QVStackArea stack;
    QVariantMap p = path(2, {}, QStringLiteral("1"));
    stack.push(p);
    // Changes the caller's map after the push; the stored path must still hold menu 1.
    p.insert(qv::kPathFirstMenu, QStringLiteral("9"));
    EXPECT_EQ(stack.getTop()->value(qv::kPathFirstMenu).toString(), u"1");
    // The same module replaces the top; the back stack stays at three.
    stack.push(path(2, {}, QStringLiteral("5")));
    EXPECT_EQ(stack.stackArray().size(), 1);
    // Starting from {2}, the pushes give {2, 3}, {2, 3, 4}, {3, 4, 5} and {4, 5, 0}: beyond three
    // entries the oldest is dropped, and pop then returns the newest, module 0.
    for (int m : {3, 4, 5, 0})
        stack.push(path(m));
    EXPECT_EQ(modulesOf(stack.stackArray()), (QList<int>{4, 5, 0}));
    EXPECT_EQ(stack.pop()->value(qv::kPathModuleType).toInt(), 0);
}
