/*
 * Keeps the process-wide prompt pointer and a fallback that prints to standard error; showMessage
 * and askQuestion both go through prompt(), so setting a prompt redirects every later call.
 */
#include "platform/prompt.h"

#include <cstdio>

namespace platform {

namespace {

class StderrPrompt : public Prompt
{
public:
    int ask(const QString &text, const QString &caption, PromptButtons buttons, PromptIcon) override
    {
        // Prints caption, colon and text, or just the text when the caption is empty.
        std::fprintf(stderr, "%s%s%s\n", qUtf8Printable(caption), caption.isEmpty() ? "" : ": ",
                     qUtf8Printable(text));
        switch (buttons) {
        case PromptButtons::Ok: return AnswerOk;
        case PromptButtons::YesNo: return AnswerNo;
        // OkCancel, YesNoCancel and RetryCancel all land here and get Cancel.
        default: return AnswerCancel;
        }
    }
};

StderrPrompt g_default;
Prompt *g_current = nullptr;

}  // namespace

Prompt::~Prompt() = default;

Prompt &prompt()
{
    return g_current ? *g_current : g_default;
}

void setPrompt(Prompt *p)
{
    g_current = p;
}

void showMessage(const QString &text, PromptIcon icon, const QString &caption)
{
    prompt().ask(text, caption, PromptButtons::Ok, icon);
}

int askQuestion(const QString &text, PromptButtons buttons, const QString &caption)
{
    return prompt().ask(text, caption, buttons, PromptIcon::Question);
}

}  // namespace platform
