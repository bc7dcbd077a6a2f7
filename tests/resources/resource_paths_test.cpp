#include "tests/support/qt/paths.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QResource>

using namespace test_support;

namespace {

QStringList filesBelow(const QString& folder, const QStringList& patterns = {})
{
    QStringList files;
    for (QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files.append(it.next());
    return files;
}

QStringList productSources()
{
    const QDir root(toQString(sourcePath("")));
    QStringList files;
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (folder != "tests" && !folder.startsWith("build"))
            files += filesBelow(root.filePath(folder), {"*.cpp", "*.h", "*.qss"});
    }
    return files;
}

/// The code may name a file, a folder, the beginning of a path that it completes, or a pattern with "%1".
bool resolves(const QString& path, const QStringList& resources)
{
    QString pattern = QRegularExpression::escape(QDir::cleanPath(path));
    pattern.replace(QRegularExpression(R"(\\%\d)"), ".*");
    if (!QFileInfo(path).suffix().isEmpty())
        pattern += '$';
    return !resources.filter(QRegularExpression('^' + pattern)).isEmpty();
}

} // namespace

TEST(ResourcePaths, EveryPathInTheSourcesIsMade)
{
    // The first belongs to Qt; the second is where a distributor may compile in fonts.
    const QStringList notOurs = {":/qtwebchannel/qwebchannel.js", ":/ztcp/fonts/fonts"};

    for (const QString& bundle : filesBelow(toQString(buildPath("resources/style")), {"*.brc"}))
        ASSERT_TRUE(QResource::registerResource(bundle)) << bundle.toStdString();
    const QStringList resources = filesBelow(":/");
    ASSERT_TRUE(resources.contains(":/ztcp/translations/player_en.qm"));

    const QRegularExpression mention(R"((?:"|'|url\()(?:qrc)?(:/+\w[\w/.%@-]*))");
    for (const QString& source : productSources()) {
        const QString text = QString::fromStdString(readFile(source.toStdString()));
        for (auto matches = mention.globalMatch(text); matches.hasNext();) {
            const QString path = matches.next().captured(1);
            EXPECT_TRUE(notOurs.contains(path) || resolves(path, resources))
                << source.toStdString() << " names " << path.toStdString();
        }
    }
}

TEST(StyleSheets, NoRuleHangsAStateOnAnAncestor)
{
    // Qt matches a state only on the widget that a rule styles: on an ancestor it is dropped, and the rule, which
    // counts as the more specific one, then holds in every state.
    const QRegularExpression comment(R"(/\*.*?\*/)", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression ancestorState(R"(:[a-z-]+(\[[^\]]*\])*\s+[A-Za-z#.*>])");
    const QDir root(toQString(sourcePath("resources")));
    for (const QString& sheet : filesBelow(root.path(), {"*.qss"})) {
        const QString text = QString::fromStdString(readFile(sheet.toStdString())).remove(comment);
        for (auto rules = QRegularExpression(R"(([^{}]+)\{)").globalMatch(text); rules.hasNext();) {
            for (const QString& selector : rules.next().captured(1).split(',')) {
                // Sub-controls such as ::item belong to the styled widget.
                const QString simplified = QString(selector).remove(QRegularExpression("::[a-z-]+")).simplified();
                EXPECT_FALSE(ancestorState.match(simplified).hasMatch())
                    << root.relativeFilePath(sheet).toStdString() << ": " << simplified.toStdString();
            }
        }
    }
}
