/*
 * Checks a quantity edit in three steps, and each refusal shows its prompt and hands the edit back
 * through refuse. A text that is not an exact integer, or is above kMaxQuantity, is refused first.
 * A negative number comes next, and then a zero the user does not confirm.
 */
#include "catalog-plugin/gui/quantityrule.h"

#include "catalog-plugin/gui/varnexapp.h"
#include "catalog-plugin/resources/stringids.h"

#include "platform/gui/templatedialog.h"
#include "platform/prompt.h"
#include "platform/stringformat.h"

#include <QLineEdit>

namespace varnex {

namespace {

// Returns std::nullopt so that each refusal in ReadQuantity can end in a single return statement.
std::nullopt_t refuse(QLineEdit &edit)
{
    platform::selectForRetyping(edit);
    return std::nullopt;
}

}  // namespace

std::optional<double> ReadQuantity(const CVarnexApp &app, QLineEdit &edit)
{
    std::int64_t quantity = 0;
    // Parsing comes before the sign test, so "-1" gets through here and reaches the negative
    // check, while "100000" stops here with the not-a-whole-number text.
    if (!platform::parseIntExact(edit.text(), &quantity) || quantity > kMaxQuantity) {
        platform::showMessage(platform::sformat(app.GetString(IDS_ERR_NOT_A_WHOLE_NUMBER), edit.text().trimmed()),
                              platform::PromptIcon::Warning);
        return refuse(edit);
    }
    if (quantity < 0) {
        platform::showMessage(app.GetString(IDS_ERR_NEGATIVE_AMOUNT), platform::PromptIcon::Warning);
        return refuse(edit);
    }
    if (quantity == 0
        && platform::askQuestion(app.GetString(IDS_ASK_SAVE_ZERO_AMOUNT), platform::PromptButtons::YesNo)
               != platform::AnswerYes)
        return refuse(edit);
    return double(quantity);
}

}  // namespace varnex
