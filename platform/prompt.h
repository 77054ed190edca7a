#pragma once
// The prompt interface: every message box of the system goes through it.
//
// Core code never opens a window; it asks the process-wide prompt, which the
// GUI sets to a message box and tests set to a scripted double. Answers use
// the message-box numbers the rest of the system compares with.

#include <QString>

namespace platform {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class PromptIcon { None, Information, Warning, Error, Question };

enum PromptAnswer : int {
    AnswerOk = 1,
    AnswerCancel = 2,
    AnswerRetry = 4,
    AnswerYes = 6,
    AnswerNo = 7,
};

class Prompt
{
public:
    virtual ~Prompt();
    // An empty caption means the application title.
    virtual int ask(const QString &text, const QString &caption, PromptButtons buttons, PromptIcon icon) = 0;
};

// Without a prompt set, messages go to standard error and every question is
// answered with its safe default (Ok, Cancel or No).
Prompt &prompt();
void setPrompt(Prompt *p);  // not owned; nullptr restores the default

// Shorthands for the common cases.
void showMessage(const QString &text, PromptIcon icon = PromptIcon::Warning, const QString &caption = QString());
int askQuestion(const QString &text, PromptButtons buttons = PromptButtons::YesNo, const QString &caption = QString());

}  // namespace platform
