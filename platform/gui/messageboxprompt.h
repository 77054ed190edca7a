#pragma once
// The prompt interface's GUI side: every message and question as a modal
// QMessageBox over the active window. A prompt without a caption of its own
// shows the application title, which the application sets at start (an empty
// title gives an empty caption). The first button is the default one;
// answers are the message-box numbers of platform/prompt.h. Under the wait
// cursor the box shows the arrow.

#include "platform/prompt.h"

namespace platform {

class MessageBoxPrompt : public Prompt
{
public:
    void setTitle(const QString &title) { m_title = title; }
    QString title() const { return m_title; }

    int ask(const QString &text, const QString &caption, PromptButtons buttons, PromptIcon icon) override;

private:
    QString m_title;
};

}  // namespace platform
