/*
 * Holds the installed version question and falls back to a built-in one that always refuses.
 */
#include "core/openfileversionquestion.h"

namespace {

class RefusingQuestion : public OpenFileVersionQuestion
{
public:
    int AskOpenFileVersion() override { return Refused; }
};

RefusingQuestion g_default;
OpenFileVersionQuestion *g_current = nullptr;

}  // namespace

OpenFileVersionQuestion::~OpenFileVersionQuestion() = default;

OpenFileVersionQuestion &openFileVersionQuestion()
{
    return g_current ? *g_current : g_default;
}

void setOpenFileVersionQuestion(OpenFileVersionQuestion *question)
{
    g_current = question;
}
