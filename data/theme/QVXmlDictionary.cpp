/*
 * Turns XML into nested maps in one pass over the parser's tokens. A start tag pushes a frame
 * holding its attributes, character data gathers in the top frame, and an end tag pops the frame
 * and stores the finished map in its parent, or in the root map once the stack is empty. The file
 * reader only loads the bytes and hands them to the same parser.
 */
#include "data/theme/QVXmlDictionary.h"

#include <QFile>
#include <QVariantList>
#include <QXmlStreamReader>

#include <vector>

namespace qv {

namespace {
void addChild(QVariantMap& parent, const QString& name, const QVariantMap& child)
{
    // One child stays a plain map and a second turns the entry into a list, so readers must accept
    // both. Attributes share these keys: for <a b="1"><b/></a>, "b" becomes a list of the string
    // "1" and a map.
    auto it = parent.find(name);
    if (it == parent.end()) {
        parent.insert(name, child);
        return;
    }
    if (it->typeId() == QMetaType::QVariantList) {
        QVariantList list = it->toList();
        list.append(child);
        *it = list;
    } else {
        *it = QVariantList{*it, child};
    }
}

// Elements deeper than this are refused: resource files are flat, and a hostile file must not
// exhaust memory through nesting.
constexpr int kMaxDepth = 64;
} // namespace

QVariantMap dictionaryForXmlData(const QByteArray& data, QString* error)
{
    QXmlStreamReader xml(data);
    xml.setNamespaceProcessing(true);

    // An element waits here until its end tag because maps are stored by value: changes made after
    // insertion would not reach the parent's copy.
    struct Open {
        QString name;
        QVariantMap element;
        QString text;
    };
    std::vector<Open> stack;
    QVariantMap root;

    while (!xml.atEnd()) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // With 64 elements open, the 65th start tag raises an error, so the whole result is
            // empty, not cut short.
            if (int(stack.size()) >= kMaxDepth) {
                xml.raiseError(QStringLiteral("elements nested deeper than %1").arg(kMaxDepth));
                break;
            }
            Open open;
            open.name = xml.name().toString();
            for (const auto& attribute : xml.attributes())
                open.element.insert(attribute.name().toString(), attribute.value().toString());
            stack.push_back(std::move(open));
        } else if (token == QXmlStreamReader::Characters && !stack.empty()) {
            stack.back().text += xml.text();
        } else if (token == QXmlStreamReader::EndElement && !stack.empty()) {
            Open done = std::move(stack.back());
            stack.pop_back();
            // Text on both sides of a child is joined: <a>x<b/>y</a> gives "xy". It is inserted
            // last and replaces an attribute or child named "text".
            const QString text = done.text.trimmed();
            if (!text.isEmpty())
                done.element.insert(QStringLiteral("text"), text);
            if (stack.empty())
                root.insert(done.name, done.element);
            else
                addChild(stack.back().element, done.name, done.element);
        }
    }
    // Input that ends early also lands here, and elements already read are dropped.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("%1 (line %2, column %3)")
                         .arg(xml.errorString())
                         .arg(xml.lineNumber())
                         .arg(xml.columnNumber());
        return {};
    }
    if (error)
        error->clear();
    return root;
}

QVariantMap dictionaryForXmlFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return {};
    }
    return dictionaryForXmlData(file.readAll(), error);
}

} // namespace qv
