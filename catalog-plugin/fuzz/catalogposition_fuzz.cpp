// A catalog position as a project stores it, refreshed against the demo
// catalog: the container and the combination's private data come from the
// project file, so any device, option, colour or count may stand in them.
// What the refresh writes must refresh again to the same bytes.
#include "catalog-plugin/catalog.h"
#include "catalog-plugin/exefunctions.h"

#include "platform/prompt.h"

#include "catalog-plugin/builder/catalogwriter.h"
#include "catalog-plugin/builder/descriptionreader.h"

#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

class SilentPrompt : public platform::Prompt
{
public:
    int ask(const QString &, const QString &, platform::PromptButtons, platform::PromptIcon) override
    {
        return platform::AnswerOk;
    }
};

CCatalog *demoCatalog()
{
    static QTemporaryDir folder;
    static CCatalog *catalog = [] {
        catalogbuilder::CatalogDescription description;
        QString error;
        if (!folder.isValid()
            || !catalogbuilder::readDescription(QStringLiteral(VARNEX_DEMO_CATALOG_DESCRIPTION), &description, &error)
            || !catalogbuilder::writeCatalog(description, folder.path(), &error)) {
            std::fprintf(stderr, "demo catalog: %s\n", qUtf8Printable(error));
            std::abort();
        }
        auto *c = new CCatalog;
        c->Load(folder.path(), QStringLiteral("de"));
        return c;
    }();
    return catalog;
}

}  // namespace

// Building the demo catalog draws all its pictures: done before the first
// input, so that its time does not count against that input.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    demoCatalog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static SilentPrompt silent;
    platform::setPrompt(&silent);
    static varnex::CExeFunctions exe(demoCatalog());

    CMemStream first;
    if (exe.RebuildPosition(0, data, std::uint32_t(size), first) != 0)
        return 0;
    const QByteArray once(reinterpret_cast<const char *>(first.GetData()), qsizetype(first.GetLength()));
    CMemStream second;
    if (exe.RebuildPosition(0, first.GetData(), std::uint32_t(first.GetLength()), second) != 0)
        std::abort();
    const QByteArray twice(reinterpret_cast<const char *>(second.GetData()), qsizetype(second.GetLength()));
    if (once != twice)
        std::abort();
    return 0;
}
