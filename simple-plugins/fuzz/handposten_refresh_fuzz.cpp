// A stored free position refreshed by Handposten (see refreshfuzz.h).
#include "refreshfuzz.h"

#include "simple-plugins/handposten/exefunctions.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static refreshfuzz::App<handposten::CExeFunctions> app(PlugInTyp::FreePosition);
    refreshfuzz::run(app, data, size, {handposten::CExeFunctions::kFreePosition});
    return 0;
}
