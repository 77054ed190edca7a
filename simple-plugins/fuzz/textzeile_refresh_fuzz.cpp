// A stored text line refreshed by Textzeile (see refreshfuzz.h).
#include "refreshfuzz.h"

#include "simple-plugins/textzeile/exefunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static refreshfuzz::App<textzeile::CExeFunctions> app(PlugInTyp::TextLine);
    refreshfuzz::run(app, data, size, {textzeile::CExeFunctions::kTextLine});
    return 0;
}
