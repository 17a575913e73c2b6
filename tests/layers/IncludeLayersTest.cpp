// Every #include of the product points down the folders' order: the table of what each folder
// stands on is tests/layers/allowed_edges.txt.
#include "tests/support/BuildPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

// Reads the folder table, works out what each folder may include, then scans the product's sources
// and checks their quoted includes against that. readLayerTable() verifies the order while it
// parses, because reachableFolders() builds a folder's set from the finished sets of the lines
// above it. scanProduct() turns both ends of an include into table folders with folderOf() and
// records the pairs outside the set. Two tests run on the real table, one of them over the real
// tree, and two on small tables in a temporary directory that pin the rule and the table errors.
struct LayerTable {
    QStringList order;                  // as written, bottom first
    QHash<QString, QStringList> below;  // the folders each line names
    QStringList errors;                 // what is wrong with the table itself
};

// Problems are collected in errors instead of ending the parse, so one run reports several; a
// caller checks errors before relying on the rest. The line "high: high/model low" gives the
// folder "high" standing on "high/model" and "low".
LayerTable readLayerTable(const QString& path)
{
    LayerTable table;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        table.errors << QStringLiteral("cannot read %1").arg(path);
        return table;
    }
    QTextStream in(&file);
    int lineNo = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        ++lineNo;
        // Skipped lines have already been counted, so the numbers in the errors match the file.
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype colon = line.indexOf(u':');
        // -1 means there is no colon and 0 means an empty folder name; both are refused.
        if (colon <= 0) {
            table.errors << QStringLiteral("line %1: no \"folder:\"").arg(lineNo);
            continue;
        }
        const QString folder = line.left(colon).trimmed();
        // The first line for a folder stands. The repeated one is dropped whole, so the folders it
        // names are not checked.
        if (table.below.contains(folder)) {
            table.errors << QStringLiteral("line %1: %2 named twice").arg(lineNo).arg(folder);
            continue;
        }
        // Skipping empty parts lets "core:" give an empty list, not one empty name that would be
        // reported as an unknown folder.
        const QStringList under = line.mid(colon + 1).split(u' ', Qt::SkipEmptyParts);
        // Bottom first: a folder stands only on folders written before it, so the table has no circle.
        for (const QString& b : under)
            if (!table.below.contains(b))
                table.errors << QStringLiteral("line %1: %2 stands on %3, which is not a line above it").arg(lineNo).arg(folder, b);
        table.order << folder;
        // Inserted after its names are checked, so a folder that names itself is reported too.
        table.below.insert(folder, under);
    }
    return table;
}

// A screen's own model/ folder (a line "chart/model") is open to its screen and app/ only.
bool isScreenModel(const QString& folder)
{
    // The slash is part of the test: "chart/model" counts, a top-level folder "model" does not.
    return folder.endsWith(QStringLiteral("/model"));
}

// What each folder may include: its own folder, what it stands on, and what those may include
// except their screens' own model/ folders.
QHash<QString, QSet<QString>> reachableFolders(const LayerTable& table)
{
    QHash<QString, QSet<QString>> reach;
    for (const QString& folder : table.order) {
        QSet<QString> r{folder};
        for (const QString& b : table.below.value(folder)) {
            r.insert(b);
            // The set of b is already complete because b is written above this folder. For "app:
            // high high/model", the pass over high leaves out high/model, but app still gets it by
            // naming it directly. low/model stays closed to app, since high did not pass it on.
            for (const QString& deeper : reach.value(b))
                if (!isScreenModel(deeper) || deeper == b)
                    r.insert(deeper);
        }
        reach.insert(folder, r);
    }
    return reach;
}

// The folder a path from the project root belongs to, by the table's kinds of folder.
QString folderOf(const QString& path, const LayerTable& table)
{
    const QStringList parts = path.split(u'/');
    // Two folders and a file name are needed before a two-part folder can match. "chart/model/X.h"
    // belongs to "chart/model" if the table has that line, else to "chart"; "chart/X.h" belongs to
    // "chart".
    if (parts.size() > 2) {
        const QString two = parts.at(0) + u'/' + parts.at(1);
        if (table.below.contains(two))
            return two;
        // Falling back to "models" would hide a new subfolder. Returning both parts makes a source
        // file there count as unplaced, and an include of it a violation.
        if (parts.at(0) == QLatin1String("models"))
            return two;  // a folder of models/ the table does not name
    }
    return parts.at(0);
}

struct IncludeFinding {
    QStringList violations;
    QStringList unplaced;  // product files in a folder the table does not name
    int includes = 0;
};

IncludeFinding scanProduct(const QString& root, const LayerTable& table)
{
    IncludeFinding finding;
    // A set, so "low" and "low/model" lead to one recursive walk of "low" and no file is read
    // twice.
    QSet<QString> tops;
    for (const QString& folder : table.order)
        tops.insert(folder.section(u'/', 0, 0));
    // The test, bench and fuzz programs stand on the product; the product never on them.
    const QSet<QString> outside{QStringLiteral("tests"), QStringLiteral("bench"), QStringLiteral("fuzz")};
    const auto reach = reachableFolders(table);
    // Matches quoted includes with nothing but blanks before the "#", so <QString> and a line
    // commented out with "//" do not count.
    static const QRegularExpression includeLine(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"));
    for (const QString& top : tops) {
        QDirIterator it(root + u'/' + top, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString abs = it.next();
            // Cuts the root and one slash, so root must come without a trailing slash.
            const QString rel = abs.mid(root.size() + 1);
            const QString from = folderOf(rel, table);
            if (!table.below.contains(from)) {
                finding.unplaced << rel;
                continue;
            }
            QFile file(abs);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                continue;
            int lineNo = 0;
            while (!file.atEnd()) {
                const QString line = QString::fromUtf8(file.readLine());
                ++lineNo;
                const QRegularExpressionMatch m = includeLine.match(line);
                if (!m.hasMatch())
                    continue;
                const QString target = m.captured(1);
                const QString targetTop = target.section(u'/', 0, 0);
                if (!target.contains(u'/') || (!tops.contains(targetTop) && !outside.contains(targetTop)))
                    continue;  // a moc file, a system or generated header of no folder here
                ++finding.includes;
                // The table has no say over tests, bench and fuzz, so these go by their top
                // folder. That name is in no reach set unless the table gives it a line, which
                // makes the include a violation.
                const QString to = outside.contains(targetTop) ? targetTop : folderOf(target, table);
                if (!reach.value(from).contains(to))
                    finding.violations << QStringLiteral("%1:%2 includes %3 (%4 -> %5)")
                                              .arg(rel).arg(lineNo).arg(target, from, to);
            }
        }
    }
    // Neither a QSet nor a directory walk has a fixed order; sorting makes the lists repeatable
    // and lets a test compare them with a literal list.
    finding.violations.sort();
    finding.unplaced.sort();
    return finding;
}

// Caps a failure message: 61 lines give the first 60 and "... and 1 more".
QString firstLines(const QStringList& lines, int most = 60)
{
    QStringList shown = lines.mid(0, most);
    if (lines.size() > most)
        shown << QStringLiteral("... and %1 more").arg(lines.size() - most);
    return shown.join(u'\n');
}

QString tablePath()
{
    return qvtest::sourceDir() + QStringLiteral("/tests/layers/allowed_edges.txt");
}

TEST(IncludeLayers, TheTableIsBottomFirstAndNamesEachFolderOnce)
{
    const LayerTable table = readLayerTable(tablePath());
    EXPECT_TRUE(table.errors.isEmpty()) << firstLines(table.errors).toStdString();
    EXPECT_TRUE(table.below.contains(QStringLiteral("app")));
    EXPECT_TRUE(table.below.contains(QStringLiteral("core")));
}

TEST(IncludeLayers, EveryIncludeOfTheProductPointsDownTheOrder)
{
    const LayerTable table = readLayerTable(tablePath());
    // Stops here on a faulty table, as sets built from it could be incomplete and yield misleading
    // violations.
    ASSERT_TRUE(table.errors.isEmpty());
    const IncludeFinding finding = scanProduct(qvtest::sourceDir(), table);
    // Guards against an empty pass: a wrong source directory would find no files and therefore no
    // violations.
    EXPECT_GT(finding.includes, 10000) << "the product's includes were not found under " << qvtest::sourceDir().toStdString();
    EXPECT_TRUE(finding.unplaced.isEmpty()) << "files in a folder the table does not place:\n"
                                            << firstLines(finding.unplaced).toStdString();
    EXPECT_TRUE(finding.violations.isEmpty()) << finding.violations.size() << " includes point up or across:\n"
                                              << firstLines(finding.violations).toStdString();
}

// The rule itself, on a small table: up, across to another screen's own model, and into tests.
TEST(IncludeLayers, TheRuleRefusesUpAcrossAndOutside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString root = dir.path();
    // Creates the parent folders first, since QFile does not. ASSERT_TRUE returns from the lambda
    // alone, so a failed open does not end the test by itself.
    auto write = [&](const QString& rel, const QByteArray& text) {
        QDir().mkpath(QFileInfo(root + u'/' + rel).path());
        QFile f(root + u'/' + rel);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    // By this table high reaches high/model, low, ui and core; app reaches the same and high
    // itself. low/model is open to low alone, its own files aside.
    write(QStringLiteral("table.txt"), "core:\nui: core\nlow/model: core\nlow: low/model ui\nhigh/model: core\n"
                                       "high: high/model low\napp: high high/model\n");
    write(QStringLiteral("core/A.h"), "#pragma once\n");
    write(QStringLiteral("ui/B.h"), "#include \"core/A.h\"\n#include \"low/C.h\"\n");               // up
    write(QStringLiteral("low/C.h"), "#include \"ui/B.h\"\n#include \"low/model/M.h\"\n#include \"high/model/N.h\"\n");  // across
    write(QStringLiteral("low/model/M.h"), "#include \"core/A.h\"\n#include \"ui/B.h\"\n");       // a model on widgets
    write(QStringLiteral("high/D.cpp"), "#include \"low/C.h\"\n#include \"ui/B.h\"\n#include \"low/model/M.h\"\n"
                                        "#include \"tests/support/X.h\"\n#include \"D.moc\"\n#include <QString>\n");
    write(QStringLiteral("high/model/N.h"), "#pragma once\n");
    write(QStringLiteral("app/E.cpp"), "#include \"high/model/N.h\"\n#include \"low/C.h\"\n#include \"low/model/M.h\"\n");
    const LayerTable table = readLayerTable(root + QStringLiteral("/table.txt"));
    ASSERT_TRUE(table.errors.isEmpty()) << firstLines(table.errors).toStdString();
    const IncludeFinding finding = scanProduct(root, table);
    EXPECT_EQ(finding.violations,
              (QStringList{QStringLiteral("app/E.cpp:3 includes low/model/M.h (app -> low/model)"),
                           QStringLiteral("high/D.cpp:3 includes low/model/M.h (high -> low/model)"),
                           QStringLiteral("high/D.cpp:4 includes tests/support/X.h (high -> tests)"),
                           QStringLiteral("low/C.h:3 includes high/model/N.h (low -> high/model)"),
                           QStringLiteral("low/model/M.h:2 includes ui/B.h (low/model -> ui)"),
                           QStringLiteral("ui/B.h:2 includes low/C.h (ui -> low)")}))
        << finding.violations.join(u'\n').toStdString();
}

TEST(IncludeLayers, ATableWithACircleOrAnUnknownFolderIsRefused)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile f(dir.path() + QStringLiteral("/table.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("core: ui\nui: core\nui: core\n");
    // Closing flushes the buffered text, so the reader sees the whole table.
    f.close();
    const LayerTable table = readLayerTable(f.fileName());
    EXPECT_EQ(table.errors, (QStringList{QStringLiteral("line 1: core stands on ui, which is not a line above it"),
                                         QStringLiteral("line 3: ui named twice")}));
}

} // namespace
