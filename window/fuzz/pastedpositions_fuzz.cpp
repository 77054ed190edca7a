// Any clipboard block as the project window's paste reads it: what it
// accepts must decode whole and go into a project that renumbers and prints
// without fault.
#include "print/printdatabuilder.h"
#include "window/projectwindowcommands.h"

#include "core/appcontext.h"
#include "core/generalsettings.h"
#include "core/positionrefresher.h"
#include "core/pricesettings.h"
#include "core/projectdata.h"
#include "plugin-interface/positioncontainer.h"

#include <cstdint>
#include <cstdlib>

namespace {

// No plug-in is loaded: every refresh is refused.
class NoPlugIns : public PositionRefresher
{
public:
    std::int32_t RefreshPosition(std::uint32_t, std::uint32_t, std::uint32_t, const std::uint8_t *&,
                                 std::uint32_t &) override
    {
        return -1;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray block = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<QList<CByteBuffer>> containers = CProjectWindowCommands::ReadPastedPositions(block);
    if (!containers)
        return 0;
    CProjectData project;
    for (const CByteBuffer &container : *containers) {
        CMemStream stream;
        stream.LoadFrom(container);
        if (!ReadPositionContainer(stream, nullptr, nullptr, nullptr, nullptr))
            std::abort();
        project.AddPosition(container);
    }
    NoPlugIns plugIns;
    if (!project.RenumberPositions(0, plugIns))
        std::abort();
    static CAppContext context;
    static CPriceSettings prices(context);
    static CGeneralSettings general(context);
    QList<PrintLine> lines;
    double total = 0;
    CPrintDataBuilder(project, prices, general).CreatePrintPositionData(lines, 5, total, nullptr, nullptr, true);
    return 0;
}
