// A stored title or title sum refreshed by Titelsumme (see refreshfuzz.h).
// Without a host a title sum finds no title.
#include "refreshfuzz.h"

#include "simple-plugins/titelsumme/exefunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using titelsumme::CExeFunctions;
    static refreshfuzz::App<CExeFunctions> app(PlugInTyp::Title);
    refreshfuzz::run(app, data, size, {CExeFunctions::kTitle, CExeFunctions::kTitleSum});
    return 0;
}
