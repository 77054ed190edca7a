/*
 * Shows one Prompt question as a modal QMessageBox and turns the clicked button back into the
 * prompt's answer number. The vector `order` is the single table for both directions: it builds
 * the button set, its first entry becomes the default button, and it maps the clicked standard
 * button back to an answer. Closing the box without a button falls back to the answer that Escape
 * stands for.
 */
#include "platform/gui/messageboxprompt.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform {

int MessageBoxPrompt::ask(const QString &text, const QString &caption, PromptButtons buttons, PromptIcon icon)
{
    // With no active window, the box has no parent.
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(caption.isEmpty() ? m_title : caption);
    box.setText(text);
    // As plain text, a message containing "<" is never read as rich text.
    box.setTextFormat(Qt::PlainText);
    switch (icon) {
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    std::vector<std::pair<QMessageBox::StandardButton, int>> order;
    switch (buttons) {
    case PromptButtons::Ok: order = {{QMessageBox::Ok, AnswerOk}}; break;
    case PromptButtons::OkCancel: order = {{QMessageBox::Ok, AnswerOk}, {QMessageBox::Cancel, AnswerCancel}}; break;
    case PromptButtons::YesNo: order = {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}}; break;
    case PromptButtons::YesNoCancel:
        order = {{QMessageBox::Yes, AnswerYes}, {QMessageBox::No, AnswerNo}, {QMessageBox::Cancel, AnswerCancel}};
        break;
    case PromptButtons::RetryCancel:
        order = {{QMessageBox::Retry, AnswerRetry}, {QMessageBox::Cancel, AnswerCancel}};
        break;
    }
    QMessageBox::StandardButtons set;
    for (const auto &[button, answer] : order)
        set |= button;
    box.setStandardButtons(set);
    // Example: YesNoCancel makes Yes the default, RetryCancel makes Retry the default.
    box.setDefaultButton(order.front().first);
    {
        // Asked in the middle of a job under the wait cursor, the box still takes the mouse.
        const bool waiting = QGuiApplication::overrideCursor() != nullptr;
        if (waiting)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
        box.exec();
        if (waiting)
            QGuiApplication::restoreOverrideCursor();
    }
    // A box closed without a click has no clicked button, which gives NoButton and matches no
    // entry.
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto &[button, answer] : order)
        if (button == clicked)
            return answer;
    // Closed without a button: what Escape means for these buttons.
    if (buttons == PromptButtons::Ok)
        return AnswerOk;
    // Example: YesNo closed without a click answers No; OkCancel, YesNoCancel and RetryCancel
    // answer Cancel.
    return buttons == PromptButtons::YesNo ? AnswerNo : AnswerCancel;
}

}  // namespace platform
