#pragma once
// A prompt for tests: answers from a script and records every text it was shown.
// Installs itself as the process-wide prompt for its lifetime.

#include "platform/prompt.h"

#include <QStringList>

#include <deque>

namespace platform {

class ScriptedPrompt : public Prompt
{
public:
    ScriptedPrompt();
    ~ScriptedPrompt() override;

    // Answers given in order; when the script runs out, a question gets
    // `fallback` (Cancel unless changed) and a plain message Ok.
    void script(std::initializer_list<int> answers);
    int fallback = AnswerCancel;

    int ask(const QString &text, const QString &caption, PromptButtons buttons, PromptIcon icon) override;

    QStringList texts;     // every text shown, in order
    QStringList captions;
    std::deque<int> answers;

private:
    Prompt *m_previous;
};

}  // namespace platform
