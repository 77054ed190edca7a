#include "catalog-plugin/gui/quantityrule.h"

#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/prompt.h"
#include "platform/stringformat.h"

namespace varnex {

std::optional<double> ReadQuantity(const CVarnexApp &app, const QString &text)
{
    const std::int64_t quantity = platform::parseIntPrefix(text);
    if (quantity < 0) {
        platform::showMessage(app.GetString(IDS_ERR_NEGATIVE_AMOUNT), platform::PromptIcon::Warning);
        return std::nullopt;
    }
    if (quantity == 0
        && platform::askQuestion(app.GetString(IDS_ASK_SAVE_ZERO_AMOUNT), platform::PromptButtons::YesNo)
               != platform::AnswerYes)
        return std::nullopt;
    return double(quantity);
}

}  // namespace varnex
