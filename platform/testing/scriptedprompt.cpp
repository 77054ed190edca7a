/*
 * Installs each ScriptedPrompt as the process-wide prompt through setPrompt and remembers the one
 * it replaced, so nested instances form a stack that each destructor unwinds; ask logs every text
 * and caption, then hands out the next scripted answer.
 */
#include "platform/testing/scriptedprompt.h"

namespace platform {

namespace {
// The most recently constructed ScriptedPrompt that is still alive; instances must be destroyed in
// reverse order of construction, or an older prompt is reinstalled too early.
Prompt *g_installed = nullptr;
}

ScriptedPrompt::ScriptedPrompt() : m_previous(g_installed)
{
    g_installed = this;
    setPrompt(this);
}

ScriptedPrompt::~ScriptedPrompt()
{
    g_installed = m_previous;
    setPrompt(m_previous);
}

void ScriptedPrompt::script(std::initializer_list<int> list)
{
    answers.insert(answers.end(), list);
}

int ScriptedPrompt::ask(const QString &text, const QString &caption, PromptButtons buttons, PromptIcon)
{
    texts << text;
    captions << caption;
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // With the script used up, a plain Ok message is answered with AnswerOk and every other button
    // set gets `fallback`.
    return buttons == PromptButtons::Ok ? int(AnswerOk) : fallback;
}

}  // namespace platform
